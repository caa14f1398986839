# Sourced by the scripts that build the Windows release, so that the same commit gives the same
# program and zips: a tool that honours SOURCE_DATE_EPOCH takes the last commit's time in place of
# a file's or the clock's. The program itself keeps no time (no time stamp in its header, its
# compiled-in catalogue in a resource format without file times), nor do the zips' entries.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$(dirname "${BASH_SOURCE[0]}")/.." log -1 --format=%ct 2>/dev/null || echo 0)}
