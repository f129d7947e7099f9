#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ShaderInternal.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine {

namespace {

// Figures of the frame in progress; cleared in every input phase.
CanvasFrameStats g_stats;
bool g_batching = true;

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect ScreenBoundsOf(const RectTransform* rt, const Camera* cam) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    Vector2 p = RectTransform::WorldToScreenPoint(cam, c[0]);
    float x0 = p.x, x1 = p.x, y0 = p.y, y1 = p.y;
    for (int i = 1; i < 4; ++i) {
        p = RectTransform::WorldToScreenPoint(cam, c[i]);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

struct Walker {
    CanvasFrame& frame;
    Camera* camera;
    int sequence = 0;

    // Groups of an earlier walk, whose entry arrays this walk fills again.
    std::vector<CanvasSortGroup>& spare;

    int NewGroup(Canvas* canvas, int order) {
        CanvasSortGroup g;
        if (!spare.empty()) {
            g = std::move(spare.back());
            spare.pop_back();
            g.entries.clear();
        }
        g.sortingCanvas = canvas;
        g.sortingOrder = order;
        g.camera = camera;
        g.sequence = sequence++;
        frame.groups.push_back(std::move(g));
        return static_cast<int>(frame.groups.size()) - 1;
    }

    void Visit(GameObject* go, int group, Canvas* nearest, float alpha, bool blocks, int clip,
               bool isStart, int stencil = 0) {
        if (!go->activeInHierarchy()) {
            return;
        }
        if (Canvas* c = go->GetComponent<Canvas>()) {
            if (!c->enabled()) {
                return;
            }
            nearest = c;
            if (!isStart && c->overrideSorting()) {
                group = NewGroup(c, c->sortingOrder());
            }
        }
        if (CanvasGroup* cg = go->GetComponent<CanvasGroup>(); cg && cg->enabled()) {
            alpha = (cg->ignoreParentGroups() ? 1.0f : alpha) * cg->alpha();
            blocks = blocks && cg->blocksRaycasts();
        }
        if (RectClip* rc = go->GetComponent<RectClip>(); rc && rc->enabled()) {
            if (auto* rt = detail::KnownCast<RectTransform>(go->transform())) {
                Rect r = ScreenBoundsOf(rt, camera);
                if (clip >= 0) {
                    r = Intersect(r, frame.clips[static_cast<size_t>(clip)]);
                }
                frame.clips.push_back(r);
                frame.clipParents.push_back(clip);
                clip = static_cast<int>(frame.clips.size()) - 1;
            }
        }
        Mask* mask = go->GetComponent<Mask>();
        Graphic* maskGraphic = nullptr;
        if (mask && mask->MaskEnabled()) {
            maskGraphic = mask->graphic();
            ++stencil;
            frame.usesStencil = true;
        }
        for (const auto& comp : go->components()) {
            if (!comp->enabled() || comp->IsPendingDestroy()) {
                continue;
            }
            if (auto* g = detail::KnownCast<Graphic>(comp.get())) {
                CanvasEntry e;
                e.graphic = g;
                e.canvas = nearest;
                e.alpha = alpha;
                e.blocksRaycasts = blocks;
                e.clip = clip;
                e.stencil = stencil;
                if (g == maskGraphic) {
                    e.stencilOp = CanvasEntry::StencilOp::Push;
                    e.drawColor = mask->showMaskGraphic();
                }
                frame.groups[static_cast<size_t>(group)].entries.push_back(e);
            } else if (auto* o = detail::KnownCast<ICanvasOrderedRenderer>(comp.get())) {
                int og = NewGroup(nullptr, o->canvasSortingOrder());
                CanvasEntry e;
                e.ordered = o;
                e.canvas = nearest;
                e.alpha = alpha;
                e.clip = clip;
                frame.groups[static_cast<size_t>(og)].entries.push_back(e);
            }
        }
        for (Transform* child : go->transform()->children()) {
            Visit(child->gameObject(), group, nearest, alpha, blocks, clip, false, stencil);
        }
        if (maskGraphic) {
            CanvasEntry e;
            e.graphic = maskGraphic;
            e.canvas = nearest;
            e.alpha = alpha;
            e.blocksRaycasts = false;  // the mask graphic was already listed for raycasts
            e.clip = clip;
            e.stencil = stencil;
            e.stencilOp = CanvasEntry::StencilOp::Pop;
            e.drawColor = false;
            frame.groups[static_cast<size_t>(group)].entries.push_back(e);
        }
    }
};

// Stencil for one batch: a mask graphic raises the level where the level below it was
// drawn; its second pass lowers it again; other graphics draw only where their level is.
// Colour writes are left to the pass (a mask graphic that is not shown turns them off).
void SetStencilState(int level, CanvasEntry::StencilOp op) {
    if (level == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    switch (op) {
        case CanvasEntry::StencilOp::Push:
            glStencilFunc(GL_EQUAL, level - 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
            break;
        case CanvasEntry::StencilOp::Pop:
            glStencilFunc(GL_EQUAL, level, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
            break;
        case CanvasEntry::StencilOp::None:
            glStencilFunc(GL_EQUAL, level, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            break;
    }
}

void NoteStats(const CanvasFrameStats& s) {
    g_stats.drawCalls += s.drawCalls;
    g_stats.batches += s.batches;
    g_stats.graphics += s.graphics;
    g_stats.vertices += s.vertices;
    g_stats.groups += s.groups;
    g_stats.keptGroups += s.keptGroups;
}

struct BatchKey {
    Material* material;
    Texture* texture;
    int clip;
    int stencil;
    CanvasEntry::StencilOp stencilOp;
    bool drawColor;
    bool operator==(const BatchKey&) const = default;
};

struct Item {
    const CanvasEntry* entry;
    int key;
    Rect bounds;  // screen pixels
    int depth;
    int order;
    // The clip whose scissor box the item's triangles are cut to before drawing, or -1.
    int cut;
};

bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The whole pixels a clip rectangle lets through (the scissor box it draws with).
Rect ScissorBox(const Rect& c) {
    const float x0 = std::floor(c.x), y0 = std::floor(c.y);
    return {x0, y0, std::ceil(c.xMax()) - x0, std::ceil(c.yMax()) - y0};
}

// The clip a graphic with these screen bounds needs to draw the same pixels as under `clip`:
// the widest clip of the chain it was cut from that cuts the graphic no differently, so a
// graphic lying wholly inside its clip draws unclipped (-1) and can share a batch with
// graphics of other clips. -2 when the clip leaves nothing of it to draw.
int ClipNeeded(const CanvasFrame& frame, int clip, const Rect& bounds) {
    if (clip < 0) {
        return -1;
    }
    const Rect box = ScissorBox(frame.clips[static_cast<size_t>(clip)]);
    if (!Overlaps(bounds, box)) {
        return -2;
    }
    int chosen = clip;
    for (;;) {
        const int up = frame.clipParents[static_cast<size_t>(chosen)];
        // Through `up` (or no clip) the graphic draws the same while it reaches past none of
        // the sides where `box` is tighter.
        const Rect outer = up >= 0 ? ScissorBox(frame.clips[static_cast<size_t>(up)])
                                   : Rect{-1e30f, -1e30f, 2e30f, 2e30f};
        if ((box.xMin() > outer.xMin() && bounds.xMin() < box.xMin()) ||
            (box.yMin() > outer.yMin() && bounds.yMin() < box.yMin()) ||
            (box.xMax() < outer.xMax() && bounds.xMax() > box.xMax()) ||
            (box.yMax() < outer.yMax() && bounds.yMax() > box.yMax())) {
            return chosen;
        }
        chosen = up;
        if (chosen < 0) {
            return -1;
        }
    }
}

Vector2 ToPixels(const Matrix4x4& viewProj, const Rect& viewport, Vector3 world) {
    Vector3 ndc = viewProj.MultiplyPoint(world);
    return {viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.width,
            viewport.y + (ndc.y * 0.5f + 0.5f) * viewport.height};
}

// One draw call's share of a group's stream: its batch key and its range of indices.
struct BatchRange {
    int key;
    int firstIndex;
    int indexCount;
};

// The triangles of a group's draw: vertices and indices (only ever grown, the counts say how
// many are in use) and each draw call's range of them.
struct Stream {
    std::vector<render_internal::Vertex> verts;
    std::vector<uint32_t> indices;
    std::vector<Vector2> pixels;  // the pixel positions of a cut item's vertices
    std::vector<BatchRange> batches;
    size_t vertexCount = 0;
    size_t indexCount = 0;
};

// What a drawn item's vertices were made from: when every item of a group is the same as in
// the group's last draw, its stream is drawn again as it stands.
struct ItemSource {
    const Graphic* graphic;
    uint64_t meshVersion;  // unique over all graphics, so a new graphic never matches
    int key;
    Rect cutBox;  // empty when not cut
    Color tint;
    Matrix4x4 toWorld;
    bool operator==(const ItemSource& o) const {
        return graphic == o.graphic && meshVersion == o.meshVersion && key == o.key &&
               cutBox == o.cutBox && tint == o.tint &&
               std::equal(std::begin(toWorld.m), std::end(toWorld.m), std::begin(o.toWorld.m));
    }
};

// A group's last draw, found again by its sorting canvas and camera.
struct GroupCache {
    const Canvas* canvas = nullptr;
    const Camera* camera = nullptr;
    uint64_t lastUsed = 0;
    bool valid = false;
    Matrix4x4 viewProj;
    Rect viewport;
    std::vector<BatchKey> keys;
    std::vector<ItemSource> sources;
    Stream stream;
};

GroupCache& CacheFor(const Canvas* canvas, const Camera* camera) {
    static std::vector<GroupCache> caches;
    static uint64_t draws = 0;
    ++draws;
    for (GroupCache& c : caches) {
        if (c.canvas == canvas && c.camera == camera) {
            c.lastUsed = draws;
            return c;
        }
    }
    // A few groups draw in a frame: past that, the one drawn longest ago gives up its place.
    constexpr size_t kMaxCaches = 16;
    GroupCache* slot = nullptr;
    if (caches.size() < kMaxCaches) {
        slot = &caches.emplace_back();
    } else {
        slot = &*std::min_element(
            caches.begin(), caches.end(),
            [](const GroupCache& a, const GroupCache& b) { return a.lastUsed < b.lastUsed; });
    }
    slot->canvas = canvas;
    slot->camera = camera;
    slot->lastUsed = draws;
    slot->valid = false;
    return *slot;
}

// Working arrays of a group's draw, kept between frames so a warm frame allocates nothing.
struct DrawScratch {
    std::vector<BatchKey> keys;
    std::vector<ItemSource> sources;
    std::vector<Item> items;
    std::vector<Matrix4x4> toWorld;           // each item's local-to-world matrix, by its order
    std::vector<const VertexHelper*> meshes;  // each item's mesh (the graphic's own), by order
    std::vector<std::vector<int>> cells;
    std::vector<int> seen;
    std::vector<std::vector<int>> keyDepths;
};

DrawScratch& Scratch() {
    static DrawScratch s;
    return s;
}

// A vertex of a triangle being cut, with its pixel position.
struct CutVertex {
    render_internal::Vertex v;
    Vector2 px;
};

// The point where the edge a-b meets the line where the pixel coordinate `axis` equals `at`.
// The edge's ends are taken in one fixed order, so the two triangles sharing an edge get the
// same point and stay seamless.
CutVertex EdgePoint(const CutVertex& a0, const CutVertex& b0, int axis, float at) {
    const bool swap = a0.px.x > b0.px.x || (a0.px.x == b0.px.x && a0.px.y > b0.px.y);
    const CutVertex& a = swap ? b0 : a0;
    const CutVertex& b = swap ? a0 : b0;
    const float pa = axis == 0 ? a.px.x : a.px.y;
    const float pb = axis == 0 ? b.px.x : b.px.y;
    const float t = (at - pa) / (pb - pa);
    const auto lerp = [t](float x, float y) { return x + (y - x) * t; };
    const auto lerpByte = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
    };
    CutVertex o;
    o.px = {lerp(a.px.x, b.px.x), lerp(a.px.y, b.px.y)};
    (axis == 0 ? o.px.x : o.px.y) = at;
    using V = render_internal::Vertex;
    static constexpr float V::*kFloats[] = {&V::x,  &V::y,  &V::z,  &V::u, &V::v,
                                            &V::tx, &V::ty, &V::tz, &V::tw};
    static constexpr uint8_t V::*kBytes[] = {&V::r, &V::g, &V::b, &V::a};
    for (float V::*f : kFloats) {
        o.v.*f = lerp(a.v.*f, b.v.*f);
    }
    for (uint8_t V::*c : kBytes) {
        o.v.*c = lerpByte(a.v.*c, b.v.*c);
    }
    return o;
}

// Keeps the part of a convex polygon on the inner side of one edge of the box: pixel
// coordinate `axis` at least `at` (keepAbove) or at most `at`.
int CutPolygon(const CutVertex* in, int n, CutVertex* out, int axis, float at, bool keepAbove) {
    const auto inside = [&](const CutVertex& c) {
        const float p = axis == 0 ? c.px.x : c.px.y;
        return keepAbove ? p >= at : p <= at;
    };
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const CutVertex& a = in[i];
        const CutVertex& b = in[(i + 1) % n];
        const bool ia = inside(a), ib = inside(b);
        if (ia) {
            out[m++] = a;
        }
        if (ia != ib) {
            out[m++] = EdgePoint(a, b, axis, at);
        }
    }
    return m;
}

// Cuts the triangles of the vertices appended from `first` on (their pixel positions in
// `px`) to the box, appending their indices; the vertices the cut makes are appended after.
// Under an orthographic projection pixels are an affine image of world space, so a point
// placed along an edge in pixels carries the world position and texture coordinates the
// rasteriser would have given it (a colour changing along the edge to the nearest byte): the
// pixels drawn are those of the whole triangle inside the box, as the scissor test keeps them.
void AppendCutTriangles(const std::vector<int>& idx, int n, const Rect& box, size_t first,
                        Stream& s, size_t& vertexCount, size_t& indexCount) {
    const Vector2* px = s.pixels.data();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const int i0 = idx[t], i1 = idx[t + 1], i2 = idx[t + 2];
        if (i0 < 0 || i0 >= n || i1 < 0 || i1 >= n || i2 < 0 || i2 >= n) {
            continue;  // a modifier left a triangle pointing past the vertices
        }
        const Vector2 &a = px[i0], &b = px[i1], &c = px[i2];
        const float x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
        const float y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
        if (x1 <= box.xMin() || x0 >= box.xMax() || y1 <= box.yMin() || y0 >= box.yMax()) {
            continue;
        }
        if (s.indices.size() < indexCount + 21) {
            s.indices.resize(std::max(indexCount + 21, s.indices.size() * 2));
        }
        if (x0 >= box.xMin() && x1 <= box.xMax() && y0 >= box.yMin() && y1 <= box.yMax()) {
            for (int i : {i0, i1, i2}) {
                s.indices[indexCount++] = static_cast<uint32_t>(first + static_cast<size_t>(i));
            }
            continue;
        }
        // A triangle cut by the four sides is a convex polygon of at most 7 corners.
        CutVertex bufA[8], bufB[8];
        int m = 0;
        for (int i : {i0, i1, i2}) {
            bufA[m++] = {s.verts[first + static_cast<size_t>(i)], px[i]};
        }
        m = CutPolygon(bufA, m, bufB, 0, box.xMin(), true);
        m = CutPolygon(bufB, m, bufA, 0, box.xMax(), false);
        m = CutPolygon(bufA, m, bufB, 1, box.yMin(), true);
        m = CutPolygon(bufB, m, bufA, 1, box.yMax(), false);
        if (m < 3) {
            continue;
        }
        if (s.verts.size() < vertexCount + static_cast<size_t>(m)) {
            s.verts.resize(std::max(vertexCount + m, s.verts.size() * 2));
        }
        const auto base = static_cast<uint32_t>(vertexCount);
        for (int i = 0; i < m; ++i) {
            s.verts[vertexCount++] = bufA[i].v;
        }
        for (int i = 1; i + 1 < m; ++i) {
            s.indices[indexCount++] = base;
            s.indices[indexCount++] = base + static_cast<uint32_t>(i);
            s.indices[indexCount++] = base + static_cast<uint32_t>(i + 1);
        }
    }
}

// Appends a graphic's vertices, in world space and tinted, and its triangles to the pass;
// with a cut box (pixels, through viewProj and viewport) the triangles are cut to it.
void AppendMesh(const VertexHelper& mesh, const Matrix4x4& m, Color tint, Stream& s,
                size_t& vertexCount, size_t& indexCount, const Rect* cut, const Matrix4x4& viewProj,
                const Rect& viewport) {
    const auto& src = mesh.vertices();
    const auto& idx = mesh.indices();
    const int n = static_cast<int>(src.size());
    const bool white = tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f && tint.a == 1.0f;
    if (s.verts.size() < vertexCount + src.size()) {
        s.verts.resize(std::max(vertexCount + src.size(), s.verts.size() * 2));
    }
    if (s.indices.size() < indexCount + idx.size()) {
        s.indices.resize(std::max(indexCount + idx.size(), s.indices.size() * 2));
    }
    const auto base = static_cast<uint32_t>(vertexCount);
    for (const UIVertex& u : src) {
        const Vector3 wp = m.MultiplyPoint3x4(u.position);
        render_internal::Vertex& o = s.verts[vertexCount++];
        o.x = wp.x;
        o.y = wp.y;
        o.z = wp.z;
        o.u = u.uv.x;
        o.v = u.uv.y;
        if (white) {
            // c / 255 * 1 rounds back to c for every byte.
            o.r = u.color.r;
            o.g = u.color.g;
            o.b = u.color.b;
            o.a = u.color.a;
        } else {
            o.r = Color32::ToByte(u.color.r / 255.0f * tint.r);
            o.g = Color32::ToByte(u.color.g / 255.0f * tint.g);
            o.b = Color32::ToByte(u.color.b / 255.0f * tint.b);
            o.a = Color32::ToByte(u.color.a / 255.0f * tint.a);
        }
        o.tx = u.tangent.x;
        o.ty = u.tangent.y;
        o.tz = u.tangent.z;
        o.tw = u.tangent.w;
    }
    if (cut) {
        s.pixels.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) {
            const render_internal::Vertex& o = s.verts[base + i];
            s.pixels[i] = ToPixels(viewProj, viewport, {o.x, o.y, o.z});
        }
        AppendCutTriangles(idx, n, *cut, base, s, vertexCount, indexCount);
        return;
    }
    uint32_t* out = s.indices.data();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        if (idx[t] < 0 || idx[t] >= n || idx[t + 1] < 0 || idx[t + 1] >= n || idx[t + 2] < 0 ||
            idx[t + 2] >= n) {
            continue;  // a modifier left a triangle pointing past the vertices
        }
        for (size_t c = 0; c < 3; ++c) {
            out[indexCount++] = base + static_cast<uint32_t>(idx[t + c]);
        }
    }
}

void BuildStream(std::vector<Item>& items, const std::vector<BatchKey>& keys,
                 const std::vector<ItemSource>& sources,
                 const std::vector<const VertexHelper*>& meshes, const CanvasFrame& frame,
                 const Matrix4x4& viewProj, const Rect& viewport, DrawScratch& scratch,
                 Stream& stream);
void DrawStream(const Stream& stream, const std::vector<BatchKey>& keys, const CanvasFrame& frame,
                const Matrix4x4& view, const Matrix4x4& proj, CanvasFrameStats& stats);

void DrawGroup(const CanvasSortGroup& group, const CanvasFrame& frame, const Matrix4x4& view,
               const Matrix4x4& proj, const Rect& viewport, CanvasFrameStats& stats) {
    if (group.entries.empty()) {
        return;
    }
    ++stats.groups;
    if (group.entries.front().ordered) {
        group.entries.front().ordered->DrawInCanvas(view, proj);
        ++stats.drawCalls;
        return;
    }
    const Matrix4x4 viewProj = proj * view;
    const bool orthographic = viewProj.At(3, 0) == 0 && viewProj.At(3, 1) == 0 &&
                              viewProj.At(3, 2) == 0 && viewProj.At(3, 3) == 1;
    DrawScratch& scratch = Scratch();
    std::vector<BatchKey>& keys = scratch.keys;
    std::vector<Item>& items = scratch.items;
    std::vector<Matrix4x4>& toWorld = scratch.toWorld;
    std::vector<const VertexHelper*>& meshes = scratch.meshes;
    keys.clear();
    items.clear();
    toWorld.clear();
    meshes.clear();
    for (const CanvasEntry& e : group.entries) {
        Graphic* g = e.graphic;
        if (e.clip >= 0) {
            const Rect& c = frame.clips[static_cast<size_t>(e.clip)];
            if (c.width <= 0 || c.height <= 0) {
                continue;
            }
        }
        const VertexHelper& mesh = g->GetMesh();
        if (mesh.indices().empty()) {
            continue;
        }
        Color rc = g->rendererColor();
        if (rc.a * e.alpha <= 0.0f && e.stencilOp == CanvasEntry::StencilOp::None) {
            continue;
        }
        Material* material = g->material();
        if (!material) {
            continue;
        }
        Rect lb = g->meshBounds();
        Matrix4x4 m = g->transform()->localToWorldMatrix();
        const Vector3 corners[4] = {{lb.xMin(), lb.yMin(), 0},
                                    {lb.xMin(), lb.yMax(), 0},
                                    {lb.xMax(), lb.yMax(), 0},
                                    {lb.xMax(), lb.yMin(), 0}};
        Vector2 p = ToPixels(viewProj, viewport, m.MultiplyPoint3x4(corners[0]));
        float x0 = p.x, x1 = p.x, y0 = p.y, y1 = p.y;
        for (int i = 1; i < 4; ++i) {
            p = ToPixels(viewProj, viewport, m.MultiplyPoint3x4(corners[i]));
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        const Rect bounds{x0, y0, x1 - x0, y1 - y0};
        int clip = e.clip;
        int cut = -1;
        if (g_batching) {
            clip = ClipNeeded(frame, e.clip, bounds);
            if (clip == -2) {
                continue;
            }
            // Under an orthographic projection a clipped graphic is cut on the CPU instead of
            // by the scissor, so graphics of different clips can share a draw call.
            if (clip >= 0 && orthographic) {
                cut = e.clip;
                clip = -1;
            }
        }
        const BatchKey key{material, g->mainTexture(), clip, e.stencil, e.stencilOp, e.drawColor};
        auto it = std::find(keys.begin(), keys.end(), key);
        const int k = static_cast<int>(it - keys.begin());
        if (it == keys.end()) {
            keys.push_back(key);
        }
        items.push_back({&e, k, bounds, 0, static_cast<int>(items.size()), cut});
        toWorld.push_back(m);     // the transforms do not move during the draw
        meshes.push_back(&mesh);  // rebuilt in place below when outdated
    }
    // Building a label's mesh may restart its font's atlas, which voids the quads of labels
    // built before it: those are built again (their bounds stay) until every mesh is current.
    for (int pass = 0; pass < 3; ++pass) {
        bool rebuilt = false;
        for (const Item& it : items) {
            Graphic* g = it.entry->graphic;
            const uint64_t before = g->meshVersion();
            g->GetMesh();
            rebuilt = rebuilt || g->meshVersion() != before;
        }
        if (!rebuilt) {
            break;
        }
    }
    for (const Item& it : items) {
        it.entry->graphic->PrepareDraw();
    }
    stats.graphics += static_cast<int>(items.size());
    std::vector<ItemSource>& sources = scratch.sources;
    sources.clear();
    for (const Item& it : items) {
        const Graphic* g = it.entry->graphic;
        Color tint = g->rendererColor();
        tint.a *= it.entry->alpha;
        const Rect cutBox =
            it.cut >= 0 ? ScissorBox(frame.clips[static_cast<size_t>(it.cut)]) : Rect{};
        sources.push_back(
            {g, g->meshVersion(), it.key, cutBox, tint, toWorld[static_cast<size_t>(it.order)]});
    }
    GroupCache& cache = CacheFor(group.sortingCanvas, group.camera);
    Stream& stream = cache.stream;
    const bool same =
        g_batching && cache.valid && cache.viewport == viewport &&
        std::equal(std::begin(viewProj.m), std::end(viewProj.m), std::begin(cache.viewProj.m)) &&
        cache.keys == keys && cache.sources == sources;
    if (same) {
        ++stats.keptGroups;
    } else {
        BuildStream(items, keys, sources, meshes, frame, viewProj, viewport, scratch, stream);
        cache.valid = g_batching;
        cache.viewProj = viewProj;
        cache.viewport = viewport;
        cache.keys = keys;
        std::swap(cache.sources, sources);
    }
    DrawStream(stream, keys, frame, view, proj, stats);
}

// Sorts a group's items into batches and fills the stream with their triangles.
void BuildStream(std::vector<Item>& items, const std::vector<BatchKey>& keys,
                 const std::vector<ItemSource>& sources,
                 const std::vector<const VertexHelper*>& meshes, const CanvasFrame& frame,
                 const Matrix4x4& viewProj, const Rect& viewport, DrawScratch& scratch,
                 Stream& stream) {
    // Depth: at least one more than any earlier overlapping item of another batch key and at
    // least that of an earlier overlapping item of the same key. Items of one depth never
    // overlap across keys, so drawing by (depth, key) looks the same as drawing in order. An
    // item joins the first depth at or past that minimum where its key already draws, so a
    // key spread over the screen stays one batch.
    // The overlap test only looks at items that share a cell of a coarse screen grid.
    constexpr float kCell = 64.0f;
    const int cols = std::max(1, static_cast<int>(std::ceil(viewport.width / kCell)));
    const int rows = std::max(1, static_cast<int>(std::ceil(viewport.height / kCell)));
    std::vector<std::vector<int>>& cells = scratch.cells;
    if (cells.size() < static_cast<size_t>(cols * rows)) {
        cells.resize(static_cast<size_t>(cols * rows));
    }
    for (auto& c : cells) {
        c.clear();
    }
    std::vector<int>& seen = scratch.seen;
    seen.assign(items.size(), -1);
    std::vector<std::vector<int>>& keyDepths = scratch.keyDepths;  // each ascending
    if (keyDepths.size() < keys.size()) {
        keyDepths.resize(keys.size());
    }
    for (auto& kd : keyDepths) {
        kd.clear();
    }
    const auto cellRange = [&](const Rect& r, int& cx0, int& cy0, int& cx1, int& cy1) {
        const auto col = [&](float x) {
            return std::clamp(static_cast<int>(std::floor((x - viewport.x) / kCell)), 0, cols - 1);
        };
        const auto row = [&](float y) {
            return std::clamp(static_cast<int>(std::floor((y - viewport.y) / kCell)), 0, rows - 1);
        };
        cx0 = col(r.xMin());
        cx1 = col(r.xMax());
        cy0 = row(r.yMin());
        cy1 = row(r.yMax());
    };
    for (size_t i = 0; i < items.size(); ++i) {
        if (!g_batching) {
            items[i].depth = static_cast<int>(i);
            continue;
        }
        int depth = 0;
        int cx0, cy0, cx1, cy1;
        cellRange(items[i].bounds, cx0, cy0, cx1, cy1);
        for (int cy = cy0; cy <= cy1; ++cy) {
            for (int cx = cx0; cx <= cx1; ++cx) {
                for (int j : cells[static_cast<size_t>(cy * cols + cx)]) {
                    if (seen[static_cast<size_t>(j)] == static_cast<int>(i)) {
                        continue;
                    }
                    seen[static_cast<size_t>(j)] = static_cast<int>(i);
                    const Item& other = items[static_cast<size_t>(j)];
                    const int need = other.depth + (other.key == items[i].key ? 0 : 1);
                    if (need > depth && Overlaps(items[i].bounds, other.bounds)) {
                        depth = need;
                    }
                }
            }
        }
        std::vector<int>& kd = keyDepths[static_cast<size_t>(items[i].key)];
        const auto at = std::lower_bound(kd.begin(), kd.end(), depth);
        if (at != kd.end()) {
            depth = *at;
        } else {
            kd.push_back(depth);
        }
        items[i].depth = depth;
        for (int cy = cy0; cy <= cy1; ++cy) {
            for (int cx = cx0; cx <= cx1; ++cx) {
                cells[static_cast<size_t>(cy * cols + cx)].push_back(static_cast<int>(i));
            }
        }
    }
    // `order` tells every two items apart, so this is the stable order without a stable sort's
    // scratch array.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth) {
            return a.depth < b.depth;
        }
        if (a.key != b.key) {
            return a.key < b.key;
        }
        return a.order < b.order;
    });

    // Every batch's triangles go into one stream, uploaded once; each batch draws its range.
    stream.batches.clear();
    size_t vertexCount = 0;
    size_t indexCount = 0;
    for (size_t i = 0; i < items.size();) {
        const int key = items[i].key;
        const size_t firstIndex = indexCount;
        size_t j = i;
        for (; j < items.size() && items[j].key == key; ++j) {
            const auto order = static_cast<size_t>(items[j].order);
            const ItemSource& src = sources[order];
            AppendMesh(*meshes[order], src.toWorld, src.tint, stream, vertexCount, indexCount,
                       items[j].cut >= 0 ? &src.cutBox : nullptr, viewProj, viewport);
        }
        stream.batches.push_back(
            {key, static_cast<int>(firstIndex), static_cast<int>(indexCount - firstIndex)});
        i = j;
    }
    stream.vertexCount = vertexCount;
    stream.indexCount = indexCount;
}

