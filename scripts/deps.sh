#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Usage: scripts/deps.sh run|test|bench|windows|package|screenshot
set -euo pipefail

build=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
       libabsl-dev fonts-liberation)
# The Debian package: its build, lintian, and the checks of its desktop entry and AppStream data.
package=(cmake ninja-build pkg-config qt6-base-dev qt6-base-private-dev qt6-base-dev-tools libabsl-dev libgl-dev dpkg-dev debhelper
         lintian appstream desktop-file-utils)
# The screenshot, taken from the window on a virtual display.
screenshot=(xvfb xdotool imagemagick)
# The screen-reader test: Orca on an accessibility bus of its own, a virtual display, keys sent to it.
screenreader=(orca at-spi2-core python3-pyatspi dbus-daemon dbus-bin dbus-x11 xvfb xdotool)
# The MinGW-w64 build under Wine, the Debian sources of what it links, Qt's host tools for its Qt,
# the virtual display, mouse and screenshot of the test of the real window, zip for the release and
# unzip for its test; the fonts Debian's Wine recommends, as a plain Wine user has them.
windows=(cmake ninja-build g++-mingw-w64-x86-64-posix wine64 wine fonts-wine dpkg-dev libabsl-dev libgtest-dev libbenchmark-dev
         qt6-base-dev qt6-base-dev-tools qt6-translations-l10n fonts-liberation binutils-mingw-w64-x86-64
         zip unzip "${screenshot[@]}")
case "${1:-run}" in
    run)     packages=("${build[@]}") ;;
    test)    packages=("${build[@]}" clang-format git libgtest-dev xvfb xauth qt6-svg-dev binutils-mingw-w64-x86-64 "${windows[@]}" "${package[@]}"
                      "${screenreader[@]}") ;;
    bench)   packages=("${build[@]}" libbenchmark-dev xvfb) ;;
    windows) packages=("${windows[@]}") ;;
    package) packages=("${package[@]}") ;;
    screenshot) packages=("${build[@]}" "${screenshot[@]}") ;;
    *) echo "usage: $0 run|test|bench|windows|package|screenshot" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
