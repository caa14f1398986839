#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. It needs a display (X11 or Wayland).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "Morandel is a desktop program and needs a display: set DISPLAY or WAYLAND_DISPLAY," >&2
    echo "or run it under a virtual one: xvfb-run scripts/run.sh" >&2
    exit 1
fi
scripts/deps.sh run
cmake --workflow --preset release
exec build/release/shell/morandel
