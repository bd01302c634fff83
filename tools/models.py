"""Low-poly, flat-shaded models for the game: the items (fruit, rocks, a crate), the truck's
body, the thrower's cannon and the world's props (trees, bushes, fence pieces, road marks).

Every face has its own three corners and one colour, so the renderer lights each face
flatly; the colours live in the mesh (its material is plain white). Items are built at unit
radius and scaled to the radius their template's collider has.
"""
import json
import math
import os
import random


class Model:
    """Faces with a colour each, built up from parts. A face's corners are its own (so it
    is lit flatly); a quad's two triangles share theirs."""

    def __init__(self):
        self.positions, self.colors, self.indices = [], [], []

    def face(self, corners, color):
        base = len(self.positions)
        self.positions += [tuple(c) for c in corners]
        self.colors += [tuple(color)] * len(corners)
        for k in range(1, len(corners) - 1):
            self.indices += [base, base + k, base + k + 1]

    def tri(self, a, b, c, color):
        self.face((a, b, c), color)

    def quad(self, a, b, c, d, color):
        self.face((a, b, c, d), color)

    def add(self, other, move=(0, 0, 0), scale=(1, 1, 1), turn=None):
        """Adds `other` scaled, then turned (axis, degrees), then moved."""
        base = len(self.positions)
        self.positions += [_place(p, move, scale, turn) for p in other.positions]
        self.colors += other.colors
        self.indices += [base + i for i in other.indices]
        return self

    def recolor(self, color_of_face):
        """Gives each face the colour `color_of_face()` returns, one call per face."""
        for t in range(0, len(self.indices), 3):
            first = self.indices[t]
            if t == 0 or first != self.indices[t - 3]:
                colour = color_of_face()
            for i in self.indices[t:t + 3]:
                self.colors[i] = colour
        return self

    def asset(self):
        return {"type": "Mesh", "positions": [round(v, 4) for p in self.positions for v in p],
                "colors": [round(v, 3) for c in self.colors for v in c], "indices": self.indices}


def _place(p, move, scale, turn):
    x, y, z = (p[0] * scale[0], p[1] * scale[1], p[2] * scale[2])
    if turn:
        axis, degrees = turn
        c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
        if axis == "x":
            y, z = y * c - z * s, y * s + z * c
        elif axis == "y":
            x, z = x * c + z * s, -x * s + z * c
        else:
            x, y = x * c - y * s, x * s + y * c
    return (x + move[0], y + move[1], z + move[2])


def shade(color, amount):
    """`color` lighter (amount > 0) or darker (amount < 0)."""
    if amount >= 0:
        return tuple(c + (1 - c) * amount for c in color)
    return tuple(c * (1 + amount) for c in color)


def lathe(profile, segments, color, ribs=None):
    """A solid of revolution about y from `profile` [(radius, y), ...] bottom to top;
    `color(ring, segment)` colours each band's faces; `ribs(angle)` scales the radius."""
    m = Model()
    def point(ring, seg):
        r, y = profile[ring]
        a = 2 * math.pi * seg / segments
        k = ribs(a) if ribs else 1.0
        return (r * k * math.cos(a), y, r * k * math.sin(a))
    for ring in range(len(profile) - 1):
        for seg in range(segments):
            a, b = point(ring, seg), point(ring, seg + 1)
            c, d = point(ring + 1, seg + 1), point(ring + 1, seg)
            col = color(ring, seg)
            if profile[ring][0] < 1e-6:
                m.tri(a, c, d, col)
            elif profile[ring + 1][0] < 1e-6:
                m.tri(a, b, c, col)
            else:
                m.quad(a, b, c, d, col)
    return m


def ball(rings, squash=1.0, dent=0.0):
    """A profile for a round fruit: radius 1, its height squashed, dented at the poles."""
    out = []
    for i in range(rings + 1):
        t = math.pi * i / rings
        r = math.sin(t)
        y = -math.cos(t) * squash
        if i in (0, rings):
            y += dent * (1 if i == 0 else -1)
        out.append((r, y))
    return out


