"""The nine Game of SKATE levels.

An attempt ends at the first landing, so each level is one flat run-up and
one big feature: the longer and better the combo on it, the higher the
score, and a careful player can always land something. There is no finish
cell; the right edge of the map ends an attempt that never lands.
"""
from compose import Level, LevelError, H, F, COLS
from career import CARLSBAD, HOLLYWOOD, DOGTOWN, WILSHIRE, LOVE_PARK, PALETTE, curb_car
from gamedata import CHECKPOINT, FINISH, GROUND, SKATE_ROUNDS, TOKEN, TOKEN_3X

# Round n is played in the spot of this rotation (the match rules).
ROTATION = SKATE_ROUNDS

DESIGNS = {}


def design(n):
    def register(fn):
        DESIGNS[n] = fn
        return fn
    return register


def build(n):
    if not 1 <= n <= 9:
        raise LevelError("no Game of SKATE level %d" % n)
    loc = ROTATION[n - 1]
    L = Level("Skate%d" % n, loc, 2000 + n)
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
    flat = [v for row in g for v in row]
    if flat.count(TOKEN) or flat.count(FINISH) or flat.count(CHECKPOINT):
        raise LevelError("%s: a Game of SKATE level has no level tokens, checkpoints or finish" % L.name)
    if not 1 <= flat.count(TOKEN_3X) <= 2:
        raise LevelError("%s: %d 3x tokens" % (L.name, flat.count(TOKEN_3X)))


def run_up(L, n, down=2):
    """The run-up: flat at row 1, then down a bank (rolled, never a fall,
    which would end the attempt) to leave room overhead, then flat again:
    room to push up to full speed."""
    L.flat(6)
    L.ramp_up().flat(1)
    L.bank_down(down)
    L.flat(1).ramp_down()
    L.flat(n)


def land(L):
    """Plain ground to the right edge to come down on."""
    if L.lvl == F:
        L.ramp_down()
    L.flat(COLS - L.col)


@design(1)
def skate1(L):
    """CARLSBAD: a kicker into a rail across the canyon, then down the bank."""
    run_up(L, 8)
    L.kicker()
    L.gap(1)
    L.ramp_up().flat(1)
    L.x3(5, -3)
    L.rail(12, over="gap")
    L.flat(1)
    L.rail(8)
    L.bank_down(2)
    land(L)


@design(2)
def skate2(L):
    """LOVE PARK: fountain ledges in a row across the plaza: hop from one to
    the next without touching the paving, or come down between them with
    what you have."""
    run_up(L, 8)
    for i in range(5):
        if i == 2:
            L.x3(1, -2)
        L.ledge_top(4, 57)
        L.ramp_down(51)
        L.flat(1 + i % 2)
    land(L)


@design(3)
def skate3(L):
    """HOLLYWOOD: the big stair set and its handrail, down to the street."""
    run_up(L, 7)
    L.ramp_up().flat(4)
    L.stairs(5)
    L.rail_tok(2, TOKEN_3X)
    land(L)


@design(4)
def skate4(L):
    """WILSHIRE: a row of parked cars to ride roof to roof."""
    run_up(L, 7)
    curb_car(L, 3, 3)
    L.car(3)
    L.x3(-2, -2)
    L.car(2)
    L.car(3)
    L.car(3)
    land(L)


@design(5)
def skate5(L):
    """DOGTOWN: a booster throws the skater high over the pier, where a long
    rail runs across the water below him."""
    run_up(L, 6, down=3)
    L.booster()
    L.flat(2)
    L.ramp_up().flat(1)
    L.x3(6, -3)
    L.rail(14, over="gap")
    L.flat(2)
    land(L)


@design(6)
def skate6(L):
    """LOVE PARK: a hubba down the terrace into a ledge box and a fountain."""
    run_up(L, 7)
    L.ramp_up(50).flat(3)
    L.hubba(3)
    L.rail_tok(1, TOKEN_3X)
    L.flat(1).ramp_down(51)
    L.ground_rail(6, ledge=True)
    L.gap(1)
    L.ramp_up(50)
    L.ledge_top(5, 57)
    land(L)


@design(7)
def skate7(L):
    """HOLLYWOOD: a handrail down one flight, a hubba down the next."""
    run_up(L, 7)
    L.ramp_up().flat(4)
    L.stairs(3)
    L.rail_tok(1, TOKEN_3X)
    L.flat(2)
    L.hubba(3)
    L.flat(1)
    L.rail(6)
    land(L)


@design(8)
def skate8(L):
    """CARLSBAD: a booster up onto the cliff top, its rail running to the
    edge."""
    run_up(L, 6, down=5)
    L.booster()
    L.flat(4)
    L.rise(3).flat(1)
    L.ramp_up().flat(1)
    L.x3(4, -3)
    L.rail(10)
    L.flat(1)
    L.rail(6, over="gap")
    L.flat(1)
    land(L)


@design(9)
def skate9(L):
    """WILSHIRE: cars, then rails across the gaps between the blocks."""
    run_up(L, 7)
    curb_car(L, 3, 3)
    L.car(3)
    L.flat(1)
    L.ramp_up().flat(1)
    L.x3(3, -3)
    L.rail(8, over="gap")
    L.flat(1)
    L.rail(7, over="gap")
    land(L)
