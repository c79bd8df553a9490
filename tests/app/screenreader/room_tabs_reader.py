#!/usr/bin/python3
"""What Orca says of the room tabs and of a room's meeting, as under_orca.sh runs it:

    room_tabs_reader.py <avdesk-room-tabs-reader-host> <width> <height>

With the keys on the tabs, Right, Right and Left switch the room: Orca says each new room's tab, and nothing of any
other control (the keys stay on the tabs). Tab then reaches the tab's "×", said "Remove room <name>". The current
room then joins a meeting and leaves it: "In meeting" and "Not in meeting" are each said once, and the keys stay
where they are. Exits 1 when a line is not said, or said twice.
"""

import sys
import time

from atspi_host import Failed, run_host
from orca_speech import Speech, SpeechFailed


def nudged(speech, test, timeout=30.0):
    """Waits for test() while pressing Shift (which says nothing) every half second: Orca's file is written in blocks,
    and a line said when nothing else follows waits in Orca's buffer until more is written."""
    end = time.monotonic() + timeout
    while not test():
        if time.monotonic() > end:
            return False
        Speech.key("shift")
        time.sleep(0.5)
    return True


def said_once(speech, mark, text, announced=True):
    """Waits for the line, then for Orca to be quiet: the line was said once since the mark. An announcement is the
    line Orca says as a notification (before it, Orca may say where the notification is: its window and labels)."""
    said = (lambda u: u.startswith("notification") and text in u) if announced else (lambda u: text in u)
    if not nudged(speech, lambda: any(said(u) for u in speech.since(mark))):
        raise Failed("not said within 30 s: %r; said: %r" % (text, speech.since(mark)))
    # Whatever else follows is in the file once a few more blocks were written.
    for _ in range(4):
        Speech.key("shift")
        time.sleep(0.25)
    lines = [u for u in speech.quiet_since(mark, 1.0) if said(u)]
    if len(lines) != 1:
        raise Failed("%r said %d times: %r" % (text, len(lines), speech.since(mark)))
    print("said once: %r" % lines[0])
    return speech.since(mark)


def send(proc, line):
    proc.stdin.write(line + "\n")
    proc.stdin.flush()


def main():
    host, width, height = sys.argv[1], sys.argv[2], sys.argv[3]
    speech = Speech()
    speech.wait_ready()
    return run_host([host, width, height], lambda proc: read(proc, speech))


def read(proc, speech):
    names = [proc.stdout.readline().strip() for _ in range(3)]
    try:
        mark = speech.mark()
        speech.focus(proc.pid)
        speech.quiet_since(mark, 1.0)
        # Tab to the tabs: the first stop after the header's "Pair Kalo Rooms".
        for _ in range(6):
            mark = speech.mark()
            speech.key("Tab")
            nudged(speech, lambda: speech.since(mark), timeout=10.0)
            said = speech.quiet_since(mark, 1.0)
            if any("page tab" in u for u in said):
                break
        else:
            raise Failed("the tabs were not reached: %r" % said)

        for key, room in (("Right", names[1]), ("Right", names[2]), ("Left", names[1])):
            mark = speech.mark()
            speech.key(key)
            said = said_once(speech, mark, room, announced=False)
            if not any("page tab" in u for u in said):
                raise Failed("%s not said as a tab: %r" % (room, said))
            if any("Outputs" in u or "push button" in u for u in said):
                raise Failed("the keys left the tabs on %s: %r" % (key, said))

        mark = speech.mark()
        speech.key("Tab")
        said_once(speech, mark, "Remove room %s" % names[1], announced=False)
        speech.key("shift+Tab")
        speech.quiet_since(speech.mark(), 1.0)

        send(proc, "paired")
        speech.quiet_since(speech.mark(), 1.0)
        for line, text in (("joined", "In meeting"), ("left", "Not in meeting")):
            mark = speech.mark()
            send(proc, line)
            said = said_once(speech, mark, text)
            if any("page tab" in u or "push button" in u for u in said):
                raise Failed("the keys moved on %s: %r" % (line, said))
    except SpeechFailed as e:
        raise Failed(str(e))
    return 0


if __name__ == "__main__":
    sys.exit(main())
