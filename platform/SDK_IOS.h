/*
 * Declares the iOS form of SDKManager, which keeps no state of its own beyond four view events.
 * Requests leave through the overridden methods, and their outcomes come back as text to the reply
 * methods at the end of the class. The two static parsers turn the share and album codes into
 * typed results without touching an object, so they can be called alone.
 */
#pragma once
// The bridge on iOS: each call goes to the host's entry point through IOSInterface, at once
// (there is no readiness). The host also reports when the view that shows the game comes into
// view and leaves it.

#include <optional>
#include <string>
#include <string_view>

#include "platform/SDKManager.h"

namespace SDK {

class SDK_IOS : public SDKManager {
public:
    // Raised by the method of the same name without "Callback", with no arguments. Listeners
    // attach to these members directly, so they have to detach before they go away themselves.
    engine::Event<> OnHostViewWillAppearCallback;
    engine::Event<> OnHostViewDidAppearCallback;
    engine::Event<> OnHostViewWillDisappearCallback;
    engine::Event<> OnHostViewDidDisappearCallback;

    // True when the message was handled. The base class decides for names that are not view
    // messages.
    bool ReceiveHostMessage(const std::string& method, const std::string& text) override;
    void OnHostViewWillAppear();
    void OnHostViewDidAppear();
    void OnHostViewWillDisappear();
    void OnHostViewDidDisappear();

    bool InitSDKManager() override;
    std::string GetAppVersion() override;
    std::string GetSDKVersion() override;
    void Log(const std::string& text) override;
    void DeviceVibrate(int level) override;
    int GetEnterType() override;
    // Push switching and HiddenAllAds do nothing on iOS; the overrides are empty.
    void OpenPush() override;
    void ClosePush() override;
    void HiddenAllAds() override;
    bool IsInstallApp(AppType app) override;
    bool OpenApp(const std::string& scheme) override;
    std::string TryGetAppOpenURLParam() override;
    void SendEMail(const std::string& target, const std::string& title,
                   const std::string& content) override;
    void TurnToRate() override;
    bool IsCanShowBanner() override;
    bool IsCanShowInterstitialAD(const std::string& key) override;
    bool ShowInterstitialAD(const std::string& key, int cd, int timeCD) override;
    bool ShowOrHideBannerAD(bool show, SDKTargetLayout layout) override;
    // Not offered on iOS: answers false whatever is asked.
    bool ShowOrHideBNativeBannerAD(bool show, SDKTargetLayout layout) override;
    bool IsCanPlayVideo(const std::string& key) override;
    bool ShowRewardVideo(const std::string& key) override;
    void _DoSendFlurryEvent(const std::string& eventName, const EventParams& params) override;
    void _DoSendProperty(const std::string& key, const std::string& value,
                         SDKPropertyType type) override;
    // Goes to the host's Firebase entry, unlike _DoSendFlurryEvent, and passes the text on
    // unchanged.
    void _DoSendLaunchEvent(const std::string& text) override;
    void SaveToPhotoAlbum(const std::vector<uint8_t>& imageBytes) override;
    void DoSharePicture(const std::string& imagePath) override;
    void DoShareVideo(const std::string& videoPath) override;
    bool isCanCreateVideo() override;
    void CreateVideo(const std::string& framesFolder, const std::string& outputPath, int fps,
                     const std::string& settings) override;
    void ShowSystemMsgWindow(const std::string& title, const std::string& content) override;
    void MarkGameInitFinish() override;
    // Answers an empty text on iOS; the link the app was opened with comes from
    // TryGetAppOpenURLParam.
    std::string GetDeepLinkInfo() override;

    // Replies.
    void OnCreateVideoResult(const std::string& text) override;
    void OnCreateVideoProgress(const std::string& text) override;
    void OnShareVideoResult(const std::string& text) override;
    void OnSharePictureResult(const std::string& text) override;
    void OnSaveToPhotoAlbumResultMessage(const std::string& text) override;
    // The two reward video replies run the base class's handling and add a log line.
    void onVideoComplete(const std::string& text) override;
    void onVideoFailed(const std::string& text) override;

    // The iOS host's reply codes: "0" ok, "1" failed, "2" cancel, anything else failed.
    static ShareResult ParseShareResult(std::string_view text);
    // Empty: saved; "1": access restricted; "2": failed; anything else: no result at all.
    static std::optional<SavePhotoResult> ParseSaveToAlbumResult(std::string_view text);
};

}  // namespace SDK
