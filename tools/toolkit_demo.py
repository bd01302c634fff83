"""The toolkit demo's content: resource kinds with their setups and icons, the storage
row, the wave setups and the demo scene (run it with: hole --scene ToolkitDemo).
Written by generate_assets.py."""
from generate_assets import FRUITS, comp, label, mesh_object, obj, rect, write

# name: (sprite shape, colour, display name)
RESOURCES = {
    "Gold": ("coin", (1.0, 0.8, 0.2), "Gold"),
    "Gem": ("diamond", (0.4, 0.85, 1.0), "Gems"),
    "Wood": ("square", (0.65, 0.45, 0.25), "Wood"),
    "Stone": ("circle", (0.6, 0.6, 0.65), "Stone"),
}


def write_resources():
    for name, (shape, color, ui_name) in RESOURCES.items():
        # An identifier without a value of its own is named by its file.
        write("ids/%s.json" % name, {"type": "Id"})
        write("sprites/%s.json" % name, {"type": "Sprite", "shape": shape, "color": list(color)})
        write("ResourceSetups/%s.json" % name, {"type": "ResourceSetup", "id": "ids/%s.json" % name,
                                                "icon": "sprites/%s.json" % name, "uIName": ui_name})
    write("sprites/Blank.json", {"type": "Sprite", "shape": "square", "color": [0.3, 0.3, 0.35]})
    write("templates/StorageRow.json", {"type": "Template", "object": storage_row()})


def storage_row():
    return obj("StorageRow", [rect((0.5, 0.0), (600, 96)),
                              comp("FillImage", fillAmount=0, backgroundColor=[0.12, 0.14, 0.22]),
                              comp("DynamicPlayerStorageItem", productName="StorageRow/Name",
                                   productAmount="StorageRow/Amount", icon="StorageRow/Icon")], [
        obj("Icon", [rect((0.08, 0.5), (72, 72), pivot=(0.5, 0.5)), comp("UiImage", sprite="sprites/Blank.json")]),
        obj("Name", [rect((0.16, 0.5), (300, 80), pivot=(0.0, 0.5)),
                     dict(label("?", 52), alignment="left")]),
        obj("Amount", [rect((0.95, 0.5), (200, 80), pivot=(1.0, 0.5)),
                       dict(label("0", 56, (1.0, 0.9, 0.4)), alignment="right")]),
    ])


# name: entries of (templates, amount), seconds
WAVES = {
    "Easy": ([(["Apple"], 3), (["Orange"], 2)], 5),
    "Busy": ([(["Apple", "Plum"], 4), (["Orange"], 4)], 6),
    "Finale": ([(["Melon"], 2), (["Apple", "Orange", "Plum"], 6)], 6),
}


def write_waves():
    for name in {n for entries, _ in WAVES.values() for names, _ in entries for n in names}:
        mesh, _, radius, _, _, _ = FRUITS[name]
        write("templates/demo/%s.json" % name, {"type": "Template", "object": obj(name, [
            comp("Rigidbody", mass=1.0, angularDrag=0.5),
            comp("SphereCollider", radius=radius),
            comp("MeshFilter", mesh=mesh),
            comp("MeshRenderer", material="materials/%s.json" % name),
        ])})
    for name, (entries, duration) in WAVES.items():
        write("waves/%s.json" % name, {"type": "WaveDifficultySetup", "duration": duration, "waveTemplates": [
            {"Templates": ["templates/demo/%s.json" % n for n in names], "Amount": amount} for names, amount in entries]})


def demo_ui():
    return obj("SafeArea", [rect((0, 0), (0, 0), anchor_max=(1, 1)), comp("TavixSafeArea", Logging=True),
                            comp("FillImage", fillAmount=0, backgroundColor=[0.3, 0.6, 1.0], alpha=0.12)], [
        obj("Title", [rect((0.5, 0.04), (900, 100), pivot=(0.5, 0.0)), label("TOOLKIT DEMO", 80)]),
        obj("Storage", [rect((0.5, 0.12), (640, 460), pivot=(0.5, 0.0)), comp("VerticalLayout", spacing=14)]),
        obj("StorageView", [comp("PlayerStorageView", dynamicPlayerStorageItemTemplate="templates/StorageRow.json",
                                 container="Storage")]),
        obj("Hint", [rect((0.5, 0.96), (1000, 70), pivot=(0.5, 1.0)),
                     label("each fruit pays 5 gold, each wave a gem", 44, (0.85, 0.9, 1.0))]),
        # A button that runs the command runner from data: its action names the call.
        obj("CommandsButton", [rect((0.5, 0.86), (640, 120), pivot=(0.5, 1.0)),
                               comp("UiButton", label="START, THEN WIN",
                                    onClick=[{"call": "CommandRunner.Run", "target": "Commands"}]),
                               label("START, THEN WIN", 56)]),
    ])


def demo_scene():
    waves = [{"WaveDifficultySetup": "waves/%s.json" % name, "Spawner": "Spawner"} for name in WAVES]
    return {"objects": [
        obj("Treasure", [comp("PlayerTreasureRegistration")]),
        obj("Commands", [comp("CommandRunner", commands=["StartGame", "WinGame"])]),
        obj("Sun", [comp("Light", color=[1.0, 0.96, 0.88], intensity=1.0)], rotation=[50, -30, 0]),
        mesh_object("Floor", "meshes/Cube.json", "materials/Ground.json", (0, -0.5, 0), (24, 1, 24), [comp("BoxCollider")]),
        obj("Centre", position=[0, 0, 2]),
        obj("DemoCamera", [comp("VirtualCamera", priority=10, lookAtTarget="Centre", fieldOfView=55)], position=[0, 13, -11]),
        obj("Spawner", [comp("Spawner", spawnTransforms=["EastArea", "WestArea"])], [
            obj("EastArea", [comp("SpawnTransform", radius=2.0)], position=[5, 5, 2]),
            obj("WestArea", [comp("SpawnTransform", radius=2.0)], position=[-5, 5, 2]),
        ]),
        obj("Waves", [comp("WaveManager", waves=waves),
                      comp("WaveRewards", waveManager="Waves", waveCount=len(WAVES), perObject="ids/Gold.json",
                           perObjectAmount=5, perWave="ids/Gem.json")]),
        obj("Runner", [comp("CharacterBody", radius=0.45, height=1.0, center=[0, 0.5, 0]),
                       comp("OrbitDirectionProvider", center=[0, 0, 2]),
                       comp("FixedSpeedProvider", speed=3.0),
                       comp("CharacterBodyMotor", lookForward=True, directionProvider="Runner", speedProvider="Runner")], [
            mesh_object("Body", "meshes/Melon.json", "materials/Melon.json", (0, 0.45, 0)),
            mesh_object("Nose", "meshes/Cube.json", "materials/Wall.json", (0, 0.55, 0.45), (0.2, 0.2, 0.3)),
        ], position=[6, 1.5, 2]),
        demo_ui(),
    ]}


def write_toolkit_demo():
    write_resources()
    write_waves()
    write("scenes/ToolkitDemo.json", demo_scene())
