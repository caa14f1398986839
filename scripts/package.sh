#!/usr/bin/env bash
# Builds the Debian package, build/package/morandel_<version>_amd64.deb (or into OUT_DIR), with
# dpkg-buildpackage and debhelper from debian/, in a copy of the sources so that the tree stays
# clean, and runs lintian on it.
# Usage: scripts/package.sh [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package
source scripts/common.sh

out=$(realpath -m "${1:-build/package}")
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
project=$(morandel_version)
if [ "$version" != "$project" ]; then
    echo "debian/changelog is at $version, the project at $project: add a changelog entry" >&2
    exit 1
fi

# dpkg-buildpackage writes the package beside the source folder: the copy sits in OUT_DIR.
copy="$out/morandel-$version"
rm -rf "$copy"
mkdir -p "$copy"
tar --exclude=./build --exclude=./.git -cf - . | tar -xf - -C "$copy"
(cd "$copy" && dpkg-buildpackage -b -us -uc -j"$morandel_jobs")
rm -rf "$copy"

deb="$out/morandel_${version}_$(dpkg-architecture -q DEB_HOST_ARCH).deb"
lintian --fail-on error,warning --display-info --pedantic "$deb"
echo "$deb"
