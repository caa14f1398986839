#!/usr/bin/env bash
# Makes the Windows release, build/package/morandel-VERSION-windows-x86_64.zip: morandel.exe, the
# licences of what it links in (LICENSES/) and LIESMICH.txt; and beside it its corresponding
# sources, morandel-VERSION-windows-x86_64-quellen.zip (cmake/WindowsSources.cmake). Both come from
# the Windows build that scripts/test-windows.sh makes and tests (its tests unpack them and start
# the program under Wine). Where there is no Windows build yet, that script runs first.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."

out="$PWD/build/windows"
[ -f "$out/CMakeCache.txt" ] || scripts/test-windows.sh
source scripts/source-date.sh
# The build runs its icon tool under Wine, in the Windows build's own prefix.
export WINEPREFIX="$out/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cmake --build "$out" --target windows_zip windows_sources

source scripts/common.sh
version=$(morandel_version)
mkdir -p build/package
for zip in "morandel-$version-windows-x86_64.zip" "morandel-$version-windows-x86_64-quellen.zip"; do
    cp "$out/package/$zip" build/package/
    echo "== build/package/$zip: $(stat -c %s "build/package/$zip") bytes"
done
