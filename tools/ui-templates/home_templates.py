#!/usr/bin/env python3
# Writes the home screen's window templates (resources/UI/Prefabs/NewVersion/Panel_MainView and
# Home/*). Run: python3 tools/ui-templates/home_templates.py
import json, os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'resources', 'UI', 'Prefabs', 'NewVersion')
os.makedirs(OUT + '/Home', exist_ok=True)

def rt(**p):
    # The template knows anchors, pivot, anchoredPosition and sizeDelta: offsets become those.
    if "offsetMin" in p:
        omin = p.pop("offsetMin"); omax = p.pop("offsetMax")
        piv = p.get("pivot", [0.5, 0.5])
        sd = [omax[0] - omin[0], omax[1] - omin[1]]
        p["sizeDelta"] = sd
        p["anchoredPosition"] = [omin[0] + sd[0] * piv[0], omin[1] + sd[1] * piv[1]]
    return {"type": "RectTransform", "properties": p}
def stretch(l=0, b=0, r=0, t=0):
    # offsets: left, bottom, right, top (insets)
    return rt(anchorMin=[0, 0], anchorMax=[1, 1], offsetMin=[l, b], offsetMax=[-r, -t])
def img(color, sprite=None, sliced=False, raycast=None, **extra):
    p = {"color": color}
    if sprite: p["sprite"] = "ui_main/" + sprite
    if sliced: p["type"] = "Sliced"
    if raycast is not None: p["raycastTarget"] = raycast
    p.update(extra)
    return {"type": "Image", "properties": p}
def text(s, size, color, bold=False, align="MiddleCenter"):
    p = {"text": s, "fontSize": size, "color": color, "alignment": align}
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
def ref(i): return {"ref": i}
CLEAR = [1, 1, 1, 0]

# Sizes are canvas units of the 648-wide interface root: 0.6 of the design sizes.
M = 29        # side margin (48)
HEAD = 96     # page header height (160)
BAR = 104     # bottom bar height

def write(path, root):
    with open(OUT + '/' + path + '.json', 'w') as f:
        json.dump(root, f, indent=1, ensure_ascii=False)
        f.write('\n')

# ---- the thumbnail of my works
def thumb_children():
    return [
        # Behind the card: a finished picture's card sits in a success-coloured frame.
        node("border", [stretch(), img("@success", "rounded_rect_24", True, False)], id="border", active=False),
        node("card", [stretch(5, 5, 5, 5), img("@surface", "rounded_rect_24", True, False)], [
            node("rawImage", [stretch(10, 10, 10, 10), {"type": "RawImage", "properties": {"raycastTarget": False}}],
                 id="rawImage", active=False),
            node("loading", [box(0.5, 0.5, 48, 48), img("@text-muted", "icon_loading", raycast=False),
                             {"type": "FrameAnimationPlayer", "properties": {"Fps": 30, "loopType": "StraightLoop"}}],
                 id="loadingImg"),
            node("uiTheamFrame", [stretch(), img("@surface", raycast=False)], id="uiTheamFrame", active=False),
            node("uiTheamTag", [box(0, 1, 48, 48, 10, -10), img("@surface", raycast=False)], id="uiTheamTag", active=False),
            node("tagNew", [box(0, 1, 44, 44, 10, -10), img("@secondary", "circle_128", raycast=False)], [
                node("icon", [box(0.5, 0.5, 28, 28), img("@surface", "icon_new", raycast=False),
                              {"type": "FrameAnimationPlayer", "properties": {"Fps": 15, "loopType": "Once",
                                                                               "imgFrames": ["ui_main/icon_new"]}}])],
                 id="tagNew", active=False),
            node("payInfoPanel", [box(1, 1, 96, 40, -10, -10), img("@surface", "pill_120", True, False)], [
                node("icon", [box(0, 0.5, 26, 26, 10, 0), img("@reward", "icon_pencil", raycast=False)]),
                node("tokenNum", [box(0, 0.5, 50, 36, 38, 0), text("20", 20, "@text", True, "MiddleLeft")], id="tokenNum"),
                node("discountIcon", [box(0, 1, 30, 30, -14, 12), img("@danger", "circle_128", raycast=False)], [
                    node("lb", [stretch(), text("%", 18, "@surface", True)])], id="discountIcon", active=False),
            ], id="payInfoPanel", active=False),
            node("progress", [box(1, 0, 78, 36, -12, 12), img("@primary", "pill_120", True, False)], [
                node("lb_progress", [stretch(), text("0%", 20, "@surface", True)], id="lb_progress")],
                 id="progress", active=False),
        ]),
    ]

