#!/usr/bin/env bash
# The built program under Wine with the Windows platform plugin, in a real window on the X display
# Wine's desktop uses: finds the window "Morandel 2007", presses "transportieren" with the mouse
# and checks what the window then shows, from the report the program writes when
# MORANDEL_RUN_REPORT names a file. Leaves a screenshot of the display beside the report.
# Usage: WineWindowTest.sh WINE MORANDEL.EXE OUTPUT_FOLDER
set -uo pipefail
wine=$1 exe=$2 out=$3

skip() { echo "skipped: $*"; exit 0; }
fail() { echo "FAILED: $*"; [ -f "$report" ] && sed 's/^/  report: /' "$report"; exit 1; }

[ -n "${DISPLAY:-}" ] || skip "no X display for Wine's desktop (scripts/test-windows.sh starts one)"
for tool in xdotool import winepath; do
    command -v "$tool" >/dev/null || skip "no $tool"
done

mkdir -p "$out"
report="$out/run-report.txt" screenshot="$out/window.png"
rm -f "$report" "$screenshot"

# Wine hands QT_* variables to a Windows program only under the name WINEQT_*.
WINEQT_QPA_PLATFORM=windows MORANDEL_RUN_REPORT=$(winepath -w "$report") "$wine" "$exe" &
program=$!
trap 'kill "$program" 2>/dev/null; wait "$program" 2>/dev/null' EXIT

# Within 60 s (a cold Wine starts its services first).
window=
for _ in $(seq 120); do
    window=$(xdotool search --onlyvisible --name '^Morandel 2007$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    kill -0 "$program" 2>/dev/null || fail "the program ended before its window showed"
    sleep 0.5
done
[ -n "$window" ] || fail "no window \"Morandel 2007\" within 60 s"
echo "window $window: $(xdotool getwindowgeometry "$window" | tail -n +2 | tr -s ' ' | paste -sd ';')"

# The button's middle on the form: x 216 + 97/2, y 16 + 26/2, from the window's client area,
# which is the X window Wine makes for it.
# A window just mapped may not take the click yet: up to three presses, 10 s apart.
for _ in 1 2 3; do
    sleep 1
    xdotool mousemove --window "$window" 264 29 click 1
    for _ in $(seq 20); do
        [ -s "$report" ] && break 2
        sleep 0.5
    done
done
[ -s "$report" ] || fail "no report within 30 s of pressing \"transportieren\""
sleep 0.5
import -window root "$screenshot" 2>/dev/null && echo "screenshot: $screenshot"

expect() {
    grep -qxF "$1" "$report" || fail "the report lacks the line: $1"
}
expect "summary=Es wurden 15 Scheiben transportiert!"
expect "lines=15"
expect "first=verschiebe Scheibe 1 von Turm1 nach Turm2"
expect "last=verschiebe Scheibe 1 von Turm2 nach Turm3"
echo "the window listed 15 moves and reads \"Es wurden 15 Scheiben transportiert!\""
