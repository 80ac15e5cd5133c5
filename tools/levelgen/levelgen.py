#!/usr/bin/env python3
"""Writes the career levels and the Game of SKATE levels.

    python3 tools/levelgen/levelgen.py [ASSETS_DIR]

writes ASSETS_DIR/Levels/Level1.txt ... Level48.txt and
ASSETS_DIR/Levels/SKATELevels/Skate1.txt ... Skate9.txt (ASSETS_DIR defaults
to the repository's assets/). The output depends only on this code.
"""
import os
import sys

from compose import LevelError
import career
import skate


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(text)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    assets = argv[1] if len(argv) > 1 else os.path.join(here, "..", "..", "assets")
    try:
        for n in range(1, 49):
            write(os.path.join(assets, "Levels", "Level%d.txt" % n), career.build(n).text())
        for n in range(1, 10):
            write(os.path.join(assets, "Levels", "SKATELevels", "Skate%d.txt" % n), skate.build(n).text())
    except LevelError as e:
        print("levelgen: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
