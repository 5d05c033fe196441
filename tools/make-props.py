#!/usr/bin/env python3
"""Writes the pickup, hazard, prop, cutter and latch templates under assets/Resources/Objects, their
materials and effects, in the flat-colour placeholder style of the rest of the content.

Deterministic: run it from the repository root; its outputs are committed.
"""
import json
import os

ROOT = "assets/Resources/"
TRIGGER, LATCH_HEAD, PROP, DAMAGE, DEBRIS = 14, 11, 18, 19, 27


def write(path, data):
    full = ROOT + path
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def material(path, colour, shader="lit", **extra):
    write(path + ".mat.json", dict({"shader": shader, "color": colour}, **extra))


def ref(path, component=None):
    r = {"object": path}
    if component:
        r["component"] = component
    return r


def comp(kind, enabled=True, **fields):
    c = {"type": kind}
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def node(name, components=(), children=(), position=None, rotation=None, scale=None, layer=None,
         tag=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    if tag:
        n["tag"] = tag
    if layer is not None:
        n["layer"] = layer
    if position is not None:
        n["position"] = list(position)
    if rotation is not None:
        n["rotation"] = list(rotation)
    if scale is not None:
        n["scale"] = scale if isinstance(scale, (int, float)) else list(scale)
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def root(components=(), children=(), **kw):
    n = node("", components, children, **kw)
    del n["name"]
    return n


def mesh(shape, materials):
    return [comp("MeshFilter", mesh={"asset": "Builtin/" + shape}),
            comp("MeshRenderer", materials=[{"asset": m} for m in materials])]


def shape(name, kind, mat, position=(0, 0, 0), scale=1, rotation=None, extra=(), children=(), **kw):
    mats = mat if isinstance(mat, list) else [mat]
    return node(name, mesh(kind, mats) + list(extra), children, position=position, scale=scale,
                rotation=rotation, **kw)


def particles(name, colour, rate=0.0, loop=True, play=True, lifetime=0.5, speed=1.5, size=0.06,
              duration=1.0, most=200, mat="Materials/GrassPuff", children=(), **kw):
    return node(name, [comp("ParticleSystem", playOnAwake=play, loop=loop, duration=duration,
                            rateOverTime=rate, startLifetime=lifetime, startSpeed=speed, startSize=size,
                            startColor=colour, maxParticles=most),
                       comp("ParticleSystemRenderer", materials=[{"asset": mat}])], children, **kw)


def burst(name, colour, **kw):
    """A one-shot puff: a fifth of a second of emission."""
    return particles(name, colour, rate=60, loop=False, duration=0.2, lifetime=0.5, speed=1.8, size=0.08,
                     mat="Fx/Spark", **kw)


def materials():
    material("Materials/Key", "#FFD54F")
    material("Materials/LatchBar", "#8D6E63")
    material("Materials/LatchHead", "#00FF00")
    material("Materials/LatchTrack", "#5D4037")
    material("Materials/Spike", "#B0BEC5")
    material("Materials/SpikeBase", "#455A64")
    material("Materials/Mower", "#E53935")
    material("Materials/MowerBlade", "#CFD8DC")
    material("Materials/Wheel", "#212121")
    material("Materials/Lever", "#9E9E9E")
    material("Materials/LeverKnob", "#F44336")
    material("Materials/GemCart", "#6D4C41")
    material("Materials/Gem", "#26C6DA")
    material("Materials/Puddle", "#2196F3B0", shader="unlit_transparent")
    material("Materials/Propeller", "#90A4AE")
    material("Materials/Crane", "#FFB300")
    material("Materials/Star", "#FFEB3B")
    material("Materials/Food", "#FF7043")
    material("Materials/LampOn", "#FFF59D", shader="unlit")
    material("Materials/LampOff", "#424242")
    material("Materials/LampPost", "#37474F")
    material("Materials/Shard", "#A1887F")
    material("Obstacle", "#FFFFFF", instancing=True)
    material("Obstacle_NoInstancing", "#FFFFFF")
    material("Fx/CoinGlow", "#FFE08240", shader="unlit_transparent")


def key():
    write("Objects/Key.tpl.json", root(
        [comp("SphereCollider", isTrigger=True, radius=0.35),
         comp("Key", fx=ref("PickupFx"), model=ref("Model"))],
        [node("Model", [comp("Rotate", speed=[0, 120, 0])], [
            shape("Bow", "Cylinder", "Materials/Key", (0, 0.38, 0), (0.16, 0.03, 0.16), rotation=(90, 0, 0)),
            shape("Blade", "Cube", "Materials/Key", (0, 0.2, 0), (0.04, 0.28, 0.03)),
            shape("Bit", "Cube", "Materials/Key", (0.05, 0.1, 0), (0.07, 0.04, 0.03)),
        ]),
         burst("PickupFx", "#FFD54F", active=False)],
        layer=TRIGGER))


def coin():
    write("Fx/CoinGlow.tpl.json", root(
        [comp("ParticleSystem", playOnAwake=True, loop=True, rateOverTime=4, startLifetime=0.8,
              startSpeed=0.1, startSize=0.3, startColor="#FFE08260", maxParticles=8),
         comp("ParticleSystemRenderer", materials=[{"asset": "Fx/CoinGlow"}])]))
    write("Objects/Coin.tpl.json", root(
        [comp("SphereCollider", isTrigger=True, radius=0.3),
         comp("Coin", fx=ref("PickupFx"), coinGlowEffect={"template": "Fx/CoinGlow"})],
        [node("Model", [comp("Rotate", speed=[0, 180, 0])], [
            shape("Face", "Cylinder", "Fx/Coin", (0, 0.2, 0), (0.22, 0.02, 0.22), rotation=(90, 0, 0))]),
         burst("PickupFx", "#FFC107", active=False)],
        layer=TRIGGER))


def latch():
    length = 1.6
    bar = node("Bar", [comp("Latch", head=ref("Bar/Head", "SphereCollider"),
                            headRenderer=ref("Bar/Head", "MeshRenderer"),
                            sizeBox=ref("Track", "BoxCollider"), startHitPosTrans=ref("StartHitPos"),
                            endHitPosTrans=ref("EndHitPos"), grassFx=ref("GrassFx", "ParticleSystem"))],
               [shape("Head", "Sphere", ["Materials/LatchBar", "Materials/LatchHead"], scale=0.15,
                      layer=LATCH_HEAD, extra=[comp("SphereCollider", isTrigger=True, radius=2)]),
                shape("Rod", "Cube", "Materials/LatchBar", (0.35, 0, 0), (0.6, 0.06, 0.06))],
               position=(0, 0.15, 0))
    children = [
        bar,
        node("Track", [comp("BoxCollider", isTrigger=True, size=[0.2, 0.1, 1])],
             [shape("Groove", "Cube", "Materials/LatchTrack", (0, -0.04, 0), (0.2, 0.02, 1))],
             position=(-length / 2, 0.05, 0), rotation=(0, 90, 0), scale=(1, 1, length), layer=TRIGGER),
        node("StartHitPos"),
        node("EndHitPos", position=(-length, 0, 0)),
        particles("GrassFx", "#7CB342", position=(-length / 2, 0.05, 0),
                  children=[particles("GrassFxChild", "#C5E1A5", size=0.04)]),
    ]
    write("Objects/Latch.tpl.json", root(children=children))


def wheel(name, x, z):
    return node(name, [comp("Wheel", grassMachine=ref("", "GrassMachine"), wheelTransform=ref(name + "/Tyre"))],
                [shape("Tyre", "Cylinder", "Materials/Wheel", rotation=(0, 0, 90), scale=(0.24, 0.05, 0.24),
                       children=[shape("Hubcap", "Cylinder", "Materials/MowerBlade", (0, 1.1, 0), (0.4, 0.1, 0.4),
                                       extra=[comp("Rotate", speed=[0, 360, 0])])])],
                position=(x, 0.12, z))


def mower():
    """Waits for its switch, 1 ahead and to the left, and drives 3 straight ahead once."""
    write("Objects/Mower.tpl.json", root(
        [comp("GrassMachine", switcher=ref("Switcher", "Switcher"), usingTriger=True, points=[[0, 0, 3]],
              Type="Once", Velocity=5, wheel1=ref("WheelL/Tyre/Hubcap", "Rotate"),
              wheel2=ref("WheelR/Tyre/Hubcap", "Rotate"), audioSource=ref("", "AudioSource")),
         comp("BoxCollider", isTrigger=True, center=[0, 0.2, 0], size=[0.6, 0.4, 0.7]),
         comp("RigidBody", isKinematic=True, useGravity=False),
         comp("AudioSource", clip={"asset": "Sound/mower_loop"}, loop=True, playOnAwake=False)],
        [shape("Body", "Cube", "Materials/Mower", (0, 0.25, -0.05), (0.5, 0.25, 0.6)),
         shape("Handle", "Cube", "Materials/MowerBlade", (0, 0.45, -0.4), (0.4, 0.05, 0.05)),
         wheel("WheelL", -0.3, 0.2), wheel("WheelR", 0.3, 0.2),
         node("Blade", [comp("BoxCollider", isTrigger=True, size=[0.6, 0.2, 0.3]), comp("GrassMachineCollision")],
              [shape("Edge", "Cube", "Materials/MowerBlade", scale=(0.6, 0.03, 0.25))],
              position=(0, 0.08, 0.45), layer=DAMAGE),
         node("Switcher", [comp("BoxCollider", isTrigger=True, center=[0, 0.15, 0], size=[0.6, 0.3, 0.6]),
                           comp("Switcher", num=ref("Switcher/Lever"))],
              [shape("Plate", "Cube", "Materials/Lever", (0, 0.01, 0), (0.6, 0.02, 0.6)),
               shape("Lever", "Cube", ["Materials/Lever", "Materials/LeverKnob"], (0, 0.15, 0), (0.05, 0.3, 0.05))],
              position=(-1, 0, 1), layer=TRIGGER)],
        layer=DAMAGE))


def main():
    materials()
    key()
    coin()
    latch()
    mower()


if __name__ == "__main__":
    main()
