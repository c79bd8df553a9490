"""Orca on the real avdesk (orca_demo.py's start-up): the text fields and the buttons that wait, as an operator meets
them by keyboard. The first room ends its meeting; the first Tab of the session onto Meeting ID says the field, and
the meeting number typed into it is read back whole when the keys come back to it. Space twice on Join: the room is
asked to join once, nothing else is said to have the keys, and they go to Leave Meeting. Then, in the meeting, Space twice on Open Web KRC: the keys stay on it, and the room receives no change
of its audio (the simulated room records every request it receives). Ctrl+Q then ends avdesk.

    under_orca.sh python3 orca_keys.py <source folder> <build folder>

With AVDESK_TEST_PICTURES set, pictures of the screen with the keys on Meeting ID, after Join and on Open Web KRC
are saved there.
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from orca_demo import Demo, DemoFailed, run_test  # noqa: E402
from orca_speech import Speech, SpeechFailed  # noqa: E402

MEETING = "811220033"


def focused(pid):
    """(role, name) of the control of the process that has the keys, or None (the tables' cells are not looked in)."""
    acc = focused_object(pid)
    try:
        return (acc.get_role_name(), (acc.get_name() or "").strip()) if acc else None
    except gi.repository.GLib.Error:
        return None


def focused_object(pid):
    """The accessible object of the control of the process that has the keys, or None."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is None or app.get_process_id() != pid:
                continue
        except gi.repository.GLib.Error:
            continue
        stack = [app]
        while stack:
            acc = stack.pop()
            try:
                states = acc.get_state_set()
                if acc is not app and states.contains(Atspi.StateType.FOCUSED):
                    return acc
                if acc is not app and (acc.get_role_name() == "table" or not states.contains(Atspi.StateType.SHOWING)):
                    continue
                stack.extend(c for c in (acc.get_child_at_index(j) for j in range(acc.get_child_count())) if c)
            except gi.repository.GLib.Error:
                continue
    return None


def wait(what, test, timeout=15.0):
    end = time.monotonic() + timeout
    while not test():
        if time.monotonic() > end:
            raise DemoFailed("%s: not within %.0f s" % (what, timeout))
        time.sleep(0.1)


def keys_to(speech, pid, key, name, most):
    """Presses the key until the control named `name` has the keys (as the accessibility bus has it, whatever Orca
    said); the speech's mark at the last press."""
    for _ in range(most):
        mark = speech.mark()
        speech.key(key)
        speech.quiet_since(mark, 0.6)
        now = focused(pid)
        if now and now[1] == name:
            return mark
    raise DemoFailed("%s %d times never reached %r (the keys are on %r)" % (key, most, name, focused(pid)))


def heard(speech, mark, test, timeout=10.0):
    """What Orca said from the mark on, once it said what test() holds for (on a loaded machine it may take seconds)
    or the time-out passed, and then was quiet."""
    try:
        speech.wait_for(test, since=mark, timeout=timeout)
    except SpeechFailed:
        pass
    return speech.quiet_since(mark, 1.0)


def picture(build, name):
    folder = os.environ.get("AVDESK_TEST_PICTURES")
    if folder:
        subprocess.run([os.path.join(build, "bin", "krc-screenshot"), os.path.join(folder, name + ".png")], check=False)


def space_twice(speech, demo, build, picture_name, settled, quiet):
    """Space twice, as one presses again when nothing seems to happen: what Orca said, and the requests the first
    room received, once settled() holds."""
    before = len(requests(demo))
    mark = speech.mark()
    speech.key("space", "space")
    picture(build, picture_name)
    wait("the press to be answered", settled, 30.0)
    return speech.quiet_since(mark, quiet), requests(demo)[before:]


def ended(pid):
    """Whether the process has ended (a zombie not yet reaped has)."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except OSError:
        return True


def requests(demo):
    """The requests the first room received so far, one JSON line each, less the meeting list requests the session
    sends on its own to a room that has been quiet (the quiet-link probe, over the broker too), which no key sends."""
    with open(os.path.join(demo.work, "sim1.out")) as f:
        return [line for line in f.read().split("\n")
                if line.startswith("{") and '"kind"' in line and '"eventName":"PT_LIST_MEETING"' not in line]


def follow_window(speech, demo):
    """Orca ready and following avdesk's window. It follows the window once it said one of its stops: Shift+Tab and
    Tab (from the header's first control to the bar's last and back, past no text field) until it does; on a loaded
    machine Orca takes a while to read the window first."""
    speech.wait_ready()
    speech.focus(demo.pid)
    end = time.monotonic() + 90.0
    for attempt in range(1000):
        mark = speech.mark()
        speech.key("shift+Tab")
        speech.key("Tab")
        if speech.quiet_since(mark, 1.5):
            break
        if time.monotonic() > end:
            raise DemoFailed("Orca said nothing of the window within 90 s")
        if attempt % 4 == 3:
            speech.focus(demo.pid)
    if (focused(demo.pid) or ("", ""))[1] in ("Meeting ID", "Passcode"):
        raise DemoFailed("the keys reached the text fields before the test did")


def main():
    repo, build = sys.argv[1:3]
    faults = []
    with Demo(repo, build) as demo:
        demo.room(1, "meeting end")
        demo.drive("wait-text", "Not in meeting")
        speech = Speech()
        follow_window(speech, demo)

        # The first visit of the session to Meeting ID.
        said = heard(speech, keys_to(speech, demo.pid, "Tab", "Meeting ID", 60),
                     lambda u: u.startswith("Meeting ID text"))
        print("the first Tab onto Meeting ID, Orca said:", said)
        if not any(u.startswith("Meeting ID text") for u in said):
            faults.append("the first visit to Meeting ID was not said: %r" % said)
        picture(build, "meeting-id-with-the-keys")

        # What was typed, read back whole when the keys come back.
        speech.type_text(MEETING)
        # Shift+Tab said before the keys go back, or Orca skips the stop.
        speech.wait_for("Select Microphone", since=keys_to(speech, demo.pid, "shift+Tab", "Select Microphone", 1))
        said = heard(speech, keys_to(speech, demo.pid, "Tab", "Meeting ID", 1),
                     lambda u: u.startswith(MEETING + " selected"))
        print("back on Meeting ID after typing, Orca said:", said)
        if not any(u.startswith(MEETING + " selected") for u in said):
            faults.append("the meeting number was not read back whole: %r" % said)

        # Join by keyboard: the button keeps the keys while it waits, a second Space joins nothing more, and the keys
        # go to Leave Meeting once the room is in (what the button says while it waits is said when the wait is long
        # enough for Orca to take it; the simulated room answers at once).
        keys_to(speech, demo.pid, "Tab", "Join Meeting", 3)
        said, sent = space_twice(speech, demo, build, "join-meeting-pressed",
                                 lambda: (focused(demo.pid) or ("", ""))[1] == "Leave Meeting", 1.0)
        print("Space twice on Join, Orca said:", said)
        joins = [line for line in sent if "PT_JOIN_MEETING" in line]
        if len(joins) != 1:
            faults.append("the room was asked to join %d times: %r" % (len(joins), joins))
        leaves = [line for line in sent if "MT_EXIT_MEETING" in line]
        if leaves:
            faults.append("the second Space left the meeting: %r" % leaves)
        # (What the window says, the press taken and a press refused, is a notification, not a move of the keys.)
        others = [u for u in said if not (u.startswith("Joining") or u.startswith("Join Meeting") or
                                          u.startswith("Leave Meeting") or u == "layered pane" or "meeting" in u or
                                          u.startswith("notification"))]
        if others:
            faults.append("the keys went elsewhere while Join waited: %r" % others)

        # Space twice on Open Web KRC in the meeting (the web answers at once): the keys stay on the button, and the
        # room's audio is not touched.
        keys_to(speech, demo.pid, "shift+Tab", "Open Web KRC", 10)
        said, sent = space_twice(speech, demo, build, "open-web-krc-pressed", lambda: True, 2.0)
        print("Space twice on Open Web KRC, Orca said:", said)
        audio = [line for line in sent if "MT_UPDATE_MY_AUDIO" in line]
        if audio:
            faults.append("the room's audio was changed: %r" % audio)
        now = focused(demo.pid)
        if not now or now[1] != "Open Web KRC":
            faults.append("the keys left Open Web KRC: %r" % (now,))
        moved = [u for u in said if not u.startswith(("Loading", "Open Web KRC", "notification"))]
        if moved:
            faults.append("the keys went on while it loaded: %r" % moved)

        # Ctrl+Q quits.
        speech.key("ctrl+q")
        try:
            wait("avdesk to quit", lambda: ended(demo.pid), 30.0)
        except DemoFailed as e:
            faults.append(str(e))
        if faults:
            print("everything Orca said:", speech.since(0))
    return faults


if __name__ == "__main__":
    run_test(main)
