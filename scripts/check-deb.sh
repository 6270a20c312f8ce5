#!/usr/bin/env bash
# Checks a Parcelo Debian package without installing it: its control fields and file list, then runs
# parcelo-cli from the unpacked files on a throwaway database.
#   check-deb.sh PACKAGE.deb [PROGRAM...]     programs expected in /usr/bin (default: the three below)
#   check-deb.sh --build BUILD_DIR [PROGRAM...]  first packs BUILD_DIR (already built) with cpack
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ "${1:-}" = "--build" ]; then
    build=$(cd "$2" && pwd)
    shift 2
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
        || { cat "$work/cpack.log" >&2; exit 1; }
    deb=$(ls "$work"/out/parcelo_*_amd64.deb)
else
    deb=$1
    shift
fi
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(Parcelo ParceloUpdater parcelo-cli)

fail() { echo "check-deb: $*" >&2; exit 1; }

case "$(basename "$deb")" in parcelo_*_amd64.deb) ;; *) fail "unexpected file name $(basename "$deb")" ;; esac
version=$(basename "$deb" | sed -E 's/^parcelo_(.*)_amd64\.deb$/\1/')

info=$(dpkg-deb --info "$deb")
grep -qx ' Package: parcelo' <<<"$info" || fail "no 'Package: parcelo' in the control fields"
grep -qx " Version: $version" <<<"$info" || fail "control version differs from the file name ($version)"
grep -qx ' Architecture: amd64' <<<"$info" || fail "not amd64"
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
for dep in fonts-nanum qt6-qpa-plugins libc6 libqt6widgets6 libsqlite3-0 libpq5; do
    grep -qE "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
done

# The name only: a link's line ends in "-> target".
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
expected=(./usr/share/applications/parcelo.desktop
    ./usr/share/icons/hicolor/scalable/apps/parcelo.svg
    ./usr/share/icons/hicolor/48x48/apps/parcelo.png
    ./usr/share/icons/hicolor/256x256/apps/parcelo.png
    ./usr/lib/parcelo/Parcelo
    ./usr/lib/parcelo/ParceloUpdater
    ./usr/lib/parcelo/parcelo.install)
for p in "${programs[@]}"; do expected+=("./usr/bin/$p"); done
for f in "${expected[@]}"; do
    grep -qxF "$f" <<<"$contents" || fail "package lacks $f"
done

dpkg-deb -x "$deb" "$work/root"
cli="$work/root/usr/bin/parcelo-cli"
# Nothing of the user's own: configuration and data folders point into the throwaway folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
unset PARCELO_DB
out=$("$cli" --version)
[ "$out" = "parcelo-cli $version" ] || fail "parcelo-cli --version printed '$out'"
"$cli" db create --demo --db "sqlite:$work/db" >"$work/create.log" 2>&1 \
    || { cat "$work/create.log" >&2; fail "parcelo-cli db create --demo failed"; }
[ -s "$work/db/QUICKWork.db" ] && [ -s "$work/db/KCommon.db" ] || fail "db create --demo made no database files"
echo "check-deb: $(basename "$deb") is sound (${#expected[@]} files, Depends: $depends)"