void DrawStream(const Stream& stream, const std::vector<BatchKey>& keys, const CanvasFrame& frame,
                const Matrix4x4& view, const Matrix4x4& proj, CanvasFrameStats& stats) {
    auto& matrices = render_internal::CurrentMatrices();
    const render_internal::DrawMatrices saved = matrices;
    matrices.model = Matrix4x4::Identity();
    matrices.view = view;
    matrices.projection = proj;
    const int mainTex = Shader::PropertyToID("_MainTex");
    render_internal::UploadIndexedStream(stream.verts.data(), static_cast<int>(stream.vertexCount),
                                         stream.indices.data(),
                                         static_cast<int>(stream.indexCount));
    for (const BatchRange& batch : stream.batches) {
        if (batch.indexCount == 0) {
            continue;  // every triangle of it was cut away
        }
        const BatchKey& bk = keys[static_cast<size_t>(batch.key)];
        const bool clipped = bk.clip >= 0;
        if (clipped) {
            const Rect c = ScissorBox(frame.clips[static_cast<size_t>(bk.clip)]);
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(c.x), static_cast<GLint>(c.y),
                      static_cast<GLsizei>(c.width), static_cast<GLsizei>(c.height));
        }
        SetStencilState(bk.stencil, bk.stencilOp);
        bk.material->SetTexture(mainTex, bk.texture);
        for (int p = 0; p < bk.material->passCount(); ++p) {
            if (bk.material->BindPass(p)) {
                if (!bk.drawColor) {
                    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                }
                render_internal::DrawStreamRange(batch.firstIndex, batch.indexCount);
                if (!bk.drawColor) {
                    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                }
                ++stats.drawCalls;
            }
        }
        if (clipped) {
            glDisable(GL_SCISSOR_TEST);
        }
        glDisable(GL_STENCIL_TEST);
        ++stats.batches;
        stats.vertices += batch.indexCount;
    }
    matrices = saved;
}

