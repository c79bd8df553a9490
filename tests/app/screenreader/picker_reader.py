#!/usr/bin/python3
"""A screen reader's reading of the participant picker over AT-SPI, as under_reader.sh runs it:

    picker_reader.py <avdesk-picker-reader-host> <people>

It finds the picker's list, checks that the reader meets only the columns the picker shows, reads every cell, then
searches and clears the search, and, each after another reading of every cell, lets one person join and leave (the
room's whole list written again, as the page writes it); it waits (up to its time-out) for the reader's list to follow
each step and for the window to answer the reader again. Last, the chosen person leaves, and it waits for the sentence
that says so. It prints what each step took; exits 1 when a step fails.
"""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from atspi_host import Failed, app_of, run_host, wait_for  # noqa: E402

SHOWN = ["Name", "Role", "Audio", "Video", "Screenshare", "Hand", "Interpreter"]
# The longest a step may leave the reader without an answer (atspi_host.wait_for's 20 s): a frozen window (before,
# minutes at 1,000 people) fails.


def find(acc, pred, depth=0):
    if pred(acc):
        return acc
    if depth > 30 or acc.get_role() == Atspi.Role.TABLE:
        return None
    for i in range(acc.get_child_count()):
        child = acc.get_child_at_index(i)
        if child is not None:
            hit = find(child, pred, depth + 1)
            if hit is not None:
                return hit
    return None


def answer_s(app):
    """One round trip to the window: the time it takes to answer the reader."""
    start = time.monotonic()
    app.clear_cache()
    app.get_child_count()
    return time.monotonic() - start


def main():
    host, people = sys.argv[1], int(sys.argv[2])
    return run_host([host, str(people)], lambda proc: read(proc, people))


def read(proc, people):
    app, _ = wait_for("the picker on the desktop's accessibility bus", lambda: app_of(proc.pid))
    table, _ = wait_for(
        "the picker's list",
        lambda: find(app, lambda a: a.get_role() == Atspi.Role.TABLE and Atspi.Table.get_n_rows(a) == people),
    )
    search, _ = wait_for(
        "the search field",
        lambda: find(app, lambda a: a.get_role() in (Atspi.Role.ENTRY, Atspi.Role.TEXT)
                     and "EditableText" in a.get_interfaces()),
    )
    columns = Atspi.Table.get_n_columns(table)
    headers = [Atspi.Table.get_column_header(table, c).get_name() for c in range(columns)]
    if headers != SHOWN:
        raise Failed("the reader meets the columns %s, not %s" % (headers, SHOWN))
    if table.get_child_count() > (people + 1) * (len(SHOWN) + 1):
        raise Failed("the list hands the reader %d children for %d people" % (table.get_child_count(), people))

    def read_every_cell():
        start = time.monotonic()
        rows = Atspi.Table.get_n_rows(table)
        for r in range(rows):
            for c in range(columns):
                cell = Atspi.Table.get_accessible_at(table, r, c)
                if cell is None:
                    raise Failed("no cell at row %d, column %d" % (r, c))
                cell.get_name()
        return rows * columns, time.monotonic() - start

    cells, read_s = read_every_cell()
    first = [Atspi.Table.get_accessible_at(table, r, 0).get_name() for r in range(3)]
    if first != ["Person %04d" % i for i in range(3)]:
        raise Failed("the reader read %s first" % first)
    print("read %d cells in %.2f s (%.0f us a cell)" % (cells, read_s, read_s * 1e6 / cells))

    steps = []

    def step(what, act, rows):
        start = time.monotonic()
        act()
        acted = time.monotonic() - start
        wait_for(what, lambda: True if Atspi.Table.get_n_rows(table) == rows else None)
        followed = time.monotonic() - start
        steps.append((what, acted, followed, answer_s(app)))

    matching = sum(1 for i in range(people) if "7" in "%04d" % i or "7" in str(1000 + i))
    step("a search for 7", lambda: Atspi.EditableText.set_text_contents(search, "7"), matching)
    step("the search cleared", lambda: Atspi.EditableText.set_text_contents(search, ""), people)

    def send(line):
        proc.stdin.write(line + "\n")
        proc.stdin.flush()

    # Each change of the meeting meets a reading of every cell, as a reader that went over the list again holds.
    read_every_cell()
    step("a join", lambda: send("join"), people + 1)
    read_every_cell()
    step("a leave", lambda: send("leave"), people)
    for what, acted, followed, answered in steps:
        print("%s: asked in %.0f ms, the reader's list followed in %.0f ms; the window then answered in %.1f ms"
              % (what, acted * 1e3, followed * 1e3, answered * 1e3))
    again = Atspi.Table.get_accessible_at(table, 1, 0).get_name()
    if again != "Person 0001":
        raise Failed("read again, the second row is %r" % again)

    # The chosen person leaves: a sentence beside the list says so, and the reader finds it.
    send("choose 3")
    said = "Person 0003 left the meeting; nobody is chosen."
    start = time.monotonic()
    send("drop 3")
    wait_for("the sentence that says who left",
             lambda: find(app, lambda a: a.get_role() == Atspi.Role.LABEL and a.get_name() == said))
    print("the chosen person left: the reader found %r after %.0f ms" % (said, (time.monotonic() - start) * 1e3))
    return 0


if __name__ == "__main__":
    sys.exit(main())
