#!/usr/bin/env python3
"""Writes the templates of the completion screen and the picture detail popup.

    python3 tools/ui-templates/showcase_windows.py

Measures are written at the design resolution (1080 x 1920) and scaled to the root canvas's
reference width (648): one design unit is 0.6 canvas units. Colours are the look's tokens.
The output is byte-identical on every run; edit this file, not the JSON.
"""
import json
import os

K = 648 / 1080  # canvas units per design unit
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "resources", "UI", "Prefabs", "NewVersion")


def d(*values):
    return [round(v * K, 2) for v in values]


def node(name, components, children=(), active=True):
    n = {"name": name, "layer": "UI"}
    if not active:
        n["active"] = False
    n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=None, pos=(0, 0), size=(0, 0)):
    p = {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min)}
    if pivot is not None:
        p["pivot"] = list(pivot)
    p["anchoredPosition"] = d(*pos)
    p["sizeDelta"] = d(*size)
    return {"type": "RectTransform", "properties": p}


def stretch(inset=0, offset=(0, 0)):
    return rect((0, 0), (1, 1), pos=offset, size=(-2 * inset, -2 * inset))


def image(color, sprite=None, sliced=False, raycast=False):
    p = {}
    if sprite:
        p["sprite"] = "ui_main/" + sprite
        if sliced:
            p["type"] = "Sliced"
    p["color"] = color
    p["raycastTarget"] = raycast
    return {"type": "Image", "properties": p}


def text(value, size, color, bold=False, align="MiddleCenter", wrap=False):
    p = {"text": value, "fontSize": round(size * K), "alignment": align, "color": color,
         "raycastTarget": False}
    if bold:
        p["fontStyle"] = "Bold"
    if wrap:
        p["horizontalOverflow"] = "Wrap"
    return {"type": "Text", "properties": p}


BUTTON = {"type": "Button"}


def round_button(name, icon, caption, x):
    """A 144 round button with its icon and a caption under it."""
    return node(name, [rect((0.5, 1), pivot=(0.5, 1), pos=(x, 0), size=(144, 200)),
                       image([1, 1, 1, 0], raycast=True), BUTTON], [
        node("bg", [rect((0.5, 1), pivot=(0.5, 1), size=(144, 144)),
                    image("@surface", "circle_128")]),
        node("icon", [rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, -72), size=(64, 64)),
                      image("@primary", icon)]),
        node("lb_caption", [rect((0.5, 0), pivot=(0.5, 0), size=(200, 44)),
                            text(caption, 30, "@text-muted")]),
    ])


def continue_pill(name, label):
    return node(name, [rect((0.5, 0), pivot=(0.5, 0), size=(720, 120)),
                       image("@primary", "pill_120", sliced=True, raycast=True), BUTTON], [
        node("lb_label", [stretch(), text(label, 42, "@surface", bold=True)]),
    ])


def picture_frame(images):
    """The card that flies: shadow, card, the pictures, and the skip area over them."""
    return node("picGo", [rect(size=(900, 900))], [
        node("shadow", [rect((0, 0), (1, 1), pos=(0, -8), size=(72 + 32, 72 + 32)),
                        image("@shadow", "shadow_32", sliced=True)]),
        node("card", [rect((0, 0), (1, 1), size=(32, 32)),
                      image("@surface", "rounded_rect_32", sliced=True)]),
        *images,
        node("playToend", [stretch(), image([1, 1, 1, 0], raycast=True), BUTTON]),
    ])


def raw_image(name, active=True):
    return node(name, [stretch(), {"type": "RawImage", "properties": {"color": [1, 1, 1, 1],
                                                                       "raycastTarget": False}}],
                active=active)


def theme_description():
    return node("uiTheamDes", [rect(pos=(0, -580), size=(900, 170))], [
        node("defaultUITheamDes", [stretch(), image("@surface", "rounded_rect_32", sliced=True,
                                                    raycast=True), BUTTON], [
            node("lb_des", [stretch(24), text("", 34, "@text-muted", wrap=True)]),
        ]),
    ], active=False)


def window_root(name, children):
    return node(name, [
        {"type": "RectTransform", "properties": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                 "sizeDelta": [0, 0]}},
        {"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": 0}},
        {"type": "GraphicRaycaster"},
    ], children)


def button_bar(buttons, go_label):
    return node("handelGo", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 80), size=(984, 380))],
                buttons + [continue_pill("goBtn", go_label)])


def finish_window():
    return window_root("Panel_finish1", [
        node("bgImg", [stretch(), image("@background", raycast=True)]),
        node("lb_title", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -150), size=(960, 120)),
                          text("Well done!", 60, "@text", bold=True)], active=False),
        node("picRoot", [rect(pos=(0, 100), size=(900, 900))], [
            picture_frame([raw_image("pic_high")]),
            theme_description(),
            node("dynamicDesRoot", [rect(pos=(0, -580), size=(900, 170))]),
        ]),
        button_bar([
            round_button("saveBtn", "icon_save", "Save", -220),
            round_button("recordBtn", "icon_replay", "Replay", 0),
            round_button("shareBtn", "icon_share", "Share", 220),
        ], "Continue"),
    ])


def detail_window():
    return window_root("Panel_Detail1", [
        node("bgImg", [stretch(), image("@background", raycast=True)]),
        node("backBtn", [rect((0, 1), pivot=(0.5, 0.5), pos=(48 + 56, -40 - 56), size=(112, 112)),
                         image([1, 1, 1, 0], raycast=True), BUTTON], [
            node("backBtnBg", [rect(size=(112, 112)), image("@surface", "circle_128")]),
            node("icon", [rect(size=(64, 64)), image("@text", "icon_back")]),
        ]),
        node("picRoot", [rect(pos=(0, 100), size=(900, 900))], [
            picture_frame([raw_image("pic_low"), raw_image("pic_high", active=False)]),
            node("noticeText", [rect(pos=(0, -510), size=(900, 60)),
                                text("", 38, "@text-muted")]),
            theme_description(),
            node("dynamicDesRoot", [rect(pos=(0, -580), size=(900, 170))]),
        ]),
        button_bar([
            round_button("deleteBtn", "icon_delete", "Delete", -392),
            round_button("saveBtn", "icon_save", "Save", -196),
            round_button("recordBtn", "icon_play", "Replay", 0),
            round_button("shareBtn", "icon_share", "Share", 196),
            round_button("tryAgainBtn", "icon_replay", "Restart", 392),
        ], "Continue"),
    ])


def main():
    os.makedirs(OUT, exist_ok=True)
    for window in (finish_window(), detail_window()):
        path = os.path.join(OUT, window["name"] + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(window, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
