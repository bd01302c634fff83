"""The level table: one row a level, read by tools/generate_assets.py, which lays out each
level's items from its row (the spawner grids are placed by a seeded layout, so that no two
levels look alike) and writes assets/scenes/LevelN.json.

Columns:
  theme     the look and the kinds of items (THEMES below)
  title     the name under the level number in the menu
  size      the field inside the walls, (width, depth)
  speed     the hole's speed multiplier
  maxLevel  the hole's last level (3 … 5); an obstacle must stay wider than the opening then
  time      the collect time in seconds at upgrade level 0 (the upgrades add to it)
  goal      (target, one star, two stars, three stars): target "worth" is the share of the
            swallowable items' worth, "items" a count of items
  items     kind: count; obstacles (not swallowed) are counted here too
  new       what the level brings for the first time (the design record)
  layout    (optional) another seed for the placement of the grids, when the level's own one
            leaves a bad route

Levels 5, 10, 15, 20, 25 and 30 are breathers: smaller for their place, more time, an
easier goal, after the hard ones before them.
"""

# Per theme: the ground's colour (and whether it has mown stripes), the walls' colour and
# the kinds of items by the hole level they need: small (from the start), mid (one
# level-up), big (two), box (three), and the obstacles for a hole that ends at level 3
# ("low") or later ("high").
THEMES = {
    "orchard": {"ground": (0.55, 0.8, 0.45), "stripes": 1.0, "wall": (0.3, 0.56, 0.24),
                "small": ["Cherry", "Apple", "Plum"], "mid": ["Melon"], "big": ["Pumpkin"], "box": ["Crate"],
                "low": "Rock", "high": "Boulder"},
    "market": {"ground": (0.8, 0.74, 0.64), "stripes": 0.0, "wall": (0.62, 0.36, 0.26),
               "small": ["Orange", "Lemon", "Grapes", "Banana"], "mid": ["Melon"], "big": ["Pumpkin"], "box": ["Crate"],
               "low": "Barrel", "high": "Cask"},
    "farm": {"ground": (0.62, 0.74, 0.36), "stripes": 1.0, "wall": (0.58, 0.42, 0.26),
             "small": ["Tomato", "Apple", "Cherry"], "mid": ["Cabbage"], "big": ["Pumpkin"], "box": ["HayBale"],
             "low": "Rock", "high": "HayStack"},
    "beach": {"ground": (0.96, 0.89, 0.68), "stripes": 0.0, "wall": (0.86, 0.76, 0.52),
              "small": ["Coconut", "Banana"], "mid": ["Pineapple"], "big": ["BeachBall"], "box": ["Crate"],
              "low": "Rock", "high": "SandCastle"},
}

