#!/usr/bin/env bash
# The test command: installs what is missing, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs them against SQLite and a throwaway PostgreSQL.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

build=${PARCELO_TEST_BUILD:-build-test}
# ccache, when the machine has it, makes a rebuild after a small change quick.
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    # Paths relative to the checkout, so that another clone of the same sources hits the same entries.
    export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
fi
cmake -S . -B "$build" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DPARCELO_SANITIZE=ON -DPARCELO_WERROR=ON -DPARCELO_BUILD_TESTS=ON -DPARCELO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
bash scripts/pg-throwaway.sh ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600
