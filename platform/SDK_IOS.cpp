/*
 * Carries the game's platform calls to the iOS host and turns the host's text answers back into
 * typed results. Outgoing methods are thin: some refuse empty input, then they call IOSInterface.
 * Work that takes time, such as a video, a share or an album save, has no outcome at the call; it
 * arrives later as a text code, which a reply method parses and hands to SDKManager. View changes
 * come in through ReceiveHostMessage, which raises the matching event and leaves other messages to
 * SDKManager.
 */
#include "platform/SDK_IOS.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/IOSInterface.h"

namespace SDK {

// Handles the four view messages here, ignoring their text, and passes any other name to
// SDKManager, whose answer is returned as it is. A new iOS message needs its own branch before the
// else, or it ends up in the base class.
bool SDK_IOS::ReceiveHostMessage(const std::string& method, const std::string& text) {
    if (method == "OnHostViewWillAppear") {
        OnHostViewWillAppear();
    } else if (method == "OnHostViewDidAppear") {
        OnHostViewDidAppear();
    } else if (method == "OnHostViewWillDisappear") {
        OnHostViewWillDisappear();
    } else if (method == "OnHostViewDidDisappear") {
        OnHostViewDidDisappear();
    } else {
        return SDKManager::ReceiveHostMessage(method, text);
    }
    return true;
}

namespace {
// The log line comes after the listeners have run, and it is written even when nobody listens.
void RaiseAndLog(engine::Event<>& event, const char* name) {
    if (event.HasListeners()) {
        event.Raise();
    }
    engine::Log::Info(std::string("SDK_IOS: ") + name);
}
}  // namespace

void SDK_IOS::OnHostViewWillAppear() {
    RaiseAndLog(OnHostViewWillAppearCallback, "OnHostViewWillAppear");
}

void SDK_IOS::OnHostViewDidAppear() {
    RaiseAndLog(OnHostViewDidAppearCallback, "OnHostViewDidAppear");
}

void SDK_IOS::OnHostViewWillDisappear() {
    RaiseAndLog(OnHostViewWillDisappearCallback, "OnHostViewWillDisappear");
}

void SDK_IOS::OnHostViewDidDisappear() {
    RaiseAndLog(OnHostViewDidDisappearCallback, "OnHostViewDidDisappear");
}

bool SDK_IOS::InitSDKManager() {
    // The host's SDK is started before the base class runs its own setup. The base class's result
    // is not looked at: this method answers true either way.
    IOSInterface::InitSDK();
    SDKManager::InitSDKManager();
    return true;
}

std::string SDK_IOS::GetAppVersion() {
    return IOSInterface::GetAppVersion();
}

std::string SDK_IOS::GetSDKVersion() {
    return IOSInterface::GetSDKVersion();
}

void SDK_IOS::Log(const std::string&) {}

void SDK_IOS::DeviceVibrate(int level) {
    IOSInterface::DeviceVibrate(level);
}

int SDK_IOS::GetEnterType() {
    // 0 stands for a start from a local notification, 1 for any other start.
    return IOSInterface::IsEnterFromLocalNotification() ? 0 : 1;
}

void SDK_IOS::OpenPush() {}
void SDK_IOS::ClosePush() {}
void SDK_IOS::HiddenAllAds() {}

bool SDK_IOS::IsInstallApp(AppType app) {
    // The host is asked only about Facebook, by its URL scheme; any other app type answers false
    // without a host call.
    return app == AppType::Facebook && IOSInterface::IsInstallApp("fb://");
}

bool SDK_IOS::OpenApp(const std::string& scheme) {
    return IOSInterface::OpenApp(scheme);
}

std::string SDK_IOS::TryGetAppOpenURLParam() {
    return IOSInterface::GetAppOpenURLParam();
}

void SDK_IOS::SendEMail(const std::string& target, const std::string& title,
                        const std::string& content) {
    OpenMailURL(MailtoLink(target, title, content));
}

void SDK_IOS::TurnToRate() {
    const std::string link = SDKDefine::StoreReviewLink();
    // With no link set, nothing is opened and the warning is the only trace.
    if (link.empty()) {
        engine::Log::Warning("SDK_IOS: TurnToRate(): no store review link is set");
        return;
    }
    OpenURL(link);
}

bool SDK_IOS::IsCanShowBanner() {
    return IOSInterface::IsBannerReady();
}

bool SDK_IOS::IsCanShowInterstitialAD(const std::string& key) {
    return IOSInterface::IsInterstitialReady(key);
}

bool SDK_IOS::ShowInterstitialAD(const std::string& key, int cd, int timeCD) {
    IOSInterface::ShowInterstitialAD(key, cd, timeCD);
    // True says that the request was handed over, not that an ad appeared; IsCanShowInterstitialAD
    // is the question about readiness.
    return true;
}

// The layout is ignored, and true is answered for showing and hiding alike.
bool SDK_IOS::ShowOrHideBannerAD(bool show, SDKTargetLayout) {
    if (show) {
        IOSInterface::ShowADBannar();
    } else {
        IOSInterface::HideADBannar();
    }
    return true;
}

bool SDK_IOS::ShowOrHideBNativeBannerAD(bool, SDKTargetLayout) {
    return false;
}

bool SDK_IOS::IsCanPlayVideo(const std::string& key) {
    return IOSInterface::IsRewardVideoReady(key);
}

bool SDK_IOS::ShowRewardVideo(const std::string& key) {
    IOSInterface::ShowRewardVideo(key);
    // The outcome is still open at this point; onVideoComplete or onVideoFailed receives it later.
    return true;
}

void SDK_IOS::_DoSendFlurryEvent(const std::string& eventName, const EventParams& params) {
    // An event without parameters is not sent at all.
    if (!params.empty()) {
        IOSInterface::SendFlurryEvent(eventName, EventParamsToJson(params));
    }
}

void SDK_IOS::_DoSendProperty(const std::string& key, const std::string& value,
                              SDKPropertyType type) {
    switch (type) {
        case SDKPropertyType::SetOnceProperty:
            IOSInterface::SetOnceProperty(key, value);
            break;
        case SDKPropertyType::SetAddedProperty:
            IOSInterface::SetAddedProperty(key, value);
            break;
        case SDKPropertyType::SetUserProperty:
            // The host takes a user property as a JSON object: key "start_version" with value
            // "2.1" goes out as {"start_version":"2.1"}. An empty key or value is dropped. The
            // replace handler substitutes invalid UTF-8, where the default one would throw.
            if (!key.empty() && !value.empty()) {
                nlohmann::json property = nlohmann::json::object();
                property[key] = value;
                IOSInterface::SetUserProperty(
                    property.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            }
            break;
        // Both special kinds are dropped here, so the pencil count and the player settings, which
        // StatisticsHelper sends as SetUserPropertySpecial, do not reach the iOS host.
        case SDKPropertyType::SetUserPropertySpecial:
        case SDKPropertyType::setOncePropertySpecial:
            break;
    }
}

void SDK_IOS::_DoSendLaunchEvent(const std::string& text) {
    IOSInterface::SendFirebaseEvent(text);
}

void SDK_IOS::SaveToPhotoAlbum(const std::vector<uint8_t>& imageBytes) {
    if (!imageBytes.empty()) {
        IOSInterface::SaveToPhotoAlbum(imageBytes);
    }
}

void SDK_IOS::DoSharePicture(const std::string& imagePath) {
    if (!imagePath.empty()) {
        IOSInterface::SharePicture(imagePath);
    }
}

void SDK_IOS::DoShareVideo(const std::string& videoPath) {
    if (!videoPath.empty()) {
        IOSInterface::ShareVideo(videoPath);
    }
}

bool SDK_IOS::isCanCreateVideo() {
    // Answered without asking the host.
    return true;
}

void SDK_IOS::CreateVideo(const std::string& framesFolder, const std::string& outputPath, int fps,
                          const std::string& settings) {
    if (!framesFolder.empty() && !outputPath.empty()) {
        IOSInterface::CreateVideo(framesFolder, outputPath, fps, settings);
    }
}

void SDK_IOS::ShowSystemMsgWindow(const std::string& title, const std::string& content) {
    IOSInterface::ShowAlertView(title, content);
}

void SDK_IOS::MarkGameInitFinish() {
    IOSInterface::OnGameInitFinish();
}

std::string SDK_IOS::GetDeepLinkInfo() {
    return {};
}

// ---- replies ---------------------------------------------------------------------------------

ShareResult SDK_IOS::ParseShareResult(std::string_view text) {
    // These codes belong to this host alone: the desktop bridge takes "1" for success, so the two
    // parsers cannot be swapped.
    if (text == "0") {
        return ShareResult::Success;
    }
    return text == "2" ? ShareResult::Cancel : ShareResult::Failed;
}

std::optional<SavePhotoResult> SDK_IOS::ParseSaveToAlbumResult(std::string_view text) {
    if (text.empty()) {
        return SavePhotoResult::Success;
    }
    if (text == "1") {
        return SavePhotoResult::Failed_AccessRestrict;
    }
    if (text == "2") {
        return SavePhotoResult::Failed;
    }
    // An unknown code gives no result instead of a guessed failure, which lets the caller tell it
    // apart from a real "2".
    return std::nullopt;
}

void SDK_IOS::OnCreateVideoResult(const std::string& text) {
    TellVideoCreated(ParseVideoBuilt(text));
}

void SDK_IOS::OnCreateVideoProgress(const std::string& text) {
    TellVideoProgress(ParseVideoProgress(text));
}

void SDK_IOS::OnShareVideoResult(const std::string& text) {
    TellShareVideo(ParseShareResult(text));
}

void SDK_IOS::OnSharePictureResult(const std::string& text) {
    TellSharePicture(ParseShareResult(text));
}

void SDK_IOS::OnSaveToPhotoAlbumResultMessage(const std::string& text) {
    if (std::optional<SavePhotoResult> result = ParseSaveToAlbumResult(text)) {
        OnSaveToPhotoAlbumResult(*result);
    } else {
        // An unknown code is only logged; OnSaveToPhotoAlbumResult is not called for it.
        engine::Log::Warning("SDK_IOS: unknown album result " + ForLog(text));
    }
}

void SDK_IOS::onVideoComplete(const std::string& text) {
    // The base class handles the reply first, so the log line follows its work.
    SDKManager::onVideoComplete(text);
    engine::Log::Info("reward video play complete");
}

void SDK_IOS::onVideoFailed(const std::string& text) {
    SDKManager::onVideoFailed(text);
    engine::Log::Info("reward video play failed");
}

}  // namespace SDK
