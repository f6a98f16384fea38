#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it with the
# committed .clang-format; `clang-format -i FILE` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' '*.hpp')
else
  mapfile -d '' files < <(find src app tests bench \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "formatting differs from .clang-format: run clang-format -i on the files above" >&2
  exit 1
fi
