#!/usr/bin/env python3
# Writes the templates of the seasonal event window, the event reward popup, its developer
# popup and the event feed page (resources/UI/Prefabs/ChristmasActivity/*, Panel_ActivityReward,
# ActivityRewardItem, _Test/Panel_ActivityTest, NewVersion/Panel_EventFeed, ActivityItem).
# Run: python3 tools/ui-templates/season_templates.py
import json, os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'resources', 'UI', 'Prefabs')

def rt(**p):
    if "offsetMin" in p:
        omin = p.pop("offsetMin"); omax = p.pop("offsetMax")
        piv = p.get("pivot", [0.5, 0.5])
        sd = [omax[0] - omin[0], omax[1] - omin[1]]
        p["sizeDelta"] = sd
        p["anchoredPosition"] = [omin[0] + sd[0] * piv[0], omin[1] + sd[1] * piv[1]]
    return {"type": "RectTransform", "properties": p}
def stretch(l=0, b=0, r=0, t=0):
    return rt(anchorMin=[0, 0], anchorMax=[1, 1], offsetMin=[l, b], offsetMax=[-r, -t])
def img(color, sprite=None, sliced=False, raycast=None):
    p = {"color": color}
    if sprite: p["sprite"] = "ui_main/" + sprite
    if sliced: p["type"] = "Sliced"
    if raycast is not None: p["raycastTarget"] = raycast
    return {"type": "Image", "properties": p}
def text(s, size, color, bold=False, align="MiddleCenter"):
    p = {"text": s, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if bold: p["fontStyle"] = "Bold"
    return {"type": "Text", "properties": p}
def node(name, comps, children=None, id=None, active=True):
    n = {"name": name, "layer": "UI", "components": comps}
    if id: n["id"] = id
    if not active: n["active"] = False
    if children: n["children"] = children
    return n
def box(ax, ay, w, h, x=0, y=0, px=None, py=None):
    return rt(anchorMin=[ax, ay], anchorMax=[ax, ay], pivot=[px if px is not None else ax, py if py is not None else ay],
              anchoredPosition=[x, y], sizeDelta=[w, h])
def top(h, y=0, l=0, r=0):
    return rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[(l - r) / 2, y], sizeDelta=[-(l + r), h])
def ref(i): return {"ref": i}
CLEAR = [1, 1, 1, 0]
M = 29
HEAD = 96

def write(path, root):
    full = os.path.join(ROOT, path + '.json')
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        json.dump(root, f, indent=1, ensure_ascii=False)
        f.write('\n')

def window_root(name, kids, extra=None):
    comps = [stretch(), {"type": "Canvas", "properties": {"overrideSorting": True}}, {"type": "GraphicRaycaster"}]
    if extra: comps += extra
    return node(name, comps, kids)

def pill_button(name, caption, w, h, anchor, x, y, color="@primary", label_color="@surface", size=25):
    return node(name, [box(anchor[0], anchor[1], w, h, x, y, 0.5, 0.5), img(color, "pill_120", True), {"type": "Button"}], [
        node("lb", [stretch(), text(caption, size, label_color, True)])])

def header(title, back=True):
    kids = [node("line", [rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], sizeDelta=[0, 1]), img("@line", raycast=False)])]
    if back:
        kids.append(node("backBtn", [box(0, 0.5, 68, 68, M - 14, 0, 0, 0.5), img(CLEAR), {"type": "Button"}], [
            node("icon", [box(0.5, 0.5, 40, 40), img("@text", "icon_back", raycast=False)])]))
    kids.append(node("title", [box(0, 0.5, 440, 60, M + (64 if back else 0), 0, 0, 0.5), text(title, 36, "@text", True, "MiddleLeft")]))
    return node("headPanle", [top(HEAD), img("@surface")], kids)

