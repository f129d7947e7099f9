#pragma once
// The bridge on the desktop, standing in for a phone host where a desktop can: the real build
// version, analytics events and user properties written as JSON lines to
// "analytics_events.jsonl" in the data folder (so tests and players can see what a phone would
// send), the e-mail composer and the rating page opened through the link opener, and settable
// texts for the install deep link and the link the app was opened with. Ads go to an ad host
// reached by the phone hosts' named calls when one is set: the fake ad host, installed at
// creation when its setting is on (see FakeAdHost). Without one, and for picture sharing, the
// answers of a run without a host. The album is a folder of PNG files (see DesktopAlbum); its
// answer comes back as a host message, in a later frame, as a phone's would. Message boxes are
// shown by the game's own message window, since a system dialog would stop the frame loop.
//
// Videos are really made here: CreateVideo muxes the replay frames with the FFmpeg libraries
// on a worker thread (VideoMuxer) and answers like a phone host, with the host messages
// "OnCreateVideoProgress" and "OnCreateVideoResult" through the main-thread queue. Sharing a
// video copies it into the user's videos folder and answers "OnShareVideoResult" the same way.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/NativeHost.h"
#include "platform/SDKManager.h"

namespace SDK {

class SDK_Desktop : public SDKManager {
public:
    ~SDK_Desktop() override;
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

    // True when the codec library offers an H.264 encoder.
    bool isCanCreateVideo() override;
    // Starts the mux; a request while one runs, or with unreadable settings, fails at once
    // (its answer still comes as a host message).
    void CreateVideo(const std::string& framesFolder, const std::string& outputPath, int fps,
                     const std::string& settings) override;
    void OnCreateVideoResult(const std::string& text) override;
    void OnCreateVideoProgress(const std::string& text) override;
    // Copies the video into VideosFolder() (the same name replaces an earlier copy).
    void DoShareVideo(const std::string& videoPath) override;
    // "1" Success, "2" Cancel, anything else Failed.
    void OnShareVideoResult(const std::string& text) override;
    // Whether a mux runs on the worker now.
    bool IsCreatingVideo() const { return m_muxing.load(); }

    static constexpr const char* kVideosSubFolder = "Hueberry";
    // Where shared videos go: the user's videos folder ($XDG_VIDEOS_DIR, else the entry of
    // user-dirs.dirs in the configuration folder, else $HOME/Videos) plus kVideosSubFolder;
    // empty when there is no home.
    static std::filesystem::path VideosFolder();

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
    void OnDestroy() override;
    bool CanShareVideo() override { return true; }

private:
    void AppendLine(const std::string& line);
    void JoinMuxer();
    std::thread m_muxer;
    std::atomic<bool> m_muxing{false};
    std::atomic<bool> m_cancelMux{false};
    bool m_writeFailed = false;
    std::shared_ptr<NativeHost> m_adHost;
};

}  // namespace SDK
