"""The 48 career levels, in six skate spots.

Every level is 30 rows by 150 columns and starts on half-height ground at
row 1. Each design function lays the level left to right; comments say what
a stretch asks of the player.
"""
from compose import Level, LevelError, H, F, COLS
from gamedata import AIR, CAREER_BLOCKS, CHECKPOINT, FINISH, GROUND, LOCATIONS, TOKEN, TOKEN_3X

CARLSBAD, HOLLYWOOD, DOGTOWN, WILSHIRE, LOVE_PARK, TAMPA = (
    LOCATIONS[name] for name in ("CARLSBAD", "HOLLYWOOD", "DOGTOWN", "WILSHIRE", "LOVE PARK", "TAMPA"))

# The decorations each spot favours (they stand on full-height ground).
PALETTE = {
    DOGTOWN: [14, 14, 58, 63, 64],  # boardwalk fence, beach grass, lamps, the pier sign
    CARLSBAD: [58, 14, 63, 64],  # potted plants, rope fence, lamps, the surf sign
    HOLLYWOOD: [58, 58, 14, 63, 64],  # palms, iron railing, lamps, studio sign
    WILSHIRE: [63, 63, 14, 64, 58],  # street lamps, railing, metro sign
    LOVE_PARK: [58, 63, 14, 64],  # flower tubs, lamps, balustrade, plaza sign
    TAMPA: [14, 63, 64, 58],  # park fence, lights, skate sign
}


def walk_rail(L, n, lead=2, tail=2, ramps=(23, 24), x3=None, token=None):
    """A raised walk with a handrail n cells long along it: a grind line.
    `x3`, `token`: cells along the rail (0 = its first) holding a 3x or a
    level token, where a grinding skater passes."""
    L.ramp_up(ramps[0]).flat(lead)
    if x3 is not None:
        L.x3(x3, -3)
    if token is not None:
        L.tok(token, -3)
    L.rail(n)
    L.flat(tail).ramp_down(ramps[1])


def encore(L):
    """The stretch before the finish: where there is room, a last raised
    walk, with a rail along it when there is room for one (a last combo
    for those who want it; rolling under it is as good)."""
    space = COLS - 8 - L.col
    if space < 18 or L.lvl != H:
        return
    L.flat(4)
    rails_known = int(L.name[len("Level"):]) >= 3
    if space >= 26 and rails_known:
        walk_rail(L, min(10, space - 16))
    else:
        L.sidewalk(space - 12)


def location_of(n):
    for first, last, loc in CAREER_BLOCKS:
        if first <= n <= last:
            return loc
    raise LevelError("no career level %d" % n)


DESIGNS = {}


def design(n):
    def register(fn):
        DESIGNS[n] = fn
        return fn
    return register


def build(n):
    loc = location_of(n)
    L = Level("Level%d" % n, loc, 1000 + n)
    if n not in DESIGNS:
        raise LevelError("Level%d has no design" % n)
    DESIGNS[n](L)
    L.tidy_rails()
    L.decorate(PALETTE[loc])
    L.finish_fill()
    check(L)
    return L


def check(L):
    g = L.g
    if any(g[1][c] != GROUND and g[1][c] not in (15, 22, 45) for c in range(6)):
        raise LevelError("%s: the start needs half-height ground under columns 0-5 of row 1" % L.name)
    if any(g[0][c] != AIR for c in range(6)):
        raise LevelError("%s: the start needs air above it" % L.name)
    flat = [v for row in g for v in row]
    if flat.count(TOKEN) != 5:
        raise LevelError("%s: %d level tokens, not 5" % (L.name, flat.count(TOKEN)))
    if not 1 <= flat.count(TOKEN_3X) <= 3:
        raise LevelError("%s: %d 3x tokens" % (L.name, flat.count(TOKEN_3X)))
    if not 2 <= flat.count(CHECKPOINT) <= 3:
        raise LevelError("%s: %d checkpoints" % (L.name, flat.count(CHECKPOINT)))
    if flat.count(FINISH) != 1:
        raise LevelError("%s: %d finish cells" % (L.name, flat.count(FINISH)))


# ---------------------------------------------------------------------------
# DOGTOWN, levels 1-4: one thing each.
# ---------------------------------------------------------------------------

@design(1)
def level1(L):
    """Pushing, and one ollie: a boardwalk that steps down to the beach.
    Its first raised stretch is met by a kerb, the one thing that has to
    be jumped, after a lead-in long enough to read the prompt that teaches
    it (a slam there costs no more than the few cells back to the start).
    A token hangs out past each drop, where only a skater who has pushed up
    his speed (or ollies off the edge) flies through it."""
    L.flat(14)
    L.curb()
    L.flat(5)
    L.ramp_down()
    L.flat(5)
    L.tok(2, 1)
    L.drop(3).flat(8)
    L.checkpoint().flat(6)
    L.sidewalk(8)
    L.flat(5)
    L.tok(2, 1)
    L.drop(4).flat(10)
    L.logo()
    L.flat(6)
    L.tok(2, 1)
    L.drop(3).flat(5)
    L.checkpoint().flat(8)
    L.sidewalk(5)
    L.flat(3)
    L.tok(2, 1)
    L.drop(4).flat(8)
    L.x3(3, -2)
    L.flat(6)
    L.tok(2, 1)
    L.drop(3).run_out()
    L.finish()


@design(2)
def level2(L):
    """Ollies over a one-cell gap: planks missing from the pier. Each gap
    has a token over it that the ollie carries the skater through. The
    first comes after a long lead-in with a checkpoint just before it, so a
    miss there costs a few cells, not the whole walk from the start."""
    L.flat(9)
    L.drop(2).flat(9)
    L.checkpoint().flat(6)
    L.tok(0, -2)
    L.gap(1).flat(8)
    L.tok(0, -2)
    L.gap(1).flat(6)
    L.sidewalk(5)
    L.flat(5)
    L.tok(0, -2)
    L.pothole()
    L.flat(6)
    L.checkpoint().flat(6)
    L.x3(0, -2)
    L.gap(1).drop(1).flat(8)
    L.gap(1).flat(5)
    L.sidewalk(4)
    L.flat(4)
    L.checkpoint().flat(6)
    L.tok(0, -2)
    L.gap(1).flat(6)
    L.pothole()
    L.flat(4)
    L.gap(1).drop(1).flat(6)
    L.tok(0, -2)
    L.gap(1).run_out()
    L.finish()


@design(3)
def level3(L):
    """A first rail: low rails on the boardwalk (ollie onto the rail's start
    or it trips the board), then handrails across gaps in the raised walk."""
    L.flat(9)
    L.drop(2).flat(5)
    L.ground_rail(5)
    L.flat(8)
    L.tok(2, -2)
    L.ground_rail(6)
    L.flat(8)
    L.checkpoint().flat(6)
    L.ramp_up().flat(3)
    L.tok(3, -3)
    L.x3(5, -3)
    L.rail(8, over="gap")
    L.flat(3).ramp_down()
    L.flat(6)
    L.ground_rail(4)
    L.flat(3)
    L.tok(2, -2)
    L.ground_rail(7)
    L.flat(6)
    L.checkpoint().flat(6)
    L.ramp_up().flat(3)
    L.tok(5, -3)
    L.rail(9, over="gap")
    L.flat(2).ramp_down()
    L.flat(5)
    L.tok(3, -2)
    L.ground_rail(6)
    encore(L)
    L.run_out()
    L.finish()


@design(4)
def level4(L):
    """A first ledge and step down: ledge boxes to ollie onto, curbs that
    have to be ollied, ledges that grind when met and steps down."""
    L.flat(9)
    L.drop(2).flat(5)
    L.tok(3, -2)
    L.ground_rail(5, ledge=True)
    L.flat(8)
    L.curb()
    L.flat(4).step_down(25)
    L.flat(6)
    L.tok(3, -2)
    L.ground_rail(6, ledge=True)
    L.flat(6)
    L.checkpoint().flat(6)
    L.ramp_up().flat(3)
    L.ledge_top(5)
    L.flat(2)
    L.tok(1, -3)
    L.flat(3).step_down(40)
    L.drop(1).flat(6)
    L.curb()
    L.flat(3)
    L.x3(1, -3)
    L.ledge_top(4)
    L.flat(2).step_down(25)
    L.flat(6)
    L.checkpoint().flat(6)
    L.tok(2, -2)
    L.ground_rail(7, ledge=True)
    L.flat(5)
    L.curb()
    L.flat(3).step_down(40)
    L.drop(1).flat(4)
    L.tok(3, -2)
    L.ground_rail(5, ledge=True)
    encore(L)
    L.run_out()
    L.finish()


