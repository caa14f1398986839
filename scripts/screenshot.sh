#!/usr/bin/env bash
# Takes the screenshot that the README and the AppStream metadata show, resources/screenshot.png,
# from the real window: builds the program as scripts/run.sh does, starts it on a virtual display
# of its own, lists the moves of four discs and captures the window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh screenshot
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build/release --target morandel -j "${MORANDEL_JOBS:-$(nproc)}"

# Xvfb picks a free display and writes its number to the descriptor given.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
program=""
trap 'kill $program $xvfb 2>/dev/null || true' EXIT
read -r -t 20 number <&"$displayfd"
export DISPLAY=":$number"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

build/release/shell/morandel &
program=$!
window=$(xdotool search --sync --onlyvisible --name '^Morandel 2007$' | head -1)
# The field has the focus at the start; Tab moves it to "transportieren", the space bar presses it.
xdotool windowfocus --sync "$window" key --delay 100 Tab space
sleep 1
import -window "$window" resources/screenshot.png
echo "resources/screenshot.png: $(identify -format '%wx%h' resources/screenshot.png)"
