#!/usr/bin/env python3
"""Writes the pickup, hazard, prop, cutter and latch templates under assets/Resources/Objects, their
materials and effects, in the flat-colour placeholder style of the rest of the content.

Deterministic: run it from the repository root; its outputs are committed.
"""
from content_json import comp, material, node, ref, root, write

TRIGGER, LATCH_HEAD, PROP, DAMAGE, DEBRIS = 14, 11, 18, 19, 27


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


def gem_cart():
    gems = [shape("Gem%d" % i, "Sphere", "Materials/Gem", (x, 0.42, z), 0.14)
            for i, (x, z) in enumerate([(-0.12, -0.1), (0.1, -0.05), (0, 0.12), (0.14, 0.15)])]
    write("Objects/GemCart.tpl.json", root(
        [comp("BoxCollider", center=[0, 0.25, 0], size=[0.6, 0.5, 0.7]),
         comp("RigidBody", mass=50, isKinematic=False, useGravity=True),
         comp("GemCart", gemInside=ref("Gems"), glowFx=ref("Glow"), disableAfterFinish=True)],
        [shape("Box", "Cube", "Materials/GemCart", (0, 0.22, 0), (0.6, 0.35, 0.7)),
         node("Gems", children=gems),
         particles("Glow", "#80DEEA", rate=6, lifetime=0.8, speed=0.3, size=0.12, mat="Fx/Spark",
                   position=(0, 0.5, 0))],
        layer=PROP))


def food():
    write("Objects/Food.tpl.json", root(
        [comp("Food")],
        [shape("Bite", "Sphere", "Materials/Food", (0, 0.12, 0), 0.22)]))


def spike_trap():
    spikes = [shape("Spike%d" % i, "Cube", "Materials/Spike", (x, 0.1, z), (0.05, 0.2, 0.05),
                    rotation=(0, 45, 0))
              for i, (x, z) in enumerate([(-0.2, -0.2), (0.2, -0.2), (-0.2, 0.2), (0.2, 0.2), (0, 0)])]
    write("Objects/SpikeTrap.tpl.json", root(
        [comp("SpikeTrap", spike=ref("Spikes"), high=0.25)],
        [shape("Base", "Cube", "Materials/SpikeBase", (0, 0.01, 0), (0.7, 0.02, 0.7)),
         node("Spikes", [comp("RigidBody", isKinematic=True, useGravity=False)], [
             node("Points", [comp("BoxCollider", isTrigger=True, center=[0, 0.12, 0], size=[0.6, 0.2, 0.6]),
                             comp("SpikeDamage")], spikes, layer=DAMAGE)],
              position=(0, -0.24, 0))]))


def slow_puddle():
    write("Fx/SlowPuddle.tpl.json", root(
        [comp("SphereCollider", isTrigger=True, radius=0.6),
         comp("SlowArea", render=ref("Disc", "MeshRenderer"), lifeTime=3)],
        [shape("Disc", "Cylinder", "Materials/Puddle", (0, 0.005, 0), (1.2, 0.005, 1.2))],
        layer=TRIGGER))


def obstacle():
    """A two-coloured block that breaks: the pieces (inactive until then) take the block's colours."""
    def piece(name, x, z):
        return shape(name, "Cube", ["Obstacle", "Obstacle"], (x, 0.15, z), 0.2, layer=DEBRIS,
                     extra=[comp("BoxCollider"), comp("RigidBody", mass=1),
                            comp("Obstacle", colors=["#EF5350", "#FFCA28"])])
    pieces = [piece("Piece%d" % i, x, z) for i, (x, z) in enumerate([(-0.15, -0.15), (0.15, -0.15),
                                                                      (-0.15, 0.15), (0.15, 0.15)])]
    write("Objects/Obstacle2.tpl.json", root(
        [comp("MeshFilter", mesh={"asset": "Builtin/Cube"}),
         comp("MeshRenderer", materials=[{"asset": "Obstacle"}, {"asset": "Obstacle"}]),
         comp("Obstacle", colors=["#EF5350", "#FFCA28"]),
         comp("BoxCollider"),
         comp("ShatterFixColor")],
        [node("Shatter", [comp("Shatter")], pieces, active=False),
         node("Fragments", [comp("FragmentExplosion", ignoreCollider=ref("", "BoxCollider"))],
              [piece("Shard%d" % i, x, 0) for i, x in enumerate([-0.2, 0, 0.2])], active=False)],
        position=(0, 0.3, 0), scale=0.6, layer=PROP))
    write("Objects/Obstacle2_Plain.tpl.json", root(
        [comp("MeshFilter", mesh={"asset": "Builtin/Cube"}),
         comp("MeshRenderer", materials=[{"asset": "Obstacle_NoInstancing"}, {"asset": "Obstacle_NoInstancing"}]),
         comp("Obstacle", colors=["#42A5F5", "#66BB6A"], useInstancing=False),
         comp("BoxCollider")],
        position=(0, 0.3, 0), scale=0.6, layer=PROP))