# ---------------------------------------------------------------------------
# CARLSBAD, levels 5-8: ramps, the booster, banks down the cliffs.
# ---------------------------------------------------------------------------

@design(5)
def level5(L):
    """Ramps: up and down the cliff walk, kickers that lift the skater and
    throw a higher ollie; the tokens hang where only a kicker ollie goes."""
    L.flat(6)
    L.drop(2).flat(5)
    L.sidewalk(3)
    L.flat(4)
    L.kicker()
    L.tok(0, -3)
    L.flat(6)
    L.ramp_up(50).flat(3)
    L.bank_down(1)
    L.flat(3).ramp_down(51)
    L.flat(4)
    L.checkpoint().flat(5)
    L.kicker()
    L.flat(3)
    L.tok(0, -2)
    L.gap(1).flat(4)
    walk_rail(L, 8, x3=3)
    L.flat(6)
    L.kicker()
    L.tok(1, -2)
    L.gap(2).flat(5)
    L.ramp_up().flat(2)
    L.bank_down(2)
    L.flat(2).ramp_down()
    L.flat(4)
    L.checkpoint().flat(5)
    L.kicker()
    L.tok(0, -3)
    L.flat(5)
    L.kicker()
    L.gap(1).flat(5)
    walk_rail(L, 7, ramps=(50, 51), token=4)
    L.flat(5)
    L.kicker()
    L.gap(2).run_out()
    L.finish()


@design(6)
def level6(L):
    """The booster: pads that fling the skater up onto the cliff tops, and
    tokens along the arcs; a handrail waits on the first cliff top."""
    L.flat(9)
    L.drop(6).flat(8)  # row 7
    L.booster()
    L.tok(4, -6)
    L.flat(4)
    L.rise(3).flat(6)  # row 4
    walk_rail(L, 8, lead=1, x3=4)
    L.drop(3).flat(5)  # row 7
    L.checkpoint().flat(5)
    L.booster()
    L.tok(4, -6)
    L.flat(4)
    L.rise(4).flat(6)  # row 3
    L.sidewalk(3)
    L.flat(3)
    L.drop(5).flat(7)  # row 8
    L.checkpoint().flat(5)
    L.booster()
    L.tok(4, -6)
    L.gap(4).flat(8)
    L.booster()
    L.tok(4, -6)
    L.flat(4)
    L.rise(3).flat(4)  # row 5
    walk_rail(L, 6, lead=1)
    L.tok(0, -2)
    L.gap(1).flat(4)
    encore(L)
    L.run_out()
    L.finish()


@design(7)
def level7(L):
    """Banks and drops: rolling down banks gathers speed for wider gaps;
    a rail along the top of the last bank."""
    L.flat(9)
    L.ramp_up().flat(3)
    L.bank_down(2)
    L.flat(2).ramp_down()
    L.flat(3)
    L.tok(0, -2)
    L.gap(2).flat(6)
    L.drop(2).flat(5)
    L.checkpoint().flat(6)
    L.ramp_up(50).flat(2)
    L.bank_down(3)
    L.tok(0, -2)
    L.flat(1).ramp_down(51)
    L.gap(2).flat(6)
    L.tok(0, -2)
    L.gap(2).drop(1).flat(6)
    L.checkpoint().flat(5)
    L.ramp_up().flat(1)
    L.x3(3, -3)
    L.rail(8)
    L.bank_down(2)
    L.flat(2)
    L.tok(1, 0)
    L.drop(3, H).flat(5)
    L.kicker()
    L.tok(0, -3)
    L.flat(4)
    L.gap(1).flat(8)
    L.gap(2).run_out()
    L.finish()


@design(8)
def level8(L):
    """Carlsbad all together: kickers over gaps, a booster onto the cliff
    top and its rail, banks into gaps."""
    L.flat(9)
    L.drop(3).flat(5)
    L.kicker()
    L.tok(0, -3)
    L.flat(3)
    L.gap(1).flat(5)
    L.ramp_up().flat(2)
    L.bank_down(2)
    L.ramp_down()
    L.gap(2).flat(6)
    L.checkpoint().flat(5)
    L.booster()
    L.tok(4, -6)
    L.flat(3)
    L.rise(3).flat(3)
    L.ramp_up().flat(1)
    L.x3(3, -3)
    L.rail(7)
    L.bank_down(1)
    L.flat(1).ramp_down()
    L.gap(2).flat(5)
    L.checkpoint().flat(5)
    L.kicker()
    L.gap(1).flat(3)
    L.tok(0, -2)
    L.gap(2).flat(5)
    L.ramp_up(50).flat(2)
    L.bank_down(3)
    L.ramp_down(51)
    L.tok(1, -2)
    L.gap(2).flat(6)
    L.kicker()
    L.tok(0, -3)
    encore(L)
    L.run_out()
    L.finish()


# ---------------------------------------------------------------------------
# HOLLYWOOD, levels 9-12: stairs and their handrails, hubbas.
# ---------------------------------------------------------------------------

@design(9)
def level9(L):
    """Sloped rails: flights of stairs between terraces, each with a
    handrail; ollie onto the rail at the top of the flight and slide down,
    or jump the short flights."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    L.ramp_up().flat(5)
    L.stairs(1)  # row 4
    L.flat(5).ramp_down()
    L.flat(5)
    L.ramp_up().flat(4)
    L.stairs(2).rail_tok(1)  # row 6
    L.flat(4).ramp_down()
    L.flat(4)
    L.checkpoint().flat(5)
    L.ramp_up().flat(4)
    L.stairs(2).rail_tok(1, TOKEN_3X)  # row 8
    L.flat(5).ramp_down()
    L.flat(5)
    L.ramp_up().flat(4)
    L.stairs(2).rail_tok(0)  # row 10
    L.flat(3).ramp_down()
    L.flat(4)
    L.checkpoint().flat(5)
    L.ramp_up().flat(4)
    L.stairs(3).rail_tok(2)  # row 14
    L.flat(4).ramp_down()
    L.flat(8)
    L.ramp_up().flat(5)
    L.stairs(2).rail_tok(1).rail_tok(0)  # row 16
    L.flat(3).ramp_down()
    encore(L)
    L.run_out()
    L.finish()


@design(10)
def level10(L):
    """Hubbas: ledges that run down beside the steps; rolled onto they grind
    on their own, ollied onto they start a combo."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    L.ramp_up().flat(4)
    L.tok(0, -3)
    L.hubba(2)  # row 5
    L.flat(4).ramp_down()
    L.flat(5)
    L.ramp_up().flat(4)
    L.stairs(2).rail_tok(1)  # row 7
    L.flat(3).ramp_down()
    L.flat(4)
    L.checkpoint().flat(6)
    L.ramp_up().flat(4)
    L.x3(0, -3)
    L.hubba(3)  # row 10
    L.flat(2)
    L.tok(0, -3)
    L.flat(2).ramp_down()
    L.flat(4)
    L.tok(0, -2)
    L.gap(1).flat(5)
    L.checkpoint().flat(6)
    L.ramp_up().flat(4)
    L.stairs(3).rail_tok(2)  # row 13
    L.flat(3)
    L.hubba(2)  # row 15
    L.flat(3).ramp_down()
    L.flat(5)
    L.ramp_up().flat(4)
    L.hubba(2)  # row 17
    L.flat(2).ramp_down()
    encore(L)
    L.run_out()
    L.finish()


