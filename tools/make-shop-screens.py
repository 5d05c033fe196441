#!/usr/bin/env python3
"""Writes the chest room, the shop and the skin and weapon reward scenes (assets/Scenes/ChestRoom, Shop2,
SkinReward, WeaponReward) and the preview baby template (Characters/PreviewBaby): placeholder layouts on the
1080x1920 reference screen, coloured panels and DejaVu text, each 3D preview drawn by its own camera into
its own texture.

Deterministic: run it from the repository root; its outputs are committed.
"""
import json

from content_json import canvas, node, ref

FONT = {"asset": "Builtin/UIFont"}


def rt(x=0, y=0, w=100, h=100, stretch=False):
    if stretch:
        return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                    "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}}
    return {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                "sizeDelta": [w, h], "anchoredPosition": [x, y]}}


def image(colour, raycast=False, sprite=None):
    fields = {"color": colour, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = {"asset": sprite}
    return {"type": "Image", "fields": fields}


def text(value, size=48, colour="#FFFFFFFF"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": colour, "raycastTarget": False,
                                       "font": FONT, "alignment": "MiddleCenter"}}


def panel(name, x, y, w, h, colour, children=(), active=True, raycast=False, sprite=None):
    return node(name, [rt(x, y, w, h), image(colour, raycast, sprite)], children, active=active)


def label(name, x, y, w, h, value, size=48, colour="#FFFFFFFF", active=True):
    return node(name, [rt(x, y, w, h), text(value, size, colour)], active=active)


def button(name, x, y, w, h, colour, caption, clicks=(), active=True, size=48, extra=()):
    comps = [rt(x, y, w, h), image(colour, True), {"type": "Button", "fields": {"onClick": list(clicks)}},
             {"type": "PressFeedback"}] + list(extra)
    return node(name, comps, [label("Label", 0, 0, w, h, caption, size)] if caption else [], active=active)


def stage(name, x, layer, models, distance=3.2, height=0.75, z=0):
    """A preview stand away from any level: a light, the models and a camera that draws only `layer`."""
    cam = node("Camera", [{"type": "Camera", "fields": {"fieldOfView": 30, "clearFlags": "SolidColor",
                                                         "backgroundColor": "#00000000",
                                                         "cullingMask": [layer], "depth": 5}}],
               position=[0, height, -distance])
    light = node("Light", [{"type": "Light", "fields": {"type": "Directional", "intensity": 1.1}}],
                 rotation=[40, -30, 0], layer=layer)
    return node(name, children=[cam, light] + list(models), position=[x, 0, z])


def baby(name, layer, rotation=(0, 180, 0)):
    return {"template": "Characters/PreviewBaby", "name": name, "layer": layer, "rotation": list(rotation)}


def preview_image(path, x, y, w, h, stage_path, size=(512, 512)):
    """The raw image at `path` (its name is the last segment) showing the stage's camera."""
    return node(path.rsplit("/", 1)[1], [rt(x, y, w, h), {"type": "RawImage", "fields": {"raycastTarget": False}},
                       {"type": "PreviewStage", "fields": {"camera": ref(stage_path + "/Camera", "Camera"),
                                                           "image": ref(path, "RawImage"),
                                                           "width": size[0], "height": size[1]}}])


def write(path, data):
    with open(path, "w") as out:
        out.write(json.dumps(data, indent=2) + "\n")


