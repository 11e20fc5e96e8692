#!/usr/bin/env python3
"""Prints bench/run's table from the figures the benchmarks wrote as JSON.

    report.py CORE_JSON WINDOW_JSON SOAK_JSON MASK_CONVERT_JSON MASK_STDIN_JSON X_JSON \
              INSTRUCTIONS_JSON MASK_ANIMATION_JSON MASK_PICTURE_JSON MASK_TEXT_SCROLL_JSON \
              MASK_INSTRUCTIONS_JSON FRAMES_JSON

CORE_JSON is Google Benchmark's --benchmark_out (medians of repetitions); WINDOW_JSON, SOAK_JSON
and X_JSON are what window_bench, soak and xstartup write with --json. A missing soak file (the
soak failed before it could write) shows as n/a and MISSED. The MASK files are hyperfine's
--export-json of quillet-mask: one conversion, a mebibyte on standard input, a 60-frame 64x8
animated GIF written as C, and a 256x64 picture cut into its 256 modules.
INSTRUCTIONS_JSON holds callgrind's instruction counts of the three start-ups, as bench/run
writes them: {"instructions": {"empty": N, "labelled": N, "quillet": N, "one_frame": N,
"frames": N}}, the last two the real window's over one stored frame and over 1,000, with the
same masks. MASK_TEXT_SCROLL_JSON and MASK_INSTRUCTIONS_JSON are what bench/mask-text-scroll
writes: hyperfine's four results (text seg7 0, text with --digits 8, scroll of a word, scroll of
1,000 characters over four modules) and callgrind's counts of the first three. FRAMES_JSON is
what frames_bench writes with --json.
"""
import json
import sys


def verdict(ok):
    return "ok" if ok else "MISSED"


def load(path):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def core_micros(core):
    """Median real time of each benchmark, in microseconds, by its name."""
    factor = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    return {b["run_name"]: b["real_time"] * factor[b["time_unit"]]
            for b in core["benchmarks"] if b.get("aggregate_name") == "median"}


def rows_for_core(micros):
    rows = []
    for label, bench in (("import matrix text", "BM_ImportMatrix"),
                         ("clean + import D1 text", "BM_CleanAndImportD1")):
        per_kib = []
        for size, name in ((1 << 10, "1 KiB"), (64 << 10, "64 KiB"), (1 << 20, "1 MiB")):
            us = micros[f"{bench}/{size}"]
            per_kib.append(us / (size / 1024))
            if size == 1 << 20:
                rows.append((f"{label}, {name}", f"{us / 1000:.2f} ms", "< 20 ms",
                             verdict(us < 20000)))
            else:
                rows.append((f"{label}, {name}", f"{us:.1f} us", "", ""))
        rows.append((f"  {label}: time per KiB, 1 KiB / 64 KiB / 1 MiB",
                     " / ".join(f"{t:.2f}" for t in per_kib) + " us", "linear",
                     verdict(max(per_kib[1:]) < 2 * per_kib[1])))
    for index, name in enumerate(("Bin", "Hex", "Dec")):
        us = micros[f"BM_FormAllThreeMaskTexts/{index}"]
        rows.append((f"form all three mask texts, {name}", f"{us * 1000:.0f} ns", "< 2 us",
                     verdict(us < 2)))
    return rows


def core_counter(core, run_name, counter):
    """A user counter of one benchmark, from its median aggregate."""
    return next(b[counter] for b in core["benchmarks"]
                if b["run_name"] == run_name and b.get("aggregate_name") == "median")


def rows_for_undo(core, micros):
    us = micros["BM_RecordUndoStep"]
    per_step = core_counter(core, "BM_RecordUndoStep", "bytes_per_step")
    growth = core_counter(core, "BM_RecordUndoStep", "heap_growth_bytes")
    # A step keeps the frames it changed (up to four in place, 64 bytes a step with the digits
    # and the current frame before and after), not only the three masks.
    return [
        ("undo history: pack the displays and record a step", f"{us * 1000:.0f} ns", "< 1 us",
         verdict(us < 1)),
        ("undo history: memory per step (1,000 steps)", f"{per_step:.1f} B", "<= 80 B",
         verdict(per_step <= 80)),
        ("  undo history: heap growth while recording", f"{growth:.0f} B", "0 B",
         verdict(growth == 0)),
    ]


# Quillet against a Qt window with one label, the honest floor for a window with text.
STARTUP_GOAL = 1.15
MEMORY_GOAL = 1.10


def ratio(figures):
    return figures["quillet"] / figures["labelled"] if figures["labelled"] else float("inf")


