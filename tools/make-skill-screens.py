#!/usr/bin/env python3
"""Writes the reward-skill content: the skill draw (assets/Scenes/Gacha), the unlock popup (RewardSkill),
the in-level skill shop (ShopSkillsPopup), one SkillDatas asset per kind, their icons under Icon/, the
skill shop's reel pictures and the skill-store entrance (Objects/SkillStoreEntrance). Placeholder layouts
on the 1080x1920 reference screen in the style of the other popups: a light panel, a coloured header,
DejaVu labels, flat icons that tell the kinds apart at a glance.

Deterministic: run it from the repository root; its outputs are committed.
"""
import importlib.util
import json
import math
import os
from pathlib import Path

from content_json import canvas, node, ref

HERE = Path(__file__).resolve().parent
_spec = importlib.util.spec_from_file_location("screen_art", HERE / "make-screen-art.py")
art = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(art)

RESOURCES = HERE.parent / "assets" / "Resources"
SCENES = HERE.parent / "assets" / "Scenes"

WHITE = (255, 255, 255, 255)
DARK = art.DARK

# kind, class, own field, price, display name, icon colour
SKILLS = [
    ("BonusBaby1", "BonusBabyRewardSkill", {"bonusNumber": 1}, 100, "BonusBaby", (80, 170, 240, 255)),
    ("BonusBaby2", "BonusBabyRewardSkill", {"bonusNumber": 2}, 200, "BonusBabyTwo", (40, 120, 220, 255)),
    ("BonusGem", "BonusGemRewardSkill", {"bonusGems": [100, 200, 300]}, 100, "BonusGem", (240, 180, 30, 255)),
    ("BonusSpeed", "BonusSpeedRewardSkill", {"bonusSpeed": 0.15}, 150, "BonusSpeed", (60, 190, 90, 255)),
    ("Armor1", "ArmorRewardSkill", {"armor": 1}, 150, "Armor", (130, 140, 160, 255)),
    ("Armor2", "ArmorRewardSkill", {"armor": 2}, 300, "ArmorTwo", (90, 100, 130, 255)),
    ("MiniImposter", "MiniImposterRewardSkill", {}, 400, "MiniImposter", (220, 70, 70, 255)),
    ("RangedWeapon1", "RangedWeaponRewardSkill", {"weaponName": "Shuriken"}, 200, "Shuriken", (150, 80, 200, 255)),
    ("RangedWeapon2", "RangedWeaponRewardSkill", {"weaponName": "Boomerang"}, 250, "Boomerang", (200, 120, 50, 255)),
    ("RangedWeapon3", "RangedWeaponRewardSkill", {"weaponName": "ElectricGun"}, 300, "ElectricGun",
     (40, 170, 200, 255)),
    ("RangedWeapon4", "RangedWeaponRewardSkill", {"weaponName": "MachineGun"}, 400, "MachineGun", (70, 70, 80, 255)),
]

# The skill shop's pools: (name, rune template, rune component, regular/epic/mythic, immediate, colour).
SHOP_SKILLS = [
    ("Speedup", "Runes/Speedup_Shoes", "SpeedupRune", "regulars", False, (60, 190, 90, 255)),
    ("Angel", "Runes/Angel", "AngelRune", "regulars", True, (250, 210, 80, 255)),
    ("Armor", "Runes/Armor", "ArmorRune", "regulars", True, (130, 140, 160, 255)),
    ("Invisible", "Runes/Invisible", "InvisibleRune", "epics", False, (150, 110, 220, 255)),
    ("Freeze", "Runes/Freeze_Snow", "FreezeRune", "epics", False, (90, 190, 250, 255)),
    ("Giant", "Runes/Giant", "GiantRune", "mythics", False, (230, 80, 60, 255)),
]


# ---- pictures ----

def baby_shape(cx, cy, s):
    return art.union(art.circle(cx, cy - 10 * s, 11 * s), art.box(cx - 13 * s, cy + 2 * s, cx + 13 * s, cy + 24 * s, 6 * s))


def ring(cx, cy, r, w):
    return lambda x, y: min(art.circle(cx, cy, r)(x, y), -art.circle(cx, cy, r - w)(x, y))


