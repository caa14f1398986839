# Sourced by the scripts that build the Windows release: the same commit gives the same program
# and zips. What honours SOURCE_DATE_EPOCH (Qt's resource compiler, for the files it compiles into
# the program) takes the last commit's time in place of a file's or the clock's.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$(dirname "${BASH_SOURCE[0]}")/.." log -1 --format=%ct 2>/dev/null || echo 0)}