def rows_for_three_windows(what, figures, unit, ratio_label, goal=None, quillet="Quillet",
                           empty_reference=True):
    """The empty window, the labelled one and Quillet, then Quillet's ratio to the labelled one
    (against `goal` when there is one) and, for reference, to the empty one."""
    rows = [(f"{what}: {name}", f"{figures[key]:.1f} {unit}", "", "")
            for key, name in (("empty", "empty Qt window"), ("labelled", "labelled Qt window"),
                              ("quillet", quillet))]
    if goal is None:
        rows.append((ratio_label, f"{ratio(figures):.2f} x", "", ""))
    else:
        rows.append((ratio_label, f"{ratio(figures):.2f} x", f"<= {goal}",
                     verdict(ratio(figures) <= goal)))
    if empty_reference:
        rows.append((ratio_label.replace("labelled window", "empty window (reference)"),
                     f"{figures['quillet'] / figures['empty']:.2f} x", "", ""))
    return rows


def rows_for_window(window):
    return [
        ("click: hit test, UpdateFills, CalculateMasks", f"{window['click_us']:.1f} us", "< 1 ms",
         verdict(window["click_us"] < 1000)),
        ("paint: all 87 shapes, anti-aliased", f"{window['paint_us']:.1f} us", "< 1 ms",
         verdict(window["paint_us"] < 1000)),
    ] + rows_for_three_windows("start-up to first paint", window["startup_ms"], "ms",
                               "  start-up ratio to the labelled window", STARTUP_GOAL) \
      + rows_for_three_windows("resident memory", window["rss_mb"], "MB",
                               "  resident memory ratio to the labelled window", MEMORY_GOAL)


def rows_for_x(x):
    if x is None:
        return [("start-up under Xvfb", "n/a", "", "")]
    return rows_for_three_windows("start-up to mapped, Xvfb", x["map_ms"], "ms",
                                  "  ratio to the labelled window, Xvfb",
                                  quillet="Quillet (the real program)", empty_reference=False)


def rows_for_instructions(counts):
    """The start-ups counted under callgrind, in millions: the steady companion of the times."""
    if counts is None:
        return [("start-up instructions, callgrind", "n/a", "", "")]
    millions = {key: value / 1e6 for key, value in counts["instructions"].items()}
    frames = {key: millions.pop(key) for key in ("one_frame", "frames") if key in millions}
    rows = rows_for_three_windows("start-up instructions, callgrind", millions, "M",
                                  "  instruction ratio to the labelled window",
                                  empty_reference=False)
    if len(frames) == 2:
        frames_ratio = frames["frames"] / frames["one_frame"]
        rows += [("start-up instructions, callgrind: Quillet, one stored frame",
                  f"{frames['one_frame']:.1f} M", "", ""),
                 ("start-up instructions, callgrind: Quillet, 1,000 stored frames",
                  f"{frames['frames']:.1f} M", "", ""),
                 ("  instruction ratio, 1,000 frames to one", f"{frames_ratio:.3f} x", "<= 1.05",
                  verdict(frames_ratio <= 1.05))]
    return rows


FRAMES_CLICK_GOAL = 1.2      # a click among 1,000 frames against one
FRAMES_STARTUP_GOAL = 1.05   # start-up with 1,000 stored frames against one
FRAMES_MEMORY_GOAL_MB = 20   # 10,000 frames against one


def rows_for_frames(frames):
    """The matrix's frames in the window (frames_bench)."""
    if frames is None:
        return [("frames", "n/a", "", verdict(False))]
    click = frames["click_many_us"] / frames["click_one_us"]
    startup = frames["startup_many_ms"] / frames["startup_one_ms"]
    memory = frames["rss_most_mb"] - frames["rss_one_mb"]
    worked = frames["rss_most_worked_mb"] - frames["rss_one_worked_mb"]
    opened = frames["open_many_ms"]
    return [
        ("frames: click on the matrix, one frame", f"{frames['click_one_us']:.1f} us", "", ""),
        ("frames: click on the matrix, 1,000 frames", f"{frames['click_many_us']:.1f} us", "",
         ""),
        ("  click ratio, 1,000 frames to one", f"{click:.2f} x", f"<= {FRAMES_CLICK_GOAL}",
         verdict(click <= FRAMES_CLICK_GOAL)),
        ("frames: save pass with 1,000 frames (slowest of 30)",
         f"{frames['save_many_ms']:.1f} ms ({frames['save_many_max_ms']:.1f})", "< 50 ms",
         verdict(frames["save_many_max_ms"] < 50)),
        ("frames: open a GIF of 1,000 frames", f"{opened:.1f} ms" if opened >= 0 else "failed",
         "< 200 ms", verdict(0 <= opened < 200)),
        ("frames: start-up to first paint, one frame", f"{frames['startup_one_ms']:.1f} ms", "",
         ""),
        ("frames: start-up to first paint, 1,000 stored frames",
         f"{frames['startup_many_ms']:.1f} ms", "", ""),
        ("  start-up ratio, 1,000 frames to one", f"{startup:.3f} x",
         f"<= {FRAMES_STARTUP_GOAL}", verdict(startup <= FRAMES_STARTUP_GOAL)),
        ("frames: resident memory, strip open, one frame / 10,000",
         f"{frames['rss_one_mb']:.1f} / {frames['rss_most_mb']:.1f} MB", "", ""),
        ("  10,000 frames above one", f"{memory:+.1f} MB", f"< {FRAMES_MEMORY_GOAL_MB} MB",
         verdict(memory < FRAMES_MEMORY_GOAL_MB)),
        ("  the same after 1,000 edits and frame commands", f"{worked:+.1f} MB",
         f"< {FRAMES_MEMORY_GOAL_MB} MB", verdict(worked < FRAMES_MEMORY_GOAL_MB)),
    ]