@design(11)
def level11(L):
    """Skate stoppers: handrails with a stopper that has to be hopped in
    time, and flights that end over a gap."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    L.ramp_up().flat(4)
    stopper_stairs(L, 3, 2)  # row 8
    L.rail_tok(1)
    L.flat(4).ramp_down()
    L.flat(4)
    L.checkpoint().flat(6)
    L.ramp_up().flat(4)
    stopper_stairs(L, 2, 1)  # row 10
    L.rail_tok(0, TOKEN_3X)
    L.flat(3)
    L.gap(1).flat(4).ramp_down()
    L.flat(4)
    L.tok(0, -2)
    L.gap(2).flat(6)
    L.checkpoint().flat(6)
    L.ramp_up().flat(4)
    L.drop(3).flat(4)  # row 13
    L.tok(0, -2)
    L.flat(3)
    L.hubba(2)  # row 15
    L.flat(3).ramp_down()
    L.flat(5)
    L.ramp_up().flat(4)
    stopper_stairs(L, 3, 2)  # row 18
    L.rail_tok(1)
    L.flat(3).ramp_down()
    L.flat(4)
    L.tok(0, -2)
    L.pothole()
    encore(L)
    L.run_out()
    L.finish()


@design(12)
def level12(L):
    """Hollywood all together: stairs, hubbas and gaps at the bottom of the
    flights."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    L.ramp_up().flat(4)
    L.stairs(2).rail_tok(1)  # row 5
    L.flat(2)
    L.gap(1).flat(3)
    L.hubba(2)  # row 7
    L.flat(3).ramp_down()
    L.flat(4)
    L.checkpoint().flat(6)
    L.ramp_up().flat(4)
    stopper_stairs(L, 3, 2)  # row 10
    L.rail_tok(1, TOKEN_3X)
    L.flat(2)
    L.tok(0, -2)
    L.gap(2).flat(4)
    L.stairs(2)  # row 12
    L.flat(4).ramp_down()
    L.flat(4)
    L.checkpoint().flat(6)
    L.ramp_up().flat(3)
    L.hubba(3).rail_tok(1)  # row 15
    L.gap(1).flat(4)
    L.stairs(3).rail_tok(2)  # row 18
    L.flat(3).ramp_down()
    L.flat(4)
    L.kicker()
    L.tok(0, -3)
    encore(L)
    L.run_out()
    L.finish()


def stopper_stairs(L, k, at):
    """A flight with a handrail whose piece `at` (counting the 11s from 0)
    carries a skate stopper (61): the grind must be left before it."""
    c0, p = L.col, L.row
    L.stairs(k)
    L.put(c0 + 2 * at, p + at - 1, 61)


# ---------------------------------------------------------------------------
# WILSHIRE, levels 13-16: cars along the boulevard, rails downtown.
# ---------------------------------------------------------------------------

def curb_car(L, walk, roof=2):
    """A raised sidewalk `walk` cells long and a car parked at its end: ollie
    off the kerb onto the roof (or the hood, then the roof)."""
    L.ramp_up().flat(walk)
    L.lvl = H
    L.car(roof)


@design(13)
def level13(L):
    """Cars: ollie from the sidewalk onto the roofs of parked cars; flatbed
    trailers that grind when rolled onto."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    curb_car(L, 4)
    L.flat(6)
    L.trailer(3)
    L.flat(6)
    curb_car(L, 3, 3)
    L.tok(-3, -2)
    L.flat(5)
    L.checkpoint().flat(6)
    L.ramp_up().flat(2)
    L.tok(1, -3)
    L.rail(6)
    L.flat(2).ramp_down()
    L.flat(4)
    curb_car(L, 3)
    L.x3(-2, -2)
    L.trailer(2)
    L.flat(6)
    L.drop(1).flat(4)  # row 4
    L.checkpoint().flat(6)
    curb_car(L, 4, 3)
    L.tok(-2, -2)
    L.flat(6)
    L.ground_rail(5)
    L.tok(-3, -2)
    L.flat(5)
    curb_car(L, 3)
    L.tok(-2, -2)
    encore(L)
    L.run_out()
    L.finish()


@design(14)
def level14(L):
    """Cars in a row: from roof to roof, off a high walk onto a roof below,
    and rails across the gaps between the blocks."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    curb_car(L, 4)
    L.flat(5)
    L.ramp_up().flat(4)
    L.drop(1, H)  # row 4
    L.car(3)
    L.tok(-2, -2)
    L.flat(6)
    L.checkpoint().flat(6)
    L.ramp_up().flat(2)
    L.tok(2, -3)
    L.rail(5, over="gap")
    L.flat(4).ramp_down()
    L.flat(4)
    curb_car(L, 3, 3)
    L.x3(0, -2)
    L.car(2)
    L.flat(6)
    L.checkpoint().flat(6)
    L.ramp_up().flat(3)
    L.tok(2, -3)
    L.rail(6, over="gap")
    L.flat(3)
    L.drop(1, H)  # row 5
    L.car(3)
    L.tok(-2, -2)
    L.flat(6)
    L.ramp_up().flat(2)
    L.tok(2, -3)
    L.rail(4, over="gap")
    L.flat(2).ramp_down()
    encore(L)
    L.run_out()
    L.finish()


@design(15)
def level15(L):
    """Downtown steps: flights down to the boulevard with cars parked at the
    bottom, rails over the gaps between the blocks."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    L.ramp_up().flat(4)
    L.stairs(2).rail_tok(1)  # row 5
    L.flat(3)
    L.lvl = H
    L.car(3)
    L.flat(6)
    L.checkpoint().flat(6)
    L.ramp_up().flat(3)
    L.rail(5, over="gap")
    L.flat(3)
    L.stairs(2).rail_tok(1, TOKEN_3X)  # row 7
    L.flat(4).ramp_down()
    L.flat(4)
    curb_car(L, 3)
    L.tok(-2, -2)
    L.flat(5)
    L.checkpoint().flat(6)
    L.ramp_up().flat(4)
    L.stairs(3).rail_tok(2)  # row 10
    L.flat(4)
    L.lvl = H
    L.car(2)
    L.tok(-1, -2)
    L.trailer(2)
    L.flat(5)
    L.ramp_up().flat(3)
    L.tok(2, -3)
    L.rail(5, over="gap")
    L.flat(3).ramp_down()
    encore(L)
    L.run_out()
    L.finish()


@design(16)
def level16(L):
    """Wilshire all together: stairs into cars, roof to roof, rails over
    gaps and a drop onto a roof."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    curb_car(L, 4, 3)
    L.car(2)
    L.flat(5)
    L.ramp_up().flat(3)
    L.stairs(2).rail_tok(1)  # row 5
    L.flat(2)
    L.lvl = H
    L.car(3)
    L.flat(5)
    L.checkpoint().flat(6)
    L.ramp_up().flat(2)
    L.tok(2, -3)
    L.rail(6, over="gap")
    L.flat(3)
    L.drop(1, H)  # row 6
    L.car(3)
    L.x3(-2, -2)
    L.flat(5)
    L.checkpoint().flat(6)
    L.ramp_up().flat(4)
    L.stairs(3).rail_tok(2)  # row 9
    L.flat(3)
    L.lvl = H
    L.car(2)
    L.car(2)
    L.tok(-1, -2)
    L.flat(5)
    L.ramp_up().flat(2)
    L.tok(2, -3)
    L.rail(5, over="gap")
    L.flat(3).ramp_down()
    encore(L)
    L.run_out()
    L.finish()


# ---------------------------------------------------------------------------
# LOVE PARK, levels 17-20: the granite plaza, its fountain ledges, barriers
# and terraces.
# ---------------------------------------------------------------------------

def fountain(L, n, gap=0, token=None):
    """A fountain ledge (steel-coped, n cells) on the plaza; with `gap`, a
    second one after that many open cells, and a token over the water."""
    L.ledge_top(n, 57)
    if gap:
        if token:
            L.tok(0, -2, token)
        L.gap(gap)
        L.ledge_top(n, 57)
    L.ramp_down(51)


