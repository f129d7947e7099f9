#!/usr/bin/env python3
"""Writes the popup window templates (resources/UI/Prefabs/...json) made to the interface look.

Run from the repository root: python3 tools/ui-prefabs/write-popup-templates.py
Sizes are design units (1080 x 1920); each window's "Design" node scales them to the
interface canvas (648 units wide, so 0.6). Colours name the look's tokens ("@primary").
The output is byte-identical from run to run.
"""
import json
import os

DESIGN_SCALE = 0.6
ROOT = os.path.join("resources", "UI", "Prefabs")

_ids = set()

# The label's own text is the English wording, so a label reads right before (or without)
# the language table; the agent then translates it by its key.
with open(os.path.join("content", "config", "Language.json"), encoding="utf-8") as _f:
    ENGLISH = {row["c_id"]: row["c_english"] for row in json.load(_f)["Language"]}


def uid(name):
    base = name
    n = 1
    while name in _ids:
        n += 1
        name = f"{base}{n}"
    _ids.add(name)
    return name


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(0, 0), pivot=None, stretch=False, scale=None,
         amin=None, amax=None):
    p = {}
    if stretch:
        p["anchorMin"], p["anchorMax"] = [0, 0], [1, 1]
    else:
        p["anchorMin"] = list(amin or anchor)
        p["anchorMax"] = list(amax or anchor)
    p["pivot"] = list(pivot or (0.5, 0.5))
    p["anchoredPosition"] = list(pos)
    p["sizeDelta"] = list(size)
    if scale is not None:
        p["localScale"] = [scale, scale, 1]
    return {"type": "RectTransform", "properties": p}


