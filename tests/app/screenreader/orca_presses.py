"""Orca on the real avdesk (orca_demo.py's start-up) and an impatient operator: Space twice, 0.2 s apart, on every button
of the room page and of the dialogs it opens (the pair dialog, the participant picker, the camera and microphone
choices), and a press racing a change the room makes by itself. The first press is taken and said as it is taken
("Loading...", "Joining", "Pairing..."); the second acts on nothing: the simulated room receives nothing more than the
first press asked for (it records every request), avdesk asks nothing more of the web or the room (its log), and no
dialog opens again. A press refused because the keys had just come to a control is said.

    under_orca.sh python3 orca_presses.py <source folder> <build folder>

With AVDESK_TEST_PICTURES set, pictures of the screen after each double press are saved there.
"""

import ctypes
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from orca_demo import Demo, DemoFailed, run_test  # noqa: E402
from orca_keys import follow_window, focused, focused_object, keys_to, picture, requests, wait  # noqa: E402
from orca_speech import Speech  # noqa: E402

MEETING = "811220033"
REFUSED = "Press not taken"


class Keyboard:
    """Presses Space at once through the X server's test extension (an xdotool process takes tens of milliseconds to
    start; a press racing a change must come as the operator's does)."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise DemoFailed("no X display for the test's keys")
        self.space_code = self.x11.XKeysymToKeycode(self.display, 0x20)

    def space(self):
        self.xtst.XTestFakeKeyEvent(self.display, self.space_code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, self.space_code, 0, 0)
        self.x11.XFlush(self.display)

    def space_twice(self, apart=0.2):
        self.space()
        time.sleep(apart)  # the operator's rhythm, not a wait for the program
        self.space()


def avdesk_log(demo):
    with open(os.path.join(demo.work, "avdesk.log"), errors="replace") as f:
        return f.read().split("\n")


def window_named(title):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                          capture_output=True, text=True).stdout.split()


def when_keys_reach(beside, name, timeout=15.0):
    """Waits until the control called `name` among the siblings of the accessible `beside` has the keys, asking the
    window itself every few milliseconds (what Orca says of it comes later, and later still on a loaded machine)."""
    bar = beside.get_parent()
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            for j in range(bar.get_child_count()):
                c = bar.get_child_at_index(j)
                if c is None:
                    continue
                c.clear_cache()
                if (c.get_name() or "").strip() == name and c.get_state_set().contains(Atspi.StateType.FOCUSED):
                    return
        except gi.repository.GLib.Error:
            pass
        time.sleep(0.005)
    raise DemoFailed("the keys did not reach %r within %.0f s" % (name, timeout))


def main():
    repo, build = sys.argv[1:3]
    faults = []
    keyboard = Keyboard()
    with Demo(repo, build) as demo:
        speech = Speech()
        follow_window(speech, demo)

        def sent_since(before):
            return requests(demo)[before:]

        def asked(lines, kind):
            return [line for line in lines if kind in line]

        def said_as_notification(said, text):
            return [u for u in said if u.startswith("notification") and text in u]

        def double_press(what, picture_name, settled, quiet=1.5):
            """Space twice on the control with the keys; what Orca said, what the first room received and the lines
            avdesk logged meanwhile, once settled() holds and Orca is quiet."""
            before, logged = len(requests(demo)), len(avdesk_log(demo))
            mark = speech.mark()
            keyboard.space_twice()
            if not speech.wait_until(settled, 30.0):
                faults.append("%s: not answered within 30 s (the keys are on %r)" % (what, focused(demo.pid)))
            said = speech.quiet_since(mark, quiet)
            picture(build, picture_name)
            print("%s, Orca said: %r" % (what, said))
            return said, sent_since(before), avdesk_log(demo)[logged:]

        def keys_on(name):
            return (focused(demo.pid) or ("", ""))[1] == name

        # Open Web KRC in the meeting: one request for the web controller, "Loading..." said as the press is taken.
        keys_to(speech, demo.pid, "shift+Tab", "Open Web KRC", 12)
        said, sent, logged = double_press(
            "Space twice on Open Web KRC", "presses-open-web-krc",
            lambda: any("opening webkrc" in line for line in avdesk_log(demo)[-200:]))
        opened = [line for line in logged if "opening webkrc" in line]
        if len(opened) != 1:
            faults.append("Open Web KRC opened the web controller %d times: %r" % (len(opened), opened))
        if not said_as_notification(said, "Loading..."):
            faults.append("the press on Open Web KRC was not said as taken: %r" % said)
        if asked(sent, "MT_"):
            faults.append("Open Web KRC sent the room %r" % sent)

        # Leave Meeting: the room leaves once; the keys come to Join Meeting, which takes no press meant for Leave
        # (with the field empty it would show "Enter a meeting id.").
        keys_to(speech, demo.pid, "Tab", "Leave Meeting", 12)
        said, sent, _ = double_press("Space twice on Leave Meeting", "presses-leave-meeting",
                                     lambda: keys_on("Join Meeting") or window_named("Enter a meeting id."))
        if len(asked(sent, "MT_EXIT_MEETING")) != 1 or asked(sent, "PT_JOIN_MEETING"):
            faults.append("Space twice on Leave Meeting sent the room %r" % sent)
        if any("Enter a meeting id" in u for u in said) or window_named("Enter a meeting id."):
            faults.append("the second press on Leave Meeting reached Join Meeting: %r" % said)
        if not said_as_notification(said, REFUSED):
            faults.append("the refused press on Join Meeting was not said: %r" % said)
        for title in ("Enter a meeting id.",):
            for window in window_named(title):
                subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "Return"], check=False)
        speech.focus(demo.pid)

        # Join Meeting with a number: the room is asked once, "Joining" said as the press is taken.
        keys_to(speech, demo.pid, "shift+Tab", "Meeting ID", 6)
        speech.type_text(MEETING)
        keys_to(speech, demo.pid, "Tab", "Join Meeting", 3)
        said, sent, _ = double_press("Space twice on Join Meeting", "presses-join-meeting",
                                     lambda: keys_on("Leave Meeting"))
        if len(asked(sent, "PT_JOIN_MEETING")) != 1 or asked(sent, "MT_EXIT_MEETING"):
            faults.append("Space twice on Join Meeting sent the room %r" % sent)
        if not said_as_notification(said, "Joining"):
            faults.append("the press on Join Meeting was not said as taken: %r" % said)

        # Presses racing what the room does by itself: with the keys on Leave Meeting the room ends its meeting (the
        # keys come to Join Meeting, the number still in the field), then with them on Join it starts one (they come
        # to Leave Meeting). A press as the keys arrive asks the room nothing.
        for change, command, arriving in (
                ("the room ends its meeting", "meeting end", "Join Meeting"),
                ("the room starts a meeting", "meeting start 811220055 Stand-up", "Leave Meeting")):
            speech.quiet_since(speech.mark(), 1.0)
            beside = focused_object(demo.pid)
            if beside is None:
                raise DemoFailed("no control has the keys before %s" % change)
            before, mark = len(requests(demo)), speech.mark()
            demo.room(1, command)
            when_keys_reach(beside, arriving)
            keyboard.space()
            said = speech.quiet_since(mark, 2.0)
            picture(build, "presses-race-" + command.split()[1])
            sent = sent_since(before)
            print("a press as %s, Orca said: %r; the room received: %r" % (change, said, sent))
            acted = asked(sent, "PT_JOIN_MEETING") + asked(sent, "MT_EXIT_MEETING")
            if acted:
                faults.append("a press as %s reached %s: %r" % (change, arriving, acted))
            if not said_as_notification(said, REFUSED):
                faults.append("the press refused as %s was not said: %r" % (change, said))

        # Unpair: the room is unpaired once and not paired again by the second press, which Pair would take.
        keys_to(speech, demo.pid, "shift+Tab", "Unpair", 12)
        said, sent, logged = double_press("Space twice on Unpair", "presses-unpair",
                                          lambda: keys_on("Pair to Kalo Room"))
        if [line for line in logged if "PairRoom for roomId" in line] or asked(sent, "PT_INIT_CONNECT"):
            faults.append("the second press on Unpair paired the room again: %r %r" % (logged, sent))

        # Pair: one pairing, "Pairing..." said as the press is taken; the keys go to Unpair, which takes no press.
        time.sleep(0.5)  # past the double-click time of the keys' arrival: the operator's own next press
        said, sent, logged = double_press("Space twice on Pair", "presses-pair", lambda: keys_on("Unpair"))
        if len([line for line in logged if "PairRoom for roomId" in line]) > 1:
            faults.append("Space twice on Pair paired %r" % [line for line in logged if "PairRoom" in line])
        if [line for line in logged if "Unpairing from room" in line]:
            faults.append("the second press on Pair unpaired the room: %r" % logged)
        if not said_as_notification(said, "Pairing"):
            faults.append("the press on Pair was not said as taken: %r" % said)
        speech.quiet_since(speech.mark(), 1.5)

        # The bar's dialogs, Select Cameras and Select Microphone: the first press opens the dialog (given the keys at
        # once, as a window manager gives them to a new window), the second changes nothing of the room's devices
        # (the dialog's first control would choose a camera or microphone again).
        for title, opener in (("Camera Selection", "Select Cameras"), ("Microphone Selection", "Select Microphone")):
            keys_to(speech, demo.pid, "Tab", opener, 10)
            time.sleep(0.5)
            mark, before = speech.mark(), len(requests(demo))
            keyboard.space()
            wait("%s to open" % title, lambda: window_named(title))
            subprocess.run(["xdotool", "windowfocus", "--sync", window_named(title)[0]], check=True)
            keyboard.space()
            said = speech.quiet_since(mark, 2.0)
            picture(build, "presses-" + opener.lower().replace(" ", "-"))
            sent = sent_since(before)
            print("Space twice on %s, Orca said: %r; the room received: %r" % (opener, said, sent))
            if sent:
                faults.append("the second press on %s sent the room %r" % (opener, sent))
            if not said_as_notification(said, REFUSED):
                faults.append("the press refused in %r was not said: %r" % (title, said))
            subprocess.run(["xdotool", "key", "Escape"], check=True)
            wait("%s to close" % title, lambda: not window_named(title))
            speech.focus(demo.pid)
            speech.quiet_since(speech.mark(), 1.0)

        # The dialogs: Add Rooms in the pair dialog, opened from the header, and Confirm in the participant picker.
        # Closing each gives the keys back to the button that opened it (given back at once, as a window manager
        # does); the second press does not open the dialog again.
        for title, opener, closer in (("Available Kalo Rooms", "Pair Kalo Rooms", "Add Rooms"),
                                      ("Select participant", None, "Confirm")):
            if opener:
                keys_to(speech, demo.pid, "Tab", opener, 20)
                time.sleep(0.5)
                mark = speech.mark()
                keyboard.space()
            else:
                demo.drive("choose", "NDI outputs", "1", "Content", "Participant")
                mark = speech.mark()
                demo.drive("press", "NDI outputs", "1", "Selection")
            wait("%s to open" % title, lambda: window_named(title))
            subprocess.run(["xdotool", "windowfocus", "--sync", window_named(title)[0]], check=True)
            speech.wait_for(title, since=mark, timeout=15.0)
            keys_to(speech, demo.pid, "Tab", closer, 30)
            time.sleep(0.5)
            mark, before = speech.mark(), len(requests(demo))
            keyboard.space()
            wait("%s to close" % title, lambda: not window_named(title))
            speech.focus(demo.pid)
            keyboard.space()
            said = speech.quiet_since(mark, 2.0)
            picture(build, "presses-" + closer.lower().replace(" ", "-"))
            print("Space twice on %s, Orca said: %r" % (closer, said))
            if window_named(title):
                faults.append("the second press on %s opened %r again" % (closer, title))
                subprocess.run(["xdotool", "windowfocus", "--sync", window_named(title)[0], "key", "Escape"],
                               check=False)
                speech.focus(demo.pid)
            if not said_as_notification(said, REFUSED):
                faults.append("the press refused after %s was not said: %r" % (closer, said))
            unasked = [line for line in sent_since(before) if "MT_" in line or "PT_" in line]
            if closer == "Add Rooms" and unasked:
                faults.append("Add Rooms with nothing changed sent the room %r" % unasked)

        if faults:
            print("everything Orca said:", speech.since(0))
    return faults


if __name__ == "__main__":
    run_test(main)
