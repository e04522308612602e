#!/usr/bin/env bash
# Every C and C++ file of the tree is as clang-format 14 writes it with the tree's .clang-format:
# lists each file that is not, with the lines that differ, and fails.
#   tests/formatting/check_format.sh SOURCE_DIR
# The files are the ones git tracks (in a clone), else every .cpp, .h and .c file outside
# build/ and node_modules/. Another clang-format version formats some lines otherwise, so
# without clang-format 14 the check is skipped (exit status 77).
set -euo pipefail
root=$1

tool=
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null &&
    "$candidate" --version | grep -q 'clang-format version 14\.'; then
    tool=$candidate
    break
  fi
done
if [ -z "$tool" ]; then
  echo "skipped: clang-format 14 is not installed (tools/setup.sh test installs it)"
  exit 77
fi

list=$(mktemp)
trap 'rm -f "$list"' EXIT
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$root" ls-files -z -- '*.cpp' '*.h' '*.c' >"$list"
else
  (cd "$root" && find . \( -name build -o -name node_modules \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0) >"$list"
fi
count=$(tr -cd '\0' <"$list" | wc -c)
if [ "$count" -eq 0 ]; then
  echo "no C or C++ files found under $root"
  exit 1
fi

if (cd "$root" && xargs -0 "$tool" --dry-run --Werror <"$list"); then
  echo "$count files formatted as clang-format writes them"
else
  echo "some files are not formatted: run '$tool -i' on them (the lines are above)"
  exit 1
fi
