#!/usr/bin/env python3
"""Writes the templates of the daily-tasks page, its reminder box and its reward wheel
(resources/UI/Prefabs/NewVersion/Panel_DailyTask.json, Panel_TaskAttentionBox.json,
Panel_DailyTaskADTip.json) in the interface's look: colour tokens, the "ui_main" atlas's shapes
and icons, the type sizes of the design. Run it from anywhere after changing a layout here; the
output is the same bytes for the same script.

The page sits in the home window, whose interface root is 648 units wide: the parts that the
code places in design units (1080 x 1920) sit in nodes scaled by 0.6."""
import json, math, os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "UI",
                   "Prefabs", "NewVersion")

def rt(pos=(0,0), size=(100,100), amin=(0.5,0.5), amax=None, pivot=(0.5,0.5), scale=None, rot=None):
    p = {"anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
         "anchoredPosition": [round(pos[0],2), round(pos[1],2)], "sizeDelta": list(size)}
    if scale is not None: p["localScale"] = [scale, scale, 1]
    if rot is not None: p["localEulerAngles"] = [0, 0, rot]
    return {"type": "RectTransform", "properties": p}
def stretch(size=(0,0), pos=(0,0)):
    return rt(pos, size, (0,0), (1,1))
def img(color, sprite=None, sliced=False, ray=False):
    p = {"color": color, "raycastTarget": ray}
    if sprite: p["sprite"] = "ui_main/" + sprite
    if sliced: p["type"] = "Sliced"
    return {"type": "Image", "properties": p}
