#!/usr/bin/env python3
"""Prints where start-up instructions go, from callgrind_annotate --inclusive=yes outputs.

    startup_profile.py LABELLED_TXT QUILLET_TXT

The rows are the phases of start-up (inclusive instruction counts, so a row contains the rows
indented under it); the first column is the labelled window, the second Quillet.
"""
import re
import sys

# (label, function name as callgrind_annotate prints it, indent)
ROWS = [
    ("whole process", "PROGRAM TOTALS", 0),
    ("loading and linking the libraries", "./elf/./elf/rtld.c:_dl_start", 1),
    ("QApplication", "???:QApplication::QApplication(int&, char**, int)", 1),
    ("App::Event_Opening (store, colours, icon)", "???:App::Event_Opening()", 1),
    ("classPreferences (open, probe, create)", "???:classPreferences::classPreferences(QString const&, QString const&)", 2),
    ("desktopIsDark (portal, palette)", "???:desktopIsDark()", 2),
    ("App::useProgramIcon", "???:App::useProgramIcon()", 2),
    ("Main::Main", "???:Main::Main()", 1),
    ("Main::CreateControls", "???:Main::CreateControls()", 2),
    ("the font database (fontconfig)", "???:QFontDatabasePrivate::ensureFontDatabase()", 3),
    ("Main::Event_Opening", "???:Main::Event_Opening()", 2),
    ("fitting the output fields' fonts", "???:fitFontToText(QLineEdit*)", 3),
    ("fitting the version label's font", "???:fitFontToText(QLabel*)", 3),
    ("reading the stored masks", "???:classPreferences::getStringValue(QString const&, QString const&)", 3),
    ("the first paint: every widget", "???:QWidgetRepaintManager::paintAndFlush()", 1),
    ("QLabel::paintEvent", "???:QLabel::paintEvent(QPaintEvent*)", 2),
    ("QPushButton::paintEvent", "???:QPushButton::paintEvent(QPaintEvent*)", 2),
    ("QLineEdit::paintEvent", "???:QLineEdit::paintEvent(QPaintEvent*)", 2),
    ("QRadioButton::paintEvent", "???:QRadioButton::paintEvent(QPaintEvent*)", 2),
    ("RectangleControl::paintEvent (status bar)", "???:RectangleControl::paintEvent(QPaintEvent*)", 2),
    ("Main::Event_Paint (87 shapes)", "???:Main::Event_Paint(QPainter&)", 2),
    ("text shaping (HarfBuzz), everywhere", "???:QTextEngine::shapeText(int) const", 1),
    ("font engines loaded", "???:QFontDatabasePrivate::loadEngine(int, QFontDef const&, QtFontFamily*, QtFontFoundry*, QtFontStyle*, QtFontSize*)", 1),
]


def inclusive(path):
    counts = {}
    for line in open(path):
        match = re.match(r"\s*([\d,]+) \([^)]*\)\s+(.*?)(?: \[[^\]]*\])?$", line.rstrip())
        if match:
            name = match.group(2)
            counts[name] = counts.get(name, 0) + int(match.group(1).replace(",", ""))
    return counts


def main(labelled_path, quillet_path):
    labelled, quillet = inclusive(labelled_path), inclusive(quillet_path)
    mi = lambda n: f"{n / 1e6:.2f} M" if n else "-"
    print("| phase (inclusive) | labelled window | Quillet | Quillet's extra |")
    print("|---|---:|---:|---:|")
    for label, name, indent in ROWS:
        a, b = labelled.get(name, 0), quillet.get(name, 0)
        print(f"| {'&nbsp;&nbsp;' * indent}{label} | {mi(a)} | {mi(b)} | {mi(b - a) if b != a else '0'} |")
    total_a, total_b = labelled["PROGRAM TOTALS"], quillet["PROGRAM TOTALS"]
    print(f"\nratio of the totals: {total_b / total_a:.3f}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
