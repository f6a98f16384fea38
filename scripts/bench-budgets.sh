#!/usr/bin/env bash
# Measures the game against its performance budgets and prints a table of measured against
# budget. Timings on a shared machine are noisy: this reports and never fails on timing
# (it fails only when a program is missing or does not run).
#   scripts/bench-budgets.sh [--short | --window] [build folder, default build/default]
# --short (for CI): fewer levels, shorter runs, the windowed runs for 5 s instead of 20 and
# at the default tier only.
# --window: only the windowed table (each scene at each quality tier under Xvfb).
# NW_BENCH_GAME names another build of the game to time in the windowed table (an earlier
# one, to compare).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/loopback.sh
loopback_only "$@"

short=0
window_only=0
if [[ "${1:-}" == "--short" ]]; then
    short=1
    shift
elif [[ "${1:-}" == "--window" ]]; then
    window_only=1
    shift
fi
build="${1:-build/default}"
bench="$build/bench"
game="${NW_BENCH_GAME:-$build/app/nitroway}"
needed=("$game")
((window_only)) || needed+=("$bench/bench_mission" "$bench/bench_physics")
for p in "${needed[@]}"; do
    [[ -x "$p" ]] || { echo "bench-budgets: $p is not built" >&2; exit 1; }
done

out="$(mktemp -d)"
cleanup() {
    if [[ -n "${xvfb:-}" ]]; then kill "$xvfb" 2>/dev/null || true; fi
    rm -rf "$out"
}
trap cleanup EXIT

if ((short)); then
    min_time=0.1
    levels='BM_MissionLoad/(0|18)/'
    frames='BM_MissionFrameHeadless/(1/0|0/0|0/7)$|BM_MissionFramePropGrowth/(0|200)$|BM_FreeRideTraffic'
    window_seconds=5
else
    min_time=0.5
    levels='BM_MissionLoad/'
    frames='BM_MissionFrameHeadless|BM_MissionFramePropGrowth|BM_FreeRideTraffic'
    window_seconds=${NW_WINDOW_SECONDS:-20}
fi

run_bench() {  # program filter file [extra flags]
    "$1" --benchmark_filter="$2" --benchmark_format=json --benchmark_min_time="$min_time" \
        "${@:4}" >"$out/$3.json" 2>/dev/null
}
if ((!window_only)); then
    run_bench "$bench/bench_mission" "$frames" frame
    run_bench "$bench/bench_physics" 'BM_EngineFrame|BM_RawBulletStep' physics \
        --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
    run_bench "$bench/bench_mission" "$levels|BM_MissionRestart|BM_FreeRideLoad" load
    run_bench "$bench/bench_mission" 'BM_MissionMemory' memory
fi

# Exec to the first main-menu frame: headless, and windowed offscreen.
startup() {  # extra environment and flags
    local data="$out/data-$RANDOM" t0 t1
    t0=$(date +%s.%N)
    env "$@" --scene 1 --frames 1 --data-dir "$data" >/dev/null 2>&1 || true
    t1=$(date +%s.%N)
    echo "$t0 $t1" | awk '{ printf "%.3f", $2 - $1 }'
}
if ((!window_only)); then
    start_headless=$(startup "$game" --headless)
    start_window=$(startup SDL_VIDEODRIVER=offscreen "$game")
fi

# One windowed run: frames a second, the frame work (run and shown, without the wait for
# the next beat) and the peak resident memory, as a line of window.tsv.
window_run() {  # what tier flags...
    local what="$1" tier="$2" log="$out/window-$RANDOM.log" kib="$out/window-$RANDOM.kib"
    shift 2
    local timed=()
    if [[ -x /usr/bin/time ]]; then timed=(/usr/bin/time -f %M -o "$kib"); fi
    DISPLAY="$display" LP_NUM_THREADS=4 timeout $((window_seconds + 60)) "${timed[@]}" "$game" \
        "$@" --set QualityLevel="$tier" --seconds "$window_seconds" \
        --data-dir "$out/window-data-$RANDOM" --log "$log" >/dev/null 2>&1 || true
    local line fps work95 work50 peak
    # A run that failed or was stopped leaves no figures: its row says so, the table goes on.
    line=$(grep 'desktop run:' "$log" 2>/dev/null | tail -1 || true)
    fps=$(sed -n 's/.*desktop run: .* s, \([0-9.]*\) frames a second.*/\1/p' <<<"$line")
    work50=$(sed -n 's/.*frame work \([0-9.]*\) ms for half.*/\1/p' <<<"$line")
    work95=$(sed -n 's/.*half the frames, \([0-9.]*\) ms for 95.*/\1/p' <<<"$line")
    peak=$(tail -1 "$kib" 2>/dev/null || true)
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$what" "$tier" "${fps:--}" "${work50:--}" \
        "${work95:--}" "${peak:--}" >>"$out/window.tsv"
}

