#!/usr/bin/env bash
# Installs the Debian or Ubuntu packages that building, running, testing and packaging Menrak
# need, and only those that are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config clang-format
    qt6-base-dev qt6-base-private-dev libgl-dev
    libgtest-dev libcli11-dev
    clang libclang-rt-14-dev
    fonts-arphic-uming fonts-dejavu-core
    dpkg-dev file lintian desktop-file-utils appstream
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null; then
        sudo="sudo"
    else
        echo "Missing packages (${missing[*]}), and neither root nor sudo is at hand to install them." >&2
        exit 1
    fi
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
