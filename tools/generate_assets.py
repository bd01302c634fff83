#!/usr/bin/env python3
"""Writes the game's generated assets: the meshes (ground with its opening, fruit,
truck parts) and the level scenes, from the few numbers that make the levels differ.

The files it writes under assets/ are the authored data the game loads; designers may
edit them by hand or change the tables here and run it again:  python3 tools/generate_assets.py
"""
import argparse
import json
import math
import os
import random
import shutil

import levels as level_table
import models
import scenery

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
# Where write() puts what it makes: the repository's assets, or the folder given with --out.
ROOT = ASSETS


def write(path, data, compact=False):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as out:
        if compact:
            json.dump(data, out, separators=(",", ":"))
        else:
            json.dump(data, out, indent=2)
        out.write("\n")


def obj(name, components=(), children=(), **extra):
    o = {"name": name}
    o.update(extra)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    c.update(fields)
    return c


def rect(anchor, size, offset=(0, 0), pivot=None, anchor_max=None):
    """A UI rectangle hung from one point, or stretched from `anchor` to `anchor_max`."""
    pivot = pivot if pivot is not None else anchor
    anchor_max = anchor_max if anchor_max is not None else anchor
    return comp("UiRect", anchorMinX=anchor[0], anchorMinY=anchor[1], anchorMaxX=anchor_max[0], anchorMaxY=anchor_max[1],
                pivotX=pivot[0], pivotY=pivot[1], offsetX=offset[0], offsetY=offset[1], width=size[0], height=size[1])


def label(text, size=56, color=(1, 1, 1)):
    return comp("TextLabel", text=text, fontSize=size, color=list(color))


# ---------------------------------------------------------------- meshes

# Radius of the opening at hole size 1: the starting hole takes the small fruit only.
HOLE_RADIUS = 0.6

def mesh_asset(positions, indices, colors=None, blend=None):
    m = {"type": "Mesh", "positions": [round(v, 5) for p in positions for v in p], "indices": indices}
    if colors:
        m["colors"] = [round(v, 4) for c in colors for v in c]
    if blend:
        m["blendShapeNames"] = [name for name, _ in blend]
        m["blendShapeDeltas"] = [[round(v, 5) for p in deltas for v in p] for _, deltas in blend]
    return m


def ground_mesh(width, depth, hole_at, ring_radius, segments=64):
    """A flat ground with a round opening: an inner ring of vertices around the opening
    joined by a strip of quads to as many vertices on the outer border. Moving (and
    spreading) only the ring moves the opening anywhere inside the border while every
    quad stays whole, so the mesh never needs new triangles."""
    hx, hz = hole_at
    positions, indices = [], []
    border = []
    for i in range(segments):
        # Border points evenly spread by angle, pushed out to the rectangle's edge.
        a = 2 * math.pi * i / segments
        dx, dz = math.cos(a), math.sin(a)
        tx = (width / 2 - abs(hx) if dx == 0 else ((width / 2 if dx > 0 else -width / 2) - hx) / dx)
        tz = (depth / 2 - abs(hz) if dz == 0 else ((depth / 2 if dz > 0 else -depth / 2) - hz) / dz)
        t = min(abs(tx) if dx != 0 else 1e9, abs(tz) if dz != 0 else 1e9)
        border.append((hx + dx * t, 0.0, hz + dz * t))
    ring = [(hx + ring_radius * math.cos(2 * math.pi * i / segments), 0.0,
             hz + ring_radius * math.sin(2 * math.pi * i / segments)) for i in range(segments)]
    positions = ring + border
    # Corners of the rectangle so the border is straight between its points.
    corners = [(width / 2, 0.0, depth / 2), (-width / 2, 0.0, depth / 2), (-width / 2, 0.0, -depth / 2), (width / 2, 0.0, -depth / 2)]
    for i in range(segments):
        j = (i + 1) % segments
        r0, r1, b0, b1 = i, j, segments + i, segments + j
        # Counter-clockwise seen from above (normal +y): ring → border.
        indices += [r0, r1, b1, r0, b1, b0]
    # Fill the corner notches between consecutive border points that straddle a corner.
    for corner in corners:
        ca = math.atan2(corner[2] - hz, corner[0] - hx) % (2 * math.pi)
        i = int(ca / (2 * math.pi / segments)) % segments
        j = (i + 1) % segments
        positions.append(corner)
        c = len(positions) - 1
        indices += [segments + i, segments + j, c]
    return positions, indices


def uv_sphere(radius, rings=8, sectors=12, squash=1.0):
    positions, indices = [], []
    for r in range(rings + 1):
        phi = math.pi * r / rings
        for s in range(sectors):
            theta = 2 * math.pi * s / sectors
            positions.append((radius * math.sin(phi) * math.cos(theta), radius * math.cos(phi) * squash,
                              radius * math.sin(phi) * math.sin(theta)))
    for r in range(rings):
        for s in range(sectors):
            a = r * sectors + s
            b = r * sectors + (s + 1) % sectors
            c = (r + 1) * sectors + s
            d = (r + 1) * sectors + (s + 1) % sectors
            indices += [a, b, d, a, d, c]
    return positions, indices


def cylinder(radius, height, segments=32, inside=False, cap_bottom=True):
    """An open-topped cylinder from y = 0 down to y = -height."""
    positions, indices = [], []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        positions.append((radius * math.cos(a), 0.0, radius * math.sin(a)))
        positions.append((radius * math.cos(a), -height, radius * math.sin(a)))
    for i in range(segments):
        j = (i + 1) % segments
        t0, b0, t1, b1 = 2 * i, 2 * i + 1, 2 * j, 2 * j + 1
        quad = [t0, t1, b1, t0, b1, b0] if inside else [t0, b1, t1, t0, b0, b1]
        indices += quad
    if cap_bottom:
        positions.append((0.0, -height, 0.0))
        centre = len(positions) - 1
        for i in range(segments):
            j = (i + 1) % segments
            indices += [centre, 2 * j + 1, 2 * i + 1]
    return positions, indices


def annulus(inner, outer, segments=48, y=0.0):
    positions, indices = [], []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        positions.append((inner * math.cos(a), y, inner * math.sin(a)))
        positions.append((outer * math.cos(a), y, outer * math.sin(a)))
    for i in range(segments):
        j = (i + 1) % segments
        indices += [2 * i, 2 * j, 2 * j + 1, 2 * i, 2 * j + 1, 2 * i + 1]
    return positions, indices