def picture_item_fields():
    return {"rootObj": ref("root"), "rawImage": ref("rawImage"), "loadingImg": ref("loadingImg"),
            "tagNew": ref("tagNew"), "progress": ref("progress"), "lb_progress": ref("lb_progress"),
            "payInfoPanel": ref("payInfoPanel"), "tokenNum": ref("tokenNum"), "discountIcon": ref("discountIcon"),
            "uiTheamFrame": ref("uiTheamFrame"), "uiTheamTag": ref("uiTheamTag")}

write("Home/Item_MyPainted", node("Item_MyPainted", [
    rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[288, 288]),
    img(CLEAR), {"type": "Button"},
    {"type": "PictureItem", "properties": picture_item_fields()},
    {"type": "MyPaintedPictureItem", "properties": {"border": ref("border")}},
], [node("root", [stretch()], thumb_children(), id="root")]))

# The gallery's thumbnail (a strip cell).
write("Home/Item_Picture", node("Item_Picture", [
    rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[250, 250]),
    img(CLEAR), {"type": "Button"},
    {"type": "PictureItem", "properties": picture_item_fields()},
    {"type": "CommonPictureItem"},
], [node("root", [stretch()], thumb_children(), id="root")]))

def header(title, extra=None):
    kids = [node("line", [rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], sizeDelta=[0, 1]), img("@line", raycast=False)]),
            node("title", [rt(anchorMin=[0, 0], anchorMax=[1, 1], offsetMin=[M, 0], offsetMax=[-M, 0]),
                           text(title, 36, "@text", True, "MiddleLeft")])]
    if extra: kids += extra
    return node("headPanle", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, HEAD]),
                              img("@surface")], kids, id="headPanle")

# ---- a gallery row: title with its icon, "more", and the strip of thumbnails
ROW_H = 340
write("Home/Row_CommonPicList", node("Row_CommonPicList", [
    rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[648, ROW_H]),
    {"type": "CommonPictureList", "properties": {
        "circleView": ref("strip"), "prefab_pictureItem": "UI/Prefabs/NewVersion/Home/Item_Picture",
        "lb_title": ref("lb_title"), "icon_title": ref("icon_title"), "btn_more": ref("btn_more"),
        "lb_btnTip": ref("lb_btnTip")}}],
    [node("icon_title", [box(0, 1, 40, 40, M + 20, -34, 0.5, 0.5), img("@primary", "icon_tag_typelist_default", raycast=False)],
          id="icon_title"),
     node("lb_title", [box(0, 1, 400, 48, M + 50, -34, 0, 0.5), text("", 28, "@text", True, "MiddleLeft")], id="lb_title"),
     node("lb_btnTip", [box(1, 1, 200, 40, -M - 76, -34, 1, 0.5), text("more", 18, "@text-muted", False, "MiddleRight")],
          id="lb_btnTip", active=False),
     node("btn_more", [box(1, 1, 72, 68, -M + 14, -34, 1, 0.5), img(CLEAR), {"type": "Button"}], [
         node("icon", [box(0.5, 0.5, 36, 36), img("@text-muted", "icon_more", raycast=False)])], id="btn_more"),
     node("strip", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -68], sizeDelta=[0, 262]),
                    img(CLEAR), {"type": "RectMask2D"},
                    {"type": "CircleView", "properties": {"content": ref("stripContent"), "viewport": ref("strip"),
                                                          "horizontal": True, "vertical": False,
                                                          "padding": [M, M, 6, 6], "space": [16, 0]}}],
          [node("content", [rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[648, 262])], id="stripContent")],
          id="strip"),
     ]))

