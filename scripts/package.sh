#!/usr/bin/env bash
# Builds the Debian package menrak_<version>_<arch>.deb in the top folder of the project:
# installs what is missing, configures a Release build for /usr with Debian's hardening flags,
# builds it and runs CPack. Install the result with: sudo apt install ./menrak_*.deb
#
# MENRAK_BUILD_DIR names the build folder (default build-package, configured without the
# tests); CI packages its test build instead of building everything twice. Extra arguments go to
# cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

configure=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr)
if [ -z "${MENRAK_BUILD_DIR:-}" ]; then
    configure+=(-DMENRAK_TESTS=OFF)
fi
build_dir="${MENRAK_BUILD_DIR:-build-package}"

# The compiler and linker flags Debian builds its packages with, all hardening included; the
# optimisation level stays that of the Release build, and the binaries are stripped anyway.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_CXXFLAGS_MAINT_STRIP="-g -O2"
cxx_flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ld_flags="$(dpkg-buildflags --get LDFLAGS)"

cmake -S . -B "$build_dir" -G Ninja "${configure[@]}" \
    -DCMAKE_CXX_FLAGS="$cxx_flags" -DCMAKE_EXE_LINKER_FLAGS="$ld_flags" "$@"
cmake --build "$build_dir"
rm -f "$build_dir"/menrak_*.deb
(cd "$build_dir" && cpack -G DEB)
mv -f "$build_dir"/menrak_*.deb .