# Under a virtual display when one can be had: the menu, a career level, a race with three
# opponents and free ride, each at each quality tier, 1280x720, llvmpipe on 4 threads so the
# figures do not depend on the machine's cores.
fps=""
if command -v Xvfb >/dev/null; then
    # The server picks a free display and says which, so the run never lands on another
    # program's display.
    # -noreset: the server must not restart between the runs (a run that connects while it
    # does fails to open its window).
    Xvfb -displayfd 3 -noreset -screen 0 1280x720x24 3>"$out/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do [[ -s "$out/display" ]] && break; sleep 0.1; done
    if kill -0 "$xvfb" 2>/dev/null && [[ -s "$out/display" ]]; then
        display=":$(head -n 1 "$out/display")"
        tiers="0 1 2"
        ((short)) && tiers=1  # CI: the default tier only
        for tier in $tiers; do
            window_run "menu" "$tier" --scene 1
            window_run "career level 1" "$tier" --scene 2 --set Mode=0 --set LevelNo=0
            window_run "race, 3 opponents" "$tier" --scene 2 --set Mode=0 --set LevelNo=7
            window_run "free ride" "$tier" --scene 2 --set Mode=1
        done
        fps=$(awk -F'\t' '$1 == "free ride" && $2 == 1 { print $3 }' "$out/window.tsv")
    fi
fi

# The windowed table: the goals are frame work under 11 ms on the default tier (60 frames
# a second with 30 % to spare), under 6 ms on the lowest, and 150 MiB at the default tier.
window_table() {
    [[ -s "$out/window.tsv" ]] || { echo "windowed table: not measured (no Xvfb)"; return; }
    python3 - "$out/window.tsv" <<'PY'
import sys
goal = {0: 6.0, 1: 11.0, 2: None}
rows = [l.rstrip("\n").split("\t") for l in open(sys.argv[1])]
print(f"{'windowed, 1280x720':<20} {'tier':>4} {'fps':>6} {'work 50%':>9} {'work 95%':>9} "
      f"{'peak MiB':>9}  verdict")
for what, tier, fps, w50, w95, kib in rows:
    t = int(tier)
    mib = f"{int(kib) / 1024:.0f}" if kib.isdigit() else "-"
    verdict = []
    if goal[t] is not None and w50 != "-":
        verdict.append(f"work {'met' if float(w50) < goal[t] else 'MISSED'} (< {goal[t]:.0f} ms)")
    if t == 1 and mib != "-":
        verdict.append(f"memory {'met' if float(mib) <= 150 else 'MISSED'} (<= 150)")
    print(f"{what:<20} {t:>4} {fps:>6} {w50:>9} {w95:>9} {mib:>9}  {', '.join(verdict)}")
PY
}

if ((window_only)); then
    window_table
    exit 0
fi

# The browser build, when it is built (scripts/web.sh --build): its page's download and the
# time from navigation to the first menu frame in headless Chromium.
if [[ -f build/web/nitroway.wasm ]] && command -v chromium >/dev/null; then
    timeout 300 python3 tests/web/browser_test.py build/web --measure "$out/web.json" \
        >"$out/web.log" 2>&1 || true
fi

python3 - "$out" "$start_headless" "$start_window" "${fps:-}" <<'EOF'
import json, re, sys

out, start_headless, start_window, fps = sys.argv[1:5]

def runs(name):
    with open(f"{out}/{name}.json") as f:
        return json.load(f)["benchmarks"]

