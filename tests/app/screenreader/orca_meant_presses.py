"""Orca on the real avdesk (orca_demo.py's start-up) and an operator's keys that meet what the program does: a meeting
number typed into Meeting ID as the room starts its own meeting, a double press on the tab's "×" and Delete then Space
on a tab, both of which open the "Unpair room" question, and the presses an operator means right after his own move:
Space on Select Cameras right after Escape closed its dialog, Space right after choosing "NDI Outputs" in the Outputs
menu, and Space in the list the operator has just opened.

- Typing on after the room took Meeting ID away: the keys land on Leave Meeting, which takes none of them while the
  typing goes on (the room is asked nothing), and once the typing stops Orca says what the field holds and what was
  typed after it went; a press after that pause is the operator's and leaves the meeting.
- The question opened under a double press is not answered by the second press: it stays open, unpaired nothing, and
  Orca says it as it opens.
- A press right after Escape, a menu choice or a list opened is taken, and no "Press not taken" is said.

    under_orca.sh python3 orca_meant_presses.py <source folder> <build folder>

With AVDESK_TEST_PICTURES set, pictures of the screen at each step are saved there.
"""

import subprocess
import sys
import threading
import time

from orca_demo import Demo, DemoFailed, run_test  # noqa: E402
from orca_keys import follow_window, focused, keys_to, picture, requests, wait  # noqa: E402
from orca_presses import Keyboard, avdesk_log, window_named  # noqa: E402
from orca_speech import Speech  # noqa: E402

REFUSED = "Press not taken"
QUESTION = "Unpair room"
KEYSYMS = {" ": 0x20, "Escape": 0xFF1B, "Delete": 0xFFFF, "Return": 0xFF0D, "Down": 0xFF54}


class Keys(Keyboard):
    """Keys at the operator's own pace through the X server's test extension."""

    def press(self, name):
        code = self.x11.XKeysymToKeycode(self.display, KEYSYMS.get(name) or ord(name))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XFlush(self.display)

    def type(self, text, apart):
        for c in text:
            self.press(c)
            time.sleep(apart)


