"""Orca on the real avdesk (orca_demo.py's start-up, no room remembered): two rooms paired at once from the room list.
Each room's pairing is heard, shown tab or not: its start and its success, each once, a room's start before its
success, and the new pages tell Orca no more changes at once than it takes (none dropped in a flood).

    under_orca.sh python3 orca_two_rooms.py <source folder> <build folder>
"""

import collections
import os
import re
import sys

from orca_demo import Demo, run_test
from orca_speech import Speech

ROOMS = ("Board room", "Huddle")
DELUGE = re.compile(r"DELUGE! Queue size is (\d+)")
EVENT = re.compile(r"EVENT MANAGER: (\S+) for (\[[^\]]*\])")


def floods(path, start):
    """From the byte offset on: how many events Orca dropped in a flood, and its queue's largest size then."""
    with open(path, errors="replace") as f:
        f.seek(start)
        text = f.read()
    sizes = [int(m.group(1)) for m in DELUGE.finditer(text)]
    kinds = collections.Counter(m.group(1) + " " + m.group(2)[:60] for m in EVENT.finditer(text))
    print("the events Orca took most:", kinds.most_common(12))
    return text.count("Ignoring event type due to deluge"), max(sizes, default=0)


def main():
    repo, build = sys.argv[1:3]
    speech = Speech()
    faults = []
    with Demo(repo, build, paired="") as demo:
        speech.wait_ready()
        speech.focus(demo.pid)
        demo.drive("press-bar-button", "Pair Kalo Rooms")
        for room in ROOMS:
            demo.drive("check", "Available Kalo Rooms", room)
        speech.quiet_since(speech.mark(), 1.0)
        mark = speech.mark()
        offset = os.path.getsize(speech.path)
        demo.drive("close-dialog", "Available Kalo Rooms", "Add Rooms")
        speech.focus(demo.pid)
        log = os.path.join(demo.work, "avdesk.log")
        paired = lambda: open(log, errors="replace").read().count("OnKRConnectionStateChanged:  1")
        if not speech.wait_until(lambda: paired() >= 2, 40.0):
            faults.append("the two rooms did not both pair within 40 s")
        successes = ["Paired to %s." % room for room in ROOMS]
        speech.wait_until(lambda: all(any(s in u for u in speech.since(mark)) for s in successes), 30.0)
        said = [u for u in speech.quiet_since(mark, 3.0) if u.startswith("notification")]
        print("the pairing's words:", said)
        for room, success in zip(ROOMS, successes):
            starts = [i for i, u in enumerate(said) if "Pairing\u2026" in u and room in u]
            ends = [i for i, u in enumerate(said) if success in u]
            if len(starts) != 1:
                faults.append("%s's start said %d times" % (room, len(starts)))
            if len(ends) != 1:
                faults.append("%s's success said %d times" % (room, len(ends)))
            if starts and ends and starts[0] > ends[0]:
                faults.append("%s's success said before its start" % room)
        dropped, most = floods(speech.path, offset)
        print("Orca dropped %d events in a flood of changes (its queue up to %d)" % (dropped, most))
        if dropped:
            faults.append("Orca dropped %d events in a flood of the new pages' changes (its queue up to %d)"
                          % (dropped, most))
    return faults


if __name__ == "__main__":
    run_test(main)
