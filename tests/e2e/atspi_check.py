#!/usr/bin/env python3
"""Reads the running calendar through AT-SPI, as a screen reader does, and checks what
it is told: today's cell and day node name the date, "today", the lunar date and the
number of plans; the plan's entry names its text, time, status and priority; the
month labels carry their names. Usage: atspi_check.py <plan title>."""
import datetime
import sys
import time

import pyatspi


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    try:
        children = list(node)
    except Exception:
        return
    for child in children:
        yield from walk(child, depth + 1)


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(100):
        for app in desktop:
            if app is not None and "vostrel" in (app.name or "").lower():
                return app
        time.sleep(0.1)
    names = [a.name for a in desktop if a is not None]
    sys.exit("FAIL: the program is not on the accessibility bus (applications: %s)" % names)


def main():
    title = sys.argv[1]
    today = datetime.date.today()
    # English texts: "Sunday, 13 December, Today, lunar month 11, day 5, 1 plan".
    day_start = "%s, %d %s, Today, lunar month " % (today.strftime("%A"), today.day, today.strftime("%B"))
    day_end = ", 1 plan"

    def is_day(name):
        return name.startswith(day_start) and name.endswith(day_end)
    app = find_app()
    seen = []
    for _ in range(50):
        seen = [(n.name or "", n.getRoleName(), n.description or "") for n in walk(app)]
        if any(title in name for name, _, _ in seen):
            break
        time.sleep(0.2)
    names = [name for name, _, _ in seen]
    problems = []
    days = [(name, role) for name, role, _ in seen if is_day(name)]
    day_text = days[0][0] if days else day_start + "..." + day_end
    if not any(role in ("tree", "tree table", "table") for _, role in days):
        problems.append("no cell named %r" % day_text)
    if not any(role not in ("tree", "tree table", "table") for _, role in days):
        problems.append("no day node named %r" % day_text)
    entry = "%s, 09:00, WillDo, priority normal" % title
    if not any(name.lower() == entry.lower() for name in names):
        problems.append("no entry named %r" % entry)
    for label in ("Previous month", "Today's month", "Next month"):
        if label not in names:
            problems.append("no control named %r" % label)
    described = [d for name, role, d in seen if is_day(name) and d]
    if not described:
        problems.append("today's cell has no description")
    if problems:
        sys.exit("FAIL: " + "; ".join(problems) + "\nnames seen: %s" % sorted(set(n for n in names if n))[:80])
    print("atspi: %d accessible objects; today's cell: %s" % (len(seen), day_text))


main()
