/*
 * Passes the game's requests to a host object as named calls and turns the host's text replies
 * into typed results for the base class. InitSDKManager must come first: it fetches the host from
 * the installed locator, makes the opening call and sets the flag that IsReady checks together
 * with the host pointer. Replies arrive later as short texts in the On... methods, which parse
 * them and hand them on. The reply parsers are static and hold no state, so SDK_Desktop uses some
 * of them for its own messages.
 */
#include "platform/SDK_Android.h"

#include <charconv>
#include <mutex>
#include <random>
#include <utility>

#include "engine/codec/Base64.h"
#include "engine/core/Log.h"
#include "platform/HostAds.h"

namespace SDK {
namespace {

// Guards s_locator only; jo and mInitFlag are used without it.
std::mutex s_locatorLock;
SDK_Android::HostLocator s_locator;

// Returns a copy, so the lock is free again before the locator runs. A locator that called
// SetHostLocator under the lock would lock a non-recursive mutex twice.
SDK_Android::HostLocator Locator() {
    std::lock_guard lock(s_locatorLock);
    return s_locator;
}

// The whole text must be one decimal int: "2" gives 2 and "-1" gives -1. "2x" stops before the x,
// so ptr differs from end; "+2", " 2", an empty text and a number too big for int give none as
// well.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Affects later searches only: a host already held in jo stays, because FindHost returns early
// once it has one.
void SDK_Android::SetHostLocator(HostLocator locator) {
    std::lock_guard lock(s_locatorLock);
    s_locator = std::move(locator);
}

// Keeps the first host found and asks again on each call while there is none. An exception from
// the locator passes through to the caller, so both callers run this inside a try block.
void SDK_Android::FindHost() {
    if (jo) {
        return;
    }
    // An empty std::function tests false here; calling it would throw std::bad_function_call.
    if (HostLocator locator = Locator()) {
        jo = locator();
    }
}

bool SDK_Android::InitSDKManager() {
    try {
        FindHost();
        if (jo) {
            // The reply is a comma-separated list of ids that CheckSingleSDKState searches later.
            // The flag is set only after the call has returned, so a throwing host never counts as
            // ready.
            SDKInitResult = SplitText(jo->CallText("InitGameSDK", {}), ",");
            mInitFlag = true;
        }
    } catch (const std::exception& ex) {
        mInitFlag = false;
        // Dropping the host makes the next FindHost ask the locator again instead of reusing one
        // that failed.
        jo.reset();
        engine::Log::Error(std::string("no sdk: ") + ex.what());
    }
    // The base class is initialised with or without a host, and the result is true either way;
    // IsReady tells whether the host answered.
    SDKManager::InitSDKManager();
    return true;
}

std::string SDK_Android::GetOSVersion() {
    return IsReady() ? jo->CallText("GetOSVersion", {}) : std::string();
}

std::string SDK_Android::GetAppVersion() {
    try {
        // Looks for the host itself, so the version can be read before InitSDKManager. A host
        // found here stays in jo and is reused by the later initialisation. No host and a failed
        // call both end in the fixed text below.
        FindHost();
        if (jo) {
            return jo->CallText("GetAppVersion", {});
        }
    } catch (const std::exception& ex) {
        engine::Log::Warning(std::string("GetAppVersion failed: ") + ex.what());
    }
    return "alpha(not init sdk)";
}

std::string SDK_Android::GetSDKVersion() {
    return IsReady() ? jo->CallText("GetSDKVersion", {}) : std::string();
}

void SDK_Android::Log(const std::string& text) {
    if (IsReady()) {
        jo->Call("Log", {text});
    }
}

void SDK_Android::DeviceVibrate(int level) {
    if (IsReady()) {
        jo->Call("vibrator", {level});
    }
}

bool SDK_Android::GetPushState() {
    // Without a ready host the answer is true, so false can only come from the host.
    return IsReady() ? jo->CallBool("GetPushState", {}) : true;
}

int SDK_Android::GetEnterType() {
    if (!IsReady()) {
        return 1;
    }
    // Folds the host's number to two values: 0 stays 0, while 1, 5 or -1 become 1, the same as the
    // not-ready value.
    return jo->CallInt("GetEnterType", {}) == 0 ? 0 : 1;
}

void SDK_Android::OpenPush() {
    if (!IsReady()) {
        return;
    }
    const std::vector<std::string>& messages = SDKDefine::MessageList();
    std::random_device seed;
    // Both bounds are inclusive, hence the minus one: four messages give an index from 0 to 3. The
    // list must hold at least one message, since size() is unsigned and 0 - 1 wraps round.
    std::uniform_int_distribution<size_t> pick(0, messages.size() - 1);
    jo->Call("OpenPush", {std::string(SDKDefine::PushTitile), messages[pick(seed)]});
}

void SDK_Android::ClosePush() {
    if (IsReady()) {
        jo->Call("ClosePush", {});
    }
}

bool SDK_Android::IsInstallApp(AppType app) {
    // Other app types get false without a host call, so false does not prove that such an app is
    // absent.
    if (app != AppType::Facebook || !IsReady()) {
        return false;
    }
    return jo->CallBool("IsInstallApp", {std::string(kFacebookPackage)});
}

std::string SDK_Android::TryGetAppOpenURLParam() {
    return IsReady() ? jo->CallText("GetFbBuffer", {}) : std::string();
}

void SDK_Android::SendEMail(const std::string& target, const std::string& title,
                            const std::string& content) {
    if (IsReady()) {
        jo->Call("SendAndroidEMail", {target, title, content});
    }
}

void SDK_Android::TurnToRate() {
    if (IsReady()) {
        jo->Call("TurnToRate", {});
    }
}

bool SDK_Android::IsCanShowBanner() {
    return IsReady() && HostAds::IsCanShowBanner(*jo);
}

bool SDK_Android::IsCanShowInterstitialAD(const std::string& key) {
    return IsReady() && HostAds::IsCanShowInterstitialAD(*jo, key);
}

bool SDK_Android::ShowInterstitialAD(const std::string& key, int cd, int timeCD) {
    if (!IsReady()) {
        return false;
    }
    // True below means that the request was handed over, not that an ad appeared. The banner and
    // reward video calls follow the same rule.
    HostAds::ShowInterstitialAD(*jo, key, cd, timeCD);
    return true;
}

bool SDK_Android::ShowOrHideBannerAD(bool show, SDKTargetLayout layout) {
    if (!IsReady()) {
        return false;
    }
    HostAds::ShowOrHideBannerAD(*jo, show, layout);
    return true;
}

bool SDK_Android::ShowOrHideBNativeBannerAD(bool show, SDKTargetLayout layout) {
    if (!IsReady()) {
        return false;
    }
    HostAds::ShowOrHideNativeBannerAD(*jo, show, layout);
    return true;
}

bool SDK_Android::IsCanPlayVideo(const std::string& key) {
    return IsReady() && HostAds::IsCanPlayVideo(*jo, key);
}

bool SDK_Android::ShowRewardVideo(const std::string& key) {
    if (!IsReady()) {
        return false;
    }
    HostAds::ShowRewardVideo(*jo, key);
    return true;
}

void SDK_Android::HiddenAllAds() {
    if (IsReady()) {
        HostAds::HiddenAllAds(*jo);
    }
}

void SDK_Android::CallAdLifeCycle(int stage) {
    // Needs only the host pointer, so a stage can be sent before "InitGameSDK" has answered. This
    // test comes first, so without a host even a stage of 0 or 6 is dropped with no warning.
    if (!jo) {
        return;
    }
    if (stage < 1 || stage > 5) {
        engine::Log::Warning("please input 1-5");
        return;
    }
    jo->Call("AdLifeCycle", {stage});
}

void SDK_Android::_DoSendFlurryEvent(const std::string& eventName, const EventParams& params) {
    if (IsReady()) {
        jo->Call("SendFlurryEvent", {eventName, EventParamsToJson(params)});
    }
}

void SDK_Android::_DoSendProperty(const std::string& key, const std::string& value,
                                  SDKPropertyType type) {
    if (IsReady()) {
        // The property type travels as its number, so changing the enumerator values changes what
        // the host receives.
        jo->Call("SendProperty", {key, value, static_cast<int>(type)});
    }
}

void SDK_Android::_DoSendLaunchEvent(const std::string&) {}

void SDK_Android::SendReturnGameByPullMsg() {
    if (IsReady()) {
        _DoSendFlurryEvent("app_other_count", {{"return_game", std::string("by_pull_msg")}});
    }
}

bool SDK_Android::CheckSingleSDKState(const std::string& id) {
    // The flag is tested first because a failed initialisation leaves an earlier list in place.
    // Ids must match a whole entry exactly, including case and spaces.
    if (!mInitFlag) {
        return false;
    }
    for (const std::string& started : SDKInitResult) {
        if (started == id) {
            return true;
        }
    }
    return false;
}

void SDK_Android::SaveToPhotoAlbum(const std::vector<uint8_t>& imageBytes) {
    if (IsReady() && !imageBytes.empty()) {
        // The image bytes travel as Base64 text; an empty image makes no host call.
        jo->Call("SavePicture", {engine::Base64::Encode(imageBytes)});
    }
}

void SDK_Android::DoSharePicture(const std::string& imagePath) {
    if (IsReady()) {
        jo->Call("shareImage", {imagePath});
    }
}

void SDK_Android::DoShareVideo(const std::string& videoPath) {
    if (IsReady()) {
        jo->Call("shareVideo", {videoPath});
    }
}

bool SDK_Android::isCanCreateVideo() {
    // True is also the not-ready value, so CreateVideo still checks IsReady itself.
    return IsReady() ? jo->CallBool("CanCreateVideo", {}) : true;
}

void SDK_Android::CreateVideo(const std::string& framesFolder, const std::string& outputPath,
                              int fps, const std::string& settings) {
    if (IsReady()) {
        jo->Call("GenerateVideo", {framesFolder, outputPath, fps, settings});
    }
}

void SDK_Android::ShowSystemMsgWindow(const std::string& title, const std::string& content) {
    if (IsReady()) {
        jo->Call("ShowSystemMsgWindow", {title, content});
    }
}

void SDK_Android::MarkGameInitFinish() {
    if (IsReady()) {
        jo->Call("GameInitFinish", {});
    }
}

std::string SDK_Android::GetDeepLinkInfo() {
    return IsReady() ? jo->CallText("getDeepLinkInfo", {}) : std::string();
}

void SDK_Android::GetAdServerConfig(const std::string& text) {
    engine::Log::Info("收到android 配置～～～～～～～～～～～～");
    SDKManager::GetAdServerConfig(text);
}

// ---- replies ---------------------------------------------------------------------------------

ShareResult SDK_Android::ParseShareVideoResult(std::string_view text) {
    // Unknown or empty text counts as a failure here, while the picture parser below takes it as
    // success. The two must not be swapped.
    if (text == "1") {
        return ShareResult::Success;
    }
    return text == "2" ? ShareResult::Cancel : ShareResult::Failed;
}

ShareResult SDK_Android::ParseSharePictureResult(std::string_view text) {
    // Only "0" and "2" are special: "1", an empty text or anything else is a success.
    if (text == "0") {
        return ShareResult::Failed;
    }
    return text == "2" ? ShareResult::Cancel : ShareResult::Success;
}

SavePhotoResult SDK_Android::ParseSaveToAlbumResult(std::string_view text) {
    switch (ParseInt(text).value_or(-1)) {
        case 0:
            return SavePhotoResult::Success;
        case 1:
            return SavePhotoResult::Failed;
        case 2:
            return SavePhotoResult::Failed_AccessRestrict;
        default:
            // Not an integer, or a number the result does not have: the unknown failure, so
            // listeners never see a value outside the enumeration.
            return SavePhotoResult::Failed_Unknow;
    }
}

void SDK_Android::OnCreateVideoResult(const std::string& text) {
    TellVideoCreated(ParseVideoBuilt(text));
}

void SDK_Android::OnCreateVideoProgress(const std::string& text) {
    TellVideoProgress(ParseVideoProgress(text));
}

void SDK_Android::OnShareVideoResult(const std::string& text) {
    TellShareVideo(ParseShareVideoResult(text));
}

void SDK_Android::OnSharePictureResult(const std::string& text) {
    TellSharePicture(ParseSharePictureResult(text));
}

void SDK_Android::OnSaveToPhotoAlbumResultMessage(const std::string& text) {
    OnSaveToPhotoAlbumResult(ParseSaveToAlbumResult(text));
}

void SDK_Android::onVideoComplete(const std::string& text) {
    // The base class handles the reply before the log line is written.
    SDKManager::onVideoComplete(text);
    engine::Log::Info("reward video play complete" + ForLog(text));
}

void SDK_Android::onVideoFailed(const std::string& text) {
    SDKManager::onVideoFailed(text);
    engine::Log::Info("reward video play failed");
}

}  // namespace SDK
