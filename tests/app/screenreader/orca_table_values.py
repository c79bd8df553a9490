"""Orca reads the room page's output tables (avdesk-tables-reader-host): every combo box it Tabs to is said with its
choice, and a choice the operator makes with the arrow keys is said as it changes.

    under_orca.sh python3 orca_table_values.py <host> <width> <height>
"""

import subprocess
import sys

from orca_speech import Speech, SpeechFailed

CONTROL = ("combo box", "push button", "check box")


def said_control(u):
    return any(kind in u for kind in CONTROL)


def tab(speech, key="Tab"):
    """The key, and everything Orca said for it once it is quiet (a stop that is no control may say nothing)."""
    mark = speech.mark()
    speech.key(key)
    try:
        speech.wait_for(said_control, since=mark, timeout=3.0)
    except SpeechFailed:
        return speech.since(mark)
    return speech.quiet_since(mark, 0.5)


def value_after(said, name):
    """What Orca said after the combo box's name and role: its value."""
    for i, u in enumerate(said):
        if u.startswith(name) and "combo box" in u:
            rest = [v.strip(" .") for v in said[i + 1:] if v.strip(" .")]
            return rest[0] if rest else ""
    return None


def main():
    host = subprocess.Popen(sys.argv[1:4], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        if host.stdout.readline().strip() != "ready":
            print("the host did not start")
            return 1
        speech = Speech()
        speech.wait_ready()
        speech.focus(host.pid)
        faults = []
        # Tab to the first NDI channel's content box (the page's header and meeting row come first).
        for _ in range(30):
            said = tab(speech)
            if any(u.startswith("Content, NDI channel 1 combo box") for u in said):
                break
        else:
            print("Tab never reached 'Content, NDI channel 1'")
            return 1
        boxes = 0
        while True:
            for u in said:
                if "combo box" in u:
                    name = u.split(" combo box")[0]
                    value = value_after(said, name)
                    boxes += 1
                    if not value:
                        faults.append("%s said without its value: %r" % (name, said))
            if any("NDI channel 4" in u for u in said) or len(faults) > 5:
                break
            said = tab(speech)
        if boxes < 4:
            faults.append("only %d combo boxes said in the NDI table" % boxes)
        # Back to a content box, and a new choice by the arrow keys: it is said.
        for _ in range(12):
            said = tab(speech, "shift+Tab")
            if any(u.startswith("Content, NDI channel") and "combo box" in u for u in said):
                break
        mark = speech.mark()
        speech.key("Down")
        try:
            changed = speech.wait_for(lambda u: u.strip(" .") and "combo box" not in u, since=mark)
            print("a new choice is said:", changed)
        except SpeechFailed as e:
            faults.append("a new choice by Down was not said: %s" % e)
        for f in faults:
            print("FAULT:", f)
        print("%d combo boxes read, each with its value" % boxes if not faults else "")
        return 1 if faults else 0
    finally:
        try:
            host.stdin.write("quit\n")
            host.stdin.flush()
        except OSError:
            pass
        try:
            host.wait(timeout=10)
        except subprocess.TimeoutExpired:
            host.kill()


if __name__ == "__main__":
    sys.exit(main())
