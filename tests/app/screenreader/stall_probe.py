"""How long the real avdesk window stalls through a room's mass change, with Orca reading it (orca_demo.py's start-up,
one room paired, under_orca.sh's screen and session); run by scripts/stall-probe.sh, which says how to use it.

The window's stalls are timed from another process: every 10 ms the probe (this file run as "probe") asks avdesk's
accessible application for its child count over the accessibility bus and waits for the answer; Qt answers on the
window's thread, so an answer comes only once the window turns. A change's figure is the longest gap between two
answers from the room's command to STALL_WINDOW seconds after it, minus the idle figure: the median gap over the idle
seconds just before the command (the 10 ms period and a round trip). The longest idle gap is given as well.

Set-up: automatic assignment on (Custom AV Settings), then Participant content on NDI outputs 1-3, HDMI Out 1 and Dante
Tx 3, in the demo's meeting; then the meeting grows to 10,000 (the room's limit) and each run plays, each change as the
room sends it (at most 1,000 changes a notice: nine and ten notices):
  leave9000  9,000 of the 10,000 leave (the longest present), then the meeting grows back to 10,000
  swap5000   5,000 leave and 5,000 others join in one change
Loaded runs: avdesk, the room and its broker are held to cores 0-2 (taskset -a) and a spinning shell is pinned to each
of cores 0 and 1; the probe is kept off cores 0-2. Quiet runs: nothing pinned (the machine's own load is there: the
load average is printed with each figure).
Memory (MEMORY_MEETINGS > 0, a second avdesk of its own): VmRSS after a meeting of 1,000 ended, then after each of
MEMORY_MEETINGS meetings of 10,000 (each with a 9,000 leave, a regrowth and a 5,000 swap) ended; with MEMORY_TRIM=1,
once more after gdb had avdesk call malloc_trim(0) (what the allocator kept free).

    under_orca.sh python3 stall_probe.py <source folder> <build folder>     (scripts/stall-probe.sh runs it so)
    stall_probe.py probe <avdesk pid> <seconds> <out file>                   the probe alone
"""

import json
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PERIOD = 0.010


