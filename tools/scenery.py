"""The world around a level's field: a meadow out to the horizon, trees, bushes and flowers,
a road with its markings from the field to the line of trucks, and fences along it. It
reads where the field's walls and the road are from the level scene itself, so any level
table gets it; nothing of it collides or takes part in the game.
"""
import math
import random

from models import mesh_path

MEADOW_REACH = 220.0

# What stands around the field in each theme: the ground beyond it, the tall props in a
# band around it, the low ones along its walls, the small ones in the grass, and whether
# the walls are trimmed hedges.
SURROUNDINGS = {
    "orchard": {"meadow": "materials/Meadow.json", "tall": ["Pine0", "Pine1", "Tree0", "Tree1"], "low": ["Bush0", "Bush1"],
                "small": ["Flowers"], "stones": "Stone0", "hedge": True},
    "market": {"meadow": "materials/MeadowMarket.json", "tall": ["Stall0", "Stall1", "Tree0", "Stall0"], "low": ["Crates", "Bush0"],
               "small": ["Flowers"], "stones": "Stone0", "hedge": False},
    "farm": {"meadow": "materials/MeadowFarm.json", "tall": ["Barn", "Pine0", "Tree1", "HayProp"], "low": ["HayProp", "Bush1"],
             "small": ["Flowers"], "stones": "Stone0", "hedge": False},
    "beach": {"meadow": "materials/MeadowBeach.json", "tall": ["Palm0", "Palm1", "Parasol0", "Parasol1"], "low": ["Shell", "Stone0"],
              "small": ["Shell"], "stones": "Stone0", "hedge": False},
}
# The renderer fogs at a face's corners: a patch is cut into squares no longer than this.
PATCH_CELL = 22.0
# How far the road's link and its dashes lie above the surfaces under them (the meadow lies
# as far below the field), and half the length of a dash.
LINK_LIFT = 0.02
MARK_HALF_LENGTH = 0.8


def patch_model(width, depth):
    """The coarsest ground patch whose squares stay within PATCH_CELL when stretched to size."""
    longest = max(width, depth)
    for cells in (1, 4, 10):
        if longest / cells <= PATCH_CELL:
            return "Patch%d" % cells
    return "Patch10"


def prop(name, model, position, material="materials/Model.json", scale=1.0, turn=0.0, shadows=True):
    o = {"name": name, "position": [round(v, 3) for v in position],
         "components": [{"type": "MeshFilter", "mesh": mesh_path(model)},
                        {"type": "MeshRenderer", "material": material, "castShadows": shadows}]}
    if scale != 1.0:
        o["scale"] = [round(v, 3) for v in scale] if isinstance(scale, (list, tuple)) else round(scale, 3)
    if turn:
        o["rotation"] = [0, round(turn, 1), 0]
    return o


def field_box(objects):
    """(min x, max x, min z, max z) around the walls, or None without walls."""
    boxes = []
    for o in objects:
        if o["name"].startswith("Wall"):
            (x, _, z), scale = o["position"], o.get("scale", [1, 1, 1])
            boxes.append((x - scale[0] / 2, x + scale[0] / 2, z - scale[2] / 2, z + scale[2] / 2))
    if not boxes:
        return None
    return (min(b[0] for b in boxes), max(b[1] for b in boxes), min(b[2] for b in boxes), max(b[3] for b in boxes))


def road_box(objects):
    for o in objects:
        if o["name"] == "Road":
            (x, _, z), scale = o["position"], o["scale"]
            return (x - scale[0] / 2, x + scale[0] / 2, z - scale[2] / 2, z + scale[2] / 2)
    return None


def meadow(field, road, material="materials/Meadow.json"):
    """Flat patches around the field and the road (never under them: a pixel is shaded
    once), out to where the fog has swallowed everything."""
    r = MEADOW_REACH
    holes = [field] + ([(road[0], road[1], field[3], road[3])] if road else [])
    xs = sorted({-r, r} | {h[0] for h in holes} | {h[1] for h in holes})
    zs = sorted({-r, r} | {h[2] for h in holes} | {h[3] for h in holes})
    out = []
    for a, b in zip(xs, xs[1:]):
        for c, d in zip(zs, zs[1:]):
            mx, mz = (a + b) / 2, (c + d) / 2
            if any(h[0] <= mx <= h[1] and h[2] <= mz <= h[3] for h in holes):
                continue
            out.append(prop("Meadow%d" % len(out), patch_model(b - a, d - c), (mx, -0.02, mz), material, (b - a, 1, d - c),
                            shadows=False))
    return out


