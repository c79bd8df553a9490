#!/usr/bin/env python3
"""Reports the include cycles of a source tree (default app/src), among its files and among its folders: the
quoted includes only, each resolved against the including file's folder and then the tree's root. Prints each cycle
(a strongly connected group) with the includes that make it up; exits 1 when there is one.

    scripts/include-cycles.py [app/src]
"""
import os, re, sys
from collections import defaultdict

root = sys.argv[1] if len(sys.argv) > 1 else "app/src"
inc = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
files = {}
for d, _, names in os.walk(root):
    for n in names:
        if n.endswith((".h", ".cpp", ".hpp")):
            p = os.path.relpath(os.path.join(d, n), root)
            files[p] = os.path.join(d, n)

def resolve(src, target):
    for cand in (os.path.normpath(os.path.join(os.path.dirname(src), target)), os.path.normpath(target)):
        if cand in files: return cand
    return None

fgraph = defaultdict(set)
for p, full in files.items():
    with open(full, encoding="utf-8", errors="replace") as fh:
        for line in fh:
            m = inc.match(line)
            if m:
                t = resolve(p, m.group(1))
                if t and t != p: fgraph[p].add(t)

def folder(p): return os.path.dirname(p) or "."
dgraph = defaultdict(set); why = defaultdict(list)
for a, ts in fgraph.items():
    for b in ts:
        if folder(a) != folder(b):
            dgraph[folder(a)].add(folder(b)); why[(folder(a), folder(b))].append(f"{a} -> {b}")

def sccs(graph):
    idx = {}; low = {}; st = []; on = set(); out = []; c = [0]
    nodes = set(graph) | {t for ts in graph.values() for t in ts}
    sys.setrecursionlimit(10000)
    def visit(v):
        idx[v] = low[v] = c[0]; c[0] += 1; st.append(v); on.add(v)
        for w in graph.get(v, ()):
            if w not in idx: visit(w); low[v] = min(low[v], low[w])
            elif w in on: low[v] = min(low[v], idx[w])
        if low[v] == idx[v]:
            comp = []
            while True:
                w = st.pop(); on.discard(w); comp.append(w)
                if w == v: break
            if len(comp) > 1: out.append(sorted(comp))
    for v in sorted(nodes):
        if v not in idx: visit(v)
    return out

def simple_cycles(graph, limit=10000):
    # Every elementary cycle once, each begun at its smallest node (the folders are few; `limit` bounds the count).
    found = []
    for start in sorted(graph):
        stack = [(start, [start])]
        while stack and len(found) < limit:
            v, path = stack.pop()
            for w in sorted(graph.get(v, ())):
                if w == start: found.append(path)
                elif w > start and w not in path: stack.append((w, path + [w]))
    return found

fc = sccs(fgraph); dc = sccs(dgraph)
print(f"file cycles (strongly connected groups): {len(fc)}")
for comp in fc: print("  " + " ".join(comp))
print(f"folder cycles (strongly connected groups): {len(dc)}")
for comp in dc:
    print("  " + " <-> ".join(comp))
    for a in comp:
        for b in comp:
            for w in why.get((a, b), []): print("      " + w)
loops = simple_cycles(dgraph)
print(f"elementary folder cycles: {len(loops)}")
for loop in loops: print("  " + " -> ".join(loop + [loop[0]]))
sys.exit(1 if fc or dc else 0)
