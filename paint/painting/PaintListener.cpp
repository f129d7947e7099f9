/*
 * Runs the timers that decide when to raise the paint-pot offer, and records the start and exit
 * figures of a painting for analytics. Init-finish resets the timers and may turn the checks on,
 * Update then feeds _CheckHintLogic, and _DoHintAward shows the offer, postpones it or restarts
 * the wait. Two flags link these parts: m_start_check_hint gates the timers, and m_isPainting lets
 * a postponed offer lapse. Three clocks are in use: frame time for the waits, wall-clock time for
 * the gap between offers, and real time since start-up for the painting's duration.
 */
#include "PaintListener.h"

#include <cmath>
#include <vector>

#include "data/config/ConfigParser.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/common/DataHelper.h"
#include "game/common/ExtraConfigManager.h"
#include "game/common/GameResponse.h"
#include "platform/StatisticsHelper.h"
#include "game/common/UIResponse_KW.h"
#include "PaintController.h"
#include "platform/AdManager.h"

namespace Tintwork {

namespace {

constexpr const char* kBucket = "bucket";
constexpr const char* kPopupAdControl = "PopupAdControl";

float Now() {
    return static_cast<float>(engine::Time::realtimeSinceStartup());
}

std::string ClassNameOf(const std::string& picNameID) {
    const std::shared_ptr<IPicData> record = DataHelper::GetGenericPicData(picNameID);
    // An unknown picture gives an empty class name, and the analytics events are still sent with
    // it.
    return record ? record->GetClassName() : std::string();
}

}  // namespace

// ---- habit ------------------------------------------------------------------------------------

void PaintListener::HabitChecker::Reset() {
    m_HasCalled_10 = m_HasCalled_30 = m_HasCalled_50 = m_HasCalled_70 = false;
}

void PaintListener::HabitChecker::DoCheck(const std::string& picNameID,
                                          const IPaintRuntimeData& runtimeData) {
    const float progress = runtimeData.CalculateTotalPaintProgress();
    // Pairs a threshold with a pointer to its flag, so the loop can mark the step as sent in the
    // checker itself.
    struct Step {
        float threshold;
        bool* called;
    };
    const Step steps[] = {{0.1f, &m_HasCalled_10},
                          {0.3f, &m_HasCalled_30},
                          {0.5f, &m_HasCalled_50},
                          {0.7f, &m_HasCalled_70}};
    for (const Step& step : steps) {
        // One call can send several steps: if the first check sees 0.35, the 0.1 and 0.3 events
        // both go out with the same habit value. A later check at 0.4 sends nothing.
        if (progress >= step.threshold && !*step.called) {
            StatisticsHelper::Send_Habit(picNameID, step.threshold, CalcHabitParam(runtimeData));
            *step.called = true;
        }
    }
}

float PaintListener::HabitChecker::CalcHabitParam(const IPaintRuntimeData& runtimeData) {
    size_t inFinished = 0;
    for (const RuntimeRoomGroupPtr& group : *runtimeData.GetFinishedGroups(false)) {
        if (group) {
            // All areas of a finished group count as painted, so allRooms is used here, while the
            // remaining groups below add just their paintedRooms.
            inFinished += group->allRooms.size();
        }
    }
    size_t painted = inFinished;
    for (const RuntimeRoomGroupPtr& group : *runtimeData.GetRemainGroups(false)) {
        if (group) {
            painted += group->paintedRooms.size();
        }
    }
    // Guards the division. With 10 areas in finished colours and 5 painted in unfinished ones, the
    // result is 10 / 15, about 0.67.
    if (painted == 0) {
        return 0;
    }
    return static_cast<float>(inFinished) / static_cast<float>(painted);
}

// ---- life cycle -------------------------------------------------------------------------------

void PaintListener::Awake() {
    m_PaintController = GetComponent<PaintController>();
}

void PaintListener::Start() {
    // Held from Start to OnDestroy rather than between OnEnable and OnDisable, so a refresh also
    // reaches the component while it is disabled.
    m_refreshConfig = GameResponse::Common::onRefreshExtraConfig.AddWeak(
        this, &PaintListener::OnRefreshExtraConfig);
    // Reads the settings once now, since a refresh raised before this subscription would have been
    // missed.
    _RefreshConfigData();
}

void PaintListener::OnDestroy() {
    GameResponse::Common::onRefreshExtraConfig.Remove(m_refreshConfig);
    m_refreshConfig = 0;
}

void PaintListener::OnEnable() {
    using P = GameResponse::Paint;
    m_initFinish = P::onPaintInitFinish.AddWeak(this, &PaintListener::OnPaintInitFinish);
    m_finishAll = P::onFinishAllPaint.AddWeak(this, &PaintListener::OnFinishAllPaint);
    m_exitPaint = P::onExitPaint.AddWeak(this, &PaintListener::OnExitPaint);
    m_paintRoom = P::onPaintRoom.AddWeak(this, &PaintListener::OnPaintRoom);
    m_popVideoAdClick =
        UIResponse_KW::onPopVideoAdClick.AddWeak(this, &PaintListener::OnPopVideoAdClick);
    m_popVideoHide = UIResponse_KW::onPopVideoHide.AddWeak(this, &PaintListener::_OnPopVideoHide);
    m_popVideoTimerEnd =
        UIResponse_KW::onPopVideoTimerEnd.AddWeak(this, &PaintListener::OnPopVideoTimerEnd);
}

void PaintListener::OnDisable() {
    using P = GameResponse::Paint;
    P::onPaintInitFinish.Remove(m_initFinish);
    P::onFinishAllPaint.Remove(m_finishAll);
    P::onExitPaint.Remove(m_exitPaint);
    P::onPaintRoom.Remove(m_paintRoom);
    UIResponse_KW::onPopVideoAdClick.Remove(m_popVideoAdClick);
    UIResponse_KW::onPopVideoHide.Remove(m_popVideoHide);
    UIResponse_KW::onPopVideoTimerEnd.Remove(m_popVideoTimerEnd);
    m_initFinish = m_finishAll = m_exitPaint = m_paintRoom = 0;
    m_popVideoAdClick = m_popVideoHide = m_popVideoTimerEnd = 0;
    // A postponed offer must not appear while the component is disabled and no longer hears that
    // the painting has ended.
    CancelPostponedAward();
}

void PaintListener::Update() {
    // While either flag is off the waits stand still; they are not reset here and go on from where
    // they stopped.
    if (m_check_hint_switch && m_start_check_hint) {
        _CheckHintLogic();
    }
}

float PaintListener::GetDurationFromPaintStart() const {
    return Now() - m_StartTime;
}

// ---- settings ---------------------------------------------------------------------------------

const ExtraConfigManager* PaintListener::ConfigSource() const {
    // Can be null, in which case _RefreshConfigData leaves the numeric settings at their current
    // values.
    return m_configSource != nullptr ? m_configSource : ExtraConfigManager::InstanceNotAutoCreate();
}

void PaintListener::OnRefreshExtraConfig(RefreshExtraConfigArgs&) {
    _RefreshConfigData();
}

void PaintListener::_RefreshConfigData() {
    const ExtraConfigManager* config = ConfigSource();
    // Starts at 1 on each refresh, unlike the fields below, which go in with their current values.
    int bucketSwitch = 1;  // a missing switch counts as on
    if (config != nullptr) {
        const std::optional<std::string> sw = config->GetConfigStr(kPopupAdControl, "Switch");
        // A missing or empty value keeps the current setting; "1" turns it on and other text turns
        // it off.
        if (sw && !sw->empty()) {
            m_Switch_HintAward = *sw == "1";
        }
        config->GetInt(kPopupAdControl, "OnTime", m_TargetTime_GlobalInterval);
        config->GetInt(kPopupAdControl, "PaintTime", m_TargetTime_PaintInterval);
        config->GetInt(kPopupAdControl, "Times", m_AwardCount);
        config->GetInt_NoSubKey("noClick_Time", m_noClick_Time);
        config->GetInt_NoSubKey("increaseTime_PopupAd", m_increaseTime_PopupAd);
        config->GetInt_NoSubKey("timeLimitmax_PopupAd", m_timeLimitmax_PopupAd);
        config->GetInt_NoSubKey("popupAd_Switch", m_popupAd_Switch);
        config->GetInt(kBucket, "switch", bucketSwitch);
        config->GetInt(kBucket, "duration", m_hint_keep_time);
        config->GetInt(kBucket, "startTime", m_hint_avalid_time);
        config->GetInt(kBucket, "waitTime", m_hint_doNothing_time);
        config->GetInt(kBucket, "paintTime", m_hint_interval_time);
        config->GetInt(kBucket, "gap", m_hint_pop_min_interval);
        // Holds two numbers, the area count and then the seconds: "50&10" means at least 50 areas
        // left once 10 seconds have passed. Another number of parts is ignored, and a part that
        // does not parse keeps its current value.
        if (const std::optional<std::string> color = config->GetConfigStr(kBucket, "color")) {
            const std::vector<std::string> parts = FD::ConfigParser::Split(*color, '&', true);
            if (parts.size() == 2) {
                m_hint_change_color_count =
                    FD::ConfigParser::ParseInt(parts[0]).value_or(m_hint_change_color_count);
                m_hint_change_color_time =
                    FD::ConfigParser::ParseInt(parts[1]).value_or(m_hint_change_color_time);
            }
        }
    }
    m_check_hint_switch = bucketSwitch != 0;
    engine::Log::Info(std::string(m_check_hint_switch ? "True" : "False") + "," +
                      std::to_string(m_hint_keep_time) + ", " + std::to_string(m_hint_avalid_time) +
                      ", " + std::to_string(m_hint_doNothing_time) + ", " +
                      std::to_string(m_hint_interval_time) + ", " +
                      std::to_string(m_hint_pop_min_interval));
}

// ---- the offer --------------------------------------------------------------------------------

void PaintListener::_CheckHintLogic() {
    // The three rules share m_hint_wait_time and are tried in order, with a return after the first
    // that fires, so one frame makes at most one attempt. A time setting of 0 turns its rule off.
    // With the defaults, the colour rule can fire at 10 seconds, before the first-entry rule at
    // 30.
    const float dt = engine::Time::deltaTime();
    m_hint_wait_time += dt;
    m_doNothing_time += dt;
    if (m_hint_first_flag && m_hint_avalid_time != 0 &&
        m_hint_wait_time >= static_cast<float>(m_hint_avalid_time)) {
        engine::Log::Info("触发首次进入的弹出");
        _DoHintAward();
        // Cleared whether or not an offer was shown, so this rule gets one attempt per opening.
        // The colour rule leaves the flag alone, so after an early colour offer this rule can
        // still fire later.
        m_hint_first_flag = false;
        return;
    }
    if (m_hint_interval_time != 0 && m_hint_wait_time >= static_cast<float>(m_hint_interval_time)) {
        engine::Log::Info("触发120秒间隔的弹出");
        _DoHintAward();
        return;
    }
    // The selected colour's areas are counted only once its timer is due: this runs every
    // frame and the count copies the group list.
    if (m_hint_change_color_time == 0 ||
        m_hint_wait_time < static_cast<float>(m_hint_change_color_time) ||
        m_PaintController == nullptr) {
        return;
    }
    const PaintController::State state = m_PaintController->CurrentState();
    IPaintRuntimeData* runtime = m_PaintController->GetCurrentRuntimeData();
    if ((state != PaintController::State::Ready && state != PaintController::State::Finished) ||
        runtime == nullptr) {
        return;
    }
    const int selected = m_PaintController->uiBridge().selectedGroupID;
    // Stays -1 when the selected colour is not among the remaining groups, which keeps it below
    // any required count of zero or more.
    int count = -1;
    for (const RuntimeRoomGroupPtr& group : *runtime->GetRemainGroups(false)) {
        if (group && group->groupID == selected) {
            count = static_cast<int>(group->remainRooms.size());
            break;
        }
    }
    // With too few areas the wait is not reset, so it keeps growing towards the interval rule.
    if (count >= m_hint_change_color_count) {
        engine::Log::Info("色块逻辑的弹出");
        _DoHintAward();
    }
}

void PaintListener::_DoHintAward() {
    // The gap is measured from the previous attempt that got this far, not from the moment an
    // offer was hidden. The first attempt after _InitCheckData finds no date and passes; a gap of
    // 0 skips the test.
    if (m_hint_pop_min_interval != 0) {
        const Clock::time_point now = engine::Time::Now();
        if (!m_pre_hint_trigger_date) {
            m_pre_hint_trigger_date = now;
        } else {
            const long long elapsed =
                std::chrono::duration_cast<std::chrono::seconds>(now - *m_pre_hint_trigger_date)
                    .count();
            m_pre_hint_trigger_date = now;
            // With a gap of 30, an attempt 25 whole seconds after the last one is put off by 30 -
            // 25 = 5 seconds.
            if (elapsed < m_hint_pop_min_interval) {
                // Stops the timers so they cannot make a second attempt while the postponed one is
                // waiting.
                m_start_check_hint = false;
                m_hint_wait_time = 0;
                // The postponed call comes back through _DoHintAward. With the date cleared it
                // takes the first-attempt branch; otherwise it could be measured against this
                // attempt and put off again.
                m_pre_hint_trigger_date.reset();
                CancelPostponedAward();
                if (m_isPainting && isActiveAndEnabled()) {
                    m_delayedAward = StartJob(
                        PostponedHintAward(static_cast<float>(m_hint_pop_min_interval - elapsed)));
                }
                engine::Log::Info("等待进入触发逻辑");
                return;
            }
        }
    }
    if (AdManager::CanWatchVideoAD()) {
        if (GameResponse::Paint::onADAwardHintShow.Count() == 0) {
            return;
        }
        ADAwardHintShowArgs args;
        args.awardCount = 0;
        args.shouldKeepStay = false;
        args.keepTime = static_cast<float>(m_hint_keep_time);
        // True while the last paint attempt is recent enough. The cast drops fractions: with a
        // setting of 30, an idle time of 30.9 seconds still passes and 31 does not.
        args.isStartCountTime = static_cast<long long>(m_hint_doNothing_time) >=
                                static_cast<long long>(m_doNothing_time);
        GameResponse::Paint::onADAwardHintShow.Raise(args);
        StatisticsHelper::Send_ImageClick(StatisticsHelper::FeatureType::pos2_pop, m_PicNameID);
        // Checks stay off while the offer is up; _OnPopVideoHide turns them on again.
        m_start_check_hint = false;
    } else {
        // No video is available, so a full new wait begins. The flag has to be set because a
        // postponed attempt arrives here with the checks turned off.
        m_start_check_hint = true;
    }
    m_hint_wait_time = 0;
}

engine::Routine PaintListener::PostponedHintAward(float seconds) {
    co_yield engine::WaitForSeconds{seconds};
    // The painting it was meant for may have ended meanwhile: then there is nothing to offer.
    if (m_isPainting) {
        _DoHintAward();
    }
}

void PaintListener::CancelPostponedAward() {
    // Works without a running job too, so callers need not test first. Calling it before StartJob
    // keeps at most one postponed offer alive.
    if (m_delayedAward.IsRunning()) {
        StopJob(m_delayedAward);
    }
    m_delayedAward = engine::JobHandle();
}

void PaintListener::_OnPopVideoHide(PopVideoHideArgs&) {
    engine::Log::Info("开始运行弹出逻辑");
    // The wait was zeroed when the offer was shown and has stood still since, so the next interval
    // counts from this moment.
    m_start_check_hint = true;
}

void PaintListener::_InitCheckData() {
    m_doNothing_time = 0;
    m_hint_wait_time = 0;
    m_hint_first_flag = true;
    // Forgets the last attempt, so the gap does not carry over from one picture to the next.
    // Whether the checks run is left to the callers.
    m_pre_hint_trigger_date.reset();
}

// ---- the painting -----------------------------------------------------------------------------

void PaintListener::OnPaintInitFinish(PaintInitFinishArgs& args) {
    // Drops an offer still waiting from an earlier picture before m_isPainting becomes true again,
    // which would let it through.
    CancelPostponedAward();
    m_PicNameID = args.picNameID;
    m_StartProgress =
        args.runtimeData != nullptr ? args.runtimeData->CalculateTotalPaintProgress() : 0.0f;
    m_StartTime = Now();
    _InitCheckData();
    m_isPainting = true;
    // A finished picture opened for viewing has nothing left to paint with the pot.
    m_start_check_hint = !args.isFinishPaint && !DataHelper::IsPictureHasFinished(m_PicNameID);
    StatisticsHelper::Send_PaintStart(m_PicNameID, ClassNameOf(m_PicNameID), m_StartProgress);
    m_HabitChecker.Reset();
}

void PaintListener::OnPaintRoom(PaintRoomArgs& args) {
    // Reset before the result is tested, so an unsuccessful attempt also counts as activity; the
    // habit check below needs a success.
    m_doNothing_time = 0;
    if (args.result != PaintResultType::Success) {
        return;
    }
    m_HintAwardTimer_PaintInterval = 0;
    m_StartCheckPaintInterval = true;
    if (args.runtimeData != nullptr) {
        m_HabitChecker.DoCheck(m_PicNameID, *args.runtimeData);
    }
}

void PaintListener::OnFinishAllPaint(FinishAllPaintArgs&) {
    // Ends the offers but sends no exit event; the start figures stay in place for OnExitPaint.
    m_start_check_hint = false;
    m_isPainting = false;
    CancelPostponedAward();
}

void PaintListener::OnExitPaint(ExitPaintArgs& args) {
    _InitCheckData();
    m_start_check_hint = false;
    m_isPainting = false;
    CancelPostponedAward();
    // The timers and the postponed offer are already stopped here, so without runtime data just
    // the exit event is left out.
    if (args.runtimeData == nullptr) {
        return;
    }
    // Both end values must be set before SendEvent, which reads them from the fields.
    m_EndProgress = args.runtimeData->CalculateTotalPaintProgress();
    m_EndTime = Now();
    SendEvent();
}

void PaintListener::SendEvent() {
    // Rounded down to whole seconds: 125.8 is sent as 125. The progress gain is sent as a
    // difference, so 0.2 at the start and 0.65 at the end give 0.45.
    const int seconds = static_cast<int>(std::floor(m_EndTime - m_StartTime));
    StatisticsHelper::Send_PaintExit(m_PicNameID, ClassNameOf(m_PicNameID), m_StartProgress,
                                     m_EndProgress, m_EndProgress - m_StartProgress, seconds);
}

void PaintListener::OnPopVideoAdClick(PopVideoClickAdArgs&) {
    m_TargetTime_Increment = 0;
}

void PaintListener::OnPopVideoTimerEnd(PopVideoTimerEndArgs& args) {
    // With the defaults of 2 and 10, reports with unUseCount 1, 2 and 3 leave the increment at 0,
    // 10 and 20; a click on the video offer sets it back to 0.
    if (args.unUseCount >= m_noClick_Time) {
        m_TargetTime_Increment += m_increaseTime_PopupAd;
    }
}

void PaintListener::DoHintAward(bool triggerbyPaintInterval) {
    // Raises the same event as _DoHintAward, but under its own switch, without the minimum gap and
    // without changing m_start_check_hint.
    if (m_Switch_HintAward && AdManager::CanWatchVideoAD() &&
        GameResponse::Paint::onADAwardHintShow.Count() > 0) {
        ADAwardHintShowArgs args;
        args.awardCount = m_AwardCount;
        args.shouldKeepStay = triggerbyPaintInterval && m_popupAd_Switch == 1;
        args.keepTime = 10;
        args.isStartCountTime = true;
        GameResponse::Paint::onADAwardHintShow.Raise(args);
        StatisticsHelper::Send_ImageClick(StatisticsHelper::FeatureType::pos2_pop, m_PicNameID);
    }
    // Both timers restart even when no offer could be raised.
    ResetHintAwardTime();
}

void PaintListener::ResetHintAwardTime() {
    m_HintAwardTimer_GlobalInterval = 0;
    m_HintAwardTimer_PaintInterval = 0;
}

}  // namespace Tintwork
