#!/usr/bin/env python3
"""Writes the painting screen's window template, resources/UI/Prefabs/NewVersion/Panel_game.json.

The template is laid out in the design resolution (1080 x 1920, see UIDesignSpace) with the
look's colour tokens and the "ui_main" atlas's shapes and icons. Run it after changing a size
or a position here: python3 tools/ui-templates/panel_game.py (the output is byte-identical
for the same input). The strip of collected seasonal items is the template season_templates.py
writes, copied in at the design scale: run that one first when it changes."""
import json
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "resources/UI/Prefabs/NewVersion/Panel_game.json"

def rt(amin=(0.5,0.5), amax=None, pivot=(0.5,0.5), pos=(0,0), size=(100,100)):
    if amax is None: amax = amin
    return {"type":"RectTransform","properties":{"anchorMin":list(amin),"anchorMax":list(amax),"pivot":list(pivot),"anchoredPosition":list(pos),"sizeDelta":list(size)}}
def stretch(): return rt((0,0),(1,1),(0.5,0.5),(0,0),(0,0))
def img(color, sprite=None, raycast=False, sliced=False, cid=None):
    p={"color":color,"raycastTarget":raycast}
    if sprite: p["sprite"]="ui_main/"+sprite
    if sliced: p["type"]="Sliced"
    c={"type":"Image","properties":p}
    if cid: c["id"]=cid
    return c
def text(t, size, color, style="Bold", cid=None, best=None, align="MiddleCenter"):
    p={"text":t,"fontSize":size,"fontStyle":style,"alignment":align,"color":color}
    if best: p.update({"bestFit":True,"bestFitMinSize":best[0],"bestFitMaxSize":best[1]})
    c={"type":"Text","properties":p}
    if cid: c["id"]=cid
    return c
def node(name, comps, children=None, oid=None, active=True):
    n={"name":name}
    if oid: n["id"]=oid
    if not active: n["active"]=False
    n["components"]=comps
    if children: n["children"]=children
    return n
def ring(cid, color, fill, outer, inner, size, name, active=True, oid=None):
    return node(name,[rt(size=(size,size)), img(color, cid=cid), {"type":"UIFillAmount_RoundCorner","id":cid+"Fill","properties":{"startAmount":0,"fillAmount":fill,"outerRadius":outer,"innerRadius":inner,"smooth":0.03}}],active=active,oid=oid)
def ref(i): return {"ref":i}

def round_button(name, bid, pos, anchor, icon, icon_color, extra=None, bg_id=None):
    kids=[node("icon",[rt(size=(64,64)), img(icon_color, icon)])]
    bg=node("bg",[rt(size=(120,120)), img("@surface","circle_128", cid=bg_id)], kids)
    children=[node("shadow",[rt(pos=(0,-6),size=(132,132)), img("@shadow","circle_128")]), bg]
    if extra: children+=extra
    return node(name,[rt(anchor,anchor,(0.5,0.5),pos,(120,120)), img("#00000000", raycast=True), {"type":"Button","id":bid}], children)

def badge(tid):
    return [node("badge",[rt(pos=(42,42),size=(56,56)), img("@reward","circle_128")],
                 [node("count",[rt(size=(56,56)), text("0",30,"@text",cid=tid)])])]

