#!/usr/bin/env python3
"""Checks every #include of the program's folders against the layers table of
docs/design.md: a folder includes only from the folders its row allows, names the
folder of every include of ours, keeps Qt out where the row says "no Qt", and no
folder but platform/ includes an operating-system header.

Usage: layering.py SOURCE_ROOT. Prints each fault as FILE:LINE and exits 1 if any.
"""
import re
import sys
from pathlib import Path

# Headers that speak to the operating system or the display server directly.
OS_HEADERS = re.compile(
    r"^(unistd|fcntl|poll|malloc|dlfcn|pwd|grp|signal|termios|dirent|pthread|spawn|link|"
    r"syslog|windows|shlobj|io|direct)\.h$|^(sys|xcb|X11|netinet|arpa|linux)/")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def read_layers(design):
    """Returns {folder: (allowed set, qt allowed)} from the layers table."""
    rows = {}
    for line in design.read_text(encoding="utf-8").splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 3 or not re.fullmatch(r"`\w+/`", cells[0]):
            continue
        rows[cells[0].strip("`/")] = cells[2]
    if not rows:
        sys.exit("no layers table found in " + str(design))

    def allowed(folder, seen=()):
        text = rows[folder]
        if text.startswith("everything"):
            return set(rows) - {folder}
        result = set()
        for name in re.findall(r"\b(\w+)\b", text):
            if name in rows and name != folder:
                result.add(name)
                if "and below" in text and name not in seen:
                    result |= allowed(name, seen + (folder,))
        return result

    return {f: (allowed(f), "no Qt" not in rows[f]) for f in rows}


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    layers = read_layers(root / "docs" / "design.md")
    faults = []
    for folder, (allowed, qt_allowed) in sorted(layers.items()):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            rel = path.relative_to(root)
            for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, name = match.groups()
                where = f"{rel}:{number}: "
                if kind == '"':
                    if name.endswith(".moc") or name.startswith("moc_"):
                        continue
                    top = name.split("/")[0]
                    if "/" not in name or top not in layers:
                        faults.append(where + f'"{name}" does not name a folder of ours')
                    elif top != folder and top not in allowed:
                        faults.append(where + f"{folder}/ may not include from {top}/ ({name})")
                else:
                    if not qt_allowed and re.match(r"^Q[A-Za-z]|^qt", name):
                        faults.append(where + f"{folder}/ is free of Qt but includes <{name}>")
                    if folder != "platform" and OS_HEADERS.search(name):
                        faults.append(where + f"only platform/ includes an OS header (<{name}>)")
    for fault in faults:
        print(fault)
    checked = ", ".join(sorted(layers))
    print(f"{len(faults)} layering faults in {checked}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
