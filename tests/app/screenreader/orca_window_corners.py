"""Orca on the real avdesk (orca_demo.py's start-up) at the window's corners: Tab from Logout to Custom AV Settings says
the button alone (no "layered pane"); the settings window, opened with the page scrolled down to Dante, says its title
and the control with the keys, not the form's every label; Tab goes through it with every stop named and none a
nameless "filler"; once it is closed the keys are back on its button, said without "layered pane" and scrolled into
view.

    under_orca.sh python3 orca_window_corners.py <source folder> <build folder>
"""

import os
import runpy
import subprocess
import sys
import time
import types

from orca_demo import Demo, run_test
from orca_speech import Speech, SpeechFailed

TITLE = "Custom AV Settings"
# Texts of the form that label no single control: a window that opens says none of them.
FORM_TEXTS = ("General Settings", "NDI output format", "Overlay settings apply", "Enable to automatically assign",
              "Show name tags", "Auto-Assign Settings")


def drive_module(repo):
    """scripts/demo-drive.py's functions, loaded from its file (its name is no module name)."""
    return types.SimpleNamespace(**runpy.run_path(os.path.join(repo, "scripts", "demo-drive.py")))


def window_of(title):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title], capture_output=True,
                          text=True).stdout.split()


def main():
    repo, build = sys.argv[1:3]
    drive = drive_module(repo)
    speech = Speech()
    faults = []
    with Demo(repo, build) as demo:
        speech.wait_ready()
        speech.focus(demo.pid)
        speech.key_until("Tab", lambda u: "push button" in u or "page tab" in u, tries=10)
        speech.key_until("shift+Tab", lambda u: "Pair Kalo Rooms push button" in u, tries=20)
        speech.key_until("Tab", lambda u: u.startswith("Logout push button"), tries=6)
        said = speech.key_until("Tab", lambda u: "push button" in u)
        if not any(u.startswith(TITLE + " push button") for u in said) or any("layered pane" in u for u in said):
            faults.append("Tab from Logout said %r, not the settings button alone" % said)

        # The page scrolled down by the wheel (the keys stay on the button), then Space opens the window.
        demo.drive("scroll-to", "Dante")
        mark = speech.mark()
        speech.key("space")
        end = time.monotonic() + 10
        while not window_of(TITLE) and time.monotonic() < end:
            time.sleep(0.05)
        subprocess.run(["xdotool", "windowfocus", "--sync", window_of(TITLE)[0]], check=True)
        speech.wait_for(lambda u: TITLE in u, since=mark)
        opened = speech.quiet_since(mark, 1.0)
        words = sum(len(u.split()) for u in opened)
        told = [t for t in FORM_TEXTS if any(t in u for u in opened)]
        print("the window opened: %r (%d words)" % (opened, words))
        if told or words > 20:
            faults.append("the opened window said %d words, the form's %s among them: %r" % (words, told, opened))

        # Tab through the window and back to where it began: every stop says its name, none is a "filler".
        stops = []
        for _ in range(40):
            mark = speech.mark()
            speech.key("Tab")
            try:
                speech.wait_for(lambda u: u.strip(" ."), since=mark, timeout=3.0)
                said = speech.quiet_since(mark, 0.4)
            except SpeechFailed:
                said = []
            stops.append(said)
            if len(stops) > 2 and any("Close push button" in u for u in stops[-2]):
                break
        nameless = [s for s in stops if not s or any("filler" in u for u in s)]
        if nameless:
            faults.append("stops in the window without a name, or a filler: %r (all: %r)" % (nameless, stops))

        mark = speech.mark()
        speech.key("Escape")
        end = time.monotonic() + 10
        while window_of(TITLE) and time.monotonic() < end:
            time.sleep(0.05)
        speech.focus(demo.pid)  # the keys come back to the window, as a window manager gives them
        speech.wait_for(lambda u: TITLE + " push button" in u, since=mark)
        closed = speech.quiet_since(mark, 1.0)
        print("the window closed: %r" % closed)
        if any("layered pane" in u for u in closed):
            faults.append("the keys' return was said with a layered pane: %r" % closed)
        app = drive.app_of(demo.pid)
        button = drive.find(drive.main_window(app), lambda a: drive.role(a) == "push button" and drive.name(a) == TITLE)
        view, _ = drive.page_viewport(app)
        vx, vy, vw, vh = drive.extents(view)
        x, y, w, h = drive.extents(button)
        if y < vy or y + h > vy + vh:
            faults.append("the keys are on %s out of the page's view (button at y %d-%d, view %d-%d)"
                          % (TITLE, y, y + h, vy, vy + vh))
    return faults


if __name__ == "__main__":
    run_test(main)
