#!/usr/bin/env bash
# The frame-cost bench: builds the bench and valtrane-sim in the "release"
# preset's build (-O2; the "bench" build preset), checks that
# every baseline issues the plugin's native stream, counts instructions per
# frame with callgrind for the plugin and for its baseline, times both with
# Google Benchmark, and prints the table (see README, "Performance").
#   scripts/bench.sh [FRAMES]     FRAMES counted per side (default 1000)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
frames=${1:-1000}

# --- Frame budgets (bench/frame_budgets.txt) ----------------------------------
# check_frame_budgets WORK: fails when a steady state's plugin instructions per
# frame (callgrind's count of the plugin's frames, the calling loop's own cost
# subtracted: the table's "plugin Ir") exceed the state's budget, and when a
# state has no budget or a budget no state. Instruction counts only, never
# times, so the verdict does not depend on the machine's load.
check_frame_budgets() {
  local work=$1
  "$bench" --states >"$work/states.txt"
  python3 - "$work" bench/frame_budgets.txt <<'PY'
import glob, re, sys
work, budget_path = sys.argv[1], sys.argv[2]

counts = {}
for path in glob.glob(f"{work}/callgrind.out.*"):
    text = open(path, errors="replace").read()
    m = re.search(r"^desc: Trigger: Client Request: (\S+)", text, re.M)
    s = re.search(r"^summary: (\d+)", text, re.M)
    if m and s:
        side, piece, n = m.group(1).split("/")
        counts[(side, piece)] = int(s.group(1)) / int(n)

budgets = {}
for number, line in enumerate(open(budget_path), 1):
    words = line.split("#", 1)[0].split()
    if not words:
        continue
    if len(words) != 2 or not words[1].isdigit():
        sys.exit(f"{budget_path}:{number}: want '<state> <instructions per frame>'")
    budgets[words[0]] = int(words[1])

states = open(f"{work}/states.txt").read().split()
failures = [f"{name}: a budget for no state" for name in budgets if name not in states]
print()
for state in states:
    if state not in budgets:
        failures.append(f"{state}: no budget in {budget_path}")
        continue
    if ("plugin", state) not in counts:
        failures.append(f"{state}: no instruction count from callgrind")
        continue
    measured = counts[("plugin", state)] - counts[("loop", "frame")]
    verdict = "within" if measured <= budgets[state] else "OVER"
    print(f"budget {state:10} {measured:10.1f} Ir per frame, budget {budgets[state]:6}: {verdict}")
    if measured > budgets[state]:
        failures.append(f"{state}: {measured:.0f} instructions per frame, budget {budgets[state]}")
if failures:
    print("frame budgets exceeded or out of step (bench/frame_budgets.txt):", file=sys.stderr)
    for failure in failures:
        print(f"  {failure}", file=sys.stderr)
    sys.exit(1)
PY
}
# --- end of frame budgets ------------------------------------------------------

