#!/usr/bin/env python3
"""Writes the settings popup and the bonus-level popup scenes (assets/Scenes/Settings, BonusLevelPopup):
placeholder layouts on the 1080x1920 reference screen, a panel that pops in over the popup shield.

Deterministic: run it from the repository root; its outputs are committed.
"""
import json

from content_json import canvas, node, ref

PANEL = {"asset": "UI/Panel"}


def rt(x=0, y=0, w=100, h=100, anchor=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                    "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}}
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "pivot": [0.5, 0.5], "sizeDelta": [w, h],
                                                "anchoredPosition": [x, y]}}


def image(colour, raycast=False, sliced=True):
    fields = {"color": colour, "raycastTarget": raycast}
    if sliced:
        fields.update({"sprite": PANEL, "type": "Sliced"})
    return {"type": "Image", "fields": fields}


def text(value, size=52, colour="#FFFFFF", alignment="MiddleCenter"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": colour, "alignment": alignment,
                                       "raycastTarget": False}}


def label(name, value, size=52, colour="#FFFFFF", x=0, y=0, w=None, h=None, alignment="MiddleCenter"):
    place = rt(stretch=True) if w is None else rt(x, y, w, h)
    return node(name, [place, text(value, size, colour, alignment)])


def call(root, component, operation):
    return {"object": root, "component": component, "operation": operation}


def button(name, x, y, w, h, colour, caption, clicks=(), extra=(), children=(), anchor=(0.5, 1)):
    comps = [rt(x, y, w, h, anchor), image(colour, True), {"type": "Button", "fields": {"onClick": list(clicks)}},
             {"type": "PressFeedback"}] + list(extra)
    kids = ([label("Label", caption)] if caption else []) + list(children)
    return node(name, comps, kids)


def panel(root, component, w, h, title, colour, children):
    header = node("Header", [rt(0, -20, w, 180, (0.5, 1)), image(colour)], [label("Title", title, 84)])
    popping = {"type": "PopupPoppingAnimation", "fields": {"popup": {"object": root, "component": component},
                                                            "duration": 0.3}}
    return node("Panel", [rt(0, 0, w, h), image("#F4F0FF", True), popping], [header] + list(children))


def switch(name, y, caption, operation):
    """A row with its caption and a switch button whose two looks are the CustomToggle's on and off."""
    path = "Settings/Canvas/Panel/" + name + "/Switch"
    looks = [node("On", [rt(stretch=True), image("#3CB371")], [label("Label", "ON")]),
             node("Off", [rt(stretch=True), image("#9E9E9E")], [label("Label", "OFF")], active=False)]
    toggle = {"type": "CustomToggle", "fields": {"on": ref(path + "/On"), "off": ref(path + "/Off")}}
    row = node(name, [rt(0, y, 760, 140, (0.5, 1))], [
        label("Caption", caption, 60, "#3A3357", -150, 0, 420, 140, "MiddleLeft"),
        button("Switch", 250, 0, 240, 120, "#FFFFFF00", None, [call("Settings", "SettingUI", operation)],
               [toggle], looks, anchor=(0.5, 0.5)),
    ])
    return row


def settings():
    root = "Settings"
    body = [
        switch("SoundRow", -300, "SOUND", "ToggleSfx"),
        switch("VibrationRow", -480, "VIBRATION", "ToogleVibration"),
        button("PrivacyPolicyButton", 0, -680, 600, 120, "#5B7FDB", "PRIVACY POLICY"),
        button("TermOfUseButton", 0, -840, 600, 120, "#5B7FDB", "TERMS OF USE"),
        button("CloseButton", 360, -70, 110, 110, "#E04848", "X"),
    ]
    fields = {
        "aliveAfterClose": True,
        "animation": ref(root + "/Canvas/Panel", "PopupPoppingAnimation"),
        "sfxToggle": ref(root + "/Canvas/Panel/SoundRow/Switch", "CustomToggle"),
        "vibrateToggle": ref(root + "/Canvas/Panel/VibrationRow/Switch", "CustomToggle"),
        "privacyPolicyButton": ref(root + "/Canvas/Panel/PrivacyPolicyButton", "Button"),
        "termOfUseButton": ref(root + "/Canvas/Panel/TermOfUseButton", "Button"),
        "closeButton": ref(root + "/Canvas/Panel/CloseButton", "Button"),
    }
    screen = node(root, [{"type": "SettingUI", "fields": fields}],
                  [canvas([panel(root, "SettingUI", 860, 960, "SETTINGS", "#5B7FDB", body)], 110)])
    return {"roots": [screen]}


def bonus_level():
    root = "BonusLevelPopup"
    capture = node("Capture", [rt(0, -600, 600, 520, (0.5, 1)), image("#FFFFFF", sliced=False)])
    offer = node("Offer", [rt(0, -260, 800, 80, (0.5, 1)), text("PLAY THE BONUS LEVEL!", 56, "#3A3357")])
    body = [
        offer,
        node("Frame", [rt(0, -600, 640, 560, (0.5, 1)), image("#3A3357")]),
        capture,
        button("PlayButton", 0, -970, 520, 140, "#3CB371", "PLAY",
               [call(root, "UIBonusLevel", "OnPlayClick")],
               children=[node("AdIcon", [rt(-210, 0, 70, 70), image("#FFD54A")])]),
        button("NothankButton", 0, -1110, 420, 100, "#9E9E9E", "NO THANKS",
               [call(root, "UIBonusLevel", "OnNothankClick")]),
    ]
    fields = {
        "aliveAfterClose": True,
        "animation": ref(root + "/Canvas/Panel", "PopupPoppingAnimation"),
        "capture": ref(root + "/Canvas/Panel/Capture", "Image"),
        "playButton": ref(root + "/Canvas/Panel/PlayButton", "Button"),
        "nothankButton": ref(root + "/Canvas/Panel/NothankButton", "Button"),
    }
    screen = node(root, [{"type": "UIBonusLevel", "fields": fields}],
                  [canvas([panel(root, "UIBonusLevel", 900, 1200, "BONUS LEVEL", "#FF8A3D", body)], 110)])
    return {"roots": [screen]}


def main():
    for name, scene in (("Settings", settings()), ("BonusLevelPopup", bonus_level())):
        with open("assets/Scenes/" + name + ".scene.json", "w") as out:
            json.dump(scene, out, indent=2)
            out.write("\n")


if __name__ == "__main__":
    main()
