#!/usr/bin/env bash
# Usage: pg-throwaway.sh COMMAND [ARGS...]
# Starts a throwaway PostgreSQL 15 cluster on 127.0.0.1 (free port, data in a temporary folder),
# exports PARCELO_TEST_PG for COMMAND, and stops and removes the cluster afterwards, whatever COMMAND did.
set -euo pipefail

pgbin=$(ls -d /usr/lib/postgresql/15/bin 2>/dev/null || true)
[ -n "$pgbin" ] || { echo "PostgreSQL 15 is not installed" >&2; exit 1; }

tmp=$(mktemp -d /tmp/parcelo-pg.XXXXXX)
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
[ "$(id -u)" -eq 0 ] && chown postgres: "$tmp"

cleanup() {
    as_owner "$pgbin/pg_ctl" -D "$tmp/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$tmp"
}
trap cleanup EXIT INT TERM

as_owner "$pgbin/initdb" -D "$tmp/data" -U postgres -A trust -E UTF8 --no-locale >/dev/null

# A certificate authority of its own and a server certificate for "localhost" only, so that tests can
# check verified TLS; the other tests connect without TLS (PGSSLMODE below).
ca="$tmp/ca"
mkdir "$ca"
(
    cd "$ca"
    openssl req -new -x509 -days 2 -nodes -subj "/CN=Parcelo test CA" -keyout ca.key -out ca.crt
    openssl req -new -nodes -subj "/CN=localhost" -keyout server.key -out server.csr
    printf "subjectAltName=DNS:localhost\n" >san.ext
    openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 2 -extfile san.ext \
        -out server.crt
    chmod 600 server.key
) >/dev/null 2>&1
[ "$(id -u)" -eq 0 ] && chown -R postgres: "$ca"

as_owner "$pgbin/pg_ctl" -D "$tmp/data" -l "$tmp/server.log" -w -t 60 \
    -o "-c listen_addresses=127.0.0.1 -p $port -k $tmp -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200 -c ssl=on -c ssl_cert_file=$ca/server.crt -c ssl_key_file=$ca/server.key" \
    start >/dev/null
export PGSSLMODE=disable
export PARCELO_TEST_PG_CA="$ca/ca.crt"

export PARCELO_TEST_PG="postgresql://postgres@127.0.0.1:$port/postgres"
echo "Throwaway PostgreSQL at $PARCELO_TEST_PG"
set +e
"$@"
rc=$?
set -e
exit $rc