def preview_baby():
    def part(name, mesh, pos, scale, material="Materials/PreviewBaby", **extra):
        return node(name, [{"type": "MeshFilter", "fields": {"mesh": {"asset": "Builtin/" + mesh}}},
                           {"type": "MeshRenderer", "fields": {"materials": [{"asset": material}]}}],
                    position=pos, scale=scale, **extra)

    model = node("Model", [
        {"type": "CharacterModel", "fields": {
            "bodyRenderers": [ref("Model/Body", "MeshRenderer"), ref("Model/Head", "MeshRenderer"),
                              ref("Model/HandL", "MeshRenderer")],
            "hand": ref("Model/HandR/Ball", "MeshRenderer"), "scuba_backpack": ref("Model/Backpack", "MeshRenderer")}},
        {"type": "SkinMoreItem", "fields": {"skinMores": [
            {"skinData": {"asset": "Skins/astro"}, "activeItems": [ref("Model/Helmet")],
             "disableItems": [ref("Model/Hat")]}]}},
    ], [
        part("Body", "Capsule", [0, 0.55, 0], [0.55, 0.45, 0.5]),
        part("Head", "Sphere", [0, 1.15, 0], [0.6, 0.6, 0.6]),
        part("HandL", "Sphere", [-0.36, 0.6, 0], [0.18, 0.18, 0.18]),
        node("HandR", position=[0.36, 0.6, 0], children=[
            part("Ball", "Sphere", [0, 0, 0], [0.18, 0.18, 0.18]),
            node("WeaponHolder", position=[0.05, 0, -0.05], rotation=[-30, 0, 0])]),
        part("Backpack", "Cube", [0, 0.6, -0.3], [0.4, 0.45, 0.2], material="Materials/Backpack"),
        part("Hat", "Cylinder", [0, 1.5, 0], [0.3, 0.08, 0.3], material="Materials/Hat"),
        part("Helmet", "Sphere", [0, 1.15, 0], [0.75, 0.75, 0.75], material="Materials/Helmet", active=False),
    ])
    write("assets/Resources/Characters/PreviewBaby.tpl.json", node(
        "PreviewBaby", [{"type": "SkinController", "fields": {"model": ref("Model", "CharacterModel")}},
                        {"type": "WeaponController", "fields": {"weaponHolder": ref("Model/HandR/WeaponHolder")}}],
        [model]))
    write("assets/Resources/Materials/PreviewBaby.mat.json", {"shader": "lit", "color": "#FFFFFF"})
    write("assets/Resources/Materials/Backpack.mat.json", {"shader": "lit", "color": "#FFFFFF"})
    write("assets/Resources/Materials/Hat.mat.json", {"shader": "lit", "color": "#FFB300"})
    write("assets/Resources/Materials/Helmet.mat.json", {"shader": "unlit_transparent", "color": "#B3E5FC80"})