def star(cx, cy, r, points=4):
    def inside(x, y):
        a = math.atan2(y - cy, x - cx)
        d = math.hypot(x - cx, y - cy)
        reach = r * (0.45 + 0.55 * abs(math.cos(a * points / 2)) ** 3)
        return reach - d
    return inside


def chevron(cx, cy, w):
    return lambda x, y: min(7 - abs((x - cx) + 0.8 * abs(y - cy)), w - abs(y - cy))


def shield(cx, cy, s):
    """Straight sides down to the middle, then tapering to a point."""
    return lambda x, y: min(20 * s - abs(x - cx) - max(0.0, y - cy) * 0.9, y - (cy - 22 * s))


def bolt(cx, cy):
    return art.union(lambda x, y: min(6 - abs((x - cx) + 0.5 * (y - cy) - 4), cy - y, y - cy + 26),
                     lambda x, y: min(6 - abs((x - cx) + 0.5 * (y - cy) + 4), y - cy, cy + 26 - y),
                     art.box(cx - 12, cy - 4, cx + 12, cy + 4))


def glyphs(kind):
    c = 64
    if kind == "BonusBaby1":
        return [(baby_shape(c, c, 1.6), WHITE)]
    if kind == "BonusBaby2":
        return [(baby_shape(c - 20, c, 1.3), WHITE), (baby_shape(c + 20, c, 1.3), WHITE)]
    if kind == "BonusGem":
        return [(art.circle(c, c, 34), (200, 140, 20, 255)), (art.circle(c, c, 27), (255, 215, 60, 255)),
                (art.box(c - 5, c - 16, c + 5, c + 16, 3), (255, 245, 170, 255))]
    if kind == "BonusSpeed":
        return [(chevron(c - 14, c, 26), WHITE), (chevron(c + 14, c, 26), WHITE)]
    if kind in ("Armor1", "Armor2"):
        out = [(shield(c, c, 1.4), WHITE)]
        if kind == "Armor2":
            out.append((art.box(c - 4, c - 22, c + 4, c + 14, 2), DARK))
        return out
    if kind == "MiniImposter":
        return [(baby_shape(c, c + 8, 0.9), WHITE), (ring(c, c + 4, 40, 5), WHITE)]
    if kind == "RangedWeapon1":
        return [(star(c, c, 40), WHITE), (art.circle(c, c, 7), DARK)]
    if kind == "RangedWeapon2":
        return [(lambda x, y: min(9 - abs((y - c - 14) + 0.7 * abs(x - c)), 40 - abs(x - c)), WHITE)]
    if kind == "RangedWeapon3":
        return [(bolt(c, c), WHITE)]
    if kind == "RangedWeapon4":
        return [(art.box(c - 36, c - 12, c + 30, c + 4, 4), WHITE), (art.box(c - 30, c + 2, c - 14, c + 30, 4), WHITE),
                (art.box(c + 28, c - 8, c + 42, c, 2), WHITE)]
    if kind == "Speedup":
        return [(chevron(c - 14, c, 26), WHITE), (chevron(c + 14, c, 26), WHITE)]
    if kind == "Angel":
        return [(baby_shape(c, c + 10, 1.1), WHITE), (ring(c, c - 30, 18, 5), WHITE)]
    if kind == "Armor":
        return [(shield(c, c, 1.4), WHITE)]
    if kind == "Invisible":
        return [(lambda x, y: min(ring(c, c, 38, 6)(x, y), 5 - abs(((math.atan2(y - c, x - c) * 6 / math.pi) % 2) - 1) * 8),
                 WHITE), (baby_shape(c, c + 4, 0.9), (255, 255, 255, 140))]
    if kind == "Freeze":
        arms = [lambda x, y, a=a: min(5 - abs(-(x - c) * math.sin(a) + (y - c) * math.cos(a)),
                                      38 - math.hypot(x - c, y - c)) for a in (0, math.pi / 3, 2 * math.pi / 3)]
        return [(art.union(*arms), WHITE)]
    if kind == "Giant":
        return [(baby_shape(c, c + 4, 2.2), WHITE)]
    raise KeyError(kind)


