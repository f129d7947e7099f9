#include "engine/ui/CanvasSystem.h"

#include <algorithm>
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
};

bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

Vector2 ToPixels(const Matrix4x4& viewProj, const Rect& viewport, Vector3 world) {
    Vector3 ndc = viewProj.MultiplyPoint(world);
    return {viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.width,
            viewport.y + (ndc.y * 0.5f + 0.5f) * viewport.height};
}

// Working arrays of a group's draw, kept between frames so a warm frame allocates nothing.
struct DrawScratch {
    // Vertices and triangle indices of one draw pass; only ever grown, the counts kept
    // beside them say how many are in use.
    std::vector<render_internal::Vertex> verts;
    std::vector<uint32_t> indices;
    std::vector<BatchKey> keys;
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

// Appends a graphic's vertices, in world space and tinted, and its triangles to the pass.
void AppendMesh(const VertexHelper& mesh, const Matrix4x4& m, Color tint, DrawScratch& s,
                size_t& vertexCount, size_t& indexCount) {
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
        const VertexHelper& mesh = g->GetMesh();
        if (mesh.indices().empty()) {
            continue;
        }
        if (e.clip >= 0) {
            const Rect& c = frame.clips[static_cast<size_t>(e.clip)];
            if (c.width <= 0 || c.height <= 0) {
                continue;
            }
        }
        Color rc = g->rendererColor();
        if (rc.a * e.alpha <= 0.0f && e.stencilOp == CanvasEntry::StencilOp::None) {
            continue;
        }
        BatchKey key{g->material(), g->mainTexture(), e.clip, e.stencil, e.stencilOp, e.drawColor};
        if (!key.material) {
            continue;
        }
        auto it = std::find(keys.begin(), keys.end(), key);
        int k = static_cast<int>(it - keys.begin());
        if (it == keys.end()) {
            keys.push_back(key);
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
        items.push_back({&e, k, {x0, y0, x1 - x0, y1 - y0}, 0, static_cast<int>(items.size())});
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

    auto& matrices = render_internal::CurrentMatrices();
    const render_internal::DrawMatrices saved = matrices;
    matrices.model = Matrix4x4::Identity();
    matrices.view = view;
    matrices.projection = proj;
    const int mainTex = Shader::PropertyToID("_MainTex");
    size_t i = 0;
    while (i < items.size()) {
        const int key = items[i].key;
        size_t vertexCount = 0;
        size_t indexCount = 0;
        size_t j = i;
        for (; j < items.size() && items[j].key == key; ++j) {
            const CanvasEntry& e = *items[j].entry;
            Graphic* g = e.graphic;
            Color tint = g->rendererColor();
            tint.a *= e.alpha;
            const auto order = static_cast<size_t>(items[j].order);
            AppendMesh(*meshes[order], toWorld[order], tint, scratch, vertexCount, indexCount);
        }
        const BatchKey& bk = keys[static_cast<size_t>(key)];
        const bool clipped = bk.clip >= 0;
        if (clipped) {
            const Rect& c = frame.clips[static_cast<size_t>(bk.clip)];
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(std::floor(c.x)), static_cast<GLint>(std::floor(c.y)),
                      static_cast<GLsizei>(std::ceil(c.xMax()) - std::floor(c.x)),
                      static_cast<GLsizei>(std::ceil(c.yMax()) - std::floor(c.y)));
        }
        SetStencilState(bk.stencil, bk.stencilOp);
        bk.material->SetTexture(mainTex, bk.texture);
        for (int p = 0; p < bk.material->passCount(); ++p) {
            if (bk.material->BindPass(p)) {
                if (!bk.drawColor) {
                    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                }
                render_internal::DrawIndexedTriangles(
                    scratch.verts.data(), static_cast<int>(vertexCount), scratch.indices.data(),
                    static_cast<int>(indexCount));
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
        stats.vertices += static_cast<int>(indexCount);
        i = j;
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