# ---- the feature row: the ordinary row's look, a refresh button in place of "more", and cells
# that carry the picture's marks
def rgba(r, g, b): return [r / 255, g / 255, b / 255, 1]
def mark(name, colour, glyph):
    return node(name, [box(0, 1, 40, 40, 0, 0, 0, 1), img(colour, "circle_128", raycast=False)], [
        node("icon", [box(0.5, 0.5, 24, 24), img("@text", glyph, raycast=False)])], id=name, active=False)

feature_marks = node("featureItem", [box(0, 1, 240, 40, 10, -10, 0, 1), {"type": "FeatureItem", "properties": {
    "img_textBg": ref("img_textBg"), "lb_feature": ref("lb_feature"), "img_hot": ref("img_hot"),
    "img_feature": ref("img_feature"), "img_like": ref("img_like")}}], [
    node("img_textBg", [box(0, 1, 120, 40, 0, 0, 0, 1), img("@surface", "pill_120", True, False)], id="img_textBg", active=False),
    mark("img_feature", rgba(158, 232, 253), "star"),
    mark("img_hot", rgba(251, 169, 153), "icon_hot"),
    mark("img_like", rgba(255, 167, 252), "icon_heart"),
    node("lb_feature", [box(0, 1, 180, 40, 44, 0, 0, 1), text("", 18, "@text", True, "MiddleLeft")], id="lb_feature", active=False),
], id="featureItem")

def feature_thumb_children():
    kids = thumb_children()
    kids[1]["children"].append(feature_marks)
    return kids

write("Home/Item_Feature", node("Item_Feature", [
    rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[250, 250]),
    img(CLEAR), {"type": "Button"},
    {"type": "PictureItem", "properties": picture_item_fields()},
    {"type": "FeaturePictureItem", "properties": {"featureItem": ref("featureItem")}},
], [node("root", [stretch()], feature_thumb_children(), id="root")]))

write("Home/Row_FeaturePicList", node("Row_FeaturePicList", [
    rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[648, ROW_H]),
    {"type": "FeaturePictureList", "properties": {
        "circleView": ref("strip"), "prefab_pictureItem": "UI/Prefabs/NewVersion/Home/Item_Feature",
        "lb_title": ref("lb_title"), "icon_title": ref("icon_title"), "btn_more": ref("btn_more"),
        "lb_btnTip": ref("lb_btnTip"), "img_btn": ref("img_btn")}}],
    [node("icon_title", [box(0, 1, 40, 40, M + 20, -34, 0.5, 0.5), img("@primary", "icon_tag_typelist_default", raycast=False)],
          id="icon_title"),
     node("lb_title", [box(0, 1, 400, 48, M + 50, -34, 0, 0.5), text("", 28, "@text", True, "MiddleLeft")], id="lb_title"),
     node("lb_btnTip", [box(1, 1, 200, 40, -M - 76, -34, 1, 0.5), text("refresh", 18, "@text-muted", False, "MiddleRight")],
          id="lb_btnTip", active=False),
     node("btn_more", [box(1, 1, 72, 68, -M + 14, -34, 1, 0.5), img(CLEAR), {"type": "Button"}], [
         node("img_btn", [box(0.5, 0.5, 34, 34), img("@primary", "icon_refresh", raycast=False)], id="img_btn")], id="btn_more"),
     node("strip", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -68], sizeDelta=[0, 262]),
                    img(CLEAR), {"type": "RectMask2D"},
                    {"type": "CircleView", "properties": {"content": ref("stripContent"), "viewport": ref("strip"),
                                                          "horizontal": True, "vertical": False,
                                                          "padding": [M, M, 6, 6], "space": [16, 0]}}],
          [node("content", [rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[648, 262])], id="stripContent")],
          id="strip"),
     ]))