def icon(path, colour, kind):
    art.write_png(RESOURCES / path, 128, 128, art.layers((art.circle(64, 64, 62), colour),
                                                          (art.circle(64, 64, 56), tuple(min(255, v + 30) for v in colour[:3]) + (255,)),
                                                          *glyphs(kind)))


# ---- content records ----

def write_json(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(json.dumps(data, indent=2) + "\n")


def skill_assets():
    for kind, cls, own, price, display, colour in SKILLS:
        fields = {"ItemType": kind, "Price": price, "Icon": "skill_" + kind, "DisplayName": display}
        fields.update(own)
        write_json(RESOURCES / "SkillDatas" / (kind + ".asset.json"), {"type": cls, "fields": fields})
        icon("Icon/skill_" + kind + ".png", colour, kind)
    for name, _, _, _, _, colour in SHOP_SKILLS:
        icon("Icon/shop_" + name + ".png", colour, name)


# ---- interface pieces (as in tools/make-shop-screens.py) ----

def rt(x=0, y=0, w=100, h=100, stretch=False, anchor=(0.5, 0.5)):
    if stretch:
        return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                    "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}}
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "sizeDelta": [w, h], "anchoredPosition": [x, y]}}


def image(colour, raycast=False, sprite="UI/Panel", sliced=True):
    fields = {"color": colour, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = {"asset": sprite}
        if sliced and sprite == "UI/Panel":
            fields["type"] = "Sliced"
    return {"type": "Image", "fields": fields}


def text(value, size=48, colour="#FFFFFF"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": colour, "raycastTarget": False,
                                       "alignment": "MiddleCenter"}}


def panel(name, x, y, w, h, colour, children=(), active=True, raycast=False, sprite="UI/Panel"):
    return node(name, [rt(x, y, w, h), image(colour, raycast, sprite)], children, active=active)


def label(name, x, y, w, h, value, size=48, colour="#FFFFFF", active=True):
    return node(name, [rt(x, y, w, h), text(value, size, colour)], active=active)


def button(name, x, y, w, h, colour, caption, clicks=(), active=True, size=48, extra=(), children=()):
    comps = [rt(x, y, w, h), image(colour, True), {"type": "Button", "fields": {"onClick": list(clicks)}},
             {"type": "PressFeedback"}] + list(extra)
    kids = ([label("Label", 0, 0, w, h, caption, size)] if caption else []) + list(children)
    return node(name, comps, kids, active=active)


def coin_balance(root_path, y):
    """The balance at the panel's top: a coin (where flights land) and the amount."""
    return node("CoinBar", [rt(0, y, 420, 110)], [
        panel("Back", 0, 0, 420, 110, "#00000055"),
        panel("CoinIcon", -150, 0, 90, 90, "#FFFFFF", sprite="UI/Coin"),
        label("TextCoin", 40, 0, 300, 100, "0", 60),
    ])


def coins(count=8, size=70):
    return node("GemGroup", [rt(0, 0, 10, 10)],
                [panel("Coin%d" % k, 0, 0, size, size, "#FFFFFF", active=False, sprite="UI/Coin") for k in range(count)])


def popup_root(name, kind, fields, alive, children):
    animation = ref(name + "/Canvas/Panel", "PopupPoppingAnimation")
    root_fields = {"aliveAfterClose": alive, "animation": animation}
    root_fields.update(fields)
    return {"roots": [node(name, [{"type": kind, "fields": root_fields}], [canvas(children, 110)])]}


def popping(name, kind):
    return {"type": "PopupPoppingAnimation", "fields": {"popup": ref(name, kind), "duration": 0.3}}


# ---- the skill draw ----

