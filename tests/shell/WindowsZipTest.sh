#!/usr/bin/env bash
# The Windows release zip as a user gets it: exactly the program, its licences and LIESMICH.txt
# (in Windows' line ends, with the BOM by which every Notepad reads its umlauts), the program the
# build made; unpacked, it starts under Wine into the window that lists the moves
# (WineWindowTest.sh, run on the unpacked program).
# Usage: WindowsZipTest.sh WINE ZIP PROGRAM OUTPUT_FOLDER
set -uo pipefail
wine=$1 zip=$2 program=$3 out=$4
here=$(dirname "$0")

fail() { echo "FAILED: $*"; exit 1; }
command -v unzip >/dev/null || { echo "skipped: no unzip"; exit 0; }
[ -f "$zip" ] || fail "no zip $zip"

expected="LICENSES/Abseil-Apache-2.0.txt
LICENSES/GCC-runtime-exception.txt
LICENSES/GPL-3.0-only.txt
LICENSES/MinGW-w64-runtime.txt
LICENSES/Morandel-MIT.txt
LICENSES/Qt-LGPL-3.0-only.txt
LICENSES/Qt-third-party.txt
LICENSES/README.md
LIESMICH.txt
morandel.exe"
listed=$(unzip -Z1 "$zip" | sort) || fail "unzip cannot read $zip"
[ "$listed" = "$expected" ] || fail "the zip holds other files than it should:
$(diff <(echo "$expected") <(echo "$listed"))"

rm -rf "$out" && mkdir -p "$out/unpacked"
unzip -q "$zip" -d "$out/unpacked" || fail "unzip cannot unpack $zip"
cmp -s "$out/unpacked/morandel.exe" "$program" || fail "the zip's morandel.exe is not the program the build made"
readme="$out/unpacked/LIESMICH.txt"
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "LIESMICH.txt does not start with a UTF-8 BOM"
lines=$(wc -l <"$readme") crlf=$(grep -c $'\r$' "$readme")
[ "$lines" -gt 0 ] && [ "$crlf" = "$lines" ] && [ -z "$(tail -c 1 "$readme" | tr -d '\n')" ] ||
    fail "LIESMICH.txt has lines that do not end in CR LF"
echo "the zip holds the program, its licences and LIESMICH.txt"

bash "$here/WineWindowTest.sh" "$wine" "$out/unpacked/morandel.exe" "$out/window"
