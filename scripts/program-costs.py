#!/usr/bin/env python3
"""What each test program took in one pass of the suite, as ctest's costs of the next pass in the same build directory.

The normal pass registers each case as a test of its own and the sanitized pass each program as one test (or as a
few shards): ctest keeps the times of the tests it ran (Testing/Temporary/CTestCostData.txt) and starts the costliest
first, but a program's name has no time of its own before it ran once. So:

  program-costs.py record BUILD_DIR   after a pass run with --output-junit BUILD_DIR/ctest-results.xml: each
                                      program's seconds, the sum of its tests', into BUILD_DIR/program-seconds.txt
  program-costs.py apply BUILD_DIR    before a pass: each test that runs a program, or a shard of it, and has no time
                                      in ctest's file gets the program's seconds (shared out over its shards) there

Without a record, or for a program not in it, ctest keeps the test's COST property.
"""
import json
import os
import subprocess
import sys
import xml.etree.ElementTree as ET


def tests_of(build):
    """(name, program, shards) of every test, the program the base name of what it runs."""
    shown = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, check=True, capture_output=True, text=True)
    for test in json.loads(shown.stdout).get("tests", []):
        command = test.get("command") or []
        # ctest runs each program of ours through its temporary home (tests/support/temp-home.sh, the programs'
        # emulator); the other tests are scripts, whose names are the same in every pass.
        if len(command) < 2 or os.path.basename(command[0]) != "temp-home.sh":
            continue
        shards = 1
        for prop in test.get("properties", []):
            if prop.get("name") == "ENVIRONMENT":
                for entry in prop.get("value", []):
                    if entry.startswith("GTEST_TOTAL_SHARDS="):
                        shards = max(1, int(entry.split("=", 1)[1]))
        yield test["name"], os.path.basename(command[1]), shards


def cost_file(build):
    return os.path.join(build, "Testing", "Temporary", "CTestCostData.txt")


def read_costs(build):
    """ctest's measured seconds by test name, and the rest of its file (the failed tests) as it is."""
    costs, rest = {}, []
    try:
        with open(cost_file(build)) as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return costs, rest
    for i, line in enumerate(lines):
        if line == "---":
            rest = lines[i:]
            break
        parts = line.rsplit(" ", 2)
        if len(parts) == 3:
            try:
                costs[parts[0]] = (parts[1], float(parts[2]))
            except ValueError:
                pass
    return costs, rest


def record(build):
    # The pass's own times (ctest's file leaves out the tests whose names hold a space, GoogleTest's parameters).
    took = {}
    for case in ET.parse(os.path.join(build, "ctest-results.xml")).getroot().iter("testcase"):
        try:
            took[case.get("name")] = float(case.get("time", "0"))
        except ValueError:
            pass
    seconds = {}
    for name, program, _ in tests_of(build):
        if name in took:
            seconds[program] = seconds.get(program, 0.0) + took[name]
    with open(os.path.join(build, "program-seconds.txt"), "w") as f:
        for program, total in sorted(seconds.items()):
            f.write(f"{program} {total:.2f}\n")


def apply(build):
    try:
        with open(os.path.join(build, "program-seconds.txt")) as f:
            seconds = {p: float(s) for p, s in (line.split() for line in f if line.strip())}
    except FileNotFoundError:
        return
    costs, rest = read_costs(build)
    for name, program, shards in tests_of(build):
        if name not in costs and program in seconds:
            costs[name] = ("1", seconds[program] / shards)
    os.makedirs(os.path.dirname(cost_file(build)), exist_ok=True)
    with open(cost_file(build), "w") as f:
        for name, (runs, cost) in costs.items():
            f.write(f"{name} {runs} {cost:g}\n")
        f.write("\n".join(rest or ["---"]) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("record", "apply"):
        sys.exit("usage: program-costs.py record|apply BUILD_DIR")
    (record if sys.argv[1] == "record" else apply)(sys.argv[2])
