"""The toolkit demo's content: resource kinds with their setups and icons, the storage
row, the wave setups and the demo scene (run it with: hole --scene ToolkitDemo).
Written by generate_assets.py."""
from generate_assets import comp, label, obj, rect, write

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


def write_toolkit_demo():
    write_resources()
