#!/usr/bin/python3
"""What Orca says of the room tabs and of a room's meeting, as under_orca.sh runs it:

    room_tabs_reader.py <avdesk-room-tabs-reader-host> <width> <height>

With the keys on the tabs, Right, Right and Left switch the room: Orca says each new room's tab, and nothing of any
other control (the keys stay on the tabs). Tab then reaches the tab's "×", said "Remove room <name>". The current
room then joins a meeting and leaves it: "In meeting" and "Not in meeting" are each said once, and the keys stay
where they are. Exits 1 when a line is not said, or said twice.
"""

import sys

from atspi_host import Failed, run_host
from orca_speech import Speech, SpeechFailed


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
            speech.wait_until(lambda: speech.since(mark), timeout=10.0)
            said = speech.quiet_since(mark, 1.0)
            if any("page tab" in u for u in said):
                break
        else:
            raise Failed("the tabs were not reached: %r" % said)

        for key, room in (("Right", names[1]), ("Right", names[2]), ("Left", names[1])):
            mark = speech.mark()
            speech.key(key)
            said = speech.said_once(mark, room, announced=False)
            if not any("page tab" in u for u in said):
                raise Failed("%s not said as a tab: %r" % (room, said))
            if any("Outputs" in u or "push button" in u for u in said):
                raise Failed("the keys left the tabs on %s: %r" % (key, said))

        mark = speech.mark()
        speech.key("Tab")
        speech.said_once(mark, "Remove room %s" % names[1], announced=False)
        speech.key("shift+Tab")
        speech.quiet_since(speech.mark(), 1.0)

        send(proc, "paired")
        speech.quiet_since(speech.mark(), 1.0)
        for line, text in (("joined", "In meeting"), ("left", "Not in meeting")):
            mark = speech.mark()
            send(proc, line)
            said = speech.said_once(mark, text)
            if any("page tab" in u or "push button" in u for u in said):
                raise Failed("the keys moved on %s: %r" % (line, said))
    except SpeechFailed as e:
        raise Failed(str(e))
    return 0


if __name__ == "__main__":
    sys.exit(main())
