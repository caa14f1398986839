# Sourced by the Windows build scripts: unpacks the Debian source package that an installed binary
# package was built from. apt fetches it with lists of its own under the folder given to
# debian_source_init, leaving the system's apt state alone.

# Usage: debian_source_init FOLDER; then debian_source PACKAGE prints the unpacked source's folder.
debian_source_init() {
    debian_sources=$1
    mkdir -p "$debian_sources/apt/lists/partial" "$debian_sources/apt/cache/archives/partial"
    debian_source_list >"$debian_sources/apt/sources.list"
    if [ ! -s "$debian_sources/apt/sources.list" ]; then
        echo "apt knows no Debian archive yet: run apt-get update" >&2
        return 1
    fi
    debian_apt_options=(-o Dir::Etc::SourceList="$debian_sources/apt/sources.list"
                        -o Dir::Etc::SourceParts=/dev/null -o Dir::State::Lists="$debian_sources/apt/lists"
                        -o Dir::Cache="$debian_sources/apt/cache" -o APT::Sandbox::User=root)
}

# deb-src lines for the Debian archives the system installs from.
debian_source_list() {
    apt-get indextargets --format '$(TARGET_OF) $(IDENTIFIER) $(ORIGIN) $(REPO_URI) $(RELEASE) $(COMPONENT)' |
        awk '$1 == "deb" && $2 == "Packages" && $3 == "Debian" { print "deb-src", $4, $5, $6 }' | sort -u
}

# Usage: debian_source PACKAGE (an installed binary package).
debian_source() {
    local package=$1 name version upstream
    name=$(dpkg-query -W -f='${source:Package}' "$package")
    version=$(dpkg-query -W -f='${source:Version}' "$package")
    if [ ! -d "$debian_sources/$name-$version" ]; then
        # The lists once a run, when a source is missing.
        if [ -z "${debian_lists_fresh:-}" ]; then
            apt-get "${debian_apt_options[@]}" update -qq
            debian_lists_fresh=1
        fi
        upstream=${version#*:}
        (cd "$debian_sources" && apt-get "${debian_apt_options[@]}" source -qq "$name=$version" >/dev/null)
        mv "$debian_sources/$name-${upstream%-*}" "$debian_sources/$name-$version"
    fi
    echo "$debian_sources/$name-$version"
}
