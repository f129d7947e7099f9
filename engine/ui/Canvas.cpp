/*
 * Works out how canvases nest, and sizes and places root canvases for the screen or their camera.
 * ForceUpdateCanvases walks the scene's canvases and runs PlaceRoot on each enabled root, which
 * picks a scale factor, stores it in m_appliedScale and fits the RectTransform to the pixel area.
 * scaleFactor() on a nested canvas reads its root's stored value, so it is only as recent as the
 * last placement. The nesting queries climb the parents again on every call, so reparenting or
 * disabling a canvas shows at once.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/templates/ComponentFields.h"
#include "engine/ui/CanvasSystem.h"

namespace engine {

namespace {

// Starts at the parent, so a canvas never finds itself. A disabled canvas is passed over and the
// climb goes on, so a canvas whose only ancestor canvas is disabled counts as a root.
Canvas* EnabledCanvasAbove(const Transform* t) {
    for (const Transform* p = t ? t->parent() : nullptr; p; p = p->parent()) {
        if (Canvas* c = p->gameObject()->GetComponent<Canvas>()) {
            if (c->enabled()) {
                return c;
            }
        }
    }
    return nullptr;
}

}  // namespace

Camera* Canvas::worldCamera() const {
    return m_worldCamera.Get();
}

void Canvas::SetWorldCamera(Camera* camera) {
    m_worldCamera = WeakRef<Camera>(camera);
}

bool Canvas::isRootCanvas() const {
    return EnabledCanvasAbove(transform()) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* up = EnabledCanvasAbove(c->transform())) {
        c = up;
    }
    return const_cast<Canvas*>(c);
}

// Climbs until a canvas overrides sorting or has no enabled canvas above it. With root A,
// overriding B below it and plain C below B, C yields B.
Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    while (!c->m_overrideSorting) {
        Canvas* up = EnabledCanvasAbove(c->transform());
        if (!up) {
            break;
        }
        c = up;
    }
    return const_cast<Canvas*>(c);
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->m_renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera();
        case RenderMode::WorldSpace:
            return root->worldCamera() ? root->worldCamera() : Camera::main();
    }
    return nullptr;
}

float Canvas::scaleFactor() const {
    return rootCanvas()->m_appliedScale;
}

Rect Canvas::pixelRect() const {
    const Canvas* root = rootCanvas();
    // A camera-mode root without a camera falls through to the full screen, as an overlay does.
    if (root->m_renderMode == RenderMode::ScreenSpaceCamera && root->worldCamera()) {
        return root->worldCamera()->pixelRect();
    }
    return {0, 0, static_cast<float>(Application::screenWidth()),
            static_cast<float>(Application::screenHeight())};
}

RectTransform* Canvas::rectTransform() const {
    return detail::KnownCast<RectTransform>(transform());
}

void Canvas::Awake() {
    Install();
    // PlaceRoot does nothing without a RectTransform, so one is added when the object has another
    // kind of transform.
    if (!rectTransform()) {
        gameObject()->AddComponent<RectTransform>();
    }
}

void Canvas::PlaceRoot() {
    RectTransform* rt = rectTransform();
    if (!rt) {
        return;
    }
    if (m_renderMode == RenderMode::WorldSpace) {
        // Resets the factor left from an earlier screen-space mode; the transform itself is not
        // touched.
        m_appliedScale = 1.0f;
        return;
    }
    const Rect px = pixelRect();
    float factor = m_scaleFactor;
    if (const auto* scaler = gameObject()->GetComponent<CanvasScaler>();
        scaler && scaler->enabled()) {
        factor = scaler->ComputeScaleFactor({px.width, px.height});
    }
    // The negated test also catches NaN, which a plain factor <= 0 would let through. The factor
    // is a divisor below.
    if (!(factor > 0) || !std::isfinite(factor)) {
        factor = 1.0f;
    }
    m_appliedScale = factor;
    // Size times scale gives back the pixel area: 1920x1080 at factor 2 makes a 960x540 rectangle
    // scaled by 2.
    const Vector2 size{px.width / factor, px.height / factor};
    Camera* cam = m_renderMode == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
    Vector3 worldPos;
    Quaternion worldRot;
    float unitsPerPixel = 1.0f;
    if (cam) {
        Transform* ct = cam->transform();
        worldRot = ct->rotation();
        worldPos = ct->position() + worldRot * Vector3(0, 0, m_planeDistance);
        if (cam->orthographic()) {
            unitsPerPixel = 2.0f * cam->orthographicSize() / std::max(1.0f, px.height);
        } else {
            // The view's height at the plane distance, shared over the pixel rows. At distance 100
            // and a 60 degree field of view it is about 115.5 units, or 0.107 per pixel at 1080
            // rows.
            unitsPerPixel = 2.0f * m_planeDistance *
                            std::tan(cam->fieldOfView() * 0.5f * kDeg2Rad) /
                            std::max(1.0f, px.height);
        }
    } else {
        worldPos = {px.x + px.width * 0.5f, px.y + px.height * 0.5f, 0};
    }
    const float s = unitsPerPixel * factor;
    // The local scale is divided by the parent's so that the world scale comes out as s: for s = 2
    // under a parent scaled by 4 it is 0.5. A zero parent axis leaves s undivided.
    Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::One();
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    Vector3 local{div(s, parentScale.x), div(s, parentScale.y), div(s, parentScale.z)};
    // worldPos is the centre of the covered area, so the pivot must be central before the position
    // is compared and set. Each setter runs only on a difference, which leaves a canvas already in
    // place alone.
    if (!(rt->pivot() == Vector2{0.5f, 0.5f})) {
        rt->SetPivot({0.5f, 0.5f});
    }
    if (!(rt->localScale() == local)) {
        rt->SetLocalScale(local);
    }
    if (!(rt->rotation() == worldRot)) {
        rt->SetRotation(worldRot);
    }
    // The tolerance grows with distance from the origin, as float rounding does: at magnitude 1000
    // it is 0.01.
    if (Vector3::Distance(rt->position(), worldPos) >
        1e-5f * std::max(1.0f, worldPos.Magnitude())) {
        rt->SetPosition(worldPos);
    }
    if (!(rt->size() == size)) {
        rt->SetSize(size);
    }
}

void Canvas::ForceUpdateCanvases() {
    // The list is kept between frames; a call made while placing a root (none does today)
    // takes its own copy instead of reusing the one being walked.
    static std::vector<Canvas*> kept;
    static bool walking = false;
    std::vector<Canvas*> own;
    std::vector<Canvas*>& canvases = walking ? own : kept;
    Scene::FindObjectsOfType(canvases);
    const bool outer = !walking;
    walking = true;
    for (Canvas* c : canvases) {
        if (c->enabled() && c->isRootCanvas()) {
            c->PlaceRoot();
        }
    }
    // Only the outermost call clears the flag; a nested one must leave it set while the kept list
    // is still being walked.
    if (outer) {
        walking = false;
    }
}

void Canvas::Install() {
    CanvasSystem::Install();
}

const ComponentFields<Canvas>& Canvas::Fields() {
    // Built on the first call and shared afterwards. m_appliedScale is not listed, since placement
    // computes it.
    static const auto fields =
        ComponentFields<Canvas>()
            .Enum("renderMode", &Canvas::m_renderMode, &Canvas::SetRenderMode,
                  {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                   {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                   {"WorldSpace", RenderMode::WorldSpace}})
            .Add("overrideSorting", &Canvas::m_overrideSorting, &Canvas::SetOverrideSorting)
            .Add("sortingOrder", &Canvas::m_sortingOrder, &Canvas::SetSortingOrder)
            .Add("planeDistance", &Canvas::m_planeDistance, &Canvas::SetPlaneDistance)
            .Reference("worldCamera", &Canvas::m_worldCamera, &Canvas::SetWorldCamera)
            .CopyOnly(&Canvas::m_scaleFactor);
    return fields;
}

Component* Canvas::CloneInto(GameObject* target) const {
    return Fields().Clone(*this, target);
}

const ComponentFields<CanvasGroup>& CanvasGroup::Fields() {
    static const auto fields =
        ComponentFields<CanvasGroup>()
            .Add("alpha", &CanvasGroup::m_alpha, &CanvasGroup::SetAlpha)
            .Add("blocksRaycasts", &CanvasGroup::m_blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
            .Add("interactable", &CanvasGroup::m_interactable, &CanvasGroup::SetInteractable)
            .Add("ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups,
                 &CanvasGroup::SetIgnoreParentGroups);
    return fields;
}

Component* CanvasGroup::CloneInto(GameObject* target) const {
    return Fields().Clone(*this, target);
}

Component* RectClip::CloneInto(GameObject* target) const {
    return target->AddComponent<RectClip>();
}

// Blends the two ratios as logarithms, so doubling one axis and halving the other cancel out at
// match 0.5. For reference 800x600 and screen 1600x600 the logs are 1 and 0; match 0.5 gives
// 2^0.5, about 1.41. A size that is zero or negative has no usable logarithm and yields 1.
float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (m_mode == ScaleMode::ConstantPixelSize) {
        return m_scaleFactor;
    }
    if (m_reference.x <= 0 || m_reference.y <= 0 || screen.x <= 0 || screen.y <= 0) {
        return 1.0f;
    }
    const float logW = std::log2(screen.x / m_reference.x);
    const float logH = std::log2(screen.y / m_reference.y);
    return std::exp2(Lerp(logW, logH, m_match));
}

const ComponentFields<CanvasScaler>& CanvasScaler::Fields() {
    static const auto fields =
        ComponentFields<CanvasScaler>()
            .Enum("uiScaleMode", &CanvasScaler::m_mode, &CanvasScaler::SetUiScaleMode,
                  {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                   {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}})
            .Add("referenceResolution", &CanvasScaler::m_reference,
                 &CanvasScaler::SetReferenceResolution)
            .Add("matchWidthOrHeight", &CanvasScaler::m_match, &CanvasScaler::SetMatchWidthOrHeight)
            .Add("scaleFactor", &CanvasScaler::m_scaleFactor, &CanvasScaler::SetScaleFactor);
    return fields;
}

Component* CanvasScaler::CloneInto(GameObject* target) const {
    return Fields().Clone(*this, target);
}

}  // namespace engine
