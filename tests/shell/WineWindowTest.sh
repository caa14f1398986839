#!/usr/bin/env bash
# The built program under Wine with the Windows platform plugin, in a real window on the X display
# Wine's desktop uses: finds the window "Morandel 2007", presses "transportieren" with the mouse
# and checks what the window then shows, from the report the program writes when
# MORANDEL_RUN_REPORT names a file; then types into the find dialog's, the go-to dialog's and the
# towers window's fields and checks that what is typed shows. Leaves a screenshot of the display
# beside the report.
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

# What is typed into a field shows: in the window that KEYS open, named TITLE, the field that FOCUS
# (keys, or none) gives the focus to takes FIRST (the
# dialog's buttons then take their state), and the window, taken before and after the REST is
# typed, differs in at least 12 pixels a character (a typed digit changes about 40 in the face
# Windows draws fields in; a text the field can't place shows neither itself nor its caret).
typed_text_shows() {
    local title=$1 keys=$2 focus=$3 first=$4 rest=$5 id= changed
    xdotool key --delay 100 $keys
    for _ in $(seq 40); do
        id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && break
        sleep 0.25
    done
    [ -n "$id" ] || fail "$keys opened no window \"$title\""
    shots=$((${shots:-0} + 1))
    sleep 1
    [ -z "$focus" ] || xdotool key --delay 100 $focus
    xdotool type --delay 100 "$first"
    sleep 1
    import -window "$id" "$out/field-$shots-before.png" 2>/dev/null || fail "no picture of \"$title\""
    xdotool type --delay 100 "$rest"
    sleep 1
    import -window "$id" "$out/field-$shots-typed.png" 2>/dev/null || fail "no picture of \"$title\""
    changed=$(compare -metric AE "$out/field-$shots-before.png" "$out/field-$shots-typed.png" null: 2>&1)
    [ "${changed%%[!0-9]*}" -ge $((12 * ${#rest})) ] 2>/dev/null ||
        fail "\"$first$rest\" typed into \"$title\" changed $changed pixels: the field does not show it"
    echo "\"$first$rest\" typed into \"$title\" shows ($changed pixels changed)"
    xdotool key Escape
    sleep 0.5
}
xdotool mousemove --window "$window" 100 150 click 1
typed_text_shows Suchen ctrl+f "" v erschiebe
typed_text_shows "Gehe zu Zeile" ctrl+g "" 1 0
typed_text_shows "Türme – Morandel 2007" ctrl+t alt+u 1 2
