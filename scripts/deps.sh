#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Parcelo need.
# Quiet and quick when everything is already present.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git ccache
    libsqlite3-dev sqlite3 libpq-dev postgresql-15 libcrypt-dev openssl
    qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev fonts-nanum
    libgtest-dev libgmock-dev libbenchmark-dev
    libproj-dev proj-data libxlsxwriter-dev libcurl4-openssl-dev
    python3 python3-pyftpdlib curl
    libcli11-dev nlohmann-json3-dev
    python3-openpyxl
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [ "$status" = "installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run this script as root (or install them with apt-get) first." >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