// The frame the draws walk into, kept so a warm frame reuses its arrays.
CanvasFrame& DrawFrame() {
    static CanvasFrame frame;
    return frame;
}

void DrawForCamera(Camera* camera) {
    CanvasSystem::Build(DrawFrame());
    CanvasSystem::Draw(DrawFrame(), camera);
}

void DrawOverlay() {
    CanvasSystem::Build(DrawFrame());
    CanvasSystem::Draw(DrawFrame(), nullptr);
}

}  // namespace

CanvasFrame CanvasSystem::Build() {
    CanvasFrame frame;
    Build(frame);
    return frame;
}

void CanvasSystem::Build(CanvasFrame& frame) {
    Canvas::ForceUpdateCanvases();
    static std::vector<CanvasSortGroup> spare;
    for (CanvasSortGroup& g : frame.groups) {
        spare.push_back(std::move(g));
    }
    frame.groups.clear();
    frame.clips.clear();
    frame.clipParents.clear();
    frame.usesStencil = false;
    static std::vector<Canvas*> roots;
    roots.clear();
    static std::vector<Canvas*> canvases;
    Scene::FindObjectsOfType(canvases);
    for (Canvas* c : canvases) {
        if (c->enabled() && c->isRootCanvas()) {
            roots.push_back(c);
        }
    }
    int sequence = 0;
    for (Canvas* root : roots) {
        Walker w{frame, root->eventCamera(), sequence, spare};
        if (root->renderMode() == RenderMode::ScreenSpaceCamera && !root->worldCamera()) {
            w.camera = nullptr;
        }
        const int g = w.NewGroup(root, root->sortingOrder());
        w.Visit(root->gameObject(), g, root, 1.0f, true, -1, true);
        sequence = w.sequence;
    }
    auto rank = [](const CanvasSortGroup& g) {
        // Overlay groups draw after every camera.
        return g.camera ? static_cast<double>(g.camera->depth()) : 1e30;
    };
    const auto before = [&](const CanvasSortGroup& a, const CanvasSortGroup& b) {
        if (rank(a) != rank(b)) {
            return rank(a) < rank(b);
        }
        if (a.camera != b.camera) {
            return a.camera < b.camera;
        }
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        return a.sequence < b.sequence;
    };
    // A stable insertion sort: groups are few, and it needs no scratch array.
    auto& groups = frame.groups;
    for (size_t i = 1; i < groups.size(); ++i) {
        for (size_t j = i; j > 0 && before(groups[j], groups[j - 1]); --j) {
            std::swap(groups[j], groups[j - 1]);
        }
    }
}

