#!/usr/bin/env python3
"""The frame-cost bench's report: reads callgrind's counts once, prints the
table (plugin against its baseline, instructions and times) and holds each
steady state to its budget.

    bench_report.py WORK BUDGETS [--record MEASURED DOC]

WORK holds what scripts/bench.sh gathered: callgrind.out.* (one per measured
piece, named by its client request "side/piece/repetitions"), verify.txt (the
bench's --verify output, with the native count of each state), gbench.json
(Google Benchmark's times) and states.txt (the steady states, --states).
BUDGETS is bench/frame_budgets.txt. Exits 1 when a state's plugin
instructions per frame exceed its budget, or a state has no budget or a
budget no state, or when the keyboard handler spends more than
KEYBOARD_LIMIT times the instructions of its baseline, which writes the same
records straight (bench/baseline.h). The verdict is on instruction counts
only, never times, so it does not depend on the machine's load. With --record
it first writes this run's counts to MEASURED (bench/measured.txt), the table
in DOC (docs/performance.md) and the budgets (BUDGETS) from them.
"""
import glob
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import performance_doc  # noqa: E402


def read_counts(work):
    """Instructions per repetition of each (side, piece) that callgrind counted."""
    counts = {}
    for path in glob.glob(f"{work}/callgrind.out.*"):
        text = open(path, errors="replace").read()
        request = re.search(r"^desc: Trigger: Client Request: (\S+)", text, re.M)
        summary = re.search(r"^summary: (\d+)", text, re.M)
        if request and summary:
            side, piece, repetitions = request.group(1).split("/")
            counts[(side, piece)] = int(summary.group(1)) / int(repetitions)
    return counts


def read_natives(work):
    natives = {}
    for line in open(f"{work}/verify.txt"):
        m = re.match(r"streams identical: (.*?)\s+(\d+) natives", line)
        if m:
            natives[m.group(1)] = int(m.group(2))
    return natives


