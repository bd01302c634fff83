"""The web page's icons (src/app/web/icon-192.png, icon-512.png): the hole on the grass with an
apple tipping in, drawn by hand here and written as PNG with the standard library.

Usage: python3 tools/generate_icons.py [OUT_DIR]   (default src/app/web)
"""
import math
import os
import struct
import sys
import zlib

GRASS, GRASS_DARK = (111, 191, 90), (76, 150, 62)
HOLE, RIM = (24, 22, 30), (52, 120, 46)
APPLE, LEAF, SHINE, STEM = (226, 58, 52), (70, 160, 60), (255, 170, 160), (110, 70, 40)
SAMPLES = 3  # per side of a pixel, for smooth edges


def inside_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def colour_at(x, y):
    """The picture on the unit square, y down."""
    # A rounded square of grass with a lighter stripe, so it reads as ground.
    corner = 0.18
    qx, qy = max(abs(x - 0.5) - (0.5 - corner), 0), max(abs(y - 0.5) - (0.5 - corner), 0)
    if qx * qx + qy * qy > corner * corner:
        return None
    colour = GRASS if (x + y) % 0.5 < 0.25 else GRASS_DARK
    if inside_ellipse(x, y, 0.5, 0.64, 0.36, 0.2):
        colour = RIM
    if inside_ellipse(x, y, 0.5, 0.655, 0.33, 0.175):
        colour = HOLE
    # The apple, half over the far rim, falling in.
    if inside_ellipse(x, y, 0.47, 0.44, 0.15, 0.14) or inside_ellipse(x, y, 0.57, 0.44, 0.15, 0.14):
        colour = APPLE
        if inside_ellipse(x, y, 0.43, 0.4, 0.035, 0.05):
            colour = SHINE
    if 0.505 <= x <= 0.535 and 0.25 <= y <= 0.32:
        colour = STEM
    if inside_ellipse(x, y, 0.585, 0.265, 0.06, 0.03):
        colour = LEAF
    return colour


def render(size):
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            total, covered = [0, 0, 0], 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
                    if c is not None:
                        covered += 1
                        total = [t + v for t, v in zip(total, c)]
            n = SAMPLES * SAMPLES
            row += bytes([round(t / covered) for t in total] if covered else [0, 0, 0]) + bytes([round(255 * covered / n)])
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src", "app", "web")
    for size in (192, 512):
        with open(os.path.join(out, f"icon-{size}.png"), "wb") as f:
            f.write(png(size, render(size)))


if __name__ == "__main__":
    main()