def main():
    repo, build = sys.argv[1:3]
    faults = []
    keys = Keys()
    with Demo(repo, build) as demo:
        demo.room(1, "meeting end")
        demo.drive("wait-text", "Not in meeting")
        speech = Speech()
        follow_window(speech, demo)

        def notified(said, text):
            return [u for u in said if u.startswith("notification") and text in u]

        def sent_since(before, kind):
            return [line for line in requests(demo)[before:] if kind in line]

        def keys_on(name):
            return (focused(demo.pid) or ("", ""))[1] == name

        def focus_window(title):
            """The window manager's part: a window that opens takes the X focus (Qt gives it the keys then)."""
            wait("%s to open" % title, lambda: window_named(title), 10.0)
            subprocess.run(["xdotool", "windowfocus", "--sync", window_named(title)[0]], check=True)

        def close_with_escape(title):
            keys.press("Escape")
            wait("%s to close" % title, lambda: not window_named(title))
            speech.focus(demo.pid)

        # 1. A meeting number typed at five keys a second into Meeting ID; the room starts its own meeting half a
        # second in. The keys jump to Leave Meeting; nothing typed after it (the spaces among it) leaves the meeting.
        # The operator types on for seven keys after the jump (however long the room takes to start).
        keys_to(speech, demo.pid, "Tab", "Meeting ID", 60)
        time.sleep(0.5)
        before, mark = len(requests(demo)), speech.mark()
        jumped = threading.Event()

        def operator():
            after = None
            for i in range(200):
                keys.press("811 220 033 "[i % 12])
                if after is None and jumped.is_set():
                    after = i
                if after is not None and i - after >= 7:
                    return
                time.sleep(0.2)

        typing = threading.Thread(target=operator)
        typing.start()
        time.sleep(0.5)
        demo.room(1, "meeting start 811220055 Stand-up")
        try:
            wait("the keys to jump to Leave Meeting", lambda: keys_on("Leave Meeting"), 15.0)
        finally:
            jumped.set()
            typing.join()
        said = speech.quiet_since(mark, 2.5)
        picture(build, "typing-cut-off")
        print("typing as the room started its meeting, Orca said: %r" % said)
        if sent_since(before, "MT_EXIT_MEETING"):
            faults.append("a key typed for Meeting ID left the meeting: %r" % sent_since(before, "MT_EXIT_MEETING"))
        if not keys_on("Leave Meeting"):
            faults.append("the keys are not on Leave Meeting after the room's start: %r" % (focused(demo.pid),))
        words = notified(said, "Meeting ID went away as you typed: it holds 811")
        print("what went, said: %r" % words)
        if not words:
            faults.append("what Meeting ID held and what was typed after it went were not said: %r" % said)
        elif "Not entered:" not in words[0]:
            faults.append("the keys typed after Meeting ID went were not said: %r" % words)
        # Past the pause the operator's own press is taken.
        if keys_on("Leave Meeting"):
            before = len(requests(demo))
            keys.press(" ")
            if not speech.wait_until(lambda: sent_since(before, "MT_EXIT_MEETING"), 10.0):
                faults.append("Space on Leave Meeting after the typing stopped was not taken")
        wait("the keys to come to Join Meeting", lambda: keys_on("Join Meeting"), 15.0)
        demo.room(1, "meeting start 811220055 Stand-up")
        wait("the keys to come to Leave Meeting", lambda: keys_on("Leave Meeting"), 15.0)
        speech.quiet_since(speech.mark(), 1.0)

        # 2. Space on Select Cameras 0.15 s after Escape closed its dialog opens it again.
        keys_to(speech, demo.pid, "shift+Tab", "Select Cameras", 4)
        time.sleep(0.5)
        keys.press(" ")
        focus_window("Camera Selection")
        speech.quiet_since(speech.mark(), 1.0)
        mark = speech.mark()
        keys.press("Escape")
        wait("Camera Selection to close", lambda: not window_named("Camera Selection"))
        escaped = time.monotonic()
        speech.focus(demo.pid)
        time.sleep(max(0.0, 0.15 - (time.monotonic() - escaped)))
        keys.press(" ")
        reopened = speech.wait_until(lambda: window_named("Camera Selection"), 3.0)
        said = speech.quiet_since(mark, 1.5)
        picture(build, "meant-press-after-escape")
        print("Space right after Escape closed Camera Selection, Orca said: %r" % said)
        if not reopened:
            faults.append("Space right after Escape did not open Camera Selection again: %r" % said)
        if notified(said, REFUSED):
            faults.append("the press right after Escape was refused: %r" % notified(said, REFUSED))
        if reopened:
            focus_window("Camera Selection")
            close_with_escape("Camera Selection")

        # 3. The Outputs menu: "NDI Outputs" chosen, Space 0.15 s later on the control the keys came to opens its
        # list, and Space in that list 0.15 s after it opened is not refused.
        keys_to(speech, demo.pid, "Tab", "Outputs", 30)
        time.sleep(0.5)
        mark = speech.mark()
        keys.press(" ")
        time.sleep(0.5)
        for _ in range(4):
            keys.press("Down")
            said = speech.quiet_since(speech.mark(), 0.5)
            if said and "NDI Outputs" in said[-1]:
                break
        else:
            raise DemoFailed("the Outputs menu never said NDI Outputs: %r" % speech.since(mark))
        keys.press("Return")
        time.sleep(0.15)
        keys.press(" ")
        time.sleep(0.15)
        keys.press(" ")
        said = speech.quiet_since(mark, 1.5)
        picture(build, "meant-press-after-menu-choice")
        print("NDI Outputs chosen, then Space twice, Orca said: %r" % said)
        if notified(said, REFUSED):
            faults.append("a press right after the menu choice or in the list opened was refused: %r" % said)
        if not [u for u in said if u.startswith("List with")]:
            faults.append("Space after the menu choice did not open the control's list: %r" % said)
        keys.press("Escape")
        speech.quiet_since(speech.mark(), 1.0)

        # 4. The tab's "×": Space twice 0.15 s apart opens the question and does not answer it.
        keys_to(speech, demo.pid, "Tab", "Remove room Board room", 60)
        time.sleep(0.5)
        for opening in ("Space", "Delete"):
            if opening == "Delete":
                # From the "×" back to the tab itself.
                speech.key("shift+Tab")
                speech.quiet_since(speech.mark(), 1.0)
                if "page tab" not in (focused(demo.pid) or ("", ""))[0]:
                    raise DemoFailed("Shift+Tab from the cross did not reach the tabs: %r" % (focused(demo.pid),))
            mark, logged = speech.mark(), len(avdesk_log(demo))
            pressed = time.monotonic()
            keys.press(" " if opening == "Space" else "Delete")
            focus_window(QUESTION)
            time.sleep(max(0.0, 0.15 - (time.monotonic() - pressed)))
            keys.press(" ")
            said = speech.quiet_since(mark, 2.0)
            picture(build, "question-after-%s-and-space" % opening.lower())
            print("%s, then Space, on the room's tab: Orca said %r" % (opening, said))
            if not [u for u in said if "Unpair" in u and "Board room" in u]:
                faults.append("the question opened by %s was not said: %r" % (opening, said))
            if [line for line in avdesk_log(demo)[logged:] if "Unpairing from room" in line]:
                faults.append("the room was unpaired by %s then Space" % opening)
            if not window_named(QUESTION):
                faults.append("the second press after %s answered the question %r: %r" % (opening, QUESTION, said))
                speech.focus(demo.pid)
                continue
            if not notified(said, REFUSED):
                faults.append("the press refused in the question was not said: %r" % said)
            # Escape keeps the room; Space right after it, on the "×" again, is the operator's and asks again.
            mark = speech.mark()
            close_with_escape(QUESTION)
            if opening == "Space":
                keys.press(" ")
                asked_again = speech.wait_until(lambda: window_named(QUESTION), 3.0)
                said = speech.quiet_since(mark, 1.0)
                if not asked_again or notified(said, REFUSED):
                    faults.append("Space on the tab's cross right after Escape was refused: %r" % said)
                if asked_again:
                    focus_window(QUESTION)
                    close_with_escape(QUESTION)
        if faults:
            print("everything Orca said:", speech.since(0))
    return faults


if __name__ == "__main__":
    run_test(main)