cmake --preset release >/dev/null
cmake --build --preset bench >/dev/null
bench=build/release/bench/valtrane_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The simulator's own speed: frames per second of `valtrane-sim run` (the
# release preset's build) in three steady states, each played after its
# set-up: on foot; in a vehicle with drift and car god mode on and Shift held
# (its key repeats are events of the trace); the menu open. Each once with the
# trace as it is written by default (steady frames add no lines to it) and
# once with --natives (a line per native call), both to /dev/null. Frames per
# second of elapsed time and of CPU time (user + system, all threads), each
# the best of three runs: on a busy machine the CPU time is the steadier.
#   sim_frames_per_second SIM WORK_FOLDER
sim_frames_per_second() {
  local sim=$1 folder=$2/sim
  mkdir -p "$folder"
  printf 'frames %s\n' FRAMES >"$folder/on-foot.scn"
  cat >"$folder/vehicle.scn" <<'SCN'
in-vehicle
frames 1
tap F3
wait 200
hold NUMPAD5 100
wait 300
tap F3
wait 200
hold NUMPAD2 100
wait 200
hold NUMPAD2 100
wait 200
hold NUMPAD5 100
wait 300
expect vehicle invincible 1
press SHIFT
frames 1
expect vehicle grip reduced
frames FRAMES
SCN
  printf 'tap F3\nwait 200\nexpect menu open\nframes %s\n' FRAMES >"$folder/menu.scn"
  python3 - "$sim" "$folder" <<'PY'
import os, resource, subprocess, sys, time
sim, folder = sys.argv[1], sys.argv[2]

def seconds(args):
    """Elapsed and CPU seconds of one run."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    with open(os.devnull, "w") as null:
        start = time.perf_counter()
        subprocess.run(args, stdout=null, check=True)
        elapsed = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return elapsed, cpu

def frames_per_second(state, frames, options):
    text = open(f"{folder}/{state}.scn").read().replace("FRAMES", str(frames))
    path = f"{folder}/{state}-{frames}.scn"
    open(path, "w").write(text)
    runs = [seconds([sim, "run", path] + options) for _ in range(3)]
    return frames / min(r[0] for r in runs), frames / min(r[1] for r in runs)

# Frames per run, so that each takes a fraction of a second.
states = [("on-foot", "on foot", 1000000, 200000),
          ("vehicle", "in a vehicle, drift + god mode, Shift held", 1000000, 100000),
          ("menu", "menu open (7 rows)", 100000, 10000)]
print()
print(f"{'valtrane-sim run, frames per second':44} {'trace':>25} {'--natives':>25}")
print(f"{'':44} {'elapsed':>12} {'CPU':>12} {'elapsed':>12} {'CPU':>12}")
for state, title, frames, native_frames in states:
    plain = frames_per_second(state, frames, [])
    natives = frames_per_second(state, native_frames, ["--natives"])
    print(f"{title:44} {plain[0]:12,.0f} {plain[1]:12,.0f} {natives[0]:12,.0f} {natives[1]:12,.0f}")
PY
}

"$bench" --verify 2>"$work/verify.txt" || { cat "$work/verify.txt" >&2; exit 1; }
valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out.%p" \
  "$bench" --callgrind "$frames" >/dev/null 2>"$work/valgrind.txt" ||
  { cat "$work/valgrind.txt" >&2; exit 1; }
"$bench" --benchmark_format=json --benchmark_min_time=0.2 >"$work/gbench.json" 2>/dev/null

python3 - "$work" <<'PY'
import glob, json, re, sys
work = sys.argv[1]

natives = {}
for line in open(f"{work}/verify.txt"):
    m = re.match(r"streams identical: (.*?)\s+(\d+) natives", line)
    if m:
        natives[m.group(1)] = int(m.group(2))

counts = {}
for path in glob.glob(f"{work}/callgrind.out.*"):
    text = open(path, errors="replace").read()
    m = re.search(r"^desc: Trigger: Client Request: (\S+)", text, re.M)
    s = re.search(r"^summary: (\d+)", text, re.M)
    if m and s:
        side, piece, n = m.group(1).split("/")
        counts[(side, piece)] = int(s.group(1)) / int(n)

times = {}
for b in json.load(open(f"{work}/gbench.json"))["benchmarks"]:
    m = re.match(r"\w+/(\w+)/(plugin|baseline)", b["name"])
    if m:
        scale = {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
        times[(m.group(2), m.group(1))] = b["real_time"] * scale

rows = [
    ("onFoot", "(a) frame on foot", "frame", natives.get("on foot")),
    ("inVehicle", "(b) frame in vehicle: drift + god mode, Shift held", "frame",
     natives.get("in vehicle, drift + god mode, Shift held")),
    ("menu", "(c) frame of the open menu (7 rows)", "frame", natives.get("menu open (7 rows)")),
    ("keyboard", "keyboard handler, per event", "keyboard", None),
    ("settings", "settings load of the default Valtrane.ini", "settings", None),
]
print()
print(f"{'':52} {'natives':>7} {'plugin Ir':>10} {'limit Ir':>10} {'ratio':>6}  {'plugin ns':>9} {'limit ns':>9}")
over = []
for piece, title, loop, n in rows:
    loop_cost = counts[("loop", loop)]
    plugin = counts[("plugin", piece)] - loop_cost
    limit = counts[("baseline", piece)] - loop_cost
    ratio = plugin / limit
    flag = "" if ratio <= 1.10 else "  > 1.10"
    if flag:
        over.append(piece)
    print(f"{title:52} {n if n is not None else '-':>7} {plugin:10.0f} {limit:10.0f} {ratio:6.3f}  "
          f"{times[('plugin', piece)]:9.1f} {times[('baseline', piece)]:9.1f}{flag}")
print()
print("Ir: instructions per frame (per event, per load) counted by callgrind, the loop that calls")
print("each piece subtracted; ns: Google Benchmark real time per iteration. The limit issues the")
print("plugin's native stream straight (bench/baseline.h); goal: ratio at most 1.10.")
PY

sim_frames_per_second build/release/sim/cli/valtrane-sim "$work"
check_frame_budgets "$work"