def chest_room():
    root = "ChestRoom"
    ui = root + "/Canvas"
    chests, items = [], []
    for i in range(9):
        col, row = i % 3, i // 3
        path = "%s/Chests/Chest%d" % (ui, i)
        items.append(ref(path, "ChestItemView"))
        chests.append(node("Chest%d" % i, [
            rt(-300 + 300 * col, 260 - 280 * row, 240, 240), image("#00000000", True),
            {"type": "Button", "fields": {"onClick": [{"object": path, "component": "ChestItemView",
                                                       "operation": "Open"}]}},
            {"type": "PressFeedback"},
            {"type": "ChestItemView", "fields": {
                "coinText": ref(path + "/CoinText", "Text"), "skinImage": ref(path + "/SkinImage", "Image"),
                "OpenedGO": ref(path + "/Opened"), "DefaultGO": ref(path + "/Default"),
                "bestGroup": ref(path + "/Best")}}], [
            panel("Best", 0, 0, 250, 250, "#FFD54FFF", active=False),
            panel("Default", 0, -10, 210, 170, "#8D5524FF", [
                panel("Lid", 0, 60, 230, 60, "#A0522DFF"), panel("Lock", 0, 10, 40, 50, "#FFCA28FF")]),
            panel("Opened", 0, -10, 210, 170, "#5D3A1AFF", [panel("Lid", 0, 110, 230, 40, "#C68642FF")],
                  active=False),
            label("CoinText", 0, -20, 220, 80, "0", 56, "#FFEB3BFF", active=False),
            node("SkinImage", [rt(0, 0, 150, 150), image("#FFFFFFFF")], active=False),
        ]))
    keys = [panel("Slot%d" % i, -110 + 110 * i, 0, 90, 90, "#00000066",
                  [panel("Key", 0, 0, 70, 70, "#FFC107FF")]) for i in range(3)]
    prize_pop = panel("Pop", 0, 0, 840, 900, "#3949ABFF", [
        label("Title", 0, 360, 800, 100, "NEW SKIN!", 80, "#FFEB3BFF"),
        preview_image(ui + "/PanelTopPrize/Pop/Model", 0, 20, 560, 560, root + "/PrizeStage"),
        button("GiftAccept", 0, -350, 420, 130, "#43A047FF", "GREAT!", active=False),
    ])
    canvas_children = [
        panel("Background", 0, 0, 1080, 1920, "#2E1A47FF"),
        label("Title", 0, 840, 900, 100, "OPEN THE CHESTS", 72, "#FFEB3BFF"),
        panel("Coins", 330, 730, 340, 90, "#00000066", [
            panel("Coin", -120, 0, 60, 60, "#FFCA28FF"), label("GlobalGemText", 40, 0, 220, 80, "0", 52)]),
        node("KeyGroup", [rt(-300, 730, 360, 100)], keys),
        panel("TopPrize", 0, 540, 700, 260, "#00000055", [
            label("Caption", -200, 0, 280, 100, "TOP\nPRIZE", 52, "#FFEB3BFF"),
            preview_image(ui + "/TopPrize/TopPrizeSkin", 140, 0, 250, 250, root + "/TopPrizeStage"),
            node("TopPrizeGemGroup", [rt(140, 0, 250, 200)], [
                panel("Coin", 0, 30, 100, 100, "#FFCA28FF"), label("TopPrizeGemText", 0, -60, 240, 70, "200", 56)],
                 active=False),
        ]),
        node("Chests", [rt(0, 0, 1000, 900)], chests),
        button("AdsButton", 0, -620, 520, 140, "#43A047FF", "+3 KEYS  \u25B6 AD"),
        button("NoThanksButton", 0, -790, 420, 90, "#00000000", "No, thanks", size=44),
        button("CloseButton", 460, 840, 100, 100, "#E53935FF", "X"),
        node("PanelTopPrize", [rt(stretch=True), image("#000000B3", True), {"type": "CanvasGroup"}], [prize_pop],
             active=False),
        node("Confetti", [rt(stretch=True)], [panel("Bit%d" % i, -450 + 100 * i, 700 - 140 * (i % 4), 40, 40,
                                                    ["#E91E63FF", "#FFEB3BFF", "#4CAF50FF", "#29B6F6FF"][i % 4])
                                              for i in range(10)], active=False),
    ]
    room = node(root, [{"type": "UIOpenChest", "fields": {
        "aliveAfterClose": False, "items": items,
        "keys": [ref("%s/KeyGroup/Slot%d/Key" % (ui, i)) for i in range(3)],
        "adsButton": ref(ui + "/AdsButton", "Button"), "closeButton": ref(ui + "/CloseButton", "Button"),
        "noThanksButton": ref(ui + "/NoThanksButton", "Button"), "normalGems": [30, 40, 50, 60], "topGem": 200,
        "topPrizeGemGroup": ref(ui + "/TopPrize/TopPrizeGemGroup"),
        "topPrizeGemText": ref(ui + "/TopPrize/TopPrizeGemGroup/TopPrizeGemText", "Text"),
        "PanelTopPrize": ref(ui + "/PanelTopPrize"), "confettiFx": ref(ui + "/Confetti"),
        "globalGemText": ref(ui + "/Coins/GlobalGemText", "Text"), "keyGroup": ref(ui + "/KeyGroup"),
        "skinController": ref(root + "/PrizeStage/Baby", "SkinController"),
        "topPrizeSkin": ref(root + "/TopPrizeStage/Baby", "SkinController"),
        "giftAcceptButton": ref(ui + "/PanelTopPrize/Pop/GiftAccept", "Button")}}],
        [canvas(canvas_children, 40), stage("TopPrizeStage", 300, 5, [baby("Baby", 5)]),
         stage("PrizeStage", 330, 5, [baby("Baby", 5)])])
    write("assets/Scenes/ChestRoom.scene.json", {"roots": [room]})


# weapon: (colour, parts as (mesh, position, scale, rotation))
WEAPONS = {
    "Default": ("#FFCA28", [("Cylinder", [0, 0.25, 0], [0.06, 0.25, 0.06], [0, 0, 0])]),
    "Bat": ("#8D6E63", [("Capsule", [0, 0.3, 0], [0.12, 0.3, 0.12], [0, 0, 0])]),
    "Hammer": ("#78909C", [("Cylinder", [0, 0.25, 0], [0.05, 0.25, 0.05], [0, 0, 0]),
                           ("Cube", [0, 0.5, 0], [0.3, 0.15, 0.15], [0, 0, 0])]),
    "Shuriken": ("#B0BEC5", [("Cube", [0, 0.2, 0], [0.3, 0.3, 0.04], [0, 0, 45]),
                             ("Cube", [0, 0.2, 0], [0.3, 0.3, 0.04], [0, 0, 0])]),
    "Boomerang": ("#FF7043", [("Cube", [-0.12, 0.2, 0], [0.35, 0.07, 0.04], [0, 0, 30]),
                              ("Cube", [0.12, 0.2, 0], [0.35, 0.07, 0.04], [0, 0, -30])]),
    "ElectricGun": ("#29B6F6", [("Cube", [0, 0.2, 0.1], [0.12, 0.16, 0.4], [0, 0, 0]),
                                ("Cylinder", [0, 0.08, 0], [0.06, 0.1, 0.06], [0, 0, 0])]),
}


