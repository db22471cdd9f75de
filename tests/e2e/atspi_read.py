#!/usr/bin/python3
"""Reads the program's windows through the accessibility bus, as a screen reader does.

  atspi_read.py windows                 the titles of the program's windows, one a line
  atspi_read.py top-line TITLE          the line of text at the top of the text view of the
                                        window whose title holds TITLE, as it is scrolled now
  atspi_read.py focus                   role and name of the control that has the focus
  atspi_read.py focus-entry             name and text of the text box that has the focus (a
                                        child window's frame or a list's cell may say it has
                                        the focus too)

The program is the application on the bus named by $ATSPI_APP (default "quillane"), matched
without regard to case. Waits up to $E2E_TIMEOUT seconds for it to appear.
"""
import os
import sys
import time

import pyatspi

APP = os.environ.get("ATSPI_APP", "quillane").lower()
TIMEOUT = float(os.environ.get("E2E_TIMEOUT", "30"))


def application():
    end = time.monotonic() + TIMEOUT
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and (app.name or "").lower() == APP:
                return app
        time.sleep(0.2)
    sys.exit(f"no application {APP!r} on the accessibility bus")


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def window(app, title):
    end = time.monotonic() + TIMEOUT
    while time.monotonic() < end:
        for each in app:
            if each is not None and title in (each.name or ""):
                return each
        time.sleep(0.2)
    sys.exit(f"no window titled {title!r}")


def top_line(win):
    # The window's text view: of the nodes that give their text, the one holding the most.
    views = []
    for node in descendants(win):
        try:
            views.append((node.queryText().characterCount, node))
        except NotImplementedError:
            continue
    if not views:
        sys.exit("the window has no text view")
    node = max(views, key=lambda each: each[0])[1]
    text = node.queryText()
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    # Just inside the view's top left corner, past its margin.
    offset = text.getOffsetAtPoint(box.x + 12, box.y + 12, pyatspi.DESKTOP_COORDS)
    if offset < 0:
        sys.exit("the text view has no character at its top")
    line, _, _ = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
    return line.strip()


def focused(app):
    for node in descendants(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return f"{node.getRoleName()}: {node.name}"
    return ""


def focused_entry(app):
    for node in descendants(app):
        state = node.getState()
        if state.contains(pyatspi.STATE_FOCUSED) and node.getRole() == pyatspi.ROLE_TEXT:
            return f"{node.name}: {node.queryText().getText(0, -1)}"
    return ""


def main(argv):
    if not argv:
        sys.exit(__doc__)
    app = application()
    if argv[0] == "windows":
        print("\n".join(each.name for each in app if each is not None))
    elif argv[0] == "top-line" and len(argv) == 2:
        print(top_line(window(app, argv[1])))
    elif argv[0] == "focus":
        print(focused(app))
    elif argv[0] == "focus-entry":
        print(focused_entry(app))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
