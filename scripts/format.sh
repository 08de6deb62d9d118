#!/usr/bin/env bash
# Formats the C++ sources by .clang-format; --check only lists the files that
# would change (exit 1 when any would). Needs clang-format 19
# (apt-get install clang-format-19): older ones format lambdas among
# arguments differently.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=$(command -v clang-format-19 || true)
[ -n "$tool" ] || { echo "clang-format-19 is not installed (apt-get install clang-format-19)" >&2; exit 2; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
    "$tool" --dry-run --Werror "${files[@]}" 2>&1 | grep -o '^[^:]*\.\(cpp\|h\)' | sort -u || true
    "$tool" --dry-run --Werror "${files[@]}" >/dev/null 2>&1
else
    "$tool" -i "${files[@]}"
fi