def weapon_parts(name, layer):
    colour, parts = WEAPONS[name]
    material = "ShopPreview/%sColour" % name
    write("assets/Resources/%s.mat.json" % material, {"shader": "lit", "color": colour})
    return [node("Part%d" % i, [{"type": "MeshFilter", "fields": {"mesh": {"asset": "Builtin/" + mesh}}},
                                {"type": "MeshRenderer", "fields": {"materials": [{"asset": material}]}}],
                 position=pos, scale=scale, rotation=rot, layer=layer)
            for i, (mesh, pos, scale, rot) in enumerate(parts)]


def weapon_previews():
    for name in WEAPONS:
        write("assets/Resources/ShopPreview/%s.tpl.json" % name,
              node(name, children=weapon_parts(name, 12), layer=12))
        fx = node("Fx", [{"type": "MeshFilter", "fields": {"mesh": {"asset": "Builtin/Sphere"}}},
                         {"type": "MeshRenderer", "fields": {"materials": [{"asset": "Materials/Helmet"}]}}],
                  position=[0, 0.3, 0], scale=0.8, active=False)
        stand = node("Stand", [{"type": "MeshFilter", "fields": {"mesh": {"asset": "Builtin/Cylinder"}}},
                               {"type": "MeshRenderer", "fields": {"materials": [{"asset": "Materials/Hat"}]}}],
                     position=[0, -0.05, 0], scale=[0.5, 0.05, 0.5])
        write("assets/Resources/Preview3D/%sPreview.tpl.json" % name,
              node(name + "Preview", [{"type": "PreviewWeapon", "fields": {"fx": ref("Fx")}}],
                   [stand, fx] + weapon_parts(name, 0)))


SKIN_CELLS = 7
WEAPON_CELLS = 6


def shop_cell(kind, i, path):
    col, row = i % 4, i // 4
    comps = [rt(-375 + 250 * col, 130 - 260 * row, 230, 240), image("#FFFFFF22")]
    fields = {"image": ref(path + "/Panel/Picture", "Image"), "selectButton": ref(path + "/SelectButton"),
              "selectedIcon": ref(path + "/Selected", "Image"), "unknown": ref(path + "/Panel/Unknown"),
              "panel": ref(path + "/Panel")}
    priced = kind.endswith("2")
    if priced:
        fields["priceText"] = ref(path + "/PriceGroup/PriceText", "Text")
    if kind == "CharacterItemView2" and i == 0:
        fields["isDefaultCharacter"] = True
    comps.append({"type": kind, "fields": fields})
    return node("Cell%d" % i, comps, [
        panel("Selected", 0, 0, 236, 246, "#FFEB3BFF"),
        panel("Panel", 0, 10, 220, 220, "#3F51B5FF", [
            node("Picture", [rt(0, 0, 170, 170), image("#FFFFFFFF")]),
            panel("Unknown", 0, 0, 220, 220, "#00000080", [panel("Lock", 70, 70, 44, 52, "#FFD54FFF")]),
        ]),
    ] + ([panel("PriceGroup", 0, -95, 200, 56, "#000000B0", [
            panel("Coin", -70, 0, 36, 36, "#FFCA28FF"), label("PriceText", 20, 0, 140, 56, "0", 40, "#FFEB3BFF")])]
         if priced else []) + [
        node("SelectButton", [rt(0, 0, 230, 240), image("#00000000", True),
                              {"type": "Button", "fields": {"onClick": [
                                  {"object": path, "component": kind, "operation": "Select"}]}}]),
    ])


