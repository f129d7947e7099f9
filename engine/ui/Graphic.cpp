/*
 * Holds what drawable interface elements share: colour, material, a cached mesh and a colour fade.
 * GetMesh is the way to the mesh and calls Rebuild only when something it depends on has changed;
 * OnPopulateMesh then fills it and the modifiers on the object alter it. The fade is kept apart
 * from the mesh: rendererColor works it out from the clock on request, so a running fade causes no
 * rebuild.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Shader.h"
#include "engine/templates/ComponentFields.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

double Now(bool realtime) {
    return realtime ? Time::realtimeSinceStartup() : Time::time();
}

}  // namespace

// One shared material per shader name. The cache holds it weakly, so a material that has been
// destroyed is made anew in the same slot. A shader that is not found gives null and is looked up
// again on the next call.
Material* UIDefaultMaterial(const char* shaderName) {
    struct Cache {
        std::string name;
        WeakRef<Material> material;
    };
    static std::vector<Cache> cache;
    for (Cache& c : cache) {
        if (c.name == shaderName) {
            if (Material* m = c.material.Get()) {
                return m;
            }
            Shader* s = Shader::Find(shaderName);
            Material* m = s ? Material::Create(s, shaderName) : nullptr;
            c.material = WeakRef<Material>(m);
            return m;
        }
    }
    Shader* s = Shader::Find(shaderName);
    Material* m = s ? Material::Create(s, shaderName) : nullptr;
    cache.push_back({shaderName, WeakRef<Material>(m)});
    return m;
}

void Graphic::SetColor(Color c) {
    if (c == m_color) {
        return;
    }
    m_color = c;
    m_meshDirty = true;
}

// The assigned material is held weakly; once it is gone, the graphic falls back to the default
// one.
Material* Graphic::material() const {
    if (Material* m = m_material.Get()) {
        return m;
    }
    return defaultMaterial();
}

void Graphic::SetMaterial(Material* material) {
    m_material = WeakRef<Material>(material);
}

Material* Graphic::defaultMaterial() const {
    return UIDefaultMaterial("UI/Default");
}

RectTransform* Graphic::rectTransform() const {
    return detail::KnownCast<RectTransform>(transform());
}

// Starts at the graphic's own object and passes over disabled canvases, so the answer can change
// when a canvas is switched on or off.
Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t; t = t->parent()) {
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) {
            if (c->enabled()) {
                return c;
            }
        }
    }
    return nullptr;
}

Color Graphic::rendererColor() const {
    if (m_fadeDuration <= 0) {
        return m_fadeTo;
    }
    // A fade of 0.5 seconds begun at 2.0 gives 0.5 at time 2.25, halfway between the two colours.
    // The clamp holds the target colour once the time is up.
    const float t = static_cast<float>((Now(m_fadeRealtime) - m_fadeStart) / m_fadeDuration);
    return Color::Lerp(m_fadeFrom, m_fadeTo, Clamp01(t));
}

void Graphic::SetRendererColor(Color c) {
    m_fadeFrom = m_fadeTo = c;
    m_fadeDuration = 0;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Starts from the colour shown now, so a new fade can interrupt a running one without a jump.
    Color current = rendererColor();
    if (!useAlpha) {
        target.a = current.a;
    }
    m_fadeFrom = current;
    m_fadeTo = target;
    // The clock is stored with the start time because rendererColor must read the same one; the
    // two clocks can stand far apart.
    m_fadeRealtime = ignoreTimeScale;
    m_fadeStart = Now(ignoreTimeScale);
    m_fadeDuration = std::max(0.0f, duration);
    if (m_fadeDuration == 0) {
        m_fadeFrom = target;
    }
}

// The colour part of the target is the one shown now, so a colour fade in progress stops where it
// is and only alpha goes on.
void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = rendererColor();
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

void Graphic::OnPopulateMesh(VertexHelper& mesh) {
    Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    const Color32 c = Color32::FromColor(m_color);
    UIVertex q[4] = {{{r.xMin(), r.yMin(), 0}, c, {0, 0}},
                     {{r.xMin(), r.yMax(), 0}, c, {0, 1}},
                     {{r.xMax(), r.yMax(), 0}, c, {1, 1}},
                     {{r.xMax(), r.yMin(), 0}, c, {1, 0}}};
    mesh.AddQuad(q);
}

void Graphic::Rebuild() {
    m_mesh.Clear();
    OnPopulateMesh(m_mesh);
    // Modifiers run in turn on the same mesh, each seeing the result of those before it; disabled
    // ones are left out. The bounds are taken afterwards, so they cover what modifiers add.
    gameObject()->ForEachComponent<IMeshModifier>([this](IMeshModifier* mod) {
        if (auto* comp = detail::KnownCast<Component>(mod); comp && !comp->enabled()) {
            return;
        }
        mod->ModifyMesh(m_mesh);
    });
    const auto& v = m_mesh.vertices();
    if (v.empty()) {
        m_bounds = {};
    } else {
        float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
        for (const UIVertex& u : v) {
            x0 = std::min(x0, u.position.x);
            x1 = std::max(x1, u.position.x);
            y0 = std::min(y0, u.position.y);
            y1 = std::max(y1, u.position.y);
        }
        m_bounds = {x0, y0, x1 - x0, y1 - y0};
    }
    m_meshDirty = false;
    // Numbered over all graphics: a version names one mesh of one graphic.
    static uint64_t versions = 0;
    m_meshVersion = ++versions;
}

// Compares the rectangle here, so resizing needs no call to mark the mesh dirty. The reference is
// to the graphic's own mesh, which the next rebuild overwrites.
const VertexHelper& Graphic::GetMesh() {
    Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    if (m_meshDirty || !(r == m_meshRect) || MeshOutdated()) {
        m_meshRect = r;
        Rebuild();
    }
    return m_mesh;
}

Rect Graphic::meshBounds() {
    // Brings the mesh up to date first; the stored bounds may belong to an older one.
    GetMesh();
    return m_bounds;
}

const ComponentFields<Graphic>& Graphic::Fields() {
    static const auto fields =
        ComponentFields<Graphic>()
            .Add("color", &Graphic::m_color, &Graphic::SetColor)
            .CopyOnly(&Graphic::m_material)
            .Add("raycastTarget", &Graphic::m_raycastTarget, &Graphic::SetRaycastTarget)
            // A copy starts where the original's cross-fade stands, with no fade running.
            .AlsoCopy([](const Graphic& from, Graphic& to) {
                // Equal ends leave the copy at one steady colour, and the dirty mark makes it
                // build its own mesh on the next GetMesh.
                to.m_fadeFrom = to.m_fadeTo = from.rendererColor();
                to.m_meshDirty = true;
            });
    return fields;
}

}  // namespace engine
