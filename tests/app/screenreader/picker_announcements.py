#!/usr/bin/python3
"""What Orca says of the participant picker's changes, as under_orca.sh runs it:

    picker_announcements.py <avdesk-picker-reader-host> <people>

With the keys in the picker's search it types a search, clears it, lets one person join, goes into the list and back
into it (the row it stands on said after the list), and lets the chosen person leave; each change is said once, without the keys leaving the search: the search's result,
the new count, and who left. Exits 1 when a line is not said, or said twice.
"""

import sys

from atspi_host import Failed, run_host
from orca_speech import Speech, SpeechFailed


def send(proc, line):
    proc.stdin.write(line + "\n")
    proc.stdin.flush()


def main():
    host, people = sys.argv[1], int(sys.argv[2])
    speech = Speech()
    speech.wait_ready()
    return run_host([host, str(people)], lambda proc: read(proc, speech, people))


def read(proc, speech, people):
    try:
        mark = speech.mark()
        speech.focus(proc.pid)
        speech.wait_for("Search Participants", since=mark)
        speech.quiet_since(mark, 1.0)

        # "001" shows Person 0001 and Person 0010 to Person 0019 (few keys: each waits on the reader's key listener).
        mark = speech.mark()
        speech.type_text("001")
        speech.said_once(mark, "11 of %d participants shown" % people)

        mark = speech.mark()
        speech.key("ctrl+a", "BackSpace")
        speech.said_once(mark, "%d participants in meeting" % people)

        mark = speech.mark()
        send(proc, "join")
        speech.said_once(mark, "%d participants in meeting" % (people + 1))

        # The keys into the list (past the seven check boxes), and back into it with Shift+Tab: each time the reader
        # hears the row the list stands on, after the list itself.
        for keys, row in ((["Tab"] * 8, "Person 0000"), (["shift+Tab", "Tab"], "Person 0000")):
            mark = speech.mark()
            speech.key(*keys)
            if not speech.wait_until(lambda: any(row in u for u in speech.since(mark)), timeout=30.0):
                raise Failed("the list's row not said: %r" % speech.since(mark))
            said = speech.quiet_since(mark, 1.0)
            table = max([i for i, u in enumerate(said) if "table with" in u] or [-1])
            if not any(row in u for u in said[table + 1:]):
                raise Failed("the list's row not said after the list: %r" % said)
            print("said: %r" % said[max(table, 0):])

        send(proc, "choose 3")
        speech.quiet_since(speech.mark(), 1.0)
        mark = speech.mark()
        send(proc, "drop 3")
        speech.said_once(mark, "Person 0003 left the meeting; nobody is chosen.")
        speech.said_once(mark, "%d participants in meeting" % (people - 1))
    except SpeechFailed as e:
        raise Failed(str(e))
    return 0


if __name__ == "__main__":
    sys.exit(main())
