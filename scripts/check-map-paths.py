#!/usr/bin/env python3
"""Every file and folder the architecture page names, in backquotes, is in the tree, and so is every
`Class::member` it names.

A name is taken for a path when it has a slash or ends in a source file's suffix. It is looked for under the
folders the page names paths from (the tree's root, KRCApp, the core's sources and its calendar wing, the public
layer's sources and headers, the application's sources, platform/ and its pmx headers, tests/); a name without a suffix may be a folder or a file of any
suffix (`outputs/RowChangeBatch`), one without a slash a file of that name anywhere in the tree. Names with a
placeholder (`<Domain>`, `...`) are patterns and names with a call's brackets code, not paths, and are passed over; so are paths of what a build or a run
makes (the lines of IGNORED) and absolute paths (`/run/haproxy`), which are the machine's, not the tree's. A `Scope::member` name (a class, struct or namespace and one of its members, with or
without a call's brackets or template arguments) is found when the sources say `Scope::member`, or when a source that
declares the scope (`class Scope`, `struct Scope`, `namespace Scope`) names the member. Prints each name not found
with its line and exits 1 when there is one.
"""

import os
import re
import sys

ROOTS = ["", "KRCApp", "KRCApp/KRCSDK/src", "KRCApp/KRCSDK/src/Calendar", "KRCApp/ThirdParty/src",
         "KRCApp/ThirdParty/include", "app/src", "platform", "platform/pmx/include", "tests"]
SUFFIXES = (".h", ".hpp", ".cpp", ".c", ".cmake", ".md", ".py", ".sh", ".txt", ".cfg", ".proto", ".json")
SKIPPED_DIRS = {".git", "build", "node_modules"}
# Made by a build or a run, not kept in the tree.
IGNORED = {"bin/room-keys/"}


def tree_files(top):
    names = set()
    for folder, dirs, files in os.walk(top):
        dirs[:] = [d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("build")]
        names.update(files)
    return names


def looks_like_path(name):
    if any(c in name for c in " $<>*…()") or "..." in name or "::" in name or name.startswith("/"):
        return False
    return "/" in name or name.endswith(SUFFIXES)


def found(top, name, basenames):
    bare = name.rstrip("/")
    if "/" not in name:
        return bare in basenames
    for root in ROOTS:
        path = os.path.join(top, root, bare)
        if os.path.exists(path):
            return True
        if not os.path.splitext(bare)[1]:
            folder, stem = os.path.split(path)
            if os.path.isdir(folder) and any(os.path.splitext(f)[0] == stem for f in os.listdir(folder)):
                return True
    return False


SOURCE_DIRS = ["KRCApp", "app", "platform", "KaloNetDiagnostic", "tests", "bench", "fuzz", "generated-files", "cmake"]
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".c", ".proto", ".cmake", "CMakeLists.txt")
QUALIFIED = re.compile(r"^(?:[A-Za-z_]\w*::)*([A-Za-z_]\w*)(?:<[^>]*>)?::(~?[A-Za-z_]\w*)(?:<[^>]*>)?(?:\(.*\))?$")
SAID = re.compile(r"\b(\w+)(?:<[^<>;{}]*>)?::(~?\w+)")
DECLARED = re.compile(r"\b(?:class|struct|namespace)\s+(?:\w+\s+)?(\w+)")
WORD = re.compile(r"~?\w+")


class Sources:
    """What the sources say: each `Scope::member` pair, and for each scope the names in the files that declare it."""

    def __init__(self, top):
        self.said = set()
        self.names_by_scope = {}
        for root in SOURCE_DIRS + [""]:
            for folder, dirs, files in os.walk(os.path.join(top, root)):
                if not root:
                    dirs[:] = []  # the top's own files only
                dirs[:] = [d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("build")]
                for f in files:
                    if f.endswith(SOURCE_SUFFIXES):
                        with open(os.path.join(folder, f), encoding="utf-8", errors="replace") as handle:
                            self.read(handle.read())

    def read(self, text):
        self.said.update(SAID.findall(text))
        scopes = set(DECLARED.findall(text))
        if scopes:
            words = set(WORD.findall(text))
            for scope in scopes:
                self.names_by_scope.setdefault(scope, set()).update(words)

    def has(self, scope, member):
        return (scope, member) in self.said or member in self.names_by_scope.get(scope, ())


def main():
    page = sys.argv[1] if len(sys.argv) > 1 else "docs/architecture.md"
    top = os.path.dirname(os.path.dirname(os.path.abspath(page)))
    basenames = tree_files(top)
    with open(page, encoding="utf-8") as f:
        text = f.read()
    # Code blocks hold pictures, not names; a name broken at a slash over two lines is one name.
    text = re.sub(r"^```.*?^```", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S | re.M)
    missing = []
    for span in re.finditer(r"`([^`]+)`", text):
        name = re.sub(r"/\n\s*", "/", span.group(1))
        if looks_like_path(name) and name not in IGNORED and not found(top, name, basenames):
            missing.append((text.count("\n", 0, span.start()) + 1, name))
    sources = None
    for span in re.finditer(r"`([^`]+)`", text):
        name = span.group(1).strip()
        match = QUALIFIED.match(name)
        if not match:
            continue
        sources = sources or Sources(top)
        if not sources.has(match.group(1), match.group(2)):
            missing.append((text.count("\n", 0, span.start()) + 1, name))
    for number, name in sorted(missing):
        print(f"{page}:{number}: `{name}` is not in the tree")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
