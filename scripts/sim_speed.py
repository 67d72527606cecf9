#!/usr/bin/env python3
"""The simulator's own speed: frames per second of `valtrane-sim run` in three
steady states, from the scenarios scripts/bench.sh writes into FOLDER (each
with FRAMES where the count of steady frames goes).

    sim_speed.py SIM FOLDER
"""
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
states = [("on-foot", "on foot", 1000000, 100000),
          ("vehicle", "in a vehicle, drift + god mode, Shift held", 1000000, 30000),
          ("menu", "menu open (title and every entry)", 100000, 2000)]
print()
print(f"{'valtrane-sim run, frames per second':44} {'trace':>25} {'--natives':>25}")
print(f"{'':44} {'elapsed':>12} {'CPU':>12} {'elapsed':>12} {'CPU':>12}")
for state, title, frames, native_frames in states:
    plain = frames_per_second(state, frames, [])
    natives = frames_per_second(state, native_frames, ["--natives"])
    print(f"{title:44} {plain[0]:12,.0f} {plain[1]:12,.0f} {natives[0]:12,.0f} {natives[1]:12,.0f}")
