#pragma once
// The one-time tutorial: six steps, each shown once per installation (its flag lives in the
// preferences), one step on screen at a time in the tutorial overlay "Panel_Guide". The
// painting and completion screens decide when a step is due; the guide remembers what was
// shown, announces the shown step on the hub (UIResponse::OnCurGuideChange), hides it on
// request and runs the delayed reminder for the hint tool. Main thread only.
//
// An installation that had been played before the tutorial existed never sees it: on the
// guide's first use, a player who is not new (active days counted before) and already has
// pictures in "my works" gets every step marked done. A player without pictures keeps the
// tutorial, so one who did not open a picture in the first run still sees it later.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Job.h"
#include "engine/math/Math.h"
#include "game/common/HubEnums.h"
#include "platform/StatisticsHelper.h"
#include "runtime/Singleton.h"

namespace Game {
class CoroutineInfo;
}

namespace Tintwork {

class GuideManager : public Game::Singleton<GuideManager> {
public:
    using GuideStepEnum = Guide::GuideStepEnum;
    using Action = std::function<void()>;

    // The overlay window's class name and the context keys it reads.
    static constexpr const char* kGuideWindow = "Panel_Guide";
    static constexpr const char* kGuideStepKey = "guideStep";
    static constexpr const char* kFingerPosKey = "fingerPos";
    // Game time the hint-tool reminder waits.
    static constexpr float kUseHelpDelay = 10.0f;

    GuideManager() = default;
    ~GuideManager() override { StopTimerGuideUseHelp(); }
    GuideManager(const GuideManager&) = delete;
    GuideManager& operator=(const GuideManager&) = delete;

    void SetGuideStatus(GuideStepEnum step, bool done);
    bool GetGuideStatus(GuideStepEnum step) const;
    // False when the step is done already; else marks it done and answers true.
    bool CheckAndSetGuide(GuideStepEnum step);
    bool CheckAndSetFristEnterGame() { return CheckAndSetGuide(GuideStepEnum::fristEnterGame); }
    bool CheckAndSetPaintOne() { return CheckAndSetGuide(GuideStepEnum::paintOneRoom); }
    bool CheckAndSetCompletePaintOne() {
        return CheckAndSetGuide(GuideStepEnum::completePaintOneRoom);
    }
    bool CheckAndSetFinishPaint() { return CheckAndSetGuide(GuideStepEnum::FinishPaint); }
    bool CheckUseHelp() const { return !guideUseHelp; }
    void SetUseHelp() { SetGuideStatus(GuideStepEnum::useHelp, true); }
    bool CheckUsePaintPot() const { return !guideUsePaintPot; }
    void SetUsePaintPot() { SetGuideStatus(GuideStepEnum::usePaintPot, true); }

    // Shows the step in the overlay with the finger at a world point (zero: no finger); a step
    // shown already is hidden first without completing it. inVaild only hides.
    void ShowGuideView(GuideStepEnum step, engine::Vector3 point, Action onComplete);
    // The same with the object's world position (zero when there is no object).
    void ShowGuideView(GuideStepEnum step, engine::GameObject* object, Action onComplete);
    // Stops the reminder, hides the overlay and, when complete, runs the stored completion
    // action once; hidden without completing, the action is dropped.
    void HideCurGuideView(bool complete);
    // A tap while a step is shown: completes completePaintOneRoom and FinishPaint.
    void OnUIClick(engine::GameObject* object);
    // A tap meant for a step: completes it when it is the one shown (inVaild never completes).
    void OnUIClick(GuideStepEnum step);

    GuideStepEnum GetCurType() const { return curType; }
    // Raises OnCurGuideChange when the step changes.
    void SetCurType(GuideStepEnum step);

    // "new_guide" with the next number of this installation ("guide_CurEventIdx" + 1).
    void SendNewGuideEvent(StatisticsHelper::GuideEventType eventType,
                           const std::string& pictureId);

    // Starts (again) the reminder for the hint button: after kUseHelpDelay of game time, when
    // the button still exists and no step is shown, the useHelp step is shown at it.
    void StarTimerGuideUseHelp(engine::GameObject* object);
    void StopTimerGuideUseHelp();
    bool CheckIsWaitUseHelp() const;

    GuideStepEnum curType = GuideStepEnum::inVaild;
    Action OnCompleteGuide;
    std::shared_ptr<Game::CoroutineInfo> useHelpGuideCoroutine;
    bool guideEnterGame = false;
    bool guidePaintOne = false;
    bool guideCompletePaintOne = false;
    bool guideFinishPaint = false;
    bool guideUseHelp = false;
    bool guideUsePaintPot = false;

protected:
    void OnInit() override;

private:
    friend class Game::Singleton<GuideManager>;
    static engine::Routine ShowUseHelpGuide(GuideManager* self,
                                            engine::WeakRef<engine::GameObject> object);
    void OnUseHelpReminder(engine::GameObject* object);
    bool* FlagOf(GuideStepEnum step);
};

}  // namespace Tintwork
