/*
 * Turns anchors, pivot, anchored position and size delta into a local position, and keeps them in
 * step with positions set from outside. The setters store fields and place the transform again;
 * when the resulting rectangle differs from the last one recorded, the child rectangles are laid
 * out again, level by level. Moves and parent changes made through the base class arrive in
 * OnLocalChanged, which compares them with the last known position and parent to decide whether
 * the anchored position or the placement gives way. Setup is lazy, so accessors call EnsureInit
 * before they touch a field.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/templates/ComponentFields.h"

namespace engine {

namespace {

// Each axis has its own fraction and none is clamped, so a pivot outside 0..1 extrapolates past
// the anchors.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

Rect ParentRectOf(const Transform* parent) {
    if (const auto* p = detail::KnownCast<const RectTransform>(parent)) {
        return p->rect();
    }
    return {};
}

}  // namespace

void RectTransform::EnsureInit() const {
    if (m_init) {
        return;
    }
    // A const getter may be the first to touch the rectangle, so setup has to write through a
    // cast.
    auto* self = const_cast<RectTransform*>(this);
    // Set before anything else: rect() below goes through size(), which calls EnsureInit again and
    // would recurse without end.
    self->m_init = true;
    // A freshly added rectangle keeps the position the plain transform had.
    self->m_knownParent = parent();
    self->m_anchoredPosition = localPosition().xy() - AnchorReference();
    self->m_knownLocal = localPosition();
    // Recorded so that the first layout pass reaches the children only if the rectangle has really
    // changed since.
    self->m_lastRect = rect();
}

void RectTransform::Awake() {
    EnsureInit();
}

// The point in the parent's local space that anchoredPosition counts from. A parent 200 wide with
// pivot 0.5 starts at x = -100; anchors 0 and 1 with pivot 0.25 select fraction 0.25, so the
// reference is -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRectOf(parent());
    Vector2 psize{pr.width, pr.height};
    Vector2 f = Lerp2(m_anchorMin, m_anchorMax, m_pivot);
    return {pr.x + psize.x * f.x, pr.y + psize.y * f.y};
}

Vector2 RectTransform::anchorMin() const {
    EnsureInit();
    return m_anchorMin;
}
Vector2 RectTransform::anchorMax() const {
    EnsureInit();
    return m_anchorMax;
}
Vector2 RectTransform::pivot() const {
    EnsureInit();
    return m_pivot;
}
Vector2 RectTransform::anchoredPosition() const {
    EnsureInit();
    return m_anchoredPosition;
}
Vector2 RectTransform::sizeDelta() const {
    EnsureInit();
    return m_sizeDelta;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    EnsureInit();
    m_anchorMin = v;
    ApplyLayout();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    EnsureInit();
    m_anchorMax = v;
    ApplyLayout();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    EnsureInit();
    m_anchorMin = min;
    m_anchorMax = max;
    ApplyLayout();
}
void RectTransform::SetPivot(Vector2 v) {
    EnsureInit();
    m_pivot = v;
    ApplyLayout();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    EnsureInit();
    m_anchoredPosition = v;
    // Moving the pivot cannot change rect(), so the children need no new layout and the position
    // alone is applied.
    ApplyPosition();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    EnsureInit();
    m_sizeDelta = v;
    ApplyLayout();
}

// With anchoredPosition 10, sizeDelta 100 and pivot 0.5 the offsets are -40 and 60.
Vector2 RectTransform::offsetMin() const {
    EnsureInit();
    return m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot);
}
Vector2 RectTransform::offsetMax() const {
    EnsureInit();
    return m_anchoredPosition + Vector2::Scale(m_sizeDelta, Vector2::One() - m_pivot);
}
// Moves the lower-left corner while offsetMax stays. From offsets -40 and 60, setting -20 gives
// offset 20: sizeDelta drops from 100 to 80, anchoredPosition rises from 10 to 20, and the upper
// corner is still 20 + 40 = 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    EnsureInit();
    Vector2 offset = v - offsetMin();
    m_sizeDelta -= offset;
    m_anchoredPosition += Vector2::Scale(offset, Vector2::One() - m_pivot);
    ApplyLayout();
}
// The mirror case: offsetMin stays. Nothing stops sizeDelta from going negative when the corners
// cross.
void RectTransform::SetOffsetMax(Vector2 v) {
    EnsureInit();
    Vector2 offset = v - offsetMax();
    m_sizeDelta += offset;
    m_anchoredPosition += Vector2::Scale(offset, m_pivot);
    ApplyLayout();
}

Vector2 RectTransform::size() const {
    EnsureInit();
    // A rectangle anchored to a point in both axes is its size delta: the parent chain, which
    // would be walked for every call, need not be asked.
    if (m_anchorMax.x == m_anchorMin.x && m_anchorMax.y == m_anchorMin.y) {
        return m_sizeDelta;
    }
    // Along a stretched axis sizeDelta is added to the anchor span: parent width 200, anchors 0 to
    // 1 and sizeDelta -20 give 180.
    Rect pr = ParentRectOf(parent());
    return {pr.width * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
            pr.height * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    EnsureInit();
    const int i = static_cast<int>(axis);
    Rect pr = ParentRectOf(parent());
    const float parentSize = i == 0 ? pr.width : pr.height;
    // For a parent 400 wide and a span of 0.5, a requested 250 leaves a sizeDelta of 50. The pivot
    // stays in place, so the edges move about it.
    const float span = i == 0 ? m_anchorMax.x - m_anchorMin.x : m_anchorMax.y - m_anchorMin.y;
    (i == 0 ? m_sizeDelta.x : m_sizeDelta.y) = value - parentSize * span;
    ApplyLayout();
}

void RectTransform::SetSize(Vector2 s) {
    EnsureInit();
    Rect pr = ParentRectOf(parent());
    m_sizeDelta = {s.x - pr.width * (m_anchorMax.x - m_anchorMin.x),
                   s.y - pr.height * (m_anchorMax.y - m_anchorMin.y)};
    ApplyLayout();
}

// Rewrites just the axis of the given edge; the other axis keeps its anchors, size and position.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float value) {
    EnsureInit();
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool far = edge == Edge::Right || edge == Edge::Top;
    const float anchor = far ? 1.0f : 0.0f;
    float& aMin = horizontal ? m_anchorMin.x : m_anchorMin.y;
    float& aMax = horizontal ? m_anchorMax.x : m_anchorMax.y;
    aMin = aMax = anchor;
    (horizontal ? m_sizeDelta.x : m_sizeDelta.y) = value;
    // The pivot must sit inside the edge by the inset plus its share of the size: Right with inset
    // 10, size 100 and pivot 0.5 gives -10 - 50 = -60.
    const float p = horizontal ? m_pivot.x : m_pivot.y;
    (horizontal ? m_anchoredPosition.x : m_anchoredPosition.y) =
        far ? -inset - value * (1.0f - p) : inset + value * p;
    ApplyLayout();
}

void RectTransform::StretchOverParent() {
    EnsureInit();
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_sizeDelta = {0, 0};
    m_anchoredPosition = {0, 0};
    ApplyLayout();
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    Matrix4x4 m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) {
        corners[i] = m.MultiplyPoint3x4(corners[i]);
    }
}

RectTransform* RectTransform::parentRect() const {
    return detail::KnownCast<RectTransform>(parent());
}

void RectTransform::ApplyPosition() {
    Vector3 lp = localPosition();
    Vector2 xy = AnchorReference() + m_anchoredPosition;
    Vector3 target{xy.x, xy.y, lp.z};
    m_knownParent = parent();
    // Recorded even when no move follows, so that OnLocalChanged compares against this placement.
    m_knownLocal = target;
    if (!(target == lp)) {
        // Marks the move as this class's own; without the flag OnLocalChanged would treat it as a
        // position set from outside.
        m_applying = true;
        SetLocalPosition(target);
        m_applying = false;
    }
}

void RectTransform::ApplyLayout() {
    ApplyPosition();
    NotifyRectChanged();
}

// A pivot change counts even at equal size: for width 100, going from pivot 0.5 to 0 moves the
// rectangle's x from -50 to 0. The descent ends at a child whose own rectangle stays the same,
// such as one anchored to a point.
void RectTransform::NotifyRectChanged() {
    Rect r = rect();
    if (r == m_lastRect) {
        return;
    }
    m_lastRect = r;
    for (Transform* child : children()) {
        if (auto* c = detail::KnownCast<RectTransform>(child)) {
            // A child set up here derives its anchored position from the parent's new rectangle,
            // so it stays where it stands.
            c->EnsureInit();
            c->ApplyLayout();
        }
    }
}

void RectTransform::OnLocalChanged() {
    if (m_applying) {
        return;
    }
    if (!m_init) {
        EnsureInit();
        return;
    }
    const Vector3 lp = localPosition();
    // Both outcomes end in ApplyLayout, because a stretched size depends on the new parent's
    // rectangle.
    if (parent() != m_knownParent) {
        if (!(lp == m_knownLocal)) {
            // The world placement was kept: the pivot stays where it is in the world.
            m_knownParent = parent();
            m_anchoredPosition = lp.xy() - AnchorReference();
            m_knownLocal = lp;
        }
        // Otherwise the local values were kept: anchoredPosition stays, the rectangle is
        // placed anew in the new parent.
        ApplyLayout();
        return;
    }
    // Same parent: a position written directly becomes the new anchoredPosition, and a report that
    // left the position alone changes nothing.
    if (!(lp == m_knownLocal)) {
        m_anchoredPosition = lp.xy() - AnchorReference();
        m_knownLocal = lp;
    }
}

const ComponentFields<RectTransform>& RectTransform::Fields() {
    using RT = RectTransform;
    static const auto fields =
        ComponentFields<RT>()
            .Add("anchorMin", &RT::m_anchorMin, &RT::SetAnchorMin)
            .Add("anchorMax", &RT::m_anchorMax, &RT::SetAnchorMax)
            .Add("pivot", &RT::m_pivot, &RT::SetPivot)
            .Add("anchoredPosition", &RT::m_anchoredPosition, &RT::SetAnchoredPosition)
            .Add("sizeDelta", &RT::m_sizeDelta, &RT::SetSizeDelta)
            // The object's own local values: Instantiate copies them before this rectangle.
            .ReadOnly<Vector3>("localScale", &Transform::SetLocalScale)
            .ReadOnly<Vector3>("localEulerAngles", &Transform::SetLocalEulerAngles);
    return fields;
}

Component* RectTransform::CloneInto(GameObject* target) const {
    EnsureInit();
    auto* rt = target->AddComponent<RectTransform>();
    // Setup has to come before the copy: run later, it would overwrite the copied anchoredPosition
    // with one derived from the local position.
    rt->EnsureInit();
    Fields().CopyInto(*this, *rt);
    rt->ApplyLayout();
    return rt;
}

// ---- Point conversions.

bool RectTransform::ScreenPointToWorldPointInRectangle(const RectTransform* rt, Vector2 screenPoint,
                                                       const Camera* camera, Vector3* worldPoint) {
    if (!rt) {
        return false;
    }
    Ray ray;
    if (camera) {
        ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0));
    } else {
        // Without a camera the ray starts at z = -1000 and looks along +z, so a rectangle facing
        // it at z = 0 is hit at t = 1000.
        ray.origin = {screenPoint.x, screenPoint.y, -1000.0f};
        ray.direction = {0, 0, 1};
    }
    const Vector3 origin = rt->position();
    const Vector3 normal = (rt->rotation() * Vector3(0, 0, -1)).Normalized();
    const float denom = Vector3::Dot(ray.direction, normal);
    // The ray runs almost parallel to the plane, and the division below would blow up.
    if (std::fabs(denom) < 1e-6f) {
        return false;
    }
    // The sign of the normal cancels out, so the plane is hit from either side.
    const float t = Vector3::Dot(origin - ray.origin, normal) / denom;
    if (t < 0) {
        return false;
    }
    if (worldPoint) {
        *worldPoint = ray.GetPoint(t);
    }
    return true;
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screenPoint,
                                                       const Camera* camera, Vector2* localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rt, screenPoint, camera, &world)) {
        return false;
    }
    if (localPoint) {
        *localPoint = rt->InverseTransformPoint(world).xy();
    }
    return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screenPoint,
                                                 const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rt, screenPoint, camera, &local)) {
        return false;
    }
    // Testing in local space takes rotation and scale into account. All four edges count as
    // inside, so two touching rectangles both contain a point on their shared edge.
    Rect r = rt->rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransform::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) {
        return world.xy();
    }
    return camera->WorldToScreenPoint(world).xy();
}

}  // namespace engine
