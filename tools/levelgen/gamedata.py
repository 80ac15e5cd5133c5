"""The game's own tables, read from its headers, so the composer never keeps
a copy: the cell codes the game looks for (game/world/CellCodes.h) and the
locations with their level blocks and Game of SKATE rotation
(game/state/Locations.h)."""
import os
import re

_ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def _read(relative):
    with open(os.path.join(_ROOT, relative), encoding="utf-8") as f:
        return f.read()


def _array(text, name):
    """The body of `name[...] = { ... };`."""
    m = re.search(r"\b%s\[[^\]]*\]\s*=\s*\{(.*?)\};" % name, text, re.S)
    if not m:
        raise RuntimeError("gamedata: no table %s" % name)
    return m.group(1)


_cells = dict((k, int(v)) for k, v in re.findall(r"constexpr int (k\w+) = (-?\d+);", _read("game/world/CellCodes.h")))
AIR = _cells["kCellAir"]
GROUND = _cells["kCellGround"]
CHECKPOINT = _cells["kCellCheckpoint"]
HAZARD_FIRST, HAZARD_LAST = _cells["kCellHazardFirst"], _cells["kCellHazardLast"]
TOKEN = _cells["kCellTokenLife"]
TOKEN_3X = _cells["kCellToken3x"]
FINISH = _cells["kCellFinish"]

_locations = _read("game/state/Locations.h")
# Name as the game shows it -> location number.
LOCATIONS = dict((name, int(n)) for n, name in
                 re.findall(r'\{(\d+), "([A-Z ]+)", "[A-Z ]+"\}', _array(_locations, "kLocations")))
# (first level, last level, location) in career order.
CAREER_BLOCKS = [tuple(int(x) for x in b) for b in
                 re.findall(r"\{(\d+), (\d+), (\d+)\}", _array(_locations, "kCareerBlocks"))]
SKATE_ROUNDS = [int(x) for x in re.findall(r"\d+", _array(_locations, "kSkateRoundLocation"))]

if len(LOCATIONS) != 6 or not CAREER_BLOCKS or len(SKATE_ROUNDS) != 9:
    raise RuntimeError("gamedata: the location tables did not read as six locations, blocks and nine rounds")
