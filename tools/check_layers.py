#!/usr/bin/env python3
"""Refuses includes that run against the order of the game's libraries.

The order is read from game/CMakeLists.txt (the `set(layer_needs_<layer> ...)` lines): a file
below game/<layer>/ may include game/<layer>/ and the layers that layer needs; the scene
builder (game/*.cpp, game/*.h) may include every layer; engine/ includes nothing of game/.
Prints every wrong-way include as file:line and exits 1 when there is one.
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
needs = {}
for m in re.finditer(r"set\(layer_needs_(\w+)\s*([^)]*)\)", (root / "game/CMakeLists.txt").read_text()):
    needs[m.group(1)] = set(m.group(2).replace('"', "").split())

include = re.compile(r'^\s*#\s*include\s+"game/(\w+)/')
problems = []
for path in sorted(list((root / "game").rglob("*")) + list((root / "engine").rglob("*"))):
    if path.suffix not in (".h", ".cpp") or not path.is_file():
        continue
    rel = path.relative_to(root)
    parts = rel.parts
    if parts[0] == "engine":
        allowed, who = set(), "engine"
    elif len(parts) == 2:
        continue  # the scene builder sees every layer
    else:
        who = parts[1]
        if who not in needs:
            problems.append(f"{rel}: the folder game/{who} is not a declared layer in game/CMakeLists.txt")
            continue
        allowed = needs[who] | {who}
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        m = include.match(line)
        if m and m.group(1) not in allowed:
            target = m.group(1)
            problems.append(
                f"{rel}:{number}: {who} includes game/{target}/, against the order of the game's "
                f"libraries ({who} may include: {', '.join(sorted(allowed)) or 'nothing of game/'}); "
                f"reach {target} through a seam record declared in {who} and wired by game/GameScene")

for p in problems:
    print(p)
sys.exit(1 if problems else 0)