def prism(radius, height, sides, color, top_color=None, bottom=0.0):
    """An upright prism from y = `bottom` up by `height`, capped at both ends."""
    m = Model()
    pts = [(radius * math.cos(2 * math.pi * i / sides), radius * math.sin(2 * math.pi * i / sides)) for i in range(sides)]
    for i in range(sides):
        (x0, z0), (x1, z1) = pts[i], pts[(i + 1) % sides]
        m.quad((x0, bottom, z0), (x1, bottom, z1), (x1, bottom + height, z1), (x0, bottom + height, z0), color)
        m.tri((0, bottom + height, 0), (x0, bottom + height, z0), (x1, bottom + height, z1), top_color or color)
        m.tri((0, bottom, 0), (x1, bottom, z1), (x0, bottom, z0), color)
    return m


def block(size, center, color, top=None, sides=None):
    """A box of `size` around `center`; the top face may have its own colour, the sides too."""
    m = Model()
    sx, sy, sz = (v / 2 for v in size)
    cx, cy, cz = center
    def p(x, y, z):
        return (cx + x * sx, cy + y * sy, cz + z * sz)
    m.quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), top or color)
    m.quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), shade(color, -0.3))
    side = sides or color
    m.quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), side)
    m.quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), side)
    m.quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), side)
    m.quad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), side)
    return m


def wheel(radius, width, sides=10):
    """A wheel turning about x: a dark tyre with a light hub on each face."""
    m = Model()
    tyre, hub = (0.12, 0.12, 0.14), (0.75, 0.75, 0.78)
    for i in range(sides):
        a0, a1 = 2 * math.pi * i / sides, 2 * math.pi * (i + 1) / sides
        y0, z0, y1, z1 = radius * math.cos(a0), radius * math.sin(a0), radius * math.cos(a1), radius * math.sin(a1)
        m.quad((-width / 2, y0, z0), (width / 2, y0, z0), (width / 2, y1, z1), (-width / 2, y1, z1), tyre)
        for x in (-width / 2, width / 2):
            m.tri((x, 0, 0), (x, y0 * 0.55, z0 * 0.55), (x, y1 * 0.55, z1 * 0.55), hub)
            m.quad((x, y0 * 0.55, z0 * 0.55), (x, y0, z0), (x, y1, z1), (x, y1 * 0.55, z1 * 0.55), tyre)
    return m


def leaf(length, width, color):
    """A flat leaf along +x, seen from both sides."""
    m = Model()
    m.quad((0, 0, 0), (length * 0.5, 0.02, width / 2), (length, 0.05, 0), (length * 0.5, 0.02, -width / 2), color)
    return m


def stem(height, color, lean=10):
    return prism(0.06, height, 5, color).add(Model(), turn=("z", lean))


# ---------------------------------------------------------------- items (unit radius)

def apple():
    red = (0.86, 0.13, 0.15)
    body = lathe(ball(6, 0.95, dent=0.18), 10, lambda r, s: shade(red, 0.1 if (r + s) % 2 else -0.05 * r / 6))
    m = Model().add(body)
    m.add(prism(0.07, 0.35, 5, (0.42, 0.25, 0.1)), move=(0, 0.7, 0), turn=("z", -12))
    m.add(leaf(0.5, 0.25, (0.3, 0.7, 0.2)), move=(0.05, 0.95, 0), turn=("z", 25))
    return m


def orange():
    colour = (1.0, 0.55, 0.08)
    m = lathe(ball(6), 9, lambda r, s: shade(colour, 0.08 if (r * 3 + s) % 2 else -0.04))
    m.add(prism(0.12, 0.06, 5, (0.35, 0.55, 0.15)), move=(0, 0.98, 0))
    return m


def plum():
    colour = (0.5, 0.16, 0.55)
    m = lathe(ball(6, 1.1, dent=0.1), 9, lambda r, s: shade(colour, 0.12 if s == 0 else (0.05 if (r + s) % 2 else -0.06)))
    m.add(prism(0.05, 0.3, 4, (0.4, 0.28, 0.12)), move=(0, 0.95, 0), turn=("z", 8))
    return m


def cherry():
    colour = (0.78, 0.05, 0.14)
    m = lathe(ball(5, 0.95, dent=0.12), 8, lambda r, s: shade(colour, 0.1 if (r + s) % 2 else -0.05))
    m.add(prism(0.05, 0.7, 4, (0.35, 0.5, 0.15)), move=(0, 0.8, 0), turn=("z", -20))
    m.add(leaf(0.5, 0.22, (0.3, 0.68, 0.2)), move=(-0.2, 1.4, 0), turn=("z", 160))
    return m