# ---- the swatch template
item = node("item",[
    rt((0,0),(0,0),(0.5,0.5),(109,75),(150,150)),
    {"type":"CanvasGroup","properties":{"alpha":1}},
    {"type":"GameScrollViewItem","properties":{k:ref(k) for k in ["scaleNode","btn","lb_id","img_block","bgImg","finishImg","progressImg","tweenImg","progressImgWhite","progressImgSmall"]}},
],[
    node("scaleNode",[{"type":"RectTransform","id":"scaleNode","properties":{"anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"pivot":[0.5,0.5],"sizeDelta":[150,150]}}],[
        node("bgImg",[rt(size=(172,172)), img("@line","circle_128",cid="bgImg")],active=False),
        node("outline",[rt(size=(128,128)), img("@line","circle_128")]),
        node("img_block",[rt(size=(122,122)), img("#FFFFFFFF","circle_128",cid="img_block")]),
        node("tweenImg",[rt(size=(122,122)), img("#FFFFFFFF","circle_128",cid="tweenImg")]),
        ring("progressImg","@primary",0,1.0,0.84,150,"progressImg"),
        node("progressImgWhite",[rt(size=(150,150)), img("#FFFFFFFF","ring_128",cid="progressImgWhite")],active=False),
        node("progressImgSmall",[rt(size=(128,128)), img("#FFFFFFFF","ring_128",cid="progressImgSmall")],active=False),
        node("finishImg",[rt(size=(84,84)), img("#FFFFFFFF","icon_check",cid="finishImg")],active=False),
        node("lb_id",[rt(size=(112,84)), text("1",70,"@text",cid="lb_id",best=(24,70))]),
    ]),
    node("btn",[stretch(), img("#00000000", raycast=True), {"type":"Button","id":"btn"}]),
], oid="item")
# the template's reference to the swatch component
item["components"][2]["id"]="itemComp"

PALETTE_H = 240
palette = node("scroll",[
    rt((0,0),(1,0),(0.5,0),(0,0),(0,PALETTE_H)),
    img("@surface", raycast=True),
    {"type":"ScrollRect","id":"scroll","properties":{"horizontal":True,"vertical":False,"movementType":"Clamped","inertia":True,"content":ref("content"),"viewport":ref("viewport")}},
],[
    node("topLine",[rt((0,1),(1,1),(0.5,0.5),(0,0),(0,2)), img("@line")]),
    node("Viewport",[{"type":"RectTransform","id":"viewport","properties":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"anchoredPosition":[0,0],"sizeDelta":[0,PALETTE_H]}}, {"type":"RectMask2D"}],[
        node("content",[{"type":"RectTransform","id":"content","properties":{"anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1],"anchoredPosition":[0,-(PALETTE_H-150)/2],"sizeDelta":[1080,150]}}],[item]),
    ]),
])

top = [
    round_button("btn_back","backBtn",(108,-100),(0,1),"icon_back","@text",bg_id="backBg"),
    node("progress",[rt((1,1),(1,1),(0.5,0.5),(-120,-112),(144,144))],[
        node("shadow",[rt(pos=(0,-6),size=(156,156)), img("@shadow","circle_128")]),
        node("disc",[rt(size=(144,144)), img("@surface","circle_128")]),
        ring("track","@line",1,0.92,0.74,144,"track"),
        ring("finished_progressImg","@primary",0,0.92,0.74,144,"finished_progressImg"),
        node("finishedPercentText",[rt(size=(100,60)), text("0",38,"@text",cid="percent")]),
    ]),
    node("progressRoot",[rt((0.5,1),(0.5,1),(0.5,1),(0,-40),(10,10))],oid="progressRoot"),
    node("noticeImg",[rt((0.5,1),(0.5,1),(0.5,0.5),(0,-100),(600,100)), img("@surface","pill_120",sliced=True,cid="noticeImg")],[
        node("noticeText",[rt((0,0),(1,1),(0.5,0.5),(0,0),(-64,0)), text("",38,"@text",cid="noticeText")]),
    ],active=False),
]

def pot_control():
    """The paint-pot control: the pot button with its count, and the video offer to its left
    with a "+" and a count-down bar that slides down over it."""
    use = round_button("useBtn","useBtn",(0,0),(0.5,0.5),"icon_paint_pot","@primary",
                       [node("countBg",[rt(pos=(42,42),size=(56,56)), img("@reward","circle_128")],
                             [node("count",[rt(size=(56,56)), text("0",30,"@text",cid="potCount")])],
                             oid="potCountBg")])
    use["children"][1]["children"][0]["components"][1]["id"] = "useIcon"
    offer = node("adBtn",[rt((0.5,0.5),(0.5,0.5),(1,0.5),(-78,0),(200,96)), img("@reward","pill_120",raycast=True,sliced=True), {"type":"Button","id":"adBtn"}, {"type":"RectMask2D"}],[
        node("icon",[rt((0,0.5),(0,0.5),(0.5,0.5),(62,0),(56,56)), img("@text","icon_video")]),
        node("addIcon",[{"type":"RectTransform","id":"addIcon","properties":{"anchorMin":[1,0.5],"anchorMax":[1,0.5],"pivot":[0.5,0.5],"anchoredPosition":[-62,0],"sizeDelta":[48,48]}}, img("@text","icon_plus")]),
        node("aniRoot",[{"type":"RectTransform","id":"aniRoot","properties":{"anchorMin":[0,0],"anchorMax":[1,1],"pivot":[0.5,0.5],"anchoredPosition":[0,96],"sizeDelta":[0,0]}}, img("#0000002E","pill_120",sliced=True), {"type":"CanvasGroup","id":"aniMask","properties":{"alpha":1,"blocksRaycasts":False}}],[
            node("timer",[rt((0.5,0),(0.5,0),(0.5,0),(0,-40),(40,40)), img("@surface","icon_loading"), {"type":"FrameAnimationPlayer","id":"timerFrames","properties":{"Fps":4,"loopType":"StraightLoop","imgFrames":["ui_main/icon_loading","ui_main/icon_replay"]}}],active=False,oid="timer"),
        ]),
    ],active=False)
    root_obj = node("rootObj",[stretch()],[offer, use],oid="rootObj")
    return node("m_PopVideoController",[rt((1,0),(1,0),(0.5,0.5),(-108,324),(120,120)),
        {"type":"PopVideoController_New","id":"potBtn","properties":{
            "rootObj":ref("rootObj"),"adBtn":ref("adBtn"),"addIcon":ref("addIcon"),"aniMask":ref("aniMask"),
            "aniRoot":ref("aniRoot"),"frameAnimationPlayer":ref("timerFrames"),"useBtn":ref("useBtn"),
            "useIcon":ref("useIcon"),"countBg":ref("potCountBg"),"countNum":ref("potCount"),
            "useIconSprite":"ui_main/icon_paint_pot","useIconSprite1":"ui_main/icon_close"}}],[root_obj])

bottom = [
    round_button("locateBtn","locateBtn",(108,324),(0,0),"icon_reset_view","@text"),
    pot_control(),
    round_button("m_helpTool","hintBtn",(-108,636),(1,0),"icon_hint","@primary",badge("hintCount")),
    node("notice_Bucket",[rt((0.5,0),(0.5,0),(0.5,0.5),(-40,640),(560,100)), img("@secondary","pill_120",sliced=True)],[
        node("icon",[rt((0,0.5),(0,0.5),(0.5,0.5),(60,0),(56,56)), img("@surface","icon_paint_pot")]),
        node("text",[rt((0,0),(1,1),(0.5,0.5),(30,0),(-120,0)), text("Tap an area to fill it",34,"@surface")]),
    ],oid="noticeBucket",active=False),
]

def particles(name, cid):
    return node(name,[rt(size=(10,10)), {"type":"ParticleSystem","id":cid,"properties":{"duration":0.6,"looping":False,"playOnAwake":False,"rateOverTime":0,"burst":28,"startLifetime":[0.45,0.8],"startSpeed":[260,520],"startSize":[14,30],"shapeAngle":360,"gravity":-500,"sizeAtEnd":0.2}}])

ani = node("itemAniTransform",[{"type":"RectTransform","id":"itemAni","properties":{"anchorMin":[0,0],"anchorMax":[1,1],"pivot":[0.5,0.5],"sizeDelta":[0,0]}}],[
    particles("particle","particle"), particles("finishRoomParticle","finishRoomParticle")])

# The strip of collected seasonal items: items uncovered while painting slide in below the
# progress ring, from the right edge. Its own template is laid out at 0.6 of the design size.
BANNER = OUT.parent.parent / "ChristmasActivity/ChristmasActivityBanner.json"
def banner():
    b = json.loads(BANNER.read_text())
    b["name"] = "ChristmasActivityBanner"
    b["components"][0] = {"type":"RectTransform","properties":{"anchorMin":[1,1],"anchorMax":[1,1],"pivot":[1,1],"anchoredPosition":[0,-232],"sizeDelta":[420,104],"localScale":[1080/648,1080/648,1]}}
    b["components"].append({"type":"ChristmasActivityBanner"})
    return b

design = node("Design",[stretch(), {"type":"UIDesignSpace","properties":{"designWidth":1080,"designHeight":1920}}], top + [palette] + bottom + [banner(), ani])

panel_refs = {
    "itemPrefab":ref("itemComp"),"scroll":ref("scroll"),"content":ref("content"),
    "backMenuebtn":ref("backBtn"),"backbtnImgBg":ref("backBg"),"m_helpTool":ref("hintBtn"),
    "helpCountText":ref("hintCount"),"noticeText":ref("noticeText"),"noticeImg":ref("noticeImg"),
    "notice_Bucket":ref("noticeBucket"),"m_PopVideoController":ref("potBtn"),
    "finishSprite":["ui_main/circle_outline","ui_main/ring_128","ui_main/icon_check"],
    "locateBtn":ref("locateBtn"),"finished_progressImg":ref("finished_progressImgFill"),
    "finishedPercentText":ref("percent"),"progressRoot":ref("progressRoot"),
    "itemAniTransform":ref("itemAni"),"particle":ref("particle"),"finishRoomParticle":ref("finishRoomParticle"),
}
root = node("Panel_game",[stretch(), {"type":"Canvas","properties":{"overrideSorting":True,"sortingOrder":0}}, {"type":"GraphicRaycaster"}, {"type":"PanelGame","properties":panel_refs}],[design])
out = json.dumps(root, indent=1)
open(OUT,"w").write(out+"\n")
