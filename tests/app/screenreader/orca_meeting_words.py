"""Orca on the real avdesk (orca_demo.py's start-up) and the meeting's start and end, whoever makes them: the room ends
its meeting by itself, the operator joins one by the keyboard (Meeting ID, Tab, Tab, Space on Join), the room ends it
and then starts one by itself. Each change is said once as a notification with the words the page shows ("In
meeting", "Not in meeting"), and no change brings Orca a flood of events it drops ("DELUGE" in its debug file).

    under_orca.sh python3 orca_meeting_words.py <source folder> <build folder>
"""

import os
import sys

from orca_demo import Demo, run_test
from orca_speech import Speech, SpeechFailed


def debug_lines():
    with open(os.environ["ORCA_SPEECH_LOG"], encoding="utf-8", errors="replace") as f:
        return f.read().split("\n")


def main():
    repo, build = sys.argv[1:3]
    speech = Speech()
    faults = []

    def once(what, text, act):
        """Runs act, then checks that text was said once as a notification and that Orca met no deluge meanwhile."""
        lines = len(debug_lines())
        mark = speech.mark()
        act()
        try:
            said = speech.said_once(mark, text)
        except SpeechFailed as e:
            faults.append("%s: %s" % (what, e))
            return
        deluge = [line for line in debug_lines()[lines:] if "DELUGE" in line]
        if deluge:
            faults.append("%s: Orca dropped events (%d lines, first %r)" % (what, len(deluge), deluge[0]))
        print("%s: said %r" % (what, said))

    with Demo(repo, build) as demo:
        speech.wait_ready()
        speech.focus(demo.pid)
        # Orca follows the window once it said one of its stops; then back to the header's first control.
        speech.key_until("Tab", lambda u: "push button" in u or "page tab" in u, tries=10)
        speech.key_until("shift+Tab", lambda u: "Pair Kalo Rooms push button" in u, tries=20)
        # Shift+Tab from the header's first control goes to the last of the window as it reads: the bar's last.
        said = speech.key_until("shift+Tab", lambda u: "push button" in u or "combo box" in u)
        if not any(u.startswith("Leave Meeting push button") for u in said):
            faults.append("Shift+Tab from the header did not reach Leave Meeting: %r" % said)

        once("the room ends its meeting", "Not in meeting", lambda: demo.room(1, "meeting end"))
        # The keys were on Leave Meeting: they are on Join Meeting now. Meeting ID is two stops before it. On a loaded
        # machine Orca may still be reading the page's change: each step waits until it is quiet, and a step's words
        # may come late.
        speech.quiet_since(speech.mark(), 1.5)
        speech.key("shift+Tab")
        speech.key_until("shift+Tab", lambda u: u.startswith("Meeting ID"), timeout=10.0)
        speech.type_text("811220033")
        speech.key_until("Tab", lambda u: u.startswith("Passcode"), timeout=10.0)
        speech.key_until("Tab", lambda u: u.startswith("Join Meeting push button"), timeout=10.0)
        once("a join by the keyboard", "In meeting", lambda: speech.key("space"))

        once("the room ends the meeting joined", "Not in meeting", lambda: demo.room(1, "meeting end"))
        once("the room starts a meeting", "In meeting", lambda: demo.room(1, "meeting start 811220055 Stand-up"))
    return faults


if __name__ == "__main__":
    run_test(main)
