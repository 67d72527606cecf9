#!/usr/bin/env python3
"""The bench's recorded counts and what quotes them.

bench/measured.txt holds the instruction counts of the bench's last recorded
run (scripts/bench.sh --record writes it): per measured piece, its natives,
the plugin's instructions and its baseline's. docs/performance.md quotes them
in the table between its "bench table" markers, and bench/frame_budgets.txt
sets each steady state's budget from them. This script writes that table and
checks all three against each other:

    performance_doc.py check MEASURED DOC BUDGETS   exit 1, with the reasons, when they disagree
    performance_doc.py write MEASURED DOC           rewrites the table in DOC from MEASURED
"""
import math
import re
import sys

BEGIN = "<!-- bench table: written by scripts/bench.sh --record from bench/measured.txt -->"
END = "<!-- end of bench table -->"

# The pieces in the order the table shows them, with their titles.
PIECES = [
    ("onFoot", "(a) frame on foot"),
    ("inVehicle", "(b) frame in a vehicle, drift + god mode, Shift held"),
    ("menu", "(c) frame of the open menu (title, entries, help strip)"),
    ("keyboard", "keyboard handler, per event"),
    ("settings", "settings load of the default `Valtrane.ini`"),
]
STATES = ["onFoot", "inVehicle", "menu"]
HEADROOM = 1.02


def read_measured(path):
    """{piece: (natives or None, plugin Ir, limit Ir)}"""
    measured = {}
    for number, line in enumerate(open(path), 1):
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        if len(words) != 4 or not words[2].isdigit() or not words[3].isdigit():
            sys.exit(f"{path}:{number}: want '<piece> <natives or -> <plugin Ir> <limit Ir>'")
        natives = None if words[1] == "-" else int(words[1])
        measured[words[0]] = (natives, int(words[2]), int(words[3]))
    return measured


def write_measured(path, counts):
    """counts: {piece: (natives or None, plugin Ir, limit Ir)}, Ir as floats."""
    lines = [
        "# The bench's last recorded instruction counts (scripts/bench.sh --record",
        "# writes this file): callgrind's instructions per frame (per event, per",
        "# load), the calling loop's own cost subtracted, for the plugin and for its",
        "# baseline. docs/performance.md quotes them and bench/frame_budgets.txt",
        "# sets its budgets from them; a test holds both to this file.",
        "#",
        "# piece     natives  plugin  limit",
    ]
    for piece, _ in PIECES:
        natives, plugin, limit = counts[piece]
        shown = "-" if natives is None else str(natives)
        lines.append(f"{piece:11} {shown:>7} {round(plugin):7} {round(limit):6}")
    open(path, "w").write("\n".join(lines) + "\n")


def table(measured):
    rows = [
        "| | natives | plugin Ir | limit Ir | ratio |",
        "|---|--:|--:|--:|--:|",
    ]
    for piece, title in PIECES:
        natives, plugin, limit = measured[piece]
        shown = "-" if natives is None else str(natives)
        rows.append(f"| {title} | {shown} | {plugin:,} | {limit:,} | {plugin / limit:.3f} |")
    return "\n".join(rows)


def block(measured):
    return f"{BEGIN}\n{table(measured)}\n{END}"


def quoted(doc_text):
    match = re.search(re.escape(BEGIN) + r".*?" + re.escape(END), doc_text, re.S)
    return match.group(0) if match else None


def read_budgets(path):
    budgets = {}
    for line in open(path):
        words = line.split("#", 1)[0].split()
        if len(words) == 2 and words[1].isdigit():
            budgets[words[0]] = int(words[1])
    return budgets


def budget_for(measured_ir):
    """A state's budget: its recorded count with the headroom, rounded down."""
    return math.floor(measured_ir * HEADROOM)


def problems(measured_path, doc_path, budgets_path):
    measured = read_measured(measured_path)
    found = []
    missing = [piece for piece, _ in PIECES if piece not in measured]
    if missing:
        return [f"{measured_path}: no counts for {', '.join(missing)}"]
    doc = quoted(open(doc_path).read())
    if doc is None:
        found.append(f"{doc_path}: no bench table between its markers")
    elif doc != block(measured):
        found.append(f"{doc_path}: the bench table is not the one {measured_path} gives "
                     f"(scripts/performance_doc.py write {measured_path} {doc_path})")
    budgets = read_budgets(budgets_path)
    for state in STATES:
        wanted = budget_for(measured[state][1])
        if budgets.get(state) != wanted:
            found.append(f"{budgets_path}: {state}'s budget is {budgets.get(state)}, not {wanted} "
                         f"({measured[state][1]} recorded, {HEADROOM - 1:.0%} headroom)")
    return found


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "check":
        found = problems(*sys.argv[2:])
        for problem in found:
            print(problem, file=sys.stderr)
        sys.exit(1 if found else 0)
    if len(sys.argv) == 4 and sys.argv[1] == "write":
        measured_path, doc_path = sys.argv[2:]
        text = open(doc_path).read()
        old = quoted(text)
        if old is None:
            sys.exit(f"{doc_path}: no bench table between its markers")
        open(doc_path, "w").write(text.replace(old, block(read_measured(measured_path))))
        return
    sys.exit(__doc__)


if __name__ == "__main__":
    main()
