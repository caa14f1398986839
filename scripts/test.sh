#!/usr/bin/env bash
# Installs what is missing, checks that the C++ lines changed since scripts/format-base follow
# .clang-format (scripts/check-format.sh), then builds and runs every test twice: a plain debug build,
# and one with AddressSanitizer and UndefinedBehaviorSanitizer. Widgets run on the offscreen platform.
# Then the whole program and its tests once more as a Windows build, against a static Qt built
# from Debian's sources and cached outside the tree, run under Wine (scripts/test-windows.sh),
# and the Windows release zip from it (scripts/package-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/check-format.sh

# Each build's configuration and its tests' environment are presets (CMakePresets.json); the
# workflow's build and tests take the number of jobs from the environment.
source scripts/common.sh
export CMAKE_BUILD_PARALLEL_LEVEL=$morandel_jobs
export CTEST_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL

for variant in debug asan; do
    echo "== tests: $variant build"
    cmake --workflow --preset "$variant"
done

scripts/test-windows.sh
scripts/package-windows.sh