@design(17)
def level17(L):
    """Obstacles: barriers across the plaza and a spike strip, each after a
    clear run-up; ledge boxes to ollie onto."""
    L.flat(9)
    L.drop(2).flat(6)  # row 3
    L.obstacle()
    L.tok(-1, -2)
    L.flat(6)
    L.ground_rail(5, ledge=True)
    L.flat(5)
    L.obstacle()
    L.flat(5)
    L.checkpoint().flat(6)
    L.tok(1, -2)
    L.spikes(3)
    L.flat(5)
    L.obstacle()
    L.flat(4)
    L.obstacle()
    L.x3(-1, -2)
    L.flat(5)
    L.ramp_up(50).flat(3)
    L.step_down(40)
    L.drop(1).flat(5)  # row 4
    L.checkpoint().flat(6)
    L.ground_rail(6, ledge=True)
    L.tok(-3, -2)
    L.flat(4)
    L.obstacle()
    L.flat(5)
    L.tok(1, -2)
    L.spikes(3)
    L.flat(5)
    L.obstacle()
    L.tok(-1, -2)
    encore(L)
    L.run_out()
    L.finish()


@design(18)
def level18(L):
    """Fountain ledges: coped ledges round the fountains that grind when
    met, with open water between them to ollie across."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    L.ramp_up(50).flat(2)
    fountain(L, 4)
    L.flat(5)
    L.ramp_up(50).flat(2)
    fountain(L, 3, gap=1, token=TOKEN)
    L.flat(5)
    L.checkpoint().flat(6)
    L.obstacle()
    L.flat(4)
    L.ramp_up(50).flat(2)
    fountain(L, 4, gap=2, token=TOKEN_3X)
    L.flat(4)
    L.ramp_up(50).flat(3)
    L.hubba(2).rail_tok(1)  # row 5
    L.flat(3).ramp_down(51)
    L.flat(4)
    L.checkpoint().flat(6)
    L.ground_rail(5, ledge=True)
    L.tok(-3, -2)
    L.flat(4)
    L.ramp_up(50).flat(2)
    fountain(L, 3, gap=2, token=TOKEN)
    L.flat(5)
    L.ramp_up(50).flat(2)
    fountain(L, 4, gap=1, token=TOKEN)
    encore(L)
    L.run_out()
    L.finish()


@design(19)
def level19(L):
    """Long drops: terraces of the plaza far below each other, their edges
    coped ledges; grind off the edge, fall through the tokens, and keep
    clear of the barriers at the bottom."""
    L.flat(9)
    L.drop(2).flat(6)  # row 3
    L.tok(2, 1)
    L.drop(5).flat(7)  # row 8
    L.obstacle()
    L.flat(5)
    L.ramp_up(50).flat(1)
    L.ledge_top(6, 57)
    L.tok(2, 2)
    L.drop(6, H).flat(8)  # row 14
    L.checkpoint().flat(6)
    L.ground_rail(5, ledge=True)
    L.flat(4)
    L.ramp_up(50).flat(1)
    L.ledge_top(5, 57)
    L.x3(2, 2)
    L.drop(4, H).flat(6)  # row 18
    L.obstacle()
    L.flat(5)
    L.checkpoint().flat(6)
    L.ramp_up(50).flat(3)
    L.step_down(40)
    L.flat(2)
    L.tok(2, 2)
    L.drop(5).flat(7)  # row 23
    L.obstacle()
    L.flat(4)
    L.tok(2, 1)
    L.drop(3).flat(5)  # row 26
    L.spikes(3)
    L.tok(-2, -2)
    encore(L)
    L.run_out()
    L.finish()


@design(20)
def level20(L):
    """Love Park all together: fountain ledges, barriers after drops, a
    hubba into a spike strip."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    L.ramp_up(50).flat(2)
    fountain(L, 3, gap=1, token=TOKEN)
    L.flat(4)
    L.obstacle()
    L.flat(3)
    L.tok(2, 1)
    L.drop(4).flat(6)  # row 7
    L.obstacle()
    L.flat(5)
    L.checkpoint().flat(6)
    L.ramp_up(50).flat(3)
    L.hubba(2).rail_tok(1, TOKEN_3X)  # row 9
    L.flat(2).ramp_down(51)
    L.flat(2)
    L.spikes(3)
    L.flat(5)
    L.ground_rail(5, ledge=True)
    L.tok(-3, -2)
    L.gap(1).flat(5)
    L.checkpoint().flat(6)
    L.ramp_up(50).flat(2)
    fountain(L, 4, gap=2)
    L.flat(3)
    L.obstacle()
    L.flat(3)
    L.tok(2, 1)
    L.drop(5).flat(7)  # row 14
    L.obstacle()
    L.flat(4)
    L.tok(1, -2)
    L.spikes(3)
    encore(L)
    L.run_out()
    L.finish()


# ---------------------------------------------------------------------------
# DOGTOWN again, levels 21-24: wider gaps, rails across them, less room.
# ---------------------------------------------------------------------------

@design(21)
def level21(L):
    """Wider gaps: two and three planks out of the pier, where a pushed run
    is needed; low rails that end over the water."""
    L.flat(9)
    L.drop(2).flat(8)  # row 3
    L.tok(0, -2)
    L.gap(2).flat(6)
    L.ground_rail(5)
    L.gap(1).flat(5)
    L.pothole()
    L.pothole()
    L.flat(5)
    L.checkpoint().flat(8)
    L.x3(1, -2)
    L.gap(3).flat(5)
    L.ground_rail(4)
    L.tok(-2, -2)
    L.gap(2).flat(5)
    L.drop(1).flat(6)  # row 4
    L.checkpoint().flat(8)
    L.tok(1, -2)
    L.gap(3).flat(4)
    L.gap(2).drop(1).flat(5)  # row 5
    L.ground_rail(5)
    L.tok(-3, -2)
    L.gap(1).flat(7)
    L.tok(0, -2)
    L.gap(2).run_out()
    L.finish()


@design(22)
def level22(L):
    """The pier's rails: handrails across the gaps, one after another,
    with barely a landing between them."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    L.ramp_up().flat(3)
    L.tok(2, -3)
    L.rail(5, over="gap")
    L.flat(2)
    L.rail(4, over="gap")
    L.flat(3).ramp_down()
    L.flat(4)
    L.gap(2).flat(5)
    L.checkpoint().flat(6)
    L.ramp_up().flat(2)
    L.rail(6, over="gap")
    L.x3(-2, -3)
    L.flat(1)
    L.rail(4, over="gap")
    L.flat(2)
    L.tok(-1, -3)
    L.rail(3)
    L.flat(2).ramp_down()
    L.flat(4)
    L.checkpoint().flat(6)
    L.ground_rail(5)
    L.gap(1).flat(5)
    L.ramp_up().flat(2)
    L.tok(2, -3)
    L.rail(5, over="gap")
    L.flat(1)
    L.rail(5, over="gap")
    L.tok(-2, -3)
    L.flat(3).ramp_down()
    L.flat(4)
    L.tok(0, -2)
    L.gap(2).run_out()
    L.finish()


@design(23)
def level23(L):
    """The boardwalk's street furniture: barriers after kerbs, ledge boxes
    with a gap behind them, steps up and down in quick turns."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    L.curb()
    L.flat(3).step_down()
    L.flat(3)
    L.obstacle()
    L.tok(-1, -2)
    L.flat(4)
    L.ground_rail(5, ledge=True)
    L.gap(2).flat(4)
    L.obstacle()
    L.flat(4)
    L.checkpoint().flat(6)
    L.curb()
    L.flat(2).step_down(40)
    L.flat(3)
    L.obstacle()
    L.flat(3)
    L.obstacle()
    L.x3(-1, -2)
    L.flat(4)
    L.tok(1, -2)
    L.gap(2).drop(1).flat(4)  # row 4
    L.checkpoint().flat(6)
    L.ground_rail(6, ledge=True)
    L.tok(-2, -2)
    L.gap(1).flat(3)
    L.curb()
    L.flat(3)
    L.ledge_top(3)
    L.flat(2).step_down()
    L.flat(3)
    L.obstacle()
    L.flat(4)
    L.tok(1, -2)
    L.spikes(3)
    L.flat(3)
    L.obstacle()
    L.tok(-1, -2)
    encore(L)
    L.run_out()
    L.finish()


