#pragma once
// EffectButton: one tab of the home window's bottom bar. Its icon plays a frame animation
// from the unselected to the selected look (backwards on deselection), its optional
// background shows the theme's tab sprites, and an optional red dot tells that something
// waits behind the tab. A tap goes to clickHandler, whose answer says whether it was taken;
// a selected tab and a tab whose animation still plays take no taps.
//
// Template fields: btnBg, sprite_bg_normal, sprite_bg_disable, btn, player (the icon's
// FrameAnimationPlayer; its image is the icon), sprite_normal, sprite_disable, obj_notify,
// and for the look of this game also lb_name (the tab's caption) with color_normal and
// color_selected, the tints of icon and caption.

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace engine {
class Button;
template <class T>
class ComponentFields;
}  // namespace engine

namespace Game::UI {
class FrameAnimationPlayer;
}

namespace Tintwork {

class EffectButton : public engine::Component {
public:
    using DelegateButtonFunCallBack = std::function<bool(EffectButton*)>;
    using DelegateCheckNotify = std::function<bool()>;

    // ---- template fields
    engine::WeakRef<engine::UIImage> btnBg;
    std::shared_ptr<engine::Sprite> sprite_bg_normal;
    std::shared_ptr<engine::Sprite> sprite_bg_disable;
    engine::WeakRef<engine::Button> btn;
    engine::WeakRef<Game::UI::FrameAnimationPlayer> player;
    std::shared_ptr<engine::Sprite> sprite_normal;
    std::shared_ptr<engine::Sprite> sprite_disable;
    engine::WeakRef<engine::GameObject> obj_notify;
    engine::WeakRef<engine::UIText> lb_name;
    engine::Color color_normal{1, 1, 1, 1};
    engine::Color color_selected{1, 1, 1, 1};

    // ---- run time
    DelegateButtonFunCallBack clickHandler;
    DelegateCheckNotify checkNotify;

    int index() const { return _index; }
    void SetIndex(int i) { _index = i; }
    bool isCanClick() const { return _isCanClick; }

    void SetSelected(bool isPlayAnimation);
    void SetUnSelected(bool isPlayAnimation);
    void CheckNotify();
    void SetNotify(bool on);
    void SetBtnBgSprite(std::shared_ptr<engine::Sprite> normal,
                        std::shared_ptr<engine::Sprite> select);
    void SetBtnBgActive(bool active);
    bool IsNotifyShown() const;

    // The button's click (public so that a test can tap without a pointer).
    void __OnClick();

    static const engine::ComponentFields<EffectButton>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Start() override;

private:
    void _SetBtnBg(bool selected);
    void Tint(bool selected);
    void Wire();

    engine::WeakRef<engine::UIImage> _img_btn;
    int _index = 0;
    bool _isCanClick = true;
    bool _wired = false;
};

}  // namespace Tintwork
