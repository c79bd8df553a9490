"""The whole application under Orca: scripts/demo.sh's start-up (the fake web, two simulated rooms in their meetings
and avdesk signed in with both rooms paired), held before any step in the window, on the screen and session that
under_orca.sh made. The Orca tests drive it from there.

    with Demo(repo, build) as demo:
        speech.focus(demo.pid)
        demo.room(1, "participant remove 103424")        # a command to a simulated room, once it took it
        demo.drive("choose", "NDI outputs", "1", "Content", "Participant")   # a step of scripts/demo-drive.py
"""

import os
import subprocess
import sys
import tempfile
import time

from orca_speech import SpeechFailed


class DemoFailed(Exception):
    pass


class Demo:
    def __init__(self, repo, build, paired="room-1,room-2", start_timeout=120.0, keyring_locked=False):
        """paired: the rooms remembered as paired at the start (the others can be paired in the window);
        keyring_locked: the keyring locked before avdesk starts (unlock_keyring() opens it)."""
        self.repo, self.build, self.paired, self.start_timeout = repo, build, paired, start_timeout
        self.keyring_locked = keyring_locked
        self.folder = tempfile.mkdtemp()
        self.hold = os.path.join(self.folder, "hold")
        self.log = os.path.join(self.folder, "demo.out")
        self.proc = None
        self.pid = None
        self.work = None
        self.bus = None

    def __enter__(self):
        env = dict(os.environ, DEMO_SKIP_BUILD="1", DEMO_OWN_HOME="1", BUILD_DIR=self.build, DEMO_HOLD=self.hold,
                   DEMO_PAIRED=self.paired)
        if self.keyring_locked:
            env["DEMO_KEYRING_LOCKED"] = "1"
        with open(self.log, "w") as out:
            self.proc = subprocess.Popen(["bash", os.path.join(self.repo, "scripts", "demo.sh")], env=env,
                                         stdout=out, stderr=subprocess.STDOUT)
        end = time.monotonic() + self.start_timeout
        while not (os.path.exists(self.hold) and open(self.hold).read().strip()):
            if self.proc.poll() is not None or time.monotonic() > end:
                self._stop()
                raise DemoFailed("the demo did not reach its meetings: %s" % self.tail())
            time.sleep(0.1)
        _, self.bus, pid, self.work = open(self.hold).read().split()
        self.pid = int(pid)
        return self

    def __exit__(self, *exc):
        self._stop()
        return False

    def _stop(self):
        if self.proc and self.proc.poll() is None:
            if self.pid:
                subprocess.run(["kill", str(self.pid)], check=False)  # the demo stops everything once avdesk ends
            try:
                self.proc.wait(timeout=60)
            except subprocess.TimeoutExpired:
                self.proc.terminate()
                self.proc.wait(timeout=10)

    def tail(self, lines=15):
        try:
            with open(self.log) as f:
                return "".join(f.readlines()[-lines:])
        except OSError:
            return ""

    def room(self, n, command, timeout=10.0):
        """Sends simulated room n a command and waits for its answer, "ok: <command>"."""
        answers = os.path.join(self.work, "sim%d.err" % n)
        before = open(answers).read().count("\n")
        with open(os.path.join(self.work, "sim%d.in" % n), "w") as pipe:
            pipe.write(command + "\n")
        end = time.monotonic() + timeout
        while True:
            lines = open(answers).read().split("\n")[before:]
            said = [line for line in lines if line]
            if said:
                if said[0] != "ok: " + command:
                    raise DemoFailed("room %d did not take %r: %s" % (n, command, said[0]))
                return
            if time.monotonic() > end:
                raise DemoFailed("room %d did not answer %r within %.0f s" % (n, command, timeout))
            time.sleep(0.05)

    def unlock_keyring(self, password="demo"):
        """Unlocks the demo's keyring as the operator does in the desktop's prompt (one bus connection: the secret's
        session is that connection's)."""
        import dbus
        bus = dbus.bus.BusConnection(self.bus)
        service = bus.get_object("org.freedesktop.secrets", "/org/freedesktop/secrets")
        secrets = dbus.Interface(service, "org.freedesktop.Secret.Service")
        _, session = secrets.OpenSession("plain", dbus.String("", variant_level=1))
        collection = secrets.ReadAlias("default")
        dbus.Interface(service, "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface").UnlockWithMasterPassword(
            collection, (session, dbus.ByteArray(b""), dbus.ByteArray(password.encode()), "text/plain"))

    def drive(self, *step):
        """A step of scripts/demo-drive.py in avdesk's window (through the accessibility bus and xdotool)."""
        done = subprocess.run(["/usr/bin/python3", "-W", "ignore", os.path.join(self.repo, "scripts", "demo-drive.py"),
                               str(self.pid)] + list(step), capture_output=True, text=True)
        if done.returncode != 0:
            raise DemoFailed("the step %s failed: %s%s" % (" ".join(step), done.stdout, done.stderr))
        return done.stdout


def run_test(main):
    """Runs a test's main(), which returns its faults: each is printed, and the exit is 1 when there is any (also when
    the demo or the speech failed on the way), 0 otherwise."""
    try:
        faults = main()
    except (DemoFailed, SpeechFailed) as e:
        print("FAILED:", e)
        sys.exit(1)
    for f in faults:
        print("FAULT:", f)
    sys.exit(1 if faults else 0)
