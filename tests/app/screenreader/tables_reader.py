#!/usr/bin/python3
"""A screen reader's reading of a room page's output tables over AT-SPI, as under_reader.sh runs it:

    tables_reader.py <avdesk-tables-reader-host> <width> <height>

It finds the NDI, HWIO and Dante tables by their column titles and reads every cell of each as a reader does: each
cell that holds a box or a button has a name (what it shows) and that control as its child, named by its column and
row; every table holds its boxes; and what the room's records put on the outputs is read where it is shown (an
active status, the participant on a hardware output and on a Dante channel). Exits 1 when a reading fails.
"""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from atspi_host import Failed, app_of, run_host, wait_for  # noqa: E402

# Each table by the titles of its first columns.
TABLES = {
    "NDI": ["Status", "Content", "Selection"],
    "HWIO": ["Status", "Device channel name", "Mode", "Content"],
    "Dante": ["Status", "Channel Name", "Content", "Selection"],
}
# The participant the sample records put on a hardware output and on the first Dante channel.
ON_OUTPUTS = "Maximiliane Konstantinopoulou-Wetherington (Lisbon)"
CONTROLS = (Atspi.Role.COMBO_BOX, Atspi.Role.PUSH_BUTTON)


def tables_of(acc, found, depth=0):
    if acc.get_role() == Atspi.Role.TABLE:
        found.append(acc)
        return found
    if depth < 30:
        for i in range(acc.get_child_count()):
            child = acc.get_child_at_index(i)
            if child is not None:
                tables_of(child, found, depth + 1)
    return found


def titles(table):
    return [Atspi.Table.get_column_header(table, c).get_name() if Atspi.Table.get_column_header(table, c) else ""
            for c in range(Atspi.Table.get_n_columns(table))]


def which(table):
    shown = titles(table)
    for family, first in TABLES.items():
        if shown[: len(first)] == first:
            return family
    return None


def read(family, table):
    """Every cell of the table: (row, column title, name, the control it holds or None)."""
    heads = titles(table)
    cells = []
    for r in range(Atspi.Table.get_n_rows(table)):
        for c in range(len(heads)):
            cell = Atspi.Table.get_accessible_at(table, r, c)
            if cell is None:
                raise Failed("%s: no cell at row %d, column %d" % (family, r, c))
            control = None
            for i in range(cell.get_child_count()):
                child = cell.get_child_at_index(i)
                if child is not None and child.get_role() in CONTROLS:
                    control = child
            cells.append((r, heads[c], cell.get_name(), control))
    return cells


def check(family, table):
    cells = read(family, table)
    boxes = 0
    for row, title, name, control in cells:
        if control is None:
            continue
        where = "%s row %d, %s" % (family, row + 1, title)
        if not name:
            raise Failed("%s: the cell holds a %s but has no name" % (where, control.get_role_name()))
        named = control.get_name()
        if not named.startswith(title + ", ") or len(named) <= len(title) + 2:
            raise Failed("%s: its control is named %r, not by its column and row" % (where, named))
        if control.get_role() == Atspi.Role.COMBO_BOX:
            boxes += 1
    if boxes == 0:
        raise Failed("%s: the reader finds no box in the table" % family)
    if not any(title == "Status" and name.startswith("\u25cf") for _, title, name, _ in cells):
        raise Failed("%s: no status cell reads what the room's outputs show" % family)
    if family != "NDI" and not any(name == ON_OUTPUTS for _, _, name, _ in cells):
        raise Failed("%s: %r, on an output, is read nowhere" % (family, ON_OUTPUTS))
    named = sum(1 for _, _, name, _ in cells if name)
    print("%s: %d cells, %d named, %d boxes, every control named by its column and row" % (family, len(cells), named,
                                                                                           boxes))


def main():
    return run_host(sys.argv[1:4], read_page)


def read_page(proc):
    app, _ = wait_for("the page on the desktop's accessibility bus", lambda: app_of(proc.pid))
    found, _ = wait_for("the three output tables",
                        lambda: (lambda t: t if len({which(x) for x in t} - {None}) == 3 else None)(
                            tables_of(app, [])))
    for table in found:
        family = which(table)
        if family:
            check(family, table)
    return 0


if __name__ == "__main__":
    sys.exit(main())