def gacha():
    root, kind = "Gacha", "GachaPopup"
    base = root + "/Canvas/Panel"
    items = []
    for i, x in enumerate((-300, 0, 300)):
        path = base + "/Items/Item%d" % i
        items.append(node("Item%d" % i, [rt(x, 0, 270, 400), image("#FFFFFF", True),
                                         {"type": "Button", "fields": {"onClick": []}}, {"type": "PressFeedback"},
                                         {"type": "RewardSkillItem", "fields": {
                                             "skillIconImage": ref(path + "/Icon", "Image"),
                                             "adsGroup": ref(path + "/AdsGroup"),
                                             "freeGroup": ref(path + "/FreeGroup")}}], [
            panel("Icon", 0, 50, 210, 210, "#FFFFFF", sprite=None),
            node("FreeGroup", [rt(0, -135, 220, 90), image("#3CB043")], [label("Label", 0, 0, 220, 90, "FREE", 48)]),
            node("AdsGroup", [rt(0, -135, 220, 90), image("#FF8A3D", True),
                              {"type": "Button", "fields": {"onClick": [
                                  {"object": path, "component": "RewardSkillItem", "operation": "OnCollect"}]}},
                              {"type": "PressFeedback"}],
                 [panel("AdIcon", -70, 0, 56, 56, "#FFFFFF", sprite="UI/Play"), label("Label", 25, 0, 150, 90, "AD", 48)],
                 active=False),
        ]))
    body = node("Panel", [rt(0, 0, 1000, 1000), image("#F4F0FF", True), popping(root, kind)], [
        panel("Header", 0, 410, 1000, 180, "#7A4FD8", [label("Title", 0, 0, 1000, 180, "PICK A SKILL", 80)]),
        coin_balance(base, 230),
        node("Items", [rt(0, -60, 1000, 420)], items),
        label("Hint", 0, -400, 900, 80, "ONE SKILL FOR THE NEXT LEVEL", 40, "#5A4A80"),
    ])
    fields = {"items": [ref(base + "/Items/Item%d" % i, "RewardSkillItem") for i in range(3)],
              "textCoin": ref(base + "/CoinBar/TextCoin", "Text"),
              "gemPoint": ref(base + "/CoinBar/CoinIcon"),
              "gemGroup": ref(root + "/Canvas/GemGroup"),
              "delayScale": 0.2, "scaleDuration": 0.3}
    write_json(SCENES / "Gacha.scene.json", popup_root(root, kind, fields, False, [body, coins()]))


# ---- the unlock popup ----

def reward_skill():
    root, kind = "RewardSkill", "RewardSkillPopup"
    base = root + "/Canvas/Panel"
    cells = []
    for i, x in enumerate((-220, 220)):
        path = base + "/Cells/Cell%d" % i
        cells.append(node("Cell%d" % i, [rt(x, 0, 380, 480), image("#FFFFFF", True),
                                         {"type": "Button", "fields": {"onClick": []}}, {"type": "PressFeedback"},
                                         {"type": "UnlockSkillItem", "fields": {
                                             "button": ref(path, "Button"),
                                             "skillIconImage": ref(path + "/Icon", "Image"),
                                             "checkmark": ref(path + "/Checkmark"),
                                             "priceGroup": ref(path + "/PriceGroup"),
                                             "priceText": ref(path + "/PriceGroup/PriceText", "Text")}}], [
            panel("Icon", 0, 70, 240, 240, "#FFFFFF", sprite=None),
            node("PriceGroup", [rt(0, -160, 280, 100), image("#3CB043")], [
                panel("Coin", -90, 0, 64, 64, "#FFFFFF", sprite="UI/Coin"),
                label("PriceText", 30, 0, 180, 100, "0", 56)]),
            node("Checkmark", [rt(0, -160, 280, 100), image("#2E7D32")], [label("Label", 0, 0, 280, 100, "UNLOCKED", 44)],
                 active=False),
        ]))
    body = node("Panel", [rt(0, 60, 1000, 1240), image("#F4F0FF", True), popping(root, kind)], [
        panel("Header", 0, 530, 1000, 180, "#E0A020", [label("Title", 0, 0, 1000, 180, "NEW SKILLS", 80)]),
        coin_balance(base, 350),
        label("Hint", 0, 230, 900, 70, "UNLOCK FOR THE SKILL DRAW", 40, "#6A5020"),
        node("Cells", [rt(0, -40, 1000, 500)], cells),
        button("AdsButton", 0, -400, 560, 140, "#FF8A3D", "", [
            {"object": root, "component": kind, "operation": "AdsGem"}],
            children=[panel("AdIcon", -190, 0, 70, 70, "#FFFFFF", sprite="UI/Play"),
                      label("Label", 30, 0, 380, 140, "+1000", 60),
                      panel("Coin", 190, 0, 70, 70, "#FFFFFF", sprite="UI/Coin")]),
    ])
    skip = button("SkipButton", 0, -760, 440, 110, "#00000066", "", [
        {"object": root, "component": kind, "operation": "Skip"}], children=[label("SkipText", 0, 0, 440, 110, "NO THANKS", 44)])
    fields = {"items": [ref(base + "/Cells/Cell%d" % i, "UnlockSkillItem") for i in range(2)],
              "scaleDuration": 0.3,
              "textCoin": ref(base + "/CoinBar/TextCoin", "Text"),
              "skipText": ref(root + "/Canvas/SkipButton/SkipText", "Text"),
              "skipButton": ref(root + "/Canvas/SkipButton"),
              "adsButton": ref(base + "/AdsButton", "Button"),
              "gemGroup": ref(root + "/Canvas/GemGroup"),
              "gemPoint": ref(base + "/CoinBar/CoinIcon")}
    write_json(SCENES / "RewardSkill.scene.json", popup_root(root, kind, fields, False, [body, skip, coins()]))