def grapes():
    colour = (0.45, 0.2, 0.55)
    m = Model()
    berry = lathe(ball(3), 6, lambda r, s: shade(colour, 0.12 if r == 2 else (-0.05 if s % 2 else 0.0)))
    # Rows of berries narrowing downwards: a bunch that hangs from its stem.
    rows = [(0.55, 4, 0.45), (0.4, 4, 0.05), (0.22, 3, -0.35), (0.0, 1, -0.7)]
    for spread, count, y in rows:
        for i in range(count):
            a = 2 * math.pi * i / count + y
            m.add(berry, move=(spread * math.cos(a), y, spread * math.sin(a)), scale=(0.34, 0.34, 0.34))
    m.add(prism(0.06, 0.35, 4, (0.42, 0.3, 0.12)), move=(0, 0.7, 0))
    m.add(leaf(0.55, 0.3, (0.32, 0.66, 0.22)), move=(0.05, 0.85, 0), turn=("z", 20))
    return m


def banana():
    yellow, tip = (1.0, 0.85, 0.2), (0.4, 0.28, 0.1)
    m = Model()
    sides, steps = 5, 8
    def ring(t):
        # Along an arc in the x–y plane, thickest in the middle.
        a = math.radians(-55 + 110 * t)
        cx, cy = 1.1 * math.sin(a), 1.1 * (math.cos(a) - 1) + 0.35
        r = 0.08 + 0.27 * math.sin(math.pi * t) ** 0.6
        nx, ny = math.sin(a), math.cos(a)
        return [(cx + nx * r * math.cos(2 * math.pi * k / sides), cy + ny * r * math.cos(2 * math.pi * k / sides),
                 r * math.sin(2 * math.pi * k / sides)) for k in range(sides)]
    rings = [ring(i / steps) for i in range(steps + 1)]
    for i in range(steps):
        col = tip if i in (0, steps - 1) else shade(yellow, 0.08 if i % 2 else -0.03)
        for k in range(sides):
            m.quad(rings[i][k], rings[i][(k + 1) % sides], rings[i + 1][(k + 1) % sides], rings[i + 1][k],
                   shade(col, -0.08 if k == 0 else 0.0))
    return m


def melon():
    light, dark = (0.45, 0.75, 0.3), (0.2, 0.45, 0.16)
    m = lathe(ball(7, 0.85), 14, lambda r, s: dark if s % 2 else light)
    m.add(prism(0.05, 0.12, 4, (0.5, 0.45, 0.2)), move=(0, 0.83, 0))
    return m


def pumpkin():
    colour = (0.98, 0.5, 0.08)
    ribs = lambda a: 1.0 - 0.12 * abs(math.sin(4 * a))
    m = lathe(ball(6, 0.75, dent=0.12), 16, lambda r, s: shade(colour, 0.1 if s % 2 else -0.08), ribs=ribs)
    m.add(prism(0.12, 0.3, 5, (0.35, 0.45, 0.15), top_color=(0.5, 0.55, 0.25)), move=(0, 0.6, 0), turn=("z", 10))
    return m


def rock(seed, squash=0.6):
    """A lumpy stone: a coarse ball with its corners pushed in and out."""
    rng = random.Random(seed)
    grey = (0.56, 0.55, 0.58)
    rings, segments = 5, 7
    bumps = {}
    def point(ring, seg):
        seg %= segments
        key = (ring, 0 if ring in (0, rings) else seg)
        if key not in bumps:
            bumps[key] = 0.82 + 0.3 * rng.random()
        t = math.pi * ring / rings
        k = bumps[key]
        a = 2 * math.pi * seg / segments + ring * 0.4
        return (k * math.sin(t) * math.cos(a), -k * math.cos(t) * squash, k * math.sin(t) * math.sin(a))
    m = Model()
    for ring in range(rings):
        for seg in range(segments):
            col = shade(grey, rng.uniform(-0.12, 0.1))
            a, b, c, d = point(ring, seg), point(ring, seg + 1), point(ring + 1, seg + 1), point(ring + 1, seg)
            if ring == 0:
                m.tri(a, c, d, col)
            elif ring == rings - 1:
                m.tri(a, b, c, col)
            else:
                m.tri(a, b, c, col)
                m.tri(a, c, d, shade(col, 0.04))
    return m


