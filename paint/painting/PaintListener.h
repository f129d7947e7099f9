#pragma once
// Watches a painting from the side, on the paint controller's object. It decides when the
// painting screen offers a rewarded video for paint-pot uses (shortly after a picture opens, at
// a fixed interval after each offer hides, and earlier while the selected colour has many areas
// left, never two offers closer than a minimum gap), and it measures the painting for analytics:
// progress and time at its start and exit, and the painting habit at 10, 30, 50 and 70 %.
//
// The offer timers run on game time from the start of an unfinished picture until an offer is
// shown, the picture is finished or the painting is left; the paint-pot control's hide report
// starts them again. An offer postponed because of the gap is dropped when the painting ends.
// Settings come from the extra configuration and are read again on each refresh. Main thread
// only.

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Job.h"
#include "game/common/GameResponseArgs.h"
#include "game/common/UIResponseArgs.h"
#include "PaintControllerCompanions.h"

namespace Tintwork {

class ExtraConfigManager;
class IPaintRuntimeData;
class PaintController;

class PaintListener final : public engine::Component, public IPaintListener {
public:
    // Sends the habit event once per progress step of a picture.
    class HabitChecker {
    public:
        void Reset();
        // Every step of 0.1, 0.3, 0.5 and 0.7 that the progress has reached, in that order.
        void DoCheck(const std::string& picNameID, const IPaintRuntimeData& runtimeData);
        // The share of painted areas that lie in completed colours; 0 with nothing painted.
        static float CalcHabitParam(const IPaintRuntimeData& runtimeData);

        bool m_HasCalled_10 = false;
        bool m_HasCalled_30 = false;
        bool m_HasCalled_50 = false;
        bool m_HasCalled_70 = false;
    };

    using Clock = std::chrono::system_clock;

    float StartTime() const override { return m_StartTime; }
    // Real seconds since the painting started.
    float GetDurationFromPaintStart() const;

    // The settings' source; none: the game's extra configuration (when it exists).
    void SetConfigSource(const ExtraConfigManager* source) { m_configSource = source; }

    void OnRefreshExtraConfig(RefreshExtraConfigArgs& args);
    void _RefreshConfigData();
    void OnPaintInitFinish(PaintInitFinishArgs& args);
    void OnFinishAllPaint(FinishAllPaintArgs& args);
    void OnExitPaint(ExitPaintArgs& args);
    void OnPaintRoom(PaintRoomArgs& args);
    void OnPopVideoAdClick(PopVideoClickAdArgs& args);
    void _OnPopVideoHide(PopVideoHideArgs& args);
    void OnPopVideoTimerEnd(PopVideoTimerEndArgs& args);

    void _CheckHintLogic();
    void _DoHintAward();
    void SendEvent();

    // The older offer rule; kept for the settings it reads.
    void DoHintAward(bool triggerbyPaintInterval);
    void ResetHintAwardTime();
    void StartHintAwardCheck() { m_start_check_hint = true; }
    void StopHintAwardCheck() { m_start_check_hint = false; }
    void _InitCheckData();

    // Read-only views (diagnostics, tests).
    bool IsChecking() const { return m_start_check_hint; }
    bool IsAwardPostponed() const { return m_delayedAward.IsRunning(); }
    bool checkHintSwitch() const { return m_check_hint_switch; }
    int hintKeepTime() const { return m_hint_keep_time; }
    int hintAvalidTime() const { return m_hint_avalid_time; }
    int hintDoNothingTime() const { return m_hint_doNothing_time; }
    int hintIntervalTime() const { return m_hint_interval_time; }
    int hintPopMinInterval() const { return m_hint_pop_min_interval; }
    int hintChangeColorCount() const { return m_hint_change_color_count; }
    int hintChangeColorTime() const { return m_hint_change_color_time; }
    bool switchHintAward() const { return m_Switch_HintAward; }
    int targetTimeGlobalInterval() const { return m_TargetTime_GlobalInterval; }
    int targetTimePaintInterval() const { return m_TargetTime_PaintInterval; }
    int awardCount() const { return m_AwardCount; }
    int targetTimeIncrement() const { return m_TargetTime_Increment; }
    const HabitChecker& habitChecker() const { return m_HabitChecker; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    const ExtraConfigManager* ConfigSource() const;
    void CancelPostponedAward();
    engine::Routine PostponedHintAward(float seconds);

    std::string m_PicNameID;
    float m_StartProgress = 0;
    float m_EndProgress = 0;
    float m_StartTime = 0;
    float m_EndTime = 0;
    float m_HintAwardTimer_GlobalInterval = 0;
    bool m_StartCheckPaintInterval = false;
    float m_HintAwardTimer_PaintInterval = 0;
    bool m_Switch_HintAward = true;
    int m_TargetTime_GlobalInterval = 300;
    int m_TargetTime_PaintInterval = 120;
    int m_TargetTime_Increment = 0;
    int m_AwardCount = 2;
    int m_noClick_Time = 2;
    int m_increaseTime_PopupAd = 10;
    int m_timeLimitmax_PopupAd = 300;
    int m_popupAd_Switch = 1;
    bool m_check_hint_switch = true;
    bool m_start_check_hint = false;
    bool m_hint_first_flag = true;
    float m_hint_wait_time = 0;
    int m_hint_keep_time = 15;
    int m_hint_avalid_time = 30;
    int m_hint_interval_time = 120;
    int m_hint_change_color_count = 50;
    int m_hint_change_color_time = 10;
    int m_hint_doNothing_time = 30;
    int m_hint_pop_min_interval = 30;
    float m_doNothing_time = 0;
    std::optional<Clock::time_point> m_pre_hint_trigger_date;
    HabitChecker m_HabitChecker;

    PaintController* m_PaintController = nullptr;
    const ExtraConfigManager* m_configSource = nullptr;
    // A painting is open: between its init-finish event and its finish or exit.
    bool m_isPainting = false;
    engine::JobHandle m_delayedAward;
    engine::HandlerId m_refreshConfig = 0;
    engine::HandlerId m_initFinish = 0;
    engine::HandlerId m_finishAll = 0;
    engine::HandlerId m_exitPaint = 0;
    engine::HandlerId m_paintRoom = 0;
    engine::HandlerId m_popVideoAdClick = 0;
    engine::HandlerId m_popVideoHide = 0;
    engine::HandlerId m_popVideoTimerEnd = 0;
};

}  // namespace Tintwork
