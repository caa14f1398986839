#!/usr/bin/env bash
# Fails where a C++ line changed since the commit in scripts/format-base differs from what
# .clang-format makes of it, and shows how it should read. Only changed lines are checked: the
# tree is formatted as it is touched, not in one go. `git clang-format <base>` mends them.
set -euo pipefail
cd "$(dirname "$0")/.."
base=$(cat scripts/format-base)
diff=$(git clang-format --diff --extensions h,cpp "$base" -- .)
case "$diff" in
    "no modified files to format" | "clang-format did not modify any files" | "") exit 0 ;;
esac
echo "$diff"
echo "Lines changed since $base differ from .clang-format: run git clang-format $base" >&2
exit 1