def shop(root="Shop2", screen_kind="UIShop2", cells=("CharacterItemView2", "WeaponItemView2")):
    """The shop, or with UIShop and its cells the variant whose one button unlocks a random item."""
    ui = root + "/Canvas"
    variant = screen_kind == "UIShop"
    calls = lambda op: [{"object": root, "component": screen_kind, "operation": op}]

    def cell_list(name, kind, count, active):
        path = ui + "/" + name
        cells = [shop_cell(kind, i, path + "/Viewport/Content/Cell%d" % i) for i in range(count)]
        return node(name, [rt(0, -470, 1040, 560), image("#1A237ECC"),
                           {"type": "ScrollRect", "fields": {"content": ref(path + "/Viewport/Content", "RectTransform"),
                                                             "viewport": ref(path + "/Viewport", "RectTransform"),
                                                             "horizontal": False, "vertical": True}}],
                    [node("Viewport", [rt(0, 0, 1040, 560)], [node("Content", [rt(0, 0, 1040, 560)], cells)])],
                    active=active)

    def tab(name, x, caption, op, chosen):
        return node(name, [rt(x, -120, 400, 110), image("#00000000", True),
                           {"type": "Button", "fields": {"onClick": calls(op)}}], [
            panel("On", 0, 0, 400, 110, "#FFB300FF", active=chosen),
            panel("Off", 0, 0, 400, 110, "#5C6BC0FF", active=not chosen),
            label("Label", 0, 0, 400, 110, caption, 48)])

    coins = [panel("Coin%d" % i, 0, 0, 60, 60, "#FFCA28FF", active=False) for i in range(8)]
    canvas_children = [
        panel("Background", 0, 0, 1080, 1920, "#7986CBFF"),
        panel("Floor", 0, -500, 1080, 920, "#283593FF"),
        preview_image(ui + "/Preview", 0, 0, 1080, 1920, root + "/Stage", size=(0, 0)),
        button("Back", -440, 860, 150, 110, "#E53935FF", "<", clicks=calls("OnBackButtonPressed"), size=64),
        panel("Coins", 330, 860, 340, 100, "#00000066", [
            panel("Coin", -120, 0, 60, 60, "#FFCA28FF"), label("CoinText", 40, 0, 220, 90, "0", 56)]),
        node("GemPoint", [rt(210, 860, 10, 10)]),
        label("Title", -110, 860, 360, 100, "SHOP", 72, "#FFEB3BFF"),
        tab("SkinsTab", -210, "SKINS", "ShowCharacterTab", True),
        tab("WeaponsTab", 210, "WEAPONS", "ShowWeaponTab", False),
        cell_list("ScrollCharacter", cells[0], SKIN_CELLS, True),
        cell_list("ScrollWeapon", cells[1], WEAPON_CELLS, False),
        node("UnlockButton", [rt(-140, -830, 480, 130), image("#43A047FF", True), {"type": "Button"}], [
            label("Caption", 0, 25, 480, 60, "UNLOCK RANDOM", 40),
            label("PriceText", 0, -30, 480, 60, "0", 44, "#FFEB3BFF")]) if variant else
        button("BuyButton", 0, -830, 520, 130, "#43A047FF", "BUY", clicks=calls("OnBuyClicked"), active=False),
        node("AdsGemButton", [rt(300 if variant else 0, -830, 400 if variant else 520, 130), image("#FB8C00FF", True),
                              {"type": "Button", "fields": {"onClick": calls("AdsGem")}}, {"type": "PressFeedback"}],
             [label("AdsGemText", 0, 0, 400 if variant else 520, 130, "+500", 52)], active=variant),
        node("GemGroup", [rt(0, -830, 10, 10)], coins),
    ]
    stage_path = root + "/Stage"
    baby_path = stage_path + "/Baby"
    fields = {
            "aliveAfterClose": True,
            "tabButtons": [ref(ui + "/SkinsTab", "Button"), ref(ui + "/WeaponsTab", "Button")],
            "scrollCharacter": ref(ui + "/ScrollCharacter", "ScrollRect"),
            "scrollWeapon": ref(ui + "/ScrollWeapon", "ScrollRect"),
            "skinController": ref(baby_path, "SkinController"), "weaponController": ref(baby_path, "WeaponController"),
            "characterItemViews": [ref("%s/ScrollCharacter/Viewport/Content/Cell%d" % (ui, i), cells[0])
                                   for i in range(SKIN_CELLS)],
            "weaponItemViews": [ref("%s/ScrollWeapon/Viewport/Content/Cell%d" % (ui, i), cells[1])
                                for i in range(WEAPON_CELLS)],
            "coinText": ref(ui + "/Coins/CoinText", "Text"), "adsGemButton": ref(ui + "/AdsGemButton", "Button"),
            "gemGroup": ref(ui + "/GemGroup"), "gemPoint": ref(ui + "/GemPoint")}
    if variant:
        fields.update({"unlockButton": ref(ui + "/UnlockButton", "Button"),
                       "priceText": ref(ui + "/UnlockButton/PriceText", "Text")})
    else:
        fields.update({"buyButton": ref(ui + "/BuyButton", "Button"),
                       "adsGemText": ref(ui + "/AdsGemButton/AdsGemText", "Text")})
    screen = node(root, [
        {"type": screen_kind, "fields": fields},
        {"type": "RotateCharacterUI", "fields": {
            "camera": ref(stage_path + "/Camera", "Camera"), "hitLayer": [12], "moveSpeed": 10,
            "babyPreview": ref(baby_path), "rotateBox": ref(stage_path + "/RotateBox", "BoxCollider")}},
    ], [canvas(canvas_children, 30),
        # Behind the level's camera, and on the line x = 0: the drag measures along a plane whose normal is
        # the baby's position, which must point along the camera's view for a drag to turn it.
        stage("Stage", 0, 12, [baby("Baby", 12),
                                 node("RotateBox", [{"type": "BoxCollider", "fields": {"center": [0, 0.8, 0],
                                                                                      "size": [1.6, 2.0, 1.6]}}],
                                      layer=12)], distance=12, height=-0.6, z=-12)])
    write("assets/Scenes/%s.scene.json" % root, {"roots": [screen]})


