/*
 * Drives a two-state switch: _status changes first and the visuals follow, either at once through
 * Apply or through two tweens. Awake hooks the button and opens the _isCanClick gate; an animated
 * tap closes it until the knob arrives and clickHandler has run. Missing visual references are
 * skipped, so the state and the handler work without a knob or a background.
 */
#include "ui/framework/RadioButton.h"

#include "engine/templates/ComponentFields.h"
#include "engine/tween/Tweens.h"

namespace Game::UI {

void RadioButton::Awake() {
    if (engine::Button* b = btn.Get()) {
        // The hook holds a weak reference, so a click that arrives after this component is gone
        // does nothing.
        m_clickHook = b->onClick().Add([self = engine::WeakRef<RadioButton>(this)] {
            if (RadioButton* r = self.Get()) {
                r->OnClick();
            }
        });
        // btn is public and may be pointed at another button later; OnDestroy has to remove the
        // hook from the button that received it.
        m_hookedButton = btn;
    }
    _isCanClick = true;
}

void RadioButton::OnDestroy() {
    if (engine::Button* b = m_hookedButton.Get()) {
        b->onClick().Remove(m_clickHook);
    }
}

void RadioButton::SetStatus(bool status) {
    _status = status;
    Apply();
}

void RadioButton::Apply() {
    if (engine::RectTransform* knob = radio.Get()) {
        knob->SetAnchoredPosition(_status ? pos_open : pos_close);
    }
    if (engine::UIImage* bg = img_bg.Get()) {
        bg->SetColor(_status ? color_open : color_close);
    }
}

void RadioButton::OnClick() {
    if (!_isCanClick) {
        return;
    }
    const bool next = !_status;
    engine::RectTransform* knob = radio.Get();
    // The knob's tween is what calls the handler and reopens the gate, so without a knob the
    // switch must flip at once.
    if (!isMoveEffect || knob == nullptr) {
        SetStatus(next);
        if (clickHandler) {
            clickHandler(_status);
        }
        _isCanClick = true;
        return;
    }
    _isCanClick = false;
    // status() gives the new state from the start of the slide, while clickHandler hears it only
    // at the end.
    _status = next;
    auto move = engine::Tweens::To<engine::Vector2>(
        [knob] { return knob->anchoredPosition(); },
        [knob](const engine::Vector2& v) { knob->SetAnchoredPosition(v); },
        _status ? pos_open : pos_close, _effectTime, knob);
    move->Link(this);
    move->OnComplete([this] {
        // The handler runs before the gate reopens, so a tap made from inside it is still ignored.
        if (clickHandler) {
            clickHandler(_status);
        }
        _isCanClick = true;
    });
    if (engine::UIImage* bg = img_bg.Get()) {
        // Runs for the same time as the knob but has no completion step: the knob's tween alone
        // ends the tap.
        engine::Tweens::To<engine::Color>([bg] { return bg->color(); },
                                          [bg](const engine::Color& c) { bg->SetColor(c); },
                                          _status ? color_open : color_close, _effectTime, bg);
    }
}

const engine::ComponentFields<RadioButton>& RadioButton::Fields() {
    using R = RadioButton;
    // Built once, on the first call. CloneInto copies through this table too, so a setting added
    // here also reaches clones; _status and clickHandler are not in it.
    static const auto fields =
        engine::ComponentFields<R>()
            .Reference(
                "img_bg", &R::img_bg,
                [](R& r, engine::UIImage* i) { r.img_bg = engine::WeakRef<engine::UIImage>(i); })
            .Reference("btn", &R::btn,
                       [](R& r, engine::Button* b) { r.btn = engine::WeakRef<engine::Button>(b); })
            .Reference("radio", &R::radio,
                       [](R& r, engine::RectTransform* t) {
                           r.radio = engine::WeakRef<engine::RectTransform>(t);
                       })
            .Add("pos_open", &R::pos_open, [](R& r, engine::Vector2 v) { r.pos_open = v; })
            .Add("pos_close", &R::pos_close, [](R& r, engine::Vector2 v) { r.pos_close = v; })
            .Add("color_open", &R::color_open, [](R& r, engine::Color c) { r.color_open = c; })
            .Add("color_close", &R::color_close, [](R& r, engine::Color c) { r.color_close = c; })
            .Add("isMoveEffect", &R::isMoveEffect, [](R& r, bool on) { r.isMoveEffect = on; })
            .Add("effectTime", &R::_effectTime, &R::SetEffectTime);
    return fields;
}

engine::Component* RadioButton::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

}  // namespace Game::UI