def crate():
    """A wooden crate of edge 2: planks on each face inside a darker frame."""
    wood, frame = (0.78, 0.58, 0.34), (0.52, 0.36, 0.2)
    m = block((1.8, 1.8, 1.8), (0, 0, 0), wood, sides=shade(wood, -0.05))
    for x in (-0.9, 0.9):
        for z in (-0.9, 0.9):
            m.add(block((0.25, 2.0, 0.25), (x, 0, z), frame))
    for y in (-0.9, 0.9):
        for x in (-0.9, 0.9):
            m.add(block((0.25, 0.25, 2.0), (x, y, 0), frame))
        for z in (-0.9, 0.9):
            m.add(block((2.0, 0.25, 0.25), (0, y, z), frame))
    return m


def lemon():
    colour = (1.0, 0.88, 0.2)
    # A lemon is a stretched ball with a nub at each end, lying along x.
    body = lathe(ball(6, 1.25, dent=-0.12), 9, lambda r, s: shade(colour, 0.1 if (r + s) % 2 else -0.04))
    return Model().add(body, turn=("z", 90), scale=(0.82, 0.82, 0.82))


def tomato():
    colour = (0.9, 0.15, 0.1)
    m = lathe(ball(6, 0.8, dent=0.15), 10, lambda r, s: shade(colour, 0.1 if (r + s) % 2 else -0.05))
    for i in range(5):
        m.add(leaf(0.45, 0.16, (0.25, 0.6, 0.18)), move=(0, 0.72, 0), turn=("y", 72 * i))
    return m


def cabbage():
    green = (0.55, 0.78, 0.38)
    m = lathe(ball(6, 0.9), 10, lambda r, s: shade(green, 0.1 if (r + s) % 2 else -0.08))
    # Outer leaves curl up around the head.
    for i in range(6):
        m.add(leaf(0.9, 0.7, shade(green, -0.15)), move=(0, -0.35, 0), turn=("y", 60 * i))
    return m


def hay_bale():
    """A square bale of edge 2: straw with two twine bands."""
    straw = (0.92, 0.8, 0.42)
    m = block((2.0, 2.0, 2.0), (0, 0, 0), straw, top=shade(straw, 0.1), sides=shade(straw, -0.04))
    for x in (-0.5, 0.5):
        m.add(block((0.08, 2.04, 2.04), (x, 0, 0), (0.55, 0.32, 0.15)))
    return m


def coconut():
    brown = (0.45, 0.3, 0.18)
    m = lathe(ball(6, 0.95), 9, lambda r, s: shade(brown, 0.12 if (r * 2 + s) % 3 == 0 else -0.06))
    for i in range(3):
        m.add(prism(0.1, 0.03, 5, (0.2, 0.12, 0.08)), move=(0.25 * math.cos(2.1 * i), 0.93, 0.25 * math.sin(2.1 * i)))
    return m


def pineapple():
    gold, crown = (0.95, 0.68, 0.2), (0.3, 0.62, 0.22)
    m = lathe(ball(6, 1.0), 8, lambda r, s: shade(gold, 0.12 if (r + s) % 2 else -0.12))
    for i in range(6):
        m.add(leaf(0.8, 0.22, crown), move=(0, 0.9, 0), turn=("z", 70)).add(Model(), turn=("y", 60 * i))
    for i in range(6):
        spike = leaf(0.7, 0.2, shade(crown, 0.1 * (i % 2)))
        m.add(spike.add(Model()), move=(0, 0.92, 0), turn=("y", 60 * i + 30))
    return m


