#!/usr/bin/env bash
# Checks a package made by scripts/package.sh: lintian with no error or warning, and the desktop
# entry and AppStream metadata it ships through their validators, with no error or warning.
# Usage: scripts/lint-package.sh menrak_VERSION_ARCH.deb
set -euo pipefail

deb="$1"
contents="$(mktemp -d)"
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"

echo "lintian $deb"
lintian --fail-on error,warning --display-info "$deb"

desktop="$contents/usr/share/applications/menrak.desktop"
echo "desktop-file-validate $(basename "$desktop")"
report="$(desktop-file-validate "$desktop" 2>&1)" || { echo "$report"; exit 1; }
if [ -n "$report" ]; then
    echo "$report"
    exit 1
fi

metainfo="$contents/usr/share/metainfo/org.menrak.menrak.metainfo.xml"
echo "appstreamcli validate $(basename "$metainfo")"
appstreamcli validate --no-net --pedantic --strict "$metainfo"