# A thumbnail's inside (the PictureItem fields), sized for a cell of `s` units.
def thumb(s):
    t = max(16, int(s * 0.16))
    return [
        node("card", [stretch(), img("@surface", "rounded_rect_16", True, False)], [
            node("rawImage", [stretch(4, 4, 4, 4), {"type": "RawImage", "properties": {"raycastTarget": False}}], id="rawImage", active=False),
            node("loading", [box(0.5, 0.5, t * 1.5, t * 1.5), img("@text-muted", "icon_loading", raycast=False),
                             {"type": "FrameAnimationPlayer", "properties": {"Fps": 30, "loopType": "StraightLoop"}}], id="loadingImg"),
            node("uiTheamFrame", [stretch(), img("@surface", raycast=False)], id="uiTheamFrame", active=False),
            node("uiTheamTag", [box(0, 1, t, t, 4, -4), img("@surface", raycast=False)], id="uiTheamTag", active=False),
            node("tagNew", [box(0, 1, t, t, 4, -4), img("@secondary", "circle_128", raycast=False)], [
                node("icon", [box(0.5, 0.5, t * 0.6, t * 0.6), img("@surface", "icon_new", raycast=False),
                              {"type": "FrameAnimationPlayer", "properties": {"Fps": 15, "loopType": "Once", "imgFrames": ["ui_main/icon_new"]}}])],
                 id="tagNew", active=False),
            node("payInfoPanel", [box(1, 1, t * 2.4, t, -4, -4), img("@surface", "pill_120", True, False)], [
                node("tokenNum", [stretch(), text("20", int(t * 0.6), "@text", True)], id="tokenNum"),
                node("discountIcon", [box(0, 1, t * 0.6, t * 0.6, 0, 0), img("@danger", "circle_128", raycast=False)], id="discountIcon", active=False),
            ], id="payInfoPanel", active=False),
            node("progress", [box(1, 0, t * 2.2, t, -4, 4), img("@primary", "pill_120", True, False)], [
                node("lb_progress", [stretch(), text("0%", int(t * 0.6), "@surface", True)], id="lb_progress")], id="progress", active=False),
        ]),
    ]
def picture_item_fields():
    return {"rootObj": ref("root"), "rawImage": ref("rawImage"), "loadingImg": ref("loadingImg"),
            "tagNew": ref("tagNew"), "progress": ref("progress"), "lb_progress": ref("lb_progress"),
            "payInfoPanel": ref("payInfoPanel"), "tokenNum": ref("tokenNum"), "discountIcon": ref("discountIcon"),
            "uiTheamFrame": ref("uiTheamFrame"), "uiTheamTag": ref("uiTheamTag")}

# ---- the seasonal event window -----------------------------------------------------------
STRIP = 150
write("ChristmasActivity/Panel_Activity_Christmas", window_root("Panel_Activity_Christmas", [
    node("panel", [stretch(), img("@background")], [
        node("ipad_bgTexture", [stretch(), {"type": "RawImage", "properties": {"raycastTarget": False}}], active=False),
        node("scrollRect", [stretch(0, 0, 0, HEAD + STRIP), img(CLEAR), {"type": "RectMask2D"}], [
            node("content", [rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[648, 100])])]),
        node("topBanner", [top(STRIP, -HEAD), img("@surface")], [
            node("lb_caption", [box(0, 1, 400, 36, M, -14, 0, 1), text("Collected items", 22, "@text-muted", True, "MiddleLeft")]),
            node("strip", [rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], anchoredPosition=[0, 18], sizeDelta=[-2 * M, 80]),
                           {"type": "RectMask2D"}], [
                node("topBannerContent", [rt(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], sizeDelta=[0, 80])])]),
            node("lb_empty", [rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], anchoredPosition=[0, 18], sizeDelta=[-2 * M, 80]),
                              text("Paint the event pictures to collect their items.", 21, "@text-muted", False, "MiddleLeft")], active=False),
            node("line", [rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], sizeDelta=[0, 1]), img("@line", raycast=False)]),
        ]),
        header("Seasonal event"),
        node("animationGroup", [stretch()]),
    ])]))

# A day row, drawn at 1/1.6875 of its size on screen (the row scales itself to the canvas).
ROW_W = 384
TITLE_H = 30
write("ChristmasActivity/ChristmasActivityItem", node("ChristmasActivityItem", [
    rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[ROW_W, 200])], [
    node("card", [stretch(10, 0, 10, 0), img("@surface", "rounded_rect_16", True, False)]),
    node("title", [top(TITLE_H, 0, 10, 10), img("@primary", "rounded_rect_16", True, False)], [
        node("lb_title", [stretch(10, 0, 10, 0), text("", 15, "@surface", True, "MiddleLeft")])]),
    node("picGroup", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -TITLE_H], sizeDelta=[0, 160])]),
]))