def beach_ball():
    colours = [(0.95, 0.2, 0.2), (1.0, 1.0, 0.95), (0.2, 0.5, 0.95), (1.0, 0.85, 0.15), (1.0, 1.0, 0.95), (0.2, 0.75, 0.35)]
    return lathe(ball(7), 12, lambda r, s: colours[(s // 2) % len(colours)])


def barrel():
    """A wooden barrel, radius 1 at its belly, bands near each end."""
    wood, band = (0.6, 0.38, 0.2), (0.3, 0.3, 0.33)
    profile = [(0.0, -0.8), (0.8, -0.8), (0.93, -0.45), (1.0, 0.0), (0.93, 0.45), (0.8, 0.8), (0.0, 0.8)]
    return lathe(profile, 12, lambda r, s: band if r in (1, 4) else shade(wood, 0.06 if s % 2 else -0.04))


def hay_stack():
    """A round stack of hay, a dome of radius 1."""
    straw = (0.86, 0.72, 0.35)
    profile = [(0.0, -0.6), (1.0, -0.6), (0.97, 0.0), (0.75, 0.45), (0.35, 0.75), (0.0, 0.8)]
    return lathe(profile, 12, lambda r, s: shade(straw, 0.08 if (r + s) % 2 else -0.08))


def sand_castle():
    """A castle of sand: a broad keep with four towers and a flag."""
    sand = (0.9, 0.78, 0.5)
    m = prism(0.75, 0.9, 8, sand, top_color=shade(sand, 0.1), bottom=-0.6)
    for i in range(4):
        a = math.pi / 4 + math.pi / 2 * i
        m.add(prism(0.28, 1.1, 6, shade(sand, -0.05), top_color=shade(sand, 0.12), bottom=-0.6), move=(0.72 * math.cos(a), 0, 0.72 * math.sin(a)))
    m.add(prism(0.3, 0.5, 6, sand, top_color=shade(sand, 0.12)), move=(0, 0.3, 0))
    m.add(prism(0.03, 0.5, 3, (0.4, 0.3, 0.2)), move=(0, 0.8, 0))
    m.add(block((0.3, 0.18, 0.02), (0.16, 1.2, 0), (0.95, 0.25, 0.2)))
    return m


ITEM_MODELS = {
    "Apple": apple, "Orange": orange, "Plum": plum, "Cherry": cherry, "Grapes": grapes, "Banana": banana,
    "Melon": melon, "Pumpkin": pumpkin, "Crate": crate,
    "Stone": lambda: rock(3, 0.7), "Rock": lambda: rock(5), "Boulder": lambda: rock(9, 0.7),
    "Lemon": lemon, "Tomato": tomato, "Cabbage": cabbage, "HayBale": hay_bale, "Coconut": coconut, "Pineapple": pineapple,
    "BeachBall": beach_ball, "Barrel": barrel, "Cask": barrel, "HayStack": hay_stack, "SandCastle": sand_castle,
}


# ---------------------------------------------------------------- truck and thrower

def truck_body():
    """Everything of the truck but its skinned back and tailgate: chassis, cab with windows
    and lights, bumpers, mudguards and six wheels. The cab faces +z."""
    cab, glass, dark, grey = (0.16, 0.5, 0.95), (0.2, 0.3, 0.42), (0.2, 0.2, 0.24), (0.7, 0.72, 0.75)
    m = Model()
    # The chassis stays under the back's floor (y = 0.6), the wheels outside its walls.
    m.add(block((2.0, 0.3, 5.0), (0, 0.4, 0.4), dark))
    # The cab: a body with a lower nose, then the windscreen and side windows set in.
    m.add(block((2.3, 0.95, 1.35), (0, 1.05, 2.35), cab))
    m.add(block((2.3, 0.65, 1.0), (0, 1.82, 2.2), cab, top=shade(cab, 0.15)))
    m.add(block((2.0, 0.5, 0.05), (0, 1.85, 2.72), glass))
    for x in (-1.16, 1.16):
        m.add(block((0.05, 0.45, 0.7), (x, 1.85, 2.2), glass))
    m.add(block((2.35, 0.1, 0.1), (0, 2.16, 2.72), shade(cab, 0.25)))
    # Grille and headlights on the nose, a bumper under them, another at the rear.
    m.add(block((1.2, 0.35, 0.05), (0, 0.95, 3.04), dark))
    for x in (-0.85, 0.85):
        m.add(block((0.35, 0.22, 0.06), (x, 1.0, 3.04), (1.0, 0.95, 0.7)))
    m.add(block((2.45, 0.28, 0.22), (0, 0.55, 3.1), grey))
    m.add(block((2.4, 0.25, 0.2), (0, 0.5, -2.15), grey))
    for x in (-0.95, 0.95):
        m.add(block((0.3, 0.16, 0.05), (x, 0.6, -2.26), (0.9, 0.12, 0.1)))
    # Mudguards over the wheels, then the wheels.
    for z, length in ((2.35, 0.95), (-0.85, 2.0)):
        for x in (-1.24, 1.24):
            m.add(block((0.34, 0.08, length), (x, 0.88, z), dark))
    for z in (2.35, -0.35, -1.35):
        for x in (-1.23, 1.23):
            m.add(wheel(0.42, 0.28), move=(x, 0.42, z))
    return m


def cannon():
    """The thrower: a cannon on a stand whose mouth is at the origin, pointing along +x and
    tipped up; its foot stands 3 below (on the ground)."""
    red, white, metal, dark = (0.9, 0.2, 0.18), (0.95, 0.95, 0.92), (0.45, 0.47, 0.52), (0.22, 0.22, 0.26)
    m = Model()
    barrel = Model()
    sides, length = 10, 1.5
    for i in range(sides):
        a0, a1 = 2 * math.pi * i / sides, 2 * math.pi * (i + 1) / sides
        band = [(0.0, 0.42, red), (0.5, 0.4, white), (0.75, 0.38, red), (1.25, 0.36, white), (1.5, 0.4, red)]
        for (x0, r0, col), (x1, r1, _) in zip(band, band[1:]):
            barrel.quad((x0 - length, r0 * math.cos(a0), r0 * math.sin(a0)), (x1 - length, r1 * math.cos(a0), r1 * math.sin(a0)),
                        (x1 - length, r1 * math.cos(a1), r1 * math.sin(a1)), (x0 - length, r0 * math.cos(a1), r0 * math.sin(a1)),
                        shade(col, -0.06 if i % 2 else 0.0))
        barrel.tri((-length, 0, 0), (-length, 0.42 * math.cos(a1), 0.42 * math.sin(a1)),
                   (-length, 0.42 * math.cos(a0), 0.42 * math.sin(a0)), red)
        # The dark inside of the mouth.
        barrel.tri((-0.02, 0, 0), (-0.02, 0.32 * math.cos(a0), 0.32 * math.sin(a0)), (-0.02, 0.32 * math.cos(a1), 0.32 * math.sin(a1)),
                   (0.06, 0.05, 0.08))
    m.add(barrel, turn=("z", 25))
    # A yoke holding the barrel, a post and a broad foot on the ground.
    m.add(block((0.6, 0.5, 1.1), (-0.75, -0.55, 0), metal))
    m.add(prism(0.18, 2.3, 8, metal), move=(-0.75, -3.0, 0))
    m.add(prism(0.75, 0.2, 8, dark, top_color=metal), move=(-0.75, -3.0, 0))
    return m


# ---------------------------------------------------------------- the world's props

def pine(seed):
    rng = random.Random(seed)
    green = shade((0.2, 0.5, 0.25), rng.uniform(-0.1, 0.1))
    m = prism(0.22, 0.9, 6, (0.45, 0.3, 0.16))
    for i, (r, y, h) in enumerate([(1.3, 0.7, 1.6), (1.0, 1.7, 1.4), (0.65, 2.6, 1.2)]):
        cone = lathe([(r, 0), (r * 0.98, 0.05), (0.0, h)], 7, lambda a, s: shade(green, 0.06 * (s % 2) - 0.04 * i))
        m.add(cone, move=(0, y, 0), turn=("y", rng.uniform(0, 60)))
    return m


def round_tree(seed):
    rng = random.Random(seed)
    green = shade((0.3, 0.62, 0.22), rng.uniform(-0.12, 0.08))
    m = prism(0.22, 1.3, 6, (0.48, 0.32, 0.17))
    crown = rock(seed, squash=0.85).recolor(lambda: shade(green, rng.uniform(-0.1, 0.1)))
    m.add(crown, move=(0, 2.1, 0), scale=(1.3, 1.3, 1.3))
    return m


def bush(seed):
    rng = random.Random(seed)
    m = Model()
    green = (0.28, 0.58, 0.22)
    for i in range(2):
        part = rock(seed * 7 + i, squash=0.7).recolor(lambda: shade(green, rng.uniform(-0.12, 0.1)))
        m.add(part, move=(rng.uniform(-0.4, 0.4), 0.35, rng.uniform(-0.4, 0.4)), scale=(0.55, 0.55, 0.55))
    return m


def tuft(seed):
    """A rounded tuft of hedge, radius 1 and 1 high, standing on y = 0: rows of them on top
    of a wall make it a trimmed hedge."""
    rng = random.Random(seed)
    green = (0.3, 0.56, 0.24)
    dome = lathe([(1.0, 0.0), (0.85, 0.55), (0.45, 0.92), (0.0, 1.0)], 6, lambda r, seg: green)
    return dome.recolor(lambda: shade(green, rng.uniform(-0.12, 0.1)))


def fence(length=4.0):
    """A wooden fence piece along x: posts and two rails, standing on y = 0."""
    wood = (0.72, 0.52, 0.3)
    m = Model()
    for x in (-length / 2, 0.0, length / 2):
        m.add(block((0.16, 1.0, 0.16), (x, 0.5, 0), shade(wood, -0.1), top=shade(wood, 0.1)))
    for y in (0.4, 0.75):
        m.add(block((length, 0.12, 0.08), (0, y, 0), wood))
    return m


def flowers(seed):
    rng = random.Random(seed)
    m = Model()
    for i in range(5):
        x, z = rng.uniform(-0.6, 0.6), rng.uniform(-0.6, 0.6)
        colour = rng.choice([(1.0, 0.95, 0.95), (1.0, 0.85, 0.2), (0.95, 0.4, 0.6), (0.7, 0.55, 1.0)])
        m.add(prism(0.02, 0.25, 3, (0.3, 0.6, 0.2)), move=(x, 0, z))
        m.add(prism(0.1, 0.04, 5, colour, top_color=shade(colour, 0.2)), move=(x, 0.25, z))
    return m


def ground_patch(cells, color):
    """A flat unit square on y = 0 in `cells` × `cells` squares (the renderer fogs at the
    corners, so a large patch needs them), drawn with the ground surface when stretched
    into the meadow or the road."""
    m = Model()
    step = 1.0 / cells
    for i in range(cells):
        for k in range(cells):
            x0, z0 = -0.5 + i * step, -0.5 + k * step
            m.quad((x0, 0, z0), (x0, 0, z0 + step), (x0 + step, 0, z0 + step), (x0 + step, 0, z0), color)
    return m


def palm(seed):
    rng = random.Random(seed)
    m = Model()
    trunk = (0.55, 0.4, 0.25)
    lean = rng.uniform(-12, 12)
    for i in range(6):
        m.add(prism(0.2 - 0.015 * i, 0.55, 6, shade(trunk, 0.08 * (i % 2))), move=(0.06 * i * lean / 12, 0.55 * i, 0))
    top = (0.36 * lean / 12, 3.3, 0)
    for i in range(7):
        m.add(leaf(2.2, 0.7, shade((0.25, 0.6, 0.25), rng.uniform(-0.1, 0.1))).add(Model(), turn=("z", -25)), move=top,
              turn=("y", 360 / 7 * i + rng.uniform(-10, 10)))
    return m


def parasol(seed):
    rng = random.Random(seed)
    colours = [(0.95, 0.3, 0.25), (1.0, 0.95, 0.9), (0.25, 0.55, 0.95), (1.0, 0.8, 0.2)]
    first = rng.randrange(len(colours))
    m = prism(0.05, 2.2, 5, (0.9, 0.9, 0.88))
    canopy = lathe([(1.5, 0.0), (0.0, 0.5)], 8, lambda r, s: colours[(first + s % 2 * 1) % len(colours)])
    m.add(canopy, move=(0, 2.0, 0))
    return m


def stall(seed):
    """A market stall: a counter with crates of goods under a striped awning on four posts."""
    rng = random.Random(seed)
    wood, cloth = (0.62, 0.42, 0.25), rng.choice([(0.9, 0.25, 0.22), (0.2, 0.5, 0.9), (0.25, 0.65, 0.35)])
    m = block((3.0, 1.0, 1.4), (0, 0.5, 0), wood, top=shade(wood, 0.1))
    for x in (-1.4, 1.4):
        for z in (-0.6, 0.6):
            m.add(block((0.12, 2.4, 0.12), (x, 1.2, z), shade(wood, -0.1)))
    for i in range(6):
        x0 = -1.6 + i * 3.2 / 6
        colour = cloth if i % 2 == 0 else (0.97, 0.95, 0.9)
        m.quad((x0, 2.4, -0.9), (x0, 2.7, 0.9), (x0 + 3.2 / 6, 2.7, 0.9), (x0 + 3.2 / 6, 2.4, -0.9), colour)
        m.quad((x0 + 3.2 / 6, 2.4, -0.9), (x0 + 3.2 / 6, 2.7, 0.9), (x0, 2.7, 0.9), (x0, 2.4, -0.9), colour)
    for i, colour in enumerate([(1.0, 0.55, 0.1), (0.9, 0.15, 0.15), (1.0, 0.88, 0.2)]):
        m.add(block((0.8, 0.25, 0.8), (-1.0 + i, 1.12, 0), colour))
    return m


def barn():
    red, white, roof = (0.72, 0.18, 0.14), (0.95, 0.93, 0.88), (0.35, 0.3, 0.3)
    m = block((5.0, 3.0, 4.0), (0, 1.5, 0), red)
    m.add(block((1.6, 2.0, 0.05), (0, 1.0, 2.02), white))
    for side in (-1, 1):
        m.quad((side * 2.7, 2.9, -2.2), (side * 2.7, 2.9, 2.2), (0, 4.6, 2.2), (0, 4.6, -2.2), roof)
        m.quad((0, 4.6, -2.2), (0, 4.6, 2.2), (side * 2.7, 2.9, 2.2), (side * 2.7, 2.9, -2.2), roof)
    for z in (-2.0, 2.0):
        m.tri((-2.5, 3.0, z), (2.5, 3.0, z), (0, 4.5, z), red)
        m.tri((2.5, 3.0, z), (-2.5, 3.0, z), (0, 4.5, z), red)
    return m


def shell(seed):
    rng = random.Random(seed)
    colour = rng.choice([(1.0, 0.88, 0.8), (0.98, 0.75, 0.65), (0.95, 0.95, 0.88)])
    return lathe([(0.0, 0.0), (0.35, 0.02), (0.25, 0.15), (0.0, 0.2)], 7, lambda r, s: shade(colour, 0.08 if s % 2 else -0.06))


PROPS = {
    "Pine0": lambda: pine(1), "Pine1": lambda: pine(2), "Tree0": lambda: round_tree(3), "Tree1": lambda: round_tree(4),
    "Bush0": lambda: bush(5), "Bush1": lambda: bush(6), "Flowers": lambda: flowers(7), "Fence": fence,
    "Tuft0": lambda: tuft(12), "Tuft1": lambda: tuft(13),
    "RoadMark": lambda: block((0.3, 0.02, 1.6), (0, 0.01, 0), (0.97, 0.97, 0.92)),
    "Stone0": lambda: rock(11), "Patch1": lambda: ground_patch(1, (1, 1, 1)), "Patch4": lambda: ground_patch(4, (1, 1, 1)),
    "Patch10": lambda: ground_patch(10, (1, 1, 1)),
    "TruckBody": truck_body, "Cannon": cannon,
    "Palm0": lambda: palm(21), "Palm1": lambda: palm(22), "Parasol0": lambda: parasol(23), "Parasol1": lambda: parasol(24),
    "Stall0": lambda: stall(25), "Stall1": lambda: stall(26), "Barn": barn, "HayProp": hay_stack,
    "Shell": lambda: shell(27), "Crates": crate,
}


def mesh_path(name):
    return "meshes/models/%s.json" % name


def write_models(write):
    """Writes the truck's, the thrower's and the world's models under meshes/models/, and
    the white material the models are drawn with."""
    for name, make in PROPS.items():
        write(mesh_path(name), make().asset(), compact=True)
    write("materials/Model.json", {"type": "Material", "shader": "lit", "color": [1, 1, 1]})


def dress_items(write, root, kinds):
    """Gives each item template whose kind has a model that model, made at the kind's
    radius, and makes its material white (the model carries the colours). `kinds` maps a
    kind's name to its table row, whose third field is its radius."""
    for name, row in kinds.items():
        if name not in ITEM_MODELS:
            continue
        radius = row[2]
        write(mesh_path(name), Model().add(ITEM_MODELS[name](), scale=(radius,) * 3).asset(), compact=True)
        path = os.path.join(root, "templates", "%s.json" % name)
        with open(path) as f:
            template = json.load(f)
        for component in template["object"].get("components", []):
            if component["type"] == "MeshFilter":
                component["mesh"] = mesh_path(name)
        write("templates/%s.json" % name, template)
        write("materials/%s.json" % name, {"type": "Material", "shader": "lit", "color": [1, 1, 1]})
