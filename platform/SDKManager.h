#pragma once
// The native bridge: everything only the phone's host can do goes through this one scene
// component. Calls towards the host are virtual; this class carries the behaviour of a run
// without a host, and the platform variants override it (SDK_Android, SDK_IOS, SDK_Desktop).
//
// Instance() finds an SDKManager already in the scene or makes the object "(singleton)SDKManager"
// holding the running platform's variant; it survives scene loads. Once the bridge has been
// destroyed Instance() gives none for the rest of the run.
//
// The host answers with text messages: the name of a bridge method and one text, posted from
// any thread with SendMessageToBridge. They travel through the main-thread queue and reach their
// handler on the main thread in a later frame than the one they were posted in, in the order
// they were posted. Reply texts are outside input: a text that does not parse gives an error
// line and the safe result its handler names, never an exception. Everything else is main
// thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "platform/SDKDefine.h"

namespace SDK {

class SDKManager : public engine::Component {
public:
    static SDKManager* Instance();
    // The live bridge, never created by this call (none before start-up and after shutdown).
    static SDKManager* InstanceNotAutoCreate();

    // ---- host messages -----------------------------------------------------------------------
    // Any thread: the host's message to "(singleton)SDKManager". Delivered later (see above); a
    // message that finds no bridge is dropped with a warning.
    static void SendMessageToBridge(std::string method, std::string text = {});
    // Main thread: runs the handler named by the message now. An unknown name logs an error and
    // gives false. Variants add their own messages.
    virtual bool ReceiveHostMessage(const std::string& method, const std::string& text);
    // Messages that reached the main thread and wait for the bridge's next late update.
    size_t PendingMessageCount() const { return m_inbox.size(); }
    // Every message is numbered when it is posted, from 1 up. A message whose number is at most
    // the count read before asking the host something was sent before the host was asked: it
    // cannot be the answer. Any thread.
    static uint64_t PostedMessageCount();
    // The number of the host message whose handler runs now; none outside a message handler
    // (a direct call, a test).
    std::optional<uint64_t> HandlingMessageNumber() const { return m_handling; }

    // ---- events and callbacks ----------------------------------------------------------------
    // The host's ad-server configuration (key -> value text); none when it was missing or
    // unreadable.
    using ServerConfig = std::map<std::string, std::string>;
    static inline engine::Event<const ServerConfig*> onSDKReceiveServerConfig;
    // Ids of the native components that started, as the Android host reports them.
    static inline std::vector<std::string> SDKInitResult;

    engine::Event<bool> CreateVideoResultCallback;     // the host finished muxing (true: built)
    engine::Event<float> CreateVideoProgressCallback;  // muxing progress, 0 to 1
    engine::Event<SavePhotoResult> onSaveToPhotoAlbumResult;
    engine::Event<const SDKFbReturnMsg&> onRecieveMsgFromFb;
    engine::Event<> onApplicationReceiveMemoryWarning;
    // Told when the host reports a rewarded video became ready.
    std::function<void()> VideoReady;
    // Told when the rewarded video was watched to the end; the ad manager sets it per video.
    std::function<void()> PlayVideoComplete;
    // The two values of the social app-link message collected so far.
    std::string mFbEventID;
    std::string mFbType;

    // ---- calls towards the host, with the behaviour of a run without one ----------------------
    virtual bool InitSDKManager();        // OpenPush(); true
    virtual std::string GetOSVersion();   // the operating system's name and release
    virtual std::string GetSDKVersion();  // "no sdk"
    virtual int GetEnterType();           // 1: a normal launch (0: from a push notification)
    virtual void Log(const std::string& text);
    virtual void DeviceVibrate(int level);  // nothing
    virtual bool isCanCreateVideo();        // true
    virtual void CreateVideo(const std::string& framesFolder, const std::string& outputPath,
                             int fps, const std::string& settings);  // nothing
    virtual void OnCreateVideoResult(const std::string& text);       // nothing
    virtual void OnCreateVideoProgress(const std::string& text);     // nothing
    virtual void DoShareVideo(const std::string& videoPath);         // nothing
    virtual void OnShareVideoResult(const std::string& text);        // nothing
    virtual void DoSharePicture(const std::string& imagePath);       // nothing
    virtual void OnSharePictureResult(const std::string& text);      // nothing
    // Social login and sharing through the phone host's sharing component; the callback gets
    // the component's response state. Nothing in the game starts them; nothing here.
    virtual void Share(const std::string& path, std::function<void(int)> callback);
    virtual void ShareWithType(int type, const std::string& path,
                               std::function<void(int)> callback);
    virtual void Authorize(int platform);
    virtual bool IsInstallApp(AppType app);           // false
    virtual bool OpenApp(const std::string& scheme);  // false
    virtual std::string TryGetAppOpenURLParam();      // empty
    // Reads the host's configuration and raises onSDKReceiveServerConfig.
    virtual void GetAdServerConfig(const std::string& text);
    virtual bool CheckSingleSDKState(const std::string& id);  // false
    virtual bool GetPushState();                              // false
    virtual void OpenPush();                                  // nothing
    virtual void ClosePush();                                 // nothing
    virtual void SendReturnGameByPullMsg();                   // nothing
    virtual void CallAdLifeCycle(int stage);                  // nothing
    virtual std::string GetAppVersion();                      // "editor_ver"
    virtual void SendEMail(const std::string& target, const std::string& title,
                           const std::string& content);  // nothing
    virtual void TurnToRate();                           // nothing
    // Ads (placement key: the ad manager passes "null"). Nothing can be shown without a host.
    virtual bool IsCanShowBanner();                                               // false
    virtual bool IsCanShowInterstitialAD(const std::string& key);                 // false
    virtual bool ShowInterstitialAD(const std::string& key, int cd, int timeCD);  // false
    virtual bool ShowOrHideBannerAD(bool show, SDKTargetLayout layout);           // false
    virtual bool ShowOrHideBNativeBannerAD(bool show, SDKTargetLayout layout);    // false
    virtual void OnRewaredVideoCompleted();  // tells VideoReady
    // True only when the running platform is Android.
    virtual bool IsCanPlayVideo(const std::string& key);
    virtual bool ShowRewardVideo(const std::string& key);  // false
    // The text is ignored; each tells its callback when one is set.
    virtual void onVideoComplete(const std::string& text);
    virtual void onVideoFailed(const std::string& text);
    virtual void HiddenAllAds();  // nothing
    virtual void _DoSendFlurryEvent(const std::string& eventName, const EventParams& params);
    virtual void _DoSendProperty(const std::string& key, const std::string& value,
                                 SDKPropertyType type);
    virtual void _DoSendLaunchEvent(const std::string& text);
    // Raises onSaveToPhotoAlbumResult.
    virtual void OnSaveToPhotoAlbumResult(SavePhotoResult result);
    virtual void SaveToPhotoAlbum(const std::vector<uint8_t>& imageBytes);  // nothing
    virtual void OnSaveToPhotoAlbumResultMessage(const std::string& text);  // nothing
    virtual void ShowSystemMsgWindow(const std::string& title,
                                     const std::string& content);  // nothing
    virtual void MarkGameInitFinish();                             // nothing
    // The social app-link message: "...vividot?" then "&"-separated key=value items naming the
    // event ("c_Event_id") and its type ("c_type"). Values may arrive over several messages;
    // once both are known (and someone listens) onRecieveMsgFromFb is raised and both cleared.
    virtual void TurnFromFbCallBack(const std::string& text);
    virtual std::string GetDeepLinkInfo();  // empty
    // An identifier of this installation: made at random on first use and kept in the
    // preferences.
    virtual std::string GetDeviceUniqueIdentifier();

