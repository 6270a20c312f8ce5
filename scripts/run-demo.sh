#!/usr/bin/env bash
# The run command: installs what is missing, builds Parcelo and starts it on the embedded demo database
# (created in the user's data folder on first start), with the dispatch-server simulator parcelo-quickd
# on the same database on a free local port beside it, so that the link, road distances and rider notices
# work too; the simulator stops when the client ends. Arguments go to Parcelo, e.g. --db <location> (the
# simulator then uses that database as well); with --quick-server no simulator is started.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARCELO_BUILD_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" --target Parcelo parcelo-quickd

db=()
own_server=1
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
    case "${args[i]}" in
    --db) db=(--db "${args[i + 1]:-}") ;;
    --db=*) db=(--db "${args[i]#--db=}") ;;
    --quick-server | --quick-server=*) own_server=0 ;;
    esac
done

if [ "$own_server" = 0 ]; then
    exec build/bin/Parcelo "$@"
fi

work=$(mktemp -d)
quickd_pid=
stop_quickd() {
    if [ -n "$quickd_pid" ] && kill -0 "$quickd_pid" 2>/dev/null; then
        kill "$quickd_pid" 2>/dev/null || true
        wait "$quickd_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop_quickd EXIT
trap 'exit 130' INT TERM

# Port 0: the simulator takes a free one and says which on its first line.
build/bin/parcelo-quickd --listen 127.0.0.1 --port 0 "${db[@]}" >"$work/quickd.out" 2>"$work/quickd.err" &
quickd_pid=$!
port=
for _ in $(seq 100); do
    port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/quickd.out" | head -n 1)
    [ -n "$port" ] && break
    kill -0 "$quickd_pid" 2>/dev/null || break
    sleep 0.1
done

if [ -n "$port" ]; then
    echo "parcelo-quickd listens on 127.0.0.1:$port"
    build/bin/Parcelo --quick-server "127.0.0.1:$port" "$@"
else
    echo "parcelo-quickd did not start; Parcelo runs without the dispatch link:" >&2
    cat "$work/quickd.err" >&2
    build/bin/Parcelo "$@"
fi
