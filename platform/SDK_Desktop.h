#pragma once
// The bridge on the desktop, standing in for a phone host where a desktop can: the real build
// version, analytics events and user properties written as JSON lines to
// "analytics_events.jsonl" in the data folder (so tests and players can see what a phone would
// send), the e-mail composer and the rating page opened through the link opener, and settable
// texts for the install deep link and the link the app was opened with. Ads go to an ad host
// reached by the phone hosts' named calls when one is set: the fake ad host, installed at
// creation when its setting is on (see FakeAdHost). Without one, and for sharing and muxing,
// the answers of a run without a host. The album is a folder of PNG files (see DesktopAlbum);
// its answer comes back as a host message, in a later frame, as a phone's would. Message boxes
// are shown by the game's own message window, since a system dialog would stop the frame loop.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/NativeHost.h"
#include "platform/SDKManager.h"

namespace SDK {

class SDK_Desktop : public SDKManager {
public:
    static constexpr const char* kAnalyticsFileName = "analytics_events.jsonl";
    static std::filesystem::path AnalyticsLogPath();

    // What GetDeepLinkInfo and TryGetAppOpenURLParam answer (empty until set).
    static void SetDeepLinkInfo(std::string text);
    static void SetAppOpenURLParam(std::string text);

    // The host the ad calls go to; none: no ads.
    void SetAdHost(std::shared_ptr<NativeHost> host) { m_adHost = std::move(host); }
    NativeHost* adHost() const { return m_adHost.get(); }

    bool IsCanPlayVideo(const std::string& key) override;
    bool ShowRewardVideo(const std::string& key) override;
    bool IsCanShowInterstitialAD(const std::string& key) override;
    bool ShowInterstitialAD(const std::string& key, int cd, int timeCD) override;
    bool IsCanShowBanner() override;
    bool ShowOrHideBannerAD(bool show, SDKTargetLayout layout) override;
    bool ShowOrHideBNativeBannerAD(bool show, SDKTargetLayout layout) override;
    void HiddenAllAds() override;

    std::string GetAppVersion() override;
    void SendEMail(const std::string& target, const std::string& title,
                   const std::string& content) override;
    // Opens the store's review link in the browser when the store settings are there.
    void TurnToRate() override;
    // Shows the text through the message presenter (and always in the log).
    void ShowSystemMsgWindow(const std::string& title, const std::string& content) override;
    // Who shows a system message inside the game; none: the log only.
    using MessagePresenter =
        std::function<void(const std::string& title, const std::string& content)>;
    static void SetMessagePresenter(MessagePresenter presenter);
    // Writes the PNG into the album folder and posts "OnSaveToPhotoAlbumResultMessage" with the
    // result's code.
    void SaveToPhotoAlbum(const std::vector<uint8_t>& imageBytes) override;
    void OnSaveToPhotoAlbumResultMessage(const std::string& text) override;
    std::string GetDeepLinkInfo() override;
    std::string TryGetAppOpenURLParam() override;
    // {"event": name, "params": {...}}, one line each.
    void _DoSendFlurryEvent(const std::string& eventName, const EventParams& params) override;
    // {"property": key, "value": value, "kind": kind name}, one line each.
    void _DoSendProperty(const std::string& key, const std::string& value,
                         SDKPropertyType type) override;

protected:
    void Awake() override;

private:
    void AppendLine(const std::string& line);
    bool m_writeFailed = false;
    std::shared_ptr<NativeHost> m_adHost;
};

}  // namespace SDK
