#!/usr/bin/env bash
# Takes the screenshot that the README and the AppStream metadata show, resources/screenshot.png,
# from the real window: builds the program as scripts/run.sh does, starts it on a virtual display
# of its own, lists the moves of four discs and captures the window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh screenshot
source scripts/xvfb.sh
source scripts/common.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$morandel_jobs"

program=""
trap 'kill $program 2>/dev/null || true; xvfb_stop' EXIT
xvfb_start 1024x768x24
unset QT_QPA_PLATFORM

build/release/shell/morandel &
program=$!
window=$(xdotool search --sync --onlyvisible --name '^Morandel 2007$' | head -1)
# The field has the focus at the start; Tab moves it to "transportieren", the space bar presses it.
xdotool windowfocus --sync "$window" key --delay 100 Tab space
sleep 1
import -window "$window" resources/screenshot.png
echo "resources/screenshot.png: $(identify -format '%wx%h' resources/screenshot.png)"