def node(name, rt, comps=(), children=(), active=True, rid=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    c = [rt] + list(comps)
    n["components"] = c
    if children:
        n["children"] = list(children)
    return n


def image(color, sprite=None, sliced=False, raycast=None, cid=None):
    p = {"color": color}
    if sprite:
        p["sprite"] = "ui_main/" + sprite
        if sliced:
            p["type"] = "Sliced"
    if raycast is not None:
        p["raycastTarget"] = raycast
    c = {"type": "Image", "properties": p}
    if cid:
        c["id"] = cid
    return c


def text(key, size, color="@text", bold=False, align="MiddleCenter", best=None, lines=1.1):
    p = {"text": ENGLISH[key], "fontSize": size, "fontStyle": "Bold" if bold else "Normal",
         "alignment": align, "color": color, "raycastTarget": False, "lineSpacing": lines}
    if best:
        p.update({"bestFit": True, "bestFitMinSize": best, "bestFitMaxSize": size})
    return [{"type": "Text", "properties": p},
            {"type": "LocalizationAgent", "properties": {"textKey": key, "doOnAwake": True}}]


def label(name, key, size, rt, **kw):
    return node(name, rt, text(key, size, **kw))


def button(cid=None):
    c = {"type": "Button"}
    if cid:
        c["id"] = cid
    return c


def card(name, w, h, children, pos=(0, 0)):
    """A white card with its soft shadow; the named node is the animated body."""
    return node(name, rect(pos=pos, size=(w, h)), [{"type": "CanvasGroup"}], [
        node("Shadow", rect(stretch=True, pos=(0, -8), size=(96, 96)),
             [image("@shadow", "shadow_32", True, raycast=False)]),
        node("Card", rect(stretch=True), [image("@surface", "rounded_rect_32", True)], children),
    ])


def pill(name, key, w, pos, anchor=(0.5, 0), primary=True, icon=None, h=120):
    fg = "@surface" if primary else "@primary"
    bg = image("@primary" if primary else "#FFFFFF00", "pill_120" if primary else None,
               primary)
    kids = []
    if icon:
        kids.append(node("Icon", rect(anchor=(0, 0.5), pos=(72, 0), size=(64, 64)),
                         [image(fg, icon, raycast=False)]))
        kids.append(label("Label", key, 42, rect(stretch=True, pos=(32, 0), size=(-160, 0)),
                          color=fg, bold=True, best=30))
    else:
        kids.append(label("Label", key, 42, rect(stretch=True, size=(-64, 0)), color=fg,
                          bold=True, best=30))
    return node(name, rect(anchor=anchor, pos=pos, size=(w, h), pivot=(0.5, 0)),
                [bg, button()], kids)


def close_button(name="closeBtn"):
    return node(name, rect(anchor=(1, 1), pos=(-24, -24), size=(112, 112), pivot=(1, 1)),
                [image("#FFFFFF00"), button()],
                [node("Icon", rect(size=(56, 56)), [image("@text-muted", "icon_close",
                                                          raycast=False)])])


def window(name, body_children):
    _ids.clear()
    return {
        "name": name,
        "components": [
            rect(stretch=True),
            {"type": "Canvas", "properties": {"overrideSorting": True}},
            {"type": "GraphicRaycaster"},
        ],
        "children": [node("Design", rect(scale=DESIGN_SCALE, size=(1080, 1920)), [],
                          body_children)],
    }


# ---- settings ------------------------------------------------------------------------------

def setting_row(i, path, key, icon, eye_name=None):
    y = -232 - i * 136
    bg_id, btn_id, knob_id = uid(path + "_bg"), uid(path + "_btn"), uid(path + "_knob")
    icon_node = node(eye_name or "Icon", rect(anchor=(0, 1), pos=(96, y), size=(64, 64)),
                     [image("@text-muted", icon, raycast=False)])
    return [
        icon_node,
        label("Label_" + path, key, 38, rect(anchor=(0, 1), pos=(152, y), size=(480, 112),
                                             pivot=(0, 0.5)), align="MiddleLeft", best=28),
        node(path, rect(anchor=(1, 1), pos=(-136, y), size=(176, 96)), [
            image("@text-muted", "pill_120", True, cid=bg_id), button(btn_id),
            {"type": "RadioButton", "properties": {
                "img_bg": {"ref": bg_id}, "btn": {"ref": btn_id}, "radio": {"ref": knob_id},
                "pos_open": [40, 0], "pos_close": [-40, 0], "color_open": "@primary",
                "color_close": "@text-muted", "isMoveEffect": True, "effectTime": 0.2}},
        ], [node("Knob", {"type": "RectTransform", "id": knob_id, "properties": {
            "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
            "anchoredPosition": [-40, 0], "sizeDelta": [72, 72]}},
            [image("@surface", "icon_setting_laugh1", raycast=False)])]),
    ]


def panel_setting():
    rows = []
    rows += setting_row(0, "radioBtn_picture", "ui_setting_hide_colored", "icon_setting_openEye",
                        "img_icon_picture")
    rows += setting_row(1, "radioBtn_block", "ui_setting_hide_finished_block",
                        "icon_setting_openEye", "img_icon_block")
    rows += setting_row(2, "radioBtn_color", "ui_setting_auto_switch", "icon_paint_pot")
    rows += setting_row(3, "radioBtn_vibration", "ui_setting_vibration", "icon_vibration")
    rows += setting_row(4, "radioBtn_particle", "ui_setting_particle", "icon_particles")
    kids = [
        node("icon_bigGear", rect(anchor=(0, 1), pos=(88, -88), size=(112, 112)),
             [image("@primary", "icon_settings", raycast=False)]),
        node("icon_smallGear", rect(anchor=(0, 1), pos=(170, -52), size=(64, 64)),
             [image("@reward", "icon_settings", raycast=False)]),
        label("Title", "ui_settings", 60, rect(anchor=(0.5, 1), pos=(0, -96), size=(520, 96)),
              bold=True, best=42),
        close_button("btn_close"),
        node("Line", rect(anchor=(0.5, 1), pos=(0, -164), size=(792, 4)),
             [image("@line", "white", raycast=False)]),
    ] + rows + [
        pill("btn_contactUs", "ui_contact", 560, (0, 112), icon="icon_mail"),
        node("lb_version", rect(anchor=(0.5, 0), pos=(0, 48), size=(600, 48)),
             [{"type": "Text", "properties": {"text": "", "fontSize": 30, "color": "@text-muted",
                                              "alignment": "MiddleCenter",
                                              "raycastTarget": False}}]),
    ]
    return window("Panel_Setting", [card("panel", 888, 1104, kids)])


# ---- rating prompt, contact tip, quit ------------------------------------------------------

def panel_comment():
    stars = []
    for i in range(5):
        stars.append(node(f"Star{i + 1}", rect(pos=(-256 + i * 128, 0), size=(112, 112)),
                          [image("@reward", "icon_comment_star2"), button(),
                           {"type": "StarItem"}]))
    rate = pill("rateBtn", "ui_rate_now", 560, (0, 64))
    rate["components"].append({"type": "CanvasGroup"})
    kids = [
        close_button(),
        node("Badge", rect(anchor=(0.5, 1), pos=(0, -128), size=(144, 144)),
             [image("@reward", "circle_128", raycast=False)],
             [node("Icon", rect(size=(88, 88)), [image("@surface", "icon_heart",
                                                       raycast=False)])]),
        label("Title", "ui_rate_title", 60, rect(anchor=(0.5, 1), pos=(0, -272),
                                                 size=(760, 96)), bold=True, best=42),
        label("Body", "ui_rate_content", 38, rect(anchor=(0.5, 1), pos=(0, -360),
                                                  size=(760, 80)), best=30),
        node("starGroup", rect(anchor=(0.5, 1), pos=(0, -480), size=(640, 112)), [], stars),
        rate,
    ]
    return window("Panel_Comment", [card("bg", 888, 760, kids)])


def panel_comment_tip():
    kids = [
        close_button(),
        node("Badge", rect(anchor=(0.5, 1), pos=(0, -128), size=(144, 144)),
             [image("@secondary", "circle_128", raycast=False)],
             [node("Icon", rect(size=(88, 88)), [image("@surface", "icon_mail",
                                                       raycast=False)])]),
        label("Title", "ui_comment_tip_title", 60, rect(anchor=(0.5, 1), pos=(0, -272),
                                                        size=(760, 96)), bold=True, best=42),
        label("Body", "ui_comment_tip_content", 38, rect(anchor=(0.5, 1), pos=(0, -392),
                                                         size=(760, 144)), best=30),
        pill("okBtn", "ui_write_to_us", 560, (0, 168)),
        pill("laterBtn", "ui_later", 560, (0, 40), primary=False, h=112),
    ]
    return window("Panel_CommentTip", [card("bg", 888, 800, kids)])


def panel_exit_game():
    kids = [
        label("m_title", "ui_exit_title", 60, rect(anchor=(0.5, 1), pos=(0, -112),
                                                   size=(760, 96)), bold=True, best=42),
        label("m_label", "ui_exit_content", 38, rect(anchor=(0.5, 1), pos=(0, -216),
                                                     size=(760, 96)), best=30),
        pill("m_btn_ok", "ui_yes", 560, (0, 168)),
        pill("m_btn_no", "ui_no", 560, (0, 40), primary=False, h=112),
    ]
    return window("Panel_ExitGame", [card("bg", 888, 600, kids)])


# ---- interface-theme tip -------------------------------------------------------------------

def panel_uitheam_tip():
    content = node("content", rect(size=(888, 190)), [{"type": "CanvasGroup"}], [
        node("defaultBg", rect(stretch=True), [], [
            node("Shadow", rect(stretch=True, pos=(0, -8), size=(96, 96)),
                 [image("@shadow", "shadow_32", True, raycast=False)]),
            node("Card", rect(stretch=True), [image("@surface", "rounded_rect_32", True)]),
        ]),
        node("dynamicBgIRoot", rect(stretch=True), [], active=False),
        node("contentTxt", rect(anchor=(0.5, 0.5), size=(776, 90)),
             [{"type": "Text", "properties": {"text": "", "fontSize": 38, "color": "@text",
                                              "alignment": "MiddleCenter", "lineSpacing": 1.1,
                                              "verticalOverflow": "Overflow",
                                              "raycastTarget": False}}]),
    ])
    return window("Panel_UITheamTipView", [content])


# ---- unlock and reward popups --------------------------------------------------------------

def plain_text(name, size, rt, color="@text", bold=False, align="MiddleCenter", best=None):
    """A label whose text the window sets (prices, counts, formatted sentences)."""
    p = {"text": "", "fontSize": size, "fontStyle": "Bold" if bold else "Normal",
         "alignment": align, "color": color, "raycastTarget": False, "lineSpacing": 1.1}
    if best:
        p.update({"bestFit": True, "bestFitMinSize": best, "bestFitMaxSize": size})
    return node(name, rt, [{"type": "Text", "properties": p}])


def price_pill(name, w, icon, label_name, h=120, anchor=(0.5, 1), pos=(0, 0), pivot=(0.5, 1)):
    """A reward-coloured pill with an icon and a price the window fills in."""
    return node(name, rect(anchor=anchor, pos=pos, size=(w, h), pivot=pivot),
                [image("@reward", "pill_120", True), button()], [
        node("Icon", rect(anchor=(0, 0.5), pos=(72, 0), size=(64, 64)),
             [image("@text", icon, raycast=False)]),
        plain_text(label_name, 46, rect(stretch=True, pos=(40, 0), size=(-176, 0)),
                   bold=True, best=30),
    ])


def panel_unlock_pic():
    sale_badge = node("SaleTag", rect(anchor=(1, 1), pos=(8, 36), size=(136, 64), pivot=(1, 1)),
                      [image("@primary", "pill_120", True, raycast=False)],
                      [label("Label", "ui_sale", 30, rect(stretch=True, size=(-16, 0)),
                             color="@surface", bold=True, best=22)])
    sale_btn = price_pill("tokenDisCountBtn", 368, "icon_video", "tokenDisCountBtnTxt",
                          anchor=(0.5, 0), pos=(196, 0), pivot=(0.5, 0))
    sale_btn["children"].append(sale_badge)
    token_row = node("tokenRow", rect(anchor=(0.5, 1), size=(888, 184), pivot=(0.5, 1)), [], [
        label("Caption", "Today, get some pictures by sale.", 30,
              rect(anchor=(0.5, 1), size=(760, 48), pivot=(0.5, 1)), color="@text-muted",
              best=24),
        price_pill("tokenBtn", 368, "icon_pencil", "tokenBtnTxt", anchor=(0.5, 0),
                   pos=(-196, 0), pivot=(0.5, 0)),
        sale_btn,
    ])
    buttons = node("buttonPanel", rect(anchor=(0.5, 1), pos=(0, -808), size=(888, 120),
                                       pivot=(0.5, 1)), [], [
        price_pill("bigTokenBtn", 560, "icon_pencil", "bigTokenBtnTxt"),
        token_row,
    ])
    kids = [
        close_button(),
        label("Title", "ui_unlock", 60, rect(anchor=(0.5, 1), pos=(0, -96), size=(600, 96)),
              bold=True, best=42),
        node("picFrame", rect(anchor=(0.5, 1), pos=(0, -176), size=(480, 480), pivot=(0.5, 1)),
             [image("@line", "rounded_rect_24", True, raycast=False)], [
            node("picRawImage", rect(stretch=True, size=(-32, -32)),
                 [{"type": "RawImage", "properties": {"raycastTarget": False}}]),
            node("Lock", rect(anchor=(1, 0), pos=(-24, 24), size=(96, 96), pivot=(1, 0)),
                 [image("@text", "circle_128", raycast=False)],
                 [node("Icon", rect(size=(56, 56)), [image("@surface", "icon_lock",
                                                           raycast=False)])]),
        ]),
        plain_text("desTxt", 38, rect(anchor=(0.5, 1), pos=(0, -680), size=(760, 104),
                                      pivot=(0.5, 1)), best=28),
        buttons,
    ]
    # Raised by half the offer's height, so card and offer together sit in the middle.
    body = card("rootPanel", 888, 992, kids, pos=(0, 120))
    # The free-pencils offer hangs under the card and follows its height. The whole strip is
    # the video button, so without a video nothing of it shows; the cat and its bubble sit on it.
    offer = node("ADPanel", rect(anchor=(0.5, 0), pos=(0, -32), size=(888, 208), pivot=(0.5, 1)),
                 [], [
        node("ADBtn", rect(stretch=True), [image("@surface", "rounded_rect_32", True), button()], [
            node("catAni", rect(anchor=(0, 0.5), pos=(120, 0), size=(176, 176)), [
                image("@reward", "icon_gift", raycast=False),
                {"type": "FrameAnimationPlayer", "properties": {
                    "Fps": 2, "loopType": "StraightLoop",
                    "imgFrames": ["ui_main/icon_gift", "ui_main/icon_heart"]}},
            ], active=False),
            node("bubble", rect(anchor=(0, 0.5), pos=(232, 0), size=(168, 96), pivot=(0, 0.5)),
                 [image("@background", "rounded_rect_24", True, raycast=False)], [
                node("Icon", rect(anchor=(0, 0.5), pos=(40, 0), size=(48, 48)),
                     [image("@reward", "icon_pencil", raycast=False)]),
                plain_text("bubbleTxt", 38, rect(stretch=True, pos=(28, 0), size=(-72, 0)),
                           bold=True),
            ]),
            node("FreePill", rect(anchor=(1, 0.5), pos=(-48, 0), size=(400, 120), pivot=(1, 0.5)),
                 [image("@primary", "pill_120", True, raycast=False)], [
                node("Icon", rect(anchor=(0, 0.5), pos=(72, 0), size=(64, 64)),
                     [image("@surface", "icon_video", raycast=False)]),
                label("Label", "ui_free", 42, rect(stretch=True, pos=(40, 0), size=(-176, 0)),
                      color="@surface", bold=True, best=30),
            ]),
        ]),
    ], active=False)
    body["children"].append(offer)
    return window("Panel_UnlockPic", [body])


def panel_get_token_tip():
    kids = [
        plain_text("titleTxt", 60, rect(anchor=(0.5, 1), pos=(0, -96), size=(760, 96)),
                   bold=True, best=42),
        node("item", rect(anchor=(0.5, 1), pos=(0, -176), size=(220, 240), pivot=(0.5, 1)), [], [
            node("Badge", rect(pos=(0, 36), size=(160, 160)),
                 [image("@reward", "circle_128", raycast=False)],
                 [node("Icon", rect(size=(88, 88)), [image("@surface", "icon_pencil",
                                                           raycast=False)])]),
            plain_text("Count", 46, rect(pos=(0, -88), size=(220, 64)), bold=True),
        ]),
        pill("okBtn", "ui_ok", 560, (0, 56)),
    ]
    return window("Panel_GetTokenTipView", [card("rootPanel", 888, 640, kids)])


def panel_unlock_picture_tip():
    kids = [
        close_button(),
        label("Title", "ui_christmas_locked", 60, rect(anchor=(0.5, 1), pos=(0, -96),
                                                       size=(760, 96)), bold=True, best=42),
        # Items take their sprites' native size; the row is scaled so they read at 160.
        node("Items", rect(anchor=(0.5, 1), pos=(0, -200), size=(304, 80), pivot=(0.5, 1),
                           scale=2.5), [], [
            node("unLockImg", rect(size=(64, 64)), [image("#FFFFFFFF", "gift",
                                                              raycast=False)]),
        ]),
        pill("okBtn", "ui_ok", 560, (0, 56)),
    ]
    return window("Panel_UnLockPictureTip", [card("bg", 888, 600, kids)])


def panel_watch_ad_tip():
    kids = [
        close_button(),
        node("Badge", rect(anchor=(0.5, 1), pos=(0, -96), size=(144, 144), pivot=(0.5, 1)),
             [image("@reward", "circle_128", raycast=False)],
             [node("Icon", rect(size=(88, 88)), [image("@surface", "icon_hint", raycast=False)])]),
        label("Title", "ui_hint", 60, rect(anchor=(0.5, 1), pos=(0, -288), size=(600, 96)),
              bold=True, best=42),
        node("reminderBtn", rect(anchor=(0.5, 0), pos=(0, 200), size=(224, 112), pivot=(0.5, 0)),
             [image("#FFFFFF00"), button()], [
            node("Box", rect(pos=(-56, 0), size=(72, 72)), [image("@line", "rounded_rect_16", True,
                                                               raycast=False)]),
            node("icon_gou", rect(pos=(-56, 0), size=(56, 56)), [image("@primary", "icon_check",
                                                                    raycast=False)]),
            node("Bell", rect(pos=(56, 0), size=(64, 64)), [image("@text-muted", "bell",
                                                               raycast=False)]),
        ]),
        node("watchBtn", rect(anchor=(0.5, 0), pos=(0, 56), size=(560, 120), pivot=(0.5, 0)),
             [image("@primary", "pill_120", True), button()], [
            node("Icon", rect(anchor=(0, 0.5), pos=(72, 0), size=(64, 64)),
                 [image("@surface", "icon_video", raycast=False)]),
            label("Label", "ui_video", 42, rect(stretch=True, pos=(32, 0), size=(-160, 0)),
                  color="@surface", bold=True, best=30),
        ]),
    ]
    return window("Panel_WatchAdTip", [card("bg", 888, 680, kids)])


TEMPLATES = {
    "NewVersion/Panel_Setting.json": panel_setting,
    "NewVersion/Panel_Comment.json": panel_comment,
    "NewVersion/Panel_CommentTip.json": panel_comment_tip,
    "Panel_ExitGame.json": panel_exit_game,
    "Panel_UITheamTipView.json": panel_uitheam_tip,
    "NewVersion/Panel_UnlockPic.json": panel_unlock_pic,
    "NewVersion/Panel_GetTokenTipView.json": panel_get_token_tip,
    "ChristmasActivity/Panel_UnLockPictureTip.json": panel_unlock_picture_tip,
    "Panel_WatchAdTip.json": panel_watch_ad_tip,
}


def main():
    for rel, make in TEMPLATES.items():
        path = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(make(), f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
