#!/usr/bin/python3
"""What a screen reader learns of Quillet over AT-SPI, printed as JSON for the test that runs it.

Run with DISPLAY and DBUS_SESSION_BUS_ADDRESS of the session Quillet runs in. Walks the
program's whole accessibility tree; presses the digit 1 copy button until the status bar's
message arrives as an event, and waits for it as an announcement (a notification that shows);
reads the digit 1 mask field's text and attribute run; toggles digit 1's segment A through its
action and waits for the check box, its checked event, the digit 1 mask field and the
announcement of the new mask to follow; presses F6 (xdotool) and waits for the focus to reach
that segment; puts a text the matrix refuses into its field, confirms it with Return and waits
for the error's announcement and the field's invalid mark; tabs between the digits' fields and
listens for selection news; last presses the version label and reads the About dialog.
Every wait has a deadline; what did not happen in time is reported, not raised.
"""
import subprocess
import json
import sys
import time

import pyatspi
from gi.repository import GLib

DEADLINE_SECONDS = float(sys.argv[1]) if len(sys.argv) > 1 else 60.0


def wait_for(condition, seconds=DEADLINE_SECONDS, pause=0.05):
    """Polls `condition` (letting events in meanwhile) until it holds or the deadline passes.

    While the program and the registry start, or a window opens, a call over the bus can fail
    or meet an object that just went away: that counts as "not yet".
    """
    end = time.monotonic() + seconds
    while True:
        try:
            result = condition()
        except Exception:  # pyatspi raises GLib errors of several kinds
            result = None
        if result:
            return result
        if time.monotonic() > end:
            return None
        pump(pause)


def pump(seconds):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def states(accessible):
    return sorted(pyatspi.stateToString(s) for s in accessible.getState().getStates())


def actions(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def extents(accessible):
    try:
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except NotImplementedError:
        return None
    return [box.x, box.y, box.width, box.height]


def walk(accessible, path, out):
    """Every object under `accessible`, depth first, with what a reader learns of it."""
    entry = {
        "path": path,
        "role": accessible.getRoleName(),
        "name": accessible.name,
        "description": accessible.description,
        "children": accessible.childCount,
        "states": states(accessible),
        "actions": actions(accessible),
        "extents": extents(accessible),
    }
    out.append(entry)
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            walk(child, path + [i], out)
    return out


def find(accessible, role, name):
    if accessible.getRoleName() == role and accessible.name == name:
        return accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        found = find(child, role, name) if child is not None else None
        if found is not None:
            return found
    return None


def do_action(accessible, name):
    action = accessible.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            return action.doAction(i)
    return False


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, -1)


