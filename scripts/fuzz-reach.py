#!/usr/bin/env python3
"""The reach report of the fuzz targets: which of the product's readers of outside input (fuzz/readers.txt) each
target's corpus reaches, from the function coverage libFuzzer prints when it replays a corpus once
(-runs=0 -print_coverage=1; one log a target, <target>.coverage in the folder given).

Usage: scripts/fuzz-reach.py <folder of the coverage logs> [readers list]

A reader is a line of the list: a family, a file pattern (below the checkout) and a function pattern (shell
patterns; a function is matched by its name without its arguments). Its functions are those that some target
compiles with coverage; a reader none compiles shows as reached by no target, and so does each of its functions
no corpus runs, unless a "known" line of the list gives the reason.

The report fails (exit 1) when a function is reached by no target and explained by no reason, and is not among
those still waiting for a seed (fuzz/readers-unreached.txt: a function that was unreached before this check
began, each to be seeded or explained); and when a reason that can be checked does not hold: "called nowhere in the
product" is checked against the product's sources (the function's name followed by "(" on no line but its
definition's and its declaration's), and "runs only when the web's records carry <record>::<member>, ..., which no
reader in the product sets" against the lines that write a member of that name (see member_writes)."""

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


PRODUCT_FOLDERS = ("KRCApp", "app", "platform", "KaloNetDiagnostic")
SOURCE_ENDINGS = (".cpp", ".h", ".cc", ".hpp", ".mm")


def product_lines(root):
    """(path, line) of every line of the product's sources."""
    for folder in PRODUCT_FOLDERS:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if name.endswith(SOURCE_ENDINGS):
                    path = os.path.join(base, name)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        for line in f:
                            yield path, line


def calls(pattern, lines):
    """The paths of the lines where the function's name, followed by "(", stands, but for its definitions and
    declarations: a line that begins with the name, or with a type before it (no call, assignment or return before
    the name), and either is not indented (a definition: calls stand in a body) or, in a header, ends its line with
    ";", "," or "(" (a declaration)."""
    qualified = pattern.replace("{anonymous}::", "")
    name = qualified.rsplit("::", 1)[-1]
    call = re.compile(r"(?<![A-Za-z0-9_~])" + re.escape(name) + r"\s*\(")
    typed = re.compile(r"^[\sA-Za-z0-9_:<>,*&~]*$")
    found = []
    for path, line in lines:
        code = line.split("//", 1)[0]
        m = call.search(code)
        if not m:
            continue
        before = code[: m.start()]
        if typed.match(before) and "return" not in before.split():
            if not code[:1].isspace():
                continue  # a definition (or a declaration) at the left edge
            if path.endswith((".h", ".hpp")) and code.rstrip()[-1:] in (";", ",", "(", "{"):
                continue  # a declaration, or a definition in the class
        found.append(path)
    return found


# A write of a member: assigned (an element of it too), or changed through its own operations.
MEMBER_WRITE = (r"\b\s*(?:\[[^\]]*\]\s*)?"
                r"(?:=(?!=)|\.(?:emplace|emplace_back|push_back|assign|insert|resize|swap|get)\s*\()")
NOT_TYPES = {"return", "auto", "const", "else", "case", "delete", "new", "throw", "sizeof", "decltype", "co_return"}


def declared_types(name, path, cache):
    """The types the file at path declares a variable or parameter called name with (the last part of each)."""
    key = (path, name)
    if key not in cache:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        declaration = re.compile(r"([A-Za-z_][\w:]*)(?:<[^;{}()]*>)?\s*[&*]*\s*(?<![\w.>])" + re.escape(name) +
                                 r"\s*(?=[;=,)\[{(])")
        cache[key] = {m.group(1).rsplit("::", 1)[-1] for m in declaration.finditer(text)}
    return cache[key]


def member_writes(record, member, lines):
    """The paths of the lines that may write the member of the record: every write of a member of that name (see
    MEMBER_WRITE) but those through a variable its file declares with other types only (not auto)."""
    write = re.compile(r"(\w*)\s*(?:\.|->)\s*" + re.escape(member) + MEMBER_WRITE)
    cache = {}
    found = []
    for path, line in lines:
        for m in write.finditer(line.split("//", 1)[0]):
            types = declared_types(m.group(1), path, cache) - NOT_TYPES if m.group(1) else set()
            if not types or record in types or "auto" in declared_types(m.group(1), path, cache):
                found.append(path)
    return found


def reason_holds(pattern, why, lines):
    """Whether a reason that can be checked holds: "called nowhere in the product", "called only by NAME, which is
    called nowhere in the product" (NAME's own file holds every call), or "runs only when the web's records carry
    RECORD::MEMBER, ..., which no reader in the product sets" (no line of the product may write one of them). Other
    reasons are taken as given."""
    if why.startswith("called nowhere"):
        return not calls(pattern, lines)
    carried = re.match(r"runs only when the web's records carry (.*), which no reader in the product sets", why)
    if carried:
        members = re.findall(r"([A-Za-z_][\w:]*)::(\w+)", carried.group(1))
        return bool(members) and not any(member_writes(r.rsplit("::", 1)[-1], m, lines) for r, m in members)
    m = re.match(r"called only by (\S+), which is called nowhere", why)
    if not m:
        return True
    caller = m.group(1)
    if calls(caller, lines):
        return False
    name = caller.rsplit("::", 1)[-1]
    homes = {p for p, line in lines if re.search(r"::" + re.escape(name) + r"\s*\(", line.split("//", 1)[0])}
    return all(p in homes for p in calls(pattern, lines))


def read_waiting(path):
    """The functions still waiting for a seed: (file, function) a line, as "<file> <function>"."""
    waiting = set()
    if not os.path.isfile(path):
        return waiting
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            if line:
                file, _, function = line.partition(" ")
                waiting.add((file, function.strip()))
    return waiting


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
    unexplained = set()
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
            unexplained.add(k)
        for k, why in explained:
            print(f"      unreached, known: {k[1]}: {why}")
        unreached_total += len(fresh)
    print(f"fuzz reach: {unreached_total} reader functions reached by no target and not explained")

    failed = False
    waiting = read_waiting(os.path.join(root, "fuzz", "readers-unreached.txt"))
    for file, function in sorted(unexplained - waiting, key=lambda k: (k[1], k[0])):
        print(f"fuzz reach: NEW unreached reader function {function} ({file}): give it a seed, or a reason in "
              f"fuzz/readers.txt")
        failed = True
    done = sorted(waiting - unexplained)
    if done:
        print(f"fuzz reach: {len(done)} functions of fuzz/readers-unreached.txt are reached or explained now "
              f"(their lines can go): " + ", ".join(f for _, f in done))
    lines = None
    for pattern, why in known:
        if why.startswith(("called ", "runs only when the web's records carry ")):
            lines = lines if lines is not None else list(product_lines(root))
            if not reason_holds(pattern, why, lines):
                print(f"fuzz reach: the reason of {pattern} does not hold ({why})")
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
