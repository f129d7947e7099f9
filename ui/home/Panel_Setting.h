#pragma once
// Panel_Setting: the settings popup of the home window. Five on/off switches for the player
// settings, the app version the native bridge reports, a contact button that opens the support
// e-mail, and two gears that turn while it is open. Every change is stored at once through the
// data facade and reported to analytics; the two hiding switches are also announced on the hub.

#include <array>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/common/GamePrefs.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/IWindowAnimation.h"
#include "ui/framework/RadioButton.h"

namespace Tintwork::UI {

class Panel_Setting : public Game::UI::BaseWindow, public Game::UI::IWindowAnimation {
public:
    // One switch of the popup: the object path in the template, the setting it stores and the
    // eye icon next to it (hiding switches only).
    struct Switch {
        const char* path;
        FD::PlayerSettingType setting;
        const char* eyeIconPath;  // nullptr: no eye icon
    };
    // In the order they are loaded before showing: picture, block, colour, vibration, particle.
    static const std::array<Switch, 5>& Switches();

    static constexpr const char* kKnobOn = "icon_setting_laugh2";
    static constexpr const char* kKnobOff = "icon_setting_laugh1";
    static constexpr const char* kEyeOn = "icon_setting_closeEye";
    static constexpr const char* kEyeOff = "icon_setting_openEye";
    static constexpr float kBigGearSeconds = 12.0f;
    static constexpr float kSmallGearSeconds = 9.0f;

    Game::UI::RadioButton* SwitchOf(FD::PlayerSettingType setting) const;
    engine::UIImage* EyeOf(FD::PlayerSettingType setting) const;
    engine::UIText* VersionLabel() const { return lb_version.Get(); }
    engine::Button* ContactButton() const { return btn_contactUs.Get(); }
    engine::RectTransform* BigGear() const { return icon_bigGear.Get(); }
    engine::RectTransform* SmallGear() const { return icon_smallGear.Get(); }

    void EnterAnimation(const Game::UI::UIWindowContextDataPtr& showData,
                        std::function<void()> onComplete) override;
    void ExitAnimation(const Game::UI::UIWindowContextDataPtr& hideData,
                       std::function<void()> onComplete) override;

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnAfterShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnBeforeHide(const Game::UI::UIWindowContextDataPtr& hideData) override;
    void OnClickButton(engine::GameObject* go) override;
    void OnClickBgMask() override;
    void OnAndroidBackDown() override;
    void OnDestroyWindow() override;

private:
    void OnToggle(size_t index, bool state);
    void SetSprites(size_t index, bool state);
    void OnContactUs();
    void StartGears();
    void StopGears();

    engine::WeakRef<engine::RectTransform> panel;
    engine::WeakRef<engine::RectTransform> icon_bigGear;
    engine::WeakRef<engine::RectTransform> icon_smallGear;
    std::array<engine::WeakRef<Game::UI::RadioButton>, 5> m_switches;
    std::array<engine::WeakRef<engine::UIImage>, 5> m_eyes;
    engine::WeakRef<engine::Button> btn_contactUs;
    engine::WeakRef<engine::UIText> lb_version;
    engine::TweenPtr m_bigGearTween;
    engine::TweenPtr m_smallGearTween;
};

}  // namespace Tintwork::UI