# ---- the in-level skill shop ----

CELL, ROW = 84, 92


def reel_group(name, x, base):
    """A reel of ten cells in a window with room for the one that glides out at the bottom; the rows
    around the selection row (the third) are shaded."""
    cells = [panel("Cell%d" % i, 0, ROW * (5 - i), CELL, CELL, "#FFFFFF", sprite=None) for i in range(10)]
    prefix = "first" if name.startswith("First") else "second"
    Prefix = prefix.capitalize()
    window_h = ROW * 11 + 16
    top_edge, selection = ROW * 5.5, ROW * 3
    shade_top_h = top_edge - (selection + ROW / 2)
    shade_bottom_h = (selection - ROW / 2) + top_edge
    under = -top_edge - 84
    return node(name, [rt(x, 60, 400, 1200)], [
        panel("Window", 0, 0, 150, window_h, "#2A2140"),
        node("Reel", [rt(0, 0, 150, window_h)], cells),
        panel("ShadeTop", 0, top_edge - shade_top_h / 2, 150, shade_top_h, "#2A2140B8", sprite=None),
        panel("ShadeBottom", 0, selection - ROW / 2 - shade_bottom_h / 2, 150, shade_bottom_h, "#2A2140B8", sprite=None),
        panel("Selection", 0, selection, 170, ROW + 8, "#FFD54F55"),
        button(Prefix + "Button", 0, under, 300, 120, "#3CB043", "", [],
               children=[panel("Coin", -90, 0, 64, 64, "#FFFFFF", sprite="UI/Coin"),
                         label("Label", 30, 0, 180, 120, "400", 56)], active=False),
        panel(Prefix + "Deactive", 0, under, 300, 120, "#8A8A8A",
              [panel("Coin", -90, 0, 64, 64, "#DDDDDD", sprite="UI/Coin"), label("Label", 30, 0, 180, 120, "400", 56, "#DDDDDD")],
              active=False),
        button(Prefix + "AdsButton", 0, under, 300, 120, "#FF8A3D", "", [],
               children=[panel("AdIcon", -90, 0, 60, 60, "#FFFFFF", sprite="UI/Play"),
                         label("Label", 30, 0, 180, 120, "FREE", 52)], active=False),
    ])