def anim_controllers():
    write("Anim/Crane.anim.json", {
        "kind": "controller",
        "clips": [{"name": "Lift", "length": 2, "loop": False,
                   "tracks": [{"path": "Hook", "property": "localPosition",
                               "keys": [[0, 0, 1.2, 0.8], [2, 0, 2.2, 0.8]]}]}],
        "states": [{"name": "Lift", "clip": "Lift"}], "defaultState": "Lift"})
    for name, door in (("Ship", "Door"), ("Ship2", "Door")):
        write("Anim/%s.anim.json" % name, {
            "kind": "controller",
            "parameters": [{"name": t, "type": "trigger"} for t in ("Open", "Close", "Fly")],
            "clips": [
                {"name": "Shut", "length": 0.1, "loop": False,
                 "tracks": [{"path": door, "property": "localEulerAngles", "keys": [[0, 0, 0, 0]]}]},
                {"name": "Open", "length": 0.5, "loop": False,
                 "tracks": [{"path": door, "property": "localEulerAngles", "keys": [[0, 0, 0, 0], [0.5, 80, 0, 0]]}]},
                {"name": "Close", "length": 0.3, "loop": False,
                 "tracks": [{"path": door, "property": "localEulerAngles", "keys": [[0, 80, 0, 0], [0.3, 0, 0, 0]]}]},
                {"name": "Fly", "length": 0.7, "loop": False,
                 "tracks": [{"path": "", "property": "localEulerAngles",
                             "keys": [[0, 0, 0, 0], [0.35, -6, 0, 0], [0.7, 0, 0, 0]]}]}],
            "states": [
                {"name": "Shut", "clip": "Shut"},
                {"name": "Open", "clip": "Open"},
                {"name": "Close", "clip": "Close"},
                {"name": "Fly", "clip": "Fly"}],
            "anyState": [
                {"to": "Open", "conditions": [{"parameter": "Open", "mode": "if"}]},
                {"to": "Close", "conditions": [{"parameter": "Close", "mode": "if"}]},
                {"to": "Fly", "conditions": [{"parameter": "Fly", "mode": "if"}]}],
            "defaultState": "Shut"})


def propeller():
    write("Objects/Propeller.tpl.json", root(
        [comp("SphereCollider", isTrigger=True, radius=0.4), comp("Propeller", crane=ref("Crane", "Crane"))],
        [node("Blades", [comp("Rotate", speed=[0, 0, 240])],
              [shape("Blade%d" % i, "Cube", "Materials/Propeller", scale=(0.6, 0.06, 0.02), rotation=(0, 0, a))
               for i, a in enumerate((0, 90))], position=(0, 0.4, 0)),
         node("Crane", [comp("Animator", enabled=False, controller={"asset": "Anim/Crane"}),
                        comp("Crane", anim=ref("Crane", "Animator"))],
              [shape("Mast", "Cube", "Materials/Crane", (0, 1.1, 0), (0.1, 2.2, 0.1)),
               shape("Jib", "Cube", "Materials/Crane", (0, 2.2, 0.4), (0.08, 0.08, 1.0)),
               shape("Hook", "Cube", "Materials/LampPost", (0, 1.2, 0.8), (0.12, 0.12, 0.12))],
              position=(1.2, 0, 0.5))],
        layer=TRIGGER))


