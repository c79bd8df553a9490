#!/usr/bin/python3
"""Drives the running avdesk for scripts/demo.sh as an operator would: it finds the widgets through the desktop's
accessibility interface (AT-SPI, which Qt serves with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1) and clicks and types with
xdotool, so every step goes through the window's own event handling.

    demo-drive.py <avdesk pid> dump                       the accessible tree, for finding names
    demo-drive.py <avdesk pid> <step> [arguments...]      one step of the demo (see STEPS); exits 1 when it fails

Each step waits (up to its time-out) for what it needs to appear and says what it did on stdout.
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


class StepFailed(Exception):
    pass


def app_of(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except gi.repository.GLib.Error:
            continue
    return None


def children(acc):
    try:
        n = acc.get_child_count()
    except gi.repository.GLib.Error:
        return []
    out = []
    for i in range(n):
        try:
            c = acc.get_child_at_index(i)
        except gi.repository.GLib.Error:
            c = None
        if c is not None:
            out.append(c)
    return out


def role(acc):
    try:
        return acc.get_role_name()
    except gi.repository.GLib.Error:
        return ""


def name(acc):
    try:
        return acc.get_name() or ""
    except gi.repository.GLib.Error:
        return ""


def showing(acc):
    try:
        return acc.get_state_set().contains(Atspi.StateType.SHOWING)
    except gi.repository.GLib.Error:
        return False


def walk(acc, depth=0, limit=40, into_tables=False):
    """Every showing accessible below acc, depth first, with its depth; the cells of a table only with into_tables
    (Table reads them)."""
    yield acc, depth
    if depth >= limit or (depth and not into_tables and role(acc) == "table"):
        return
    for c in children(acc):
        if showing(c):
            yield from walk(c, depth + 1, limit, into_tables)


# The accessibility interface gives places in the window's logical pixels; the pointer moves in the screen's.
SCALE = float(os.environ.get("QT_SCALE_FACTOR") or 1)


def extents(acc):
    r = acc.get_extents(Atspi.CoordType.SCREEN)
    return tuple(round(v * SCALE) for v in (r.x, r.y, r.width, r.height))


def text_of(acc):
    t = name(acc)
    if t:
        return t
    try:
        iface = acc.get_text_iface()
        if iface is not None:
            return iface.get_text(0, iface.get_character_count())
    except (gi.repository.GLib.Error, AttributeError):
        pass
    return ""


def dump(app):
    for acc, depth in walk(app, into_tables=True):
        x, y, w, h = extents(acc) if depth else (0, 0, 0, 0)
        print("%s%s %r (%d,%d %dx%d)" % ("  " * depth, role(acc), text_of(acc), x, y, w, h))


def wait_for(what, find, timeout=10.0):
    end = time.monotonic() + timeout
    while True:
        found = find()
        if found is not None:
            return found
        if time.monotonic() > end:
            raise StepFailed("%s did not appear within %.0f s" % (what, timeout))
        time.sleep(0.2)


def xdotool(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True)


def click(acc, what, dx=None):
    x, y, w, h = extents(acc)
    if w <= 0 or h <= 0:
        raise StepFailed("%s has no place on the screen" % what)
    cx = x + (w // 2 if dx is None else dx)
    xdotool("mousemove", cx, y + h // 2, "click", 1)
    time.sleep(0.3)


def find(app, pred, limit=40):
    for acc, _ in walk(app, limit=limit):
        if pred(acc):
            return acc
    return None


def top_windows(app):
    return [w for w in children(app) if showing(w)]


def dialog(app, title, timeout=10.0):
    return wait_for('the dialog "%s"' % title,
                    lambda: next((w for w in top_windows(app) if role(w) == "dialog" and name(w) == title), None),
                    timeout)


def main_window(app):
    return wait_for("the main window", lambda: next((w for w in top_windows(app) if role(w) == "frame"), None))


class Table:
    """A table as the accessibility interface gives it: column headers, then per row its header and cells."""

    def __init__(self, acc):
        self.acc = acc
        self.columns = []
        self.rows = []  # (row header text, [cells])
        for c in children(acc):
            r = role(c)
            if r == "table column header":
                self.columns.append(name(c))
            elif r == "table row header":
                self.rows.append((name(c), []))
            elif r == "table cell" and self.rows:
                self.rows[-1][1].append(c)

    def cell(self, row, column):
        """The cell of the row (its header text, or a text one of its cells shows) in the column (its header)."""
        if column not in self.columns:
            raise StepFailed("no column %r (columns: %s)" % (column, self.columns))
        col = self.columns.index(column)
        for header, cells in self.rows:
            if header == row or any(text_of(c) == row for c in cells):
                if col < len(cells):
                    return cells[col]
        raise StepFailed("no row %r in the table (rows: %s)" % (row, [h for h, _ in self.rows]))


def section_table(app, section):
    """The table below the section title (a label of the room page, e.g. "NDI outputs")."""
    window = main_window(app)

    def found():
        for acc, _ in walk(window):
            kids = children(acc)
            if any(role(k) == "label" and name(k) == section for k in kids):
                table = next((k for k in kids if role(k) == "table"), None)
                if table is not None:
                    return table
        return None

    return Table(wait_for('the table of the section "%s"' % section, found))


def page_viewport(app, window=None):
    """The scrolled area of the room page (or of the given window) and its scroll bar (the filler beside the one that
    holds it)."""
    window = window or main_window(app)
    for acc, _ in walk(window):
        kids = children(acc)
        bars = [g for k in kids if role(k) == "filler" for g in children(k) if role(g) == "scroll bar"]
        if bars:
            view = next((k for k in kids if role(k) == "filler" and not any(role(g) == "scroll bar" for g in
                                                                          children(k))), None)
            if view is not None:
                return view, bars[0]
    return None, None


def wheel(bar, down, page=False):
    """One turn of the mouse wheel over the scroll bar (never over a control that a wheel would change), or with
    page a click into its track beyond the handle, which scrolls a whole page."""
    x, y, w, h = extents(bar)
    if page:
        xdotool("mousemove", x + w // 2, y + h - w - 4 if down else y + w + 4, "click", 1)
    else:
        xdotool("mousemove", x + w // 2, y + h // 2, "click", 5 if down else 4)
    time.sleep(0.15)


def bring_into_view(app, get, what, window=None):
    """Scrolls the room page (or the window's scrolled area) until the accessible get() returns lies wholly in its
    view: a page at a time while it is far, then a wheel turn at a time."""
    acc = get()
    view, bar = page_viewport(app, window)
    if view is None:
        return acc
    vx, vy, vw, vh = extents(view)
    for _ in range(80):
        try:
            x, y, w, h = extents(acc)
        except gi.repository.GLib.Error:
            acc = get()
            continue
        if y >= vy and y + h <= vy + vh:
            return acc
        down = y + h > vy + vh
        # A page moves the view by its height: never past a target wholly outside it.
        wheel(bar, down, page=(y >= vy + vh) if down else (y + h <= vy))
    raise StepFailed("%s could not be scrolled into view" % what)


STEPS = {}


def step(fn):
    STEPS[fn.__name__.replace("_", "-")] = fn
    return fn


@step
def select_room(app, tab):
    """Shows the room page of the tab (its room name)."""
    window = main_window(app)
    found = wait_for('the tab "%s"' % tab,
                     lambda: find(window, lambda a: role(a) == "page tab" and name(a).strip() == tab))
    click(found, "the tab " + tab)
    print('demo-drive: the page of "%s" is shown' % tab)


@step
def wait_text(app, text, timeout="15"):
    """Waits until some widget of the main window reads text."""
    window = main_window(app)
    wait_for('"%s" in the window' % text, lambda: find(window, lambda a: text_of(a) == text), float(timeout))


@step
def choose(app, section, row, column, item):
    """Opens the choice in the cell (row, column) of the section's table and takes the item, typed as a keyboard user
    picks from a list."""
    cell = bring_into_view(app, lambda: section_table(app, section).cell(row, column),
                           "%s row %s %s" % (section, row, column))
    click(cell, "%s row %s %s" % (section, row, column))
    xdotool("type", "--delay", "40", item)
    xdotool("key", "Return")
    time.sleep(0.5)
    print('demo-drive: %s row %s: %s "%s"' % (section, row, column, item))


@step
def press(app, section, row, column):
    """Clicks the cell (row, column) of the section's table (its button)."""
    cell = bring_into_view(app, lambda: section_table(app, section).cell(row, column),
                           "%s row %s %s" % (section, row, column))
    click(cell, "%s row %s %s" % (section, row, column))


@step
def pick_participant(app, who):
    """In the open participant picker: searches for the name, selects that participant and confirms."""
    picker = dialog(app, "Select participant")
    search = wait_for("the picker's search field", lambda: find(picker, lambda a: role(a) == "text"))
    click(search, "the search field")
    xdotool("type", "--delay", "30", who)

    def row_of():
        for acc, _ in walk(picker):
            if role(acc) == "table":
                t = Table(acc)
                for _, cells in t.rows:
                    if cells and text_of(cells[0]) == who:
                        return cells[0]
        return None

    click(wait_for('"%s" in the picker' % who, row_of), who)
    confirm = wait_for("the Confirm button", lambda: find(picker, lambda a: role(a) == "push button" and
                                                          name(a) == "Confirm"))
    click(confirm, "Confirm")
    wait_for("the picker to close", lambda: None if showing(picker) and picker in top_windows(app) else True)
    print('demo-drive: picked "%s"' % who)


@step
def expect_cell(app, section, row, column, text, timeout="15"):
    """Waits until the cell (row, column) of the section's table reads text."""
    def reads():
        cell = section_table(app, section).cell(row, column)
        return cell if text_of(cell) == text else None

    wait_for('%s row %s %s reading "%s"' % (section, row, column, text), reads, float(timeout))
    print('demo-drive: %s row %s %s reads "%s"' % (section, row, column, text))


# The column that names a table's rows, where it has one; the NDI table's rows are its channel numbers.
NAME_COLUMNS = ("Device channel name", "Channel Name")


@step
def read_tables(app, hardware_participant):
    """Reads the three output tables as a screen reader does: every cell that holds a box or a button says what it
    shows, the control is its child, named by its column and row ("Video Selection, HDMI Out 1"), and the hardware
    output HDMI Out 1 shows the participant put there."""
    problems = []
    boxes = 0
    for section in ("NDI outputs", "Hardware inputs and outputs", "Dante"):
        table = section_table(app, section)
        name_column = next((c for c in NAME_COLUMNS if c in table.columns), None)
        for header, cells in table.rows:
            row_name = text_of(cells[table.columns.index(name_column)]) if name_column else "NDI channel " + header
            for column, cell in zip(table.columns, cells):
                controls = [c for c in children(cell) if role(c) in ("combo box", "push button")]
                boxes += sum(1 for c in controls if role(c) == "combo box")
                for control in controls:
                    if not text_of(cell):
                        problems.append("%s %s %s: the cell says nothing" % (section, row_name, column))
                    want = "%s, %s" % (column, row_name)
                    if name(control) != want:
                        problems.append("%s: a %s named %r, not %r" % (section, role(control), name(control), want))
    def hdmi_reads():
        cell = section_table(app, "Hardware inputs and outputs").cell("HDMI Out 1", "Video Selection")
        return cell if text_of(cell) == hardware_participant else None

    try:
        wait_for('HDMI Out 1 reading "%s"' % hardware_participant, hdmi_reads, 15)
    except StepFailed as e:
        problems.append(str(e))
    if boxes == 0:
        problems.append("no combo box in any table")
    if problems:
        raise StepFailed("; ".join(problems[:12]))
    print("demo-drive: the tables read whole: %d combo boxes, each named by its column and row" % boxes)


@step
def press_button(app, label):
    """Clicks the main window's push button of that label (scrolled into view)."""
    window = main_window(app)

    def button():
        return wait_for('the button "%s"' % label,
                        lambda: find(window, lambda a: role(a) == "push button" and name(a).strip() == label))

    click(bring_into_view(app, button, 'the button "%s"' % label), label)


@step
def press_bar_button(app, label):
    """Clicks the shown push button of that label in the room page's bar (above its scrolled part)."""
    window = main_window(app)
    button = wait_for('the button "%s" in the bar' % label,
                      lambda: find(window, lambda a: role(a) == "push button" and name(a).strip() == label
                                   and showing(a)))
    click(button, label)
    print('demo-drive: pressed "%s"' % label)


@step
def dump_dialog(app, title):
    """The accessible tree of the open dialog of that title."""
    for acc, depth in walk(dialog(app, title), into_tables=True):
        print("%s%s %r %s" % ("  " * depth, role(acc), text_of(acc), extents(acc)))


@step
def read_dialog_boxes(app, title, *labels):
    """In the open dialog of that title, every combo box is named by a label, not by the value it shows (a number),
    and boxes of the given labels are there."""
    box = dialog(app, title)
    names = [name(a) for a, _ in walk(box) if role(a) == "combo box"]
    problems = ["a box named by its value %r" % n for n in names if not n or n.isdigit()]
    problems += ["no box named %r" % label for label in labels if label not in names]
    if problems:
        raise StepFailed("; ".join(problems) + " (boxes: %s)" % names)
    print("demo-drive: %d boxes in %s, each named by its label" % (len(names), title))


@step
def switch_on(app, title, label):
    """In the open dialog of that title, switches on the check box beside the label (once it reads on, nothing)."""
    box = dialog(app, title)

    def beside():
        for acc, _ in walk(box):
            kids = children(acc)
            for i, k in enumerate(kids):
                if role(k) == "label" and name(k) == label:
                    return next((c for c in kids[i + 1:] if role(c) == "check box"), None)
        return None

    check = bring_into_view(app, lambda: wait_for('the switch "%s"' % label, beside), label, box)
    if not check.get_state_set().contains(Atspi.StateType.CHECKED):
        click(check, label)
    wait_for('"%s" on' % label, lambda: check if check.get_state_set().contains(Atspi.StateType.CHECKED) else None, 5)
    print('demo-drive: "%s" is on' % label)


@step
def check(app, title, label):
    """In the open dialog of that title, checks the check box of that name (once it reads checked, nothing)."""
    box = dialog(app, title)
    found = wait_for('the check box "%s"' % label,
                     lambda: find(box, lambda a: role(a) == "check box" and name(a).strip() == label))
    if not found.get_state_set().contains(Atspi.StateType.CHECKED):
        click(bring_into_view(app, lambda: found, label, box), label)
    wait_for('"%s" checked' % label,
             lambda: found if found.get_state_set().contains(Atspi.StateType.CHECKED) else None, 5)
    print('demo-drive: "%s" is checked' % label)


@step
def close_dialog(app, title, button):
    """Presses the button of the open dialog of that title and waits until the dialog is gone."""
    box = dialog(app, title)
    press = wait_for('the button "%s"' % button,
                     lambda: find(box, lambda a: role(a) == "push button" and name(a) == button))
    click(press, button)
    wait_for('the dialog "%s" to close' % title, lambda: None if box in top_windows(app) else True)


@step
def scroll_to(app, section):
    """Scrolls the room page until the section's title is at the top of the view."""
    window = main_window(app)
    label = wait_for('the section "%s"' % section,
                     lambda: find(window, lambda a: role(a) == "label" and name(a) == section))
    view, bar = page_viewport(app)
    vx, vy, vw, vh = extents(view)
    for _ in range(40):
        x, y, w, h = extents(label)
        if vy <= y <= vy + 80:
            break
        before = y
        wheel(bar, y > vy + 80, page=(y >= vy + vh) or (y + h <= vy))
        if extents(label)[1] == before:
            break  # the end of the page
    time.sleep(0.3)


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    pid = int(argv[1])
    app = wait_for("avdesk on the accessibility bus", lambda: app_of(pid), 20)
    if argv[2] == "dump":
        dump(app)
        return 0
    fn = STEPS.get(argv[2])
    if fn is None:
        print("demo-drive: unknown step %s (steps: %s)" % (argv[2], ", ".join(sorted(STEPS))), file=sys.stderr)
        return 2
    try:
        fn(app, *argv[3:])
    except StepFailed as e:
        print("demo-drive: %s: %s" % (argv[2], e), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
