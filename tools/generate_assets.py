#!/usr/bin/env python3
"""Writes the game's generated assets: the meshes (ground with its opening, fruit,
truck parts) and the level scenes, from the few numbers that make the levels differ.

The files it writes under assets/ are the authored data the game loads; designers may
edit them by hand or change the tables here and run it again:  python3 tools/generate_assets.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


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


def rect(anchor, size, offset=(0, 0), pivot=None):
    pivot = pivot if pivot is not None else anchor
    return comp("UiRect", anchorX=anchor[0], anchorY=anchor[1], pivotX=pivot[0], pivotY=pivot[1],
                offsetX=offset[0], offsetY=offset[1], width=size[0], height=size[1])


def label(text, size=56, color=(1, 1, 1)):
    return comp("TextLabel", text=text, fontSize=size, color=list(color))


# ---------------------------------------------------------------- levels

LEVELS = [
    # name, collect seconds come from the AppConfig curve; these vary the layout and pace.
    {"index": 1, "title": "Orchard"},
    {"index": 2, "title": "Market"},
    {"index": 3, "title": "Harvest"},
]


def main_menu(level):
    return obj("MainMenuCanvas", [rect((0.5, 0.5), (1080, 1920))], [
        obj("MainMenu", [rect((0.5, 0.5), (1080, 1920))], [
            obj("LevelTitle", [rect((0.5, 0.18), (900, 120)), label("Level %d · %s" % (level["index"], level["title"]), 72)]),
            obj("PlayButton", [rect((0.5, 0.8), (520, 160)), comp("UiButton", label="PLAY"), label("PLAY", 80)]),
        ]),
        obj("MainMenuController", [comp("MainMenuView", playButton="PlayButton", mainMenu="MainMenu")]),
    ])


def upgrade_menu():
    return obj("UpgradeMenuCanvas", [rect((0.5, 0.5), (1080, 1920)), comp("UpgradeMenuView", upgradeMenu="UpgradeMenu")], [
        obj("UpgradeMenu", [rect((0.5, 0.6), (1000, 360))]),
    ])


def level_scene(level):
    return {"objects": [main_menu(level), upgrade_menu()]}


def main():
    write("scenes/Start.json", {"objects": [obj("Bootstrap")]})
    for level in LEVELS:
        write("scenes/Level%d.json" % level["index"], level_scene(level))
    write("build.json", {"scenes": ["scenes/Start.json"] + ["scenes/Level%d.json" % l["index"] for l in LEVELS]})


if __name__ == "__main__":
    main()
