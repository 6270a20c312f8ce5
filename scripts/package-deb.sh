#!/usr/bin/env bash
# The package command: builds Parcelo in Release (build-release, or $PARCELO_RELEASE_BUILD), makes
# parcelo_<version>_amd64.deb there with cpack and checks it (scripts/check-deb.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
build=${PARCELO_RELEASE_BUILD:-build-release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPARCELO_BUILD_TESTS=OFF -DPARCELO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB)
programs=(Parcelo ParceloUpdater parcelo-cli)
[ -x "$build/bin/parcelo-quickd" ] && programs+=(parcelo-quickd)
deb=$(ls "$build"/parcelo_*_amd64.deb)
bash scripts/check-deb.sh "$deb" "${programs[@]}"
echo "$deb"