@design(24)
def level24(L):
    """Dogtown all together: rails over the water, wide gaps, barriers and
    kerbs with little room between them."""
    L.flat(9)
    L.drop(2).flat(7)  # row 3
    L.tok(0, -2)
    L.gap(3).flat(4)
    L.ramp_up().flat(2)
    L.rail(5, over="gap")
    L.flat(2).ramp_down()
    L.flat(3)
    L.obstacle()
    L.flat(4)
    L.checkpoint().flat(6)
    L.ground_rail(5)
    L.tok(-3, -2)
    L.gap(1).flat(4)
    L.curb()
    L.flat(2)
    L.x3(1, -3)
    L.rail(5, over="gap")
    L.flat(2).step_down()
    L.flat(5)
    L.tok(0, -2)
    L.gap(2).drop(1).flat(4)  # row 4
    L.checkpoint().flat(7)
    L.tok(1, -2)
    L.gap(3).flat(3)
    L.obstacle()
    L.flat(3)
    L.ground_rail(4, ledge=True)
    L.gap(2).flat(3)
    L.ramp_up().flat(2)
    L.rail(4, over="gap")
    L.flat(1)
    L.rail(4, over="gap")
    L.tok(-2, -3)
    L.flat(2).ramp_down()
    encore(L)
    L.run_out()
    L.finish()


# ---------------------------------------------------------------------------
# CARLSBAD again, levels 25-28: kicker gaps, boosters over the cliffs.
# ---------------------------------------------------------------------------

@design(25)
def level25(L):
    """Kickers over the gaps in the cliff path: ollie on the kicker's lip or
    fall short; banks that throw the skater into the next gap."""
    L.flat(9)
    L.drop(2).flat(8)  # row 3
    L.kicker()
    L.tok(0, -2)
    L.gap(2).flat(5)
    L.kicker()
    L.tok(0, -3)
    L.flat(5)
    L.ramp_up().flat(1)
    L.rail(7)
    L.bank_down(2)  # row 5
    L.ramp_down()
    L.gap(2).flat(5)
    L.checkpoint().flat(8)
    L.kicker()
    L.gap(3).drop(1).flat(5)  # row 6
    L.ramp_up(50).flat(2)
    L.bank_down(2)  # row 7
    L.ramp_down(51)
    L.tok(0, -2)
    L.gap(3).drop(1).flat(5)
    L.checkpoint().flat(8)
    L.kicker()
    L.gap(2).flat(3)
    L.kicker()
    L.tok(0, -3)
    L.flat(5)
    L.ramp_up().flat(1)
    L.x3(2, -3)
    L.rail(6)
    L.bank_down(3)  # row 10
    L.ramp_down()
    L.tok(0, -2)
    L.gap(3).drop(1).run_out()
    L.finish()


@design(26)
def level26(L):
    """Boosters over the gaps and up the cliffs: a pad that has to be hit
    at speed, pads one after the other, barriers on the run-up to them,
    tokens high in the arcs."""
    L.flat(9)
    L.drop(7).flat(8)  # row 8
    L.booster()
    L.tok(4, -6)
    L.gap(4).flat(6)
    L.booster()
    L.flat(4)
    L.rise(4).flat(2)  # row 4
    L.ramp_up().flat(1)
    L.rail(7)
    L.flat(1).ramp_down()
    L.drop(4).flat(6)  # row 8
    L.checkpoint().flat(3)
    L.obstacle()
    L.flat(4)
    L.booster()
    L.x3(4, -6)
    L.flat(4)
    L.rise(5).flat(5)  # row 3
    L.tok(0, -2)
    L.gap(1).flat(4)
    L.drop(6).flat(8)  # row 9
    L.checkpoint().flat(3)
    L.obstacle()
    L.flat(4)
    L.booster()
    L.tok(4, -6)
    L.gap(4).flat(6)
    L.booster()
    L.tok(4, -6)
    L.flat(4)
    L.rise(4).flat(2)  # row 5
    L.ramp_up().flat(1)
    L.rail(6, over="gap")
    L.flat(1).ramp_down()
    L.flat(4)
    L.tok(0, -2)
    L.gap(1).run_out()
    L.finish()


@design(27)
def level27(L):
    """Long banks into wide gaps: the speed from the bank carries the
    ollie; kickers that have to be taken at the lip."""
    L.flat(9)
    L.drop(2).flat(4)  # row 3
    L.ramp_up().flat(1)
    L.rail(6)
    L.bank_down(3)  # row 6
    L.ramp_down()
    L.tok(0, -2)
    L.gap(3).drop(1).flat(5)
    L.kicker()
    L.tok(0, -3)
    L.flat(4)
    L.checkpoint().flat(6)
    L.ramp_up(50).flat(2)
    L.bank_down(4)  # row 10
    L.ramp_down(51)
    L.x3(1, -2)
    L.gap(3).drop(1).flat(3)
    L.kicker()
    L.gap(2).flat(4)
    L.checkpoint().flat(6)
    L.ramp_up().flat(1)
    L.rail(6)
    L.bank_down(3)  # row 13
    L.ramp_down()
    L.tok(1, -2)
    L.gap(3).drop(1).flat(4)  # row 14
    L.kicker()
    L.tok(0, -3)
    L.flat(4)
    L.ramp_up(50).flat(2)
    L.bank_down(2)  # row 16
    L.ramp_down(51)
    L.tok(0, -2)
    L.gap(3).drop(1).run_out()
    L.finish()


@design(28)
def level28(L):
    """Carlsbad all together: a booster onto the cliff top, banks into gaps,
    kickers over gaps and a rail along the clifftop."""
    L.flat(9)
    L.drop(6).flat(8)  # row 7
    L.booster()
    L.tok(4, -6)
    L.flat(4)
    L.rise(4).flat(3)  # row 3
    L.ramp_up().flat(2)
    L.tok(2, -3)
    L.rail(8)
    L.bank_down(2)  # row 5
    L.ramp_down()
    L.gap(3).flat(4)
    L.checkpoint().flat(7)
    L.kicker()
    L.gap(2).flat(3)
    L.kicker()
    L.x3(0, -3)
    L.flat(4)
    L.ramp_up(50).flat(2)
    L.bank_down(3)  # row 8
    L.ramp_down(51)
    L.tok(0, -2)
    L.gap(3).flat(4)
    L.checkpoint().flat(6)
    L.booster()
    L.gap(5).flat(3)
    L.ramp_up().flat(2)
    L.tok(1, -3)
    L.rail(7, over="gap")
    L.bank_down(2)  # row 10
    L.ramp_down()
    L.gap(3).flat(3)
    L.kicker()
    L.tok(0, -3)
    encore(L)
    L.run_out()
    L.finish()


# ---------------------------------------------------------------------------
# HOLLYWOOD again, levels 29-32: long flights, stoppers, the boulevard.
# ---------------------------------------------------------------------------

@design(29)
def level29(L):
    """Long flights: four-row stairs that only the handrail gets down,
    stoppers on the rails, short flights to jump."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    L.ramp_up().flat(4)
    L.stairs(4).rail_tok(2)  # row 7
    L.flat(3).ramp_down()
    L.flat(4)
    L.ramp_up().flat(5)
    L.stairs(2, rail=False)  # row 9
    L.flat(3)
    stopper_stairs(L, 3, 1)  # row 12
    L.rail_tok(2, TOKEN_3X)
    L.flat(3).ramp_down()
    L.flat(3)
    L.checkpoint().flat(6)
    L.ramp_up().flat(4)
    stopper_stairs(L, 4, 2)  # row 16
    L.rail_tok(1)
    L.flat(3)
    L.stairs(2).rail_tok(1)  # row 18
    L.flat(3).ramp_down()
    L.flat(4)
    L.checkpoint().flat(6)
    L.ramp_up().flat(4)
    stopper_stairs(L, 4, 3)  # row 22
    L.rail_tok(2)
    L.flat(3).ramp_down()
    L.flat(4)
    L.tok(0, -2)
    L.gap(2).run_out()
    L.finish()


@design(30)
def level30(L):
    """Hubbas and flights that end at a gap: the grind has to be left with
    an ollie that carries over the gap."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    L.ramp_up().flat(4)
    L.hubba(3).rail_tok(1)  # row 6
    L.gap(1).flat(4)
    L.stairs(3).rail_tok(2)  # row 9
    L.gap(1).flat(3).ramp_down()
    L.flat(3)
    L.checkpoint().flat(6)
    L.ramp_up().flat(3)
    L.hubba(2).rail_tok(1, TOKEN_3X)  # row 11
    L.gap(2).flat(3)
    L.stairs(2).rail_tok(1)  # row 13
    L.flat(2).ramp_down()
    L.flat(4)
    L.checkpoint().flat(6)
    L.ramp_up().flat(3)
    L.hubba(4).rail_tok(2)  # row 17
    L.gap(2).flat(4)
    stopper_stairs(L, 3, 2)  # row 20
    L.rail_tok(1)
    L.gap(1).flat(2).ramp_down()
    encore(L)
    L.run_out()
    L.finish()


