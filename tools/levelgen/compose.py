"""Level composer: lays designed sections left to right on a 30 x 150 grid.

The skater meets only the cell under his feet, so every section is built on
the row his feet are in. A section starts at the composer's column on its
ground (a row and a height: half 'H' or full 'F') and leaves the composer
on the ground it ends on. Everything below a surface is underground fill
(27-31), so a fall into a gap or off the map's floor always slams.
"""

from gamedata import CHECKPOINT, FINISH, HAZARD_FIRST, HAZARD_LAST, TOKEN, TOKEN_3X

ROWS, COLS = 30, 150

# Fill codes drawn as the level editor draws them.
FILL_WEIGHTS = [27, 27, 28, 28, 29, 29, 30, 30, 30, 31, 31, 31, 31, 31, 31, 31]
assert all(HAZARD_FIRST <= code <= HAZARD_LAST for code in FILL_WEIGHTS)

H, F = "H", "F"


class Rng:
    """A small deterministic generator (64-bit LCG), the same on every machine."""

    def __init__(self, seed):
        self.state = (seed * 6364136223846793005 + 1442695040888963407) & (2**64 - 1)

    def next(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) & (2**64 - 1)
        return self.state >> 33

    def below(self, n):
        return self.next() % n

    def chance(self, percent):
        return self.below(100) < percent

    def pick(self, items):
        return items[self.below(len(items))]


class LevelError(Exception):
    pass