    // ---- the same on every platform ----------------------------------------------------------
    // Shares through the social app: keeps the callback (replacing an earlier one) for the
    // host's answer. Without the app: a message box and Failed at once.
    void ShareVideo(const std::string& videoPath, std::function<void(ShareResult)> callback);
    void SharePicture(const std::string& imagePath, std::function<void(ShareResult)> callback);
    // Sets (or with none clears) the failure callback of the rewarded video.
    void VideoPlayFailed(std::function<void()> callback) { mPlayFailed = std::move(callback); }
    void SendFlurryEvent(const std::string& eventName, const EventParams& params);
    void SendProperty(const std::string& key, const std::string& value, SDKPropertyType type);
    void SendLaunchEvent(const std::string& text);
    void OnApplicationReceiveMemoryWarning(const std::string& text);
    // text = page id + "|vividot|" + web link. Opens the page in the social app when it is
    // installed and the id is the configured page's, else the web link (http or https only).
    void TurnToFaceBook(const std::string& text);

    // The separator between the page id and the web link in a social-page text.
    static constexpr std::string_view kFaceBookSeparator = "|vividot|";
    static constexpr const char* kNoFacebookText = "Please install FaceBook client first.";

    // ---- reply texts both phone hosts spell the same way ---------------------------------------
    // "1": the video was built; anything else: it failed.
    static bool ParseVideoBuilt(std::string_view text);
    // A decimal number, kept within 0 to 1; none for empty text, text that is not a number, and
    // infinities or NaN.
    static std::optional<float> ParseVideoProgress(std::string_view text);
    // The ad server's configuration: a JSON object whose members are all texts; none otherwise.
    static std::optional<ServerConfig> ParseServerConfig(std::string_view text);

    // The parts between separators, empty ones kept.
    static std::vector<std::string> SplitText(std::string_view text, std::string_view separator);

    // A host text made safe for one log line: control characters escaped, long texts cut.
    static std::string ForLog(std::string_view text);

protected:
    std::function<void()> mPlayFailed;
    std::function<void(ShareResult)> mShareVideoCallback;
    std::function<void(ShareResult)> mSharePictureCallback;

    // Reply helpers the variants share: each tells its callback or event when one is set.
    void TellVideoCreated(bool built);
    void TellVideoProgress(std::optional<float> progress);
    void TellShareVideo(ShareResult result);
    void TellSharePicture(ShareResult result);

    // Opens a link the bridge chose: http and https only, never through a shell.
    virtual bool OpenURL(const std::string& url);
    // Opens a mailto link for the e-mail composer.
    virtual bool OpenMailURL(const std::string& link);
    // "mailto:" target with subject and body, every text percent-encoded so none can add a
    // header or recipient of its own.
    static std::string MailtoLink(const std::string& target, const std::string& title,
                                  const std::string& content);

    void LateUpdate() override;
    void OnDestroy() override;
    // Whether a video share can go out: the social app is installed. A host with a share
    // target of its own answers true.
    virtual bool CanShareVideo();

private:
    struct Message {
        std::string method;
        std::string text;
        int arrivedInFrame = 0;
        uint64_t number = 0;
    };
    static void SyncWithScene();
    static SDKManager* CreateForRunningPlatform();
    // Keeps the callback for the host's answer and sends the path, or fails at once without
    // the social app.
    void ShareThroughApp(bool canShare, const std::string& path,
                         std::function<void(ShareResult)> callback,
                         std::function<void(ShareResult)>& kept,
                         void (SDKManager::*send)(const std::string&));
    void Deliver(Message message);

    std::deque<Message> m_inbox;
    std::optional<uint64_t> m_handling;
};

}  // namespace SDK
