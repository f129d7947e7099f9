/*
 * Tracks whether ads can be shown and which kind is on screen, using the SDK bridge for the ads
 * themselves. A video or interstitial request sets a flag that turns away further requests of its
 * kind, and the game's pause and resume show when an ad covered the game and when the player came
 * back. Timers free a flag if no ad appeared and run the cool-down after a video. ADStateChecker
 * keeps listeners by key and tells them about availability. These paths share static flags, which
 * are brought up to date before callbacks run, so a callback can ask for the next ad.
 */
#include "platform/AdManager.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/GameSystem.h"
#include "platform/SDKManager.h"
#include "runtime/Format.h"

namespace Tintwork {

namespace {

constexpr double kBackWindowSeconds = 2.0;
constexpr float kInterstitialWatchdogSeconds = 1.0f;
constexpr float kVideoFlagResetSeconds = 1.0f;

SDK::SDKManager* Bridge() {
    return SDK::SDKManager::Instance();
}

}  // namespace

// ---- ADStateChecker ---------------------------------------------------------------------------

engine::HandlerId ADStateChecker::Add(Map& map, const std::string& key,
                                      std::function<void(bool)> callback) {
    if (!callback) {
        return 0;
    }
    // An entry is made with the first listener for a key and erased by Remove with the last. An
    // empty callback is turned away above with id 0, so it leaves no entry behind.
    std::shared_ptr<CheckCallbackInfo>& info = map[key];
    if (!info) {
        info = std::make_shared<CheckCallbackInfo>();
    }
    return info->onStateChanged.Add(std::move(callback));
}

void ADStateChecker::Remove(Map& map, const std::string& key, engine::HandlerId id) {
    const auto entry = map.find(key);
    if (entry == map.end()) {
        return;
    }
    // The id is looked up within this key's entry, so a listener must be removed with the key it
    // was added under.
    entry->second->onStateChanged.Remove(id);
    if (entry->second->onStateChanged.Count() == 0) {
        map.erase(entry);
    }
}

bool ADStateChecker::Check(Map& map, bool available, bool checkLastState, const std::string& key) {
    const auto entry = map.find(key);
    // With no listener for the key there is nobody to tell and no last state to keep, so the
    // answer is just passed through.
    if (entry == map.end()) {
        return available;
    }
    // Held for the raise: a listener may remove itself and so drop the entry meanwhile.
    const std::shared_ptr<CheckCallbackInfo> info = entry->second;
    // Polling passes true and stays silent while nothing changes: false, true, true raises once,
    // at the first true. The Check...Now calls pass false and raise even for an unchanged state.
    if (checkLastState && available == info->lastCheckState) {
        return available;
    }
    // Stored before the raise, so a listener that checks again from its callback compares with the
    // new state.
    info->lastCheckState = available;
    info->onStateChanged.Raise(available);
    return available;
}

engine::HandlerId ADStateChecker::AddVideoListener(const std::string& key,
                                                   std::function<void(bool)> callback) {
    return Add(m_VideoStateChangedCallbackDic, key, std::move(callback));
}

void ADStateChecker::RemoveVideoListener(const std::string& key, engine::HandlerId id) {
    Remove(m_VideoStateChangedCallbackDic, key, id);
}

engine::HandlerId ADStateChecker::AddInterstitialListener(const std::string& key,
                                                          std::function<void(bool)> callback) {
    return Add(m_InterstitialADChangedCallbackDic, key, std::move(callback));
}

void ADStateChecker::RemoveInterstitialListener(const std::string& key, engine::HandlerId id) {
    Remove(m_InterstitialADChangedCallbackDic, key, id);
}

bool ADStateChecker::CheckVideo(bool checkLastState, const std::string& key) {
    return Check(m_VideoStateChangedCallbackDic, AdManager::CanWatchVideoAD(key), checkLastState,
                 key);
}

bool ADStateChecker::CheckInterstitialAD(bool checkLastState, const std::string& key) {
    return Check(m_InterstitialADChangedCallbackDic, AdManager::CanShowInterstitialAD(key),
                 checkLastState, key);
}

void ADStateChecker::Clear() {
    m_VideoStateChangedCallbackDic.clear();
    m_InterstitialADChangedCallbackDic.clear();
}

// ---- life cycle -------------------------------------------------------------------------------

void AdManager::OnInit() {
    gameObject()->SetPersistent(true);
    // One manager per run: whatever an earlier one left behind does not carry over.
    m_IsIn_AdvertisementVideo = false;
    m_IsIn_InterstitialAD = false;
    m_OnInterstitialADFinish = nullptr;
    m_StartCheck = false;
    m_Timer = 0;
    m_IsPause = false;
    LastReturnType = ReturnType::None;
    m_LastBackTime_FromVideoAD = 0;
    m_LastBackTime_FromInterstitialAD = 0;
    m_IsVideoInCooldown = false;
    m_VideoCooldownTimer = 0;
    // The game's pause manager tells of every pause change first, also a repeated one.
    if (GameSystem* system = GameSystem::InstanceNotAutoCreate()) {
        system->onApplicationPauseCallback.AddWeak(
            this, [](bool pause) { _OnApplicationPauseCallback(pause); });
    }
    StartJob(_CheckState());
}

void AdManager::OnDestroy() {
    m_ADStateChecker.Clear();
    SceneSingleton<AdManager>::OnDestroy();
}

void AdManager::OnApplicationPause(bool paused) {
    // With the game's pause manager the change arrives through it (it ignores the engine's own
    // report where the host view decides); without one, straight from the engine.
    if (GameSystem::InstanceNotAutoCreate() == nullptr) {
        _OnApplicationPauseCallback(paused);
    }
}

// Looks at the video first and at the interstitial a frame later, then waits CheckInterval again.
// Only the default key is polled; listeners under another key hear of a change when
// CheckVideoStateNow or CheckInterstitialADStateNow is called with that key.
engine::Routine AdManager::_CheckState() {
    while (true) {
        co_yield engine::WaitForSeconds{CheckInterval};
        m_ADStateChecker.CheckVideo(true, kDefaultKey);
        co_yield nullptr;
        m_ADStateChecker.CheckInterstitialAD(true, kDefaultKey);
    }
}

void AdManager::Update() {
    const float dt = engine::Time::deltaTime();
    // Armed by ShowInterstitialAD and disarmed by the pause that a covering ad causes. After one
    // second without that pause, about sixty frames at 60 per second, the flag is dropped so that
    // the next request is accepted.
    if (m_StartCheck) {
        m_Timer += dt;
        if (m_Timer >= kInterstitialWatchdogSeconds) {
            // The ad never covered the game.
            m_IsIn_InterstitialAD = false;
            StopWatchdog();
            engine::Log::Warning("插屏广告没有播放出来!");
        }
    }
    if (m_IsVideoInCooldown) {
        // A cool-down switched off while it runs ends at once; otherwise it would never end.
        // Like the reset of a silent video it counts only while the app runs.
        if (CooldownTime_Video > 0 && !m_IsPause) {
            m_VideoCooldownTimer += dt;
        }
        if (CooldownTime_Video <= 0 || m_VideoCooldownTimer >= CooldownTime_Video) {
            // Must be cleared before the check, because CanWatchVideoAD reads it and would still
            // report the video as unavailable.
            m_IsVideoInCooldown = false;
            m_VideoCooldownTimer = 0;
            CheckVideoStateNow();
        }
    }
}

// ---- availability -----------------------------------------------------------------------------

bool AdManager::CanWatchVideoAD() {
    return CanWatchVideoAD(kDefaultKey);
}

bool AdManager::CanWatchVideoAD(const std::string& key) {
    // During a cool-down or a pause the host is not asked at all, so listeners may hear false
    // although a video is loaded.
    if (m_IsVideoInCooldown || m_IsPause) {
        return false;
    }
    SDK::SDKManager* bridge = Bridge();
    return bridge != nullptr && bridge->IsCanPlayVideo(key);
}

bool AdManager::CanShowInterstitialAD() {
    return CanShowInterstitialAD(kDefaultKey);
}

bool AdManager::CanShowInterstitialAD(const std::string& key) {
    if (m_IsPause) {
        return false;
    }
    SDK::SDKManager* bridge = Bridge();
    return bridge != nullptr && bridge->IsCanShowInterstitialAD(key);
}

bool AdManager::CanShowBannerAD() {
    SDK::SDKManager* bridge = Bridge();
    return bridge != nullptr && bridge->IsCanShowBanner();
}

// ---- rewarded video ---------------------------------------------------------------------------

void AdManager::ClearBridgeVideoCallbacks() {
    if (SDK::SDKManager* bridge = Bridge()) {
        bridge->PlayVideoComplete = nullptr;
        bridge->VideoPlayFailed(nullptr);
    }
}

void AdManager::WatchVideoAD(std::function<void(bool)> onFinish) {
    WatchVideoAD(kDefaultKey, std::move(onFinish));
}

void AdManager::WatchVideoAD(const std::string& key, std::function<void(bool)> onFinish) {
    if (m_IsIn_AdvertisementVideo) {
        engine::Log::Info("视频广告正在播放中");
        return;
    }
    SDK::SDKManager* bridge = Bridge();
    if (bridge == nullptr) {
        if (onFinish) {
            onFinish(false);
        }
        return;
    }
    ClearBridgeVideoCallbacks();
    // Numbers the request so that late work can tell whether it still concerns the current one.
    // OnInit leaves the counter alone, so numbers run on from one manager to the next.
    const uint64_t request = ++m_VideoRequest;
    // Every way the request ends goes through here: the callback is told at most once, whatever
    // the host sends, and the request is over before the caller hears of it, so the callback
    // may ask for the next.
    auto finish = std::make_shared<std::function<void(bool)>>(std::move(onFinish));
    auto end = [finish, request](bool result) {
        ClearBridgeVideoCallbacks();
        if (request == m_VideoRequest) {
            m_IsIn_AdvertisementVideo = false;
        }
        // Both host callbacks share this one function object. Whichever answer comes first empties
        // it, so a second answer finds nothing to call.
        std::function<void(bool)> callback = std::move(*finish);
        *finish = nullptr;
        if (callback) {
            callback(result);
        }
    };
    // A host message posted before the host was asked answers an earlier video (a host that
    // replied twice), even when it reaches the bridge after this request was made.
    const uint64_t postedBefore = SDK::SDKManager::PostedMessageCount();
    auto fromHost = [end, postedBefore](bool result) {
        SDK::SDKManager* current = Bridge();
        const std::optional<uint64_t> message =
            current != nullptr ? current->HandlingMessageNumber() : std::nullopt;
        // If 7 messages had been posted when the video was asked for, numbers up to 7 are ignored
        // and 8 counts. An answer that arrives outside a host message has no number and is
        // accepted.
        if (message && *message <= postedBefore) {
            engine::Log::Warning(
                "AdManager: a video answer sent before this video was asked for "
                "is ignored");
            return;
        }
        if (!result) {
            engine::Log::Info("广告显示失败");
        }
        end(result);
    };
    engine::Log::Info("try 显示视频广告");
    // Callbacks and flag are in place before the host is asked, because it may answer during the
    // call itself. Setting the flag afterwards would mark a video as running that had already
    // ended.
    bridge->PlayVideoComplete = [fromHost] { fromHost(true); };
    bridge->VideoPlayFailed([fromHost] { fromHost(false); });
    m_IsIn_AdvertisementVideo = true;
    if (bridge->ShowRewardVideo(key)) {
        engine::Log::Info("调用显示广告");
        if (AdManager* manager = InstanceNotAutoCreate()) {
            manager->StartJob(ResetVideoFlagLater(request));
        }
        return;
    }
    // The host refused the request. If it has also reported the failure through its callback, the
    // caller has been told and this call adds nothing.
    end(false);
}

engine::Routine AdManager::ResetVideoFlagLater(uint64_t request) {
    // A video that neither ends nor covers the game must not block the next request. Only game
    // time while the app runs counts: an ad covering the game is not silence, also where
    // nothing stands the game clock still during a pause.
    float waited = 0;
    // Only the flag is freed after the wait. The callbacks stay with the bridge, so a late answer
    // can still reach the caller as long as no newer request has replaced them.
    while (waited < kVideoFlagResetSeconds) {
        co_yield nullptr;
        if (!m_IsPause) {
            waited += engine::Time::deltaTime();
        }
    }
    // Only this request's flag: a later video keeps its own.
    if (request == m_VideoRequest) {
        m_IsIn_AdvertisementVideo = false;
    }
}

// ---- interstitial and banner ------------------------------------------------------------------

void AdManager::StopWatchdog() {
    m_StartCheck = false;
    m_Timer = 0;
}

void AdManager::ShowInterstitialAD(std::function<void(bool)> onFinish) {
    ShowInterstitialAD(kDefaultKey, 0, 0, std::move(onFinish));
}

void AdManager::ShowInterstitialAD(const std::string& key, int cd, int timeCD,
                                   std::function<void(bool)> onFinish) {
    if (m_IsIn_InterstitialAD) {
        engine::Log::Info("插屏广告正在播放中");
        return;
    }
    // Armed before the host is asked, so a pause that arrives during the call already finds the
    // watchdog running and stops it.
    m_StartCheck = true;
    m_Timer = 0;
    SDK::SDKManager* bridge = Bridge();
    if (bridge != nullptr && bridge->ShowInterstitialAD(key, cd, timeCD)) {
        // Only an accepted request stores its callback; _ProcessBackToGame runs it with true when
        // the player returns from the ad.
        m_OnInterstitialADFinish = std::move(onFinish);
        m_IsIn_InterstitialAD = true;
        return;
    }
    StopWatchdog();
}

void AdManager::ShowOrHideBannerAD(bool show) {
    if (SDK::SDKManager* bridge = Bridge()) {
        bridge->ShowOrHideBannerAD(show, SDK::SDKTargetLayout::ADPOS_BOTTOM);
    }
    engine::Log::Info(Game::Format("try {0}Banner广告", show ? "显示" : "关闭"));
}

// ---- listeners --------------------------------------------------------------------------------

engine::HandlerId AdManager::AddVideoStateChangedListener(std::function<void(bool)> callback) {
    return AddVideoStateChangedListener(kDefaultKey, std::move(callback));
}

engine::HandlerId AdManager::AddVideoStateChangedListener(const std::string& key,
                                                          std::function<void(bool)> callback) {
    AdManager* manager = Instance();
    // Returns 0 when there is no manager, the same id that Add gives for an empty callback.
    return manager != nullptr ? manager->m_ADStateChecker.AddVideoListener(key, std::move(callback))
                              : 0;
}

void AdManager::RemoveVideoStateChangedListener(engine::HandlerId id) {
    RemoveVideoStateChangedListener(kDefaultKey, id);
}

void AdManager::RemoveVideoStateChangedListener(const std::string& key, engine::HandlerId id) {
    // Removal does not create a manager just to take a listener out of it; without one there is
    // nothing to remove.
    if (AdManager* manager = InstanceNotAutoCreate()) {
        manager->m_ADStateChecker.RemoveVideoListener(key, id);
    }
}

engine::HandlerId AdManager::AddInterstitialADChangedListener(std::function<void(bool)> callback) {
    return AddInterstitialADChangedListener(kDefaultKey, std::move(callback));
}

engine::HandlerId AdManager::AddInterstitialADChangedListener(const std::string& key,
                                                              std::function<void(bool)> callback) {
    AdManager* manager = Instance();
    return manager != nullptr
               ? manager->m_ADStateChecker.AddInterstitialListener(key, std::move(callback))
               : 0;
}

void AdManager::RemoveInterstitialADChangedListener(engine::HandlerId id) {
    RemoveInterstitialADChangedListener(kDefaultKey, id);
}

void AdManager::RemoveInterstitialADChangedListener(const std::string& key, engine::HandlerId id) {
    if (AdManager* manager = InstanceNotAutoCreate()) {
        manager->m_ADStateChecker.RemoveInterstitialListener(key, id);
    }
}

bool AdManager::CheckVideoStateNow() {
    return CheckVideoStateNow(kDefaultKey);
}

bool AdManager::CheckVideoStateNow(const std::string& key) {
    AdManager* manager = InstanceNotAutoCreate();
    // Raises the listeners of the key even if nothing changed. Without a manager there are no
    // listeners, and the state is only returned.
    return manager != nullptr ? manager->m_ADStateChecker.CheckVideo(false, key)
                              : CanWatchVideoAD(key);
}

bool AdManager::CheckInterstitialADStateNow() {
    return CheckInterstitialADStateNow(kDefaultKey);
}

bool AdManager::CheckInterstitialADStateNow(const std::string& key) {
    AdManager* manager = InstanceNotAutoCreate();
    return manager != nullptr ? manager->m_ADStateChecker.CheckInterstitialAD(false, key)
                              : CanShowInterstitialAD(key);
}

// True while the video is on and for two seconds after the return: back at 100.0, it holds at
// 101.9 and no longer at 102.0. A later return from something else changes LastReturnType and ends
// the window early.
bool AdManager::IsBackFromVideoAD() {
    return m_IsIn_AdvertisementVideo ||
           (LastReturnType == ReturnType::Video &&
            engine::Time::realtimeSinceStartup() - m_LastBackTime_FromVideoAD < kBackWindowSeconds);
}

bool AdManager::IsBackFromInterstitialAD() {
    return m_IsIn_InterstitialAD ||
           (LastReturnType == ReturnType::InterstitialAD &&
            engine::Time::realtimeSinceStartup() - m_LastBackTime_FromInterstitialAD <
                kBackWindowSeconds);
}

// ---- pause and resume -------------------------------------------------------------------------

void AdManager::_OnApplicationPauseCallback(bool pause) {
    // Repeated reports must stop here. A second resume would find the video flag already cleared,
    // set LastReturnType to None and so cut short the window of IsBackFromVideoAD.
    if (pause == m_IsPause) {
        return;
    }
    // Updated before the return is processed, since the checks and callbacks it triggers ask for
    // availability, which is false while paused.
    m_IsPause = pause;
    if (pause) {
        if (m_StartCheck) {
            // The interstitial covered the game.
            StopWatchdog();
            engine::Log::Info("检测到插屏广告!");
        }
        return;
    }
    _ProcessBackToGame();
}

void AdManager::StartVideoCooldown() {
    m_IsVideoInCooldown = true;
    m_VideoCooldownTimer = 0;
    // With the flag set the check yields false, so listeners of the default key learn at once that
    // no video can be watched.
    CheckVideoStateNow();
}

void AdManager::_ProcessBackToGame() {
    // The return alone frees the video flag, whether or not the host has answered. The caller's
    // callback is not run here; it waits for the host's answer, which alone tells success from
    // failure.
    if (m_IsIn_AdvertisementVideo) {
        m_IsIn_AdvertisementVideo = false;
        LastReturnType = ReturnType::Video;
        m_LastBackTime_FromVideoAD = engine::Time::realtimeSinceStartup();
        if (CooldownTime_Video > 0) {
            StartVideoCooldown();
        }
    } else if (m_IsIn_InterstitialAD) {
        // Taken out of the member and the flag cleared before it runs, so the callback may show
        // another interstitial without its new callback being overwritten.
        std::function<void(bool)> onFinish = std::move(m_OnInterstitialADFinish);
        m_OnInterstitialADFinish = nullptr;
        m_IsIn_InterstitialAD = false;
        LastReturnType = ReturnType::InterstitialAD;
        m_LastBackTime_FromInterstitialAD = engine::Time::realtimeSinceStartup();
        if (onFinish) {
            onFinish(true);
        }
    } else {
        // The pause had nothing to do with an ad, so the windows of both IsBackFrom checks end
        // here.
        LastReturnType = ReturnType::None;
    }
}

}  // namespace Tintwork