def reward_screen(root, kind, title, extra_fields, stage_models):
    ui = root + "/Canvas"
    confetti = node("Confetti", [rt(stretch=True)], [panel("Bit%d" % i, -450 + 100 * i, 760 - 160 * (i % 4), 40, 40,
                                                           ["#E91E63FF", "#FFEB3BFF", "#4CAF50FF", "#29B6F6FF"][i % 4])
                                                     for i in range(10)], active=False)
    canvas_children = [
        panel("Background", 0, 0, 1080, 1920, "#311B92FF"),
        panel("Glow", 0, 200, 900, 900, "#FFFFFF14"),
        label("LabelReward", 0, 720, 1000, 120, title, 72, "#FFEB3BFF"),
        label("LabelCongrats", 0, 720, 1000, 120, "CONGRATULATIONS!", 72, "#76FF03FF", active=False),
        preview_image(ui + "/Preview", 0, 200, 900, 900, root + "/Stage"),
        button("AdsButton", 0, -420, 560, 150, "#43A047FF", "GET IT  \u25B6 AD", size=52),
        button("NoThanksButton", 0, -620, 420, 90, "#00000000", "No, thanks", size=44),
        button("AcceptButton", 0, -420, 560, 150, "#FB8C00FF", "CONTINUE", size=52),
        confetti,
    ]
    fields = {"aliveAfterClose": False, "adsButton": ref(ui + "/AdsButton", "Button"),
              "noThanksButton": ref(ui + "/NoThanksButton", "Button"),
              "acceptButton": ref(ui + "/AcceptButton", "Button"), "confetiFx": ref(ui + "/Confetti"),
              "labelReward": ref(ui + "/LabelReward"), "labelCongrats": ref(ui + "/LabelCongrats")}
    fields.update(extra_fields)
    write("assets/Scenes/%s.scene.json" % root, {"roots": [node(root, [{"type": kind, "fields": fields}], [
        canvas(canvas_children, 50), stage("Stage", 360, 5, stage_models)])]})


def reward_screens():
    spin = {"type": "Rotate", "fields": {"speed": [0, 60, 0]}}
    reward_screen("SkinReward", "UISkinReward", "NEW SKIN!", {
        "rotateCar": ref("SkinReward/Stage/Stand"),
        "skinController": ref("SkinReward/Stage/Stand/Baby", "SkinController")},
        [node("Stand", [spin], [baby("Baby", 5)])])
    reward_screen("WeaponReward", "UIWeaponReward", "NEW WEAPON!", {"rotate": ref("WeaponReward/Stage/Stand")},
                  [node("Stand", [spin], [node("Holder", position=[0, 0.3, 0])], layer=5)])


if __name__ == "__main__":
    preview_baby()
    weapon_previews()
    chest_room()
    shop()
    # Never opened by the game: the variant's tests load it in place of the shop.
    shop("Shop2Variant", "UIShop", ("CharacterItemView1", "WeaponItemView1"))
    reward_screens()