@design(31)
def level31(L):
    """Hollywood Boulevard: flights down to the street and cars parked at
    their feet, roof to roof."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    L.ramp_up().flat(4)
    L.stairs(2).rail_tok(1)  # row 5
    L.flat(2)
    L.lvl = H
    L.car(3)
    L.car(2)
    L.tok(-1, -2)
    L.flat(5)
    L.checkpoint().flat(6)
    curb_car(L, 3, 3)
    L.trailer(2)
    L.flat(3)
    L.ramp_up().flat(3)
    L.stairs(3).rail_tok(2, TOKEN_3X)  # row 8
    L.flat(4)
    L.lvl = H
    L.car(3)
    L.tok(-2, -2)
    L.flat(4)
    L.checkpoint().flat(6)
    L.ramp_up().flat(3)
    L.drop(1, H)  # row 9
    L.car(3)
    L.car(3)
    L.tok(-2, -2)
    L.flat(4)
    L.ramp_up().flat(3)
    stopper_stairs(L, 3, 2)  # row 12
    L.rail_tok(1)
    L.flat(2)
    L.lvl = H
    L.car(2)
    encore(L)
    L.run_out()
    L.finish()


@design(32)
def level32(L):
    """Hollywood all together: a long flight, a hubba into a gap, cars at
    the bottom and stoppers."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    L.ramp_up().flat(4)
    stopper_stairs(L, 4, 2)  # row 7
    L.rail_tok(1)
    L.flat(2)
    L.lvl = H
    L.car(3)
    L.flat(4)
    L.ramp_up().flat(3)
    L.hubba(3).rail_tok(1, TOKEN_3X)  # row 10
    L.gap(2).flat(4).ramp_down()
    L.flat(2)
    L.checkpoint().flat(6)
    L.ramp_up().flat(3)
    L.stairs(4).rail_tok(3)  # row 14
    L.gap(1).flat(2)
    L.lvl = H
    L.car(2)
    L.car(3)
    L.tok(-2, -2)
    L.flat(4)
    L.checkpoint().flat(6)
    L.ramp_up().flat(3)
    stopper_stairs(L, 3, 1)  # row 17
    L.rail_tok(2)
    L.gap(1).flat(3)
    L.hubba(2).rail_tok(1)  # row 19
    L.gap(2).flat(3).ramp_down()
    encore(L)
    L.run_out()
    L.finish()


# ---------------------------------------------------------------------------
# WILSHIRE again, levels 33-36: car rows, rails over the blocks' gaps.
# ---------------------------------------------------------------------------

@design(33)
def level33(L):
    """Traffic: rows of parked cars to cross roof to roof, barriers in the
    lanes between them."""
    L.flat(8)
    L.drop(2).flat(5)  # row 3
    curb_car(L, 4, 3)
    L.car(3)
    L.tok(-2, -2)
    L.flat(4)
    L.obstacle()
    L.flat(4)
    curb_car(L, 3, 2)
    L.car(2)
    L.car(2)
    L.x3(-1, -2)
    L.flat(5)
    L.checkpoint().flat(6)
    L.ramp_up().flat(4)
    L.drop(1, H)  # row 4
    L.car(3)
    L.car(3)
    L.tok(-2, -2)
    L.trailer(2)
    L.flat(4)
    L.obstacle()
    L.flat(4)
    L.checkpoint().flat(6)
    curb_car(L, 3, 3)
    L.car(2)
    L.tok(-1, -2)
    L.flat(3)
    L.obstacle()
    L.flat(3)
    curb_car(L, 3, 2)
    L.car(3)
    L.tok(-2, -2)
    L.flat(4)
    L.tok(1, -2)
    L.spikes(3)
    encore(L)
    L.run_out()
    L.finish()


@design(34)
def level34(L):
    """Over the blocks: rails bridging the gaps between the buildings, one
    straight after another, and a drop onto a roof."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    L.ramp_up().flat(2)
    L.rail(5, over="gap")
    L.flat(1)
    L.tok(2, -3)
    L.rail(5, over="gap")
    L.flat(2)
    L.drop(1, H)  # row 4
    L.car(3)
    L.flat(5)
    L.checkpoint().flat(6)
    L.ramp_up().flat(2)
    L.rail(6, over="gap")
    L.x3(-3, -3)
    L.flat(1)
    L.rail(5, over="gap")
    L.flat(4)
    L.tok(0, -2)
    L.gap(2).flat(2).ramp_down()
    L.flat(3)
    L.checkpoint().flat(6)
    L.ramp_up().flat(3)
    L.tok(2, -3)
    L.rail(6, over="gap")
    L.flat(1)
    L.rail(4, over="gap")
    L.flat(2)
    L.drop(1, H)  # row 5
    L.car(2)
    L.car(2)
    L.tok(-1, -2)
    L.flat(4)
    L.ramp_up().flat(2)
    L.rail(5, over="gap")
    L.tok(-2, -3)
    L.flat(2).ramp_down()
    encore(L)
    L.run_out()
    L.finish()


@design(35)
def level35(L):
    """Downtown: flights into the street, cars at their feet, rails over the
    gaps and barriers."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    L.ramp_up().flat(4)
    L.stairs(3).rail_tok(2)  # row 6
    L.flat(1)
    L.lvl = H
    L.car(3)
    L.car(2)
    L.flat(4)
    L.obstacle()
    L.flat(4)
    L.checkpoint().flat(6)
    L.ramp_up().flat(3)
    L.rail(5, over="gap")
    L.tok(-2, -3)
    L.flat(2)
    stopper_stairs(L, 3, 2)  # row 9
    L.rail_tok(1, TOKEN_3X)
    L.flat(1)
    L.lvl = H
    L.car(3)
    L.flat(4)
    L.checkpoint().flat(6)
    L.ramp_up().flat(3)
    L.stairs(4).rail_tok(3)  # row 13
    L.gap(1).flat(2)
    L.lvl = H
    L.car(2)
    L.car(3)
    L.tok(-2, -2)
    L.flat(3)
    L.obstacle()
    L.flat(3)
    L.ramp_up().flat(2)
    L.rail(5, over="gap")
    L.tok(-2, -3)
    L.flat(2).ramp_down()
    encore(L)
    L.run_out()
    L.finish()


