#!/usr/bin/env python3
"""Writes the developer scenes, which the game never opens (`meadowraid --scene NAME` starts from one):
DevQuadtree, the quadtree demo seen from above with the marker template Dev/MyTree, and DevTuning, the
tuning panel with the level picker and the coin button. Placeholder layouts on the 1080x1920 reference screen.

Deterministic: run it from the repository root; its outputs are committed.
"""
import json

from content_json import canvas, node, ref


def rt(x=0, y=0, w=100, h=100, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "pivot": [0.5, 0.5], "sizeDelta": [w, h],
                                                "anchoredPosition": [x, y]}}


def stretch():
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}}


def image(colour, raycast=False):
    return {"type": "Image", "fields": {"color": colour, "raycastTarget": raycast}}


def text(value, size=48, colour="#FFFFFF", alignment="MiddleCenter"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": colour, "alignment": alignment,
                                       "raycastTarget": False}}


def label(name, value, size=48, colour="#FFFFFF", place=None, alignment="MiddleCenter"):
    return node(name, [place or stretch(), text(value, size, colour, alignment)])


def button(name, x, y, w, h, colour, caption, extra=(), anchor=(0.5, 1)):
    return node(name, [rt(x, y, w, h, anchor), image(colour, True), {"type": "Button"}] + list(extra),
                [label("Label", caption)])


def my_tree():
    """A small green post: the quadtree demo's marker, its object's position the stored point."""
    model = node("Model", [{"type": "MeshFilter", "fields": {"mesh": {"asset": "Builtin/Cube"}}},
                           {"type": "MeshRenderer", "fields": {"materials": [{"asset": "Materials/Deck"}]}}],
                 position=[0, 0.3, 0], scale=[0.2, 0.6, 0.2])
    return {"components": [{"type": "MyTree"}], "children": [model]}


def dev_quadtree():
    camera = node("Camera", [{"type": "Camera", "fields": {"fieldOfView": 60, "clearFlags": "SolidColor",
                                                            "backgroundColor": "#2B3A2B"}}],
                  tag="MainCamera", position=[0, 17, 0], rotation=[90, 0, 0])
    light = node("Light", [{"type": "Light", "fields": {"type": "Directional", "intensity": 1}}],
                 rotation=[50, -30, 0])
    demo = node("DevQuadtree", [{"type": "QuadtreeTest",
                                 "fields": {"myTreeTemplate": {"template": "Dev/MyTree", "component": "MyTree"}}}],
                [camera, light])
    return {"roots": [demo]}


def dev_tuning():
    root = "DevTuning"
    row = node("SliderRow", [rt(0, 0, 900, 120), image("#00000040"),
                             {"type": "UISlider", "fields": {
                                 "txtName": ref(root + "/Canvas/Panel/Content/SliderRow/Name", "Text"),
                                 "txtNumb": ref(root + "/Canvas/Panel/Content/SliderRow/Number", "Text"),
                                 "slider": ref(root + "/Canvas/Panel/Content/SliderRow/Slider", "Slider")}}], [
        label("Name", "key", 40, place=rt(-300, 0, 280, 100), alignment="MiddleLeft"),
        node("Slider", [rt(80, 0, 420, 60), image("#FFFFFF40", True),
                        {"type": "Slider", "fields": {
                            "fillRect": ref(root + "/Canvas/Panel/Content/SliderRow/Slider/Fill", "RectTransform"),
                            "handleRect": ref(root + "/Canvas/Panel/Content/SliderRow/Slider/Handle",
                                              "RectTransform")}}],
             [node("Fill", [stretch(), image("#5B7FDB")]), node("Handle", [rt(0, 0, 40, 80), image("#FFFFFF")])]),
        label("Number", "0", 40, place=rt(380, 0, 140, 100)),
    ], active=False)
    panel = node("Panel", [rt(0, -200, 1000, 1300), image("#1E1E2EE0", True)], [
        button("SaveButton", -250, -80, 400, 110, "#3CB371", "SAVE"),
        button("LoadButton", 250, -80, 400, 110, "#5B7FDB", "LOAD"),
        node("Content", [rt(0, -200, 960, 1000), {"type": "VerticalLayoutGroup", "fields": {"spacing": 10}}],
             [row]),
    ], active=False)
    toggle = node("ToggleHide", [rt(-300, -120, 360, 110, (0.5, 1)), image("#9E9E9E", True),
                                 {"type": "Toggle", "fields": {"graphic": ref(root + "/Canvas/ToggleHide/Check",
                                                                              "Image")}}],
                  [node("Check", [rt(-140, 0, 60, 60), image("#3CB371")]),
                   label("Label", "TUNING", 44, place=rt(40, 0, 260, 110))])
    coins = button("AddCoinButton", 300, -120, 360, 110, "#FFB300", "+10000", [{"type": "AddCoinButton"}])
    picker = node("LevelSelect", [rt(0, -280, 900, 110, (0.5, 1)), image("#FFFFFF", True),
                                  {"type": "Dropdown", "fields": {
                                      "captionText": ref(root + "/Canvas/LevelSelect/Caption", "Text")}},
                                  {"type": "LevelSelect", "fields": {
                                      "dropdown": ref(root + "/Canvas/LevelSelect", "Dropdown")}}],
                  [label("Caption", "", 40, "#202020")])
    tuning = {"type": "UITuning", "fields": {
        "toggleHide": ref(root + "/Canvas/ToggleHide", "Toggle"),
        "btnSave": ref(root + "/Canvas/Panel/SaveButton", "Button"),
        "btnLoad": ref(root + "/Canvas/Panel/LoadButton", "Button"),
        "TunningPanel": ref(root + "/Canvas/Panel"),
        "sliderTemplate": ref(root + "/Canvas/Panel/Content/SliderRow", "UISlider"),
        "content": ref(root + "/Canvas/Panel/Content", "Transform")}}
    camera = node("Camera", [{"type": "Camera", "fields": {"clearFlags": "SolidColor",
                                                            "backgroundColor": "#2E3440"}}], tag="MainCamera")
    return {"roots": [node(root, [tuning], [camera, canvas([toggle, coins, picker, panel], 10)])]}


def write(path, value):
    with open(path, "w") as out:
        json.dump(value, out, indent=2)
        out.write("\n")


def main():
    write("assets/Resources/Dev/MyTree.tpl.json", my_tree())
    write("assets/Scenes/DevQuadtree.scene.json", dev_quadtree())
    write("assets/Scenes/DevTuning.scene.json", dev_tuning())


if __name__ == "__main__":
    main()