def box(size, center=(0, 0, 0), open_top=False):
    sx, sy, sz = (v / 2 for v in size)
    cx, cy, cz = center
    faces = [
        ((0, 1, 0), [(-1, 1, -1), (-1, 1, 1), (1, 1, 1), (1, 1, -1)]),
        ((0, -1, 0), [(-1, -1, -1), (1, -1, -1), (1, -1, 1), (-1, -1, 1)]),
        ((1, 0, 0), [(1, -1, -1), (1, 1, -1), (1, 1, 1), (1, -1, 1)]),
        ((-1, 0, 0), [(-1, -1, -1), (-1, -1, 1), (-1, 1, 1), (-1, 1, -1)]),
        ((0, 0, 1), [(-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1)]),
        ((0, 0, -1), [(-1, -1, -1), (-1, 1, -1), (1, 1, -1), (1, -1, -1)]),
    ]
    positions, indices = [], []
    for normal, quad in faces:
        if open_top and normal == (0, 1, 0):
            continue
        base = len(positions)
        positions += [(cx + x * sx, cy + y * sy, cz + z * sz) for x, y, z in quad]
        indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    return positions, indices


def truck_back_mesh(size, bulge):
    """The truck's open back: an open-topped box, walls facing in and out, with one blend
    shape that pushes the walls outwards (most at their middle) by `bulge`."""
    sx, sy, sz = size
    columns, rows = 6, 4
    positions, indices, deltas = [], [], []
    walls = [((1, 0, 0), (0, 0, 1)), ((-1, 0, 0), (0, 0, -1)), ((0, 0, 1), (-1, 0, 0)), ((0, 0, -1), (1, 0, 0))]
    for normal, along in walls:
        half_along = (sz if along[2] != 0 else sx) / 2
        offset = (sx / 2 if normal[0] != 0 else sz / 2)
        base = len(positions)
        for r in range(rows + 1):
            for c in range(columns + 1):
                u = -half_along + 2 * half_along * c / columns
                y = sy * r / rows
                x = normal[0] * offset + along[0] * u
                z = normal[2] * offset + along[2] * u
                positions.append((x, y, z))
                swell = bulge * math.sin(math.pi * c / columns) * math.sin(math.pi * (0.25 + 0.75 * r / rows))
                deltas.append((normal[0] * swell, 0.0, normal[2] * swell))
        for r in range(rows):
            for c in range(columns):
                a = base + r * (columns + 1) + c
                b, d, e = a + 1, a + columns + 1, a + columns + 2
                indices += [a, e, b, a, d, e, a, b, e, a, e, d]  # both sides, so the inside is drawn and collides
    # The floor.
    base = len(positions)
    positions += [(-sx / 2, 0.0, -sz / 2), (sx / 2, 0.0, -sz / 2), (sx / 2, 0.0, sz / 2), (-sx / 2, 0.0, sz / 2)]
    deltas += [(0.0, 0.0, 0.0)] * 4
    indices += [base, base + 2, base + 1, base, base + 3, base + 2, base, base + 1, base + 2, base, base + 2, base + 3]
    return positions, indices, [("Bulge", deltas)]


def write_meshes():
    for name, (mesh, _, radius, _, _, _) in FRUITS.items():
        if ITEM_SHAPES.get(name) == "box":
            write(mesh, mesh_asset(*box((2 * radius,) * 3)), compact=True)
        else:
            write(mesh, mesh_asset(*uv_sphere(radius)), compact=True)
    write("meshes/HolePit.json", mesh_asset(*cylinder(HOLE_RADIUS, 3.5, inside=True)), compact=True)
    write("meshes/HoleRing.json", mesh_asset(*annulus(HOLE_RADIUS, HOLE_RADIUS + 0.1, y=0.02)), compact=True)
    write("meshes/Cube.json", mesh_asset(*box((1, 1, 1))), compact=True)
    positions, indices, blend = truck_back_mesh((2.2, 1.4, 3.0), 0.35)
    write("meshes/TruckBack.json", mesh_asset(positions, indices, blend=blend), compact=True)
    models.write_models(write)


# ---------------------------------------------------------------- shared assets

# The items, from the smallest up. Each size class needs one more level of the hole than
# the one before: the opening's radius is HOLE_RADIUS × (1 + HOLE_SIZE_GAIN × level), and an
# item passes once its radius is under it (0.6, 0.9, 1.2, 1.5, 1.8, 2.1); each class is at most
# four fifths of the opening it waits for, so that it drops in rather than wedging on the rim.
FRUITS = {
    # name: mesh, colour, radius (half the edge of a box), experience, money, non-throwable
    "Cherry": ("meshes/Cherry.json", (0.75, 0.05, 0.15), 0.15, 1, 1, False),
    "Apple": ("meshes/Fruit.json", (0.86, 0.16, 0.18), 0.25, 1, 2, False),
    "Orange": ("meshes/Orange.json", (1.0, 0.56, 0.1), 0.28, 1, 2, False),
    "Plum": ("meshes/Plum.json", (0.52, 0.2, 0.62), 0.22, 2, 3, False),
    "Melon": ("meshes/Melon.json", (0.3, 0.7, 0.26), 0.65, 4, 6, False),       # one level-up
    "Pumpkin": ("meshes/Pumpkin.json", (0.95, 0.5, 0.1), 0.95, 8, 10, False),  # two
    "Crate": ("meshes/Crate.json", (0.7, 0.5, 0.3), 0.87, 12, 14, False),      # three: half its face diagonal is 1.23
    # Rocks lie in the way: wider than the opening at the level's last size, so they rest
    # on its rim and are never swallowed (a swallowed one would count in the collected
    # counter for good and push later levels' progress past 100 %); a fifth wider at least,
    # so that one resting on the rim sinks no deeper than 1.2, above the swallow trigger.
    "Rock": ("meshes/Rock.json", (0.55, 0.55, 0.58), 1.9, 0, 0, True),       # the opening at level 3: 1.5
    "Boulder": ("meshes/Boulder.json", (0.5, 0.5, 0.52), 2.5, 0, 0, True),   # at level 5: 2.1
    # The other themes' kinds, in the same size classes.
    "Lemon": ("meshes/Lemon.json", (1.0, 0.88, 0.2), 0.22, 1, 2, False),
    "Tomato": ("meshes/Tomato.json", (0.9, 0.15, 0.1), 0.2, 1, 2, False),
    "Grapes": ("meshes/Grapes.json", (0.45, 0.2, 0.55), 0.26, 2, 3, False),
    "Banana": ("meshes/Banana.json", (1.0, 0.85, 0.2), 0.27, 1, 3, False),
    "Coconut": ("meshes/Coconut.json", (0.45, 0.3, 0.18), 0.28, 2, 3, False),
    "Cabbage": ("meshes/Cabbage.json", (0.55, 0.78, 0.38), 0.62, 4, 6, False),
    "Pineapple": ("meshes/Pineapple.json", (0.95, 0.68, 0.2), 0.62, 4, 7, False),
    "BeachBall": ("meshes/BeachBall.json", (0.95, 0.3, 0.25), 0.92, 8, 10, False),
    "HayBale": ("meshes/HayBale.json", (0.92, 0.8, 0.42), 0.87, 12, 14, False),
    "Barrel": ("meshes/Barrel.json", (0.6, 0.38, 0.2), 1.9, 0, 0, True),
    "Cask": ("meshes/Cask.json", (0.6, 0.38, 0.2), 2.5, 0, 0, True),
    "HayStack": ("meshes/HayStack.json", (0.86, 0.72, 0.35), 2.5, 0, 0, True),
    "SandCastle": ("meshes/SandCastle.json", (0.9, 0.78, 0.5), 2.5, 0, 0, True),
}

