#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it (needs a display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build/release --target morandel
exec build/release/shell/morandel