def txt(text, size, color="@text", bold=False, align="MiddleCenter", fit=None):
    p = {"text": text, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if bold: p["fontStyle"] = "Bold"
    if fit: p.update({"bestFit": True, "bestFitMinSize": fit, "bestFitMaxSize": size})
    return {"type": "Text", "properties": p}
def node(name, comps, children=(), active=True):
    n = {"name": name, "layer": "UI", "components": comps}
    if not active: n["active"] = False
    if children: n["children"] = list(children)
    return n
def card(name, pos, size, amin=(0.5,1), pivot=(0.5,1), children=(), color="@surface", extra=()):
    sh = node("Shadow", [rt((0,-8), (36*2, 36*2), (0,0), (1,1)), img("@shadow", "shadow_32", True)])
    body = node("Card", [stretch(), img(color, "rounded_rect_32", True, ray=True)], children)
    return node(name, [rt(pos, size, amin, None, pivot)] + list(extra), [sh, body])
def bar(name, pos, size, amin=(0.5,0.5), scale=None, fill="@primary", children=(), pivot=(0.5,0.5)):
    # The pill is drawn 120 tall and scaled down, so its ends stay round on a thin bar.
    k = size[1] / 120.0
    w = round(size[0] / k, 2)
    return node(name, [rt(pos, size, amin, None, pivot, scale=scale)],
                [node("Bg", [rt((0,0),(w,120),(0,0.5),None,(0,0.5),scale=round(k,5)), img("@line", "pill_120", True)]),
                 node("Fill", [rt((0,0),(w,120),(0,0.5),None,(0,0.5),scale=round(k,5)), img(fill, "pill_120", True)])] + list(children))
def icon(name, sprite, pos, size=64, color="@surface", amin=(0.5,0.5)):
    return node(name, [rt(pos, (size,size), amin), img(color, sprite)])
def badge(name, sprite, pos, d, color, icolor="@surface", isize=None, amin=(0.5,0.5), ray=False):
    return node(name, [rt(pos, (d,d), amin), img(color, "circle_128", ray=ray)],
                [icon("Icon", sprite, (0,0), isize or int(d*0.5), icolor)])
def pill_button(name, label_name, label, pos, size, color="@primary", lcolor="@surface", amin=(0.5,0.5), extra_children=()):
    return node(name, [rt(pos, size, amin), img(color, "pill_120", True, ray=True), {"type": "Button"}],
                list(extra_children) + [node(label_name, [stretch((-48,0)), txt(label, 42, lcolor, True, fit=30)])])
def write(name, root):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(root, f, indent=1, ensure_ascii=False)
        f.write("\n")

# ---- the page (648-unit interface root; design parts scaled 0.6) ---------------------------
S = 0.6
milestone = node("MilestoneTemplate", [rt((0,0),(128,128)), img("#FFFFFF00", ray=True), {"type": "Button"}], [
    badge("Box", "gift_s", (0,0), 112, "@line"),
    node("Target", [rt((0,-96),(160,48)), txt("25", 30, "@text-muted", True)]),
], active=False)
activity = card("Activity", (0,-184), (984,392), children=[
    badge("Star", "star", (96,-88), 96, "@reward", amin=(0,1)),
    node("Value", [rt((176,-88),(480,80),(0,1),None,(0,0.5)), txt("0/100", 60, "@text", True, "MiddleLeft")]),
    bar("Bar", (0,-236), (1012,28), (0.5,1), scale=0.9, children=[
        node("Milestones", [stretch()]),
    ]),
])
activity["children"][1]["children"].append(milestone)
# the milestone template sits in the card so it has the card's scale; it is cloned into the bar
header = node("Header", [rt((0,0),(1080,600),(0.5,1),None,(0.5,1),scale=S)], [
    node("TopBar", [rt((0,0),(0,160),(0,1),(1,1),(0.5,1)), img("@surface")], [
        node("Title", [rt((48,0),(600,160),(0,0.5),None,(0,0.5)),
                       txt("Daily Tasks", 60, "@text", True, "MiddleLeft"),
                       {"type": "LocalizationAgent", "properties": {"textKey": "Daily Tasks"}}]),
    ]),
    node("Balance", [rt((-48,-80),(264,104),(1,1),None,(1,0.5)), img("@background", "pill_120", True)], [
        badge("Icon", "icon_pencil", (60,0), 80, "@reward", amin=(0,0.5)),
        node("Count", [rt((-28,0),(140,104),(1,0.5),None,(1,0.5)), txt("0", 42, "@text", True, "MiddleRight")]),
    ]),
    activity,
])
slot = lambda i: node("Slot%d" % i, [rt((8 + 150*i, 0),(140,56),(0,0.5),None,(0,0.5))], [
    icon("Icon", "star", (22,0), 44, "@reward", amin=(0,0.5)),
    node("Count", [rt((52,0),(88,56),(0,0.5),None,(0,0.5)), txt("x0", 30, "@text", True, "MiddleLeft")]),
    node("Long", [rt((0,0),(240,120),(0,0.5),None,(0,0.5),scale=0.45), img("@primary", "pill_120", True)], [
        icon("Icon", "icon_new", (0,0), 88)]),
])
row = node("RowTemplate", [rt((0,-130),(984,216),(0.5,1)), img("@surface", "rounded_rect_32", True, ray=True)], [
    badge("IconBg", "icon_daily", (96,0), 128, "@secondary", amin=(0,0.5)),
    node("Title", [rt((184,52),(440,56),(0,0.5),None,(0,0.5)), txt("Task", 38, "@text", True, "MiddleLeft", fit=26)]),
    node("Level", [rt((632,52),(80,48),(0,0.5),None,(0,0.5)), txt("1/1", 30, "@text-muted", False, "MiddleRight")]),
    bar("Bar", (184,-2), (440,20), (0,0.5), pivot=(0,0.5)),
    node("Progress", [rt((632,-2),(80,48),(0,0.5),None,(0,0.5)), txt("0/0", 30, "@text-muted", True, "MiddleRight")]),
    node("Rewards", [rt((176,-60),(460,56),(0,0.5),None,(0,0.5))], [slot(0), slot(1), slot(2)]),
    pill_button("Button", "Label", "Receive", (-32,0), (216,112), amin=(1,0.5)),
    node("Centre", [rt((0,0),(10,10))]),
], active=False)
row["children"][6]["components"][0]["properties"]["pivot"] = [1, 0.5]
page = node("Panel_DailyTask", [stretch(), img("@background", ray=True), {"type": "Panel_DailyTask"}], [
    header,
    node("Tasks", [stretch((0,-360),(0,-180))], [
        node("Content", [rt((0,-8),(1080,240),(0.5,1),None,(0.5,1),scale=S)]),
        node("Empty", [rt((0,0),(600,300),scale=S)], [
            badge("Badge", "icon_check", (0,60), 160, "@success"),
            node("Label", [rt((0,-90),(600,64)), txt("Completed!", 46, "@text-muted", True),
                           {"type": "LocalizationAgent", "properties": {"textKey": "Completed!"}}]),
        ], active=False),
    ]),
    row,
    node("FlyLayer", [rt((0,0),(1080,1920),scale=S)]),
])
write("Panel_DailyTask", page)

# ---- the reminder box ------------------------------------------------------------------------
item = node("ItemTemplate", [rt((0,0),(220,240))], [
    badge("Badge", "icon_pencil", (0,36), 160, "@reward", isize=88),
    node("Count", [rt((0,-88),(220,64)), txt("x0", 46, "@text", True)]),
], active=False)
attention = node("DailyTaskAttentionBox", [stretch(), {"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": 0}}, {"type": "GraphicRaycaster"}], [
    node("Panel", [rt((0,0),(648,400))], [
        node("Design", [rt((0,0),(888,640),scale=S)], [
            node("Shadow", [rt((0,-8),(960,712)), img("@shadow", "shadow_32", True)]),
            node("Card", [stretch(), img("@surface", "rounded_rect_32", True, ray=True)], [
                node("Description", [rt((0,-48),(760,112),(0.5,1),None,(0.5,1)), txt("", 38, "@text", False, "MiddleCenter", fit=28)], active=False),
                node("Items", [rt((0,-16),(560,240))]),
                node("Hint", [rt((0,40),(760,56),(0.5,0),None,(0.5,0)), txt("Tap to continue.", 30, "@text-muted"),
                              {"type": "LocalizationAgent", "properties": {"textKey": "Tap to continue."}}]),
            ]),
            item,
        ]),
    ]),
])
write("Panel_TaskAttentionBox", attention)

