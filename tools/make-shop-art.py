#!/usr/bin/env python3
"""Writes the skins' and the shop's placeholder art under assets/Resources: each skin's body and hand
textures (Textures/Skins/<id>_body, <id>_hand) and its asset (Skins/<id>), the skin cell pictures
(UISkins5/<id> for the live shop and the chest room, UISkins/<id> for the shop variant) and the weapon
pictures (UIWeapons/<name>).

Deterministic: run it from the repository root; its outputs are committed.
"""
import json
import math
import os
import struct
import zlib

ROOT = "assets/Resources/"
# id: (main colour, stripe colour, display name, winnable)
SKINS = {
    "baby": ("#3B7DD8", "#FFD54F", "Baby", False),
    "frog": ("#4CAF50", "#C5E1A5", "Frog", True),
    "tiger": ("#F28C28", "#3E2723", "Tiger", True),
    "robot": ("#9EA7B0", "#455A64", "Robot", True),
    "chef": ("#F5F5F5", "#E53935", "Chef", True),
    "pirate": ("#8B1E1E", "#212121", "Pirate", True),
    "astro": ("#E8E8FF", "#1E88E5", "Astro", True),
}
DEFAULTS = ["baby"] + ["baby%d" % i for i in range(1, 8)]
SHOP_SKINS = ["baby5", "frog", "tiger", "robot", "chef", "pirate", "astro"]
# weapon: (colour, shape)
WEAPONS = {
    "Default": ("#FFCA28", "stick"),
    "Bat": ("#8D6E63", "bat"),
    "Hammer": ("#78909C", "hammer"),
    "Shuriken": ("#B0BEC5", "star"),
    "Boomerang": ("#FF7043", "arc"),
    "ElectricGun": ("#29B6F6", "gun"),
}


def colour(hex_text):
    h = hex_text.lstrip("#")
    return [int(h[i:i + 2], 16) for i in (0, 2, 4)]


def write_png(path, width, height, pixel):
    os.makedirs(os.path.dirname(ROOT + path), exist_ok=True)
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(
        ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(ROOT + path + ".png", "wb") as out:
        out.write(png)


def look_of(skin_id):
    return SKINS["baby" if skin_id in DEFAULTS else skin_id]


def textures(skin_id):
    main, stripe, _, _ = look_of(skin_id)
    body, band = colour(main), colour(stripe)
    write_png("Textures/Skins/%s_body" % skin_id, 16, 16,
              lambda x, y: (band if 6 <= y <= 8 else body) + [255])
    write_png("Textures/Skins/%s_hand" % skin_id, 16, 16, lambda x, y: body + [255])


def asset(skin_id):
    main, _, name, winnable = look_of(skin_id)
    fields = {}
    if not winnable:
        fields["Locked"] = False
        fields["DefaultSkin"] = True
    fields["Color"] = main + "FF"
    fields["BodyTexture"] = {"asset": "Textures/Skins/%s_body" % skin_id}
    fields["HandTexture"] = {"asset": "Textures/Skins/%s_hand" % skin_id}
    fields["ItemName"] = name
    with open(ROOT + "Skins/%s.asset.json" % skin_id, "w") as out:
        out.write(json.dumps({"type": "SkinData", "fields": fields}) + "\n")


def face(skin_id):
    """A round baby face in the skin's colours on a clear square."""
    main, stripe, _, _ = look_of(skin_id)
    skin, band = colour(main), colour(stripe)

    def pixel(x, y):
        dx, dy = x - 31.5, y - 33.5
        r = math.hypot(dx, dy)
        if r > 27:
            return [0, 0, 0, 0]
        if r > 25:
            return [40, 40, 60, 255]
        if 12 <= y <= 17:
            return band + [255]
        for ex in (22, 42):
            if math.hypot(x - ex, y - 32) < 4:
                return [30, 30, 40, 255]
        if 44 <= y <= 46 and 24 <= x <= 40:
            return [30, 30, 40, 255]
        return skin + [255]

    return pixel


def weapon_icon(shape, main):
    c = colour(main) + [255]
    dark = [50, 40, 40, 255]

    def pixel(x, y):
        u, v = x - 31.5, y - 31.5
        # along the diagonal from bottom left to top right
        a, b = (u - v) / math.sqrt(2), (u + v) / math.sqrt(2)
        if shape == "star":
            ang, r = math.atan2(v, u), math.hypot(u, v)
            edge = 12 + 14 * abs(math.cos(2 * ang)) ** 3
            return (dark if r < 5 else c) if r < edge else [0, 0, 0, 0]
        if shape == "arc":
            r = math.hypot(u + 10, v - 10)
            return c if 24 < r < 34 and u > -12 and v < 12 else [0, 0, 0, 0]
        if abs(b) < 4 and -26 < a < 26:
            return dark if a < -14 else c
        if shape == "bat" and abs(b) < 8 and 0 < a < 26:
            return c
        if shape == "hammer" and abs(a - 18) < 8 and abs(b) < 16:
            return c
        if shape == "gun" and abs(a + 6) < 6 and 0 < b < 16:
            return dark
        return [0, 0, 0, 0]

    return pixel


def main():
    for skin_id in list(SKINS) + DEFAULTS[1:]:
        textures(skin_id)
        asset(skin_id)
    for skin_id in SHOP_SKINS:
        write_png("UISkins5/%s" % skin_id, 64, 64, face(skin_id))
        write_png("UISkins/%s" % skin_id, 64, 64, face(skin_id))
    for name, (main_colour, shape) in WEAPONS.items():
        write_png("UIWeapons/%s" % name, 64, 64, weapon_icon(shape, main_colour))


if __name__ == "__main__":
    main()