def ms(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["real_time"] * scale

rows = []
def row(what, measured, budget, ok, note=""):
    rows.append((what, measured, budget, "met" if ok else "MISSED", note))

# The player drives (throttle held, steering taps) on every scene; the goal is 0.07 ms, well
# inside the 2 % of a 60 Hz frame that is the budget.
frame_budget, frame_goal = 16.7 * 0.02, 0.070
growth = []
traffic = {}
for b in runs("frame"):
    t = ms(b)
    if "PropGrowth" in b["name"]:
        growth.append((int(b.get("extraProps", 0)), t))
        continue
    if "FreeRideTraffic" in b["name"]:
        traffic[b["name"].split("/")[1]] = (t, b.get("trafficCars", 0))
        continue
    row(f"headless frame driving, {b.get('label', '')}", f"{t:.3f} ms ({t / frame_budget:.0%})",
        f"{frame_goal:.3f} ms", t <= frame_goal, f"{b.get('bodies', 0):.0f} bodies in the world")
if len(growth) > 1:
    growth.sort()
    (n0, t0), (n1, t1) = growth[0], growth[-1]
    per = (t1 - t0) / (n1 - n0) * 1e3
    row(f"frame growth with props (free ride, {n0} to {n1} extra rings)", f"{per:.2f} us a prop",
        "-", True, f"{t0:.3f} ms with {n0}, {t1:.3f} ms with {n1}")

# Traffic has its own budget, 5 us a car driving, on top of the free ride without it.
if "0" in traffic and "1" in traffic:
    (off, _), (on, cars) = traffic["0"], traffic["1"]
    per = (on - off) / cars * 1e3 if cars > 0 else float("inf")
    row("traffic, a car's cost (free ride, half a minute of driving)", f"{per:.1f} us a car",
        "5 us", per <= 5, f"{off:.3f} ms without, {on:.3f} ms with {cars:.1f} cars driving")

phys = {b["run_name"]: b for b in runs("physics") if b.get("aggregate_name") == "median"}
engine, raw = phys.get("BM_EngineFrame"), phys.get("BM_RawBulletStep")
if engine and raw:
    ratio = ms(engine) / ms(raw)
    note = f"{ms(engine) * 1e3:.1f} vs {ms(raw) * 1e3:.1f} us; speeds {engine.get('speed', 0):.0f}" \
           f" vs {raw.get('speed', 0):.0f} m/s, raw manifolds {raw.get('manifolds', 0):.0f}"
    row("engine frame over raw Bullet", f"{ratio:.2f}x", "1.25x", ratio <= 1.25, note)

row("exec to first menu frame, headless", f"{float(start_headless):.3f} s", "0.3 s",
    float(start_headless) <= 0.3)
row("exec to first menu frame, windowed offscreen", f"{float(start_window):.3f} s", "0.3 s",
    float(start_window) <= 0.3)

for b in runs("load"):
    t = ms(b)
    kind = "restart" if "Restart" in b["name"] else "load"
    row(f"mission {kind}, {b.get('label', '')}", f"{t:.1f} ms", "100 ms", t <= 100)

mem = runs("memory")
if mem:
    steady, peak = mem[0].get("steadyMiB", 0), mem[0].get("peakMiB", 0)
    row("resident memory, headless mission", f"{steady:.1f} MiB steady, {peak:.1f} peak",
        "150 MiB; peak <= steady + 5", steady <= 150 and peak <= steady + 5)

try:
    with open(f"{out}/window.tsv") as f:
        free = [l.split("\t") for l in f if l.startswith("free ride\t1\t")]
    window_mib = int(free[0][5]) / 1024
    row("resident memory, windowed free ride (peak)", f"{window_mib:.1f} MiB", "150 MiB",
        window_mib <= 150, "the GL driver included")
except (OSError, ValueError, IndexError):
    pass

if fps:
    row("frames a second in a window (Xvfb, default tier)", f"{float(fps):.1f}", "60",
        float(fps) >= 59)
else:
    rows.append(("frames a second in a window", "not measured", "60", "-", "no Xvfb"))

try:
    with open(f"{out}/web.json") as f:
        web = json.load(f)
    mb = web["gzipBytes"] / 1e6
    row("browser page download (gzip, as served)", f"{mb:.1f} MB", "10 MB", mb <= 10,
        f"{web['rawBytes'] / 1e6:.1f} MB uncompressed")
    if web.get("firstMenuMs") is not None:
        s = web["firstMenuMs"] / 1000
        row("browser load to first menu frame (headless Chromium)", f"{s:.2f} s", "3 s", s <= 3)
    else:
        rows.append(("browser load to first menu frame", "not measured", "3 s", "-",
                     "the menu did not draw: tests/web/browser_test.py says why"))
except (OSError, ValueError, KeyError):
    rows.append(("browser page", "not measured", "10 MB, 3 s", "-",
                 "no browser build (scripts/web.sh --build) or no chromium"))

widths = [max(len(str(r[i])) for r in rows + [("budget", "measured", "limit", "verdict", "")])
          for i in range(4)]
fmt = "  ".join(f"{{:<{w}}}" for w in widths) + "  {}"
print(fmt.format("budget", "measured", "limit", "verdict", ""))
for r in rows:
    print(fmt.format(*r))
EOF

echo
window_table

# Each road level's time budget against the autopilot's time to its goal (the budget is that
# time times a margin growing gently through the career; the drive test checks it holds).
drives="$build/tests/test_objects"
if ((window_only)); then
    :
elif [[ -x "$drives" ]]; then
    echo
    echo "level budgets (autopilot time to the goal, budget, margin, base reward):"
    "$drives" --gtest_filter='Drive.EveryCareer*:Drive.TheEnemy*' 2>/dev/null |
        sed -n 's/^level \([0-9]*\): /\1 /p' | sort -n | sed 's/^\([0-9]*\) /  level \1: /' ||
        true  # a failing drive is the test suite's to report
else
    echo "level budgets: $drives is not built (the default preset builds it)"
fi
