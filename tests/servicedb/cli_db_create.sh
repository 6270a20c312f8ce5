#!/bin/sh
# parcelo-cli db create: creates once (exit 0), refuses an existing database and a bad location (non-zero,
# with a message on stderr that never shows a password).
cli="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

"$cli" db create --demo --db "sqlite:$dir/db" >"$dir/out" 2>"$dir/err" || fail "first create: $(cat "$dir/err")"
[ -f "$dir/db/QUICKWork.db" ] && [ -f "$dir/db/KCommon.db" ] || fail "no catalog files"
if "$cli" db create --demo --db "sqlite:$dir/db" >"$dir/out" 2>"$dir/err"; then fail "second create succeeded"; fi
grep -q "already exists" "$dir/err" || fail "no message for an existing database: $(cat "$dir/err")"
if "$cli" db create --db "nowhere:x" >"$dir/out" 2>"$dir/err"; then fail "bad location accepted"; fi
[ -s "$dir/err" ] || fail "no message for a bad location"
if "$cli" db create --db "postgresql://parcelo:S3cretPw@127.0.0.1:1/none" >"$dir/out" 2>"$dir/err"; then
    fail "an unreachable server accepted"
fi
[ -s "$dir/err" ] || fail "no message for an unreachable server"
if grep -q "S3cretPw" "$dir/err" "$dir/out"; then fail "the password was printed: $(cat "$dir/err")"; fi
if "$cli" db create --demo >"$dir/out" 2>"$dir/err" </dev/null && [ -z "$PARCELO_DB" ]; then fail "no location accepted"; fi
# Client roles are PostgreSQL's: refused for SQLite, and never without a password.
if "$cli" db grant --db "sqlite:$dir/db" >"$dir/out" 2>"$dir/err"; then fail "db grant on SQLite accepted"; fi
grep -q "PostgreSQL" "$dir/err" || fail "no reason for db grant on SQLite: $(cat "$dir/err")"
echo "1 passed, 0 failed"
