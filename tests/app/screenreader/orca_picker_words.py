"""Orca on the real avdesk (orca_demo.py's start-up) and the words of the participant picker: the picker is opened, a
search is typed and cleared, and it is closed; people join while it is closed, and it is opened again, searched and
cleared again. Each time Orca says the count the picker's footer shows then, once, and never the count of before; nor,
with an announcement, the dialog again.

    under_orca.sh python3 orca_picker_words.py <source folder> <build folder>
"""

import re
import sys
import time

from orca_demo import Demo, DemoFailed
from orca_picker import PICKER, close_picker, follow_window, open_picker
from orca_speech import Speech, SpeechFailed

COUNT = re.compile(r"(\d+) participants in meeting|(\d+) of (\d+) participants shown")


def footer(demo):
    """The text of the open picker's footer, as the accessibility bus reads it."""
    for line in demo.drive("dump-dialog", PICKER).splitlines():
        m = re.search(r"label '((\d+) participants in meeting|\d+ of \d+ participants shown)'", line)
        if m:
            return m.group(1)
    raise DemoFailed("the picker's footer not found")


def counts(said):
    """The lines that say a count of the picker's."""
    return [u for u in said if COUNT.search(u)]


def search_and_clear(demo, speech, faults):
    """A search, then the search cleared: each said once, as the footer then shows it, and the dialog not again."""
    for keys, what in (("Ben", "a search"), (None, "the search cleared")):
        mark = speech.mark()
        if keys:
            speech.type_text(keys)
        else:
            speech.key("ctrl+a", "BackSpace")
        speech.wait_until(lambda: any(u.startswith("notification") for u in speech.since(mark)), timeout=15.0)
        said = speech.quiet_since(mark, 1.5)
        shown = footer(demo)
        print("%s: the footer shows %r, Orca said: %r" % (what, shown, said))
        spoken = counts(said)
        if len([u for u in spoken if shown in u]) != 1 or [u for u in spoken if shown not in u]:
            faults.append("%s: the footer shows %r, Orca said %r" % (what, shown, spoken))
        if [u for u in said if PICKER + " dialog" in u]:
            faults.append("%s: the dialog said again: %r" % (what, said))


def main():
    speech, faults = Speech(), []
    with Demo(*sys.argv[1:3]) as demo:
        follow_window(demo, speech)

        # Opened, searched and closed: its count, and the last line it said.
        open_picker(demo, speech)
        before = footer(demo)
        search_and_clear(demo, speech, faults)
        close_picker(demo, speech, "Escape")
        speech.quiet_since(speech.mark(), 1.0)

        # People join while it is closed; opened again, it says the new count, once, and not the one before.
        demo.room(1, "participants add 25")
        demo.room(1, "participants notify")
        time.sleep(2.0)
        opened = open_picker(demo, speech)
        now = footer(demo)
        said = speech.quiet_since(opened, 1.5)
        print("reopened with %r (before: %r), Orca said: %r" % (now, before, said))
        if now == before:
            faults.append("the count did not change: %r" % now)
        spoken = counts(said)
        if [u for u in spoken if before in u]:
            faults.append("the count of before said on reopening: %r" % spoken)
        if len([u for u in spoken if now in u]) != 1:
            faults.append("the count %r not said once on reopening: %r" % (now, spoken))
        search_and_clear(demo, speech, faults)
        close_picker(demo, speech, "Escape")
    for f in faults:
        print("FAULT:", f)
    return 1 if faults else 0


if __name__ == "__main__":
    failed = None
    try:
        code = main()
    except (DemoFailed, SpeechFailed) as e:
        failed, code = e, 1
    if failed:
        print("FAILED:", failed)
    sys.exit(code)
