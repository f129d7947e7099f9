#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Keeps a number within a range and shows it by moving the anchors of the fill and handle. Value
// changes pass through Set, which limits, rounds, stores, redraws and then notifies. Pointer
// events are first turned into a fraction of the slider's rectangle by UpdateFromPointer.
void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // A range of zero length has no fraction to compute, so it counts as 0.
    return m_max == m_min ? 0.0f : InverseLerp(m_min, m_max, m_value);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Lerp(m_min, m_max, Clamp01(t)));
}

void Slider::SetRange(float min, float max) {
    // Swapped bounds are accepted, as std::clamp in Set needs the lower one first: SetRange(10, 0)
    // gives 0..10, and a value of 12 then becomes 10 and raises the event.
    m_min = std::min(min, max);
    m_max = std::max(min, max);
    Set(m_value, true);
}

void Slider::SetWholeNumbers(bool on) {
    m_whole = on;
    Set(m_value, true);
}

void Slider::SetDirection(Direction d) {
    m_direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rt) {
    m_fill.Set(rt);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rt) {
    m_handle.Set(rt);
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) {
        return;  // a NaN would stick and spread into the visuals
    }
    v = std::clamp(v, m_min, m_max);
    if (m_whole) {
        v = std::round(v);
    }
    // Compared after clamping and rounding: with whole numbers and a value of 4, setting 3.6
    // raises nothing.
    const bool changed = v != m_value;
    m_value = v;
    UpdateVisuals();
    if (changed && notify) {
        m_onValueChanged.Raise(v);
    }
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    auto setAxis = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = fillRect()) {
        Vector2 mn = fill->anchorMin(), mx = fill->anchorMax();
        // The fill grows from the start edge: at t = 0.25 it spans 0..0.25, or 0.75..1 when
        // reversed. Anchors on the other axis are kept.
        if (reversed()) {
            mn = setAxis(mn, 1 - t);
            mx = setAxis(mx, 1);
        } else {
            mn = setAxis(mn, 0);
            mx = setAxis(mx, t);
        }
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect()) {
        const float at = reversed() ? 1 - t : t;
        handle->SetAnchors(setAxis(handle->anchorMin(), at), setAxis(handle->anchorMax(), at));
    }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    if (!IsPrimary(e) || !IsInteractable()) {
        return;
    }
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) {
        return;
    }
    const Camera* cam = e.pointerPressRaycast.eventCamera;
    Vector2 local;
    if (!RectTransform::ScreenPointToLocalPointInRectangle(rt, e.position, cam, &local)) {
        return;
    }
    const Rect r = rt->rect();
    // Measured from the rectangle's own edge, since local zero need not lie there: with r.x = -50,
    // width 200 and local.x = 0, t is 0.25, which becomes 0.75 when reversed.
    float t = horizontal() ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                           : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    t = Clamp01(t);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    UpdateFromPointer(e);
}

void Slider::OnBeginDrag(PointerEventData& e) {
    UpdateFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    UpdateFromPointer(e);
}

Component* Slider::CloneInto(GameObject* target) const {
    auto* s = target->AddComponent<Slider>();
    CopySelectableTo(*s);
    // Fields are written directly, so cloning raises no event; listeners are not copied.
    s->m_min = m_min;
    s->m_max = m_max;
    s->m_whole = m_whole;
    s->m_direction = m_direction;
    s->m_value = m_value;
    s->m_fill.CopyFrom(m_fill, this);
    s->m_handle.CopyFrom(m_handle, this);
    return s;
}

}  // namespace engine