def shop_skills():
    root, kind = "ShopSkillsPopup", "UIShopSkills"
    base = root + "/Canvas/Panel"
    pools = {"regulars": [], "epics": [], "mythics": []}
    runes = []
    for name, template, component, pool, immediate, _ in SHOP_SKILLS:
        runes.append({"template": template, "name": name, "active": False})
        pools[pool].append({"sprite": {"asset": "Icon/shop_" + name}, "rune": ref(root + "/Runes/" + name, component),
                            "timeExist": 8, "activeImmediately": immediate, "coinBonus": 500})
    groups = [reel_group("FirstGroup", -230, base), reel_group("SecondGroup", 230, base)]
    body = node("Panel", [rt(0, 0, 1000, 1840), image("#F4F0FF", True), popping(root, kind)], [
        panel("Header", 0, 800, 1000, 160, "#3A8DDE", [label("Title", 0, 0, 1000, 160, "SKILL SHOP", 76)]),
        coin_balance(base, 660),
        *groups,
        button("RerollButton", 0, -690, 460, 110, "#7A4FD8", "", [], active=False,
               children=[label("Label", -40, 0, 300, 110, "SPIN 200", 48),
                         panel("Coin", 150, 0, 60, 60, "#FFFFFF", sprite="UI/Coin")]),
        button("GetCoinButton", -250, -830, 420, 110, "#FF8A3D", "", [],
               children=[panel("AdIcon", -140, 0, 60, 60, "#FFFFFF", sprite="UI/Play"),
                         label("Label", 30, 0, 260, 110, "+300", 52)]),
        button("CloseButton", 250, -830, 420, 110, "#E04848", "CONTINUE", [], size=48),
    ])
    reel = lambda group: [ref(base + "/" + group + "/Reel/Cell%d" % i, "Image") for i in range(10)]
    fields = {"txtCoin": ref(base + "/CoinBar/TextCoin", "Text"),
              "firstGroup": ref(base + "/FirstGroup"), "secondGroup": ref(base + "/SecondGroup"),
              "imgsFirst": reel("FirstGroup"), "imgsSecond": reel("SecondGroup"),
              "firstDeactive": ref(base + "/FirstGroup/FirstDeactive", "Image"),
              "secondDeactive": ref(base + "/SecondGroup/SecondDeactive", "Image"),
              "rerollButton": ref(base + "/RerollButton", "Button"),
              "firstButton": ref(base + "/FirstGroup/FirstButton", "Button"),
              "secondButton": ref(base + "/SecondGroup/SecondButton", "Button"),
              "firstAdsButton": ref(base + "/FirstGroup/FirstAdsButton", "Button"),
              "secondAdsButton": ref(base + "/SecondGroup/SecondAdsButton", "Button"),
              "getCoinButton": ref(base + "/GetCoinButton", "Button"),
              "closeButton": ref(base + "/CloseButton", "Button"),
              "timeRoll": 1,
              "flyGemTemplate": {"template": "Fx/FlyCoinUI"},
              "globalGem": ref(base + "/CoinBar/CoinIcon")}
    fields.update(pools)
    scene = popup_root(root, kind, fields, True, [body])
    scene["roots"][0]["children"].append(node("Runes", children=runes))
    write_json(SCENES / "ShopSkillsPopup.scene.json", scene)


# ---- the entrance on a field ----

def entrance():
    data = {
        "layer": 14,
        "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.6, 1.0, 0.6], "center": [0, 0.5, 0]}},
            {"type": "EntranceShopSkills", "fields": {"fx": {"object": "Fx"}}},
        ],
        "children": [
            {"name": "Fx", "children": [
                {"name": "Arch", "position": [0, 0.02, 0], "scale": [1.6, 0.04, 0.6],
                 "components": [{"type": "MeshFilter", "fields": {"mesh": {"asset": "Builtin/Cube"}}},
                                {"type": "MeshRenderer", "fields": {"materials": [{"asset": "Materials/SkillStore"}]}}]},
                {"name": "Glow", "position": [0, 0.5, 0.25], "scale": [1.6, 1.0, 0.04],
                 "components": [{"type": "MeshFilter", "fields": {"mesh": {"asset": "Builtin/Cube"}}},
                                {"type": "MeshRenderer", "fields": {"materials": [{"asset": "Materials/SkillStoreGlow"}]}}]},
            ]},
        ],
    }
    write_json(RESOURCES / "Objects" / "SkillStoreEntrance.tpl.json", data)
    write_json(RESOURCES / "Materials" / "SkillStore.mat.json", {"shader": "lit", "color": "#3A8DDE"})
    write_json(RESOURCES / "Materials" / "SkillStoreGlow.mat.json", {"shader": "unlit_transparent", "color": "#8FD0FF88"})


def main():
    os.chdir(HERE.parent)
    skill_assets()
    gacha()
    reward_skill()
    shop_skills()
    entrance()


if __name__ == "__main__":
    main()