def road_dressing(field, road):
    """The link from the field to the trucks' road, the dashes down its middle, its edge
    lines and a fence on each side."""
    out = []
    rx0, rx1, rz0, rz1 = road
    middle = (rx0 + rx1) / 2
    # The link: as wide as the road, from the north wall to where the road begins. It lies
    # over the field's ground (which reaches past the walls) and the road's near end, a
    # little above both so that no two surfaces share a plane, with its dashes as far above it.
    link_end = rz0 + 0.25
    if rz0 > field[3]:
        length = link_end - field[3] + 0.25
        out.append(prop("RoadLink", patch_model(rx1 - rx0, length), (middle, LINK_LIFT, field[3] + length / 2 - 0.25),
                        "materials/Road.json", (rx1 - rx0, 1, length), shadows=False))
    z = field[3] + 1.0
    i = 0
    while z < rz1 - 1:
        out.append(prop("RoadMark%d" % i, "RoadMark", (middle, LINK_LIFT if z - MARK_HALF_LENGTH < link_end else 0.0, z), shadows=False))
        z += 4.0
        i += 1
    for side, x in (("Left", rx0 + 0.5), ("Right", rx1 - 0.5)):
        out.append(prop("RoadEdge" + side, "RoadMark", (x, 0.0, (rz0 + rz1) / 2), scale=(0.6, 1, (rz1 - rz0 - 1) / 1.6),
                        shadows=False))
    for side, x in (("Left", rx0 - 1.2), ("Right", rx1 + 1.2)):
        z, i = rz0 + 2, 0
        while z < rz1 - 2:
            out.append(prop("Fence%s%d" % (side, i), "Fence", (x, 0.0, z), turn=90))
            z += 4.0
            i += 1
    return out


def greenery(field, road, seed, theme=SURROUNDINGS["orchard"]):
    """Trees in a band around the field, bushes along its hedge, flowers and stones in the
    grass; kept off the road and its fences."""
    rng = random.Random(seed)
    x0, x1, z0, z1 = field
    out = []

    def clear(x, z, margin):
        if x0 - margin < x < x1 + margin and z0 - margin < z < z1 + margin:
            return False
        if road and road[0] - 3 - margin < x < road[1] + 3 + margin and z > z1 - 1:
            return False
        return True

    tries = 0
    count = 0
    while count < 70 and tries < 2000:
        tries += 1
        x, z = rng.uniform(x0 - 34, x1 + 34), rng.uniform(z0 - 30, z1 + 60)
        if not clear(x, z, 3.5):
            continue
        kind = rng.choice(theme["tall"])
        out.append(prop("Tree%d" % count, kind, (x, 0.0, z), scale=rng.uniform(0.8, 1.4), turn=rng.uniform(0, 360)))
        count += 1
    # Bushes just outside the hedge, flowers and a few stones further out.
    for i in range(40):
        side = rng.randrange(4)
        t = rng.random()
        x = x0 - 1.6 if side == 0 else x1 + 1.6 if side == 1 else x0 + (x1 - x0) * t
        z = z0 - 1.6 if side == 2 else z1 + 1.6 if side == 3 else z0 + (z1 - z0) * t
        if road and road[0] - 2 < x < road[1] + 2 and z > z1:
            continue
        # Low and leafy: their shadow would be a smudge at their foot, not worth drawing twice.
        out.append(prop("Bush%d" % i, rng.choice(theme["low"]), (x, 0.0, z), scale=rng.uniform(0.9, 1.4),
                        turn=rng.uniform(0, 360), shadows=False))
    for i in range(40):
        x, z = rng.uniform(x0 - 20, x1 + 20), rng.uniform(z0 - 16, z1 + 30)
        if clear(x, z, 2.0):
            out.append(prop("Flowers%d" % i, theme["small"][i % len(theme["small"])], (x, 0.0, z), turn=rng.uniform(0, 360),
                            shadows=False))
    for i in range(10):
        x, z = rng.uniform(x0 - 24, x1 + 24), rng.uniform(z0 - 20, z1 + 40)
        if clear(x, z, 2.5):
            out.append(prop("Stone%d" % i, theme["stones"], (x, 0.1, z), scale=rng.uniform(0.4, 0.9), turn=rng.uniform(0, 360),
                            shadows=False))
    return out


def hedge_tops(objects):
    """Tufts along the top of every wall, so the walls read as trimmed hedges."""
    out = []
    for o in objects:
        if not o["name"].startswith("Wall"):
            continue
        (x, y, z), (sx, sy, sz) = o["position"], o.get("scale", [1, 1, 1])
        along_x = sx >= sz
        length, width = (sx, sz) if along_x else (sz, sx)
        count = max(1, round(length / 1.1))
        for i in range(count):
            t = -length / 2 + (i + 0.5) * length / count
            at = (x + t, y + sy / 2, z) if along_x else (x, y + sy / 2, z + t)
            out.append(prop("%sTuft%d" % (o["name"], i), "Tuft%d" % (i % 2), at,
                            scale=(0.75, 0.3, 0.6 * width) if along_x else (0.6 * width, 0.3, 0.75),
                            shadows=False))  # the wall's own shadow covers theirs
    return out


def dress(scene, seed=1, theme="orchard"):
    """`scene` with a "World" object added that holds its surroundings in `theme`'s look."""
    looks = SURROUNDINGS[theme]
    objects = scene["objects"]
    field = field_box(objects)
    if field is None:
        return scene
    road = road_box(objects)
    children = meadow(field, road, looks["meadow"]) + (hedge_tops(objects) if looks["hedge"] else [])
    children += greenery(field, road, seed, looks)
    if road:
        children += road_dressing(field, road)
    objects.append({"name": "World", "children": children})
    return scene


def write_materials(write, material):
    write("materials/Meadow.json", material("ground", (0.5, 0.74, 0.38)))
    write("materials/MeadowMarket.json", material("ground", (0.66, 0.62, 0.56)))  # the square's paving
    write("materials/MeadowFarm.json", material("ground", (0.62, 0.7, 0.34)))
    write("materials/MeadowBeach.json", material("ground", (0.9, 0.82, 0.6)))  # dry sand
