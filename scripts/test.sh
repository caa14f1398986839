#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a plain debug build,
# and one with AddressSanitizer and UndefinedBehaviorSanitizer. Widgets run on the offscreen platform.
# Then the whole program and its tests once more as a Windows build, against a static Qt built
# from Debian's sources and cached outside the tree, run under Wine (scripts/test-windows.sh),
# and the Windows release zip from it (scripts/package-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
jobs=${MORANDEL_JOBS:-$(nproc)}

for variant in debug asan; do
    sanitize=OFF
    [ "$variant" = asan ] && sanitize=ON
    cmake -S . -B "build/$variant" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORANDEL_SANITIZE=$sanitize
    cmake --build "build/$variant" -j "$jobs"
    echo "== tests: $variant build"
    ctest --test-dir "build/$variant" --output-on-failure -j "$jobs"
done

scripts/test-windows.sh
scripts/package-windows.sh
