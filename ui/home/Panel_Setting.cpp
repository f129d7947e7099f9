/*
 * Runs the settings popup from one table: a row number from Switches() also indexes m_switches and
 * m_eyes and is the number OnToggle receives. OnInit finds the widgets and hooks the handlers,
 * OnBeforeShow copies the stored values into the switches, and a click goes through OnToggle to
 * the sprites, the stored setting, analytics and, for two rows, the hub events. The gear tweens
 * run from OnAfterShow until OnBeforeHide. Widgets are held as weak references and tested at use,
 * so a missing one is skipped.
 */
#include "ui/home/Panel_Setting.h"

#include "engine/tween/Tweens.h"
#include "game/GameHelper.h"
#include "game/common/DataHelper.h"
#include "game/common/UIResponse_KW.h"
#include "platform/SDKManager.h"
#include "platform/StatisticsHelper.h"
#include "runtime/SpriteTools.h"
#include "ui/framework/UITools.h"
#include "ui/framework/UITweenHelper.h"
#include "ui/framework/UIWindowRegistry.h"

namespace Tintwork::UI {

namespace {

using FD::PlayerSettingType;
using Game::UI::UITools;
using Setting = StatisticsHelper::SettingType;
using Op = StatisticsHelper::SettingOp;

// Maps by enumerator, so the two enums need not share numeric values. A value outside the cases
// ends as Setting::menu, the same name the opening and closing of the popup are reported under.
Setting AnalyticsName(PlayerSettingType type) {
    switch (type) {
        case PlayerSettingType::auto_switch:
            return Setting::auto_switch;
        case PlayerSettingType::hide_colored:
            return Setting::hide_colored;
        case PlayerSettingType::hide_number:
            return Setting::hide_number;
        case PlayerSettingType::shake_switch:
            return Setting::shake_switch;
        case PlayerSettingType::tap_effect:
            return Setting::tap_effect;
        case PlayerSettingType::music:
            return Setting::music;
    }
    return Setting::menu;
}

void SetSprite(engine::UIImage* image, const char* name) {
    if (image != nullptr) {
        image->SetSprite(Game::SpriteTools::GetSprite(name));
    }
}

}  // namespace

// Row order matters: the position of a row is the index into m_switches and m_eyes and is captured
// by the click handlers. A new row needs the sizes here and of both member arrays raised together.
const std::array<Panel_Setting::Switch, 5>& Panel_Setting::Switches() {
    static const std::array<Switch, 5> switches{{
        {"radioBtn_picture", PlayerSettingType::hide_colored, "img_icon_picture"},
        {"radioBtn_block", PlayerSettingType::hide_number, "img_icon_block"},
        {"radioBtn_color", PlayerSettingType::auto_switch, nullptr},
        {"radioBtn_vibration", PlayerSettingType::shake_switch, nullptr},
        {"radioBtn_particle", PlayerSettingType::tap_effect, nullptr},
    }};
    return switches;
}

// Gives nullptr both for a setting without a row, such as music, and for a row whose widget was
// not found or is gone.
Game::UI::RadioButton* Panel_Setting::SwitchOf(FD::PlayerSettingType setting) const {
    for (size_t i = 0; i < Switches().size(); ++i) {
        if (Switches()[i].setting == setting) {
            return m_switches[i].Get();
        }
    }
    return nullptr;
}

// Rows without an eyeIconPath keep the empty reference they started with, so only hide_colored and
// hide_number can yield an image.
engine::UIImage* Panel_Setting::EyeOf(FD::PlayerSettingType setting) const {
    for (size_t i = 0; i < Switches().size(); ++i) {
        if (Switches()[i].setting == setting) {
            return m_eyes[i].Get();
        }
    }
    return nullptr;
}

void Panel_Setting::OnInitProperty(Game::UI::UIWindowProperty& property) {
    property.windowType = Game::UI::UIWindowType::Popup;
    property.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
}

void Panel_Setting::OnInit() {
    engine::Transform* root = transform();
    panel = engine::WeakRef(UITools::FindDeepChild<engine::RectTransform>(root, "panel"));
    icon_bigGear =
        engine::WeakRef(UITools::FindDeepChild<engine::RectTransform>(root, "icon_bigGear"));
    icon_smallGear =
        engine::WeakRef(UITools::FindDeepChild<engine::RectTransform>(root, "icon_smallGear"));
    btn_contactUs = engine::WeakRef(UITools::FindDeepChild<engine::Button>(root, "btn_contactUs"));
    lb_version = engine::WeakRef(UITools::FindDeepChild<engine::UIText>(root, "lb_version"));
    if (engine::Button* contact = btn_contactUs.Get()) {
        contact->onClick().AddWeak(this, [this] { OnContactUs(); });
    }
    for (size_t i = 0; i < Switches().size(); ++i) {
        auto* radio = UITools::FindDeepChild<Game::UI::RadioButton>(root, Switches()[i].path);
        m_switches[i] = engine::WeakRef(radio);
        if (Switches()[i].eyeIconPath != nullptr) {
            m_eyes[i] = engine::WeakRef(
                UITools::FindDeepChild<engine::UIImage>(root, Switches()[i].eyeIconPath));
        }
        if (radio != nullptr) {
            // The row number is captured by value because the loop variable is gone by the time a
            // click arrives.
            radio->clickHandler = [this, i](bool state) { OnToggle(i, state); };
        }
    }
}

// Reads the settings again before showing, so a change made elsewhere since the last time is
// picked up. SetSprites is called directly instead of OnToggle, which would also store and report
// the value.
void Panel_Setting::OnBeforeShow(const Game::UI::UIWindowContextDataPtr&) {
    for (size_t i = 0; i < Switches().size(); ++i) {
        const bool on = DataHelper::GetPlayerSetting(Switches()[i].setting);
        if (Game::UI::RadioButton* radio = m_switches[i].Get()) {
            radio->SetStatus(on);
        }
        SetSprites(i, on);
    }
    if (engine::UIText* label = lb_version.Get()) {
        SDK::SDKManager* sdk = SDK::SDKManager::Instance();
        label->SetText(sdk != nullptr ? sdk->GetAppVersion() : std::string());
    }
    StatisticsHelper::Send_Setting(Op::On, Setting::menu);
}

void Panel_Setting::OnAfterShow(const Game::UI::UIWindowContextDataPtr&) {
    StartGears();
}

void Panel_Setting::OnBeforeHide(const Game::UI::UIWindowContextDataPtr&) {
    StopGears();
    StatisticsHelper::Send_Setting(Op::Off, Setting::menu);
}

void Panel_Setting::OnClickButton(engine::GameObject* go) {
    // Only the close button is told apart by name here; the contact button and the switches have
    // handlers of their own from OnInit.
    if (go->GetName() == "btn_close") {
        Hide();
    }
}

void Panel_Setting::OnClickBgMask() {
    Hide();
}

void Panel_Setting::OnAndroidBackDown() {
    Hide();
}

void Panel_Setting::OnDestroyWindow() {
    // Covers a window destroyed while the gears still turn. After a normal hide the tween pointers
    // are already empty, so the second stop only sets the angles to zero again.
    StopGears();
}

void Panel_Setting::EnterAnimation(const Game::UI::UIWindowContextDataPtr&,
                                   std::function<void()> onComplete) {
    engine::RectTransform* body = panel.Get();
    // A missing panel is passed on as nullptr together with onComplete, so the callback is still
    // handed over instead of being dropped here.
    Game::UI::UITweenHelper::PopupOpen2(body != nullptr ? body->gameObject() : nullptr,
                                        bgMaskImage(), std::move(onComplete));
}

void Panel_Setting::ExitAnimation(const Game::UI::UIWindowContextDataPtr&,
                                  std::function<void()> onComplete) {
    engine::RectTransform* body = panel.Get();
    Game::UI::UITweenHelper::PopupClose2(body != nullptr ? body->gameObject() : nullptr,
                                         bgMaskImage(), std::move(onComplete));
}

// Shared by loading and clicking, so both draw a state alike. Knob and eye are independent: a row
// without one of them still updates the other.
void Panel_Setting::SetSprites(size_t index, bool state) {
    if (Game::UI::RadioButton* radio = m_switches[index].Get()) {
        if (engine::RectTransform* knob = radio->radio.Get()) {
            SetSprite(knob->gameObject()->GetComponent<engine::UIImage>(),
                      state ? kKnobOn : kKnobOff);
        }
    }
    // On means hidden for the two rows with an eye, hence the closed eye for true and the open one
    // for false.
    SetSprite(m_eyes[index].Get(), state ? kEyeOn : kEyeOff);
}

void Panel_Setting::OnToggle(size_t index, bool state) {
    const PlayerSettingType setting = Switches()[index].setting;
    SetSprites(index, state);
    // Stored before the events below are raised, so a listener that reads the setting back finds
    // the new value.
    DataHelper::SetPlayerSetting(setting, state);
    StatisticsHelper::Send_Setting(state ? Op::On : Op::Off, AnalyticsName(setting));
    if (setting == PlayerSettingType::hide_colored) {
        // With no subscriber the arguments are not built and nothing is raised.
        if (UIResponse_KW::onHideColoredPictureClick.Count() > 0) {
            Hub::Raise(UIResponse_KW::onHideColoredPictureClick,
                       HideColoredPictureClickArgs{.isHide = state});
        }
        // Raised on every hide_colored change, whether or not the event above had subscribers, and
        // after it. The hide_number branch has no such follow-up.
        UIResponse_KW::onAfterHideColoredBlockClick.Raise();
    } else if (setting == PlayerSettingType::hide_number) {
        if (UIResponse_KW::onHideColoredBlockClick.Count() > 0) {
            Hub::Raise(UIResponse_KW::onHideColoredBlockClick,
                       HideColoredBlockClickArgs{.isHide = state});
        }
    }
}

void Panel_Setting::OnContactUs() {
    StatisticsHelper::Send_Setting(Op::On, Setting::contact);
    GameHelper::GotoEmail_ContactUs();
}

void Panel_Setting::StartGears() {
    // Stopping first keeps a repeated start from leaving an older tween running with no pointer to
    // it, and puts the gears at angle zero before the relative rotation begins.
    StopGears();
    auto spin = [this](engine::RectTransform* gear, float degrees, float seconds) {
        engine::TweenPtr tween;
        if (gear != nullptr) {
            tween = engine::Tweens::LocalRotateZBy(gear, degrees, seconds);
            // A full turn ends at the angle it began with, so restarting the loop shows no jump,
            // and linear easing keeps the speed even across the seam.
            tween->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
            tween->Link(this);
        }
        // Still empty when the gear is missing; StopGears tests for that.
        return tween;
    };
    // Opposite signs make the gears turn against each other: 360 degrees in 12 seconds is 30 per
    // second for the big one, 360 in 9 is 40 for the small one.
    m_bigGearTween = spin(icon_bigGear.Get(), -360.0f, kBigGearSeconds);
    m_smallGearTween = spin(icon_smallGear.Get(), 360.0f, kSmallGearSeconds);
}

void Panel_Setting::StopGears() {
    // Loops over the addresses of the members so that reset() empties the members themselves, not
    // copies.
    for (engine::TweenPtr* tween : {&m_bigGearTween, &m_smallGearTween}) {
        if (*tween) {
            (*tween)->Kill();
            tween->reset();
        }
    }
    // Comes after the kill, since a tween still running would turn the gear away from zero again.
    for (engine::RectTransform* gear : {icon_bigGear.Get(), icon_smallGear.Get()}) {
        if (gear != nullptr) {
            gear->SetLocalEulerAngles(engine::Vector3(0, 0, 0));
        }
    }
}

HUEBERRY_UI_WINDOW(Panel_Setting);

}  // namespace Tintwork::UI