@design(36)
def level36(L):
    """Wilshire all together: roof to roof, rails over gaps into flights,
    drops onto roofs and barriers in the lanes."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    curb_car(L, 3, 3)
    L.car(2)
    L.car(3)
    L.flat(3)
    L.obstacle()
    L.flat(3)
    L.ramp_up().flat(3)
    L.stairs(2).rail_tok(1)  # row 5
    L.flat(1)
    L.lvl = H
    L.car(3)
    L.flat(4)
    L.checkpoint().flat(5)
    L.ramp_up().flat(2)
    L.drop(1, H)  # row 6
    L.car(3)
    L.car(2)
    L.x3(-1, -2)
    L.flat(3)
    L.obstacle()
    L.flat(3)
    L.ramp_up().flat(2)
    L.rail(6, over="gap")
    L.tok(-3, -3)
    L.gap(1)
    L.rail(4, over="gap")
    L.flat(2).ramp_down()
    L.flat(3)
    L.checkpoint().flat(5)
    L.ramp_up().flat(3)
    stopper_stairs(L, 4, 2)  # row 10
    L.rail_tok(3)
    L.flat(3)
    L.lvl = H
    L.car(3)
    L.car(3)
    L.tok(-2, -2)
    L.flat(3)
    L.tok(1, -2)
    L.spikes(3)
    encore(L)
    L.run_out()
    L.finish()


# ---------------------------------------------------------------------------
# LOVE PARK again, levels 37-40: the plaza with no room to spare.
# ---------------------------------------------------------------------------

@design(37)
def level37(L):
    """Barriers three cells apart, spike strips after drops, ledge boxes
    straight into a barrier."""
    L.flat(9)
    L.drop(2).flat(4)  # row 3
    L.obstacle()
    L.flat(3)
    L.obstacle()
    L.tok(-1, -2)
    L.flat(3)
    L.obstacle()
    L.flat(4)
    L.ground_rail(5, ledge=True)
    L.flat(2)
    L.obstacle()
    L.flat(3)
    L.tok(1, 1)
    L.drop(3).flat(5)  # row 6
    L.spikes(3)
    L.flat(4)
    L.checkpoint().flat(6)
    L.obstacle()
    L.flat(3)
    L.tok(1, -2)
    L.spikes(3)
    L.flat(3)
    L.obstacle()
    L.x3(-1, -2)
    L.flat(3)
    L.ground_rail(6, ledge=True)
    L.gap(2).flat(3)
    L.obstacle()
    L.flat(4)
    L.checkpoint().flat(6)
    L.ramp_up(50).flat(2)
    L.step_down(40)
    L.flat(2)
    L.tok(1, 1)
    L.drop(4).flat(6)  # row 10
    L.obstacle()
    L.flat(3)
    L.obstacle()
    L.flat(3)
    L.tok(1, -2)
    L.spikes(3)
    encore(L)
    L.run_out()
    L.finish()


@design(38)
def level38(L):
    """Fountain ledges with wide water between them, hubbas that end at a
    barrier."""
    L.flat(6)
    L.drop(2).flat(5)  # row 3
    L.ramp_up(50).flat(2)
    fountain(L, 3, gap=2, token=TOKEN)
    L.flat(3)
    L.ramp_up(50).flat(2)
    fountain(L, 3, gap=2)
    L.flat(3)
    L.obstacle()
    L.flat(4)
    L.checkpoint().flat(6)
    L.ramp_up(50).flat(3)
    L.hubba(3).rail_tok(1)  # row 6
    L.ramp_down(51)
    L.flat(2)
    L.obstacle()
    L.flat(3)
    L.ramp_up(50).flat(2)
    fountain(L, 4, gap=2, token=TOKEN_3X)
    L.flat(3)
    L.checkpoint().flat(6)
    L.ramp_up(50).flat(2)
    fountain(L, 3, gap=3, token=TOKEN)
    L.flat(3)
    L.ramp_up(50).flat(3)
    L.hubba(2).rail_tok(1)  # row 8
    L.ramp_down(51)
    L.flat(2)
    L.obstacle()
    L.flat(4)
    L.ramp_up(50).flat(2)
    fountain(L, 3, gap=2, token=TOKEN)
    encore(L)
    L.run_out()
    L.finish()


@design(39)
def level39(L):
    """The terraces again, deeper: long drops with barriers close below,
    pillars to jump and spike strips to clear."""
    L.flat(9)
    L.drop(2).flat(6)  # row 3
    L.tok(2, 1)
    L.drop(6).flat(8)  # row 9
    L.obstacle()
    L.flat(3)
    L.pillar()
    L.flat(4)
    L.ramp_up(50).flat(1)
    L.ledge_top(5, 57)
    L.tok(2, 2)
    L.drop(5, H).flat(7)  # row 14
    L.spikes(3)
    L.flat(4)
    L.checkpoint().flat(6)
    L.pillar()
    L.flat(2)
    L.ramp_up(50).flat(1)
    L.ledge_top(6, 57)
    L.x3(2, 1)
    L.drop(6, H).flat(8)  # row 20
    L.obstacle()
    L.flat(3)
    L.obstacle()
    L.flat(4)
    L.checkpoint().flat(6)
    L.ramp_up(50).flat(1)
    L.ledge_top(5, 57)
    L.tok(2, 2)
    L.drop(4, H).flat(6)  # row 24
    L.pillar()
    L.flat(3)
    L.tok(1, -2)
    L.spikes(3)
    L.flat(3)
    L.tok(2, 1)
    L.drop(3).flat(5)  # row 27
    L.obstacle()
    encore(L)
    L.run_out()
    L.finish()


@design(40)
def level40(L):
    """Love Park all together: fountains over wide water, barriers after
    drops, a hubba into spikes, pillars."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    L.ramp_up(50).flat(2)
    fountain(L, 3, gap=2, token=TOKEN)
    L.flat(3)
    L.obstacle()
    L.flat(3)
    L.tok(2, 1)
    L.drop(4).flat(6)  # row 7
    L.pillar()
    L.flat(4)
    L.checkpoint().flat(6)
    L.ramp_up(50).flat(3)
    L.hubba(3).rail_tok(1, TOKEN_3X)  # row 10
    L.ramp_down(51)
    L.flat(2)
    L.spikes(3)
    L.flat(3)
    L.obstacle()
    L.flat(3)
    L.ground_rail(5, ledge=True)
    L.gap(2).flat(4)
    L.checkpoint().flat(6)
    L.ramp_up(50).flat(2)
    fountain(L, 4, gap=3, token=TOKEN)
    L.flat(3)
    L.obstacle()
    L.flat(3)
    L.tok(2, 1)
    L.drop(5).flat(7)  # row 15
    L.obstacle()
    L.flat(3)
    L.pillar()
    L.flat(3)
    L.tok(1, -2)
    L.spikes(3)
    encore(L)
    L.run_out()
    L.finish()


# ---------------------------------------------------------------------------
# TAMPA, levels 41-48: the skatepark, with everything.
# ---------------------------------------------------------------------------

@design(41)
def level41(L):
    """The park's street course: kickers over gaps, rails across the gaps,
    banks that feed the next jump."""
    L.flat(9)
    L.drop(2).flat(7)  # row 3
    L.kicker()
    L.gap(2).flat(3)
    L.ramp_up().flat(1)
    L.x3(3, -3)
    L.rail(7, over="gap")
    L.flat(1)
    L.bank_down(2)  # row 5
    L.ramp_down()
    L.tok(0, -2)
    L.gap(2).drop(1).flat(4)
    L.obstacle()
    L.flat(3)
    L.checkpoint().flat(6)
    L.kicker()
    L.tok(0, -3)
    L.flat(3)
    L.kicker()
    L.gap(2).flat(3)
    L.ramp_up(50).flat(1)
    L.tok(3, -3)
    L.rail(6, over="gap")
    L.flat(1)
    L.rail(5, over="gap")
    L.flat(1).ramp_down(51)
    L.flat(3)
    L.checkpoint().flat(7)
    L.spikes(3)
    L.flat(3)
    L.ramp_up().flat(1)
    L.bank_down(3)  # row 8
    L.ramp_down()
    L.tok(0, -2)
    L.gap(3).drop(1).flat(3)
    L.kicker()
    L.tok(0, -3)
    encore(L)
    L.run_out()
    L.finish()


@design(42)
def level42(L):
    """Boosters onto the park's decks: each landing leads straight into a
    rail or a gap."""
    L.flat(9)
    L.drop(7).flat(8)  # row 8
    L.booster()
    L.tok(4, -6)
    L.flat(4)
    L.rise(4).flat(4)  # row 4
    L.ramp_up().flat(1)
    L.x3(3, -3)
    L.rail(7)
    L.flat(1).ramp_down()
    L.flat(2)
    L.gap(2).flat(3)
    L.drop(4).flat(6)  # row 8
    L.checkpoint().flat(6)
    L.booster()
    L.tok(4, -6)
    L.gap(4).flat(2)
    L.obstacle()
    L.flat(3)
    L.booster()
    L.flat(4)
    L.rise(5).flat(3)  # row 3
    L.tok(0, -2)
    L.gap(2).flat(2)
    L.ramp_up().flat(1)
    L.x3(3, -3)
    L.rail(8)
    L.bank_down(3)  # row 6
    L.ramp_down()
    L.flat(1)
    L.drop(3).flat(5)  # row 9
    L.checkpoint().flat(3)
    L.obstacle()
    L.flat(3)
    L.booster()
    L.tok(4, -6)
    L.gap(4).flat(6)
    L.booster()
    L.tok(4, -6)
    L.flat(4)
    L.rise(4).flat(2)  # row 5
    L.ramp_up().flat(1)
    L.rail(6, over="gap")
    L.flat(1).ramp_down()
    encore(L)
    L.run_out()
    L.finish()