CELL = 104
KEYS = 22
write("ChristmasActivity/ChristmasPictureItem", node("ChristmasPictureItem", [
    rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[CELL, CELL + KEYS + 4]),
    img(CLEAR), {"type": "Button"},
    {"type": "PictureItem", "properties": picture_item_fields()}], [
    node("root", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, CELL])], thumb(CELL) + [
        node("img_commingSoon", [stretch(4, 4, 4, 4), img("@line", "rounded_rect_16", True, False)], [
            node("icon", [box(0.5, 0.5, 36, 36, 0, 10), img("@text-muted", "gift_s", raycast=False)]),
            node("lb", [box(0.5, 0, 96, 20, 0, 6, 0.5, 0), text("Coming soon", 11, "@text-muted", True)])], active=False),
        node("img_timer", [box(1, 1, 44, 20, -6, -6), img("@secondary", "pill_120", True, False)], [
            node("lb_timer", [stretch(), text("", 12, "@surface", True)])], active=False),
    ], id="root"),
    node("itemGroup", [box(0.5, 0, CELL, KEYS, 0, 0, 0.5, 0)], active=False),
]))

write("ChristmasActivity/ChristmasUnLockItem", node("ChristmasUnLockItem", [
    box(0.5, 0.5, KEYS, KEYS), img("@reward", "bell_s", raycast=False)]))

write("ChristmasActivity/ChristmasRewardItem", node("ChristmasRewardItem", [
    box(0, 0.5, 72, 72, 0, 0, 0, 0.5), img("@background", "circle_128", raycast=False)], [
    node("img_reward", [box(0.5, 0.5, 48, 48), img("@reward", "gift", raycast=False)]),
    node("lb_name", [stretch(4, 4, 4, 4), text("", 14, "@text", True)], active=False),
]))

# ---- the event reward popup ------------------------------------------------------------
CARD = 340
write("ActivityRewardItem", node("ActivityRewardItem", [
    box(0.5, 0.5, CARD, CARD), img(CLEAR, raycast=False), {"type": "CanvasGroup"},
    {"type": "PictureItem", "properties": picture_item_fields()}], [
    node("border", [stretch(-6, -6, -6, -6), img("@reward", "rounded_rect_16", True, False)]),
    node("root", [stretch()], thumb(CARD), id="root"),
    node("newImg", [box(1, 1, 64, 64, 8, 8), img("@secondary", "circle_128", raycast=False)], [
        node("icon", [box(0.5, 0.5, 40, 40), img("@surface", "icon_new", raycast=False)])], active=False),
]))

POP_W, POP_H = 560, 760
write("Panel_ActivityReward", window_root("Panel_ActivityReward", [
    node("bg", [box(0.5, 0.5, POP_W, POP_H), img("@surface", "rounded_rect_32", True)], [
        node("rewardWindow", [stretch()], [
            node("title", [top(60, -32, 32, 32), text("Event reward", 34, "@text", True)]),
            node("lb_tip", [top(36, -92, 32, 32), text("Swipe up and down to see every picture.", 20, "@text-muted")]),
            node("picGroup", [box(0.5, 0.5, 420, 420, 0, 10), img(CLEAR)]),
            pill_button("getBtn", "Get", 320, 76, (0.5, 0), 0, 80),
        ]),
        node("repeatWindow", [stretch()], [
            node("icon", [box(0.5, 0.5, 120, 120, 0, 120), img("@success", "icon_check", raycast=False)]),
            node("title", [box(0.5, 0.5, 480, 60, 0, 10), text("Already collected", 34, "@text", True)]),
            node("lb_body", [box(0.5, 0.5, 480, 80, 0, -60), text("This reward is already in your gallery.", 22, "@text-muted")]),
            pill_button("okBtn", "OK", 320, 76, (0.5, 0), 0, 80),
        ], active=False),
    ])]))

