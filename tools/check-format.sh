#!/usr/bin/env bash
# Checks that the C++ sources are formatted with the project's .clang-format
# (clang-format 14, Debian's clang-format-14); generated sources, marked
# "do not edit" in their first lines, stay as their tools write them.
#
#   tools/check-format.sh          list the files that differ and fail
#   tools/check-format.sh --fix    format them in place
set -euo pipefail
cd "$(dirname "$0")/.."

format=clang-format-14
command -v "$format" >/dev/null || { echo "$format is missing (Debian package clang-format-14)" >&2; exit 2; }
case "${1:-}" in
  "") fix=0 ;;
  --fix) fix=1 ;;
  *) echo "usage: tools/check-format.sh [--fix]" >&2; exit 2 ;;
esac

files=()
while IFS= read -r -d '' f; do
  head -n 5 "$f" | grep -qi 'do not edit' || files+=("$f")
done < <(git ls-files -z -- '*.cpp' '*.h' '*.cc' '*.hpp')

if [ "$fix" = 1 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$format" -i
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  "$format" --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "${#bad[@]} of ${#files[@]} C++ files are not formatted with .clang-format:" >&2
  printf '  %s\n' "${bad[@]}" >&2
  echo "format them with: tools/check-format.sh --fix" >&2
  exit 1
fi
echo "formatting: ${#files[@]} C++ files as .clang-format writes them"
