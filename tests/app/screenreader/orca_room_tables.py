"""Orca on the real avdesk (orca_demo.py's start-up): Tab through a room page's NDI, hardware and Dante tables says
every combo box with its choice, as a screen-reader user hears the page. With --paired-later, the page read is that of
a room the operator pairs in the window while avdesk runs (no room remembered as paired at the start).

    under_orca.sh python3 orca_room_tables.py <source folder> <build folder> [--paired-later]
"""

import sys

from orca_demo import Demo, run_test
from orca_speech import Speech, SpeechFailed

ROLES = (" combo box.", " push button.", " check box ", " check box.", " page tab", "table with ")


def is_control(u):
    return any(r in u for r in ROLES)


def boxes_and_values(said):
    """(box name, what Orca said after it) for every combo box said."""
    found = []
    for i, u in enumerate(said):
        if u.endswith(" combo box."):
            after = said[i + 1].strip(" .") if i + 1 < len(said) else ""
            found.append((u[: -len(" combo box.")], "" if is_control(said[i + 1] if i + 1 < len(said) else "") else after))
    return found


def main():
    repo, build = sys.argv[1:3]
    later = "--paired-later" in sys.argv[3:]
    speech = Speech()
    with Demo(repo, build, paired="" if later else "room-1,room-2") as demo:
        speech.wait_ready()
        speech.focus(demo.pid)
        if later:
            # Huddle (room-2) paired from the room list, as an operator pairs a room while avdesk runs.
            demo.drive("press-bar-button", "Pair Kalo Rooms")
            demo.drive("check", "Available Kalo Rooms", "Huddle")
            demo.drive("close-dialog", "Available Kalo Rooms", "Add Rooms")
            speech.focus(demo.pid)
            demo.drive("select-room", "Huddle")
            demo.drive("wait-text", "In meeting")
            speech.quiet_since(speech.mark(), 1.0)
        start = speech.mark()
        # From wherever the keys are, on through the page's tables to the Dante table's last box.
        for _ in range(120):
            # Each stop's speech whole before the next Tab: a new focus cuts off what Orca was still to say.
            mark = speech.mark()
            speech.key("Tab")
            try:
                speech.wait_for(is_control, since=mark, timeout=3.0)
                speech.quiet_since(mark, 0.3)
            except SpeechFailed:
                pass  # a stop that is no control says nothing
            # Once the NDI table was entered, the walk ends after the Dante table's last box.
            said = speech.since(start)
            ndi = next((i for i, u in enumerate(said) if u.startswith("Content, NDI channel ")), None)
            if ndi is not None and any(u.startswith("Content, Tx ") for u in said[ndi:]) and \
                    any(u.startswith("Custom AV Settings") for u in speech.since(mark)):
                break
        said = speech.quiet_since(start, 1.0)
        ndi = next((i for i, u in enumerate(said) if u.startswith("table with 12 rows")), 0)
        said = said[ndi:]
        found = boxes_and_values(said)
        faults = ["%s: said without its choice" % name for name, value in found if not value]
        for family, prefix in (("NDI", "Content, NDI channel "), ("hardware", "Mode, "), ("Dante", "Content, Tx ")):
            if not any(name.startswith(prefix) for name, _ in found):
                faults.append("no %s box said (%s…)" % (family, prefix))
        ndi = {name for name, value in found if name.startswith("Content, NDI channel ") and value}
        if len(ndi) < 12:
            faults.append("%d of the 12 NDI content boxes said with their choice" % len(ndi))
        print("%d combo boxes said, for example: %s" % (len(found), "; ".join("%s: %s" % f for f in found[:4])))
        if faults:
            print("said:", said)
        return faults


if __name__ == "__main__":
    run_test(main)
