#!/usr/bin/env bash
# Builds logic/, its tests and listing_bench for 64-bit Windows with MinGW-w64 and runs the tests
# under Wine, in build/windows. Abseil and Google Benchmark come as Debian's source packages of the
# installed versions, GoogleTest from /usr/src/googletest; apt fetches the sources with lists of
# its own there, leaving the system's apt state alone.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
scripts/deps.sh windows

out="$PWD/build/windows"
sources="$out/sources"

# Unpacks the Debian source package that the installed binary package was built from, once,
# and prints its folder.
fetch_source() {
    local package=$1 name version upstream
    name=$(dpkg-query -W -f='${source:Package}' "$package")
    version=$(dpkg-query -W -f='${source:Version}' "$package")
    if [ ! -d "$sources/$name-$version" ]; then
        upstream=${version#*:}
        (cd "$sources" && apt-get "${apt_options[@]}" source -qq "$name=$version" >/dev/null)
        mv "$sources/$name-${upstream%-*}" "$sources/$name-$version"
    fi
    echo "$sources/$name-$version"
}

# deb-src lines for the Debian archives the system installs from.
source_list() {
    apt-get indextargets --format '$(TARGET_OF) $(IDENTIFIER) $(ORIGIN) $(REPO_URI) $(RELEASE) $(COMPONENT)' |
        awk '$1 == "deb" && $2 == "Packages" && $3 == "Debian" { print "deb-src", $4, $5, $6 }' | sort -u
}

mkdir -p "$sources/apt/lists/partial" "$sources/apt/cache/archives/partial"
source_list >"$sources/apt/sources.list"
[ -s "$sources/apt/sources.list" ] || { echo "apt knows no Debian archive yet: run apt-get update" >&2; exit 1; }
apt_options=(-o Dir::Etc::SourceList="$sources/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
             -o Dir::State::Lists="$sources/apt/lists" -o Dir::Cache="$sources/apt/cache"
             -o APT::Sandbox::User=root)
apt-get "${apt_options[@]}" update -qq
absl=$(fetch_source libabsl-dev)
benchmark=$(fetch_source libbenchmark-dev)

# A prefix of its own, made without a display; Wine's .NET and HTML engines are neither needed nor
# packaged. Making it, 64-bit Wine alone reports the missing 32-bit side: kept in a log.
export WINEPREFIX="$out/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    DISPLAY= wineboot --init >"$out/wineboot.log" 2>&1 || { cat "$out/wineboot.log"; exit 1; }
fi

# No build type: assertions stay on, as in Debug, without debug information, which nothing reads
# here and which slows the compiles and the static links.
cmake -S . -B "$out" -G Ninja --no-warn-unused-cli -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DMORANDEL_LOGIC_ONLY=ON -DMORANDEL_BENCHMARKS=ON \
      -DMORANDEL_ABSL_SOURCE="$absl" -DMORANDEL_GTEST_SOURCE=/usr/src/googletest \
      -DMORANDEL_BENCHMARK_SOURCE="$benchmark"
cmake --build "$out" -j "${MORANDEL_JOBS:-$(nproc)}"
echo "== tests: windows build (MinGW-w64 under Wine)"
ctest --test-dir "$out" --output-on-failure -j "${MORANDEL_JOBS:-$(nproc)}"