write("_Test/Panel_ActivityTest", window_root("Panel_ActivityTest", [
    node("bg", [box(0.5, 0.5, 560, 390), img("@surface", "rounded_rect_32", True)], [
        node("title", [top(60, -28, 32, 32), text("Event reward test", 32, "@text", True)]),
        node("lb_tip", [top(32, -88, 32, 32), text("Event id", 20, "@text-muted", False, "MiddleLeft")]),
        node("inputField", [top(64, -124, 32, 32), img("@background", "pill_120", True)], [
            node("lb_text", [stretch(24, 0, 24, 0), text("", 24, "@text", True, "MiddleLeft")])]),
        node("nextBtn", [box(1, 1, 160, 48, -32, -196, 1, 1), img(CLEAR), {"type": "Button"}], [
            node("lb", [stretch(), text("Next id", 22, "@secondary", True, "MiddleRight")])]),
        pill_button("okBtn", "Open", 220, 72, (0.5, 0), 120, 60),
        pill_button("cancelBtn", "Cancel", 220, 72, (0.5, 0), -120, 60, "@background", "@text"),
    ])]))


# ---- the event feed page and the window that carries it ------------------------------------
ROW_H = 282
write("NewVersion/ActivityItem", node("ActivityItem", [
    rt(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 0.5], sizeDelta=[648 - 2 * M, ROW_H])], [
    node("card", [stretch(), img("@surface", "rounded_rect_32", True, False)], [
        node("pic", [box(0, 0.5, 230, 230, 26, 0, 0, 0.5), {"type": "RawImage", "properties": {"raycastTarget": False}}], [
            node("loadingImg", [box(0.5, 0.5, 56, 56), img("@text-muted", "icon_loading", raycast=False),
                                {"type": "FrameAnimationPlayer", "properties": {"Fps": 30, "loopType": "StraightLoop"}}])]),
        node("title", [box(0, 1, 300, 44, 280, -28, 0, 1), text("", 27, "@text", True, "MiddleLeft")]),
        node("content", [box(0, 1, 300, 100, 280, -76, 0, 1), text("", 21, "@text-muted", False, "UpperLeft")]),
        node("enterBtn", [box(1, 0, 190, 64, -26, 26, 1, 0), img("@primary", "pill_120", True), {"type": "Button"}], [
            node("lb", [stretch(), text("Open", 24, "@surface", True)])]),
        node("newImg", [box(0, 1, 64, 34, 14, -14, 0, 1), img("@secondary", "pill_120", True, False)], [
            node("lb", [stretch(), text("NEW", 17, "@surface", True)])], active=False),
    ])]))

write("NewVersion/Panel_EventFeed", window_root("Panel_EventFeed", [
    node("panel", [stretch(), img("@background")], [
        node("page", [stretch(0, 0, 0, HEAD)], [
            node("bgImg", [stretch(), img("@background", raycast=False)]),
            node("scrollRect", [stretch(), img(CLEAR), {"type": "RectMask2D"}], [
                node("content", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, 100])])]),
        ]),
        header("Events"),
    ])]))


# ---- the strip of collected items a painting window carries ---------------------------------
write("ChristmasActivity/ChristmasActivityBanner", node("ChristmasActivityBanner", [
    box(1, 1, 420, 104, 0, -200, 1, 1)], [
    node("mask2D", [stretch(), {"type": "RectMask2D"}], [
        node("bgBtn", [stretch(), img("@surface", "rounded_rect_32", True), {"type": "Button"}], [
            node("left", [box(0, 0.5, 32, 32, 12, 0, 0, 0.5), img("@text-muted", "icon_back", raycast=False)]),
            node("right", [box(0, 0.5, 32, 32, 12, 0, 0, 0.5), img("@text-muted", "icon_more", raycast=False)], active=False),
            node("scrollRect", [stretch(52, 16, 16, 16)], [
                node("content", [rt(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], sizeDelta=[0, 72])])]),
        ]),
    ]),
]))


