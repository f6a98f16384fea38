#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan+UBSan) and runs each for a while: first over its
# kept findings (fuzz/regressions/<name>/, each must pass), then fuzzing from its seeds
# (fuzz/seeds/<name>/, with fuzz/json.dict for the JSON readers) for SECONDS (default 5;
# longer on demand, e.g. `scripts/fuzz.sh 600`).
# A new crash is written to build/fuzz/findings/<name>/ and fails the run: fix it, then move
# the input into fuzz/regressions/<name>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
jobs="$(nproc)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
status=0
for target in build/fuzz/fuzz/fuzz_*; do
  name="${target##*/fuzz_}"
  work="build/fuzz/findings/$name"
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$work" "$corpus"
  if [ -d "fuzz/regressions/$name" ] && [ -n "$(ls -A "fuzz/regressions/$name")" ]; then
    "$target" fuzz/regressions/"$name"/* >/dev/null 2>"$work/regressions.log" || {
      echo "fuzz_$name: a kept finding fails again (see $work/regressions.log)" >&2
      status=1
    }
  fi
  seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds=("fuzz/seeds/$name")
  # The JSON readers get the grammar's tokens and their keys, so that random runs reach deep
  # nesting and the fields each reader checks.
  dict=()
  case "$name" in
    adsettings | content | crosspromo | remotesettings | screens | world) dict=(-dict=fuzz/json.dict) ;;
  esac
  if ! "$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      "${dict[@]}" -artifact_prefix="$work/" "$corpus" "${seeds[@]}" >"$work/run.log" 2>&1; then
    echo "fuzz_$name: found a failing input (see $work/run.log)" >&2
    status=1
  else
    echo "fuzz_$name: $(grep -o 'Done [0-9]* runs' "$work/run.log" | awk '{print $2}') inputs" \
      "in ${seconds}s, no findings"
  fi
done
exit "$status"
