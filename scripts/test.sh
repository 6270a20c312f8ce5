#!/usr/bin/env bash
# The test command: installs what is missing, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs them against SQLite and a throwaway PostgreSQL.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

build=${PARCELO_TEST_BUILD:-build-test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DPARCELO_SANITIZE=ON -DPARCELO_WERROR=ON -DPARCELO_BUILD_TESTS=ON -DPARCELO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
bash scripts/pg-throwaway.sh ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600
