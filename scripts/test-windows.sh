#!/usr/bin/env bash
# Builds the whole program, its tests and its benchmarks for 64-bit Windows with MinGW-w64 against
# a static Qt built from Debian's sources (scripts/qt-windows.sh, cached outside the tree), and runs
# every test under Wine, in build/windows. Abseil and Google Benchmark come as Debian's source
# packages of the installed versions, GoogleTest from /usr/src/googletest; apt fetches the sources
# with lists of its own, leaving the system's apt state alone.
# MORANDEL_DISPLAY (e.g. ":21") chooses the virtual display for the test of the real window;
# without it Xvfb takes a free one.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
scripts/deps.sh windows
source scripts/debian-source.sh
source scripts/xvfb.sh

out="$PWD/build/windows"
source scripts/common.sh
jobs=$morandel_jobs
qt=$(scripts/qt-windows.sh)
mkdir -p "$out"
debian_source_init "$out/sources"
absl=$(debian_source libabsl-dev)
benchmark=$(debian_source libbenchmark-dev)

# A Wine prefix of its own, for the build (which runs its icon tool under Wine) and the tests, as a
# plain Wine user has it: no fonts copied in, only those Wine and the system bring. Wine's .NET and
# HTML engines are neither needed nor packaged.
export WINEPREFIX="$out/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"

cleanup() {
    wineserver -k 2>/dev/null || true
    xvfb_stop
}
trap cleanup EXIT

# Wine's desktop takes the display it starts with for every program of the session: the real
# window's test needs one from the start.
if command -v Xvfb >/dev/null; then
    xvfb_start 1024x768x24 "${MORANDEL_DISPLAY:-}" "$out/xvfb.log"
else
    echo "no Xvfb: the test of the real window is skipped" >&2
    unset DISPLAY
fi

# A wineserver and Wine's services that live for the whole run, started here with output of
# their own: services started by a test would hold ctest's output pipes open until the server
# ends. Making the prefix, 64-bit Wine alone reports the missing 32-bit side: kept in a log.
wineserver -p
init=
[ -f "$WINEPREFIX/system.reg" ] || init=--init
wineboot $init </dev/null >"$out/wineboot.log" 2>&1 || { cat "$out/wineboot.log"; exit 1; }

# The Debian source package that Qt was built from, kept beside it by scripts/qt-windows.sh: the
# release carries it among its sources.
qt_dsc="$(dirname "$qt")/sources/$(dpkg-query -W -f='${source:Package}_${source:Version}' qt6-base-dev | sed 's/_[0-9]*:/_/').dsc"
[ -f "$qt_dsc" ] || { echo "no $qt_dsc, the Debian source of $qt: remove $qt to build it anew" >&2; exit 1; }

source scripts/source-date.sh

# Release, as shipped: morandel.exe is stripped and small (the preset windows, CMakePresets.json,
# which takes this Qt and these sources from the environment). The static Qt's own toolchain file
# finds that Qt and hands on to the project's; CMake keeps the toolchain of a build's first
# configure, so a build made against another Qt starts afresh.
export MORANDEL_WINDOWS_QT=$qt MORANDEL_ABSL_SOURCE=$absl MORANDEL_BENCHMARK_SOURCE=$benchmark MORANDEL_QT_DSC=$qt_dsc
if [ -f "$out/CMakeCache.txt" ] && ! grep -qxF "Qt6_DIR:PATH=$qt/lib/cmake/Qt6" "$out/CMakeCache.txt"; then
    echo "== windows build: another Qt than the last build's, configuring afresh"
    rm -rf "$out/CMakeCache.txt" "$out/CMakeFiles"
fi
cmake --preset windows
cmake --build --preset windows -j "$jobs"

echo "== tests: windows build (MinGW-w64, static Qt, under $(wine --version 2>/dev/null))"
# A Wine process now and then ends at its start, before the test's first line (seen once in many
# runs, on a loaded machine): the failed tests run once more, each named here; a test that fails
# again fails the run.
failed_tests() { cut -d: -f2- "$out/Testing/Temporary/LastTestsFailed.log" | paste -sd ' '; }
if ! ctest --preset windows -j "$jobs"; then
    echo "== tests: windows build, once more: $(failed_tests)"
    if ! ctest --preset windows --rerun-failed; then
        echo "== tests: windows build, failed twice: $(failed_tests)"
        exit 1
    fi
fi

# The program's size against the smallest Qt Widgets program built against the same Qt (both
# stripped): beyond Qt's share the program may add a tenth, and it stays within 10 MiB.
exe=$(stat -c %s "$out/shell/morandel.exe")
x86_64-w64-mingw32-strip -o "$out/bench/hello-stripped.exe" "$out/bench/hello.exe"
hello=$(stat -c %s "$out/bench/hello-stripped.exe")
awk -v exe="$exe" -v hello="$hello" 'BEGIN {
    printf "== morandel.exe: %d bytes (%.1f MiB), bench/hello.exe stripped: %d bytes (%.1f MiB), ratio %.3f\n",
           exe, exe / 1048576, hello, hello / 1048576, exe / hello
    if (exe > 10 * 1048576 || exe > 1.1 * hello) { print "morandel.exe is over its bars: 10 MiB, 1.1 x hello"; exit 1 }
}'
