#include "ui/framework/RadioButton.h"

#include "engine/tween/Tweens.h"

namespace Game::UI {

void RadioButton::Awake() {
    if (engine::Button* b = btn.Get()) {
        m_clickHook = b->onClick().Add([self = engine::WeakRef<RadioButton>(this)] {
            if (RadioButton* r = self.Get()) {
                r->OnClick();
            }
        });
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
    if (!isMoveEffect || knob == nullptr) {
        SetStatus(next);
        if (clickHandler) {
            clickHandler(_status);
        }
        _isCanClick = true;
        return;
    }
    _isCanClick = false;
    _status = next;
    auto move = engine::Tweens::To<engine::Vector2>(
        [knob] { return knob->anchoredPosition(); },
        [knob](const engine::Vector2& v) { knob->SetAnchoredPosition(v); },
        _status ? pos_open : pos_close, _effectTime, knob);
    move->Link(this);
    move->OnComplete([this] {
        if (clickHandler) {
            clickHandler(_status);
        }
        _isCanClick = true;
    });
    if (engine::UIImage* bg = img_bg.Get()) {
        engine::Tweens::To<engine::Color>([bg] { return bg->color(); },
                                          [bg](const engine::Color& c) { bg->SetColor(c); },
                                          _status ? color_open : color_close, _effectTime, bg);
    }
}

engine::Component* RadioButton::CloneInto(engine::GameObject* target) const {
    auto* copy = target->AddComponent<RadioButton>();
    copy->pos_open = pos_open;
    copy->pos_close = pos_close;
    copy->color_open = color_open;
    copy->color_close = color_close;
    copy->isMoveEffect = isMoveEffect;
    copy->_effectTime = _effectTime;
    return copy;
}

}  // namespace Game::UI
