#!/usr/bin/env python3
"""Writes the critters (frog, gem chicken, space debris, land animal), the kickable props (box, vase,
crate, ball), the gas barrel and its gas cloud, their animation controllers and materials, the popup's
show clip and the developer level Levels/Test_Critters, in the flat-colour placeholder style of the rest
of the content.

Deterministic: run it from the repository root; its outputs are committed.
"""
import json
import struct
import zlib

from content_json import ROOT, comp, material, node, ref, root, write

TRIGGER, PROP, DAMAGE, DEBRIS, ENEMY = 14, 18, 19, 27, 13


def instance(template, name, position, rotation=None, overrides=None):
    n = {"template": template, "name": name, "position": list(position)}
    if rotation is not None:
        n["rotation"] = list(rotation)
    if overrides:
        n["overrides"] = overrides
    return n


def mesh(shape, materials):
    return [comp("MeshFilter", mesh={"asset": "Builtin/" + shape}),
            comp("MeshRenderer", materials=[{"asset": m} for m in materials])]


def shape(name, kind, mat, position=(0, 0, 0), scale=1, rotation=None, extra=(), children=(), **kw):
    mats = mat if isinstance(mat, list) else [mat]
    return node(name, mesh(kind, mats) + list(extra), children, position=position, scale=scale,
                rotation=rotation, **kw)


def particles(name, colour, rate=0.0, loop=True, play=True, lifetime=0.5, speed=1.5, size=0.06,
              duration=1.0, most=200, mat="Fx/Spark", children=(), **kw):
    return node(name, [comp("ParticleSystem", playOnAwake=play, loop=loop, duration=duration,
                            rateOverTime=rate, startLifetime=lifetime, startSpeed=speed, startSize=size,
                            startColor=colour, maxParticles=most),
                       comp("ParticleSystemRenderer", materials=[{"asset": mat}])], children, **kw)


def burst(name, colour, **kw):
    """A one-shot puff: a fifth of a second of emission."""
    return particles(name, colour, rate=80, loop=False, duration=0.2, lifetime=0.6, speed=1.8, size=0.09, **kw)


def materials():
    material("Critters/FrogSkin", "#7CB342")
    material("Critters/FrogEye", "#FFF59D")
    material("Critters/LilyPad", "#2E7D32")
    material("Critters/Ripple", "#E1F5FEA0", shader="unlit_transparent")
    material("Critters/Water", "#4FC3F7")
    material("Critters/ChickenBody", "#FAFAFA")
    material("Critters/ChickenComb", "#E53935")
    material("Critters/ChickenBeak", "#FFB300")
    material("Critters/Meat", "#8E24AA")
    material("Critters/MeatBone", "#ECEFF1")
    material("Critters/Cow", "#F5F5F5")
    material("Critters/CowSpot", "#3E2723")
    material("Critters/FloatingGuard", "#FFFFFF")
    material("Materials/KickBox", "#A1887F")
    material("Materials/Vase", "#4DB6AC")
    material("Materials/VaseBroken", "#00796B")
    material("Materials/Crate", "#8D6E63")
    material("Materials/KickBall", "#FF7043")
    material("Materials/GasBarrel", "#9CCC65")
    material("Materials/GasBarrelBand", "#33691E")
    material("Materials/GasCloud", "#C0CA3380", shader="unlit_transparent")


def trigger_controller(path, clips, states, default, triggers):
    write(path, {
        "kind": "controller",
        "parameters": [{"name": t, "type": "trigger"} for t in triggers],
        "clips": clips,
        "states": states,
        "anyState": [{"to": t, "conditions": [{"parameter": t, "mode": "if"}]} for t in triggers],
        "defaultState": default})


