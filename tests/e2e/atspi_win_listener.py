#!/usr/bin/env python3
# Zandor tests: listens on the accessibility bus as a screen reader does, presses Start through
# AT-SPI and counts what the game announces: at a win exactly one notification that shows, named
# after the winner label. Run by test_win_announced_over_atspi.sh, which provides the X server
# and the buses. Usage: atspi_win_listener.py GAME
import os
import re
import signal
import subprocess
import sys

import pyatspi
from gi.repository import GLib

RACE_TIMEOUT_S = 150  # a race with drawn paces takes about ten seconds, rarely a minute
AFTER_WIN_S = 3  # judge ticks after the win (every 250 ms) that must announce nothing

game_path = sys.argv[1]
announcements = []  # names of the notifications that showed
failures = []
state = {"game": None, "start_pressed": False, "winner_label": None, "last_error": None}


def fail(message):
    failures.append(message)
    pyatspi.Registry.stop()


def on_showing(event):
    if not event.detail1:
        return
    try:
        if event.source.getRole() != pyatspi.ROLE_NOTIFICATION:
            return
        if event.host_application.get_process_id() != state["game"].pid:
            return
        announcements.append(event.source.name)
    except Exception as error:  # a stale object: report it, the count will tell
        failures.append("reading the notification failed: %s" % error)
    if len(announcements) == 1:
        GLib.timeout_add_seconds(AFTER_WIN_S, finish)


def find(root, predicate):
    return pyatspi.utils.findDescendant(root, predicate, True)  # breadth first


def game_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == state["game"].pid:
                return app
        except Exception:
            continue
    return None


def press_start():
    # Until the game has joined the bus and shown its window, try again.
    try:
        return try_press_start()
    except Exception as error:  # not there yet, or gone: try again; the timeout tells
        state["last_error"] = repr(error)
        return True


def try_press_start():
    if state["game"].poll() is not None:
        fail("the game ended before the race (status %s)" % state["game"].returncode)
        return False
    app = game_application()
    if app is None:
        return True
    start = find(app, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "Start")
    if start is None:
        return True
    action = start.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in ("press", "click"):
            action.doAction(i)
            state["start_pressed"] = True
            return False
    fail("the Start button offers no press action: %s"
         % [action.getName(i) for i in range(action.nActions)])
    return False


def finish():
    try:
        app = game_application()
        if app is not None:
            label = find(app, lambda o: o.getRole() == pyatspi.ROLE_LABEL
                         and (o.name or "").startswith("Winner:"))
            state["winner_label"] = label.name if label is not None else None
    except Exception as error:
        failures.append("reading the winner label failed: %r" % error)
    pyatspi.Registry.stop()
    return False


def timeout():
    fail("no announcement within %d s (Start pressed: %s; last error: %s)"
         % (RACE_TIMEOUT_S, state["start_pressed"], state["last_error"]))
    return False


pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
state["game"] = subprocess.Popen([game_path], env=env)
GLib.timeout_add(200, press_start)
GLib.timeout_add_seconds(RACE_TIMEOUT_S, timeout)
try:
    pyatspi.Registry.start()
finally:
    if state["game"].poll() is None:
        state["game"].send_signal(signal.SIGTERM)
        try:
            state["game"].wait(10)
        except subprocess.TimeoutExpired:
            state["game"].kill()
            state["game"].wait()

if not failures:
    if len(announcements) != 1:
        failures.append("expected exactly one announcement at the win, heard %r" % announcements)
    elif not re.fullmatch(r"Winner: Horse number (10|[1-9])", announcements[0]):
        failures.append("the announcement does not name the winner: %r" % announcements[0])
    elif announcements[0] != state["winner_label"]:
        failures.append("the announcement %r differs from the winner label %r"
                        % (announcements[0], state["winner_label"]))
for message in failures:
    print("FAIL: " + message, file=sys.stderr)
if not failures:
    print("PASS: announced once: %s" % announcements[0])
sys.exit(1 if failures else 0)
