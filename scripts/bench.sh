#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in Release and runs them. Exits non-zero when a
# case did not do its work or a bar printed after a run was missed, once every benchmark has run.
# Usage: scripts/bench.sh [listing_bench|box_bench] [benchmark flags...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh bench
source scripts/common.sh
CMAKE_BUILD_PARALLEL_LEVEL=$morandel_jobs cmake --workflow --preset bench
export QT_QPA_PLATFORM=offscreen
targets=(listing_bench box_bench)
if [ $# -gt 0 ]; then targets=("$1"); shift; fi
failed=()
for t in "${targets[@]}"; do
    echo "== $t"
    "build/bench/bench/$t" "$@" || failed+=("$t")
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "== failed: ${failed[*]}" >&2
    exit 1
fi
