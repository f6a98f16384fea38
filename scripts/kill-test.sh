#!/usr/bin/env bash
# Kill test (not in CI): RUNS (default 300) headless runs on one data folder, each SIGKILLed
# at a random moment while it plays and saves; after each, the sqlite3 client checks the
# store: a sound file, one table, no file kept aside, and the values each run commits before
# its first frame (a probe and the balance, from --set) there from this run or the last.
# Usage: scripts/kill-test.sh [RUNS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/loopback.sh
loopback_only "$@"
runs="${1:-300}"
game="${2:-build/default}/app/nitroway"
[ -x "$game" ] || { echo "no game at $game: build first" >&2; exit 1; }
command -v sqlite3 >/dev/null || { echo "needs the sqlite3 client" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data" db="$work/data/prefs.db"
printf '1f key-down W\n' > "$work/in.txt"
query() { sqlite3 -batch "$db" "$1"; }
bad=0 before=0
for (( i = 1; i <= runs; i++ )); do
  # The first mission: its first coin rings lie straight ahead; the probe is written before
  # the first frame.
  "$game" --headless --scene 2 --set Mode=0 --set LevelNo=0 --set "Probe=$i" --set "Coins=$((i * 100))" --seconds 600 --data-dir "$data" \
    --input "$work/in.txt" >/dev/null 2>&1 &
  pid=$!
  sleep "$(( RANDOM % 2 )).$(( RANDOM % 10 ))$(( RANDOM % 10 ))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -f "$db" ] || continue  # killed before the store was made
  check=$(query "PRAGMA integrity_check")
  tables=$(query "SELECT count(*) FROM sqlite_schema WHERE type='table'")
  probe=$(query "SELECT value FROM prefs WHERE key='Probe'")
  coins=$(query "SELECT value FROM prefs WHERE key='Coins'")
  kept=$(find "$data" -name 'prefs.db.corrupt-*' | wc -l)
  # Both values come from the same run (this one, or the last when it died before them); the
  # balance may have grown since by coins collected.
  if [ "$check" != ok ] || [ "$tables" != 1 ] || [ "$kept" != 0 ] ||
     { [ "$probe" != "$i" ] && [ "$probe" != "$before" ]; } ||
     [ "${coins:-0}" -lt "$(( ${probe:-0} * 100 ))" ]; then
    bad=$((bad + 1))
    echo "run $i: check '$check', $tables tables, $kept kept aside, probe '$probe', coins '$coins'"
  fi
  [ -n "$probe" ] && before=$probe
done
echo "kill test: $runs runs killed at random moments, $bad with a damaged store or lost values"
[ "$bad" = 0 ]
