"""Orca on the real avdesk (orca_demo.py's start-up) through a pairing's words: started with the keyring locked, the
window says that the paired rooms could not be read and why, and that the sign-in could not be saved; unlocked, the
room comes, its "Pairing…" and its success said once each. Then a room that does not answer is paired: the wait and
its cause are said once, however many attempts fail alike, and the cause is that the room did not answer.

    under_orca.sh python3 orca_pairing.py <source folder> <build folder>
"""

import os
import subprocess
import sys
import time

from orca_demo import Demo, DemoFailed
from orca_speech import Speech, SpeechFailed

PAIRING = "Pairing\u2026"


def count(said, text):
    return sum(1 for u in said if u.startswith("notification") and text in u)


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

        # Unlocked: Board room (room-1) comes back and pairs.
        mark = speech.mark()
        demo.unlock_keyring()
        speech.focus(demo.pid)
        speech.said_once(mark, PAIRING)
        speech.said_once(mark, "Paired to Board room.", timeout=40.0)

        # Huddle (room-2) stops answering, then is paired from the room list.
        demo.room(2, "lose")
        demo.drive("press-bar-button", "Pair Kalo Rooms")
        demo.drive("check", "Available Kalo Rooms", "Huddle")
        mark = speech.mark()
        demo.drive("close-dialog", "Available Kalo Rooms", "Add Rooms")
        speech.focus(demo.pid)
        demo.drive("select-room", "Huddle")
        said = speech.said_once(mark, PAIRING)
        failure = speech.wait_for(lambda u: u.startswith("notification") and "Pairing failed:" in u, since=mark,
                                  timeout=60.0)
        print("the failure said:", failure)
        picture(build, "orca-room-not-answering")
        if "could not be set up on this computer" in failure or "did not answer" not in failure:
            faults.append("a room that does not answer failed as: %r" % failure)
        # Attempts follow after 2, 4, 8 s...: over 20 s more, no failure is said again.
        time.sleep(20)
        said = speech.quiet_since(mark, 1.0)
        failures = [u for u in said if u.startswith("notification") and "Pairing failed:" in u]
        if len(set(failures)) != len(failures):
            faults.append("a failure said again at a retry: %r" % failures)
        if count(said, PAIRING) != 1:
            faults.append("%r said %d times" % (PAIRING, count(said, PAIRING)))
        print("said while Huddle paired:", said)
    for f in faults:
        print("FAULT:", f)
    return 1 if faults else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (DemoFailed, SpeechFailed) as e:
        print("FAILED:", e)
        sys.exit(1)
