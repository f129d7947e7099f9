#!/usr/bin/env python3
"""Writes the tutorial overlay's window template, resources/UI/Prefabs/NewVersion/Panel_Guide.json.

Sizes are design units (1080 x 1920); the "Design" node scales them to the interface canvas
(648 units wide, so 0.6). Colours name the look's tokens. The window's code finds its parts by
path: bg (outside Design, so it covers the whole screen), Design/txtPanel/txtContent, Design/txtPanel/tipTxtContent,
Design/fingerPanel/fingerImg, Design/comPaintOneAni. Run from the repository root:
python3 tools/ui-templates/panel_guide.py (the output is byte-identical for the same input)."""
import json
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "resources/UI/Prefabs/NewVersion/Panel_Guide.json"
DESIGN_SCALE = 0.6
PANEL_W = 888


def rt(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0), euler=None):
    if amax is None:
        amax = amin
    p = {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if euler is not None:
        p["localEulerAngles"] = [0, 0, euler]
    return {"type": "RectTransform", "properties": p}


def stretch(pos=(0, 0), size=(0, 0)):
    return rt((0, 0), (1, 1), (0.5, 0.5), pos, size)


def img(color, sprite=None, sliced=False, raycast=False):
    p = {"color": color, "raycastTarget": raycast}
    if sprite:
        p["sprite"] = "ui_main/" + sprite
        if sliced:
            p["type"] = "Sliced"
    return {"type": "Image", "properties": p}


def text(size, color, bold=False):
    return {"type": "Text", "properties": {
        "text": "", "fontSize": size, "fontStyle": "Bold" if bold else "Normal",
        "alignment": "MiddleCenter", "color": color, "raycastTarget": False,
        "lineSpacing": 1.1, "verticalOverflow": "Overflow"}}


def node(name, comps, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = comps
    if children:
        n["children"] = children
    return n


# The full-screen background of the first-entry step: a light shade over the picture that
# takes the tap anywhere.
bg = node("bg", [stretch(), img("#0000004D", raycast=True), {"type": "Button"}], active=False)

# The text panel hangs below the painting screen's top bar (back button, progress ring); the
# code sets its height around the label and its y per step.
txt_panel = node("txtPanel", [rt((0.5, 1), (0.5, 1), (0.5, 1), (0, -264), (PANEL_W, 200))], [
    node("Shadow", [stretch((0, -8), (96, 96)), img("@shadow", "shadow_32", True)]),
    node("Card", [stretch(), img("@surface", "rounded_rect_32", True)]),
    node("txtContent", [rt((0, 1), (1, 1), (0.5, 1), (0, -40), (-96, 120)), text(38, "@text")]),
    node("tipTxtContent", [rt((0, 0), (1, 0), (0.5, 0), (0, 32), (-96, 44)),
                           text(30, "@text-muted", bold=True)], active=False),
], active=False)

# The pointer: a ring on the target and, up and to its left, a round badge with a chevron
# pointing at the ring, bobbing (the code moves fingerImg's local y by -50 and back). Up and
# left keeps it clear of the stacked hint and pot buttons at the right edge; the code mirrors
# fingerImg for a target in the left half of the screen.
finger = node("fingerPanel", [rt(size=(0, 0))], [
    node("targetRing", [rt(size=(132, 132)), img("@primary", "ring_128")]),
    node("fingerImg", [rt(pos=(0, 0), size=(112, 112))], [
        node("pointer", [rt(pos=(-140, 100), size=(112, 112))], [
            node("shadow", [rt(pos=(0, -6), size=(124, 124)), img("@shadow", "circle_128")]),
            node("disc", [rt(size=(112, 112)), img("@primary", "circle_128")]),
            node("chevron", [rt(size=(64, 64), euler=-45), img("@surface", "icon_more")]),
        ]),
    ]),
], active=False)

# The celebration of the first completed colour area, a sparkle on the text panel's top left
# corner (clear of the back button and the notice bubble above).
celebration = node("comPaintOneAni", [
    rt((0.5, 1), (0.5, 1), (0.5, 0.5), (-400, -250), (140, 140)),
    img("@reward", "icon_particles"),
    {"type": "FrameAnimationPlayer", "properties": {
        "Fps": 8, "loopType": "Once",
        "imgFrames": ["ui_main/icon_particles", "ui_main/star", "ui_main/icon_new",
                      "ui_main/star", "ui_main/icon_particles"]}},
], active=False)

design = node("Design", [{"type": "RectTransform", "properties": {
    "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
    "anchoredPosition": [0, 0], "sizeDelta": [1080, 1920],
    "localScale": [DESIGN_SCALE, DESIGN_SCALE, 1]}}], [finger, txt_panel, celebration])

root = node("Panel_Guide", [stretch(), {"type": "Canvas", "properties": {"overrideSorting": True}},
                            {"type": "GraphicRaycaster"}], [bg, design])

OUT.write_text(json.dumps(root, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
