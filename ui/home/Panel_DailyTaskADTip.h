#pragma once
// The reward-box popup of the daily-tasks page: a wheel of eight multipliers weighted by the
// "spin" random table, and two ways to take the box's pencils: once, or multiplied by the
// wheel's result after a rewarded video. A multiplier above 1 drawn for a box stays with the
// box (it is saved), so reopening shows the same result; a result of 1 is drawn again.
//
// Opened by ShowDailyTaskAdTip with the box under the context key "RewardBox". The weights
// and labels are read once, when the window is made.
#include <functional>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/IWindowAnimation.h"
#include "ui/home/DailyTaskRules.h"

namespace Tintwork {
struct ActivityRewardBox;
}

namespace Tintwork::UI {

class Panel_DailyTaskADTip : public Game::UI::BaseWindow, public Game::UI::IWindowAnimation {
public:
    static constexpr int kSpinTurns = 3;
    static constexpr float kSpinSeconds = 3.0f;
    static constexpr float kSpinPause = 1.0f;

    // Shows the popup (animated) for the box; the box is the save record's own, not a copy.
    static Panel_DailyTaskADTip* ShowDailyTaskAdTip(ActivityRewardBox* activityRewardBox);

    const DailyTaskRules::WheelTable& wheel() const { return m_table; }
    int randomMultiples() const { return _randomMultiples; }
    bool inAnimation() const { return _inAnination; }
    bool multiButtonEnabled() const;
    float wheelAngle() const;

    void EnterAnimation(const Game::UI::UIWindowContextDataPtr& showData,
                        std::function<void()> onComplete) override;
    void ExitAnimation(const Game::UI::UIWindowContextDataPtr& hideData,
                       std::function<void()> onComplete) override;
    void OnClickButton(engine::GameObject* go) override;
    void OnClickBgMask() override { Hide(); }
    void OnAndroidBackDown() override { Hide(); }
    void OnOneClaim();
    void OnMultiClaim();

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& p) override;
    void OnInit() override;
    void OnShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const Game::UI::UIWindowContextDataPtr& hideData) override;
    void OnDestroyWindow() override;

private:
    void Spin(int slot, int turns, float duration);
    void UpdateMultiButton();
    void OnVideoStateChanged(bool available);
    void Raise(int multiples);

    bool _canWatchVidio = false;
    bool _inAnination = false;
    ActivityRewardBox* _activityRewardBox = nullptr;
    int _randomMultiples = 1;
    engine::SequencePtr tweener;
    DailyTaskRules::WheelTable m_table;
    engine::HandlerId m_videoHook = 0;
};

}  // namespace Tintwork::UI
