"""The JSON shapes the content generators write: templates, their nodes and components, references and
materials, under the content root. Import it from a generator run at the repository root."""
import json
import os

ROOT = "assets/Resources/"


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


def canvas(children, order):
    """A screen's canvas, laid out on the 1080 x 1920 reference and drawn in `order` among the others."""
    return node("Canvas", [comp("Canvas", sortingOrder=order, scaleMode="ScaleWithScreenSize",
                                referenceResolution=[1080, 1920], matchWidthOrHeight=0.5)], children)


def root(components=(), children=(), **kw):
    n = node("", components, children, **kw)
    del n["name"]
    return n
