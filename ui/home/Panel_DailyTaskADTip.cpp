/*
 * Runs the reward-wheel popup for one activity reward box. OnInit builds the wheel table, OnShow
 * takes the box from the context and settles its multiplier, and Spin turns the wheel to that
 * result, which is chosen before it moves. The claim buttons end in Raise, which reports the box
 * and a multiple through onActivityReward; nothing is paid out here. _inAnination and
 * _canWatchVidio together decide whether the multiplied claim can be pressed, so a change to
 * either must be followed by UpdateMultiButton.
 */
#include "ui/home/Panel_DailyTaskADTip.h"

#include "engine/core/Log.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/common/DataHelper.h"
#include "game/common/PlayerMissionData.h"
#include "game/common/UIResponse_KW.h"
#include "platform/AdManager.h"
#include "runtime/Format.h"
#include "runtime/MethodExtensions.h"
#include "runtime/SpriteTools.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIShaderEffects.h"
#include "ui/framework/UITweenHelper.h"
#include "ui/framework/UIWindowRegistry.h"
#include "ui/paint/MessageDialogs.h"

namespace Tintwork::UI {

using engine::GameObject;
using engine::PrefabLoader;
namespace Rules = DailyTaskRules;

namespace {

GameObject* Find(const GameObject* root, const char* path) {
    return root ? PrefabLoader::FindChild(root, path) : nullptr;
}

void SetLabel(const GameObject* root, const char* path, const std::string& text) {
    if (GameObject* go = Find(root, path)) {
        go->GetComponent<engine::UIText>()->SetText(text);
    }
}

}  // namespace

Panel_DailyTaskADTip* Panel_DailyTaskADTip::ShowDailyTaskAdTip(
    ActivityRewardBox* activityRewardBox) {
    auto* ui = Game::UI::UIManager::Instance();
    if (ui == nullptr) {
        return nullptr;
    }
    auto data = std::make_shared<Game::UI::UIWindowContextData>("DailyTaskAdTip");
    // OnShow reads this back as ActivityRewardBox*, so key and stored type must match on both
    // sides.
    data->Set("RewardBox", activityRewardBox);
    return ui->ShowWindow<Panel_DailyTaskADTip>(true, data);
}

void Panel_DailyTaskADTip::OnInitProperty(Game::UI::UIWindowProperty& p) {
    p.windowType = Game::UI::UIWindowType::Popup;
    p.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
}

void Panel_DailyTaskADTip::OnInit() {
    // The ad listener holds a weak reference, so a state change that arrives after the window is
    // gone does nothing.
    const engine::WeakRef<Panel_DailyTaskADTip> self(this);
    _canWatchVidio = AdManager::CanWatchVideoAD();
    m_videoHook = AdManager::AddVideoStateChangedListener([self](bool available) {
        if (Panel_DailyTaskADTip* tip = self.Get()) {
            tip->OnVideoStateChanged(available);
        }
    });
    const GameObject* root = gameObject();
    SetLabel(root, "rootPanel/oneBtn/ontBtnTxt", DataHelper::GetLocalizationText("Receive"));
    SetLabel(root, "rootPanel/multBtn/multBtnTxt", DataHelper::GetLocalizationText("Multi Claims"));
    SetLabel(root, "rootPanel/multBtn/multBtnLoadingTxt",
             DataHelper::GetLocalizationText("AD Loading"));

    m_table =
        Rules::MakeWheelTable(DataHelper::GetRandomConfigs(RandomConfigType::spin, false).get());
    // Label i shows multiplier i, so the children's order must be the slot order that Spin works
    // with. Children past kWheelSlots are hidden.
    if (GameObject* labels = Find(root, "rootPanel/turnplate/turnplateTexts")) {
        const int n = labels->transform()->childCount();
        for (int i = 0; i < n; ++i) {
            GameObject* label = labels->transform()->GetChild(i)->gameObject();
            if (i >= Rules::kWheelSlots) {
                label->SetActive(false);
                continue;
            }
            if (auto* text = label->GetComponentInChildren<engine::UIText>()) {
                text->SetText(Game::Format("x{0}", m_table.multipliers[static_cast<size_t>(i)]));
            }
        }
    }
    OnVideoStateChanged(_canWatchVidio);
}

void Panel_DailyTaskADTip::OnShow(const Game::UI::UIWindowContextDataPtr& showData) {
    // Cleared first, so that a show without a RewardBox value cannot act on the box of an earlier
    // show.
    _activityRewardBox = nullptr;
    if (showData) {
        if (auto* const* box = showData->Value<ActivityRewardBox*>("RewardBox")) {
            _activityRewardBox = *box;
        }
    }
    const GameObject* root = gameObject();
    const bool hasReward = _activityRewardBox != nullptr && !_activityRewardBox->reward.empty();
    // Without a reward the window still opens, but with neither icon nor claim buttons, and the
    // wheel stays put.
    for (const char* part : {"rootPanel/tokenIcon", "rootPanel/oneBtn", "rootPanel/multBtn"}) {
        if (GameObject* go = Find(root, part)) {
            go->SetActive(hasReward);
        }
    }
    if (!hasReward) {
        return;
    }
    // Set before UpdateMultiButton, so the multiplied claim is off while the wheel turns; Spin's
    // done clears it. The single claim does not wait.
    _inAnination = true;
    UpdateMultiButton();
    const DailyTaskReward& first = _activityRewardBox->reward.front();
    if (GameObject* icon = Find(root, "rootPanel/tokenIcon")) {
        // The template's icon stays when the atlas lacks the token's own sprite.
        const auto name = DataHelper::GetTokenIconName(first.rewardTokenType);
        if (auto sprite = name ? Game::SpriteTools::GetSprite(*name) : nullptr) {
            icon->GetComponent<engine::UIImage>()->SetSprite(sprite);
        }
    }
    SetLabel(root, "rootPanel/tokenNum", "x" + DataHelper::ConverIntToKMBStr(first.count));

    // A stored multiple that is on the wheel is shown without a new draw: zero turns and zero
    // seconds make Spin place the wheel and finish within the call.
    const int kept = Rules::WheelSlotOfMultiple(m_table, _activityRewardBox->multiple);
    if (kept >= 0) {
        _randomMultiples = _activityRewardBox->multiple;
        Spin(kept, 0, 0);
        return;
    }
    const int slot = Rules::DrawWheelSlot(m_table);
    _randomMultiples = slot >= 0 ? m_table.multipliers[static_cast<size_t>(slot)] : 1;
    // Written to the box before the wheel moves, so closing the popup in mid-spin does not lose
    // the result. A failed draw (negative slot) stores 1.
    _activityRewardBox->multiple = _randomMultiples;
    Spin(slot, kSpinTurns, kSpinSeconds);
}

float Panel_DailyTaskADTip::wheelAngle() const {
    GameObject* wheel = Find(gameObject(), "rootPanel/turnplate");
    return wheel ? wheel->transform()->localEulerAngles().z : 0;
}

// Turns the wheel to the slot, then runs done to end the animation state and update the button. A
// missing wheel or a duration of zero or less runs done at once; otherwise it follows the turn and
// the pause, 3 + 1 = 4 seconds after the start for a fresh draw.
void Panel_DailyTaskADTip::Spin(int slot, int turns, float duration) {
    GameObject* wheel = Find(gameObject(), "rootPanel/turnplate");
    if (tweener) {
        tweener->Kill(false);
        tweener.reset();
    }
    const engine::WeakRef<Panel_DailyTaskADTip> self(this);
    auto done = [self] {
        if (Panel_DailyTaskADTip* tip = self.Get()) {
            tip->_inAnination = false;
            tip->tweener.reset();
            tip->UpdateMultiButton();
        }
    };
    if (wheel == nullptr) {
        done();
        return;
    }
    // The turn below is relative, so the wheel must start at 0 for it to stop on the slot's angle.
    wheel->transform()->SetLocalEulerAngles({0, 0, 0});
    const float angle = Rules::WheelAngle(slot, turns);
    if (duration <= 0) {
        wheel->transform()->SetLocalEulerAngles({0, 0, angle});
        done();
        return;
    }
    tweener = engine::Tweens::NewSequence(wheel);
    auto turn = engine::Tweens::LocalRotateZBy(wheel->transform(), angle, duration);
    turn->SetEase(engine::Ease::OutCirc);
    tweener->Append(turn);
    tweener->AppendInterval(kSpinPause);
    tweener->OnComplete(done);
}

bool Panel_DailyTaskADTip::multiButtonEnabled() const {
    return _canWatchVidio && !_inAnination;
}

void Panel_DailyTaskADTip::UpdateMultiButton() {
    GameObject* btn = Find(gameObject(), "rootPanel/multBtn");
    if (btn == nullptr) {
        return;
    }
    const bool on = multiButtonEnabled();
    if (auto* button = btn->GetComponent<engine::Button>()) {
        button->SetInteractable(on);
    }
    // The template need not carry a UIGray; the first call adds one and later calls find it.
    auto* gray = btn->GetComponent<Game::UI::UIGray>();
    if (gray == nullptr) {
        gray = btn->AddComponent<Game::UI::UIGray>();
    }
    gray->SetUseGray(!on);
}

// The two texts depend on the video state alone, but pressing the button also depends on the spin,
// so that part is left to UpdateMultiButton.
void Panel_DailyTaskADTip::OnVideoStateChanged(bool available) {
    _canWatchVidio = available;
    if (GameObject* t = Find(gameObject(), "rootPanel/multBtn/multBtnTxt")) {
        t->SetActive(available);
    }
    if (GameObject* t = Find(gameObject(), "rootPanel/multBtn/multBtnLoadingTxt")) {
        t->SetActive(!available);
    }
    UpdateMultiButton();
}

// Buttons are told apart by object name; the names must match the template's.
void Panel_DailyTaskADTip::OnClickButton(GameObject* go) {
    if (go->GetName() == "oneBtn") {
        OnOneClaim();
    } else if (go->GetName() == "multBtn") {
        OnMultiClaim();
    }
}

// Does nothing without a box or a listener. activityValue carries the box's id, not a number of
// points.
void Panel_DailyTaskADTip::Raise(int multiples) {
    if (_activityRewardBox == nullptr || UIResponse_KW::onActivityReward.Count() == 0) {
        return;
    }
    ActivityRewardArgs args;
    args.activityValue = _activityRewardBox->id;
    args.multiples = multiples;
    UIResponse_KW::onActivityReward.Raise(args);
}

void Panel_DailyTaskADTip::OnOneClaim() {
    Raise(1);
    Hide();
}

void Panel_DailyTaskADTip::OnMultiClaim() {
    // Asked again at the click, because _canWatchVidio is only as fresh as the last listener call.
    if (!AdManager::CanWatchVideoAD()) {
        // The box stays collectable; the player hears why nothing happened.
        MessageTips::Show(DataHelper::GetLocalizationText("The Ad is not ready."), 1.5f, 0.5f,
                          0.5f);
        engine::Log::Info("不能播放视频广告");
        return;
    }
    const engine::WeakRef<Panel_DailyTaskADTip> self(this);
    // Copied now, because the video may end after a later show has drawn another multiplier.
    const int multiples = _randomMultiples;
    AdManager::WatchVideoAD([self, multiples](bool ok) {
        if (Panel_DailyTaskADTip* tip = self.Get()) {
            if (ok) {
                tip->Raise(multiples);
            } else {
                engine::Log::Info("视频广告播放失败");
            }
        }
    });
    Hide();
}

// Closing during the spin must stop the turn, or it would go on against the reset below.
void Panel_DailyTaskADTip::OnAfterHide(const Game::UI::UIWindowContextDataPtr&) {
    if (tweener) {
        tweener->Kill(false);
        tweener.reset();
    }
    if (GameObject* wheel = Find(gameObject(), "rootPanel/turnplate")) {
        wheel->transform()->SetLocalEulerAngles({0, 0, 0});
    }
}

void Panel_DailyTaskADTip::OnDestroyWindow() {
    AdManager::RemoveVideoStateChangedListener(m_videoHook);
}

void Panel_DailyTaskADTip::EnterAnimation(const Game::UI::UIWindowContextDataPtr&,
                                          std::function<void()> onComplete) {
    Game::UI::UITweenHelper::PopupOpen2(Find(gameObject(), "rootPanel"), bgMaskImage(),
                                        std::move(onComplete));
}

void Panel_DailyTaskADTip::ExitAnimation(const Game::UI::UIWindowContextDataPtr&,
                                         std::function<void()> onComplete) {
    Game::UI::UITweenHelper::PopupClose2(Find(gameObject(), "rootPanel"), bgMaskImage(),
                                         std::move(onComplete));
}

HUEBERRY_UI_WINDOW(Panel_DailyTaskADTip);

}  // namespace Tintwork::UI
