#!/usr/bin/env python3
"""Lists every include from one room of src/ into another and fails on any that points up or
sideways. Run: python3 tools/rooms.py [--quiet]"""

import os
import re
import sys

# Each room and the rooms it may include. Tests may reach what their room's test binary links.
BELOW = {
    "platform": set(),
    "port": {"platform"},
    "program": {"port", "platform"},
    "phrases": {"program", "port", "platform"},
    "devices": {"program", "port", "platform"},
    "compose": {"phrases", "devices", "program", "port", "platform"},
    "dialogs": {"compose", "phrases", "devices", "program", "port", "platform"},
    "shell": {"dialogs", "compose", "phrases", "devices", "program", "port", "platform"},
    # What the two companions share, on the platform only.
    "companion": {"platform"},
    # The companions, at the far end of the port, stand on their shared room, the port and the
    # platform only.
    "puhe": {"companion", "port", "platform"},
    "kirjoitin": {"companion", "port", "platform"},
}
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
            is_test = name.endswith("_test.cc") or "test" in name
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