def probe(pid, seconds, out):
    """Asks avdesk's accessible root for its child count every PERIOD for seconds; writes one line per answer: the
    monotonic time of the answer (CLOCK_MONOTONIC, shared with the caller)."""
    import dbus
    session = dbus.SessionBus()
    address = dbus.Interface(session.get_object("org.a11y.Bus", "/org/a11y/bus"), "org.a11y.Bus").GetAddress()
    bus = dbus.bus.BusConnection(address)
    daemon = dbus.Interface(bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus"), "org.freedesktop.DBus")
    name = None
    for n in daemon.ListNames():
        if not n.startswith(":"):
            continue
        try:
            if int(daemon.GetConnectionUnixProcessID(n)) == pid:
                root = bus.get_object(n, "/org/a11y/atspi/accessible/root", introspect=False)
                props = dbus.Interface(root, "org.freedesktop.DBus.Properties")
                props.Get("org.a11y.atspi.Accessible", "ChildCount", timeout=5)
                name = n
                break
        except dbus.DBusException:
            continue
    if name is None:
        sys.exit("probe: avdesk (pid %d) is not on the accessibility bus" % pid)
    answers = []
    end = time.monotonic() + seconds
    due = time.monotonic()
    while True:
        now = time.monotonic()
        if now >= end:
            break
        if due > now:
            time.sleep(due - now)
        props.Get("org.a11y.atspi.Accessible", "ChildCount", timeout=30)
        answers.append(time.monotonic())
        due = max(due + PERIOD, answers[-1])
    with open(out, "w") as f:
        f.write("\n".join("%.6f" % t for t in answers) + "\n")


def load_average():
    return open("/proc/loadavg").read().split()[0]


def rss_kb(pid):
    for line in open("/proc/%d/status" % pid):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def ticks(pid):
    f = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    return int(f[11]) + int(f[12])


def settle(pid, quiet=0.05, longest=90.0):
    """Waits until avdesk used under quiet of a core over two half-seconds in a row (or longest seconds)."""
    hz = os.sysconf("SC_CLK_TCK")
    end = time.monotonic() + longest
    calm = 0
    while time.monotonic() < end and calm < 2:
        t0 = ticks(pid)
        time.sleep(0.5)
        calm = calm + 1 if (ticks(pid) - t0) / hz / 0.5 < quiet else 0


def children_of(pid):
    found = []
    for d in os.listdir("/proc"):
        if d.isdigit():
            try:
                if open("/proc/%s/stat" % d).read().rsplit(")", 1)[1].split()[1] == str(pid):
                    found.append(int(d))
            except OSError:
                pass
    return found


def exe_name(pid):
    try:
        return os.path.basename(os.readlink("/proc/%d/exe" % pid))
    except OSError:
        return ""


class Harness:
    def __init__(self, demo, speech):
        self.demo, self.speech = demo, speech
        self.pid = demo.pid
        # The room (room 1: it runs the broker, mosquitto, as its child) among the demo script's children.
        self.room_pids = []
        for p in children_of(demo.proc.pid):
            if exe_name(p) == "krc-room-sim":
                self.room_pids.append(p)
                self.room_pids += [c for c in children_of(p) if exe_name(c) == "mosquitto"]
        self.spinners = []
        self.cores = "0-%d" % (os.cpu_count() - 1)

    def pin(self, loaded):
        cores = "0-2" if loaded else self.cores
        for p in [self.pid] + self.room_pids:
            subprocess.run(["taskset", "-a", "-p", "-c", cores, str(p)], check=True, stdout=subprocess.DEVNULL)
        if loaded and not self.spinners:
            for core in ("0", "1"):
                self.spinners.append(subprocess.Popen(["taskset", "-c", core, "bash", "-c", "while :; do :; done"]))
        if not loaded:
            self.unspin()

    def unspin(self):
        for s in self.spinners:
            s.terminate()
            s.wait()
        self.spinners = []

    def setup(self):
        d = self.demo
        self.speech.wait_ready()
        self.speech.focus(self.pid)
        # Orca follows the window once it said one of its stops.
        for _ in range(20):
            mark = self.speech.mark()
            self.speech.key("Tab")
            try:
                self.speech.wait_for(lambda u: u.endswith("push button.") or "page tab" in u or "table with" in u,
                                     since=mark, timeout=3.0)
                break
            except Exception:
                continue
        d.drive("wait-text", "In meeting")
        d.drive("press-button", "Custom AV Settings")
        d.drive("switch-on", "Custom AV Settings", "Enable Auto-assignment")
        d.drive("close-dialog", "Custom AV Settings", "Close")
        self.speech.focus(self.pid)
        for step in (("NDI outputs", "1"), ("NDI outputs", "2"), ("NDI outputs", "3"),
                     ("Hardware inputs and outputs", "HDMI Out 1"), ("Dante", "Tx 3")):
            d.drive("choose", step[0], step[1], "Content", "Participant")
        settle(self.pid)
        said = self.speech.since(0)
        print("stall-probe: set up; Orca said %d lines, the last %r" % (len(said), said[-3:]), flush=True)

    def ask(self, command, key):
        """The room's JSON line for command ("participants list", "outputs"), printed on its standard output with no
        acknowledgement on its error output."""
        out = os.path.join(self.demo.work, "sim1.out")
        tag = '{"%s"' % key
        before = open(out).read().count(tag)
        with open(os.path.join(self.demo.work, "sim1.in"), "w") as pipe:
            pipe.write(command + "\n")
        for _ in range(200):
            lines = [l for l in open(out).read().split("\n") if l.startswith(tag)]
            if len(lines) > before:
                return json.loads(lines[-1])[key]
            time.sleep(0.05)
        raise RuntimeError("the room did not answer %r" % command)

    def count(self):
        return len(self.ask("participants list", "participants"))

    def outputs(self):
        """By the room's own record: how many of the outputs carry a participant, and how many of those are gone."""
        present = {i >> 10 for i in self.ask("participants list", "participants")}
        out = self.ask("outputs", "outputs")
        people = [s["sourceId"] >> 10 for s in out["ndi"] if s["sourceId"] > 0]
        people += [c["userId"] >> 10 for c in out["dante"] if c["userId"] > 0]
        people += [int(c["userGuid"].rsplit("-", 1)[1]) for c in out["hwio"] if c["userGuid"]]
        return len(people), sum(1 for p in people if p not in present)

    def grow(self):
        self.demo.room(1, "participants add 10000", timeout=60)
        settle(self.pid)

    def measure(self, label, command, idle=3.0, window=None):
        window = window or float(os.environ.get("STALL_WINDOW", "6"))
        out = os.path.join(self.demo.folder, "probe.txt")
        cmd = [sys.executable, os.path.abspath(__file__), "probe", str(self.pid), str(idle + window), out]
        if self.spinners:
            cmd = ["taskset", "-c", "3-%d" % (os.cpu_count() - 1)] + cmd
        before = self.count()
        lines = len(self.debug_lines())
        p = subprocess.Popen(cmd)
        time.sleep(idle)
        t0 = time.monotonic()
        self.demo.room(1, command, timeout=60)
        if p.wait(timeout=idle + window + 60) != 0:
            raise RuntimeError("the probe failed")
        answers = [float(l) for l in open(out).read().split()]
        gaps = [(b, b - a) for a, b in zip(answers, answers[1:])]
        idle_gaps = [g for t, g in gaps if answers[0] + 0.5 < t < t0]
        change = [g for t, g in gaps if t >= t0]
        idle_median = statistics.median(idle_gaps) * 1000
        longest = max(change) * 1000
        result = dict(change=label, people=before, after=self.count(), loaded=bool(self.spinners),
                      longest_ms=round(longest, 1), idle_ms=round(idle_median, 1),
                      idle_longest_ms=round(max(idle_gaps) * 1000, 1), stall_ms=round(longest - idle_median, 1),
                      over_30ms=sum(1 for g in change if g > 0.030), load=load_average())
        said = self.debug_lines()[lines:]
        result["orca_said"] = sum(1 for l in said if "SPEECH OUTPUT:" in l)
        result["orca_deluge"] = sum(1 for l in said if "DELUGE" in l)
        settle(self.pid)
        result["on_outputs"], result["departed_on_outputs"] = self.outputs()
        print("stall-probe: " + json.dumps(result), flush=True)
        return result

    @staticmethod
    def debug_lines():
        with open(os.environ["ORCA_SPEECH_LOG"], encoding="utf-8", errors="replace") as f:
            return f.read().split("\n")

    def end_meeting(self):
        self.demo.room(1, "meeting end", timeout=60)
        settle(self.pid)
        time.sleep(2)
        settle(self.pid)


def stalls(repo, build, runs, loads):
    from orca_demo import Demo
    from orca_speech import Speech
    speech = Speech()
    results = []
    with Demo(repo, build, paired="room-1") as demo:
        h = Harness(demo, speech)
        try:
            h.setup()
            for loaded in loads:
                h.pin(loaded)
                for _ in range(runs):
                    if h.count() < 10000:
                        h.grow()
                    results.append(h.measure("leave9000", "participants leave 9000"))
                    h.grow()
                    results.append(h.measure("swap5000", "churn 5000 5000 1 1"))
            h.pin(False)
        finally:
            h.unspin()
    return results


def memory(repo, build, meetings):
    from orca_demo import Demo
    from orca_speech import Speech
    speech = Speech()
    with Demo(repo, build, paired="room-1") as demo:
        h = Harness(demo, speech)
        h.setup()
        h.end_meeting()
        print("stall-probe: " + json.dumps(dict(memory="start", rss_kb=rss_kb(h.pid))), flush=True)
        demo.room(1, "meeting start 811220070 Small")
        demo.room(1, "participants add 988", timeout=60)
        settle(h.pid)
        people = h.count()
        h.end_meeting()
        print("stall-probe: " + json.dumps(dict(memory="after1000", people=people, rss_kb=rss_kb(h.pid))), flush=True)
        for i in range(meetings):
            demo.room(1, "meeting start %d Large %d" % (811220100 + i, i + 1))
            h.grow()
            demo.room(1, "participants leave 9000", timeout=60)
            settle(h.pid)
            h.grow()
            demo.room(1, "churn 5000 5000 1 1", timeout=60)
            settle(h.pid)
            people = h.count()
            h.end_meeting()
            print("stall-probe: " + json.dumps(dict(memory="after10000", meeting=i + 1, people=people,
                                                    rss_kb=rss_kb(h.pid))), flush=True)
        if os.environ.get("MEMORY_TRIM"):
            # What the allocator holds free but keeps: gdb has avdesk give it back (malloc_trim), then VmRSS again.
            subprocess.run(["gdb", "-p", str(h.pid), "-batch", "-ex", "call (int) malloc_trim(0)"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
            print("stall-probe: " + json.dumps(dict(memory="trimmed", rss_kb=rss_kb(h.pid))), flush=True)


def main():
    if sys.argv[1] == "probe":
        probe(int(sys.argv[2]), float(sys.argv[3]), sys.argv[4])
        return
    sys.path.insert(0, HERE)
    repo, build = sys.argv[1:3]
    runs = int(os.environ.get("STALL_RUNS", "3"))
    loads = {"quiet": [False], "loaded": [True], "both": [False, True]}[os.environ.get("STALL_LOAD", "both")]
    if runs > 0:
        stalls(repo, build, runs, loads)
    meetings = int(os.environ.get("MEMORY_MEETINGS", "0"))
    if meetings > 0:
        memory(repo, build, meetings)


if __name__ == "__main__":
    main()