void CanvasSystem::Draw(const CanvasFrame& frame, Camera* camera) {
    if (!GraphicsDevice::IsReady()) {
        return;
    }
    Matrix4x4 view, proj;
    Rect viewport;
    if (camera) {
        view = camera->worldToCameraMatrix();
        proj = camera->projectionMatrix();
        viewport = camera->pixelRect();
    } else {
        const float w = static_cast<float>(Application::screenWidth());
        const float h = static_cast<float>(Application::screenHeight());
        proj = Matrix4x4::Ortho(0, w, 0, h, -10000.0f, 10000.0f);
        viewport = {0, 0, w, h};
        glViewport(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h));
    }
    CanvasFrameStats stats;
    if (frame.usesStencil) {
        static bool warned = false;
        GLint stencilBits = 0;
        glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
        if (stencilBits == 0 && !warned) {
            warned = true;
            Log::Warning(
                "The drawing target has no stencil buffer: masks draw their children uncut");
        }
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    for (const CanvasSortGroup& g : frame.groups) {
        if (g.camera == camera) {
            DrawGroup(g, frame, view, proj, viewport, stats);
        }
    }
    NoteStats(stats);
}

void CanvasSystem::SetBatching(bool on) {
    g_batching = on;
}

void CanvasSystem::Install() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    Camera::onRenderCanvases().Add(&DrawForCamera);
    Camera::onAfterAllCameras().Add(&DrawOverlay);
    Application::onInput().Add([] { g_stats = {}; });
}

CanvasFrameStats Canvas::lastFrameStats() {
    return g_stats;
}

}  // namespace engine