# ---- the pack and theme rows: strips of covers
def cover_row(name, comp, cell, props_extra=None, kids_extra=None, height=300, strip_h=220):
    props = {"circleView": ref("strip"), "prefab_pictureItem": "UI/Prefabs/NewVersion/Home/" + cell,
             "lb_title": ref("lb_title"), "icon_title": ref("icon_title")}
    if props_extra: props.update(props_extra)
    kids = [node("icon_title", [box(0, 1, 40, 40, M + 20, -34, 0.5, 0.5), img("@primary", "icon_tag_typelist_default", raycast=False)],
                 id="icon_title"),
            node("lb_title", [box(0, 1, 400, 48, M + 50, -34, 0, 0.5), text("", 28, "@text", True, "MiddleLeft")], id="lb_title"),
            node("strip", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -68], sizeDelta=[0, strip_h]),
                           img(CLEAR), {"type": "RectMask2D"},
                           {"type": "CircleView", "properties": {"content": ref("stripContent"), "viewport": ref("strip"),
                                                                 "horizontal": True, "vertical": False,
                                                                 "padding": [M, M, 6, 6], "space": [16, 0]}}],
                 [node("content", [rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[648, strip_h])], id="stripContent")],
                 id="strip")]
    if kids_extra: kids += kids_extra
    write("Home/" + name, node(name, [rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[648, height]),
                                      {"type": comp, "properties": props}], kids))

cover_row("Row_PacksPicList", "PackPictureList", "Item_Pack", {"titleAniPlayer": ref("titleAni")},
          [node("titleAni", [box(0, 1, 40, 40, M + 20, -34, 0.5, 0.5), img("@primary", "icon_tag_typelist_Packs", raycast=False),
                             {"type": "FrameAnimationPlayer", "properties": {"Fps": 15, "loopType": "Once"}}],
                id="titleAni", active=False)])
cover_row("Row_ThemePicList", "ThemePictureList", "Item_Theme", height=330, strip_h=250)

def cover_card(extra):
    return [node("card", [stretch(), img("@surface", "rounded_rect_24", True, False)], [
        node("cover", [stretch(8, 8, 8, 8), {"type": "RawImage", "properties": {"raycastTarget": False}}], id="cover")] + extra)]

write("Home/Item_Pack", node("Item_Pack", [
    rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[400, 208]),
    img(CLEAR), {"type": "Button"},
    {"type": "PackPictureItem", "properties": {"btn": ref("self"), "packPicRawImage": ref("cover"), "tagNew": ref("tagNew")}}],
    cover_card([node("tagNew", [box(0, 1, 44, 44, 14, -14), img("@secondary", "circle_128", raycast=False)], [
        node("icon", [box(0.5, 0.5, 28, 28), img("@surface", "icon_new", raycast=False)])], id="tagNew", active=False)]),
    id="self"))

write("Home/Item_Theme", node("Item_Theme", [
    rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[400, 238]),
    img(CLEAR), {"type": "Button"},
    {"type": "ThemePictureItem", "properties": {"rawImage": ref("cover"), "img_titleBg": ref("titleBg"),
                                                "lb_themeName": ref("lb_themeName"), "tagNew": ref("tagNew"), "tagPay": ref("tagPay")}}],
    cover_card([
        node("titleBg", [box(0.5, 0, 200, 44, 0, 16, 0.5, 0), img("@surface", "pill_120", True, False)], [
            node("lb_themeName", [stretch(), text("", 22, "@text", True)], id="lb_themeName")], id="titleBg"),
        node("tagNew", [box(0, 1, 44, 44, 14, -14), img("@secondary", "circle_128", raycast=False)], [
            node("icon", [box(0.5, 0.5, 28, 28), img("@surface", "icon_new", raycast=False)])], id="tagNew", active=False),
        node("tagPay", [box(1, 1, 44, 44, -14, -14), img("@reward", "circle_128", raycast=False)], [
            node("icon", [box(0.5, 0.5, 28, 28), img("@surface", "icon_lock", raycast=False)])], id="tagPay", active=False),
    ])))