def read_times(work):
    times = {}
    for b in json.load(open(f"{work}/gbench.json"))["benchmarks"]:
        m = re.match(r"\w+/(\w+)/(plugin|baseline)", b["name"])
        if m:
            scale = {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
            times[(m.group(2), m.group(1))] = b["real_time"] * scale
    return times


def print_table(counts, natives, times):
    rows = [
        ("onFoot", "(a) frame on foot", "frame", natives.get("on foot")),
        ("inVehicle", "(b) frame in vehicle: drift + god mode, Shift held", "frame",
         natives.get("in vehicle, drift + god mode, Shift held")),
        ("menu", "(c) frame of the open menu", "frame", natives.get("menu open (title and every entry)")),
        ("keyboard", "keyboard handler, per event", "keyboard", None),
        ("settings", "settings load of the default Valtrane.ini", "settings", None),
    ]
    print()
    print(f"{'':52} {'natives':>7} {'plugin Ir':>10} {'limit Ir':>10} {'ratio':>6}  {'plugin ns':>9} {'limit ns':>9}")
    for piece, title, loop, n in rows:
        loop_cost = counts[("loop", loop)]
        plugin = counts[("plugin", piece)] - loop_cost
        limit = counts[("baseline", piece)] - loop_cost
        ratio = plugin / limit
        flag = "" if ratio <= 1.10 else "  > 1.10"
        print(f"{title:52} {n if n is not None else '-':>7} {plugin:10.0f} {limit:10.0f} {ratio:6.3f}  "
              f"{times[('plugin', piece)]:9.1f} {times[('baseline', piece)]:9.1f}{flag}")
    if ("plugin", "menuPresses") in counts:
        presses = counts[("plugin", "menuPresses")] - counts[("loop", "frame")]
        print(f"{'the open menu look at its presses, per look':52} {'-':>7} {presses:10.0f} {'-':>10}")
    print()
    print("Ir: instructions per frame (per event, per load) counted by callgrind, the loop that calls")
    print("each piece subtracted; ns: Google Benchmark real time per iteration. The limit issues the")
    print("plugin's native stream straight (bench/baseline.h); goal: ratio at most 1.10.")


# The keyboard handler runs once a key event, not once a frame: it is held to
# its baseline's count rather than to a budget of its own.
KEYBOARD_LIMIT = 1.10


def check_keyboard(counts):
    loop = counts[("loop", "keyboard")]
    ratio = (counts[("plugin", "keyboard")] - loop) / (counts[("baseline", "keyboard")] - loop)
    print(f"keyboard handler {ratio:.3f} times its baseline, at most {KEYBOARD_LIMIT}: "
          f"{'within' if ratio <= KEYBOARD_LIMIT else 'OVER'}")
    if ratio <= KEYBOARD_LIMIT:
        return []
    return [f"keyboard handler: {ratio:.3f} times its baseline's instructions, at most {KEYBOARD_LIMIT}"]


def read_budgets(path):
    budgets = {}
    for number, line in enumerate(open(path), 1):
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        if len(words) != 2 or not words[1].isdigit():
            sys.exit(f"{path}:{number}: want '<state> <instructions per frame>'")
        budgets[words[0]] = int(words[1])
    return budgets


def check_budgets(counts, states, budgets, budget_path):
    """The failures, after a line per state with its verdict."""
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
    return failures


BUDGETS_HEADER = """\
# The most instructions the plugin may spend on one steady frame of each state
# (callgrind, the calling loop's own cost subtracted: the bench table's
# "plugin Ir"), and scripts/bench.sh fails above. Each is the count recorded in
# bench/measured.txt with 2% headroom, rounded down: bash scripts/bench.sh
# --record sets them anew after a deliberate change to a frame's work.
#
# state      instructions per frame
"""


def recorded(counts, natives):
    """{piece: (natives or None, plugin Ir, limit Ir)} of this run."""
    titles = {"onFoot": "on foot", "inVehicle": "in vehicle, drift + god mode, Shift held",
              "menu": "menu open (title and every entry)"}
    loops = {"keyboard": "keyboard", "settings": "settings"}
    result = {}
    for piece, _ in performance_doc.PIECES:
        loop_cost = counts[("loop", loops.get(piece, "frame"))]
        result[piece] = (natives.get(titles[piece]) if piece in titles else None,
                         counts[("plugin", piece)] - loop_cost, counts[("baseline", piece)] - loop_cost)
    return result


def record(counts, natives, measured_path, doc_path, budget_path):
    pieces = recorded(counts, natives)
    performance_doc.write_measured(measured_path, pieces)
    text = open(doc_path).read()
    old = performance_doc.quoted(text)
    if old is None:
        sys.exit(f"{doc_path}: no bench table between its markers")
    measured = performance_doc.read_measured(measured_path)
    open(doc_path, "w").write(text.replace(old, performance_doc.block(measured)))
    lines = [f"{state:10} {performance_doc.budget_for(measured[state][1])}" for state in performance_doc.STATES]
    open(budget_path, "w").write(BUDGETS_HEADER + "\n".join(lines) + "\n")
    print(f"recorded: {measured_path}, the table in {doc_path}, {budget_path}")


def main():
    if len(sys.argv) not in (3, 6) or (len(sys.argv) == 6 and sys.argv[3] != "--record"):
        sys.exit(__doc__)
    work, budget_path = sys.argv[1], sys.argv[2]
    counts = read_counts(work)
    natives = read_natives(work)
    if len(sys.argv) == 6:
        record(counts, natives, sys.argv[4], sys.argv[5], budget_path)
    print_table(counts, natives, read_times(work))
    states = open(f"{work}/states.txt").read().split()
    failures = check_budgets(counts, states, read_budgets(budget_path), budget_path)
    failures += check_keyboard(counts)
    if failures:
        print(f"frame budgets exceeded or out of step ({budget_path}):", file=sys.stderr)
        for failure in failures:
            print(f"  {failure}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
