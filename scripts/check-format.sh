#!/usr/bin/env bash
# Fails where a C++ line changed since the commit in scripts/format-base differs from what
# .clang-format makes of it, and shows how it should read. Only changed lines are checked, a
# renamed file's as its changes: the tree is formatted as it is touched, not in one go.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "not a git work tree: the format of changed lines is not checked" >&2
    exit 0
fi
base=$(cat scripts/format-base)
diff=$(git diff -M -U0 --no-color "$base" -- '*.h' '*.cpp' | clang-format-diff -p1)
[ -z "$diff" ] && exit 0
echo "$diff"
echo "Lines changed since $base differ from .clang-format: the diff above mends them" \
     "(apply it with: git diff -M -U0 $base -- '*.h' '*.cpp' | clang-format-diff -p1 -i)" >&2
exit 1
