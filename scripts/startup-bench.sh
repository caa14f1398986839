#!/usr/bin/env bash
# Times whole processes from their start to their first painted frame: the program against a Qt
# Widgets hello world built in the same tree, both in Release, started alternately `runs` times
# each (after one untimed start each) on an Xvfb display of their own. Each ends by itself once its
# window has painted (bench/TFirstPaint.cpp), so nothing waits a guessed while. Prints the fastest
# and the median of each and their ratios; exits non-zero when the program's fastest is over
# 1.05 times the hello world's.
# Usage: scripts/startup-bench.sh [runs] [display]    (defaults: 20 and :97)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
display=${2:-:97}
scripts/deps.sh bench
source scripts/xvfb.sh
source scripts/common.sh
cmake --preset bench >/dev/null
cmake --build --preset startup-bench -j "$morandel_jobs"

trap xvfb_stop EXIT
xvfb_start 1280x1024x24 "$display"
unset QT_QPA_PLATFORM

programs=(hello morandel_first_paint)
declare -A times
# Microseconds from the start of the process to its end after the first frame.
time_one() {
    local start=${EPOCHREALTIME/./}
    "build/bench/bench/$1" >/dev/null 2>&1
    echo $((${EPOCHREALTIME/./} - start))
}
for p in "${programs[@]}"; do time_one "$p" >/dev/null; done
for ((i = 0; i < runs; ++i)); do
    for p in "${programs[@]}"; do times[$p]+="$(time_one "$p") "; done
done

# "fastest median" of a list of times.
summary() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ t[NR] = $1 } END { printf "%.2f %.2f\n", t[1] / 1000, (NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2) / 1000 }'; }
read -r hello_fast hello_median <<<"$(summary "${times[hello]}")"
read -r prog_fast prog_median <<<"$(summary "${times[morandel_first_paint]}")"
printf '%-22s fastest %8.2f ms   median %8.2f ms   (%d runs)\n' "hello world" "$hello_fast" "$hello_median" "$runs"
printf '%-22s fastest %8.2f ms   median %8.2f ms   (%d runs)\n' "morandel" "$prog_fast" "$prog_median" "$runs"
awk -v pf="$prog_fast" -v hf="$hello_fast" -v pm="$prog_median" -v hm="$hello_median" 'BEGIN {
    fast = pf / hf
    printf "%-46s %10.3g   bar %-8.3g %s\n", "startup fastest / hello world fastest", fast, 1.05, fast <= 1.05 ? "holds" : "MISSED"
    printf "%-46s %10.3g\n", "startup median / hello world median", pm / hm
    exit fast <= 1.05 ? 0 : 1
}'
