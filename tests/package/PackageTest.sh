#!/usr/bin/env bash
# Builds the Debian package with scripts/package.sh (which runs lintian on it and fails on an error
# or a warning), then checks what it holds as a user would meet it: the fields, the files, a
# stripped and hardened program that answers without a display and starts, the desktop entry and
# the AppStream data validated, one version throughout. Where the tools or the build dependencies
# are missing it says so and is skipped (scripts/deps.sh test installs them).
# Usage: PackageTest.sh SOURCE_DIR OUT_DIR
set -euo pipefail
source_dir=$1
out=$2

missing=()
for tool in dpkg-buildpackage dh lintian appstreamcli desktop-file-validate readelf; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "skipped: no ${missing[*]} to build and check the package (scripts/deps.sh package installs them)"
    exit 0
fi
if ! build_deps=$(cd "$source_dir" && dpkg-checkbuilddeps 2>&1); then
    echo "skipped: the package's build dependencies are missing: $build_deps"
    exit 0
fi

fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$out"
export MORANDEL_JOBS=${MORANDEL_JOBS:-4}  # beside the other tests
"$source_dir/scripts/package.sh" "$out" >"$out/package.log" 2>&1 || { tail -40 "$out/package.log"; fail "scripts/package.sh"; }
grep -E '^[EWIP]: ' "$out/package.log" | grep -v '^I: .*running with root' || true
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
deb="$out/morandel_${version}_$(dpkg-architecture -q DEB_HOST_ARCH).deb"
[ -f "$deb" ] || fail "no $deb"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Section) =~ ^(games|education)$ ]] || fail "section $(field Section)"
depends=$(field Depends)
for package in libqt6widgets6 qt6-translations-l10n fonts-liberation qt6-qpa-plugins; do
    [[ $depends == *"$package"* ]] || fail "Depends lacks $package: $depends"
done
# Wayland's platform plugin: without it a Wayland desktop runs the program through XWayland, warning.
[[ $(field Recommends) == *qt6-wayland* ]] || fail "Recommends lacks qt6-wayland: $(field Recommends)"
description=$(field Description)
for words in 'Das Fenster „Türme“ (Strg+T)' 'The window "Türme" (Ctrl+T)'; do
    [[ $description == *"$words"* ]] || fail "the description does not name the towers' window: $words"
done
# No placeholder a user would follow: only the maintainer's mail address, which Debian asks for.
[ -z "$(field Homepage)" ] || fail "a home page that isn't one: $(field Homepage)"

root="$out/root"
rm -rf "$root"
dpkg-deb -x "$deb" "$root"
for path in usr/bin/morandel usr/share/applications/morandel.desktop usr/share/metainfo/org.example.morandel.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/morandel.svg usr/share/man/man1/morandel.1.gz \
            usr/share/man/en/man1/morandel.1.gz usr/share/doc/morandel/copyright usr/share/doc/morandel/changelog.gz; do
    [ -f "$root/$path" ] || fail "not in the package: $path"
done
for size in 16 32 64 128 256; do
    [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/morandel.png" ] || fail "no ${size}x$size icon"
done
grep '^License: Expat' "$root/usr/share/doc/morandel/copyright" >/dev/null || fail "the copyright file names no MIT (Expat) licence"
placeholders=$(grep -rlE 'https?://(www\.)?example\.(org|com)' "$root" || true)
[ -z "$placeholders" ] || fail "placeholder web addresses in: $placeholders"

program="$root/usr/bin/morandel"
# Read whole into variables: grep -q on a pipe would end readelf early, failing the pipe.
sections=$(readelf -S "$program")
header=$(readelf -h "$program")
dynamic=$(readelf -d "$program")
segments=$(readelf -l "$program")
symbols=$(readelf -W --dyn-syms "$program")
[[ $sections != *.symtab* ]] || fail "the program is not stripped"
[[ $header =~ Type:\ *DYN ]] || fail "the program is not position independent"
[[ $dynamic == *BIND_NOW* ]] || fail "the program is not bound at load time"
[[ $segments == *GNU_RELRO* ]] || fail "the program has no read-only relocations"
[[ $symbols == *__stack_chk_fail* ]] || fail "the program has no stack protector"
[[ $dynamic != *RPATH* && $dynamic != *RUNPATH* ]] || fail "the program carries a run path"

answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version) || fail "--version failed"
[[ $answer == "Morandel $version"$'\n'*MIT* ]] || fail "--version says: $answer"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/org.example.morandel.metainfo.xml" ||
    fail "the AppStream release is not $version"
# The program as installed starts its window (on the offscreen platform) and keeps it open.
QT_QPA_PLATFORM=offscreen "$program" &
started=$!
sleep 2
kill -0 $started 2>/dev/null || { wait $started || true; fail "the installed program did not start"; }
kill $started

desktop-file-validate "$root/usr/share/applications/morandel.desktop" || fail "desktop-file-validate"
checked=$(appstreamcli validate-tree --no-net --pedantic "$root" 2>&1) || { echo "$checked"; fail "appstreamcli"; }
grep -qE '^[EWP]: ' <<<"$checked" && { echo "$checked"; fail "appstreamcli has remarks"; }
echo "package $deb: lintian, desktop-file-validate and appstreamcli clean"