# ---- the four-tab bottom menu of the earlier home screen -------------------------------------
def legacy_tab(name, i, icon, caption):
    return node(name, [rt(anchorMin=[i / 4, 0], anchorMax=[(i + 1) / 4, 1], offsetMin=[0, 0], offsetMax=[0, 0]),
                       img(CLEAR), {"type": "Button"}], [
        node("enableRoot", [stretch()], [
            node("icon", [box(0.5, 1, 40, 40, 0, -16, 0.5, 1), img("@primary", icon, raycast=False)]),
            node("label", [box(0.5, 0, 150, 30, 0, 14, 0.5, 0), text(caption, 18, "@primary", True)])], active=False),
        node("disableRoot", [stretch()], [
            node("icon", [box(0.5, 1, 40, 40, 0, -16, 0.5, 1), img("@text-muted", icon, raycast=False)]),
            node("label", [box(0.5, 0, 150, 30, 0, 14, 0.5, 0), text(caption, 18, "@text-muted", True)])]),
    ])
write("NewVersion/Legacy/Panel_menue1", node("Panel_menue1", [
    rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], sizeDelta=[0, 104]), img("@surface")], [
    node("line", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, 1]), img("@line", raycast=False)]),
    legacy_tab("btn_gallery", 0, "icon_tab_gallery", "Gallery"),
    legacy_tab("btn_daily", 1, "icon_tab_daily", "Daily"),
    legacy_tab("btn_btn_Mine", 2, "icon_tab_mine", "My Works"),
    legacy_tab("btn_Activity", 3, "icon_gift", "Events"),
    node("redPointImg_daily", [box(0.375, 1, 14, 14, 26, -14), img("@danger", "circle_128", raycast=False)], active=False),
    node("redPointImg_activity", [box(0.875, 1, 14, 14, 26, -14), img("@danger", "circle_128", raycast=False)], active=False),
]))

# ---- the three-tab bottom menu with animated tab images ------------------------------------
def anim_tab(name, image, i, icon, caption):
    return node(name, [rt(anchorMin=[i / 3, 0], anchorMax=[(i + 1) / 3, 1], offsetMin=[0, 0], offsetMax=[0, 0]),
                       img(CLEAR), {"type": "Button"}], [
        node(image, [box(0.5, 1, 40, 40, 0, -16, 0.5, 1), img("@text-muted", icon, raycast=False)]),
        node("label", [box(0.5, 0, 180, 30, 0, 14, 0.5, 0), text(caption, 18, "@text-muted", True)])])
write("NewVersion/Legacy/Panel_menue", node("Panel_menue", [
    rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], sizeDelta=[0, 104]), img("@surface"),
    {"type": "Panel_menue"}], [
    node("line", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, 1]), img("@line", raycast=False)]),
    anim_tab("galleyBtn", "galley1", 0, "icon_tab_gallery", "Gallery"),
    anim_tab("dailyBtn", "dailyImg", 1, "icon_tab_daily", "Daily"),
    anim_tab("mineBtn", "mine", 2, "icon_tab_mine", "My Works"),
]))

# ---- the "my" area: a top menu over three sliding views ------------------------------------
TOPV = 88
def top_tab(name, i, caption):
    return node(name, [rt(anchorMin=[i / 3, 0], anchorMax=[(i + 1) / 3, 1], offsetMin=[0, 0], offsetMax=[0, 0]),
                       img(CLEAR), {"type": "Button"}], [
        node("enableRoot", [stretch()], [
            node("choosedBgImg", [box(0.5, 0.5, 176, 56), img("@primary", "pill_120", True, False)]),
            node("label", [box(0.5, 0.5, 170, 40), text(caption, 22, "@surface", True)])], active=False),
        node("disableRoot", [stretch()], [
            node("label", [box(0.5, 0.5, 170, 40), text(caption, 22, "@text-muted", True)])]),
    ])
def view_rt():
    return rt(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], anchoredPosition=[0, 0], sizeDelta=[0, -TOPV])
