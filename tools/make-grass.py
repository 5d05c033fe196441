#!/usr/bin/env python3
"""Writes the grass art under assets/Resources: the tuft shapes (Meshes/Tuft_A, Tuft_B, Flower), one
texture, material and skin per grass look (Grass/Meadow, Autumn, Frost) and the side strip's checker.

Deterministic: run it from the repository root; its outputs are committed.
"""
import json
import math
import struct
import zlib

ROOT = "assets/Resources/"
HEIGHT = 0.28  # a baby (0.3 tall) is half hidden
LOOKS = {
    # bottom colour, top colour, flower colour
    "Meadow": ((0.16, 0.42, 0.12), (0.55, 0.86, 0.30), (0.98, 0.92, 0.35)),
    "Autumn": ((0.42, 0.30, 0.08), (0.90, 0.66, 0.22), (0.86, 0.25, 0.18)),
    "Frost": ((0.30, 0.46, 0.48), (0.82, 0.94, 0.96), (0.70, 0.78, 1.00)),
}
FLOWER_U = 0.84  # the column of the texture that holds the flower colour


def blade(angle, lean, height, width):
    """One blade: a triangle from a base across the tuft's centre line to a tip leaning out."""
    dx, dz = math.cos(angle), math.sin(angle)
    px, pz = -dz * width, dx * width
    base = [(px, 0.0, pz), (-px, 0.0, -pz)]
    tip = (dx * lean, height, dz * lean)
    return base + [tip], [(0.0, 0.0), (0.5, 0.0), (0.25, 1.0)]


def tuft(blades):
    vertices, uv, triangles = [], [], []
    for angle, lean, height, width in blades:
        v, t = blade(angle, lean, height, width)
        start = len(vertices)
        vertices += v
        uv += t
        triangles += [start, start + 1, start + 2]
    return vertices, uv, triangles


def flower():
    vertices, uv, triangles = tuft([(0.3, 0.02, HEIGHT, 0.008), (2.4, 0.05, HEIGHT * 0.7, 0.02)])
    top = HEIGHT
    head = [(0.0, top - 0.03, 0.0), (0.035, top, 0.0), (0.0, top + 0.03, 0.0), (-0.035, top, 0.0)]
    start = len(vertices)
    vertices += head
    uv += [(FLOWER_U, 0.5)] * 4
    triangles += [start, start + 1, start + 2, start, start + 2, start + 3]
    return vertices, uv, triangles


def write_mesh(name, shape):
    vertices, uv, triangles = shape
    mesh = {
        "name": name,
        "vertices": [[round(c, 4) for c in v] for v in vertices],
        "uv": [[round(c, 4) for c in t] for t in uv],
        "normals": [[0, 1, 0]] * len(vertices),
        "triangles": triangles,
    }
    with open(ROOT + "Meshes/" + name + ".mesh.json", "w") as out:
        json.dump(mesh, out, separators=(",", ":"))
        out.write("\n")


def write_png(path, width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(
        ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(ROOT + path + ".png", "wb") as out:
        out.write(png)


def rgba(c):
    return [int(round(255 * v)) for v in c] + [255]


def grass_texture(name, bottom, top, bloom):
    # Rows run from the image's top (the tips, v = 1) down to the roots; one column holds the flower
    # colour. The middle and the last pixel are greens, the two colours of the cut-grass puff.
    size = 16

    def pixel(x, y):
        if x == int(FLOWER_U * size):
            return rgba(bloom)
        t = 1.0 - y / (size - 1)
        return rgba(tuple(b + (a - b) * t for a, b in zip(top, bottom)))

    write_png("Grass/" + name, size, size, pixel)


def main():
    write_mesh("Tuft_A", tuft([(0.0, 0.04, HEIGHT, 0.012), (2.1, 0.05, HEIGHT * 0.9, 0.012),
                               (4.2, 0.045, HEIGHT * 0.95, 0.012)]))
    write_mesh("Tuft_B", tuft([(0.8, 0.05, HEIGHT * 0.85, 0.014), (2.4, 0.03, HEIGHT, 0.01),
                               (3.9, 0.055, HEIGHT * 0.8, 0.014), (5.5, 0.04, HEIGHT * 0.9, 0.012)]))
    write_mesh("Flower", flower())
    for name, (bottom, top, bloom) in LOOKS.items():
        grass_texture(name, bottom, top, bloom)
        with open(ROOT + "Grass/" + name + ".mat.json", "w") as out:
            json.dump({"shader": "grass", "mainTexture": "Grass/" + name}, out)
            out.write("\n")
        skin = {"type": "GrassSkin", "fields": {
            "unitSkins": [{"meshNew": {"asset": "Meshes/" + m}, "weight": w}
                          for m, w in (("Tuft_A", 2), ("Tuft_B", 2), ("Flower", 1))],
            "material": {"asset": "Grass/" + name}}}
        with open(ROOT + "Grass/" + name + ".asset.json", "w") as out:
            json.dump(skin, out, indent=2)
            out.write("\n")
    write_png("Level/Checker", 16, 16, lambda x, y: [235, 235, 235, 255] if (x // 8 + y // 8) % 2 else
              [205, 205, 205, 255])


if __name__ == "__main__":
    main()