@design(43)
def level43(L):
    """The stair sets: long flights with stoppers, hubbas into gaps, a
    flight straight after a hubba."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    L.ramp_up().flat(3)
    stopper_stairs(L, 4, 2)  # row 7
    L.rail_tok(1)
    L.gap(1).flat(2)
    L.hubba(3).rail_tok(1, TOKEN_3X)  # row 10
    L.gap(2).flat(3).ramp_down()
    L.flat(2)
    L.checkpoint().flat(6)
    L.ramp_up().flat(3)
    L.stairs(4).rail_tok(3)  # row 14
    L.flat(2)
    stopper_stairs(L, 3, 1)  # row 17
    L.rail_tok(2)
    L.gap(1).flat(3).ramp_down()
    L.flat(2)
    L.checkpoint().flat(6)
    L.ramp_up().flat(3)
    L.hubba(4).rail_tok(2)  # row 21
    L.gap(2).flat(2)
    stopper_stairs(L, 4, 3)  # row 25
    L.rail_tok(1)
    L.gap(1).flat(3).ramp_down()
    L.flat(3)
    L.spikes(3)
    encore(L)
    L.run_out()
    L.finish()


@design(44)
def level44(L):
    """The bowl: banks down into the deep end, a booster out of it onto the
    deck, kickers and barriers on the way."""
    L.flat(9)
    L.drop(2).flat(4)  # row 3
    L.ramp_up().flat(2)
    L.bank_down(4)  # row 7
    L.ramp_down()
    L.flat(3)
    L.obstacle()
    L.flat(3)
    L.booster()
    L.tok(4, -6)
    L.flat(4)
    L.rise(4).flat(2)  # row 3
    L.ramp_up().flat(1)
    L.x3(3, -3)
    L.rail(7)
    L.bank_down(4)  # row 7
    L.ramp_down()
    L.tok(0, -2)
    L.gap(3).flat(4)
    L.checkpoint().flat(6)
    L.kicker()
    L.tok(0, -3)
    L.flat(3)
    L.obstacle()
    L.flat(3)
    L.booster()
    L.tok(4, -6)
    L.flat(4)
    L.rise(5).flat(2)  # row 2
    L.ramp_up().flat(2)
    L.bank_down(5)  # row 7
    L.ramp_down()
    L.gap(3).flat(4)
    L.checkpoint().flat(6)
    L.kicker()
    L.gap(2).flat(3)
    L.obstacle()
    L.flat(3)
    L.ramp_up().flat(1)
    L.rail(6, over="gap")
    L.tok(-2, -3)
    L.flat(2).ramp_down()
    encore(L)
    L.run_out()
    L.finish()


@design(45)
def level45(L):
    """Rail garden: rails over gaps one after another with barriers and
    spikes on the short landings between them."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    L.ramp_up().flat(2)
    L.rail(6, over="gap")
    L.flat(1)
    L.x3(2, -3)
    L.rail(6, over="gap")
    L.flat(1).ramp_down()
    L.flat(2)
    L.obstacle()
    L.flat(3)
    L.ground_rail(5)
    L.tok(-2, -2)
    L.gap(2).flat(3)
    L.checkpoint().flat(6)
    L.ramp_up().flat(2)
    L.tok(2, -3)
    L.rail(7, over="gap")
    L.flat(1).ramp_down()
    L.flat(2)
    L.spikes(3)
    L.flat(3)
    L.ramp_up().flat(1)
    L.rail(5, over="gap")
    L.gap(1)
    L.rail(5, over="gap")
    L.tok(-2, -3)
    L.flat(1).ramp_down()
    L.flat(3)
    L.checkpoint().flat(6)
    L.ground_rail(5, ledge=True)
    L.gap(2).flat(2)
    L.obstacle()
    L.flat(3)
    L.ramp_up().flat(2)
    L.tok(2, -3)
    L.rail(6, over="gap")
    L.flat(1)
    L.rail(6, over="gap")
    L.tok(-2, -3)
    L.flat(1).ramp_down()
    encore(L)
    L.run_out()
    L.finish()


@design(46)
def level46(L):
    """The parking lot by the park: car rows roof to roof, rails between
    them, barriers and spikes in the lanes."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    curb_car(L, 3, 3)
    L.car(2)
    L.car(3)
    L.x3(-2, -2)
    L.flat(2)
    L.obstacle()
    L.flat(3)
    L.ramp_up().flat(2)
    L.rail(5, over="gap")
    L.flat(2)
    L.lvl = H
    L.car(3)
    L.tok(-2, -2)
    L.flat(3)
    L.checkpoint().flat(6)
    L.tok(1, -2)
    L.spikes(3)
    L.flat(4)
    curb_car(L, 3, 2)
    L.car(3)
    L.car(2)
    L.tok(-1, -2)
    L.flat(2)
    L.obstacle()
    L.flat(3)
    L.checkpoint().flat(6)
    L.ramp_up().flat(3)
    L.drop(1, H)  # row 4
    L.car(3)
    L.car(3)
    L.tok(-2, -2)
    L.flat(2)
    L.obstacle()
    L.flat(3)
    L.ramp_up().flat(2)
    L.rail(6, over="gap")
    L.tok(-2, -3)
    L.flat(2).ramp_down()
    encore(L)
    L.run_out()
    L.finish()


@design(47)
def level47(L):
    """The big drops: decks high over the park floor, coped edges to grind
    off, barriers, pillars and spikes where the skater comes down."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    L.ramp_up().flat(1)
    L.ledge_top(5, 57)
    L.tok(2, 2)
    L.drop(6, H).flat(8)  # row 9
    L.obstacle()
    L.flat(3)
    L.pillar()
    L.flat(3)
    L.ramp_up().flat(1)
    L.ledge_top(5, 57)
    L.x3(2, 2)
    L.drop(6, H).flat(8)  # row 15
    L.spikes(3)
    L.flat(3)
    L.checkpoint().flat(6)
    L.ramp_up().flat(1)
    L.rail(6)
    L.tok(-2, -2)
    L.flat(1)
    L.tok(2, 2)
    L.drop(5, H).flat(7)  # row 20
    L.obstacle()
    L.flat(3)
    L.obstacle()
    L.flat(3)
    L.checkpoint().flat(6)
    L.ramp_up().flat(1)
    L.ledge_top(5, 57)
    L.tok(2, 2)
    L.drop(5, H).flat(7)  # row 25
    L.pillar()
    L.flat(3)
    L.tok(1, -2)
    L.spikes(3)
    encore(L)
    L.run_out()
    L.finish()


@design(48)
def level48(L):
    """The finale: every trick of the park in one run."""
    L.flat(9)
    L.drop(2).flat(5)  # row 3
    L.kicker()
    L.gap(2).flat(3)
    L.ramp_up().flat(1)
    L.x3(3, -3)
    L.rail(7, over="gap")
    L.flat(1)
    stopper_stairs(L, 3, 2)  # row 6
    L.rail_tok(1)
    L.gap(1).flat(2)
    L.lvl = H
    L.car(3)
    L.flat(3)
    L.obstacle()
    L.flat(3)
    L.checkpoint().flat(5)
    L.booster()
    L.tok(4, -6)
    L.flat(4)
    L.rise(4).flat(2)  # row 2
    L.ramp_up().flat(1)
    L.rail(6, over="gap")
    L.flat(1)
    L.hubba(3).rail_tok(1)  # row 5
    L.gap(2).flat(2).ramp_down()
    L.flat(2)
    L.spikes(3)
    L.flat(3)
    L.checkpoint().flat(5)
    L.ramp_up().flat(1)
    L.tok(1, -3)
    L.bank_down(3)  # row 8
    L.ramp_down()
    L.gap(3).flat(3)
    L.obstacle()
    L.flat(3)
    L.ramp_up().flat(1)
    L.ledge_top(4, 57)
    L.tok(2, 2)
    L.drop(5, H).flat(7)  # row 13
    L.pillar()
    encore(L)
    L.run_out()
    L.finish()