write("NewVersion/Legacy/Panel_My", node("Panel_My", [stretch(), img("@background", raycast=False), {"type": "Panel_My"}], [
    node("topView", [top(TOPV), img("@surface"), {"type": "topMenu"}], [
        node("bgImg", [stretch(16, 12, 16, 12), img("@background", "pill_120", True, False)]),
        top_tab("btn_painting", 0, "Paintings"),
        top_tab("btn_theme", 1, "Themes"),
        top_tab("btn_setting", 2, "Settings"),
        node("line", [rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], sizeDelta=[0, 1]), img("@line", raycast=False)]),
    ]),
]))
write("NewVersion/Legacy/MineView", node("MineView", [view_rt(), img("@background", raycast=False)], [
    node("card", [top(220, -M, M, M), img("@surface", "rounded_rect_32", True, False)], [
        node("icon", [box(0.5, 1, 64, 64, 0, -36, 0.5, 1), img("@primary", "icon_pencil", raycast=False)]),
        node("title", [top(40, -110, 24, 24), text("My paintings", 27, "@text", True)]),
        node("lb_body", [top(30, -152, 24, 24), text("The pictures you paint show up here.", 19, "@text-muted")]),
    ]),
]))
write("NewVersion/Legacy/Panel_Theme", node("Panel_Theme", [view_rt(), img("@background", raycast=False), {"type": "Panel_Theme"}], [
    node("_scrollRect", [stretch(), img(CLEAR),
                         {"type": "ScrollRect", "properties": {"horizontal": False, "vertical": True, "movementType": "Clamped",
                                                               "content": ref("content"), "viewport": ref("viewport")}}], [
        node("_viewRect", [{"type": "RectTransform", "id": "viewport", "properties": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [0, 0]}},
                           {"type": "RectMask2D"}], [
            node("_content", [{"type": "RectTransform", "id": "content", "properties": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 100]}}])]),
    ]),
]))
write("NewVersion/Legacy/ThemeItem", node("ThemeItem", [
    box(0.5, 1, 648 - 2 * M, 200, 0, 0, 0.5, 0.5), img("@surface", "rounded_rect_32", True, False), {"type": "ThemeItem"}], [
    node("theme", [rt(anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5], anchoredPosition=[16, 0], sizeDelta=[168, -32]),
                   img("@line", "rounded_rect_24", True, False)], [
        node("icon", [box(0.5, 0.5, 64, 64), img("@text-muted", "icon_tag_typelist_Theme", raycast=False)])]),
    node("title", [box(0, 0.5, 340, 44, 208, 0, 0, 0.5), text("Default", 27, "@text", True, "MiddleLeft")]),
]))

# ---- the class chooser strip ----------------------------------------------------------------
CHIP_H = 56
write("NewVersion/Legacy/ChoosePanel", node("ChoosePanel", [top(96), {"type": "ChoosePanel"}], [
    node("bgImg", [stretch(), img("@surface")]),
    node("scroll", [dict(stretch(), id="strip"), img(CLEAR),
                    {"type": "ScrollRect", "properties": {"horizontal": True, "vertical": False, "movementType": "Clamped",
                                                          "content": ref("chips"), "viewport": ref("strip")}},
                    {"type": "RectMask2D"}], [
        node("_content", [{"type": "RectTransform", "id": "chips", "properties": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [648, CHIP_H]}}]),
    ]),
    node("line", [rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], sizeDelta=[0, 1]), img("@line", raycast=False)]),
]))
write("NewVersion/Legacy/ChooseItem", node("ChooseItem", [
    box(0, 0.5, 120, CHIP_H, 0, 0, 0, 0.5), img(CLEAR), {"type": "Button"}, {"type": "ChooseItem"}], [
    node("rawImage", [box(0.5, 0.5, 120, 44), img("@primary", "pill", True, False)], active=False),
    node("specialImg", [box(0.5, 0.5, 28, 28), img("@reward", "star", raycast=False)], active=False),
    node("_text", [box(0.5, 0.5, 100, 40), text("", 21, "@text", True)]),
]))

# ---- the developer window that shows each of them, and the empty popup ---------------------
write("_Test/Panel_LegacyMenus", window_root("Panel_LegacyMenus", [
    node("panel", [stretch(), img("@background")], [
        node("stage", [stretch(0, 0, 0, HEAD)]),
        header("Legacy menus"),
    ])]))
write("_Test/Panel_topScrollView", window_root("Panel_topScrollView", [
    node("bg", [box(0.5, 0.5, 520, 240), img("@surface", "rounded_rect_32", True)], [
        node("title", [top(60, -40, 32, 32), text("Top scroll view", 32, "@text", True)]),
        node("lb_body", [top(60, -110, 32, 32), text("This popup has nothing to show.", 21, "@text-muted")]),
    ])]))
print("ok")