# ---- gallery page
write("Home/Panel_Gallery", node("Panel_Gallery", [
    stretch(), {"type": "Panel_Gallery", "properties": {
        "scrollView": ref("scrollView"), "btn_setting": ref("btn_setting"), "lb_tip": ref("lb_tip"),
        "headPanle": ref("headPanle"), "tokenNum": ref("tokenNum"), "m_tal": ref("tip"), "m_tipSwitchObj": ref("tip"),
        "dynamicUIObj": ref("dynamicUIObj"), "dynamicUITopBanner": ref("dynamicUITopBanner"),
        "dynamicUITopBannerRoot": ref("dynamicUITopBannerRoot"), "dynamicBtnIcon": ref("dynamicBtnIcon"),
        "dynamicBtn": ref("dynamicBtn")}}],
    [node("tip", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -HEAD], sizeDelta=[-2 * M, 140]),
                  {"type": "TipsAnimationListener"}, {"type": "TipsAnimation"}], [
         node("lb_tip", [stretch(), text("", 21, "@text-muted")], id="lb_tip")], id="tip", active=False),
     node("scrollView", [stretch(), img(CLEAR), {"type": "RectMask2D"},
                         {"type": "ScrollView", "properties": {"content": ref("galleryContent"), "viewport": ref("scrollView"),
                                                               "horizontal": False, "vertical": True,
                                                               "padding": [0, 0, HEAD, 24], "space": [0, 8]}}],
          [node("content", [rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[648, 100])], id="galleryContent")],
          id="scrollView"),
     node("dynamicUIObj", [stretch()], [
         node("dynamicUITopBanner", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, 160])], [
             node("dynamicUITopBannerRoot", [stretch()], id="dynamicUITopBannerRoot"),
             node("dynamicBtn", [box(1, 1, 68, 68, -M + 6, -46, 1, 0.5), img(CLEAR), {"type": "Button"}], [
                 node("dynamicBtnIcon", [box(0.5, 0.5, 40, 40), img("@surface", "icon_info", raycast=False)], id="dynamicBtnIcon")],
                  id="dynamicBtn", active=False),
         ], id="dynamicUITopBanner"),
     ], id="dynamicUIObj", active=False),
     header("Gallery", [
         node("tokenPanel", [box(1, 0.5, 132, 56, -(M + 72), 0, 1, 0.5), img("@background", "pill_120", True)], [
             node("icon", [box(0, 0.5, 32, 32, 14, 0), img("@reward", "icon_pencil", raycast=False)]),
             node("tokenNum", [box(0, 0.5, 56, 40, 50, 0), text("0", 24, "@text", True, "MiddleLeft")], id="tokenNum"),
             node("plus", [box(1, 0.5, 36, 36, -10, 0), img("@primary", "circle_128", raycast=False)], [
                 node("icon", [box(0.5, 0.5, 24, 24), img("@surface", "icon_plus", raycast=False)])]),
         ]),
         node("btn_setting", [box(1, 0.5, 68, 68, -M + 6, 0, 1, 0.5), img(CLEAR), {"type": "Button"}], [
             node("icon", [box(0.5, 0.5, 40, 40), img("@text", "icon_settings", raycast=False)])], id="btn_setting"),
     ])]))

