#!/usr/bin/env bash
# Makes the Windows release, build/package/morandel-VERSION-windows-x86_64.zip: morandel.exe, the
# licences of what it links in (LICENSES/) and LIESMICH.txt, from the Windows build that
# scripts/test-windows.sh makes and tests (its tests unpack this zip and start the program in it
# under Wine). Where there is no Windows build yet, that script runs first.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."

out="$PWD/build/windows"
[ -f "$out/CMakeCache.txt" ] || scripts/test-windows.sh
# The build runs its icon tool under Wine, in the Windows build's own prefix.
export WINEPREFIX="$out/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cmake --build "$out" --target windows_zip

source scripts/common.sh
version=$(morandel_version)
zip="morandel-$version-windows-x86_64.zip"
mkdir -p build/package
cp "$out/package/$zip" build/package/
echo "== build/package/$zip: $(stat -c %s "build/package/$zip") bytes"
