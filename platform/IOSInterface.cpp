/*
 * Forwards iOS requests as named calls to one host shared by the whole process. Host() fetches it
 * under a lock and creates a local replacement when none is set, so these functions work before
 * SetHost and in builds without iOS code. The lock covers only the pointer: the calls run outside
 * it, so a host used from several threads must do its own locking. Method names and argument order
 * must match what the installed host expects.
 */
#include "platform/IOSInterface.h"

#include <mutex>
#include <utility>

#include "engine/codec/Base64.h"
#include "platform/BuildInfo.h"

namespace SDK {
namespace {

// What a build without the iOS host answers.
class LocalStandIn final : public NativeHost {
public:
    // Without a real host, actions do nothing and yes-or-no questions answer false, so InitSDK
    // reports failure and ads are not ready.
    void Call(const std::string&, const HostArgs&) override {}
    bool CallBool(const std::string&, const HostArgs&) override { return false; }
    int CallInt(const std::string&, const HostArgs&) override { return 0; }
    // Only the two version queries get a text; other names give an empty string.
    std::string CallText(const std::string& method, const HostArgs&) override {
        if (method == "extern_getAppVersion") {
            return AppBuildVersion();
        }
        if (method == "extern_getSDKVersion") {
            return "no ios sdk";
        }
        return {};
    }
};

// Guards s_host itself, not the host's work.
std::mutex s_hostLock;
std::shared_ptr<NativeHost> s_host;

// Returns a shared pointer by value, so the host stays alive until the caller's call ends even if
// SetHost replaces it meanwhile.
std::shared_ptr<NativeHost> Host() {
    std::lock_guard lock(s_hostLock);
    if (!s_host) {
        s_host = std::make_shared<LocalStandIn>();
    }
    return s_host;
}

}  // namespace

// Passing null is allowed: the next Host() creates a new LocalStandIn. The old host may be
// destroyed in this assignment while the lock is held, so its destructor must not call back into
// IOSInterface, which would lock the same mutex again.
void IOSInterface::SetHost(std::shared_ptr<NativeHost> host) {
    std::lock_guard lock(s_hostLock);
    s_host = std::move(host);
}

bool IOSInterface::InitSDK() {
    return Host()->CallBool("extern_initSDK", {});
}

void IOSInterface::ShowInterstitialAD(const std::string& key, int cd, int timeCD) {
    Host()->Call("extern_showInterstitialAD", {key, cd, timeCD});
}

void IOSInterface::ShowADBannar() {
    Host()->Call("extern_showADBannar", {});
}

void IOSInterface::HideADBannar() {
    Host()->Call("extern_hideADBannar", {});
}

void IOSInterface::ShowRewardVideo(const std::string& key) {
    Host()->Call("extern_showRewardVideo", {key});
}

bool IOSInterface::IsInterstitialReady(const std::string& key) {
    return Host()->CallBool("extern_isInterstitialReady", {key});
}

bool IOSInterface::IsBannerReady() {
    return Host()->CallBool("extern_isBannerReady", {});
}

bool IOSInterface::IsRewardVideoReady(const std::string& key) {
    return Host()->CallBool("extern_isRewardVideoReady", {key});
}

// The parameters go over as text and are not checked here; the caller must supply valid JSON.
void IOSInterface::SendFlurryEvent(const std::string& eventName, const std::string& paramsJson) {
    Host()->Call("extern_sendFlurryEvent", {eventName, paramsJson});
}

void IOSInterface::SendFirebaseEvent(const std::string& eventName) {
    Host()->Call("extern_sendFirebaseEvent", {eventName});
}

void IOSInterface::SetUserProperty(const std::string& propertyJson) {
    Host()->Call("extern_setUserProperty", {propertyJson});
}

void IOSInterface::SetAddedProperty(const std::string& key, const std::string& value) {
    Host()->Call("extern_setAddedProperty", {key, value});
}

void IOSInterface::SetOnceProperty(const std::string& key, const std::string& value) {
    Host()->Call("extern_setOnceProperty", {key, value});
}

std::string IOSInterface::GetAppVersion() {
    return Host()->CallText("extern_getAppVersion", {});
}

std::string IOSInterface::GetSDKVersion() {
    return Host()->CallText("extern_getSDKVersion", {});
}

void IOSInterface::DeviceVibrate(int level) {
    Host()->Call("extern_deviceVibrate", {level});
}

bool IOSInterface::IsEnterFromLocalNotification() {
    return Host()->CallBool("extern_IsEnterFromLocalNotification", {});
}

// The picture travels as one Base64 string, about a third larger than its bytes: 300 bytes become
// 400 characters. Nothing is returned, so the caller does not learn here whether the save worked.
void IOSInterface::SaveToPhotoAlbum(const std::vector<uint8_t>& imageBytes) {
    Host()->Call("extern_SaveToPhotoAlbum", {engine::Base64::Encode(imageBytes)});
}

void IOSInterface::SharePicture(const std::string& imagePath) {
    Host()->Call("extern_SharePicture", {imagePath});
}

void IOSInterface::ShareVideo(const std::string& videoPath) {
    Host()->Call("extern_ShareVideo", {videoPath});
}

void IOSInterface::CreateVideo(const std::string& framesFolder, const std::string& outputPath,
                               int fps, const std::string& settings) {
    // The frame rate goes as an integer between the strings; a host reads the four values by
    // position.
    Host()->Call("extern_CreateVideo", {framesFolder, outputPath, fps, settings});
}

void IOSInterface::ShowAlertView(const std::string& title, const std::string& message) {
    Host()->Call("extern_ShowAlertView", {title, message});
}

bool IOSInterface::IsInstallApp(const std::string& scheme) {
    return Host()->CallBool("extern_IsInstallApp", {scheme});
}

bool IOSInterface::OpenApp(const std::string& scheme) {
    return Host()->CallBool("extern_OpenApp", {scheme});
}

std::string IOSInterface::GetAppOpenURLParam() {
    return Host()->CallText("extern_GetAppOpenURLParam", {});
}

void IOSInterface::OnGameInitFinish() {
    Host()->Call("extern_OnGameInitFinish", {});
}

std::string IOSInterface::GetConfigConstant() {
    return Host()->CallText("extern_getConfigConstant", {});
}

void IOSInterface::SetUserID(const std::string& userId) {
    Host()->Call("extern_setUserID", {userId});
}

void IOSInterface::AutoSetUserID() {
    Host()->Call("extern_autoSetUserID", {});
}

// Works locally and needs no host. Empty text returns early without reaching the encoder; "abc"
// gives "YWJj". The string_view passes the characters as text, unlike the byte vector in
// SaveToPhotoAlbum.
std::string IOSInterface::EncodeToBase64String(const std::string& text) {
    return text.empty() ? std::string() : engine::Base64::Encode(std::string_view(text));
}

}  // namespace SDK
