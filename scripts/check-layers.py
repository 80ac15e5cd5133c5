#!/usr/bin/env python3
"""Fails when an #include in engine/ or game/ points up the layers.

    scripts/check-layers.py [ROOT]

The layers, lowest first:

    engine < state < world < services < run < frontend < editor < scenes
           < bot < GameMain < main

A file may include its own layer and those below it. The engine includes no
game file at all. game/<folder>/ is the layer of that folder; the files at the
top of game/ are the program's own (the GameMain layer), except main.cpp.
The atlas tables under assets/ (*.uv.h) are of the state layer.
A folder or file the table does not place is an error too, so a new folder
gets a layer before it gets code.

Prints one line per upward include (file, line, include, both layers) and
exits 1 when there is any; 2 when ROOT has no engine/ or game/. There is no
list of exceptions: a fact a lower layer needs moves down to it.
"""
import os
import re
import sys

LAYERS = ["engine", "state", "world", "services", "run", "frontend", "editor", "scenes", "bot", "GameMain", "main"]
RANK = {name: i for i, name in enumerate(LAYERS)}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".c", ".inl")


def layer_of(path):
    """The layer of a path from the top of the tree, or None when the table does not place it."""
    parts = path.split("/")
    if parts[0] == "engine":
        return "engine"
    # The atlas tables artgen writes beside its pictures name the game's
    # pictures and include only the engine: the lowest game layer.
    if parts[0] == "assets" and path.endswith(".uv.h"):
        return "state"
    if parts[0] != "game" or len(parts) < 2:
        return None
    if len(parts) == 2:
        return "main" if parts[1] == "main.cpp" else "GameMain"
    folder = parts[1]
    return folder if folder in RANK and folder not in ("engine", "GameMain", "main") else None


def check(root):
    problems = []
    for top in ("engine", "game"):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                full = os.path.join(folder, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                own = layer_of(rel)
                if own is None:
                    problems.append("%s: its folder has no layer in the table" % rel)
                    continue
                with open(full, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        theirs = layer_of(target)
                        if own == "engine" and not target.startswith("engine/"):
                            why = "the engine includes no game file"
                        elif theirs is None:
                            why = "%s has no layer in the table" % target
                        elif RANK[theirs] > RANK[own]:
                            why = "%s (%s) is above %s" % (target, theirs, own)
                        else:
                            continue
                        problems.append('%s:%d: #include "%s": %s' % (rel, number, target, why))
    return problems


def main(argv):
    args = argv[1:]
    if len(args) > 1 or any(a.startswith("-") for a in args):
        print("usage: check-layers.py [ROOT]", file=sys.stderr)
        return 2
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    if not (os.path.isdir(os.path.join(root, "engine")) and os.path.isdir(os.path.join(root, "game"))):
        print("check-layers: %s has no engine/ and game/" % root, file=sys.stderr)
        return 2
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print("check-layers: %d problem(s); the layers: %s" % (len(problems), " < ".join(LAYERS)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
