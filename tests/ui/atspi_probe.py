#!/usr/bin/python3
"""What a screen reader learns of Quillet over AT-SPI, printed as JSON for the test that runs it.

Run with DISPLAY and DBUS_SESSION_BUS_ADDRESS of the session Quillet runs in. Walks the
program's whole accessibility tree, toggles digit 1's segment A through its action and waits
for its check box and the digit 1 mask field to follow, then presses the digit 1 copy button
until the status bar's message arrives as an event, and last presses the version label.
Every wait has a deadline; what did not happen in time is reported, not raised.
"""
import json
import sys
import time

import pyatspi
from gi.repository import GLib

DEADLINE_SECONDS = float(sys.argv[1]) if len(sys.argv) > 1 else 60.0


def wait_for(condition, seconds=DEADLINE_SECONDS, pause=0.05):
    """Polls `condition` (letting events in meanwhile) until it holds or the deadline passes."""
    end = time.monotonic() + seconds
    while True:
        result = condition()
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
    if segment is None or field is None:
        report["error"] = "segment A of digit 1 or the digit 1 mask field not found"
        print(json.dumps(report))
        return
    report["mask_before"] = text_of(field)
    report["toggled"] = bool(do_action(segment, "Toggle"))
    report["checked_after"] = bool(wait_for(
        lambda: pyatspi.STATE_CHECKED in segment.getState().getStates()))
    report["mask_after"] = wait_for(
        lambda: text_of(field) if text_of(field) != report["mask_before"] else None)

    # The status bar's messages, as a screen reader listening for them receives them. The
    # program learns of a new listener over the bus, a moment after it registers: press until
    # the message comes.
    heard = []

    def listen(event):
        source = event.source
        if source is not None and source.getRoleName() == "status bar":
            heard.append(source.name)

    pyatspi.Registry.registerEventListener(listen, "object:property-change:accessible-name")
    copy = find(app, "push button", "Copy the digit 1 mask")
    message = "Bitmask copied to clipboard."

    def heard_message():
        if message in heard:
            return True
        do_action(copy, "Press")
        return False

    report["status_event"] = bool(wait_for(heard_message, pause=0.5))
    report["heard"] = heard[:5]
    pyatspi.Registry.deregisterEventListener(listen, "object:property-change:accessible-name")

    version = find(app, "push button", "Version 1.22 (12 Jun 2024)")
    report["version_pressed"] = bool(version is not None and do_action(version, "Press"))
    print(json.dumps(report))


if __name__ == "__main__":
    main()