class Level:
    """A level under construction. `col` is the next free column; `row` and
    `lvl` the ground the skater is riding at that column."""

    def __init__(self, name, location, seed):
        self.name = name
        self.location = location
        self.rng = Rng(seed)
        self.g = [[0] * COLS for _ in range(ROWS)]
        self.fill_from = [None] * COLS  # first fill row of each column
        self.col = 0
        self.row = 1
        self.lvl = H
        self.notes = []  # (column, text): what each stretch is for
        self.landing = (-100, 0)  # the edge column and depth of the last drop
        self.surface = {}  # column -> (row, height) of the ground laid there

    # --- cells ---------------------------------------------------------

    def put(self, col, row, code):
        if not (0 <= col < COLS and 0 <= row < ROWS):
            raise LevelError("%s: cell (%d, %d) is outside the map" % (self.name, col, row))
        self.g[row][col] = code

    def get(self, col, row):
        return self.g[row][col]

    def floor(self, col, row):
        """Fill starts at this row in this column (the underground or a pit floor)."""
        if self.fill_from[col] is None or row < self.fill_from[col]:
            self.fill_from[col] = row

    def need(self, n):
        if self.col + n > COLS:
            raise LevelError("%s: no room for %d more columns at column %d" % (self.name, n, self.col))

    def note(self, text):
        self.notes.append((self.col, text))

    # --- finishing -----------------------------------------------------

    def finish_fill(self):
        for c in range(COLS):
            top = self.fill_from[c]
            if top is None:
                raise LevelError("%s: column %d has no ground or pit floor" % (self.name, c))
            for r in range(top, ROWS):
                if self.g[r][c] == 0:
                    self.g[r][c] = self.rng.pick(FILL_WEIGHTS)

    def text(self):
        return "".join(",".join(str(v) for v in row) + "\n" for row in self.g)

    # --- ground --------------------------------------------------------

    def _ground(self, col, code):
        self.put(col, self.row, code)
        self.floor(col, self.row + 1)
        self.surface[col] = (self.row, self.lvl)

    def _half_code(self):
        k = self.rng.below(100)
        if k < 12:
            return 22  # crack and weed
        if k < 16:
            return 15  # drain
        return 2

    def flat(self, n, codes=None):
        """n columns of plain ground at the present height."""
        self.need(n)
        for i in range(n):
            if codes:
                code = codes[i % len(codes)]
            else:
                code = self._half_code() if self.lvl == H else 1
            self._ground(self.col, code)
            self.col += 1
        return self

    def logo(self):
        """One half-height cell with the painted logo."""
        self._need_lvl(H, "logo")
        return self.flat(1, [45])

    def _clear_of_landing(self, what):
        """A fast skater lands far out after a deep drop: hazards keep clear."""
        edge, rows = self.landing
        need = min(8, 2 + rows) if rows >= 3 else 0
        if self.col - edge < need:
            raise LevelError("%s: %s at column %d is %d cells after a %d-row drop (needs %d)"
                             % (self.name, what, self.col, self.col - edge, rows, need))

    def _need_lvl(self, lvl, what):
        if self.lvl != lvl:
            raise LevelError("%s: %s at column %d needs %s ground, not %s" % (self.name, what, self.col, lvl, self.lvl))

    def ramp_up(self, code=23):
        """Half height to full height within the row (23, or 50)."""
        self._need_lvl(H, "ramp up")
        self.flat(1, [code])
        self.lvl = F
        return self

    def ramp_down(self, code=24):
        """Full height to half height within the row (24, or 51)."""
        self._need_lvl(F, "ramp down")
        self.flat(1, [code])
        self.lvl = H
        return self

    def step_down(self, code=25):
        """Full height to half height with a step (25, or 40)."""
        self._need_lvl(F, "step down")
        self.flat(1, [code])
        self.lvl = H
        return self

    def curb(self):
        """A step up from half to full height that has to be ollied (26)."""
        self._need_lvl(H, "curb")
        self.flat(1, [26])
        self.lvl = F
        return self

    def drop(self, rows, lvl=None):
        """The ground goes on `rows` lower; the edge is the end of the last cell."""
        self.landing = (self.col, rows)
        self.row += rows
        if lvl:
            self.lvl = lvl
        if self.row >= ROWS - 1:
            raise LevelError("%s: ground row %d is too deep" % (self.name, self.row))
        return self

    def rise(self, rows, lvl=None):
        """The ground goes on higher (reached by a booster or an ollie)."""
        self.row -= rows
        if lvl:
            self.lvl = lvl
        if self.row < 0:
            raise LevelError("%s: ground row %d is above the map" % (self.name, self.row))
        return self

    def gap(self, n, depth=2):
        """n columns without ground; the pit floor lies `depth` rows below the ground row."""
        self.need(n)
        self._clear_of_landing("gap")
        for _ in range(n):
            self.floor(self.col, self.row + depth)
            self.col += 1
        return self

    def pothole(self):
        self._need_lvl(H, "pothole")
        self._clear_of_landing("pothole")
        return self.flat(1, [59])

    def spikes(self, n):
        """A spike strip n cells long on half-height ground: n-1 cells that slam."""
        self._need_lvl(H, "spikes")
        self._clear_of_landing("spikes")
        return self.flat(n, [47] + [48] * (n - 2) + [49])

    def obstacle(self):
        self._need_lvl(H, "obstacle")
        self._clear_of_landing("obstacle")
        return self.flat(1, [36])

    def pillar(self):
        """Ground with a wall in its right half (41): jump it or crash."""
        self._need_lvl(H, "pillar")
        self._clear_of_landing("pillar")
        return self.flat(1, [41])

    def booster(self):
        self._need_lvl(H, "booster")
        self._clear_of_landing("booster")
        return self.flat(1, [44])

    def kicker(self):
        """A kicker (34) on half-height ground: rides up to full height."""
        self._need_lvl(H, "kicker")
        return self.flat(1, [34])

    def ground_rail(self, n, ledge=False):
        """A low rail (7 8 9) or ledge box (37 38 39) on half-height ground; its
        start slams unless it is ollied onto."""
        self._need_lvl(H, "ground rail")
        self._clear_of_landing("ground rail")
        a, m, b = (37, 38, 39) if ledge else (7, 8, 9)
        return self.flat(n, [a] + [m] * (n - 2) + [b])

    def trailer(self, n):
        """A flatbed trailer (70): rolled onto, it grinds."""
        self._need_lvl(H, "trailer")
        return self.flat(n, [70])

    def ledge_top(self, n, coping=55):
        """A full-height ledge with a steel coping (55 or 57): grinds when met."""
        self.flat(n, [coping])
        self.lvl = F
        return self

    # --- above the ground ------------------------------------------------

    def rail(self, n, over=None):
        """A raised flat rail n cells long in the row above full-height ground
        (or above a pit): posts (6) at its ends and every third cell, bar (13)
        between. `over`: 'gap' for a rail across a pit."""
        if over != "gap":
            self._need_lvl(F, "rail")
        self.need(n)
        for i in range(n):
            post = i == 0 or i == n - 1 or i % 3 == 0
            self.put(self.col + i, self.row - 1, 6 if post else 13)
        if over == "gap":
            self.gap(n)
        else:
            self.flat(n)
        return self

    def car(self, roof=2):
        """A parked car two rows high on half-height ground: hood, windscreen,
        roof, roof end above; front wheel, doors, rear wheel in the ground row."""
        self._need_lvl(H, "car")
        self._clear_of_landing("car")
        n = roof + 2
        self.need(n)
        top = [74, 71] + [72] * (roof - 1) + [73]
        low = [67] + [68] * (roof) + [69]
        for i in range(n):
            self.put(self.col + i, self.row - 1, top[i])
        return self.flat(n, low)

    def stairs(self, k, rail=True, lead=2):
        """A flight down k rows from full-height ground, one row every two
        columns, with a handrail 5 above the stair line (10 over the last
        platform cell, then 11 and 12); it ends on full-height ground. The
        rail starts `lead` cells earlier as a flat rail (a post, then bar),
        which gives the ollie onto it room."""
        self._need_lvl(F, "stairs")
        self.need(2 * k + 1)
        p, c = self.row, self.col
        if self.get(c - 1, p) != 1:
            raise LevelError("%s: stairs at column %d need a full block before them" % (self.name, c))
        # The flat lead runs only over the platform's own blocks.
        room = 0
        while room < lead and self.get(c - 2 - room, p) == 1 and self.get(c - 2 - room, p - 1) == 0:
            room += 1
        lead = room
        if rail:
            self.put(c - 1, p - 1, 10)
            for i in range(lead):
                self.put(c - 2 - i, p - 1, 6 if i == lead - 1 else 13)
        for i in range(k):
            self.put(c + 2 * i, p + i, 4)
            self.put(c + 2 * i + 1, p + i, 12 if rail else 3)
            self.floor(c + 2 * i, p + i + 1)
            self.floor(c + 2 * i + 1, p + i + 1)
            if rail:
                self.put(c + 2 * i, p + i - 1, 11)
        self.last_flight = (c, p, k)
        self.col += 2 * k
        self.row += k
        return self

    def rail_tok(self, i, code=TOKEN):
        """A token just above piece i of the last flight's handrail, where a
        skater grinding it passes."""
        c, p, k = self.last_flight
        if not 0 <= i < k:
            raise LevelError("%s: the flight at column %d has no rail piece %d" % (self.name, c, i))
        return self.token(c + 2 * i, p + i - 2, code)

    def hubba(self, k, support=55):
        """A ledge falling like a bank, k rows over 2k columns (52 54 per row),
        from full-height ground to full-height ground."""
        self._need_lvl(F, "hubba")
        self.need(2 * k)
        p, c = self.row, self.col
        for i in range(k):
            self.put(c + 2 * i, p + i, 52)
            self.put(c + 2 * i + 1, p + i, 54)
            self.floor(c + 2 * i, p + i + 1)
            if support:
                self.put(c + 2 * i + 1, p + i + 1, support)
            self.floor(c + 2 * i + 1, p + i + 2 if support else p + i + 1)
        self.last_flight = (c, p + 1, k)
        self.col += 2 * k
        self.row += k
        return self

    def bank_down(self, k, support=1):
        """A bank falling k rows: 24 33 per row, the 33 on a full block."""
        self._need_lvl(F, "bank")
        self.need(2 * k)
        p, c = self.row, self.col
        for i in range(k):
            self.put(c + 2 * i, p + i, 24)
            self.put(c + 2 * i + 1, p + i, 33)
            self.put(c + 2 * i + 1, p + i + 1, support)
            self.floor(c + 2 * i, p + i + 1)
            self.floor(c + 2 * i + 1, p + i + 2)
        self.col += 2 * k
        self.row += k
        return self

    def bank_up(self, k):
        """A bank rising k rows: 32 (on a 34) then 23, per row."""
        self._need_lvl(F, "bank up")
        self.need(2 * k)
        p, c = self.row, self.col
        for i in range(k):
            self.put(c + 2 * i, p - i - 1, 32)
            self.put(c + 2 * i, p - i, 34)
            self.put(c + 2 * i + 1, p - i - 1, 23)
            self.floor(c + 2 * i, p - i + 1)
            self.floor(c + 2 * i + 1, p - i)
        self.col += 2 * k
        self.row -= k
        return self

    def deco(self, col, code, row=None):
        """A decoration standing on the full-height block below it."""
        r = self.row - 1 if row is None else row
        if self.get(col, r + 1) not in (1, 56, 35, 55, 57):
            raise LevelError("%s: decoration %d at (%d, %d) has no full block under it" % (self.name, code, col, r))
        if self.get(col, r) == 0:
            self.put(col, r, code)
        return self

    # --- markers -------------------------------------------------------

    def token(self, col, row, code=TOKEN):
        if self.get(col, row) != 0:
            raise LevelError("%s: token at (%d, %d) would cover code %d" % (self.name, col, row, self.get(col, row)))
        self.put(col, row, code)
        return self

    def checkpoint(self):
        self._need_lvl(H, "checkpoint")
        return self.flat(1, [CHECKPOINT])

    def run_out(self, tail=8):
        """Plain ground up to the finish, which stands `tail` columns from
        the right edge; at least a few cells of it, to ride in on."""
        n = COLS - self.col - tail
        if n < 3:
            raise LevelError("%s: only %d columns left before the finish at column %d" % (self.name, n, self.col))
        return self.flat(n)

    def finish(self):
        """The finish cell and half-height ground to the right edge."""
        self._need_lvl(H, "finish")
        self.flat(1, [FINISH])
        self.flat(COLS - self.col)
        return self

    # --- tokens relative to the present column ---------------------------

    def tok(self, dc, dr, code=TOKEN):
        """A token dc columns from the present one, dr rows from the ground row."""
        return self.token(self.col + dc, self.row + dr, code)

    def x3(self, dc, dr):
        return self.tok(dc, dr, TOKEN_3X)

    # --- rails over gaps -------------------------------------------------

    def tidy_rails(self):
        """A flat rail's posts stand on full-height ground: over a gap the
        rail is bar only, and it reaches one cell onto the ground beside the
        gap to stand on a post there."""
        solid = (1, 56, 55, 57)
        for r in range(ROWS - 1):
            c = 0
            while c < COLS:
                if self.g[r][c] not in (6, 13):
                    c += 1
                    continue
                a = c
                while c < COLS and self.g[r][c] in (6, 13):
                    c += 1
                b = c - 1  # the run is a..b
                for k in range(a, b + 1):
                    if self.g[r + 1][k] not in solid:
                        self.g[r][k] = 13
                for end, out in ((a, a - 1), (b, b + 1)):
                    if self.g[r + 1][end] not in solid and 0 <= out < COLS and self.g[r][out] == 0 \
                            and self.g[r + 1][out] in solid:
                        self.g[r][out] = 6
                if self.g[r][a] == 13 and self.g[r + 1][a] in solid:
                    self.g[r][a] = 6
                if self.g[r][b] == 13 and self.g[r + 1][b] in solid:
                    self.g[r][b] = 6

    # --- decoration ------------------------------------------------------

    def sidewalk(self, n, ramps=(23, 24)):
        """A raised stretch: a ramp up, n full-height cells, a ramp down."""
        self.ramp_up(ramps[0])
        self.flat(n)
        return self.ramp_down(ramps[1])

    def decorate(self, palette, every=3, walls=None):
        """Decorations on the full-height stretches, one in about `every`
        cells, never over anything else; `walls`: (wall, top) codes for a
        back wall along long stretches."""
        last = -10
        for c in range(COLS):
            s = self.surface.get(c)
            if not s or s[1] != F or self.get(c, s[0]) not in (1, 56):
                continue
            r = s[0] - 1
            if r < 0 or self.get(c, r) != 0:
                continue
            if c - last >= every and self.rng.chance(70):
                self.put(c, r, self.rng.pick(palette))
                last = c