def rows_for_soak(soak):
    if soak is None:
        return [("soak", "n/a", "passes", verdict(False))]
    return [
        (f"soak: operations per second ({soak['operations']} operations)",
         f"{soak['operations_per_second']:.0f} /s", "", ""),
        ("soak: resident memory drift after warm-up", f"{soak['rss_drift_kb']:+d} kB",
         f"< {soak['allowed_drift_kb']} kB", verdict(soak["passed"])),
    ]


def rows_for_mask_tool(runs):
    """hyperfine's mean of the whole process, with its median beside it, against the goal:
    `runs` holds (label, hyperfine's JSON, goal in ms)."""
    rows = []
    for label, figures, goal_ms in runs:
        if figures is None:
            rows.append((label, "n/a", f"< {goal_ms} ms", verdict(False)))
            continue
        result = figures["results"][0]
        mean_ms, median_ms = result["mean"] * 1000, result["median"] * 1000
        rows.append((f"{label} ({len(result['times'])} runs)",
                     f"{mean_ms:.2f} ms (median {median_ms:.2f})", f"< {goal_ms} ms",
                     verdict(mean_ms < goal_ms)))
    return rows


# A board of eight digits and a word's scroll against the floor of quillet-mask's start: the
# instructions of the frames' and digits' own work, beside the dynamic linker's 1.6 M.
FLOOR_GOAL = 1.05


def rows_for_text_scroll(times, counts):
    """hyperfine's means of the four commands side by side, the 1,000 characters against 50 ms,
    then callgrind's counts against text seg7 0's."""
    labels = ("quillet-mask: text seg7 0 (the floor)", "quillet-mask: text, --digits 8",
              "quillet-mask: scroll of a word (Hello)",
              "quillet-mask: scroll of 1,000 characters, 4 modules")
    rows = []
    results = times["results"] if times else [None] * len(labels)
    for index, (label, result) in enumerate(zip(labels, results)):
        if result is None:
            rows.append((label, "n/a", "", verdict(False)))
            continue
        mean_ms, median_ms = result["mean"] * 1000, result["median"] * 1000
        goal = index == 3
        rows.append((f"{label} ({len(result['times'])} runs)",
                     f"{mean_ms:.2f} ms (median {median_ms:.2f})", "< 50 ms" if goal else "",
                     verdict(mean_ms < 50) if goal else ""))
    if counts is None:
        return rows + [("quillet-mask instructions, callgrind", "n/a", "", verdict(False))]
    counted = counts["mask_instructions"]
    floor = counted["text"]
    rows.append(("quillet-mask instructions: text seg7 0", f"{floor / 1e6:.3f} M", "", ""))
    for key, label in (("digits", "text, --digits 8"), ("scroll", "scroll of a word")):
        rows.append((f"quillet-mask instructions: {label}",
                     f"{counted[key] / 1e6:.3f} M ({counted[key] / floor:.3f} x)",
                     f"<= {FLOOR_GOAL} x", verdict(counted[key] <= FLOOR_GOAL * floor)))
    return rows


def main(core_path, window_path, soak_path, mask_convert_path, mask_stdin_path, x_path,
         instructions_path, mask_animation_path, mask_picture_path, mask_text_scroll_path,
         mask_instructions_path, frames_path):
    core = load(core_path)
    rows = rows_for_core(core_micros(core))
    rows += rows_for_undo(core, core_micros(core))
    rows += rows_for_window(load(window_path))
    rows += rows_for_x(load(x_path))
    rows += rows_for_instructions(load(instructions_path))
    rows += rows_for_frames(load(frames_path))
    rows += rows_for_soak(load(soak_path))
    rows += rows_for_mask_tool([
        ("quillet-mask: one conversion, whole process", load(mask_convert_path), 5),
        ("quillet-mask: 1 MiB on standard input", load(mask_stdin_path), 50),
        ("quillet-mask: a 60-frame 64x8 GIF to C", load(mask_animation_path), 50),
        ("quillet-mask: a 256x64 picture, 256 modules", load(mask_picture_path), 20),
    ])
    rows += rows_for_text_scroll(load(mask_text_scroll_path), load(mask_instructions_path))
    width = max(len(r[0]) for r in rows)
    print(f"| {'figure'.ljust(width)} | value | target | |")
    print(f"|{'-' * (width + 2)}|---|---|---|")
    for figure, value, target, result in rows:
        print(f"| {figure.ljust(width)} | {value} | {target} | {result} |")


if __name__ == "__main__":
    if len(sys.argv) != 13:
        sys.exit(__doc__)
    main(*sys.argv[1:])
