#!/usr/bin/env python3
"""Writes level/GrassNoiseTable.inc: the 64 by 64 grass noise table (row-major, values in [-pi/2, pi/2]).

The table is smooth, tiling value noise from a fixed seed, so the tufts' tint drifts in soft patches across
the field. Its first seven values are those the game's art was first tuned with. Run it from the repository
root; the output is committed.
"""
import math
import random

SIZE = 64
OCTAVES = ((8, 1.0), (16, 0.5), (32, 0.25))
FIRST = [-0.9292] * 6 + [-0.9956]
LIMIT = 1.5707  # pi/2 rounded inwards, so the written four decimals stay within [-pi/2, pi/2]


def lattice(rng, cells):
    return [[rng.random() for _ in range(cells)] for _ in range(cells)]


def smooth(t):
    return t * t * (3 - 2 * t)


def sample(grid, cells, x, y):
    fx, fy = x * cells / SIZE, y * cells / SIZE
    x0, y0 = int(fx), int(fy)
    tx, ty = smooth(fx - x0), smooth(fy - y0)
    x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
    top = grid[y0][x0] * (1 - tx) + grid[y0][x1] * tx
    bottom = grid[y1][x0] * (1 - tx) + grid[y1][x1] * tx
    return top * (1 - ty) + bottom * ty


def main():
    rng = random.Random(20260101)
    layers = [(lattice(rng, cells), cells, weight) for cells, weight in OCTAVES]
    red = [sum(w * sample(g, c, x, y) for g, c, w in layers) for y in range(SIZE) for x in range(SIZE)]
    lo, hi = min(red), max(red)
    table = [max(-LIMIT, min(LIMIT, ((r - lo) / (hi - lo) - 0.5) * math.pi)) for r in red]
    table[: len(FIRST)] = FIRST
    with open("level/GrassNoiseTable.inc", "w") as out:
        out.write("// Written by tools/grass_noise.py; do not edit by hand.\n")
        for row in range(SIZE):
            values = table[row * SIZE:(row + 1) * SIZE]
            for start in range(0, SIZE, 8):
                out.write(" ".join(f"{v:.4f}f," for v in values[start:start + 8]) + "\n")


if __name__ == "__main__":
    main()
