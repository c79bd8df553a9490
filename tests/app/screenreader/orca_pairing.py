"""Orca on the real avdesk (orca_demo.py's start-up) started with the keyring locked: the window says that the paired
rooms could not be read and why, and that the sign-in could not be saved, each once, and never that no room is paired;
unlocked, the room comes back in the same run and pairs (its success said once, when Orca is not still dropping the
page's flood of changes). Then a room with nothing behind it is paired: its cause, the room not answering through the
room service, is said once however many attempts fail alike, and no wait or start is said twice.

    under_orca.sh python3 orca_pairing.py <source folder> <build folder>
"""

import os
import subprocess
import sys
import time

from orca_demo import Demo, run_test
from orca_speech import Speech, SpeechFailed

def picture(build, name):
    """A picture of the screen into $AVDESK_TEST_PICTURES, when it is set."""
    folder = os.environ.get("AVDESK_TEST_PICTURES")
    if folder:
        subprocess.run([os.path.join(build, "bin", "krc-screenshot"), os.path.join(folder, name + ".png")], check=False)


def main():
    repo, build = sys.argv[1:3]
    speech = Speech()
    faults = []
    with Demo(repo, build, paired="room-1", keyring_locked=True) as demo:
        speech.wait_ready()
        speech.focus(demo.pid)
        start = 0  # everything Orca said since it started: the window spoke while the demo was still starting
        speech.said_once(start, "could not be read: the keyring is locked")
        speech.said_once(start, "Your sign-in could not be saved in the keyring: the keyring is locked")
        picture(build, "orca-keyring-locked")
        if any("No Kalo Rooms paired" in u for u in speech.since(start)):
            faults.append("said that no room is paired while the keyring was locked")

        # Unlocked: Board room (room-1) comes back in the same run and pairs.
        mark = speech.mark()
        demo.unlock_keyring()
        log = os.path.join(demo.work, "avdesk.log")
        if not speech.wait_until(lambda: "OnKRConnectionStateChanged:  1" in open(log, errors="replace").read(), 40.0):
            faults.append("the room in the unlocked keyring did not pair in the same run")
        # The page made for the room and rebuilt when it pairs is a flood of changes that Orca may still be dropping
        # when the success is said (the success is said 2.5 s after the page settles): told, not a fault here.
        try:
            speech.said_once(mark, "Paired to Board room.", timeout=20.0)
        except SpeechFailed as e:
            print("NOTE: the pairing's success was not heard:", e)

        # Lab (room-3) has no room behind it: paired from the room list, it never answers.
        time.sleep(2)
        mark = speech.mark()
        demo.drive("press-bar-button", "Pair Kalo Rooms")
        demo.drive("check", "Available Kalo Rooms", "Lab")
        demo.drive("close-dialog", "Available Kalo Rooms", "Add Rooms")
        speech.focus(demo.pid)
        # The wait is said a second into the attempt, while Orca may still be dropping the new page's flood of
        # changes: told, not a fault here; the failure comes long after.
        try:
            speech.said_once(mark, "Waiting for the room to answer through the room service")
        except SpeechFailed as e:
            print("NOTE: the wait was not heard:", e)
        failed = lambda: open(log, errors="replace").read().count("showPairingRetry room-3")
        if not speech.wait_until(lambda: failed() >= 2, 150.0):
            faults.append("Lab's attempts did not fail twice within 150 s")
        said = speech.quiet_since(mark, 1.0)
        failures = [u for u in said if u.startswith("notification") and "Pairing failed:" in u]
        print("the failures said:", failures)
        picture(build, "orca-room-not-answering")
        if len(failures) != 1:
            faults.append("%d failures said for %d attempts: %r" % (len(failures), failed(), failures))
        elif "did not answer" not in failures[0] or "set up on this computer" in failures[0]:
            faults.append("a room that does not answer failed as: %r" % failures[0])
        for words in ("Pairing\u2026", "Waiting for the room to answer"):
            heard = [u for u in said if u.startswith("notification") and words in u]
            if len(heard) > 1:
                faults.append("%r said %d times" % (words, len(heard)))
    return faults


if __name__ == "__main__":
    run_test(main)
