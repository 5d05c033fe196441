#!/usr/bin/env python3
"""Writes the flat placeholder sprites of the home overlay, the reward screen and the lose popup.

Deterministic: the same script always writes the same bytes. Run from the repository's root:
    tools/make-screen-art.py
Shapes are drawn white (or in fixed colours) with a one-pixel soft edge; the screens tint the white ones.
"""
import math
import struct
import zlib
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "assets" / "Resources"


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(max(0, min(255, int(round(c)))) for c in pixel(x + 0.5, y + 0.5)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


def cover(distance):
    """Coverage of a pixel whose centre lies `distance` inside (positive) an edge."""
    return max(0.0, min(1.0, distance + 0.5))


def circle(cx, cy, r):
    return lambda x, y: r - math.hypot(x - cx, y - cy)


def box(x0, y0, x1, y1, radius=0.0):
    def inside(x, y):
        dx = max(x0 + radius - x, 0, x - (x1 - radius))
        dy = max(y0 + radius - y, 0, y - (y1 - radius))
        return radius - math.hypot(dx, dy) if radius else min(x - x0, x1 - x, y - y0, y1 - y)
    return inside


def union(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def layers(*parts):
    """Paints (shape, colour) pairs over each other, last on top."""
    def pixel(x, y):
        r = g = b = a = 0.0
        for shape, colour in parts:
            c = cover(shape(x, y)) * colour[3] / 255.0
            r, g, b = (r * (1 - c) + colour[0] * c, g * (1 - c) + colour[1] * c, b * (1 - c) + colour[2] * c)
            a = a + c * (1 - a)
        return (r, g, b, a * 255)
    return pixel


WHITE = (255, 255, 255, 255)
DARK = (40, 30, 60, 255)


def main():
    write_png(OUT / "UI/Circle.png", 64, 64, layers((circle(32, 32, 30), WHITE)))
    write_png(OUT / "UI/Ring.png", 64, 64, layers((lambda x, y: min(circle(32, 32, 30)(x, y),
                                                                  -circle(32, 32, 22)(x, y)), WHITE)))
    write_png(OUT / "UI/Panel.png", 64, 64, layers((box(1, 1, 63, 63, 18), WHITE)))
    write_png(OUT / "UI/Coin.png", 64, 64, layers((circle(32, 32, 30), (200, 140, 20, 255)),
                                                   (circle(32, 32, 24), (255, 205, 40, 255)),
                                                   (box(28, 18, 36, 46, 3), (255, 240, 150, 255))))
    write_png(OUT / "UI/Key.png", 64, 64, layers((circle(20, 32, 14), (255, 200, 40, 255)),
                                                  (circle(20, 32, 6), (0, 0, 0, 0)),
                                                  (box(30, 28, 58, 36), (255, 200, 40, 255)),
                                                  (box(48, 36, 54, 46), (255, 200, 40, 255))))
    baby = union(circle(32, 20, 13), box(16, 34, 48, 62, 12))
    write_png(OUT / "UI/Baby.png", 64, 64, layers((baby, WHITE)))
    write_png(OUT / "UI/Guard.png", 64, 64, layers((union(circle(32, 20, 13), box(14, 34, 50, 62, 6)), WHITE),
                                                    (box(18, 14, 46, 20), DARK)))
    write_png(OUT / "UI/Play.png", 64, 64, layers((lambda x, y: min(x - 18, (46 - x) * 0.55 - abs(y - 32) * 0.9 + 4),
                                                   WHITE)))
    write_png(OUT / "UI/Spinner.png", 64, 64, layers((lambda x, y: min(circle(32, 32, 28)(x, y),
                                                                     -circle(32, 32, 20)(x, y), 30 - x), WHITE)))
    write_png(OUT / "UI/Lock.png", 64, 64, layers((lambda x, y: min(circle(32, 26, 14)(x, y),
                                                                  -circle(32, 26, 8)(x, y)), WHITE),
                                                   (box(14, 30, 50, 60, 6), WHITE)))
    face = (circle(64, 64, 58), (245, 220, 190, 255))
    eyes = [(circle(44, 56, 7), DARK), (circle(84, 56, 7), DARK)]
    write_png(OUT / "UIBoss/boss_gun.png", 128, 128, layers((circle(64, 64, 62), (180, 40, 40, 255)), face, *eyes,
                                                             (box(28, 86, 110, 98, 4), (60, 60, 70, 255)),
                                                             (box(92, 78, 104, 110, 3), (60, 60, 70, 255))))
    write_png(OUT / "UIBoss/boss_boom.png", 128, 128, layers((circle(64, 64, 62), (230, 120, 20, 255)), face, *eyes,
                                                              (circle(64, 92, 18), (30, 30, 30, 255)),
                                                              (box(60, 66, 68, 76), (120, 80, 40, 255))))
    write_png(OUT / "UIBoss/boss_boomerang.png", 128, 128, layers(
        (circle(64, 64, 62), (60, 120, 200, 255)), face, *eyes,
        (lambda x, y: min(6 - abs((y - 84) - 0.6 * abs(x - 64)), 34 - abs(x - 64)), (150, 90, 40, 255))))


if __name__ == "__main__":
    main()
