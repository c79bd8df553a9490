"""What Orca says, as the screen-reader tests read it: under_orca.sh runs Orca with its speech written to the file
named by $ORCA_SPEECH_LOG; a test presses keys with xdotool and waits for the utterances they bring.

    speech = Speech()
    speech.focus(host_pid)            # X focus to the host's window (there is no window manager to give it)
    mark = speech.mark()
    speech.key("Tab")
    said = speech.wait_for(lambda u: "Content, NDI channel 1" in u, since=mark)
    speech.quiet_since(mark, 1.0)     # everything said from the mark on, once nothing more came for a second
"""

import os
import re
import subprocess
import time

# An utterance with its voice ({...}) or, for text Orca speaks as it changes, a list of voices ([{...}]).
LINE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: ?\[?\{.*\}\]?)?\s*$")


class SpeechFailed(Exception):
    pass


class Speech:
    def __init__(self, path=None):
        self.path = path or os.environ["ORCA_SPEECH_LOG"]
        self._offset = 0
        self._partial = ""
        self.utterances = []

    def _read(self):
        try:
            with open(self.path, "r", encoding="utf-8", errors="replace") as f:
                f.seek(self._offset)
                data = f.read()
                self._offset = f.tell()
        except FileNotFoundError:
            return
        text = self._partial + data
        lines = text.split("\n")
        self._partial = lines.pop()
        for line in lines:
            m = LINE.search(line)
            if m:
                self.utterances.append(m.group(1))

    def mark(self):
        """A point in the speech: what is said after it is since=mark."""
        self._read()
        return len(self.utterances)

    def since(self, mark):
        self._read()
        return self.utterances[mark:]

    def wait_for(self, match, since=0, timeout=10.0):
        """The first utterance from the mark on for which match(utterance) holds (a text: contained in it)."""
        test = (lambda u: match in u) if isinstance(match, str) else match
        end = time.monotonic() + timeout
        while True:
            for u in self.since(since):
                if test(u):
                    return u
            if time.monotonic() > end:
                raise SpeechFailed("not said within %.0f s: %r; said: %r" % (timeout, match, self.since(since)))
            time.sleep(0.05)

    def quiet_since(self, mark, quiet=1.0, timeout=20.0):
        """Everything said from the mark on, once nothing new was said for `quiet` seconds (Orca's file is written
        40-60 ms after the key)."""
        end = time.monotonic() + timeout
        count, last = self.mark(), time.monotonic()
        while time.monotonic() - last < quiet:
            if time.monotonic() > end:
                break
            time.sleep(0.05)
            now = self.mark()
            if now != count:
                count, last = now, time.monotonic()
        return self.since(mark)

    def wait_until(self, test, timeout=10.0):
        """Whether test() came to hold within the time-out (it is asked again every 50 ms)."""
        end = time.monotonic() + timeout
        while not test():
            if time.monotonic() > end:
                return False
            time.sleep(0.05)
        return True

    def said_once(self, mark, text, announced=True, timeout=30.0):
        """Waits for the line, then for Orca to be quiet: the line was said once since the mark, and everything said
        since the mark is returned. An announcement is the line Orca says as a notification (before it, Orca may say
        where the notification is: its window and labels)."""
        said = (lambda u: u.startswith("notification") and text in u) if announced else (lambda u: text in u)
        if not self.wait_until(lambda: any(said(u) for u in self.since(mark)), timeout):
            raise SpeechFailed("not said within %.0f s: %r; said: %r" % (timeout, text, self.since(mark)))
        lines = [u for u in self.quiet_since(mark, 1.0) if said(u)]
        if len(lines) != 1:
            raise SpeechFailed("%r said %d times: %r" % (text, len(lines), self.since(mark)))
        print("said once: %r" % lines[0])
        return self.since(mark)

    def key_until(self, key, test, tries=1, timeout=4.0):
        """Presses the key (up to `tries` times, each given `timeout` s) until Orca says an utterance for which test
        holds; everything said from that press on, once Orca is quiet."""
        said = []
        for _ in range(tries):
            mark = self.mark()
            self.key(key)
            try:
                self.wait_for(test, since=mark, timeout=timeout)
                return self.quiet_since(mark, 0.5)
            except SpeechFailed:
                said += self.since(mark)
        raise SpeechFailed("%s never brought a line for which the test holds; said: %r" % (key, said))

    def wait_ready(self, timeout=30.0):
        """Orca's greeting: from then on it follows focus."""
        self.wait_for("Screen reader on", timeout=timeout)

    @staticmethod
    def key(*names):
        subprocess.run(["xdotool", "key", "--clearmodifiers"] + list(names), check=True)

    @staticmethod
    def type_text(text):
        subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)

    @staticmethod
    def focus(pid, timeout=10.0):
        """Gives X focus to the last window of the process (the test's stand-in for a window manager's Alt+Tab)."""
        end = time.monotonic() + timeout
        while True:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True,
                                   text=True).stdout.split()
            if found:
                subprocess.run(["xdotool", "windowfocus", "--sync", found[-1]], check=True)
                return found[-1]
            if time.monotonic() > end:
                raise SpeechFailed("no window of process %d within %.0f s" % (pid, timeout))
            time.sleep(0.1)
