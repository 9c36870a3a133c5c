#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted as .clang-format says, so
# the style cannot drift: lists the files that differ and fails. Mend them
# with `clang-format-14 -i <file>`. The version is pinned (.ci/packages.txt):
# another version breaks some lines differently.
set -euo pipefail
cd "$(dirname "$0")/.."
format=${LADIX_CLANG_FORMAT:-clang-format-14}
if ! command -v "$format" >/dev/null; then
  echo "$format is not installed (./scripts/install-packages.sh installs it)." >&2
  exit 1
fi
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "The format check runs in a git clone: it checks the tracked files." >&2
  exit 1
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
# shellcheck disable=SC2016 # $0 and $@ belong to the inner shell
if ! git ls-files -z -- '*.cpp' '*.h' |
  xargs -0 -r -n 40 -P "$(nproc)" sh -c 'exec "$0" --dry-run --Werror "$@" 2>&1' "$format" >"$report"; then
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' "$report" | cut -d: -f1 | sort -u | sed 's/^/not formatted: /' >&2
  echo "The C++ style check failed: run $format -i on the files above." >&2
  exit 1
fi
