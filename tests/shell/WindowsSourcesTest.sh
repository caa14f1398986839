#!/usr/bin/env bash
# The Windows release's corresponding sources as a user gets them: the project at the commit the
# program was built from (its version inside), the project's patches of Qt as that commit has
# them, and the Debian source package of the Qt the program links (its version Qt's, its files
# those its .dsc names, by their SHA-256); and the program's LIESMICH.txt names the zip.
# Usage: WindowsSourcesTest.sh SOURCES_ZIP ZIP PROJECT_VERSION QT_VERSION OUTPUT_FOLDER
set -uo pipefail
sources=$1 zip=$2 version=$3 qt_version=$4 out=$5

fail() { echo "FAILED: $*"; exit 1; }
command -v unzip >/dev/null || { echo "skipped: no unzip"; exit 0; }
[ -f "$sources" ] || fail "no sources zip $sources"
rm -rf "$out" && mkdir -p "$out"
unzip -q "$sources" -d "$out" || fail "unzip cannot unpack $sources"

project="morandel-$version"
[ -f "$out/$project.tar.gz" ] || fail "no $project.tar.gz among the sources"
tar -xzf "$out/$project.tar.gz" -C "$out" || fail "$project.tar.gz does not unpack"
grep -q "^project(Morandel VERSION $version " "$out/$project/CMakeLists.txt" ||
    fail "$project.tar.gz holds no Morandel $version"
patches=$(cd "$out/$project/scripts" && ls qt-windows-*.patch)
[ -n "$patches" ] || fail "the project's sources hold no patches of Qt"
for patch in $patches; do
    cmp -s "$out/$patch" "$out/$project/scripts/$patch" || fail "$patch is not the project's"
done

dscs=("$out"/qt6-base_"$qt_version"*.dsc)
[ ${#dscs[@]} = 1 ] && [ -f "${dscs[0]}" ] || fail "no one .dsc of qt6-base $qt_version among the sources"
dsc=${dscs[0]}
expected=$( (cd "$out" && basename "$dsc" && echo "$project.tar.gz" && echo "$patches" &&
             sed -n '/^Checksums-Sha256:/,/^[^ ]/s/^ [0-9a-f]* [0-9]* //p' "$dsc") | sort)
listed=$(unzip -Z1 "$sources" | sort)
[ "$listed" = "$expected" ] || fail "the sources hold other files than they should:
$(diff <(echo "$expected") <(echo "$listed"))"
sed -n '/^Checksums-Sha256:/,/^[^ ]/s/^ \([0-9a-f]*\) [0-9]* \(.*\)$/\1  \2/p' "$dsc" >"$out/sha256sums"
[ -s "$out/sha256sums" ] || fail "$(basename "$dsc") names no files"
(cd "$out" && sha256sum --quiet -c sha256sums) || fail "Qt's source files are not those $(basename "$dsc") names"

unzip -p "$zip" LIESMICH.txt | grep -qF "$(basename "$sources")" || fail "LIESMICH.txt does not name $(basename "$sources")"
echo "the sources hold Morandel $version, its patches of Qt and Debian's $(basename "$dsc" .dsc)"