# Items that are not round balls (mesh and collider alike; a squashed mesh on a round
# collider would hover above the ground or sink into the rim).
ITEM_SHAPES = {"Crate": "box", "HayBale": "box"}
# Heavier items push the small ones aside, not the other way round.
ITEM_MASS = {"Cherry": 0.3, "Tomato": 0.3, "Melon": 3.0, "Cabbage": 3.0, "Pineapple": 3.0, "Pumpkin": 5.0, "BeachBall": 4.0,
             "Crate": 6.0, "HayBale": 6.0, "Rock": 40.0, "Barrel": 40.0, "Boulder": 60.0, "Cask": 60.0, "HayStack": 60.0,
             "SandCastle": 60.0}
# Obstacles are not pulled (they would come to rest on the rim and stop it up), and they are
# not there to be swallowed, so neither the progress bar nor a cleared field counts them.
NOT_PULLED = {"Rock", "Boulder", "Barrel", "Cask", "HayStack", "SandCastle"}


def material(shader, color, **floats):
    m = {"type": "Material", "shader": shader, "color": list(color)}
    if floats:
        m["floats"] = floats
    return m


def write_shared():
    for name, (_, color, _, _, _, _) in FRUITS.items():
        write("materials/%s.json" % name, material("lit", color))
    write("materials/Road.json", material("ground", (0.44, 0.45, 0.5)))
    write("materials/HolePit.json", material("pit", (0.04, 0.03, 0.08)))
    write("materials/HoleRing.json", material("ring", (1.0, 0.85, 0.2), _Progress=0.0))
    write("materials/TruckBack.json", material("tinted", (0.95, 0.95, 0.98), _Danger_Progress=0.0))
    write("materials/TruckCab.json", material("lit", (0.2, 0.55, 0.95)))
    write("materials/TruckChassis.json", material("lit", (0.25, 0.25, 0.3)))
    for theme, look in level_table.THEMES.items():
        # The orchard's look has the plain names, as the first levels always had.
        suffix = "" if theme == "orchard" else theme.capitalize()
        write("materials/Ground%s.json" % suffix, material("ground", look["ground"], _Stripes=look["stripes"]))
        write("materials/Wall%s.json" % suffix, material("lit", look["wall"]))  # hedges, brick, fences, dunes
    scenery.write_materials(write, material)
    for name, (mesh, _, radius, exp, money, stone) in FRUITS.items():
        box_shaped = ITEM_SHAPES.get(name) == "box"
        collider = comp("BoxCollider", size=[2 * radius] * 3) if box_shaped else comp("SphereCollider", radius=radius)
        write("templates/%s.json" % name, {"type": "Template", "object": obj(
            name, [
                comp("CollectableItem", expWorth=exp, moneyWorth=money, isNonThrowable=stone, isObstacle=name in NOT_PULLED),
                comp("Rigidbody", mass=ITEM_MASS.get(name, 1.0), continuousCollision=True),
                collider,
                comp("SleepBody"),
                comp("MeshFilter", mesh=mesh),
                comp("MeshRenderer", material="materials/%s.json" % name),
            ], tag="CollectableItem", layer="Default" if name in NOT_PULLED else "Attractable")})
    write("templates/ExpText.json", {"type": "Template", "object": obj("ExpText", [
        comp("FloatingText", format="+{0}", riseSpeed=1.6, lifetime=0.8, color=[1.0, 0.95, 0.4], size=0.6, fadeFrom=0.5,
             stackSpacing=0.7)])})
    write("templates/LevelUpText.json", {"type": "Template", "object": obj("LevelUpText", [
        comp("FloatingText", text="LEVEL UP!", riseSpeed=1.0, lifetime=1.4, color=[1.0, 0.88, 0.25], size=1.0, fadeFrom=0.6)])})
    # The truck's grade word; TruckGradeView writes the word and its colour.
    write("templates/GradeText.json", {"type": "Template", "object": obj("GradeText", [
        comp("FloatingText", text="", riseSpeed=0.9, lifetime=1.6, size=1.2, fadeFrom=0.6)])})
    write("sprites/Hand.json", {"type": "Sprite", "shape": "hand", "color": [1.0, 0.86, 0.72]})
    write("sprites/Card.json", {"type": "Sprite", "shape": "panel", "color": [0.12, 0.16, 0.36]})
    write("sprites/StarEarned.json", {"type": "Sprite", "shape": "star", "color": [1.0, 0.8, 0.18]})
    write("sprites/StarMissing.json", {"type": "Sprite", "shape": "star", "color": [0.3, 0.34, 0.5]})
    write("templates/Truck.json", {"type": "Template", "object": truck()})
    for name, prop, text, cost in UPGRADES:
        write("upgrades/%s.json" % name, {"type": "UpgradeSetup", "className": "GameAssets.Scripts.UpgradableAttributes",
                                          "property": prop, "upgradeTextOnUI": text, "increasePerUpgrade": 1,
                                          "increaseDividend": UPGRADE_STEPS, "cost": cost})
    write("curves/UpgradeCost.json", {"type": "CurvedFloatVariableAsset",
                                      "Variable": {"min": 1, "max": 6, "curve": {"keys": [[0, 0], [1, 1, 1.5, 1.5]]}}})


# The upgrades on sale: name, attribute, label, base price. Each runs its curve over
# UPGRADE_STEPS purchases, and its price rises along curves/UpgradeCost.json over as many:
# enough steps that the money of thirty levels still finds something worth buying.
UPGRADES = [("HoleSpeed", "HoleSpeedLevel", "Speed", 75), ("HoleSize", "HoleSizeLevel", "Size", 90),
            ("CollectTime", "CollectPhaseTimeLevel", "Time", 65)]