# ---- my works page
write("Home/Panel_MyPainted", node("Panel_MyPainted", [
    stretch(), {"type": "Panel_MyPainted", "properties": {"gridView": ref("grid"), "item_prefab": "UI/Prefabs/NewVersion/Home/Item_MyPainted",
                                                           "tip": ref("tip"), "btn_tip": ref("btn_tip")}}],
    [node("grid", [stretch(M, 0, M, HEAD), img(CLEAR), {"type": "RectMask2D"},
                   {"type": "GridView", "properties": {"content": ref("gridContent"), "viewport": ref("grid"),
                                                       "horizontal": False, "vertical": True,
                                                       "padding": [0, 0, 16, 24], "space": [14, 14]}}],
          [node("content", [rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[590, 100])], id="gridContent")],
          id="grid"),
     node("tip", [stretch(M, 0, M, HEAD)], [
         node("icon", [box(0.5, 0.5, 120, 120, 0, 110), img("@line", "icon_tab_mine", raycast=False)]),
         node("lb", [box(0.5, 0.5, 560, 80, 0, 10), text("Your paintings will appear here.", 23, "@text-muted")]),
         node("btn_tip", [box(0.5, 0.5, 300, 72, 0, -80), img("@primary", "pill_120", True), {"type": "Button"}], [
             node("lb", [stretch(), text("Go to Gallery", 25, "@surface", True)])], id="btn_tip"),
     ], id="tip", active=False),
     header("My Works")]))

# ---- the category page and its cell
write("Home/Item_PictureTypeList", node("Item_PictureTypeList", [
    rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[288, 288]),
    img(CLEAR), {"type": "Button"},
    {"type": "PictureItem", "properties": picture_item_fields()},
    {"type": "PictureTypeListItem"},
], [node("root", [stretch()], thumb_children(), id="root")]))

def token_pill(x):
    return node("tokenPanel", [box(1, 0.5, 132, 56, x, 0, 1, 0.5), img("@background", "pill_120", True)], [
        node("icon", [box(0, 0.5, 32, 32, 14, 0), img("@reward", "icon_pencil", raycast=False)]),
        node("tokenNum", [box(0, 0.5, 56, 40, 50, 0), text("0", 24, "@text", True, "MiddleLeft")], id="tokenNum"),
        node("plus", [box(1, 0.5, 36, 36, -10, 0), img("@primary", "circle_128", raycast=False)], [
            node("icon", [box(0.5, 0.5, 24, 24), img("@surface", "icon_plus", raycast=False)])]),
    ])

write("Panel_PictureTypeList", node("Panel_PictureTypeList", [
    stretch(), {"type": "Canvas", "properties": {"overrideSorting": True}}, {"type": "GraphicRaycaster"},
    {"type": "Panel_PictureTypeList", "properties": {
        "panel": ref("panel"), "gridView": ref("grid"), "item_prefab": "UI/Prefabs/NewVersion/Home/Item_PictureTypeList",
        "btn_back": ref("btn_back"), "lb_title": ref("lb_title"), "descripion": ref("descripion"), "tokenNum": ref("tokenNum")}}],
    [node("panel", [stretch(), img("@background")], [
        node("grid", [stretch(M, 0, M, HEAD), img(CLEAR), {"type": "RectMask2D"},
                      {"type": "GridView", "properties": {"content": ref("gridContent"), "viewport": ref("grid"),
                                                          "horizontal": False, "vertical": True,
                                                          "padding": [0, 0, 16, 24], "space": [14, 14]}}],
             [node("content", [rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[590, 100])], id="gridContent")],
             id="grid"),
        node("headPanle", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, HEAD]), img("@surface")], [
            node("line", [rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], sizeDelta=[0, 1]), img("@line", raycast=False)]),
            node("btn_back", [box(0, 0.5, 68, 68, M - 14, 0, 0, 0.5), img(CLEAR), {"type": "Button"}], [
                node("icon", [box(0.5, 0.5, 40, 40), img("@text", "icon_back", raycast=False)])], id="btn_back"),
            node("lb_title", [box(0, 0.5, 360, 60, M + 64, 0, 0, 0.5), text("", 36, "@text", True, "MiddleLeft")], id="lb_title"),
            node("descripion", [box(0.5, 0, 560, 40, 0, 0, 0.5, 1), text("", 21, "@text-muted")], id="descripion", active=False),
            token_pill(-M),
        ]),
    ], id="panel")]))