def bus_star():
    stars = [shape("Star%d" % i, "Sphere", "Materials/Star", (x, 0.6, 0), 0.18) for i, x in enumerate((-0.4, 0, 0.4))]
    write("Objects/BusStar.tpl.json", root(
        [comp("BusStar", stars=[ref("Star%d" % i) for i in range(3)])], stars))


def flicker_lamp():
    write("Objects/FlickerLamp.tpl.json", root(children=[
        shape("Post", "Cylinder", "Materials/LampPost", (0, 0.3, 0), (0.04, 0.3, 0.04)),
        node("Bulb", [comp("MeshFilter", mesh={"asset": "Builtin/Sphere"}),
                      comp("MeshRenderer", materials=[{"asset": "Materials/LampPost"}, {"asset": "Materials/LampOn"}]),
                      comp("FlickeringLight", materialIdx=1, onMaterial={"asset": "Materials/LampOn"},
                           offMaterial={"asset": "Materials/LampOff"})],
             [node("Light", [comp("Light", type="Point", color="#FFF59D", intensity=1.5, range=1.5)])],
             position=(0, 0.66, 0), scale=0.14)]))


SHIPS = ["Ship", "ShipBoss", "ShipBonus", "ShipTest", "ShipChap1", "ShipChap2", "ShipChap3", "ShipChap4",
         "ShipChap5", "ShipChap6", "ShipChap7", "ShipChap9"]


def ship_model(name, controller, mat, active, cabin):
    parts = [shape("Hull", "Cube", mat, (0, 0.3, 1.6), (1.6, 0.6, 1.4)),
             node("Door", [], [shape("Panel", "Cube", mat, (0, 0.25, 0), (0.6, 0.5, 0.05))], position=(0, 0.05, 0.88)),
             particles("Smoke", "#ECEFF1", rate=40, loop=True, play=False, lifetime=1.2, speed=1.0, size=0.3,
                       mat="Fx/Spark", position=(0, 0.1, 1.6), active=False)]
    if cabin:
        parts.insert(1, shape("Cabin", "Cube", mat, (0, 0.8, 1.8), (0.9, 0.5, 0.8)))
    return node(name, [comp("Animator", controller={"asset": controller})], parts, active=active)


def finishes():
    for ship in SHIPS:
        mat = "Materials/" + ship
        write("Finishes/%s.tpl.json" % ship, root(
            [comp("Finish", finishPos=ref("FinishPos"))],
            [node("FinishPos", position=(0, 0, -0.4)),
             node("Ship", [comp("Ship", inside=ref("Ship/Inside"), shipAnimator=ref("Ship/ModelA", "Animator"),
                                shipAnimator2=ref("Ship/ModelB", "Animator"), NewShip=ship)],
                  [node("Inside", position=(0, 0, 1.2)),
                   ship_model("ModelA", "Anim/Ship", mat, True, True),
                   ship_model("ModelB", "Anim/Ship2", mat, False, False)]),
             shape("Deck", "Cube", "Materials/Deck", (0, -0.01, 0.2), (4.8, 0.02, 4.0), layer=8,
                   extra=[comp("NavElement")]),
             node("Floor", [comp("BoxCollider", size=[4.8, 1.5, 4.0])], position=(0, -0.75, 0.2), layer=9,
                  tag="Ground"),
             node("WinTrigger", [comp("BoxCollider", isTrigger=True, size=[4.8, 0.6, 0.2]),
                                 comp("WinCollision", OnCollision=[
                                     {"object": "Ship", "component": "Ship", "operation": "OpenDoor"}])],
                  position=(0, 0.3, -1.0), layer=TRIGGER)]))


def main():
    materials()
    key()
    coin()
    latch()
    mower()
    gem_cart()
    food()
    spike_trap()
    slow_puddle()
    obstacle()
    anim_controllers()
    propeller()
    bus_star()
    flicker_lamp()
    finishes()


if __name__ == "__main__":
    main()