def main():
    report = {}
    app = wait_for(lambda: application("Quillet"))
    if app is None:
        print(json.dumps({"error": "Quillet never appeared on the accessibility bus"}))
        return
    # The window shows its welcome message once it has opened: the tree is then complete.
    report["welcome"] = bool(wait_for(lambda: find(app, "status bar",
        "WELCOME!  Click on LED segments to toggle on or off.")))
    report["tree"] = walk(app, [], [])

    digit1 = find(app, "panel", "Digit 1, seven segments and point")
    segment = find(digit1, "check box", "Segment A, top") if digit1 else None
    field = find(app, "text", "Digit 1 mask")
    copy = find(app, "push button", "Copy the digit 1 mask")
    if segment is None or field is None or copy is None:
        report["error"] = "segment A of digit 1, its mask field or its copy button not found"
        print(json.dumps(report))
        return

    # What a screen reader listening to the program hears. The program learns of a new listener
    # over the bus a moment after it registers, and of listeners in the order they registered:
    # once the status bar's message is heard (the copy button is pressed until it is), the
    # program knows of every listener.
    heard = {"name": [], "checked": [], "focused": [], "shown": [], "selection": []}

    def listen(event):
        source = event.source
        if source is None:
            return
        if event.type == "object:property-change:accessible-name":
            if source.getRoleName() == "status bar":
                heard["name"].append(source.name)
        elif event.type == "object:state-changed:checked":
            heard["checked"].append([source.name, event.detail1])
        elif event.type == "object:state-changed:focused" and event.detail1 == 1:
            parent = source.parent
            heard["focused"].append([source.getRoleName(), source.name,
                                     parent.name if parent is not None else None])
        elif event.type == "object:state-changed:showing" and event.detail1 == 1:
            if source.getRoleName() == "notification":
                parent = source.parent
                heard["shown"].append([source.name,
                                       parent.getRoleName() if parent is not None else None])
        elif event.type == "object:text-selection-changed":
            heard["selection"].append(source.name)

    kinds = ["object:state-changed:checked", "object:state-changed:focused",
             "object:property-change:accessible-name", "object:state-changed:showing",
             "object:text-selection-changed"]
    for kind in kinds:
        pyatspi.Registry.registerEventListener(listen, kind)

    message = "Bitmask copied to clipboard."

    def heard_message():
        if message in heard["name"]:
            return True
        do_action(copy, "Press")
        return False

    report["status_event"] = bool(wait_for(heard_message, pause=0.5))

    def announced(words):
        return any(name == words for name, _ in heard["shown"])

    report["copy_announced"] = bool(wait_for(lambda: announced(message)))
    report["announcement_parents"] = sorted({parent for _, parent in heard["shown"]})

    # The field reads whole: one attribute run over all of its text.
    text = field.queryText()
    attributes, run_start, run_end = text.getAttributes(0)
    report["field"] = {
        "text": text.getText(0, -1),
        "count": text.characterCount,
        "run": [run_start, run_end],
        "line": list(text.getTextAtOffset(3, pyatspi.TEXT_BOUNDARY_LINE_START)),
        "states": states(field),
    }

    report["mask_before"] = text_of(field)
    report["toggled"] = bool(do_action(segment, "Toggle"))
    report["checked_after"] = bool(wait_for(
        lambda: pyatspi.STATE_CHECKED in segment.getState().getStates()))
    report["checked_event"] = bool(wait_for(lambda: ["Segment A, top", 1] in heard["checked"]))
    report["mask_after"] = wait_for(
        lambda: text_of(field) if text_of(field) != report["mask_before"] else None)
    report["toggle_announced"] = bool(wait_for(lambda: announced("Digit 1 mask 0b00000001.")))

    # The keyboard: the window takes the X input focus, and F6 goes to digit 1's first segment.
    # A key that came before the window was active is lost; F6 is pressed again until the focus
    # is heard (a lost one never entered a display, so the first heard is still digit 1's).
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quillet$",
                    "windowfocus", "--sync"], check=False, timeout=DEADLINE_SECONDS)

    def heard_focus():
        if any(f[0] == "check box" for f in heard["focused"]):
            return True
        subprocess.run(["xdotool", "key", "F6"], check=False, timeout=DEADLINE_SECONDS)
        return False

    wait_for(heard_focus, pause=0.5)
    boxes = [f for f in heard["focused"] if f[0] == "check box"]
    report["first_focused"] = boxes[0] if boxes else None
    subprocess.run(["xdotool", "key", "Escape"], check=False, timeout=DEADLINE_SECONDS)

    # A text the matrix refuses, typed in its field and confirmed with Return.
    matrix = find(app, "text", "Matrix mask")
    refused = "0x1G,zz"
    error = "ERROR - expecting an array of 8 values (separated by commas)."
    matrix.queryEditableText().setTextContents(refused)
    matrix.queryComponent().grabFocus()
    wait_for(lambda: pyatspi.STATE_FOCUSED in matrix.getState().getStates())
    report["usage"] = matrix.description

    def heard_error():
        if announced(error):
            return True
        subprocess.run(["xdotool", "key", "Return"], check=False, timeout=DEADLINE_SECONDS)
        return False

    report["error_announced"] = bool(wait_for(heard_error, pause=0.5))
    report["refused_description"] = wait_for(
        lambda: matrix.description if matrix.description != report["usage"] else None)
    matrix.queryEditableText().setTextContents("1,2,3,4,5,6,7,8")
    report["mended_description"] = wait_for(
        lambda: matrix.description if matrix.description == report["usage"] else None)

    # Tab from the digit 2 field to the digit 1 field and back: each field selects its text as
    # the focus comes and drops the selection as it goes, which is no news for a reader.
    digit2 = find(app, "text", "Digit 2 mask")
    digit2.queryComponent().grabFocus()
    wait_for(lambda: pyatspi.STATE_FOCUSED in digit2.getState().getStates())
    del heard["selection"][:]
    heard_fields = len(heard["focused"])
    for key in ["shift+Tab", "Tab"]:
        subprocess.run(["xdotool", "key", key], check=False, timeout=DEADLINE_SECONDS)
    # The program tells of each field's focus after whatever it told of the selections on the
    # way, and news arrives in the order sent: once the second focus is heard, so is the rest.
    report["tabbed"] = bool(wait_for(
        lambda: [f[1] for f in heard["focused"][heard_fields:]] == ["Digit 1 mask",
                                                                   "Digit 2 mask"]))
    report["selection_news"] = heard["selection"]

    for kind in kinds:
        pyatspi.Registry.deregisterEventListener(listen, kind)
    report["heard"] = {kind: values[:5] for kind, values in heard.items()}

    version = find(app, "push button", "Version 1.22 (12 Jun 2024)")
    report["version_pressed"] = bool(version is not None and do_action(version, "Press"))
    dialog = wait_for(lambda: find(app, "dialog", "About Quillet"))
    if dialog is not None:
        report["about"] = walk(dialog, [], [])
    print(json.dumps(report))


if __name__ == "__main__":
    main()
