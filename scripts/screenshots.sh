#!/usr/bin/env bash
# Takes the pictures in docs/screenshots again from the real windows on the demo world (offscreen on a
# 1366×768 screen, with the NanumGothic font), using the test build (build-test, or $PARCELO_TEST_BUILD).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${PARCELO_TEST_BUILD:-build-test}
[ -f "$build/CMakeCache.txt" ] || { echo "configure $build first (scripts/test.sh does)" >&2; exit 1; }
fc-list | grep -q NanumGothic || { echo "the NanumGothic font is missing (fonts-nanum)" >&2; exit 1; }
cmake --build "$build" -j "$(nproc)" --target parcelo_gui_docs_tests
export QT_QPA_PLATFORM=offscreen:configfile=$PWD/tests/gui/docs/screen-1366x768.json
export LSAN_OPTIONS=suppressions=$PWD/tests/gui/lsan.supp
PARCELO_SCREENSHOT_DIR=$PWD/docs/screenshots "$build/tests/gui/docs/parcelo_gui_docs_tests"
ls docs/screenshots
