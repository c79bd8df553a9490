"""Orca on the real avdesk (orca_demo.py's start-up) and the participant picker: opening it says the dialog, its search
narrows the list to the person looked for (entering the list says one row), someone joins while it is open, Return
confirms the person onto the output and Escape cancels; then, with the picker closed, people join and leave and the
room's list is sent again, and nothing of the picker is said.

    under_orca.sh python3 orca_picker.py <source folder> <build folder>
"""

import subprocess
import sys
import time

from orca_demo import Demo, DemoFailed, run_test
from orca_speech import Speech, SpeechFailed

PICKER = "Select participant"


def is_stop(u):
    """What Orca says of a control the keys reach."""
    return u.startswith("table with") or any(u.endswith(r) for r in (" check box not checked.", " check box checked.",
                                                                      " push button.", " text.", "text."))


def picker_shown():
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % PICKER],
                          capture_output=True, text=True).stdout.split()


def wait(what, test, timeout=10.0):
    end = time.monotonic() + timeout
    while not test():
        if time.monotonic() > end:
            raise DemoFailed("%s: not within %.0f s" % (what, timeout))
        time.sleep(0.05)


def open_picker(demo, speech):
    mark = speech.mark()
    demo.drive("press", "NDI outputs", "1", "Selection")
    wait("the picker to open", picker_shown)
    # The screen's focus to the picker, as a window manager gives it to a new window; given again (as Alt+Tab would)
    # while Orca has not said it, on a loaded machine the window may take it late.
    for attempt in range(4):
        subprocess.run(["xdotool", "windowfocus", "--sync", picker_shown()[0]], check=True)
        try:
            speech.wait_for(lambda u: PICKER in u, since=mark, timeout=6.0)
            return mark
        except SpeechFailed:
            if attempt == 3:
                raise SpeechFailed("the picker was not said once given the focus; last said: %r"
                                   % speech.since(0)[-8:])


def close_picker(demo, speech, key):
    speech.key(key)
    wait("the picker to close", lambda: not picker_shown())
    speech.focus(demo.pid)  # without a window manager the screen's focus went to its root


def follow_window(demo, speech):
    """Once Orca is on the window, NDI output 1 made a participant's (its picker opens from its Selection cell)."""
    speech.wait_ready()
    speech.focus(demo.pid)
    # Orca follows the window once it said one of its stops: Tab until it does.
    for attempt in range(20):
        mark = speech.mark()
        speech.key("Tab")
        try:
            speech.wait_for(is_stop, since=mark, timeout=3.0)
            break
        except SpeechFailed:
            if attempt == 19:
                raise
    demo.drive("choose", "NDI outputs", "1", "Content", "Participant")


def main():
    repo, build = sys.argv[1:3]
    speech = Speech()
    faults = []
    with Demo(repo, build) as demo:
        follow_window(demo, speech)

        # Entering, a search (the list narrows to one row), a join while open, and Return on the person in the list.
        opened = open_picker(demo, speech)
        speech.type_text("Ben")
        entered = None
        for _ in range(12):
            # One stop at a time, its speech whole before the next Tab.
            mark = speech.mark()
            speech.key("Tab")
            try:
                speech.wait_for(is_stop, since=mark, timeout=3.0)
            except SpeechFailed:
                continue
            stops = [u for u in speech.quiet_since(mark, 0.5) if is_stop(u)]
            if stops and stops[-1].startswith("table with"):
                entered = stops[-1]
                break
        if not entered:
            raise DemoFailed("Tab from the search never entered the list: %r" % speech.since(opened))
        if not entered.startswith("table with 1 row 7 columns"):
            faults.append("the search for Ben did not leave one row: %r" % entered)
        demo.room(1, "participant add %d Ben Stone" % (300 << 10))
        speech.key("Return")
        wait("the picker to close", lambda: not picker_shown())
        speech.focus(demo.pid)
        demo.drive("expect-cell", "NDI outputs", "1", "Selection", "Ben Carter")
        said = speech.quiet_since(opened, 0.5)
        print("entering, searching and confirming, Orca said:", said)

        # Cancel keeps what the output has.
        opened = open_picker(demo, speech)
        cancelled = speech.mark()
        close_picker(demo, speech, "Escape")
        demo.drive("expect-cell", "NDI outputs", "1", "Selection", "Ben Carter")
        # What Orca says of the main window, focused again, is said before the churn starts.
        speech.wait_for(lambda u: "frame" in u, since=cancelled)
        print("Cancel, Orca said:", speech.quiet_since(opened, 1.5))

        # The picker closed, with Ben chosen in it: people join and leave, and the room's list is sent again.
        mark = speech.mark()
        for command in ("participants add 10", "participants leave 4", "participants notify", "participants add 6",
                        "participants leave 8", "participants notify"):
            demo.room(1, command)
        said = speech.quiet_since(mark, 2.0)
        print("churn with the picker closed, Orca said:", said)
        spoken = [u for u in said if PICKER in u or "7 columns" in u]
        if spoken:
            faults.append("the closed picker was spoken of: %r" % spoken)
    return faults


if __name__ == "__main__":
    run_test(main)
