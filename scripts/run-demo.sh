#!/usr/bin/env bash
# The run command: installs what is missing, builds Parcelo and starts it on the embedded demo database
# (created in the user's data folder on first start). Arguments go to Parcelo, e.g. --db <location>.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARCELO_BUILD_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" --target Parcelo
exec build/bin/Parcelo "$@"
