#pragma once
// The bridge on Android: each call goes to a method of the host activity by name. The bridge is
// ready once "InitGameSDK" answered; before that no call is made (GetAppVersion and AdLifeCycle
// need only the host object) and each operation gives its not-ready value.
//
// The host object is found through the locator the Android shell installs. Without one (any
// other build) the bridge is never ready.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/NativeHost.h"
#include "platform/SDKManager.h"

namespace SDK {

class SDK_Android : public SDKManager {
public:
    // Finds the host activity; may throw when the host cannot be reached. None clears it.
    using HostLocator = std::function<std::shared_ptr<NativeHost>()>;
    static void SetHostLocator(HostLocator locator);

    static constexpr const char* kFacebookPackage = "com.facebook.katana";

    bool IsReady() const { return jo != nullptr && mInitFlag; }

    bool InitSDKManager() override;
    std::string GetOSVersion() override;
    std::string GetAppVersion() override;
    std::string GetSDKVersion() override;
    void Log(const std::string& text) override;
    void DeviceVibrate(int level) override;
    bool GetPushState() override;
    int GetEnterType() override;
    void OpenPush() override;
    void ClosePush() override;
    bool IsInstallApp(AppType app) override;
    std::string TryGetAppOpenURLParam() override;
    void SendEMail(const std::string& target, const std::string& title,
                   const std::string& content) override;
    void TurnToRate() override;
    bool IsCanShowBanner() override;
    bool IsCanShowInterstitialAD(const std::string& key) override;
    bool ShowInterstitialAD(const std::string& key, int cd, int timeCD) override;
    bool ShowOrHideBannerAD(bool show, SDKTargetLayout layout) override;
    bool ShowOrHideBNativeBannerAD(bool show, SDKTargetLayout layout) override;
    bool IsCanPlayVideo(const std::string& key) override;
    bool ShowRewardVideo(const std::string& key) override;
    void HiddenAllAds() override;
    void CallAdLifeCycle(int stage) override;
    void _DoSendFlurryEvent(const std::string& eventName, const EventParams& params) override;
    void _DoSendProperty(const std::string& key, const std::string& value,
                         SDKPropertyType type) override;
    void _DoSendLaunchEvent(const std::string& text) override;
    void SendReturnGameByPullMsg() override;
    bool CheckSingleSDKState(const std::string& id) override;
    void SaveToPhotoAlbum(const std::vector<uint8_t>& imageBytes) override;
    void DoSharePicture(const std::string& imagePath) override;
    void DoShareVideo(const std::string& videoPath) override;
    bool isCanCreateVideo() override;
    void CreateVideo(const std::string& framesFolder, const std::string& outputPath, int fps,
                     const std::string& settings) override;
    void ShowSystemMsgWindow(const std::string& title, const std::string& content) override;
    void MarkGameInitFinish() override;
    std::string GetDeepLinkInfo() override;
    void GetAdServerConfig(const std::string& text) override;

    // Replies.
    void OnCreateVideoResult(const std::string& text) override;
    void OnCreateVideoProgress(const std::string& text) override;
    void OnShareVideoResult(const std::string& text) override;
    void OnSharePictureResult(const std::string& text) override;
    void OnSaveToPhotoAlbumResultMessage(const std::string& text) override;
    void onVideoComplete(const std::string& text) override;
    void onVideoFailed(const std::string& text) override;

    // The Android host's reply codes.
    static ShareResult ParseShareVideoResult(std::string_view text);    // "1" ok, "2" cancel
    static ShareResult ParseSharePictureResult(std::string_view text);  // "0" failed, "2" cancel
    // The SavePhotoResult number; a text that is not one of its numbers is Failed_Unknow.
    static SavePhotoResult ParseSaveToAlbumResult(std::string_view text);

private:
    void FindHost();

    std::shared_ptr<NativeHost> jo;
    bool mInitFlag = false;
};

}  // namespace SDK