UPGRADE_STEPS = 20


def mesh_object(name, mesh, mat, position=(0, 0, 0), scale=None, components=(), **extra):
    o = obj(name, [comp("MeshFilter", mesh=mesh), comp("MeshRenderer", material=mat)] + list(components),
            position=list(position), **extra)
    if scale is not None:
        o["scale"] = list(scale) if isinstance(scale, (list, tuple)) else scale
    return o


# The truck is built at this scale: its back holds a load of the largest items (two
# pumpkins side by side, three end to end), and the throw's arc is laid out for it (see pour_area).
TRUCK_SCALE = 1.4


def truck():
    return obj("Truck", [
        comp("Truck", itemTrigger="ItemTrigger", maxItemCountBeforeBlend=5, truckExplosionCapacity=12,
             solidTruckBack="SolidBack", fracturedTruckBack="FracturedBack", explosionPoint="ExplosionPoint",
             explosionForce=4.0, explosionRadius=3.0 * TRUCK_SCALE, explosionLayer=256, truckBackMaterial="materials/TruckBack.json"),
        comp("TruckDriveOff", itemTrigger="ItemTrigger", acceleration=9.0),
        # A truckload of pumpkins or crates fits the back as one of melons does.
        comp("TruckLoadPacker", itemTrigger="ItemTrigger", maxItemRadius=0.5, seconds=0.3),
    ], [
        # The chassis and the cab collide as boxes; the body model draws them, wheels and all.
        obj("Chassis", [comp("BoxCollider")], position=[0, 0.35, 0.4], scale=[2.4, 0.5, 5.0]),
        obj("Cab", [comp("BoxCollider")], position=[0, 1.3, 2.35], scale=[2.3, 1.5, 1.3]),
        mesh_object("Body", models.mesh_path("TruckBody"), "materials/Model.json"),
        obj("Back", [comp("SkinnedMeshRenderer", mesh="meshes/TruckBack.json", material="materials/TruckBack.json"),
                     comp("MeshCollider")], position=[0, 0.6, -0.4]),
        mesh_object("SolidBack", "meshes/Cube.json", "materials/TruckCab.json", (0, 1.3, -2.02), (2.3, 1.5, 0.1),
                    [comp("BoxCollider")]),
        obj("FracturedBack", [comp("TruckDebris", speed=5.0, lifetime=1.4, gravity=14.0)], [
            mesh_object("Shard%d" % i, "meshes/Cube.json", "materials/TruckCab.json",
                        (-0.6 + 0.6 * (i % 3), 0.9 + 0.5 * (i // 3), -2.3 - 0.15 * i), (0.5, 0.4, 0.08))
            for i in range(6)], active=False),
        # From just above the floor to a little over the walls, where a heaped load lies.
        obj("ItemTrigger", [comp("BoxCollider", isTrigger=True, size=[2.0, 1.5, 2.8])], position=[0, 1.45, -0.4]),
        obj("ExplosionPoint", position=[0, 1.2, -0.4]),
    ], scale=TRUCK_SCALE)


# ---------------------------------------------------------------- levels

# The levels come from the table in tools/levels.py: per level the playing field inside the
# walls (the hole starts in its middle), the pace, the hole's last level, the collect time,
# the goal and the items. The spawner grids are laid out here from the counts, seeded by the
# level's number; a row may give its grids itself ("spawners": item, centre (x, z), columns,
# rows), as level 1 does.

def theme_suffix(theme):
    return "" if theme == "orchard" else theme.capitalize()


def grid_gap(radius):
    # The big ones lie apart: two pulled onto one rim together would wedge there.
    return radius * (2.6 if radius < 0.5 else 3.2)


def grids_of(count, radius):
    """Columns × rows of the grids that hold `count` items: grids of at most 16 small or 6 big items."""
    most = 16 if radius < 0.5 else 6
    grids = -(-count // most)
    parts = [count // grids + (1 if i < count % grids else 0) for i in range(grids)]
    out = []
    for part in parts:
        columns = max(1, round(math.sqrt(part)))
        while part % columns and columns > 1:
            columns -= 1
        out.append((columns, part // columns))
    return out


def layout(level):
    """Places each kind's grids in the field: obstacles first, along the walls, then the
    items, the smallest kinds first and nearest the middle, the bigger ones further out; no
    two grids overlap and the hole's start stays clear. The level's number seeds it, so
    every level has its own."""
    rng = random.Random(1000 + level.get("layout", level["index"]))
    width, depth = level["size"]
    placed, spawners = [], []
    kinds = sorted(level["items"].items(), key=lambda kv: (not FRUITS[kv[0]][5], FRUITS[kv[0]][2]))
    for kind, count in kinds:
        radius, obstacle = FRUITS[kind][2], FRUITS[kind][5]
        gap = grid_gap(radius)
        for columns, rows in ([(1, 1)] * count if obstacle else grids_of(count, radius)):
            hx, hz = (columns - 1) * gap / 2 + radius + 0.35, (rows - 1) * gap / 2 + radius + 0.35
            # Small kinds near the middle, the rest anywhere (obstacles away from the start).
            reach = 0.45 if radius < 0.5 and not obstacle else 1.0
            for attempt in range(2000):
                spread = min(1.0, reach + attempt / 600)
                x = rng.uniform(-1, 1) * max(0.0, width / 2 - hx - 0.4) * spread
                z = rng.uniform(-1, 1) * max(0.0, depth / 2 - hz - 0.4) * spread
                clear = 2.2
                if abs(x) < hx + clear and abs(z) < hz + clear:
                    continue
                # Obstacles stand near the walls, out of the way of a hole that sweeps the middle.
                if obstacle and abs(x) < width / 2 - hx - 1.5 and abs(z) < depth / 2 - hz - 1.5:
                    continue
                if any(abs(x - px) < hx + phx and abs(z - pz) < hz + phz for px, pz, phx, phz in placed):
                    continue
                break
            else:
                raise SystemExit("level %d: no room for %d × %d %s" % (level["index"], columns, rows, kind))
            placed.append((x, z, hx, hz))
            spawners.append((kind, (round(x, 2), round(z, 2)), columns, rows))
    return spawners


def experience(level):
    """The experience curve: the first level-up early, the last one at three quarters of the field's worth."""
    total = sum(FRUITS[kind][3] * nx * nz for kind, _, nx, nz in level["spawners"])
    return (min(16, 10 + level["index"] // 3), round(0.75 * total))


def build_levels():
    out = []
    for row in level_table.LEVELS:
        level = dict(row)
        if "spawners" not in level:
            level["spawners"] = layout(level)
        level.setdefault("exp", (10, 80) if level["index"] == 1 else experience(level))
        out.append(level)
    return out


LEVELS = build_levels()

# What a level-up adds to the hole's size (and to the pull's radius).
HOLE_SIZE_GAIN = 0.5
INITIAL_PULL_RADIUS = 1.5
# The pull, as an acceleration (m/s²): fruit at the edge of the pull reaches the opening
# before a hole passing by at full speed has gone on.
PULL_POWER = 22.0
# Fruit over the opening moves with the hole, so that a hole at full speed does not slide
# its rim under fruit before it drops. A share of the pull's radius: the opening's radius
# grows faster with the hole (0.6 + 0.3 a level against 1.5 + 0.5), so this stays inside it.
CARRY_SHARE = 0.4

HUD_FONT = 60


def ground_margin(level):
    """How far the ground reaches past the walls. The quads between the opening and the
    ground's border fold once the opening comes too near the border: a border this far out
    keeps them whole wherever the walls let the hole go, at any size (the ground test
    checks it), while the opening itself may come up to the walls."""
    return max(3.0, 0.15 * max(level["size"]))


def level_ground(level):
    width, depth = level["size"]
    margin = ground_margin(level)
    positions, indices = ground_mesh(width + 2 * margin, depth + 2 * margin, (0, 0), HOLE_RADIUS)
    write("meshes/GroundLevel%d.json" % level["index"], mesh_asset(positions, indices), compact=True)
    walls = []
    for name, position, size in [("WallNorth", (0, 0.5, depth / 2 + 0.5), (width + 2, 1, 1)),
                                 ("WallSouth", (0, 0.5, -depth / 2 - 0.5), (width + 2, 1, 1)),
                                 ("WallEast", (width / 2 + 0.5, 0.5, 0), (1, 1, depth)),
                                 ("WallWest", (-width / 2 - 0.5, 0.5, 0), (1, 1, depth))]:
        walls.append(mesh_object(name, "meshes/Cube.json", "materials/Wall%s.json" % theme_suffix(level["theme"]), position, size,
                                 [comp("BoxCollider")]))
    ground = obj("Ground", [comp("MeshFilter", mesh="meshes/GroundLevel%d.json" % level["index"]),
                            comp("MeshRenderer", material="materials/Ground%s.json" % theme_suffix(level["theme"])),
                            comp("MeshCollider", sharedMesh="meshes/GroundLevel%d.json" % level["index"])])
    return [ground] + walls


def hole(level):
    width, depth = level["size"]
    return obj("Hole", [
        comp("HoleMovement", speedMultiplier=level["speed"], upgradeSetup="upgrades/HoleSpeed.json", joystick="Joystick"),
        # The opening may come this close to the walls, at whatever size the hole has.
        comp("HoleBounds", minX=-width / 2, maxX=width / 2, minZ=-depth / 2, maxZ=depth / 2, clearance=0.3),
        # A level-up's wider rim slides out under what lies beside it over a few frames.
        comp("HoleManager", meshFilter="Ground", meshCollider="Ground", standardDistance=HOLE_RADIUS + 0.1, growthTime=0.2),
        comp("GravitySource", power=PULL_POWER, gravityDirection=-1.0, capsuleRadius=INITIAL_PULL_RADIUS, capsuleHeight=2.0,
             forceMode="Acceleration", layerMask=256, carryShare=CARRY_SHARE),
        comp("ItemSwallower", _collider="SwallowTrigger", expFloatingText="templates/ExpText.json", floatingTextYOffset=1.2,
             mergeSeconds=0.4),
        comp("HoleLevel", expRequirement={"min": level["exp"][0], "max": level["exp"][1], "curve": {"keys": [[0, 0], [1, 1]]}},
             maxLevel=level["maxLevel"], initialHoleSize=1.0, holeSizeGain=HOLE_SIZE_GAIN,
             holeSizeIncreasedParticle="LevelUpParticle", initialGravityRadius=INITIAL_PULL_RADIUS,
             zoomOutOnUpgrade=[0, 1.2, -0.6], itemCollider="ItemCatcher",
             pushDownColliderOnYAxisEachUpgrade=-0.15, holeCap="HoleCap", levelProgressMaterial="materials/HoleRing.json",
             levelUpFloatingText="templates/LevelUpText.json", floatingTextYOffset=2.0, virtualCamera="HoleCamera",
             upgradeSetup="upgrades/HoleSize.json"),
    ], [
        obj("HoleCap", [], [
            obj("Pit", [comp("MeshFilter", mesh="meshes/HolePit.json"),
                        comp("MeshRenderer", material="materials/HolePit.json", castShadows=False)]),
            obj("Ring", [comp("MeshFilter", mesh="meshes/HoleRing.json"),
                         comp("MeshRenderer", material="materials/HoleRing.json", castShadows=False)]),
        ]),
        # Under the opening, deeper than a rock resting on the rim sinks: only what falls
        # through enters it.
        obj("SwallowTrigger", [comp("BoxCollider", isTrigger=True, size=[9, 1, 9])], position=[0, -1.8, 0]),
        obj("ItemCatcher", [comp("BoxCollider", size=[9, 0.5, 9])], position=[0, -3.2, 0]),
        obj("LevelUpParticle", [comp("ParticleEffect", color=[1.0, 0.85, 0.3], count=40, lifetime=0.9, speed=4.0, size=0.18)],
            position=[0, 0.3, 0]),
    ], position=[0, 0, 0])


def spawners(level):
    out = []
    for i, (fruit, (x, z), nx, nz) in enumerate(level["spawners"]):
        radius = FRUITS[fruit][2]
        gap = grid_gap(radius)
        out.append(obj("%sSpawner%d" % (fruit, i), [comp("FruitSpawner", spawnOnX=nx, spawnOnZ=nz, xOffset=gap,
                                                            zOffset=gap, collectableItemTemplate="templates/%s.json" % fruit)],
                       position=[x, radius + 0.01, z]))
    return out


# What the truck camera keeps in view across a portrait screen: the truck and the cannon.
POUR_FRAME_WIDTH = 14.0


def cameras(level):
    width, depth = level["size"]
    # A portrait screen keeps the playing field in view from side to side, and half of each wall.
    return obj("Cameras", [comp("SceneCameraManager", holeCamera="HoleCamera", truckCamera="TruckCamera")], [
        obj("HoleCamera", [comp("VirtualCamera", priority=10, followTarget="Hole", followOffset=[0, 9, -7.5],
                                fieldOfView=55, damping=0.25, frameWidth=width + 1)]),
        obj("TruckCamera", [comp("VirtualCamera", priority=20, followOffset=[-10.5, 9, -8], fieldOfView=55, damping=0.3,
                                 frameWidth=POUR_FRAME_WIDTH)], active=False),
    ])


# Height of the cannon's mouth above the road.
THROWER_HEIGHT = 4.4


def level_rules(level):
    """The level's goal with its stars and its own collect time, where the table sets them."""
    out = []
    if "goal" in level:
        target, one, two, three = level["goal"]
        out.append(obj("LevelGoal", [comp("LevelGoal", target=target, oneStar=one, twoStars=two, threeStars=three)]))
    if "time" in level:
        out.append(obj("LevelCollectTime", [comp("LevelCollectTime", seconds=level["time"])]))
    return out


def pour_area(level):
    width, depth = level["size"]
    z = depth / 2 + 14
    # The trucks line up away from the level (the camera target faces the level, and each
    # new truck stands one gap behind the last); the road runs under the whole line.
    road = mesh_object("Road", "meshes/Cube.json", "materials/Road.json", (0, -0.5, z + 45), (14, 1, 100), [comp("BoxCollider")])
    # The throw, in the camera target's frame, where the truck's back is centred on
    # (0, back_z): the thrower's flat arc from the cannon's mouth, above and beside the
    # truck, through the marker just past the back's middle clears the near wall by a
    # third of a unit with a pumpkin (the largest item) and comes down inside the back,
    # for every item size, within 0.9 s.
    back_z = round(-0.4 * TRUCK_SCALE, 2)
    target = obj("CameraTarget", [], [
        # Swept along the back's length, so that one hold's throws spread over it.
        obj("TargetMarker", [comp("TargetSweep", amplitude=1.1, period=1.3)], position=[0.3, 3.1, back_z]),
        obj("PourPhase", [], [truck_money_panel(), truck_fill_panel(), obj("Litter", [comp("PourLitter", shrinkSeconds=0.4)]), obj("Thrower", [comp("Thrower", TargetMarker="CameraTarget/TargetMarker", Interval=0.25,
                                                     useDir1=False)], [
            # The cannon the fruit comes out of; it has no collider, so throws leave it freely.
            # Its foot stands 3 below the mouth at scale 1: scaled to stand on the ground.
            mesh_object("Cannon", models.mesh_path("Cannon"), "materials/Model.json", scale=THROWER_HEIGHT / 3.0),
        ], position=[-4.5, THROWER_HEIGHT, back_z])], active=False),
        obj("PourEffects", [], [
            obj(name, [comp("ParticleEffect", color=list(color), count=count, lifetime=1.0, speed=speed, size=0.2)],
                position=[0, 2.5 * TRUCK_SCALE, back_z])
            for name, color, count, speed in [("MoneyParticle", (1.0, 0.85, 0.2), 40, 5.0),
                                              ("PerfectParticle", (0.3, 1.0, 0.5), 60, 6.0),
                                              ("SoCloseParticle", (0.4, 0.8, 1.0), 40, 5.0),
                                              ("GoOnParticle", (1.0, 1.0, 1.0), 30, 4.0),
                                              ("PoorlyParticle", (0.6, 0.6, 0.6), 20, 3.0),
                                              ("OopsParticle", (1.0, 0.3, 0.2), 80, 7.0)]]),
    ], position=[0, 0, z], rotation=[0, 180, 0])
    flow = obj("PourFlow", [comp("PourPhaseManager", pourPhaseObject="PourPhase", objectsToDisable=["Hole", "Joystick"],
                                 endOfPourPhase="EndOfLevel", nextLevelButton="NextLevelButton",
                                 tryAgainButton="TryAgainButton", **({"levelGoal": "LevelGoal"} if "goal" in level else {}),
                                 truckTakeOffDelay=0.5,
                                 truckTakeOffDelayAfterExplosion=1.0, cameraTarget="CameraTarget",
                                 truckTemplate="templates/Truck.json", truckSpawnGapDistance=6.0 * TRUCK_SCALE)])
    return [road, target, flow]


def truck_money_panel():
    """The running sum of the current truck. It lives under the pour-phase object, so it
    starts, shown, when the pour phase begins."""
    return panel("TruckMoneyPanel", (0.5, 0.21), (500, 120), [
        comp("UiView", startVisible=True, showDuration=0.2, hideDuration=0.2),
        comp("CollectedMoneyView", moneyText="TruckMoneyText", moneyParticle="MoneyParticle", perfectParticle="PerfectParticle",
             soCloseParticle="SoCloseParticle", goOnParticle="GoOnParticle", poorlyParticle="PoorlyParticle",
             oopsParticle="OopsParticle", moneyView="TruckMoneyPanel", format="<sprite=0>{0:F0}"),
        comp("TruckGradeView", collectedMoneyView="TruckMoneyPanel", gradeText="templates/GradeText.json",
             gradeAnchor="CameraTarget/TargetMarker", coinShower="MoneyCoin", moneyPerCoin=3)], [
        panel("TruckMoneyText", (0.5, 0.5), (500, 110), [label("<sprite=0>0", 80, (1.0, 0.9, 0.3))]),
    ])


def truck_fill_panel():
    """The current truck's load against its capacity, a gauge to the brim, and the items
    still flying toward it."""
    return panel("TruckFillPanel", (0.5, 0.29), (520, 170), [
        comp("UiView", startVisible=True, showDuration=0.2, hideDuration=0.2),
        comp("PhaseVisibility", visibleInCollect=False, visibleInCollectEnded=False, visibleInPour=True, visibleInPourEnded=False),
        comp("TruckFillView", fillText="TruckFillText", filler="TruckFillGauge", airText="TruckAirText",
             format="{0} / {1}", airFormat="+{0} IN THE AIR")], [
        panel("TruckFillText", (0.5, 0.22), (520, 76), [label("0 / 12", 64)]),
        panel("TruckFillGauge", (0.5, 0.55), (400, 24), [comp("FillImage", fillAmount=0, fillColor=[0.45, 0.85, 1.0],
                                                             backgroundColor=[0.2, 0.2, 0.25])]),
        panel("TruckAirText", (0.5, 0.85), (520, 56), [label("", 44, (0.8, 0.92, 1.0))]),
    ])


def panel(name, anchor, size, components=(), children=(), **extra):
    return obj(name, [rect(anchor, size)] + list(components), children, **extra)


def stretched(name, components=(), children=(), **extra):
    """A panel over the whole of its parent."""
    return obj(name, [rect((0, 0), (0, 0), anchor_max=(1, 1))] + list(components), children, **extra)


def upgrade_button(name, setup, title, anchor):
    # A tap the money does not cover shakes the card, and the price says what is missing.
    return obj(name, [rect(anchor, (300, 300), pivot=(0.5, 0.5)), comp("UiButton", label=""),
                      comp("TweenAnimation", kind="shake", duration=0.4, amplitude=16, playOnStart=False),
                      comp("UpgradeButton", UpgradeSetup="upgrades/%s.json" % setup,
                           CostMultiplierByLevel="curves/UpgradeCost.json", MaxLevel=UPGRADE_STEPS,
                           button=name, Cost=name + "/Cost", CurrentLevelText=name + "/Level", shake=name,
                           missingFormat="NEED <sprite=0>{0}", missingSeconds=1.5)], [
        panel("Title", (0.5, 0.18), (280, 70), [label(title, 52)]),
        panel("Level", (0.5, 0.5), (280, 90), [label("0", 80)]),
        panel("Cost", (0.5, 0.82), (280, 70), [label("<sprite=0>0", 52, (1.0, 0.9, 0.3))]),
    ])


def hint(name, hint_name, text, anchor, **fields):
    """A first-time hint: a pointing hand that pulses over its words."""
    return panel(name, anchor, (700, 330), [comp("UiView", startVisible=False, showDuration=0.3, hideDuration=0.25),
                                             comp("FirstTimeHint", hint=hint_name, **fields)], [
        panel(name + "Hand", (0.5, 0.3), (180, 180), [comp("UiImage", sprite="sprites/Hand.json"),
                                                     comp("TweenAnimation", kind="pulse", duration=0.9, loops=-1, amplitude=0.12)]),
        panel(name + "Text", (0.5, 0.82), (700, 100), [label(text, 72)]),
    ])


def card(name, anchor, size, children, components=()):
    """A rounded card behind its children."""
    return panel(name, anchor, size, [comp("UiImage", sprite="sprites/Card.json", alpha=0.92)] + list(components), children)


def star_row():
    """The end card's rating: three stars and the result against the next star's need."""
    return panel("StarRow", (0.5, 0.26), (860, 250), [], [
        panel("Star%d" % (i + 1), (0.5 + 0.18 * (i - 1), 0.36), (150, 150) if i == 1 else (120, 120),
              [comp("UiImage", sprite="sprites/StarMissing.json")]) for i in range(3)] + [
        panel("StarResult", (0.5, 0.84), (840, 70), [label("", 46, (0.85, 0.9, 1.0))]),
    ])


def end_of_level(level):
    goal = {"levelGoal": "LevelGoal"} if "goal" in level else {}
    return panel("EndOfLevel", (0.5, 0.5), (1080, 1920), [], [
        card("EndCard", (0.5, 0.43), (900, 960), [
            panel("EndTitle", (0.5, 0.09), (860, 140), [label("LEVEL COMPLETE!", 92, (0.6, 1.0, 0.6))]),
            star_row(),
            panel("EndItems", (0.5, 0.5), (820, 90), [label("0 ITEMS SWALLOWED", 60)]),
            panel("EndTrucksTitle", (0.5, 0.61), (820, 70), [label("TRUCKS", 48, (0.75, 0.8, 1.0))]),
            panel("EndTrucks", (0.5, 0.71), (840, 90), [label("NO TRUCKS", 60, (1.0, 0.95, 0.7))]),
            panel("EndMoney", (0.5, 0.87), (820, 110), [label("+<sprite=0>0", 84, (1.0, 0.88, 0.3))]),
        ], [comp("LevelStarsView", **goal, starRow="StarRow", stars=["Star1", "Star2", "Star3"],
                 earnedSprite="sprites/StarEarned.json", missingSprite="sprites/StarMissing.json", resultText="StarResult",
                 titleText="EndTitle")]),
        panel("NextLevelButton", (0.5, 0.8), (620, 170), [comp("UiButton", label="NEXT LEVEL"), label("NEXT LEVEL", 80)]),
        panel("TryAgainButton", (0.5, 0.8), (620, 170), [comp("UiButton", label="TRY AGAIN"), label("TRY AGAIN", 80)],
              active=False),
    ], active=False)


def ui(level):
    buttons = [upgrade_button(n, s, t, (0.17 + 0.33 * i, 0.5))
               for i, (n, s, t) in enumerate([("HoleSpeedUpgradeButton", "HoleSpeed", "SPEED"),
                                              ("HoleSizeUpgradeButton", "HoleSize", "SIZE"),
                                              ("CollectTimeUpgradeButton", "CollectTime", "TIME")])]
    upgrades = panel("UpgradeMenu", (0.5, 0.7), (1000, 320), [], buttons)
    return [
        # The canvas and the menus cover the whole screen: on a tall phone the HUD stays at
        # the top and the buttons near the bottom, in landscape they keep to the height.
        stretched("Canvas", [], [
            stretched("MainMenu", [], [
                # The number counts the levels played; the scene's own name goes below it.
                panel("LevelTitle", (0.5, 0.16), (1000, 120), [label("LEVEL 1", 96),
                                                             comp("LevelNumberView", levelText="LevelTitle")]),
                panel("LevelName", (0.5, 0.225), (1000, 80), [label(level["title"], 60, (1.0, 0.95, 0.7))]),
                panel("PlayButton", (0.5, 0.84), (560, 170), [comp("UiButton", label="PLAY"), label("PLAY", 88)]),
            ]),
            stretched("UpgradeMenuRoot", [comp("UpgradeMenuView", upgradeMenu="UpgradeMenu")], [upgrades]),
            # In the top-right corner, clear of the timer in the middle (the pause button takes the left).
            panel("MoneyHud", (0.97, 0.04), (300, 90), [], [
                panel("MoneyCoin", (0.12, 0.5), (76, 76), [comp("UiImage", sprite="sprites/Gold.json"),
                                                          comp("CoinShower", flightSeconds=0.7, stagger=0.07, maxCoins=10)]),
                panel("MoneyText", (0.62, 0.5), (230, 90), [comp("MoneyView", moneyText="MoneyText"), label("0", 64, (1.0, 0.9, 0.3)),
                                                           comp("NumberRoll", seconds=0.6, riseDelay=0.6)]),
            ]),
            panel("TimerHud", (0.5, 0.05), (420, 110), [comp("UiView", startVisible=True, showDuration=0.2, hideDuration=0.2),
                                                        comp("PhaseVisibility", visibleInPour=False),
                                                        comp("TimerView", timer="TimerLabel", filler="TimerFill",
                                                             tweenAnimation="TimerLabel", upgradeSetup="upgrades/CollectTime.json")], [
                panel("TimerFill", (0.5, 1.0), (420, 18), [comp("FillImage", fillColor=[1.0, 0.8, 0.25], backgroundColor=[0.2, 0.2, 0.25])]),
                panel("TimerLabel", (0.5, 0.45), (420, 100), [label("0.0", 84), comp("TweenAnimation", kind="pulse",
                                                                                   duration=0.5, loops=-1, amplitude=0.18,
                                                                                   playOnStart=False)]),
            ]),
            # The progress bar stays up while pouring, running back down as the items are thrown.
            panel("CollectBars", (0.5, 0.11), (640, 60), [comp("UiView", startVisible=False, showDuration=0.2, hideDuration=0.2),
                                                          comp("PhaseVisibility", visibleInPourEnded=False)], [
                panel("ProgressPanel", (0.5, 0.5), (640, 60), [comp("UiView", startVisible=False, showDuration=0.25, hideDuration=0.25),
                                                               comp("ProgressView", filler="ProgressFill", fillText="ProgressText")], [
                    panel("ProgressFill", (0.5, 0.5), (640, 40), [comp("FillImage", fillAmount=0, fillColor=[0.35, 0.85, 0.45],
                                                                       backgroundColor=[0.15, 0.2, 0.2])]),
                    panel("ProgressText", (0.5, 0.5), (640, 50), [label("0%", 44)]),
                ]),
            ]),
            # Under the progress bar, which shows the share left while pouring.
            panel("ThrowsLeft", (0.5, 0.155), (640, 80), [comp("UiView", startVisible=False, showDuration=0.25, hideDuration=0.2),
                                                         comp("PhaseVisibility", visibleInCollect=False, visibleInCollectEnded=False,
                                                              visibleInPour=True, visibleInPourEnded=False),
                                                         comp("ThrowsLeftView", leftText="ThrowsLeftText", format="{0} LEFT TO THROW")], [
                panel("ThrowsLeftText", (0.5, 0.5), (640, 80), [label("0 LEFT TO THROW", 60)]),
            ]),
            hint("DragHint", "DragToMove", "Drag to move", (0.5, 0.66), hole="Hole"),
            hint("PourHint", "HoldToPour", "Hold to pour", (0.5, 0.62)),
            # While the next truck drives in, a hold starts nothing: this says so.
            panel("TruckComing", (0.5, 0.62), (800, 120), [comp("UiView", startVisible=False, showDuration=0.2, hideDuration=0.2),
                                                           comp("TruckComingView", shake="TruckComingText")], [
                panel("TruckComingText", (0.5, 0.5), (800, 110), [label("NEXT TRUCK COMING...", 64, (1.0, 0.95, 0.75)),
                                                                  comp("TweenAnimation", kind="shake", duration=0.35, amplitude=18,
                                                                       playOnStart=False)]),
            ]),
            panel("TransitionPanel", (0.5, 0.42), (900, 260), [comp("UiView", startVisible=False, showDuration=0.3, hideDuration=0.3,
                                                                    autoHideAfter=1.2),
                                                                   comp("TransitionView", message="TransitionText",
                                                                        nothingSwallowedText="NOTHING SWALLOWED!"),
                                                                   comp("FieldClearedView", titleText="TransitionText",
                                                                        bonusText="TransitionBonus", clearedTitle="CLEAR!",
                                                                        bonusFormat="+<sprite=0>{0}   {1:F1} s saved",
                                                                        coinShower="MoneyCoin", coinsFrom="Hole", moneyPerCoin=2)], [
                panel("TransitionText", (0.5, 0.5), (900, 200), [label("TIME'S UP!", 110, (1.0, 0.95, 0.5))]),
                # Empty unless the field was cleared: the bonus for the time saved.
                panel("TransitionBonus", (0.5, 1.0), (900, 90), [label("", 64, (1.0, 0.9, 0.3))]),
            ]),
            end_of_level(level),
            stretched("Joystick", [comp("FloatingJoystick", radius=140, deadZone=0.08)]),
        ]),
        obj("MainMenuController", [comp("MainMenuView", playButton="PlayButton", mainMenu="MainMenu")]),
        obj("LevelResults", [comp("LevelResultsView", collectedMoneyView="TruckMoneyPanel", itemsText="EndItems",
                                  trucksText="EndTrucks", moneyText="EndMoney")]),
    ]


def level_scene(level):
    objects = [obj("Sun", [comp("Light", color=[1.0, 0.96, 0.88], intensity=1.0)], rotation=[50, -30, 0])]
    objects += level_ground(level) + [hole(level)] + spawners(level) + [cameras(level)] + pour_area(level) + ui(level)
    objects += level_rules(level)
    return {"objects": objects}


def write_level(level):
    write("scenes/Level%d.json" % level["index"], scenery.dress(level_scene(level), seed=level["index"], theme=level["theme"]))


def main():
    global ROOT
    parser = argparse.ArgumentParser(description="Writes the generated assets; with --level, one level's scene and ground only.")
    parser.add_argument("--level", type=int, help="the number of the one level to write (the shared assets must exist)")
    parser.add_argument("--out", default=ASSETS,
                        help="the assets folder to write into, made a copy of assets/ first (default: assets/ itself): "
                             "a variant of the table to play with --assets or compare with tools/balance --compare")
    args = parser.parse_args()
    if os.path.abspath(args.out) != os.path.abspath(ASSETS):
        shutil.copytree(ASSETS, args.out, dirs_exist_ok=True)
    ROOT = args.out
    if args.level is not None:
        chosen = [level for level in LEVELS if level["index"] == args.level]
        if not chosen:
            raise SystemExit("generate_assets: there is no level %d in tools/levels.py (1 … %d)" % (args.level, len(LEVELS)))
        write_level(chosen[0])
        return
    write_meshes()
    write_shared()
    models.dress_items(write, ROOT, FRUITS)
    write("scenes/Start.json", {"objects": [obj("Bootstrap")]})
    for level in LEVELS:
        write_level(level)
    write("build.json", {"scenes": ["scenes/Start.json"] + ["scenes/Level%d.json" % l["index"] for l in LEVELS]})
    # The level sequence runs over every level of the build list.
    config_path = os.path.join(ROOT, "AppConfig.json")
    with open(config_path if os.path.exists(config_path) else os.path.join(ASSETS, "AppConfig.json")) as config_file:
        config = json.load(config_file)
    config["maxCircularIndexCount"] = len(LEVELS)
    write("AppConfig.json", config)
    import toolkit_demo
    toolkit_demo.write_toolkit_demo()


if __name__ == "__main__":
    # Run as the imported module, so that the modules importing it (the toolkit demo) write where it writes.
    import generate_assets
    generate_assets.main()
