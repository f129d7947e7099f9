/*
 * Scrolls a content rectangle within a viewport by drags, inertia and elastic return, acting on
 * the content's anchored position alone. Bounds are measured in the viewport's local space, and
 * CalculateOffset gives the correction that a proposed move needs to keep the view covered. OnDrag
 * places the content relative to where the drag began; LateUpdate moves it while no drag runs,
 * samples its velocity during one, and reports changes. Viewport distances are added to the
 * anchored position as they are, so the content's parent should share the viewport's scale and
 * rotation.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {

// A critically damped spring towards `target`, reaching it in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when the time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for long frames too: x = 1 gives 1 / 2.715,
    // about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = dt > 0 ? (result - target) / dt : 0;
    }
    return result;
}

// Lets the per-axis loops write a component by index, 0 being x.
float& Axis(Vector2& v, int a) {
    return a == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int a) {
    return a == 0 ? v.x : v.y;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = m_viewport.Get(this)) {
        return v;
    }
    // Without an assigned viewport the component's own rectangle serves; the result is null if its
    // transform is a plain one.
    return dynamic_cast<RectTransform*>(transform());
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = viewport();
    return v ? v->rect() : Rect{};
}

// Rotated content is measured by the upright box around its four corners. The rectangle is empty
// when content or viewport is missing.
Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) {
        return {};
    }
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    const Matrix4x4 toView = v->worldToLocalMatrix();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& w : corners) {
        const Vector3 p = toView.MultiplyPoint3x4(w);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Returns what must be added to `delta` so that no gap opens at an edge; zero on an axis that is
// switched off or already covered.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (m_movementType == MovementType::Unrestricted || !content()) {
        return offset;
    }
    const Vector2 pivot = content()->pivot();
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    const bool axisOn[2] = {m_horizontal, m_vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axisOn[a]) {
            continue;
        }
        float cMin = (a == 0 ? content.xMin() : content.yMin()) + Axis(delta, a);
        float cMax = (a == 0 ? content.xMax() : content.yMax()) + Axis(delta, a);
        const float vMin = a == 0 ? view.xMin() : view.yMin();
        const float vMax = a == 0 ? view.xMax() : view.yMax();
        // A content smaller than the view counts as view-sized around its pivot.
        const float excess = (vMax - vMin) - (cMax - cMin);
        // With a view 200 high, content 50 high and pivot y 1, the excess of 150 all goes below,
        // so short content rests at the top of the view.
        if (excess > 0) {
            cMin -= excess * Axis(pivot, a);
            cMax += excess * (1 - Axis(pivot, a));
        }
        // The content now spans at least the view, so both edges cannot show a gap at once. For a
        // view of -100..100 and content at -90..210 the offset is -10.
        if (cMin > vMin) {
            Axis(offset, a) = vMin - cMin;
        } else if (cMax < vMax) {
            Axis(offset, a) = vMax - cMax;
        }
    }
    return offset;
}

// Maps an overstretch to a smaller shift of the same sign that never exceeds the view size. For
// 100 past the edge of a 200 view: 100 * 0.55 / 200 = 0.275, and (1 - 1 / 1.275) * 200 is about
// 43.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    const float sign = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content();
    if (!c) {
        return;
    }
    const Vector2 now = c->anchoredPosition();
    if (!m_horizontal) {
        p.x = now.x;
    }
    if (!m_vertical) {
        p.y = now.y;
    }
    // An unchanged position is not set again, which spares the rectangle a new placement.
    if (p != now) {
        c->SetAnchoredPosition(p);
    }
}

Vector2 ScrollRect::normalizedPosition() const {
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    Vector2 out;
    // The scrollable range per axis. View -100..100 with content -250..150 has a range of 200 and
    // reports (-100 + 250) / 200 = 0.75; content that fits the view reports 0.
    const float rx = content.width - view.width, ry = content.height - view.height;
    out.x = rx > 0 ? Clamp01((view.xMin() - content.xMin()) / rx) : 0;
    out.y = ry > 0 ? Clamp01((view.yMin() - content.yMin()) / ry) : 0;
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    RectTransform* c = content();
    if (!c) {
        return;
    }
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    Vector2 pos = c->anchoredPosition();
    const float rx = content.width - view.width, ry = content.height - view.height;
    // Shifts the content by the distance from its present lower edge to the wanted one. In a view
    // of -100..100 with range 200, 0.25 wants the edge at -150, so content starting at -250 moves
    // by 100. An axis without range stays put.
    if (rx > 0) {
        pos.x += (view.xMin() - Clamp01(p.x) * rx) - content.xMin();
    }
    if (ry > 0) {
        pos.y += (view.yMin() - Clamp01(p.y) * ry) - content.yMin();
    }
    SetContentAnchoredPosition(pos);
    // Leftover speed would carry the content away from the position just set.
    m_velocity = {};
}

bool ScrollRect::LocalPointer(const PointerEventData& e, Vector2* local) const {
    return RectTransform::ScreenPointToLocalPointInRectangle(
        viewport(), e.position, e.pointerPressRaycast.eventCamera, local);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !enabled() || !content()) {
        return;
    }
    if (m_dragging && e.pointerId != m_dragPointer) {
        return;  // another finger already drags this area
    }
    Vector2 local;
    if (!LocalPointer(e, &local)) {
        return;
    }
    // Both starting points are kept so that OnDrag works from the total movement; adding up steps
    // would lose track of the pointer once an edge held the content back.
    m_pointerStartLocal = local;
    m_contentStartPosition = content()->anchoredPosition();
    m_dragging = true;
    m_dragPointer = e.pointerId;
    // Grabbing the content stops a glide in progress.
    m_velocity = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_dragging || e.pointerId != m_dragPointer || !enabled() || !content()) {
        return;
    }
    Vector2 local;
    if (!LocalPointer(e, &local)) {
        return;
    }
    Vector2 position = m_contentStartPosition + (local - m_pointerStartLocal);
    // The bounds describe the content where it is now, so the proposed position is passed as a
    // difference from there.
    const Vector2 offset = CalculateOffset(position - content()->anchoredPosition());
    if (m_movementType == MovementType::Clamped) {
        position += offset;
    } else if (m_movementType == MovementType::Elastic) {
        const Rect view = ViewBounds();
        // Past the edge the content follows the pointer less and less.
        if (offset.x != 0) {
            // First back to the edge, then past it again by the damped amount; offset and damped
            // shift share a sign, hence the subtraction.
            position.x += offset.x;
            position.x -= RubberDelta(offset.x, view.width);
        }
        if (offset.y != 0) {
            position.y += offset.y;
            position.y -= RubberDelta(offset.y, view.height);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.pointerId != m_dragPointer) {
        return;
    }
    // The velocity is left alone, and LateUpdate lets the content glide on with it.
    m_dragging = false;
}

void ScrollRect::OnEnable() {
    // Makes LateUpdate take a new starting position, so a move made while disabled is not reported
    // as a change.
    m_hasPrev = false;
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) {
        return;
    }
    // Unscaled time keeps scrolling alive while the game time is slowed or stopped.
    const float dt = Time::unscaledDeltaTime();
    if (!m_hasPrev) {
        m_prevPosition = c->anchoredPosition();
        m_hasPrev = true;
    }
    const Vector2 offset = CalculateOffset({});
    if (!m_dragging && dt > 0 && (offset != Vector2{} || m_velocity != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (m_movementType == MovementType::Elastic && std::fabs(Axis(offset, a)) < 0.05f &&
                Axis(offset, a) != 0) {
                // Close enough: land on the edge instead of creeping towards it forever.
                Axis(position, a) += Axis(offset, a);
                Axis(m_velocity, a) = 0;
            } else if (m_movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                float v = Axis(m_velocity, a);
                // The spring's target is the edge itself, the present position plus the offset,
                // and `v` is updated in place.
                Axis(position, a) = SmoothDamp(
                    Axis(position, a), Axis(position, a) + Axis(offset, a), v, m_elasticity, dt);
                // Speeds below one unit per second are dropped so that the motion comes to an end.
                if (std::fabs(v) < 1) {
                    v = 0;
                }
                Axis(m_velocity, a) = v;
            } else if (m_inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.25, a speed of 1000 falls to 500 after half a second and 250 after a whole
                // one.
                float v = Axis(m_velocity, a) * std::pow(m_decelerationRate, dt);
                if (std::fabs(v) < 1) {
                    v = 0;
                }
                Axis(m_velocity, a) = v;
                Axis(position, a) += v * dt;
            } else {
                Axis(m_velocity, a) = 0;
            }
        }
        if (m_movementType == MovementType::Clamped) {
            // Inertia may have carried the new position past an edge, so it is checked again
            // before it is applied.
            const Vector2 back = CalculateOffset(position - c->anchoredPosition());
            position += back;
            // Hitting an edge stops the motion along that axis.
            if (back.x != 0) {
                m_velocity.x = 0;
            }
            if (back.y != 0) {
                m_velocity.y = 0;
            }
        }
        SetContentAnchoredPosition(position);
    }
    const Vector2 now = c->anchoredPosition();
    if (m_dragging && m_inertia && dt > 0) {
        const Vector2 fresh = (now - m_prevPosition) / dt;
        // Blending evens out jerky frames: at dt 0.02 a fifth of the fresh value is taken, and
        // from 0.1 seconds on all of it.
        m_velocity = Vector2::Lerp(m_velocity, fresh, std::min(1.0f, dt * 10));
    }
    if (now != m_prevPosition) {
        // Stored before the event is raised, so content moved by a listener is noticed in the next
        // frame.
        m_prevPosition = now;
        m_onValueChanged.Raise(normalizedPosition());
    }
}

Component* ScrollRect::CloneInto(GameObject* target) const {
    auto* s = target->AddComponent<ScrollRect>();
    CopyScrollSettingsTo(s);
    return s;
}

// Drag state, velocity and the value-changed event are left out of the copy.
void ScrollRect::CopyScrollSettingsTo(ScrollRect* s) const {
    s->m_horizontal = m_horizontal;
    s->m_vertical = m_vertical;
    s->m_movementType = m_movementType;
    s->m_elasticity = m_elasticity;
    s->m_inertia = m_inertia;
    s->m_decelerationRate = m_decelerationRate;
    s->m_content.CopyFrom(m_content, this);
    s->m_viewport.CopyFrom(m_viewport, this);
}

}  // namespace engine