# ---- the reward wheel ---------------------------------------------------------------------------
labels = []
for i in range(8):
    a = math.radians(45*i)
    r = 214
    labels.append(node("Slot%d" % i, [rt((r*math.sin(a), r*math.cos(a)), (128,128), rot=-45*i),
                                      img("@primary" if i % 2 == 0 else "@secondary", "circle_128")], [
        node("Label", [stretch(), txt("x1", 46, "@surface", True)])]))
wheel = node("turnplate", [rt((0,-400),(600,600),(0.5,1)), img("@background", "circle_128")], [
    node("Hub", [rt((0,0),(160,160)), img("@reward", "circle_128")], [icon("Icon", "icon_gift", (0,0), 88)]),
    node("turnplateTexts", [stretch()], labels),
])
tip = node("Panel_DailyTaskADTip", [stretch(), {"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": 0}}, {"type": "GraphicRaycaster"}], [
    node("rootPanel", [rt((0,0),(888,1200),scale=S)], [
        node("Shadow", [rt((0,-8),(960,1272)), img("@shadow", "shadow_32", True)]),
        node("Card", [stretch(), img("@surface", "rounded_rect_32", True, ray=True)]),
        wheel,
        node("Pointer", [rt((0,-84),(56,56),(0.5,1)), img("@text", "circle_128")]),
        node("tokenIcon", [rt((-72,-776),(112,112),(0.5,1)), img("@reward", "icon_pencil")]),
        node("tokenNum", [rt((24,-776),(240,112),(0.5,1),None,(0,0.5)), txt("x0", 60, "@text", True, "MiddleLeft")]),
        pill_button("multBtn", "multBtnTxt", "Multi Claims", (0,-912), (760,120), amin=(0.5,1), extra_children=[
            node("multBtnLoadingTxt", [stretch((-48,0)), txt("AD Loading", 42, "@surface", True, fit=30)], active=False)]),
        node("oneBtn", [rt((0,-1048),(760,112),(0.5,1)), img("#FFFFFF00", ray=True), {"type": "Button"}], [
            node("ontBtnTxt", [stretch(), txt("Receive", 42, "@primary", True)])]),
    ]),
])
write("Panel_DailyTaskADTip", tip)