# ---- the home window
def tab(name, icon, caption, dot=False):
    kids = [
        node("icon", [box(0.5, 1, 40, 40, 0, -16, 0.5, 1), img("@text-muted", icon, raycast=False),
                      {"type": "FrameAnimationPlayer", "properties": {"Fps": 30, "loopType": "Once",
                                                                       "imgFrames": ["ui_main/" + icon] * 4}}], id=name + "_icon"),
        node("label", [box(0.5, 0, 200, 30, 0, 14, 0.5, 0), text(caption, 18, "@text-muted", True)], id=name + "_label"),
        node("btnBg", [stretch(12, 8, 12, 8), img("@surface", raycast=False)], id=name + "_bg", active=False),
    ]
    if dot:
        kids.append(node("dot", [box(0.5, 1, 14, 14, 26, -14), img("@danger", "circle_128", raycast=False)], id=name + "_dot", active=False))
    props = {"btnBg": ref(name + "_bg"), "btn": ref(name), "player": ref(name + "_icon"),
             "sprite_normal": "ui_main/" + icon, "sprite_disable": "ui_main/" + icon,
             "lb_name": ref(name + "_label"), "color_normal": "@text-muted", "color_selected": "@primary"}
    if dot: props["obj_notify"] = ref(name + "_dot")
    return kids, props

tabs = []
for i, (name, icon, caption, dot) in enumerate([("tab_gallery", "icon_tab_gallery", "Gallery", False),
                                                 ("tab_daily", "icon_tab_daily", "Daily", True),
                                                 ("tab_mine", "icon_tab_mine", "My Works", False)]):
    kids, props = tab(name, icon, caption, dot)
    tabs.append(node(name, [rt(anchorMin=[i / 3, 0], anchorMax=[(i + 1) / 3, 1], offsetMin=[0, 0], offsetMax=[0, 0]),
                            img(CLEAR), {"type": "Button"}, {"type": "EffectButton", "properties": props}], kids, id=name))

write("Panel_MainView", node("Panel_MainView", [
    stretch(), {"type": "Canvas", "properties": {"overrideSorting": True}}, {"type": "GraphicRaycaster"},
    img("@background"),
    {"type": "Panel_MainView", "properties": {
        "panel": ref("panel"), "pageView": ref("pageView"), "bottomBanner": ref("bottomBanner"),
        "prefab_panel_Gallery": "UI/Prefabs/NewVersion/Home/Panel_Gallery",
        "prefab_panel_DailyTask": "UI/Prefabs/NewVersion/Panel_DailyTask",
        "prefab_panel_MyPainted": "UI/Prefabs/NewVersion/Home/Panel_MyPainted",
        "DefaultBg": ref("DefaultBg"), "dynamicBtmBanner": ref("dynamicBtmBanner"), "btmBannerRoot": ref("btmBannerRoot")}}],
    [node("panel", [stretch(0, BAR, 0, 0), {"type": "RectMask2D"}], [
        node("pageView", [stretch(), {"type": "PageView", "properties": {"content": ref("pageContent"), "viewport": ref("pageView"),
                                                                        "horizontal": True}}],
             [node("content", [rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[648, 1000])], id="pageContent")],
             id="pageView")], id="panel"),
     node("bottomBanner", [rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], sizeDelta=[0, BAR])], [
         node("DefaultBg", [stretch(), img("@surface")], id="DefaultBg"),
         node("line", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, 1]), img("@line", raycast=False)]),
         node("dynamicBtmBanner", [stretch()], [node("btmBannerRoot", [stretch()], id="btmBannerRoot")],
              id="dynamicBtmBanner", active=False),
     ] + tabs, id="bottomBanner"),
    ]))
print("ok")