def anim_controllers():
    # The frog stretches its legs while it leaps.
    write("Anim/Frog.anim.json", {
        "kind": "controller",
        "parameters": [{"name": "Impact", "type": "trigger"}],
        "clips": [{"name": "Leap", "length": 0.5, "loop": True,
                   "tracks": [{"path": "Body", "property": "localScale",
                               "keys": [[0, 0.3, 0.2, 0.34], [0.25, 0.26, 0.24, 0.42], [0.5, 0.3, 0.2, 0.34]]}]}],
        "states": [{"name": "Leap", "clip": "Leap"}],
        "defaultState": "Leap"})
    # The lily pad bobs, and dips when the frog pushes off it.
    trigger_controller("Anim/FrogFloat.anim.json", [
        {"name": "Bob", "length": 2, "loop": True,
         "tracks": [{"path": "Pad", "property": "localPosition",
                     "keys": [[0, 0, 0.01, 0], [1, 0, 0.03, 0], [2, 0, 0.01, 0]]}]},
        {"name": "Impact", "length": 0.4, "loop": False,
         "tracks": [{"path": "Pad", "property": "localPosition",
                     "keys": [[0, 0, 0.01, 0], [0.15, 0, -0.03, 0], [0.4, 0, 0.01, 0]]}]}],
        [{"name": "Bob", "clip": "Bob"},
         {"name": "Impact", "clip": "Impact", "transitions": [{"to": "Bob", "exitTime": 1}]}],
        "Bob", ["Impact"])
    # Idle pecks, Run bobs the body, Fly flaps the wings.
    trigger_controller("Anim/Chicken.anim.json", [
        {"name": "Idle", "length": 1, "loop": True,
         "tracks": [{"path": "Head", "property": "localEulerAngles",
                     "keys": [[0, 0, 0, 0], [0.5, 30, 0, 0], [1, 0, 0, 0]]}]},
        {"name": "Run", "length": 0.3, "loop": True,
         "tracks": [{"path": "Body", "property": "localPosition",
                     "keys": [[0, 0, 0.2, 0], [0.15, 0, 0.24, 0], [0.3, 0, 0.2, 0]]}]},
        {"name": "Fly", "length": 0.2, "loop": True,
         "tracks": [{"path": "WingL", "property": "localEulerAngles",
                     "keys": [[0, 0, 0, 0], [0.1, 0, 0, 60], [0.2, 0, 0, 0]]},
                    {"path": "WingR", "property": "localEulerAngles",
                     "keys": [[0, 0, 0, 0], [0.1, 0, 0, -60], [0.2, 0, 0, 0]]}]}],
        [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"}, {"name": "Fly", "clip": "Fly"}],
        "Idle", ["Run", "Idle", "Fly"])
    # The streak popup's show clip starts the popup's own pop-and-fade as it begins.
    write("Anim/KillStreakShow.anim.json", {
        "kind": "controller",
        "clips": [{"name": "Show", "length": 1.9, "loop": False,
                   "events": [{"time": 0, "function": "TextEffect"}]}],
        "states": [{"name": "Show", "clip": "Show"}],
        "defaultState": "Show"})


def frog():
    model = node("Model", [comp("Animator", enabled=False, controller={"asset": "Anim/Frog"})], [
        shape("Body", "Sphere", "Critters/FrogSkin", (0, 0.1, 0), (0.3, 0.2, 0.34)),
        shape("EyeL", "Sphere", "Critters/FrogEye", (-0.07, 0.2, 0.1), 0.08),
        shape("EyeR", "Sphere", "Critters/FrogEye", (0.07, 0.2, 0.1), 0.08)],
        position=(0, 0.04, 0))
    write("Critters/Frog.tpl.json", root(
        [comp("SphereCollider", isTrigger=True, radius=1.0),
         comp("Frog", model=ref("Model"), jumpTransform=ref("JumpSpot"), jumpDuration=1, waterTouch=0.8,
              animator=ref("Model", "Animator"), beoAnimator=ref("Float", "Animator"),
              triggerCollider=ref("", "SphereCollider"), ripple=ref("Ripple"), waterFX=ref("WaterFx"))],
        [node("Float", [comp("Animator", controller={"asset": "Anim/FrogFloat"})],
              [shape("Pad", "Cylinder", "Critters/LilyPad", (0, 0.01, 0), (0.5, 0.01, 0.5))]),
         model,
         node("JumpSpot", position=(0, 0, 1.2)),
         shape("Ripple", "Cylinder", "Critters/Ripple", (0, 0.015, 0), (0.8, 0.005, 0.8), active=False),
         burst("WaterFx", "#B3E5FC", active=False)],
        layer=TRIGGER))


def gem_chicken():
    model = node("Model", [comp("Animator", controller={"asset": "Anim/Chicken"})], [
        shape("Body", "Sphere", "Critters/ChickenBody", (0, 0.2, 0), (0.26, 0.24, 0.32)),
        node("Head", children=[
            shape("Skull", "Sphere", "Critters/ChickenBody", (0, 0.38, 0.12), 0.14),
            shape("Comb", "Cube", "Critters/ChickenComb", (0, 0.47, 0.12), (0.03, 0.06, 0.08)),
            shape("Beak", "Cube", "Critters/ChickenBeak", (0, 0.37, 0.2), (0.04, 0.03, 0.06))]),
        shape("WingL", "Cube", "Critters/ChickenBody", (-0.14, 0.22, 0), (0.03, 0.12, 0.18)),
        shape("WingR", "Cube", "Critters/ChickenBody", (0.14, 0.22, 0), (0.03, 0.12, 0.18))],
        scale=1)
    write("Critters/GemChicken.tpl.json", root(
        [comp("SphereCollider", isTrigger=True, radius=0.5),
         comp("GamePath", editor_points=[[0, 0, 1.5], [0, 0, 3]], editor_type="One", UsingLookAt=True),
         comp("MovePath", speed=1.0,
              OnComplete=[{"object": "", "component": "GemChicken", "operation": "OnMoveComplete"}]),
         comp("GemChicken", gemTemplate={"template": "Objects/Coin"}, spawnGemRate=0.5, idleStartDuration=1,
              idleCompleteDuration=1, spawnTransform=ref(""), gemDestinalTransform=ref("GemSpot"),
              model=ref("Model"))],
        [model, node("GemSpot", position=(-0.45, 0, -0.3))],
        layer=TRIGGER))


def galaxy_meat():
    write("Critters/GalaxyMeat.tpl.json", root(
        [comp("RigidBody", mass=1, useGravity=False, isKinematic=False),
         comp("SphereCollider", radius=0.25),
         comp("GalaxyMeat", velocity=[0.2, 0, -0.1], rib=ref("", "RigidBody"))],
        [shape("Chunk", "Sphere", "Critters/Meat", scale=(0.5, 0.4, 0.4)),
         shape("Bone", "Cylinder", "Critters/MeatBone", (0.3, 0, 0), (0.08, 0.2, 0.08), rotation=(0, 0, 90))],
        layer=DEBRIS))


def land_animal():
    spots = [shape("Spot%d" % i, "Sphere", "Critters/CowSpot", p, 0.18)
             for i, p in enumerate([(-0.2, 0.5, 0.1), (0.21, 0.45, -0.15), (0.1, 0.55, 0.3)])]
    write("Critters/LandAnimal.tpl.json", root(
        [comp("LandAnimal")],
        [shape("Body", "Capsule", "Critters/Cow", (0, 0.45, 0), (0.4, 0.3, 0.4), rotation=(90, 0, 0)),
         shape("Head", "Cube", "Critters/Cow", (0, 0.6, 0.5), (0.25, 0.25, 0.3))] + spots +
        [shape("Leg%d" % i, "Cylinder", "Critters/Cow", (x, 0.15, z), (0.07, 0.15, 0.07))
         for i, (x, z) in enumerate([(-0.14, -0.3), (0.14, -0.3), (-0.14, 0.3), (0.14, 0.3)])]))


def floating_guard():
    """A guard model drifting as decoration: tinted in the guards' red when made."""
    write("Critters/FloatingGuard.tpl.json", root(
        [comp("SetFloatingReman", renderers=[ref("Body", "MeshRenderer"), ref("Cap", "MeshRenderer")],
              randomColors=["#E53935", "#FB8C00", "#F4511E"]),
         comp("Rotate", speed=[0, 40, 20])],
        [shape("Body", "Capsule", "Critters/FloatingGuard", (0, 0, 0), (0.34, 0.4, 0.34)),
         shape("Cap", "Cylinder", "Critters/FloatingGuard", (0, 0.42, 0), (0.3, 0.05, 0.3))]))


def piece(name, mat, position, size):
    return shape(name, "Cube", mat, position, size, layer=DEBRIS,
                 extra=[comp("BoxCollider"), comp("RigidBody", mass=0.5)])


def shatter(mat, size, count):
    offsets = [(-0.1, 0.1, -0.1), (0.1, 0.1, -0.1), (-0.1, 0.1, 0.1), (0.1, 0.1, 0.1), (0, 0.3, 0), (0, 0.2, 0.12)]
    return node("Shatter", [comp("Shatter")],
                [piece("Piece%d" % i, mat, o, size) for i, o in enumerate(offsets[:count])], active=False)


def prop_body(mass, collider):
    return [collider, comp("RigidBody", mass=mass, useGravity=True, isKinematic=False)]


def kick_props():
    box = comp("BoxCollider", center=[0, 0.2, 0], size=[0.4, 0.4, 0.4])
    write("Objects/KickBox.tpl.json", root(
        prop_body(2, box) + [comp("BabyKick", shattedModel=False)],
        [shape("Model", "Cube", "Materials/KickBox", (0, 0.2, 0), 0.4), shatter("Materials/KickBox", 0.16, 6)],
        layer=PROP))
    vase = comp("CapsuleCollider", center=[0, 0.25, 0], radius=0.15, height=0.5)
    write("Objects/KickVase.tpl.json", root(
        prop_body(1, vase) + [comp("BabyKick", shattedModel=True, beforeModel=ref("Before"), afterModel=ref("After"))],
        [node("Before", children=[
            shape("Belly", "Sphere", "Materials/Vase", (0, 0.18, 0), (0.3, 0.34, 0.3)),
            shape("Neck", "Cylinder", "Materials/Vase", (0, 0.4, 0), (0.12, 0.08, 0.12))]),
         node("After", children=[
             shape("Base", "Cylinder", "Materials/VaseBroken", (0, 0.05, 0), (0.28, 0.05, 0.28))], active=False),
         shatter("Materials/Vase", 0.1, 4)],
        layer=PROP))
    crate = comp("BoxCollider", center=[0, 0.25, 0], size=[0.5, 0.5, 0.5])
    write("Objects/Crate.tpl.json", root(
        prop_body(3, crate) + [comp("BabyKick")],
        [shape("Model", "Cube", "Materials/Crate", (0, 0.25, 0), 0.5),
         shape("Band", "Cube", "Materials/KickBox", (0, 0.25, 0), (0.52, 0.1, 0.52))],
        layer=PROP, tag="Block"))
    ball = comp("SphereCollider", center=[0, 0.2, 0], radius=0.2)
    write("Objects/KickBall.tpl.json", root(
        prop_body(1, ball) + [comp("BabyKick"), comp("BreakGlass")],
        [shape("Model", "Sphere", "Materials/KickBall", (0, 0.2, 0), 0.4)],
        layer=PROP))


def gas():
    write("Fx/GasArea.tpl.json", root(
        [comp("SphereCollider", isTrigger=True, radius=1.0),
         comp("RigidBody", isKinematic=True, useGravity=False),
         comp("HitEnemyCollider", damageAmount=1)],
        [shape("Cloud", "Sphere", "Materials/GasCloud", (0, 0.1, 0), (2.0, 0.5, 2.0)),
         particles("Fumes", "#D4E157", rate=40, loop=False, duration=0.2, lifetime=1.2, speed=0.6, size=0.3)],
        layer=DAMAGE, scale=1.2))
    fragments = [piece("Fragment%d" % i, "Materials/GasBarrel", (x, 0.3, z), 0.12)
                 for i, (x, z) in enumerate([(-0.1, 0), (0.1, 0), (0, 0.1), (0, -0.1), (0, 0)])]
    write("Objects/GasBarrel.tpl.json", root(
        [comp("CapsuleCollider", center=[0, 0.3, 0], radius=0.2, height=0.6),
         comp("RigidBody", mass=4, useGravity=True, isKinematic=False),
         comp("GasBomb", explostionFx=ref("Explosion"), damageCollider=ref("GasArea"),
              fragmentExplosion=ref("Fragments"), rib=ref("", "RigidBody"))],
        [shape("Drum", "Cylinder", "Materials/GasBarrel", (0, 0.3, 0), (0.4, 0.3, 0.4)),
         shape("Band", "Cylinder", "Materials/GasBarrelBand", (0, 0.3, 0), (0.42, 0.04, 0.42)),
         burst("Explosion", "#CDDC39", active=False),
         node("Fragments", [comp("FragmentExplosion", ignoreCollider=ref("", "CapsuleCollider"))], fragments,
              active=False),
         dict(instance("Fx/GasArea", "GasArea", (0, 0, 0)), active=False)],
        layer=PROP))


def carve_circle(name, position, radius):
    return node(name, [comp("CircleCarve", disableAfterCarve=True)], position=position, scale=(radius, 1, radius))


def carve_rect(name, position, width, depth):
    return node(name, [comp("RectangleCarve", disableAfterCarve=True)], position=position, scale=(width, depth, 1))


def lake(name, position, outline):
    return node(name, [comp("MeshFilter"), comp("MeshRenderer", materials=[{"asset": "Critters/Water"}]),
                       comp("LineRenderer"),
                       comp("Lake", disableAfterCarve=False, path=ref(name + "/Path", "GamePath"), meshFilter=ref(name, "MeshFilter"),
                            blockFilter=ref(name + "/Block", "MeshFilter"), lineRender=ref(name, "LineRenderer"))],
                [node("Path", [comp("GamePath", editor_points=outline, editor_type="Loop", UsingLookAt=False)]),
                 node("Block", [comp("MeshFilter")])],
                position=position)


def test_level():
    """One of each critter and prop along a carved lane: a lake with its frog, the gem chicken's run,
    the kick props, a gas barrel between two post guards, debris drifting and animals beside the strip."""
    write("Levels/Test_Critters.tpl.json", root(
        [comp("Field", scale=1, length=3, grassSkin={"asset": "Grass/Meadow"}),
         comp("Level", sideColor=[0.4, 0.64, 0.3, 1], field=ref(""), shipName="Ship")],
        [node("Carve", children=[
            carve_circle("Start", (0, 0, -1.5), 1.0),
            carve_rect("Lane", (0, 0, 7), 1.2, 16),
            carve_circle("GuardPost", (1.2, 0, 11.5), 0.7)]),
         lake("Pond", (-1.6, 0, 3.5), [[-0.7, 0, -0.9], [0.7, 0, -0.9], [0.8, 0, 0.9], [-0.7, 0, 1.0]]),
         node("Squad", children=[
             instance("Characters/Baby", "Baby1", (0, 0, -1.5)),
             instance("Characters/Baby", "Baby2", (-0.3, 0, -1.8)),
             instance("Characters/Baby", "Baby3", (0.3, 0, -1.8))]),
         node("Critters", children=[
             instance("Critters/Frog", "Frog", (-0.75, 0, 3.3), rotation=(0, -90, 0)),
             instance("Critters/GemChicken", "GemChicken", (0.45, 0, 5)),
             instance("Critters/GalaxyMeat", "GalaxyMeat", (3.2, 1.5, 8)),
             instance("Critters/LandAnimal", "Cow", (-3.6, 0, 6), rotation=(0, 60, 0)),
             instance("Critters/FloatingGuard", "FloatingGuard", (3.4, 1.0, 4))]),
         node("Props", children=[
             instance("Objects/KickBox", "KickBox", (0, 0, 7.5)),
             instance("Objects/KickVase", "KickVase", (-0.4, 0, 8.5)),
             instance("Objects/Crate", "Crate", (0.4, 0, 9)),
             instance("Objects/KickBall", "KickBall", (0, 0, 10)),
             instance("Objects/GasBarrel", "GasBarrel", (0.5, 0, 11.5))]),
         node("Enemies", children=[
             instance("Characters/Guard", "Guard", (1.2, 0, 11.8), rotation=(0, 180, 0),
                      overrides=[{"object": "", "component": "RedMan", "fields": {"stayMan": True}}]),
             instance("Characters/Guard", "Guard2", (0.1, 0, 12.3), rotation=(0, 180, 0),
                      overrides=[{"object": "", "component": "RedMan", "fields": {"stayMan": True}}])])]))


def png(path, width, height, pixel):
    """A plain RGB PNG; pixel(x, y) gives (r, g, b)."""
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    with open(ROOT + path, "wb") as f:
        f.write(data)


def guard_art():
    """The guard's body texture (red overalls with darker stitching) and the corpse's two-part torso: the
    bone at the cut ends, the flesh around."""
    png("Textures/GuardBody.png", 16, 16,
        lambda x, y: (150, 30, 36) if (x + y) % 8 == 0 or y in (7, 8) else (219, 63, 74))
    material("Materials/CorpseBone", "#ECEFF1")
    material("Materials/CorpseFlesh", "#FFFFFF")
    h = 0.5
    faces = [  # outward normal, then four corners going clockwise seen from outside
        ((0, 1, 0), [(-h, h, -h), (-h, h, h), (h, h, h), (h, h, -h)]),
        ((0, -1, 0), [(-h, -h, h), (-h, -h, -h), (h, -h, -h), (h, -h, h)]),
        ((0, 0, 1), [(h, -h, h), (h, h, h), (-h, h, h), (-h, -h, h)]),
        ((0, 0, -1), [(-h, -h, -h), (-h, h, -h), (h, h, -h), (h, -h, -h)]),
        ((1, 0, 0), [(h, -h, -h), (h, h, -h), (h, h, h), (h, -h, h)]),
        ((-1, 0, 0), [(-h, -h, h), (-h, h, h), (-h, h, -h), (-h, -h, -h)])]
    vertices, normals, uv, bone, flesh = [], [], [], [], []
    for i, (normal, corners) in enumerate(faces):
        base = len(vertices)
        vertices += [list(c) for c in corners]
        normals += [list(normal)] * 4
        uv += [[0, 0], [0, 1], [1, 1], [1, 0]]
        (bone if i < 2 else flesh).extend([base, base + 1, base + 2, base, base + 2, base + 3])
    write("Meshes/CorpseTorso.mesh.json",
          {"name": "CorpseTorso", "vertices": vertices, "uv": uv, "normals": normals, "subMeshes": [bone, flesh]})


def rewrite(path, change):
    """Loads a template another script or hand keeps, changes it and writes it back in its own layout."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    tree = json.loads(text)
    change(tree)
    indent = len(text.split("\n")[1]) - len(text.split("\n")[1].lstrip(" "))
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(tree, indent=indent, ensure_ascii=False) + ("\n" if text.endswith("\n") else ""))


def child(tree, name):
    return next(c for c in tree.get("children", []) if c.get("name") == name)


def add_component(n, component):
    """Adds the component unless the node already carries one of its type (the script may run twice)."""
    components = n.setdefault("components", [])
    if not any(c["type"] == component["type"] for c in components):
        components.append(component)


LIT = {"asset": "Builtin/lit"}


def guard_tints():
    """The tint components on the guard's and the gunman's models, corpses and death puffs."""
    for name, parts in (("Guard", ["Body", "Cap", "Belt"]), ("Gunman", ["Body"])):
        rewrite(ROOT + "Characters/%s.tpl.json" % name, lambda tree, parts=parts: tint_guard(tree, parts))


def tint_guard(tree, parts):
    add_component(child(tree, "Model"), comp(
        "SetRedmanColor", shader=LIT, bodyShader=LIT, bodyTexture={"asset": "Textures/GuardBody"},
        bodyRender=ref("Model/Body", "MeshRenderer"),
        renderers=[ref("Model/" + p, "MeshRenderer") for p in parts]))
    dead = child(tree, "DeadBody")
    add_component(dead, comp("SetRedmanColor", shader=LIT, bodyShader=LIT))
    tint = {"bone": {"asset": "Materials/CorpseBone"}, "dead": {"asset": "Materials/CorpseFlesh"}}
    if any(c.get("name") == "Torso" for c in dead.get("children", [])):
        for c in child(dead, "Torso")["components"]:
            if c["type"] == "MeshFilter":
                c["fields"]["mesh"] = {"asset": "Meshes/CorpseTorso"}
        tint["deadRender"] = ref("DeadBody/Torso", "MeshRenderer")
    add_component(dead, comp("SetDeadColor", **tint))
    if any(c.get("name") == "DeadFx" for c in tree["children"]):
        puff = child(tree, "DeadFx")
        add_component(puff, comp("SetRedmanColor", shader=LIT, bodyShader=LIT))
        add_component(puff, comp("SetDeadColor", deadPs=ref("DeadFx", "ParticleSystem")))


def streak_popup():
    """The popup plays its show clip, which starts its pop."""
    rewrite(ROOT + "Fx/KillStreakPopup.tpl.json",
            lambda tree: add_component(tree, comp("Animator", controller={"asset": "Anim/KillStreakShow"})))


def main():
    materials()
    guard_art()
    guard_tints()
    streak_popup()
    anim_controllers()
    frog()
    gem_chicken()
    galaxy_meat()
    land_animal()
    floating_guard()
    kick_props()
    gas()
    test_level()


if __name__ == "__main__":
    main()
