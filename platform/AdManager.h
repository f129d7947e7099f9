#pragma once
// The game's one facade for ads: rewarded videos, interstitials and the bottom banner, all
// shown through the native bridge. It polls the bridge every 3 s of game time and tells the
// listeners of a placement key when the answer changes, learns from the app's pause and resume
// that an ad covered the game and that the player came back, and keeps rewarded videos
// unavailable for a cool-down after each one.
//
// A scene singleton whose object survives scene loads; the state is process-wide, so the
// operations are static. Every operation without a key uses the key "null". Game time is the
// scaled frame time: it stands still while the game is paused. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Job.h"
#include "runtime/SceneSingleton.h"

namespace Tintwork {

class AdManager;

// Listeners of ad availability per placement key, told when the availability they last heard
// changes.
class ADStateChecker {
public:
    struct CheckCallbackInfo {
        engine::Event<bool> onStateChanged;
        bool lastCheckState = false;
    };

    engine::HandlerId AddVideoListener(const std::string& key, std::function<void(bool)> callback);
    void RemoveVideoListener(const std::string& key, engine::HandlerId id);
    engine::HandlerId AddInterstitialListener(const std::string& key,
                                              std::function<void(bool)> callback);
    void RemoveInterstitialListener(const std::string& key, engine::HandlerId id);

    // Asks for the availability and tells the key's listeners: with checkLastState only when it
    // differs from what they last heard, otherwise always. Gives the availability.
    bool CheckVideo(bool checkLastState, const std::string& key);
    bool CheckInterstitialAD(bool checkLastState, const std::string& key);

    void Clear();

private:
    using Map = std::map<std::string, std::shared_ptr<CheckCallbackInfo>>;
    static engine::HandlerId Add(Map& map, const std::string& key,
                                 std::function<void(bool)> callback);
    static void Remove(Map& map, const std::string& key, engine::HandlerId id);
    static bool Check(Map& map, bool available, bool checkLastState, const std::string& key);

    Map m_VideoStateChangedCallbackDic;
    Map m_InterstitialADChangedCallbackDic;
};

class AdManager : public Game::SceneSingleton<AdManager> {
public:
    enum class ReturnType { None = 0, Video = 1, InterstitialAD = 2 };

    static constexpr const char* kDefaultKey = "null";

    // Seconds of game time between two availability polls.
    static inline float CheckInterval = 3;
    // Rewarded-video cool-down in seconds; 0 or less: none. The ad gate sets it.
    static inline float CooldownTime_Video = -1;

    static bool CanWatchVideoAD();
    static bool CanWatchVideoAD(const std::string& key);
    static bool CanShowInterstitialAD();
    static bool CanShowInterstitialAD(const std::string& key);
    static bool CanShowBannerAD();

    // Shows a rewarded video; onFinish is told once: true when it was watched to the end,
    // false when it failed or the host refused it. A request while one is pending is ignored.
    static void WatchVideoAD(std::function<void(bool)> onFinish);
    static void WatchVideoAD(const std::string& key, std::function<void(bool)> onFinish);

    // Shows an interstitial; onFinish is told true when the player comes back from it. A
    // request while one is pending, one the host refuses and one that never covers the game
    // report nothing.
    static void ShowInterstitialAD(std::function<void(bool)> onFinish);
    static void ShowInterstitialAD(const std::string& key, int cd, int timeCD,
                                   std::function<void(bool)> onFinish);
    static void ShowOrHideBannerAD(bool show);

    static engine::HandlerId AddVideoStateChangedListener(std::function<void(bool)> callback);
    static engine::HandlerId AddVideoStateChangedListener(const std::string& key,
                                                          std::function<void(bool)> callback);
    static void RemoveVideoStateChangedListener(engine::HandlerId id);
    static void RemoveVideoStateChangedListener(const std::string& key, engine::HandlerId id);
    static engine::HandlerId AddInterstitialADChangedListener(std::function<void(bool)> callback);
    static engine::HandlerId AddInterstitialADChangedListener(const std::string& key,
                                                              std::function<void(bool)> callback);
    static void RemoveInterstitialADChangedListener(engine::HandlerId id);
    static void RemoveInterstitialADChangedListener(const std::string& key, engine::HandlerId id);

    // Polls now and tells the key's listeners even when nothing changed.
    static bool CheckVideoStateNow();
    static bool CheckVideoStateNow(const std::string& key);
    static bool CheckInterstitialADStateNow();
    static bool CheckInterstitialADStateNow(const std::string& key);

    // A video (interstitial) is requested, or the player came back from one less than 2 s of
    // real time ago.
    static bool IsBackFromVideoAD();
    static bool IsBackFromInterstitialAD();

    // The app pauses (true) or resumes (false). A repeated report of the same state is ignored,
    // so the manager may hear it from more than one source.
    static void _OnApplicationPauseCallback(bool pause);

    // Read-only views of the state (diagnostics, tests).
    static bool IsInVideo() { return m_IsIn_AdvertisementVideo; }
    static bool IsInInterstitial() { return m_IsIn_InterstitialAD; }
    static bool IsVideoInCooldown() { return m_IsVideoInCooldown; }
    static ReturnType lastReturnType() { return LastReturnType; }

protected:
    void OnInit() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    engine::Routine _CheckState();
    static engine::Routine ResetVideoFlagLater(uint64_t request);
    static void _ProcessBackToGame();
    static void StopWatchdog();
    static void StartVideoCooldown();
    static void ClearBridgeVideoCallbacks();

    static inline bool m_IsIn_AdvertisementVideo = false;
    static inline bool m_IsIn_InterstitialAD = false;
    static inline std::function<void(bool)> m_OnInterstitialADFinish;
    static inline bool m_StartCheck = false;
    static inline float m_Timer = 0;
    static inline bool m_IsPause = false;
    static inline ReturnType LastReturnType = ReturnType::None;
    static inline double m_LastBackTime_FromVideoAD = 0;
    static inline double m_LastBackTime_FromInterstitialAD = 0;
    static inline bool m_IsVideoInCooldown = false;
    static inline float m_VideoCooldownTimer = 0;
    // Counts rewarded-video requests, so that what ends one request leaves a later one alone.
    static inline uint64_t m_VideoRequest = 0;

    ADStateChecker m_ADStateChecker;
};

}  // namespace Tintwork
