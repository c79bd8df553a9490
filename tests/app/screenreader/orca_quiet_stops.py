"""Orca on the real avdesk (orca_demo.py's start-up) and the stops and words that were silent: the Outputs menu opened
by Space says its first entry; Select Cameras and Select Microphone open on a named stop and every stop of their Tab
rings says a name; the participant picker closed after a search opens again with it and says its share, and a meeting of
one says "1 participant"; Tab out of the pair dialog's Filter by tag says no "text unselected"; and a sign-in made
after Logout is said once it has taken.

    under_orca.sh python3 orca_quiet_stops.py <source folder> <build folder>
"""

import os
import re
import subprocess
import sys
import time
import urllib.parse

from orca_demo import Demo, DemoFailed, run_test
from orca_picker import PICKER, close_picker, follow_window, open_picker, wait
from orca_speech import Speech, SpeechFailed

# What Orca says of a stop that names nothing: its role alone.
SILENT = re.compile(r"^(scroll pane|panel|filler|list|radio button|check box|push button|layered pane)?[ .]*$")


def shown(title):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title], capture_output=True,
                          text=True).stdout.split()


def focus_window(title, speech, mark, timeout=10.0):
    """The screen's focus to the window of that title once it shows (as a window manager gives it); given again while
    Orca has said nothing of it."""
    wait("the window %r to open" % title, lambda: shown(title), timeout)
    for attempt in range(4):
        subprocess.run(["xdotool", "windowfocus", "--sync", shown(title)[0]], check=False)
        try:
            speech.wait_for(lambda u: u.strip(" ."), since=mark, timeout=4.0)
            return
        except SpeechFailed:
            if attempt == 3:
                raise


def close_window(title, demo, speech):
    speech.key("Escape")
    wait("the window %r to close" % title, lambda: not shown(title))
    speech.focus(demo.pid)  # without a window manager the screen's focus went to its root


def outputs_menu(speech, faults):
    """Space on Outputs opens its menu, which says the entry it stands on."""
    speech.key_until("shift+Tab", lambda u: "Pair Kalo Rooms push button" in u, tries=40, timeout=1.5)
    speech.key_until("Tab", lambda u: u.startswith("Outputs"), tries=6, timeout=1.5)
    time.sleep(0.8)
    mark = speech.mark()
    speech.key("space")
    try:
        speech.wait_for("NDI Outputs", since=mark, timeout=4.0)
    except SpeechFailed:
        faults.append("the Outputs menu opened unsaid: %r" % speech.since(mark))
    print("the Outputs menu opened: %r" % speech.quiet_since(mark, 0.8))
    speech.key("Escape")
    time.sleep(0.5)


def device_dialog(demo, speech, faults, button, title):
    """The dialog opened from the bar: the stop it opens on and every stop of its Tab ring says a name."""
    mark = speech.mark()
    demo.drive("press-bar-button", button)
    focus_window(title, speech, mark)
    opened = speech.quiet_since(mark, 1.0)
    print("%s opened: %r" % (title, opened))
    stops = [opened]
    for _ in range(6):
        mark = speech.mark()
        speech.key("Tab")
        try:
            speech.wait_for(lambda u: u.strip(" ."), since=mark, timeout=3.0)
            said = speech.quiet_since(mark, 0.5)
        except SpeechFailed:
            said = []
        stops.append(said)
    print("%s's stops: %r" % (title, stops))
    for i, said in enumerate(stops):
        named = [u for u in said if not SILENT.match(u) and title not in u]
        if not named and not (i == 0 and any(title in u for u in said)):
            faults.append("%s: stop %d (%s) says no name: %r" % (title, i, "opened on" if i == 0 else "Tab", said))
    if not any(u.strip(" .") and not SILENT.match(u) and title not in u for u in opened):
        faults.append("%s opened on a silent stop: %r" % (title, opened))
    close_window(title, demo, speech)


def picker_words(demo, speech, faults):
    """The picker the table keeps opens again with the search it was closed with, and says its share of the meeting;
    a meeting of one is "1 participant"."""
    open_picker(demo, speech)
    full = speech.quiet_since(speech.mark(), 1.0)
    mark = speech.mark()
    speech.type_text("Ben")
    speech.wait_until(lambda: any("participants shown" in u for u in speech.since(mark)), timeout=10.0)
    close_picker(demo, speech, "Escape")
    opened = open_picker(demo, speech)
    said = speech.quiet_since(opened, 1.5)
    print("reopened after a search: %r" % said)
    if not any(" of " in u and "participants shown" in u for u in said):
        faults.append("the kept search's share of the meeting not said on reopening: %r" % said)
    # The search emptied, the whole meeting is listed again.
    mark = speech.mark()
    speech.key("ctrl+a", "BackSpace")
    speech.wait_until(lambda: any("participants in meeting" in u for u in speech.since(mark)), timeout=10.0)
    said = speech.quiet_since(mark, 1.0)
    if not any("participants in meeting" in u for u in said):
        faults.append("the whole meeting not said once the search was emptied: %r (first opening: %r)" % (said, full))
    close_picker(demo, speech, "Escape")

    # Everyone but one leaves; opened again, the picker says the one in the singular.
    counted = [int(m.group(1)) for u in said for m in [re.search(r"(\d+) participants in meeting", u)] if m]
    if not counted:
        return
    demo.room(1, "participants leave %d" % (counted[-1] - 1))
    demo.room(1, "participants notify")
    time.sleep(2.0)
    opened = open_picker(demo, speech)
    said = speech.quiet_since(opened, 1.5)
    print("reopened with one left: %r" % said)
    if not any("1 participant in meeting" in u for u in said):
        faults.append("a meeting of one not said \"1 participant in meeting\": %r" % said)
    if any("1 participants" in u for u in said):
        faults.append("\"1 participants\" said: %r" % said)
    close_picker(demo, speech, "Escape")


