/*
 * Three independent button components driven by pointer events. The first gathers the graphics
 * below it at Start and recolours them on press, release and disable. The second keeps an on/off
 * flag that Apply turns into visible graphics and a title colour, with a click listener installed
 * or removed as its tap switch changes. The third follows one pointer from press to release and
 * moves its own transform, remembering whether it moved so that the click can be dropped.
 */
#include "ui/framework/UIButtonHelpers.h"

#include "engine/templates/ComponentFields.h"
#include "game/common/GameUtil.h"

namespace Game::UI {

// ---- UIButtonClickStateSync ------------------------------------------------------------

void UIButtonClickStateSync::Start() {
    m_TargetButton = engine::WeakRef<engine::Button>(GetComponent<engine::Button>());
    // The list is built once, so graphics added under the button after Start are not tinted. Weak
    // references let Tint skip those destroyed since.
    m_AllGraphics.clear();
    for (engine::Graphic* g : GetComponentsInChildren<engine::Graphic>(true)) {
        m_AllGraphics.emplace_back(g);
    }
}

void UIButtonClickStateSync::OnPointerDown(engine::PointerEventData&) {
    Tint(true, false);
}

void UIButtonClickStateSync::OnPointerUp(engine::PointerEventData&) {
    Tint(false, false);
}

void UIButtonClickStateSync::OnDisable() {
    // Instant, because a fade begun while the object is being disabled could not be relied on to
    // finish.
    Tint(false, true);
}

void UIButtonClickStateSync::Tint(bool pressed, bool instant) {
    engine::Button* button = m_TargetButton.Get();
    // Also covers events that arrive before Start has found the button.
    if (button == nullptr || !button->enabled() || !button->IsInteractable()) {
        return;
    }
    const engine::ColorBlock& colors = button->colors();
    const engine::Color tint =
        (pressed ? colors.pressedColor : colors.normalColor) * colors.colorMultiplier;
    const float duration = instant ? 0.0f : colors.fadeDuration;
    engine::Graphic* own = button->targetGraphic();
    for (const auto& ref : m_AllGraphics) {
        engine::Graphic* g = ref.Get();
        if (g == nullptr || g == own || !g->gameObject()->activeInHierarchy()) {
            continue;
        }
        if (duration <= 0) {
            g->SetRendererColor(tint);
        } else {
            g->CrossFadeColor(tint, duration, true, true);
        }
    }
}

// Nothing is copied: the clone finds its own button and graphics in its own Start.
engine::Component* UIButtonClickStateSync::CloneInto(engine::GameObject* target) const {
    return target->AddComponent<UIButtonClickStateSync>();
}

// ---- UIButtonTargetEnableCtrl ----------------------------------------------------------

void UIButtonTargetEnableCtrl::SetIsTargetEnable(bool on) {
    // Setting the current value leaves the graphics alone; CheckState(false) reapplies the look
    // without changing the flag.
    if (m_IsEnable == on) {
        return;
    }
    m_IsEnable = on;
    Apply();
}

void UIButtonTargetEnableCtrl::SetCheckClick(bool on) {
    if (m_CheckClick == on) {
        return;
    }
    m_CheckClick = on;
    ResetClickCheck();
}

void UIButtonTargetEnableCtrl::CheckState(bool toggle) {
    if (toggle) {
        m_IsEnable = !m_IsEnable;
    }
    Apply();
    // Called after Apply, so the callback finds the graphics and IsTargetEnable already in the new
    // state.
    if (toggle && onStateChanged) {
        onStateChanged(m_IsEnable);
    }
}

// Can be called repeatedly: a listener already held is kept, so Start does no harm after an
// earlier SetCheckClick(true).
void UIButtonTargetEnableCtrl::ResetClickCheck() {
    if (m_CheckClick) {
        if (m_EventListener.Get() == nullptr) {
            UIClickListener* listener = UIClickListener::Get(gameObject());
            // The handler holds a weak reference, so a tap does nothing if this component is gone
            // while the listener lives on.
            listener->onClick = [self = engine::WeakRef<UIButtonTargetEnableCtrl>(this)](
                                    engine::GameObject* go, engine::PointerEventData& e) {
                if (UIButtonTargetEnableCtrl* c = self.Get()) {
                    c->OnClick(go, e);
                }
            };
            m_EventListener = engine::WeakRef<UIClickListener>(listener);
        }
    } else if (UIClickListener* listener = m_EventListener.Get()) {
        engine::Destroy(listener);
        // Cleared so that switching taps on again installs a listener afresh.
        m_EventListener = nullptr;
    }
}

void UIButtonTargetEnableCtrl::OnClick(engine::GameObject*, engine::PointerEventData&) {
    // The switch is tested again, so a tap still delivered by the listener after taps were turned
    // off changes nothing.
    if (m_CheckClick) {
        CheckState(true);
    }
}

// Each target is optional; a missing one is skipped and the others still update.
void UIButtonTargetEnableCtrl::Apply() {
    if (engine::Graphic* on = enableTarget.Get()) {
        on->gameObject()->SetActive(m_IsEnable);
    }
    if (engine::Graphic* off = disableTarget.Get()) {
        off->gameObject()->SetActive(!m_IsEnable);
    }
    if (engine::UIText* title = titleInfo.titleLabel.Get()) {
        title->SetColor(m_IsEnable ? titleInfo.enableTextColor : titleInfo.disableTextColor);
    }
}

const engine::ComponentFields<UIButtonTargetEnableCtrl>& UIButtonTargetEnableCtrl::Fields() {
    using C = UIButtonTargetEnableCtrl;
    // Built on the first call and shared afterwards. The setters write the members directly, so
    // loading settings runs neither Apply nor onStateChanged, and the click listener waits for
    // Start.
    static const auto fields =
        engine::ComponentFields<C>()
            .Reference("enableTarget", &C::enableTarget,
                       [](C& c, engine::Graphic* g) {
                           c.enableTarget = engine::WeakRef<engine::Graphic>(g);
                       })
            .Reference("disableTarget", &C::disableTarget,
                       [](C& c, engine::Graphic* g) {
                           c.disableTarget = engine::WeakRef<engine::Graphic>(g);
                       })
            .AlsoCopy([](const C& from, C& to) { to.titleInfo = from.titleInfo; })
            .ReadOnly<engine::Color>("enableTextColor",
                                     [](C& c, engine::Color v) { c.titleInfo.enableTextColor = v; })
            .ReadOnly<engine::Color>(
                "disableTextColor", [](C& c, engine::Color v) { c.titleInfo.disableTextColor = v; })
            .Add("CheckClick", &C::m_CheckClick, [](C& c, bool on) { c.m_CheckClick = on; })
            .Add("IsTargetEnable", &C::m_IsEnable, [](C& c, bool on) { c.m_IsEnable = on; });
    return fields;
}

engine::Component* UIButtonTargetEnableCtrl::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

// ---- DragButton ------------------------------------------------------------------------

engine::RectTransform* DragButton::rectTransform() {
    // Looked up on first use, and again if the weak reference has emptied.
    if (_rectTransform.Get() == nullptr) {
        _rectTransform =
            engine::WeakRef<engine::RectTransform>(GetComponent<engine::RectTransform>());
    }
    return _rectTransform.Get();
}

void DragButton::OnPointerDown(engine::PointerEventData& e) {
    if (_isPress) {
        return;  // a second finger does not take the button over
    }
    engine::Button::OnPointerDown(e);
    _isPress = true;
    // Reset at the press, not at the release, so a click delivered after the release can still
    // tell that a drag took place.
    _isMove = false;
    _pointerId = e.pointerId;
    const engine::Vector3 p = transform()->position();
    _pos = {p.x, p.y};
}

void DragButton::OnDrag(engine::PointerEventData& e) {
    if (!_isPress || e.pointerId != _pointerId) {
        return;
    }
    _isMove = true;
    // The offset is measured from the press point each time, not added up between events, so
    // errors do not accumulate and the button keeps its place under the finger. Pressed at (2.5,
    // 1) with the button at (2, 1), a finger now at (4, 3) puts it at (3.5, 3). World z becomes 0.
    const engine::Vector3 from =
        Tintwork::GameUtil::TransformScreenPos_To_UIWorldPos(e.pressPosition);
    const engine::Vector3 to = Tintwork::GameUtil::TransformScreenPos_To_UIWorldPos(e.position);
    transform()->SetPosition({_pos.x + (to.x - from.x), _pos.y + (to.y - from.y), 0});
}

void DragButton::OnPointerUp(engine::PointerEventData& e) {
    // Another finger's release must not end the press held by the first one.
    if (e.pointerId != _pointerId) {
        return;
    }
    engine::Button::OnPointerUp(e);
    _isPress = false;
}

void DragButton::OnPointerClick(engine::PointerEventData& e) {
    if (_isMove || !IsPrimary(e)) {
        return;  // a drag is not a click
    }
    engine::Button::OnPointerClick(e);
}

engine::Component* DragButton::CloneInto(engine::GameObject* target) const {
    auto* copy = target->AddComponent<DragButton>();
    // Only the base settings are carried over; press, drag and pointer state start at their
    // defaults in the copy.
    CopySelectableTo(*copy);
    return copy;
}

}  // namespace Game::UI
