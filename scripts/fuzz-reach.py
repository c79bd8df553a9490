#!/usr/bin/env python3
"""The reach report of the fuzz targets: which of the product's readers of outside input (fuzz/readers.txt) each
target's corpus reaches, from the function coverage libFuzzer prints when it replays a corpus once
(-runs=0 -print_coverage=1; one log a target, <target>.coverage in the folder given).

Usage: scripts/fuzz-reach.py <folder of the coverage logs> [readers list]

A reader is a line of the list: a family, a file pattern (below the checkout) and a function pattern (shell
patterns; a function is matched by its name without its arguments). Its functions are those that some target
compiles with coverage; a reader none compiles shows as reached by no target, and so does each of its functions
no corpus runs, unless a "known" line of the list gives the reason. The report never fails: it only shows."""

import fnmatch
import os
import re
import sys
from collections import defaultdict

LINE = re.compile(r"^(COVERED|UNCOVERED)_FUNC: hits: \d+ edges: \d+/\d+ (.*) (\S+):\d+$")


def bare(function):
    """The function's name without its arguments and qualifiers after them."""
    function = function.replace("(anonymous namespace)", "{anonymous}")
    depth = 0
    for i, c in enumerate(function):
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif c == "(" and depth == 0 and not function.endswith("operator", 0, i):
            return function[:i]
    return function


# What the compiler makes of a lambda besides its body (its copy, move and destruction), and the units' static
# initialisers: no reader's own code.
GENERATED = re.compile(r"\$_\d+::~?\$_\d+\(|^__cxx_global_var_init|^_GLOBAL__")


def relative(path, root):
    path = os.path.normpath(path)
    if path.startswith(root + os.sep):
        return path[len(root) + 1:]
    # A unit the compiler cache took from another checkout names its file under that checkout: the same file here
    # is the longest tail of the path that this tree holds.
    parts = path.split(os.sep)
    for i in range(1, len(parts)):
        tail = os.sep.join(parts[i:])
        if os.path.isfile(os.path.join(root, tail)):
            return tail
    return path


def read_list(path):
    readers, known = [], []
    family = None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            if line.startswith("[") and line.endswith("]"):
                family = line[1:-1]
            elif line.startswith("known "):
                pattern, _, why = line[len("known "):].partition(" -- ")
                known.append((pattern.strip(), why.strip()))
            else:
                parts = line.split()
                readers.append((family or "-", parts[0], parts[1] if len(parts) > 1 else "*"))
    return readers, known


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 0
    logs = sys.argv[1]
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    readers, known = read_list(sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "fuzz", "readers.txt"))
    # (file, function) -> the targets that compile it, and those whose corpus runs it
    compiled, covered = defaultdict(set), defaultdict(set)
    targets = []
    for name in sorted(os.listdir(logs)):
        if not name.endswith(".coverage"):
            continue
        target = name[: -len(".coverage")]
        targets.append(target)
        with open(os.path.join(logs, name), encoding="utf-8", errors="replace") as f:
            for line in f:
                m = LINE.match(line.rstrip("\n"))
                if not m:
                    continue
                if GENERATED.search(m.group(2)):
                    continue
                # A lambda's body counts as the function it is written in.
                key = (relative(m.group(3), root), bare(m.group(2)))
                compiled[key].add(target)
                if m.group(1) == "COVERED":
                    covered[key].add(target)
    print(f"fuzz reach: {len(readers)} readers of outside input (fuzz/readers.txt), the corpora of "
          f"{len(targets)} targets")
    unreached_total = 0
    for family, files, functions in readers:
        keys = sorted(k for k in compiled if fnmatch.fnmatch(k[0], files) and fnmatch.fnmatch(k[1], functions))
        label = f"{family}: {files} {functions}"
        if not keys:
            print(f"  NOT REACHED  {label}: no target compiles it")
            unreached_total += 1
            continue
        by = sorted(set().union(*(covered[k] for k in keys)))
        missed = [k for k in keys if not covered[k]]
        explained = [(k, why) for k in missed for p, why in known if fnmatch.fnmatch(k[1], p)]
        explained_keys = {k for k, _ in explained}
        fresh = [k for k in missed if k not in explained_keys]
        state = "reached" if not fresh else "PARTLY" if by else "NOT REACHED"
        print(f"  {state:<11}  {label}: {len(keys) - len(missed)} of {len(keys)} functions"
              f" by {', '.join(by) if by else 'no target'}")
        for k in fresh:
            print(f"      unreached: {k[1]} ({k[0]})")
        for k, why in explained:
            print(f"      unreached, known: {k[1]}: {why}")
        unreached_total += len(fresh)
    print(f"fuzz reach: {unreached_total} reader functions reached by no target and not explained "
          f"(the report does not fail the run)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
