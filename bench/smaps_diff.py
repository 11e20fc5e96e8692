#!/usr/bin/env python3
"""Prints where Quillet's extra resident memory lies, mapping by mapping, from two dumps of
/proc/self/smaps taken at the first paint (window_bench writes one when WINDOW_BENCH_SMAPS names
a file).

    smaps_diff.py LABELLED_SMAPS QUILLET_SMAPS

Each row is a file (or the heap) and its permissions, summed over its mappings: code (r-xp),
read-only data (r--p), written data (rw-p). Only rows that differ by 16 kB or more are shown.
"""
import collections
import re
import sys

HEADER = re.compile(r"^[0-9a-f]+-[0-9a-f]+ (\S+) \S+ \S+ \S+\s*(.*)$")


def resident_by_mapping(path):
    sizes = collections.Counter()
    mapping = None
    for line in open(path):
        header = HEADER.match(line)
        if header:
            name = header.group(2).rsplit("/", 1)[-1] or "[anonymous]"
            mapping = f"{name} {header.group(1)}"
        elif line.startswith("Rss:") and mapping:
            sizes[mapping] += int(line.split()[1])
    return sizes


def main(labelled_path, quillet_path):
    labelled, quillet = resident_by_mapping(labelled_path), resident_by_mapping(quillet_path)
    print("| mapping | labelled window | Quillet | Quillet's extra |")
    print("|---|---:|---:|---:|")
    rows = sorted(set(labelled) | set(quillet), key=lambda m: labelled[m] - quillet[m])
    for mapping in rows:
        extra = quillet[mapping] - labelled[mapping]
        if abs(extra) >= 16:
            print(f"| {mapping} | {labelled[mapping]} kB | {quillet[mapping]} kB | {extra:+d} kB |")
    total_a, total_b = sum(labelled.values()), sum(quillet.values())
    print(f"| **all** | {total_a} kB | {total_b} kB | {total_b - total_a:+d} kB |")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
