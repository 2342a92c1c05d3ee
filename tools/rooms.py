#!/usr/bin/env python3
"""Lists every include from one room of src/ into another and fails on any that points up or
sideways. Run: python3 tools/rooms.py [--quiet]"""

import os
import re
import sys

# Each room and the rooms it may include. Tests may reach what their room's test binary links.
BELOW = {
    "text": set(),
    "platform": {"text"},
    "terminal": {"platform", "text"},
    "port": {"text"},
    "program": {"terminal", "port", "platform", "text"},
    "phrases": {"program", "terminal", "port", "platform", "text"},
    "devices": {"program", "terminal", "port", "platform", "text"},
    # The language server stands on the phrase-file reader and its check.
    "lsp": {"phrases", "program", "terminal", "port", "platform", "text"},
    "compose": {"phrases", "devices", "program", "terminal", "port", "platform", "text"},
    "dialogs": {"compose", "phrases", "devices", "program", "terminal", "port", "platform", "text"},
    "shell": {"lsp", "dialogs", "compose", "phrases", "devices", "program", "terminal", "port", "platform",
              "text"},
    # The companions, at the far end of the port, stand on the port, their shared room, the
    # platform and the text model only.
    "companion": {"platform", "text"},
    "puhe": {"companion", "port", "platform", "text"},
    "kirjoitin": {"companion", "port", "platform", "text"},
}
# The tests' helpers build test programs of any room below the shell; tests of every room may
# include them, and no program may.
TESTING = "testing"
BELOW[TESTING] = set(BELOW) - {"shell", "puhe", "kirjoitin"}
# The companions' decoder tests check against the program's own speech driver.
COMPANIONS = {"puhe", "kirjoitin"}
COMPANION_TESTS_MAY = {"devices", "program"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/([^"]+)"', re.M)
# Outside libraries that one adapter alone may know.
ADAPTED = {"libvoikko/": "platform/voikko_checker.cc"}
OUTSIDE = re.compile(r'^\s*#\s*include\s+<([a-z0-9_]+/)', re.M)


def allowed(room, target_room, is_test):
    if room not in BELOW:
        return False
    if target_room == TESTING:
        return is_test or room == TESTING
    if target_room in BELOW[room]:
        return True
    return is_test and room in COMPANIONS and target_room in COMPANION_TESTS_MAY


def main():
    quiet = "--quiet" in sys.argv
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    bad = 0
    for room in sorted(os.listdir(src)):
        folder = os.path.join(src, room)
        if not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            if not name.endswith((".cc", ".h")):
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                text = f.read()
            is_test = name.endswith("_test.cc")
            for library in OUTSIDE.findall(text):
                adapter = ADAPTED.get(library)
                if adapter and adapter != f"{room}/{name}":
                    bad += 1
                    print(f"UP  {room}/{name} -> <{library}...>: only {adapter} may")
            for target_room, target in INCLUDE.findall(text):
                if target_room == room:
                    continue
                ok = allowed(room, target_room, is_test)
                bad += not ok
                if not quiet or not ok:
                    print(f"{'ok ' if ok else 'UP '} {room}/{name} -> {target_room}/{target}")
    print(f"{bad} include(s) against the order of the rooms", file=sys.stderr)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
