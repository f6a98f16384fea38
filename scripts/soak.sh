#!/usr/bin/env bash
# Soak (not in CI): headless play over every mode for MINUTES (default 30), each run a new
# process on a random mode and level that drives, steers and restarts its mission from the
# pause panel every few seconds; the resident memory of each run is sampled twice a second.
# Prints one line per run and a summary. Usage: scripts/soak.sh [MINUTES] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/loopback.sh
loopback_only "$@"
minutes="${1:-30}"
game="${2:-build/default}/app/nitroway"
[ -x "$game" ] || { echo "no game at $game: build first" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
end=$(( $(date +%s) + minutes * 60 ))
runs=0 reloads=0 failures=0 low=0 high=0 growth=0
while [ "$(date +%s)" -lt "$end" ]; do
  runs=$((runs + 1))
  seconds=$(( 60 + RANDOM % 61 ))
  case $(( RANDOM % 3 )) in
    0) sets=(--set Mode=0 --set LevelNo=$(( RANDOM % 20 ))); mode="career $(( ${sets[3]#LevelNo=} + 1 ))" ;;
    1) sets=(--set Mode=1); mode="free ride" ;;
    *) sets=(--set Mode=2 --set CoinsMode=1); mode="coin hunt" ;;
  esac
  # Full throttle, a steer now and then, and a restart from the pause panel every 4 s.
  script="$work/in.txt"
  { echo "1f key-down W"
    for (( t = 2; t < seconds; t += 4 )); do
      key=$([ $(( RANDOM % 2 )) = 0 ] && echo A || echo D)
      echo "${t}s key-down $key"; echo "${t}.6s key-up $key"
      echo "$(( t + 2 ))s press pauseButton"; echo "$(( t + 2 )).2s press restartpButton"
    done; } > "$script"
  reloads=$(( reloads + (seconds - 2 + 3) / 4 ))
  "$game" --headless --scene 2 "${sets[@]}" --seconds "$seconds" --data-dir "$work/data" \
    --input "$script" > "$work/out.log" 2>&1 &
  pid=$!
  samples=()
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
    [ "${rss:-0}" -gt 0 ] && samples+=("$rss")
    sleep 0.5
  done
  # Growth is measured from the middle of the run, well after the first load.
  n=${#samples[@]} first=0 last=0 peak=0
  if [ "$n" -gt 0 ]; then
    first=${samples[$((n / 2))]} last=${samples[$((n - 1))]}
    for rss in "${samples[@]}"; do [ "$rss" -gt "$peak" ] && peak=$rss; done
  fi
  if ! wait "$pid"; then failures=$((failures + 1)); echo "run $runs ($mode) failed:"; tail -3 "$work/out.log"; fi
  errors=$(grep -c ' ERROR ' "$work/out.log" || true)
  echo "run $runs: $mode, ${seconds}s, rss mid-run $((first / 1024)) MB last $((last / 1024)) MB peak $((peak / 1024)) MB, $errors error lines"
  [ "$low" = 0 ] || [ "$peak" -lt "$low" ] && low=$peak
  [ "$peak" -gt "$high" ] && high=$peak
  [ $((last - first)) -gt "$growth" ] && growth=$((last - first))
done
echo "soak: $runs runs over $minutes min, about $reloads mission restarts, $failures failed runs," \
  "peak rss $((low / 1024))-$((high / 1024)) MB, largest growth in the second half of a run $((growth / 1024)) MB"
[ "$failures" = 0 ]
