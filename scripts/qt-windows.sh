#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (static, release, MinGW-w64) from Debian's source package of the
# installed Qt, with only what Morandel needs, and prints the folder it is installed in. The build
# is kept in a cache outside the work tree (MORANDEL_CACHE, /var/cache/morandel by default), in a
# folder named by Qt's version, MinGW's version and the options below: a second run reuses it, a
# changed option builds anew. The installed Qt stays in the folder it was built for.
# Progress goes to stderr, the folder alone to stdout.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
scripts/deps.sh windows >&2
source scripts/debian-source.sh

cache=${MORANDEL_CACHE:-/var/cache/morandel}
source scripts/common.sh
jobs=${MORANDEL_QT_JOBS:-$morandel_jobs}
step() { echo "== qt-windows: $*" >&2; }
# The user and system time that the shell's finished child processes took between two outputs of
# `times` (files $1 and $2, their second lines), in seconds.
cpu_seconds_between() {
    awk 'FNR == 2 { for (i = 1; i <= 2; i++) { split($i, p, "m"); t[FILENAME] += p[1] * 60 + p[2] } }
         END { printf "%d", t[ARGV[2]] - t[ARGV[1]] }' "$1" "$2"
}
fail() { echo "qt-windows: $*" >&2; exit 1; }

# What the program and its tests never use, though a static program would link it: QDialog, QWidget,
# the styles and the accessibility of widgets name these classes, so they come along unless left
# out here. The widgets the program and its tests use stay (labels, buttons, check and radio
# boxes, group boxes, line edits, spin boxes, menus, dialogs, plain text edits, scroll areas,
# tool tips), as do the Fusion, Windows and Windows Vista styles. Of Qt Gui and Core: item models,
# the file system model and the MIME types of the file dialog, the ODF and Markdown texts, pictures
# and movies in labels, the system tray, the PPM and XBM images, gestures, time zones, the Hijri and
# Jalali calendars, the fastest (and largest) SHA-3, and the painting paths for 16 bits a channel and
# floating point (the program paints 8 bits a channel).
unused=()
for feature in filedialog colordialog fontdialog inputdialog progressdialog errormessage wizard \
               itemviews completer graphicsview mdiarea mainwindow dockwidget toolbar menubar \
               splitter toolbox splashscreen lcdnumber dial keysequenceedit \
               commandlinkbutton calendarwidget datetimeedit textbrowser syntaxhighlighter scroller \
               filesystemmodel textodfwriter textmarkdownreader textmarkdownwriter picture movie \
               systemtrayicon pdf imageformat_ppm imageformat_xbm \
               itemmodel mimetype mimetype_database gestures timezone hijricalendar jalalicalendar sha3_fast \
               raster_64bit raster_fp; do
    unused+=("-DFEATURE_$feature=OFF")
done

# Qt's host tools (moc, rcc, uic) are the installed Debian Qt's, which keeps its CMake files
# apart from its prefix. The toolchain is the project's, with no emulator: Qt's build runs no
# Windows program. Debian's source has no wintab headers, so no tablet events; the DirectWrite
# font database needs Direct2D in this Qt. The offscreen platform, which the tests use, needs
# FreeType; zlib, PCRE2, libpng, FreeType, HarfBuzz and double-conversion are Qt's own copies.
# Optimised for size, without the JPEG and GIF readers: the program is one file of Qt's code.
# Relocatable, so that Qt's prefix is the program's folder and no path of this machine is compiled
# in (the tests name the real one in a qt.conf of their own, cmake/StaticQt.cmake).
options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DMORANDEL_WINE64=OFF
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_WITH_PCH=OFF
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_dbus=OFF
    -DFEATURE_icu=OFF -DFEATURE_glib=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=ON -DFEATURE_freetype=ON
    -DFEATURE_optimize_size=ON -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_relocatable=ON
    "${unused[@]}"
)
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
mingw_version=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
# The project's patches of Qt, each saying what it is for: the Windows styles built without the
# features left out above, and no C++ streams in a widget program.
patches=(scripts/qt-windows-no-streams.patch scripts/qt-windows-fewer-features.patch)
# The key hashes the toolchain's and the patches' content, not where this checkout lies, so every
# clone shares one build; the projects that use it name their own toolchain file (test-windows.sh does).
options_hash=$(printf '%s\n' "${options[@]//$PWD/.}" | cat - cmake/mingw-w64-x86_64.cmake "${patches[@]}" | sha256sum | cut -c1-12)
key="qt-${qt_version}_mingw-${mingw_version}_${options_hash}"
prefix="$cache/$key"

mkdir -p "$cache" || fail "cannot make the cache folder $cache (MORANDEL_CACHE chooses another)"
# One build of a key at a time; a second run waits for it and then reuses it.
exec 9>"$cache/$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    step "reusing $prefix"
    echo "$prefix"
    exit 0
fi

step "building $key (about 40 CPU-minutes)"
debian_source_init "$cache/sources"
source=$(debian_source qt6-base-dev) || fail "cannot fetch Debian's source of qt6-base $qt_version"
build="$cache/build/$key"
rm -rf "$build" "$build.source" "$prefix"
mkdir -p "$build"
# The project's patches go into a copy of the source of its own (hard links: patch writes each
# file it changes anew), so that Debian's stays as it came for every other build.
cp -al "$source" "$build.source"
for patch in "${patches[@]}"; do
    patch -d "$build.source" -p1 --quiet <"$patch" || fail "cannot apply $patch"
done
source="$build.source"

step "configuring (log: $build/configure.log)"
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" \
      >"$build/configure.log" 2>&1 || { tail -n 40 "$build/configure.log" >&2; fail "configure failed"; }

step "building with $jobs jobs (log: $build/build.log)"
times >"$build/times.before"
if ! NINJA_STATUS="[%p %f/%t] " cmake --build "$build" -j "$jobs" 2>&1 | tee "$build/build.log" |
    awk 'match($0, /^\[ *[0-9]+%/) { p = int(substr($0, 2, RLENGTH - 2) / 5) * 5
                                       if (p != last) { last = p; print "qt-windows: built " p "%" > "/dev/stderr" } }'; then
    grep -B2 -A20 -m3 'FAILED' "$build/build.log" >&2
    fail "build failed"
fi

times >"$build/times.after"
step "built in $(cpu_seconds_between "$build/times.before" "$build/times.after") CPU-seconds (user and system time)"

step "installing into $prefix"
cmake --install "$build" >"$build/install.log" 2>&1 || { tail -n 40 "$build/install.log" >&2; fail "install failed"; }
# Qt's German catalogues, where the program and its tests look for them: Qt's translations.
mkdir -p "$prefix/translations"
cp /usr/share/qt6/translations/qtbase_de.qm /usr/share/qt6/translations/qt_de.qm "$prefix/translations/"
touch "$prefix/.complete"
rm -rf "$build" "$build.source"
step "done: $(du -sh "$prefix" | cut -f1) in $prefix"
echo "$prefix"