LEVELS = [
    # Orchard: the hole, the fruit and the first growth.
    {"index": 1, "theme": "orchard", "title": "Orchard", "size": (18, 22), "speed": 1.1, "maxLevel": 3,
     "goal": ("worth", 0.5, 0.75, 0.95), "new": "the hole, small fruit, melons after one level-up, a rock",
     "spawners": [("Cherry", (-4, -4), 4, 3), ("Apple", (4, -4), 4, 3), ("Apple", (-4, 4), 3, 3),
                  ("Plum", (4, 4), 3, 2), ("Melon", (0, 7.5), 3, 2), ("Melon", (-5, -8), 2, 2),
                  ("Rock", (5.5, 8.5), 1, 1)]},
    {"index": 2, "theme": "orchard", "title": "Apple Rows", "size": (20, 24), "speed": 1.15, "maxLevel": 4, "time": 19,
     "goal": ("worth", 0.5, 0.8, 0.95), "new": "pumpkins after two level-ups",
     "items": {"Apple": 16, "Cherry": 12, "Plum": 9, "Melon": 8, "Pumpkin": 4, "Boulder": 1}},
    {"index": 3, "theme": "orchard", "title": "Plum Hill", "size": (22, 26), "speed": 1.2, "maxLevel": 4, "time": 16,
     "goal": ("worth", 0.5, 0.8, 0.95), "new": "two obstacles",
     "items": {"Plum": 16, "Apple": 12, "Cherry": 12, "Melon": 10, "Pumpkin": 5, "Boulder": 2}},
    {"index": 4, "theme": "orchard", "title": "Crate Yard", "size": (24, 28), "speed": 1.3, "maxLevel": 5, "time": 18,
     "goal": ("worth", 0.7, 0.8, 0.95), "new": "crates after three level-ups",
     "items": {"Cherry": 16, "Apple": 16, "Plum": 9, "Melon": 10, "Pumpkin": 6, "Crate": 3, "Boulder": 2}},
    {"index": 5, "theme": "orchard", "title": "Orchard Picnic", "size": (20, 24), "speed": 1.25, "maxLevel": 4, "time": 26,
     "goal": ("worth", 0.45, 0.75, 0.92), "new": "a breather",
     "items": {"Cherry": 12, "Apple": 16, "Melon": 8, "Pumpkin": 4, "Boulder": 1}},
    {"index": 6, "theme": "orchard", "title": "Big Orchard", "size": (26, 30), "speed": 1.35, "maxLevel": 5, "time": 15,
     "goal": ("worth", 0.7, 0.8, 0.95), "new": "a bigger field",
     "items": {"Cherry": 16, "Apple": 20, "Plum": 12, "Melon": 12, "Pumpkin": 6, "Crate": 4, "Boulder": 3}},
    {"index": 7, "theme": "orchard", "title": "Harvest Rush", "layout": 77, "size": (26, 30), "speed": 1.4, "maxLevel": 5, "time": 16,
     "goal": ("worth", 0.7, 0.8, 0.95), "new": "less time",
     "items": {"Cherry": 16, "Apple": 16, "Plum": 12, "Melon": 12, "Pumpkin": 8, "Crate": 4, "Boulder": 3}},
    # Market: new goods one at a time, barrels in the way.
    {"index": 8, "theme": "market", "title": "Market Morning", "size": (22, 26), "speed": 1.3, "maxLevel": 4, "time": 14,
     "goal": ("worth", 0.7, 0.8, 0.95), "new": "the market: oranges and lemons",
     "items": {"Orange": 16, "Lemon": 16, "Melon": 10, "Pumpkin": 4, "Cask": 1}},
    {"index": 9, "theme": "market", "title": "Grape Stand", "size": (24, 28), "speed": 1.35, "maxLevel": 4, "time": 13,
     "goal": ("worth", 0.7, 0.8, 0.95), "new": "grapes",
     "items": {"Orange": 12, "Lemon": 12, "Grapes": 16, "Melon": 12, "Pumpkin": 5, "Cask": 2}},
    {"index": 10, "theme": "market", "title": "Quiet Square", "size": (22, 26), "speed": 1.35, "maxLevel": 4, "time": 24,
     "goal": ("worth", 0.45, 0.75, 0.92), "new": "a breather",
     "items": {"Orange": 16, "Grapes": 12, "Melon": 8, "Pumpkin": 4, "Cask": 1}},
    {"index": 11, "theme": "market", "title": "Banana Boat", "size": (26, 30), "speed": 1.4, "maxLevel": 5, "time": 14,
     "goal": ("worth", 0.7, 0.8, 0.95), "new": "bananas",
     "items": {"Banana": 16, "Orange": 16, "Lemon": 12, "Melon": 12, "Pumpkin": 6, "Crate": 4, "Cask": 2}},
    {"index": 12, "theme": "market", "title": "Cask Alley", "size": (26, 32), "speed": 1.45, "maxLevel": 5, "time": 17,
     "goal": ("worth", 0.7, 0.8, 0.95), "new": "many casks in the way",
     "items": {"Grapes": 16, "Lemon": 16, "Banana": 12, "Melon": 12, "Pumpkin": 8, "Crate": 4, "Cask": 5}},
    {"index": 13, "theme": "market", "title": "Grand Bazaar", "size": (28, 32), "speed": 1.5, "maxLevel": 5, "time": 18,
     "goal": ("worth", 0.7, 0.8, 0.95), "new": "the biggest market",
     "items": {"Orange": 16, "Lemon": 16, "Grapes": 16, "Banana": 12, "Melon": 14, "Pumpkin": 8, "Crate": 6, "Cask": 3}},
    {"index": 14, "theme": "market", "title": "Closing Time", "size": (28, 32), "speed": 1.55, "maxLevel": 5, "time": 16,
     "goal": ("worth", 0.7, 0.8, 0.95), "new": "less time",
     "items": {"Orange": 16, "Lemon": 12, "Grapes": 16, "Banana": 16, "Melon": 14, "Pumpkin": 8, "Crate": 6, "Cask": 3}},
    {"index": 15, "theme": "market", "title": "Fruit Cart", "size": (22, 26), "speed": 1.45, "maxLevel": 4, "time": 21,
     "goal": ("items", 25, 36, 44), "new": "a breather, counted in items",
     "items": {"Orange": 16, "Banana": 16, "Melon": 10, "Pumpkin": 4, "Cask": 1}},
    # Farm: vegetables, hay bales as the boxes, haystacks in the way.
    {"index": 16, "theme": "farm", "title": "Tomato Patch", "size": (24, 28), "speed": 1.45, "maxLevel": 4, "time": 12,
     "goal": ("worth", 0.7, 0.8, 0.95), "new": "the farm: tomatoes",
     "items": {"Tomato": 20, "Apple": 16, "Melon": 10, "Pumpkin": 5, "HayStack": 1}},
    {"index": 17, "theme": "farm", "title": "Cabbage Field", "size": (26, 30), "speed": 1.5, "maxLevel": 5, "time": 11,
     "goal": ("worth", 0.7, 0.8, 0.95), "new": "cabbages",
     "items": {"Tomato": 20, "Cherry": 12, "Cabbage": 14, "Pumpkin": 6, "Crate": 2, "HayStack": 2}},
    {"index": 18, "theme": "farm", "title": "Hay Day", "layout": 118, "size": (28, 32), "speed": 1.55, "maxLevel": 5, "time": 11,
     "goal": ("worth", 0.7, 0.8, 0.95), "new": "hay bales",
     "items": {"Tomato": 16, "Apple": 16, "Cabbage": 14, "Pumpkin": 8, "HayBale": 5, "HayStack": 2}},
    {"index": 19, "theme": "farm", "title": "Pumpkin Fair", "size": (28, 34), "speed": 1.6, "maxLevel": 5, "time": 13,
     "goal": ("worth", 0.65, 0.8, 0.95), "new": "a field of pumpkins",
     "items": {"Tomato": 20, "Cherry": 16, "Cabbage": 12, "Pumpkin": 14, "HayBale": 5, "HayStack": 3}},
    {"index": 20, "theme": "farm", "title": "Sunday Farm", "size": (24, 28), "speed": 1.5, "maxLevel": 4, "time": 19,
     "goal": ("worth", 0.45, 0.75, 0.92), "new": "a breather",
     "items": {"Tomato": 16, "Apple": 16, "Cabbage": 10, "Pumpkin": 4, "HayStack": 1}},
    {"index": 21, "theme": "farm", "title": "Barn Dance", "layout": 121, "size": (30, 34), "speed": 1.65, "maxLevel": 5, "time": 14,
     "goal": ("worth", 0.7, 0.8, 0.95), "new": "the biggest farm",
     "items": {"Tomato": 20, "Apple": 16, "Cherry": 16, "Cabbage": 14, "Pumpkin": 10, "HayBale": 6, "HayStack": 4}},
    {"index": 22, "theme": "farm", "title": "Storm Coming", "size": (30, 34), "speed": 1.7, "maxLevel": 5, "time": 16,
     "goal": ("worth", 0.65, 0.8, 0.95), "new": "less time",
     "items": {"Tomato": 20, "Apple": 20, "Cherry": 12, "Cabbage": 16, "Pumpkin": 10, "HayBale": 6, "HayStack": 4}},
    # Beach: coconuts, pineapples, beach balls, sand castles in the way.
    {"index": 23, "theme": "beach", "title": "Sandy Bay", "size": (26, 30), "speed": 1.6, "maxLevel": 4, "time": 9,
     "goal": ("worth", 0.7, 0.8, 0.95), "new": "the beach: coconuts",
     "items": {"Coconut": 20, "Banana": 16, "Pineapple": 10, "BeachBall": 4, "SandCastle": 1}},
    {"index": 24, "theme": "beach", "title": "Pineapple Point", "size": (28, 32), "speed": 1.65, "maxLevel": 5, "time": 10,
     "goal": ("worth", 0.7, 0.8, 0.95), "new": "pineapples in number",
     "items": {"Coconut": 20, "Banana": 16, "Pineapple": 16, "BeachBall": 6, "Crate": 3, "SandCastle": 2}},
    {"index": 25, "theme": "beach", "title": "Lazy Lagoon", "size": (24, 28), "speed": 1.6, "maxLevel": 4, "time": 16,
     "goal": ("worth", 0.45, 0.75, 0.92), "new": "a breather",
     "items": {"Coconut": 16, "Banana": 16, "Pineapple": 10, "BeachBall": 4, "SandCastle": 1}},
    {"index": 26, "theme": "beach", "title": "Beach Ball Cup", "size": (30, 34), "speed": 1.7, "maxLevel": 5, "time": 10,
     "goal": ("worth", 0.65, 0.8, 0.95), "new": "beach balls everywhere",
     "items": {"Coconut": 20, "Banana": 20, "Pineapple": 14, "BeachBall": 12, "Crate": 4, "SandCastle": 3}},
    {"index": 27, "theme": "beach", "title": "Castle Coast", "size": (30, 36), "speed": 1.75, "maxLevel": 5, "time": 9,
     "goal": ("worth", 0.7, 0.8, 0.95), "new": "many sand castles",
     "items": {"Coconut": 24, "Banana": 16, "Pineapple": 16, "BeachBall": 10, "Crate": 5, "SandCastle": 6}},
    {"index": 28, "theme": "beach", "title": "High Tide", "size": (32, 36), "speed": 1.8, "maxLevel": 5, "time": 9,
     "goal": ("worth", 0.7, 0.8, 0.95), "new": "the biggest beach",
     "items": {"Coconut": 24, "Banana": 20, "Pineapple": 16, "BeachBall": 12, "Crate": 6, "SandCastle": 4}},
    {"index": 29, "theme": "beach", "title": "Sunset Rush", "size": (32, 38), "speed": 1.85, "maxLevel": 5, "time": 8,
     "goal": ("worth", 0.7, 0.8, 0.95), "new": "the hardest: the most items, the least time",
     "items": {"Coconut": 24, "Banana": 24, "Pineapple": 18, "BeachBall": 12, "Crate": 6, "SandCastle": 4}},
    {"index": 30, "theme": "beach", "title": "Beach Party", "size": (26, 30), "speed": 1.7, "maxLevel": 5, "time": 13,
     "goal": ("items", 34, 48, 57), "new": "a breather before the seasons come round again",
     "items": {"Coconut": 20, "Banana": 20, "Pineapple": 12, "BeachBall": 6, "Crate": 2, "SandCastle": 2}},
]
