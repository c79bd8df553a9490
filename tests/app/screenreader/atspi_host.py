"""What the screen-reader tests share: waiting on the desktop's accessibility bus, finding a host program's
application there, and ending the host however the reading ended."""

import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


class Failed(Exception):
    pass


def wait_for(what, find, timeout=20.0):
    """What find() returns once it is not None (a bus error counts as nothing yet), and the seconds it took."""
    start = time.monotonic()
    while True:
        try:
            found = find()
        except gi.repository.GLib.Error:
            found = None
        if found is not None:
            return found, time.monotonic() - start
        if time.monotonic() - start > timeout:
            raise Failed("%s: not within %.0f s" % (what, timeout))
        time.sleep(0.02)


def app_of(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def run_host(command, read):
    """Starts the host, waits for its "ready", runs read(proc) and returns its exit code (1 on a Failed reading),
    then ends the host with "quit" on its input, or kills it."""
    proc = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        if proc.stdout.readline().strip() != "ready":
            raise Failed("%s did not start" % command[0])
        return read(proc)
    except Failed as e:
        print("FAILED: %s" % e)
        return 1
    finally:
        if proc.poll() is None:
            try:
                proc.stdin.write("quit\n")
                proc.stdin.flush()
                proc.wait(10)
            except (BrokenPipeError, subprocess.TimeoutExpired):
                proc.kill()
                proc.wait()
