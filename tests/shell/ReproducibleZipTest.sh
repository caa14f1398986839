#!/usr/bin/env bash
# The Windows release built twice from the same commit: the program's zip and its sources' zip,
# built anew in a folder of their own with the build's own settings, are the same bytes as the
# build's. Where they differ, the entries that do are named.
# Usage: ReproducibleZipTest.sh SOURCE_DIR BUILD_DIR OUTPUT_FOLDER ZIP...
set -uo pipefail
source_dir=$1 build=$2 out=$3
shift 3

fail() { echo "FAILED: $*"; exit 1; }
command -v unzip >/dev/null || { echo "skipped: no unzip"; exit 0; }
setting() { sed -n "s|^$1:[A-Z]*=||p" "$build/CMakeCache.txt"; }

rm -rf "$out" && mkdir -p "$out"
log="$out/build.log"
cmake -S "$source_dir" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      "-DCMAKE_TOOLCHAIN_FILE=$(setting CMAKE_TOOLCHAIN_FILE)" \
      "-DQT_CHAINLOAD_TOOLCHAIN_FILE=$(setting QT_CHAINLOAD_TOOLCHAIN_FILE)" \
      "-DMORANDEL_ABSL_SOURCE=$(setting MORANDEL_ABSL_SOURCE)" "-DMORANDEL_QT_DSC=$(setting MORANDEL_QT_DSC)" \
      >"$log" 2>&1 || { tail -n 20 "$log"; fail "the second build does not configure"; }
cmake --build "$out" --target windows_zip windows_sources -j "${MORANDEL_JOBS:-4}" >>"$log" 2>&1 ||
    { tail -n 20 "$log"; fail "the second build failed"; }

# The entries that differ by name, size, date or CRC; else by a field of the central directory;
# else the first bytes that differ (in a local header's extra field, which unzip doesn't show).
differences() {
    local fields
    for fields in -lv -Zv; do
        diff <(unzip "$fields" "$1" | tail -n +2) <(unzip "$fields" "$2" | tail -n +2) | head -n 40 && continue
        return
    done
    cmp -l "$1" "$2" | head -n 8 | awk '{ printf "byte %d: %s, then %s\n", $1, $2, $3 }'
}
for zip in "$@"; do
    again="$out/package/$(basename "$zip")"
    [ -f "$again" ] || fail "the second build made no $(basename "$zip")"
    cmp -s "$zip" "$again" ||
        fail "$(basename "$zip") differs between two builds of one commit:
$(differences "$zip" "$again")"
    echo "$(basename "$zip"): the same $(stat -c %s "$zip") bytes from both builds"
done
