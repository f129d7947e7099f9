/*
 * Drives the look and the tap of one tab from a single flag, _isCanClick, which is true while the
 * tab is unselected and open to taps. SetSelected and SetUnSelected stop the running animation,
 * then play a new one or swap the icon sprite, and afterwards set tint, background and flag. A tap
 * passes through __OnClick to clickHandler, whose answer sets the flag. The end of an animation
 * leads back to CheckNotify, which asks for the red dot only while the flag is true.
 */
#include "ui/home/EffectButton.h"

#include "engine/templates/ComponentFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTemplates.h"
#include "ui/framework/FrameAnimationPlayer.h"

namespace Tintwork {

using Game::UI::FrameAnimationPlayer;

// Start, the tap and both selection methods call this, so a tab that is selected before its Start
// already has its icon and handlers. The _wired guard matters because a second AddWeak would make
// one tap run __OnClick twice.
void EffectButton::Wire() {
    if (_wired) {
        return;
    }
    _wired = true;
    FrameAnimationPlayer* p = player.Get();
    if (p != nullptr) {
        _img_btn = p->GetComponent<engine::UIImage>();
        // The handler holds a weak reference, since the player may call it after the button is
        // gone.
        const engine::WeakRef<EffectButton> self(this);
        // A deselection's backward pass ends here: the red dot is asked again.
        p->finishPlayHandler = [self] {
            if (EffectButton* b = self.Get()) {
                b->CheckNotify();
            }
        };
    }
    if (engine::Button* b = btn.Get()) {
        b->onClick().AddWeak(this, &EffectButton::__OnClick);
    }
}

void EffectButton::Start() {
    Wire();
}

void EffectButton::__OnClick() {
    Wire();
    const FrameAnimationPlayer* p = player.Get();
    // The handler is not asked while the tab is selected or its animation runs in either
    // direction.
    if (!_isCanClick || (p != nullptr && p->isPlaying())) {
        return;
    }
    if (clickHandler) {
        // An answer of true means the tap was taken and closes the tab to further taps; false
        // leaves it open. The flag is written after the handler returns, so this answer overrides
        // what a SetSelected or SetUnSelected call inside the handler stored.
        _isCanClick = !clickHandler(this);
    }
}

void EffectButton::Tint(bool selected) {
    const engine::Color c = selected ? color_selected : color_normal;
    if (engine::UIImage* icon = _img_btn.Get()) {
        icon->SetColor(c);
    }
    if (engine::UIText* caption = lb_name.Get()) {
        caption->SetColor(c);
    }
}

void EffectButton::SetSelected(bool isPlayAnimation) {
    Wire();
    FrameAnimationPlayer* p = player.Get();
    if (p != nullptr) {
        p->Stop(false);
    }
    // Without a player the animated call falls back to the sprite swap, so the icon still changes.
    // An empty sprite_disable leaves the icon as it is.
    if (isPlayAnimation && p != nullptr) {
        p->Play();
        SetNotify(false);
    } else if (engine::UIImage* icon = _img_btn.Get(); icon != nullptr && sprite_disable) {
        icon->SetSprite(sprite_disable);
    }
    Tint(true);
    _SetBtnBg(true);
    _isCanClick = false;
}

void EffectButton::SetUnSelected(bool isPlayAnimation) {
    Wire();
    FrameAnimationPlayer* p = player.Get();
    if (p != nullptr) {
        p->Stop(false);
    }
    if (isPlayAnimation && p != nullptr) {
        p->PlayInverse();
    } else if (engine::UIImage* icon = _img_btn.Get(); icon != nullptr && sprite_normal) {
        icon->SetSprite(sprite_normal);
    }
    Tint(false);
    _SetBtnBg(false);
    // This must be true by the time the backward animation ends, or CheckNotify would skip its
    // question and the dot would stay hidden.
    _isCanClick = true;
}

// Shows the background only when the chosen state has a sprite: with a selected sprite alone, the
// background appears on selection and disappears on deselection.
void EffectButton::_SetBtnBg(bool selected) {
    engine::UIImage* bg = btnBg.Get();
    if (bg == nullptr) {
        return;
    }
    const std::shared_ptr<engine::Sprite>& sprite = selected ? sprite_bg_disable : sprite_bg_normal;
    if (sprite) {
        bg->SetSprite(sprite);
    }
    if (bg->gameObject()->activeSelf() != (sprite != nullptr)) {
        bg->gameObject()->SetActive(sprite != nullptr);
    }
}

// Does nothing for a selected tab or without a checkNotify callback; the dot then keeps its
// present state.
void EffectButton::CheckNotify() {
    if (_isCanClick && checkNotify) {
        SetNotify(checkNotify());
    }
}

void EffectButton::SetNotify(bool on) {
    if (engine::GameObject* dot = obj_notify.Get(); dot != nullptr && dot->activeSelf() != on) {
        dot->SetActive(on);
    }
}

bool EffectButton::IsNotifyShown() const {
    const engine::GameObject* dot = obj_notify.Get();
    return dot != nullptr && dot->activeSelf();
}

// Only stores the sprites. They show with the next SetSelected or SetUnSelected, which go through
// _SetBtnBg.
void EffectButton::SetBtnBgSprite(std::shared_ptr<engine::Sprite> normal,
                                  std::shared_ptr<engine::Sprite> select) {
    sprite_bg_normal = std::move(normal);
    sprite_bg_disable = std::move(select);
}

// Holds until the next selection change, when _SetBtnBg decides the visibility again from the
// sprites.
void EffectButton::SetBtnBgActive(bool active) {
    if (engine::UIImage* bg = btnBg.Get();
        bg != nullptr && bg->gameObject()->activeSelf() != active) {
        bg->gameObject()->SetActive(active);
    }
}

// The table is built once, on the first call, and shared by all buttons. Handlers, index and the
// click and wiring flags are run-time state and are not listed, so a new template field has to be
// added here to take part in CloneInto.
const engine::ComponentFields<EffectButton>& EffectButton::Fields() {
    using E = EffectButton;
    auto ref = [](auto E::*member) {
        return [member](E& e, auto* target) { (e.*member) = target; };
    };
    auto sprite = [](std::shared_ptr<engine::Sprite> E::*member) {
        return [member](E& e, std::shared_ptr<engine::Sprite> s) { (e.*member) = std::move(s); };
    };
    auto color = [](engine::Color E::*member) {
        return [member](E& e, engine::Color c) { (e.*member) = c; };
    };
    static const auto fields =
        engine::ComponentFields<E>()
            .Reference("btnBg", &E::btnBg, ref(&E::btnBg))
            .Add("sprite_bg_normal", &E::sprite_bg_normal, sprite(&E::sprite_bg_normal),
                 engine::UiTemplates::ReadSprite)
            .Add("sprite_bg_disable", &E::sprite_bg_disable, sprite(&E::sprite_bg_disable),
                 engine::UiTemplates::ReadSprite)
            .Reference("btn", &E::btn, ref(&E::btn))
            .Reference("player", &E::player, ref(&E::player))
            .Add("sprite_normal", &E::sprite_normal, sprite(&E::sprite_normal),
                 engine::UiTemplates::ReadSprite)
            .Add("sprite_disable", &E::sprite_disable, sprite(&E::sprite_disable),
                 engine::UiTemplates::ReadSprite)
            .Reference("obj_notify", &E::obj_notify, ref(&E::obj_notify))
            .Reference("lb_name", &E::lb_name, ref(&E::lb_name))
            .Add("color_normal", &E::color_normal, color(&E::color_normal))
            .Add("color_selected", &E::color_selected, color(&E::color_selected));
    return fields;
}

engine::Component* EffectButton::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

}  // namespace Tintwork
