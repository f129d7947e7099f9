#pragma once
// The ad gate: whether interstitials may be shown at all, and at which moment of a picture (when
// it starts, when the player leaves it, or both). Its rules come from the "AdControl" section of
// the extra configuration, which holds built-in defaults until the ad server's configuration
// replaces them. A run starts locked: interstitials unlock once a set real time has passed since
// the app started, or once enough pictures were started or finished in this run. Every read of
// the configuration locks the gate again; time or the next qualifying picture unlocks it.
//
// It also hands the rewarded-video cool-down ("RewardAdControl" "Time") to the ad manager and
// keeps the table of back-to-app durations from "timeInterval_interstitial". It shows nothing:
// the start of a picture and the exit from painting ask it, then call the ad manager.
//
// A scene singleton whose object survives scene loads and is hidden. Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/common/GameResponseArgs.h"
#include "runtime/SceneSingleton.h"

namespace Tintwork {

class GameAdEnableChecker : public Game::SceneSingleton<GameAdEnableChecker> {
public:
    // Flags: both moments are Enter | Exit (3).
    enum class InterstitialADShowType { None = 0, Enter = 1, Exit = 2 };

    // Back-to-app durations by the game time since start: entries "start;end;back" separated
    // by "|", all whole seconds.
    class InterstitialTimeIntervalConfig {
    public:
        struct ConfigInfo {
            float startTime = 0;
            float endTime = 0;
            float backDuration = 0;
        };
        // None for empty text. Parts that are not three integers are skipped, so the table may
        // hold no entries.
        static std::optional<InterstitialTimeIntervalConfig> Create(std::string_view text);
        // The back duration of the first entry with start <= now < end, else of the last entry;
        // false (and -1) without entries.
        bool TryGetBackDuration(float now, float& backDuration) const;

        std::vector<ConfigInfo> m_ConfigInfoList;
    };

    static constexpr const char* kInterstitialSection = "AdControl";
    static constexpr const char* kVideoSection = "RewardAdControl";
    static constexpr const char* kTimeIntervalKey = "timeInterval_interstitial";

    // Interstitials are switched on and unlocked in this run.
    bool isAdEnable() const { return m_Switch && m_IsAdEnable; }
    // The entry code shows an interstitial when the player leaves a picture (1 and 2).
    bool shouldShowInterstitialAD_OnExit() const { return m_Entry == 1 || m_Entry == 2; }
    // The entry code shows one when a picture starts (every code but 1 and -1).
    bool shouldShowInterstitialAD_OnEnter() const { return m_Entry != 1 && m_Entry != -1; }
    InterstitialADShowType GetInterstitialADShowType() const;

    // The start of a picture, when its caller allows an interstitial: shows one (without a
    // finish callback) when the gate is open and the entry code wants one at a start. Gives
    // whether it asked the ad manager.
    bool TryShowInterstitialAD_OnEnter() const;

    // Coming back after onBackSecond seconds away from the game: switched on, away at least
    // GetBackDuration_ShouldPlayAD(), and unlocked.
    bool CanPlayAD_OnBackToApp(float onBackSecond) const;
    // Seconds away from the game after which an interstitial may be shown on return: from the
    // table when there is one (the stored "_AD_BackDuration" only ever decreases), else the
    // stored value, else "OffTime".
    float GetBackDuration_ShouldPlayAD() const;
    // Reads the configuration again, as at start-up.
    void RefreshConfig();

    // The state, for the callers and the tests.
    bool switchOn() const { return m_Switch; }
    bool unlocked() const { return m_IsAdEnable; }
    int entry() const { return m_Entry; }
    int onTime() const { return m_OnTime; }
    int offTime() const { return m_OffTime; }
    int startPic() const { return m_StartPic; }
    int firstPic() const { return m_FirstPic; }
    int enterPicCount() const { return m_CurrentEnterPicCount; }
    int finishPicCount() const { return m_CurrentFinishPicCount; }
    const std::optional<InterstitialTimeIntervalConfig>& timeIntervalConfig() const {
        return m_InterstitialTimeIntervalConfig;
    }

protected:
    void OnInit() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnRefreshExtraConfig(RefreshExtraConfigArgs& args);
    void OnPaintInitFinish(PaintInitFinishArgs& args);
    void OnFinishAllPaint(FinishAllPaintArgs& args);
    void ReadAll();
    void _RefreshInterstitialADConfig();
    void _RefreshVideoConfig();

    // Until the configuration says otherwise: its built-in defaults.
    bool m_Switch = true;
    bool m_IsAdEnable = false;
    bool m_Check = false;
    int m_FirstPic = 1;
    int m_StartPic = 1;
    int m_OnTime = 300;
    int m_OffTime = 300;
    int m_Entry = 0;
    std::optional<InterstitialTimeIntervalConfig> m_InterstitialTimeIntervalConfig;
    int m_CurrentEnterPicCount = 0;
    int m_CurrentFinishPicCount = 0;
    bool m_IsInRefreshing = false;

    engine::HandlerId m_refreshHandler = 0;
    engine::HandlerId m_initFinishHandler = 0;
    engine::HandlerId m_finishAllHandler = 0;
};

}  // namespace Tintwork