def filter_by_tag(demo, speech, faults):
    """Tab into Filter by tag and out of it again: no "text unselected" on the way."""
    title = "Available Kalo Rooms"
    mark = speech.mark()
    demo.drive("press-bar-button", "Pair Kalo Rooms")
    focus_window(title, speech, mark)
    speech.quiet_since(mark, 1.0)
    mark = speech.mark()
    speech.key_until("Tab", lambda u: "Filter by tag" in u, tries=6)
    speech.key("Tab")
    said = speech.quiet_since(mark, 1.0)
    print("into Filter by tag and out: %r" % said)
    if any("unselected" in u.lower() for u in said):
        faults.append("\"text unselected\" said leaving Filter by tag: %r" % said)
    close_window(title, demo, speech)


def sign_in(demo, speech, faults):
    """Logout, then a sign-in through the sign-in host as the browser makes it: its success said once."""
    env = dict(e.split("=", 1) for e in open("/proc/%d/environ" % demo.pid).read().split("\0") if "=" in e)
    speech.key_until("shift+Tab", lambda u: "Pair Kalo Rooms push button" in u, tries=40, timeout=1.5)
    speech.key_until("Tab", lambda u: u.startswith("Logout"), tries=8, timeout=1.5)
    time.sleep(0.8)
    speech.key("space")
    # The sign-in page, which the demo tells by its fixed size.
    end = time.monotonic() + 20
    while time.monotonic() < end and not any(
            "650x550" in subprocess.run(["xdotool", "getwindowgeometry", w], capture_output=True, text=True).stdout
            for w in shown("Kalo Rooms Vazaru VU Zirizizido")):
        time.sleep(0.1)
    # The callback the sign-in host's redirects lead to, as the sign-in test's browser follows them from the address
    # the sign-in page opens.
    service = urllib.parse.urlsplit(env.get("AVDESK_TOKEN_SERVICE", "https://auth.partner.kalorooms.example"))
    authorize = "%s/oauth/authorize?client_id=%s&response_type=code&redirect_uri=https%%3A%%2F%%2F%s%%2Floginsuccess" \
        "?app=CAVKRC" % (env.get("AVDESK_WEB_DOMAIN", "https://web.kalorooms.example").rstrip("/"),
                         env.get("AVDESK_OAUTH_CLIENT", "Qm7TbRxn2VcKdH9pLsZ3e"), service.netloc)
    ca = env.get("AVDESK_CA_FILE", "")
    follow = lambda url: subprocess.run(["curl", "-s", "--cacert", ca, "-o", "/dev/null", "-w", "%{redirect_url}",
                                         url], capture_output=True, text=True).stdout
    callback = follow(follow(authorize))
    if not callback.startswith("cavkrc://"):
        raise DemoFailed("the sign-in host led to %r" % callback)
    mark = speech.mark()
    subprocess.run([os.path.realpath("/proc/%d/exe" % demo.pid), callback], env=env, check=False, timeout=30)
    # The signed-in window back: the screen's focus to it (the sign-in page that closed left it on the root).
    end = time.monotonic() + 15
    while time.monotonic() < end:
        speech.focus(demo.pid)
        if any(u.startswith("notification") for u in speech.since(mark)):
            break
        time.sleep(0.3)
    try:
        speech.said_once(mark, "Signed in.", timeout=30.0)
    except SpeechFailed as e:
        faults.append("the sign-in's success: %s" % e)


def main():
    repo, build = sys.argv[1:3]
    speech = Speech()
    faults = []
    with Demo(repo, build, paired="room-1") as demo:
        follow_window(demo, speech)
        outputs_menu(speech, faults)
        speech.focus(demo.pid)
        device_dialog(demo, speech, faults, "Select Cameras", "Camera Selection")
        device_dialog(demo, speech, faults, "Select Microphone", "Microphone Selection")
        picker_words(demo, speech, faults)
        filter_by_tag(demo, speech, faults)
        sign_in(demo, speech, faults)
    return faults


if __name__ == "__main__":
    run_test(main)
