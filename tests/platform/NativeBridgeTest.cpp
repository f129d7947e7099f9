// The native bridge's host messages (delivery and the two phone hosts' reply codes), the calls
// each phone bridge makes, and the desktop stand-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/files/Paths.h"
#include "platform/BuildInfo.h"
#include "platform/IOSInterface.h"
#include "platform/LinkOpener.h"
#include "platform/SDK_Android.h"
#include "platform/SDK_Desktop.h"
#include "platform/SDK_IOS.h"
#include "runtime/MainLoop.h"
#include "support/EngineFixture.h"
#include "support/RecordingHost.h"
#include "support/TempFolder.h"

namespace {

using SDK::SavePhotoResult;
using SDK::SDKManager;
using SDK::ShareResult;
using testing_support::RecordingHost;

// Drives the native bridges from both sides: texts arriving from a phone host are turned into
// events, and bridge methods are turned into named host calls. RecordingHost takes the place of
// both phone hosts; it notes each call as text and answers from its preset tables. Incoming
// results are written as short lines into `seen`, and this function supplies the share wording for
// them. Messages are either handed straight to the bridge or posted through the main loop, which
// needs two frames to deliver them. The desktop bridge is checked through its event file and the
// recorded link launches instead.
const char* ShareName(ShareResult r) {
    switch (r) {
        case ShareResult::Success:
            return "Success";
        case ShareResult::Failed:
            return "Failed";
        case ShareResult::Cancel:
            return "Cancel";
    }
    return "?";
}

// Chooses the bridge class that MakeBridge adds, and with it the reply codes that apply.
enum class Kind { Android, IOS };

// Common ground for both phone bridges. The host, the locator and the configuration event are
// reached through statics, so what SetUp installs there has to be taken out again in TearDown, or
// the next test would run with this one's host and handler.
class NativeBridgeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = std::make_shared<RecordingHost>();
        // The two bridges ask the same question under different names, so the answer is stored
        // under both.
        host->flags["IsInstallApp"] = true;
        host->flags["extern_IsInstallApp"] = true;
        host->texts["InitGameSDK"] = "ads,push";
        // The lambda keeps its own shared pointer to the host and does not refer to the fixture.
        SDK::SDK_Android::SetHostLocator([h = host] { return h; });
        SDK::IOSInterface::SetHost(host);
        // This event is static, unlike the callbacks MakeBridge adds to its bridge. The returned
        // id is kept because the handler writes into this fixture and must be removed before the
        // fixture is gone.
        configHandler = SDKManager::onSDKReceiveServerConfig.Add(
            [this](const SDKManager::ServerConfig* config) {
                std::string line = "config";
                // A null configuration and an empty one are told apart: unreadable text gives
                // "config none", while "{}" gives plain "config".
                if (config == nullptr) {
                    line += " none";
                } else {
                    for (const auto& [k, v] : *config) {
                        line += " " + k + "=" + v;
                    }
                }
                seen.push_back(line);
            });
    }
    void TearDown() override {
        // The handler goes first, so nothing raised during the rest of the teardown can write into
        // `seen`.
        SDKManager::onSDKReceiveServerConfig.Remove(configHandler);
        SDK::SDK_Android::SetHostLocator(nullptr);
        SDK::IOSInterface::SetHost(nullptr);
        // The result list is static too; left filled, it would show the next test the SDK names of
        // this one.
        SDKManager::SDKInitResult.clear();
        EngineTest::TearDown();
    }

    // A ready bridge of the kind, with a share of each sort waiting for its answer and every
    // callback and event writing what it was told into `seen`.
    SDKManager* MakeBridge(Kind kind) {
        engine::GameObject* go = engine::GameObject::Create("(singleton)SDKManager");
        SDKManager* bridge = nullptr;
        if (kind == Kind::Android) {
            bridge = go->AddComponent<SDK::SDK_Android>();
        } else {
            // The host view callbacks belong to SDK_IOS, so they are added through the concrete
            // pointer before it is stored as the base type.
            auto* ios = go->AddComponent<SDK::SDK_IOS>();
            ios->OnHostViewWillAppearCallback.Add([this] { seen.push_back("willAppear"); });
            ios->OnHostViewDidAppearCallback.Add([this] { seen.push_back("didAppear"); });
            ios->OnHostViewWillDisappearCallback.Add([this] { seen.push_back("willDisappear"); });
            ios->OnHostViewDidDisappearCallback.Add([this] { seen.push_back("didDisappear"); });
            bridge = ios;
        }
        bridge->InitSDKManager();
        bridge->CreateVideoResultCallback.Add(
            [this](bool built) { seen.push_back(built ? "built" : "not built"); });
        bridge->CreateVideoProgressCallback.Add([this](float p) {
            // A stream prints 0.25 as "0.25" and 1 as "1", which is what the table expects;
            // std::to_string would give "0.250000".
            std::ostringstream text;
            text << "progress " << p;
            seen.push_back(text.str());
        });
        bridge->onSaveToPhotoAlbumResult.Add([this](SavePhotoResult r) {
            // The number is that of the result enum and not the host's code: on iOS the text "1"
            // ends up as "album 2".
            seen.push_back("album " + std::to_string(static_cast<int>(r)));
        });
        bridge->onRecieveMsgFromFb.Add([this](const SDK::SDKFbReturnMsg& m) {
            seen.push_back("fb " + m.EventID + "/" + m.EventType);
        });
        bridge->onApplicationReceiveMemoryWarning.Add([this] { seen.push_back("memory"); });
        bridge->VideoReady = [this] { seen.push_back("ready"); };
        bridge->PlayVideoComplete = [this] { seen.push_back("complete"); };
        bridge->VideoPlayFailed([this] { seen.push_back("failed"); });
        // Both shares are started here so that a later share result has a callback to answer. The
        // two callbacks write different words, which shows that a video reply does not reach the
        // picture callback.
        bridge->ShareVideo("v.mp4", [this](ShareResult r) {
            seen.push_back(std::string("video ") + ShareName(r));
        });
        bridge->SharePicture("p.png", [this](ShareResult r) {
            seen.push_back(std::string("picture ") + ShareName(r));
        });
        // Initialising and sharing have already called the host. Both records are emptied so that
        // a test sees just what its own steps cause.
        host->calls.clear();
        seen.clear();
        return bridge;
    }

    std::shared_ptr<RecordingHost> host;
    // One line per callback or event, in the order they ran.
    std::vector<std::string> seen;
    engine::HandlerId configHandler = 0;
};

// ---- reply texts -----------------------------------------------------------------------------

TEST_F(NativeBridgeTest, ReplyTextsOfBothHostsGiveTheirResults) {
    // One host message with its text and the line it must leave. The hosts disagree on codes: "0"
    // for a shared video is Failed on Android and Success on iOS, and an empty picture reply is
    // Success on Android and Failed on iOS. The album differs as well: unknown Android texts give
    // -1, while iOS reports success with an empty text and ignores "3". Progress is limited to 0
    // to 1, so "1.7" arrives as 1 and "-3" as 0, and text that is not wholly a number raises
    // nothing.
    struct Case {
        Kind kind;
        const char* message;
        const char* text;
        const char* result;  // "" = nothing raised
    };
    constexpr Kind A = Kind::Android;
    constexpr Kind I = Kind::IOS;
    const Case cases[] = {
        // Video building: the same on both.
        {A, "OnCreateVideoResult", "1", "built"},
        {A, "OnCreateVideoResult", "0", "not built"},
        {A, "OnCreateVideoResult", "", "not built"},
        {I, "OnCreateVideoResult", "true", "not built"},
        {A, "OnCreateVideoProgress", "0.25", "progress 0.25"},
        {I, "OnCreateVideoProgress", " 0.5 ", "progress 0.5"},
        {A, "OnCreateVideoProgress", "1.7", "progress 1"},
        {A, "OnCreateVideoProgress", "-3", "progress 0"},
        {A, "OnCreateVideoProgress", "half", ""},
        {I, "OnCreateVideoProgress", "", ""},
        {I, "OnCreateVideoProgress", "nan", ""},
        {A, "OnCreateVideoProgress", "0.5x", ""},
        // Sharing: the two hosts spell their codes differently.
        {A, "OnShareVideoResult", "1", "video Success"},
        {A, "OnShareVideoResult", "2", "video Cancel"},
        {A, "OnShareVideoResult", "0", "video Failed"},
        {A, "OnShareVideoResult", "", "video Failed"},
        {A, "OnSharePictureResult", "1", "picture Success"},
        {A, "OnSharePictureResult", "0", "picture Failed"},
        {A, "OnSharePictureResult", "2", "picture Cancel"},
        {A, "OnSharePictureResult", "", "picture Success"},
        {I, "OnShareVideoResult", "0", "video Success"},
        {I, "OnShareVideoResult", "1", "video Failed"},
        {I, "OnShareVideoResult", "2", "video Cancel"},
        {I, "OnShareVideoResult", "{}", "video Failed"},
        {I, "OnSharePictureResult", "0", "picture Success"},
        {I, "OnSharePictureResult", "", "picture Failed"},
        // The album.
        {A, "OnSaveToPhotoAlbumResultMessage", "0", "album 0"},
        {A, "OnSaveToPhotoAlbumResultMessage", "2", "album 2"},
        {A, "OnSaveToPhotoAlbumResultMessage", "-1", "album -1"},
        {A, "OnSaveToPhotoAlbumResultMessage", "ok", "album -1"},
        {A, "OnSaveToPhotoAlbumResultMessage", "", "album -1"},
        {A, "OnSaveToPhotoAlbumResultMessage", "7", "album -1"},
        {A, "OnSaveToPhotoAlbumResultMessage", "99999999999999", "album -1"},
        {I, "OnSaveToPhotoAlbumResultMessage", "", "album 0"},
        {I, "OnSaveToPhotoAlbumResultMessage", "1", "album 2"},
        {I, "OnSaveToPhotoAlbumResultMessage", "2", "album 1"},
        {I, "OnSaveToPhotoAlbumResultMessage", "3", ""},
        {I, "OnSaveToPhotoAlbumResultMessage", "0", ""},
        // The ad server's configuration.
        {A, "GetAdServerConfig", R"({"a":"1","b":"x"})", "config a=1 b=x"},
        {I, "GetAdServerConfig", "{}", "config"},
        {A, "GetAdServerConfig", "", "config none"},
        {A, "GetAdServerConfig", R"({"a":1})", "config none"},
        {I, "GetAdServerConfig", "[\"a\"]", "config none"},
        {I, "GetAdServerConfig", "{\"a\":\"1\"", "config none"},
        // Rewarded video, memory, the app-link message.
        {A, "OnRewaredVideoCompleted", "", "ready"},
        {A, "onVideoComplete", "any", "complete"},
        {I, "onVideoFailed", "any", "failed"},
        {I, "OnApplicationReceiveMemoryWarning", "x", "memory"},
        {A, "TurnFromFbCallBack", "app://x/vividot?c_Event_id=7&amp;c_type=2", "fb 7/2"},
        {I, "TurnFromFbCallBack", "vividot?c_Event_id=7", ""},
        // The iOS host view.
        {I, "OnHostViewWillAppear", "", "willAppear"},
        {I, "OnHostViewDidAppear", "", "didAppear"},
        {I, "OnHostViewWillDisappear", "", "willDisappear"},
        {I, "OnHostViewDidDisappear", "", "didDisappear"},
        {A, "OnHostViewDidAppear", "", ""},
        {A, "NoSuchMessage", "x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind == A ? "android " : "ios ") + c.message + " '" + c.text +
                     "'");
        // Each case gets a bridge of its own with both shares waiting again, so a reply handled by
        // one case cannot change the next.
        engine::Application::ResetForTests();
        SDKManager* bridge = MakeBridge(c.kind);
        engine::LogCapture cap;
        // Handed over directly, without the posting queue, so the result can be checked at once
        // and no frame has to run.
        bridge->ReceiveHostMessage(c.message, c.text);
        // An empty result stands for an empty list, not for a list holding one empty string.
        // Comparing the whole list also fails when a message raises something besides the expected
        // line.
        const std::vector<std::string> expected =
            *c.result == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.result};
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(NativeBridgeTest, BadRepliesLeaveAClearErrorLineAndNeverThrow) {
    SDKManager* bridge = MakeBridge(Kind::Android);
    engine::LogCapture cap;
    // The broken JSON holds a raw control byte and a line feed. The log must show them as \x01 and
    // \x0a, which keeps the report on one line.
    EXPECT_NO_THROW(bridge->ReceiveHostMessage("GetAdServerConfig", "{\"k\":\x01\n"));
    // The Chinese text says that parsing the ad server's configuration data failed.
    EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                             "广告服务器配置数据解析失败, data = {\"k\":\\x01\\x0a"));
    // An unknown name is reported by the return value as well as in the log, and its line feed is
    // escaped in the same way.
    EXPECT_FALSE(bridge->ReceiveHostMessage("Bogus\nline", ""));
    EXPECT_TRUE(
        cap.Contains(engine::LogType::Error, "SDKManager: unknown host message Bogus\\x0aline"));
    // A long text is cut in the log.
    bridge->ReceiveHostMessage("GetAdServerConfig", std::string(5000, '['));
    // The count is the full length of the received text, so the reader can tell how much was cut
    // away.
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "... (5000 bytes)"));
}

TEST_F(NativeBridgeTest, AppLinkValuesCollectOverMessagesUntilBothAreKnown) {
    SDKManager* bridge = MakeBridge(Kind::Android);
    engine::LogCapture cap;
    // Three incomplete links, each stopped at a different point and logged with a different error:
    // the marker is absent, then the id has no "&" after it, then the type is missing.
    bridge->TurnFromFbCallBack("no marker here");
    bridge->TurnFromFbCallBack("x vividot?c_Event_id=9");
    bridge->TurnFromFbCallBack("x vividot?c_Event_id= 9 &other=1");
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "fb data error: no marker here"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "fb real data error: x vividot?c_Event_id=9"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                             "fb end data error: x vividot?c_Event_id= 9 &other=1"));
    EXPECT_TRUE(seen.empty());
    // This link brings the type alone. Together with the id kept from before it completes the
    // pair, and the spaces around the 9 do not reach the event.
    bridge->TurnFromFbCallBack("y vividot?c_type=3&z=");
    EXPECT_EQ(seen, std::vector<std::string>{"fb 9/3"});
    // Both values are emptied once the event is raised; otherwise the next link's id would be
    // paired with this link's type.
    EXPECT_TRUE(bridge->mFbEventID.empty());
    EXPECT_TRUE(bridge->mFbType.empty());
}

// ---- delivery --------------------------------------------------------------------------------

TEST_F(NativeBridgeTest, RepliesArriveOnTheMainThreadInALaterFrameInOrder) {
    Game::Loop::MainLoop::Init();
    SDKManager* bridge = MakeBridge(Kind::Android);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    // A second handler beside the one from MakeBridge, noting which thread it runs on. It can
    // refer to locals because the bridge gets no further messages after this test's last frame.
    bridge->CreateVideoProgressCallback.Add(
        [&](float) { threads.push_back(std::this_thread::get_id()); });

    SDKManager::SendMessageToBridge("OnCreateVideoProgress", "0.1");
    EXPECT_TRUE(seen.empty()) << "never delivered during the post";
    Frames(1);
    EXPECT_TRUE(seen.empty()) << "not in the frame it reached the main thread";
    // The first frame has moved the message into the bridge's own queue, where it waits for the
    // next frame.
    EXPECT_EQ(bridge->PendingMessageCount(), 1u);
    Frames(1);
    EXPECT_EQ(seen, std::vector<std::string>{"progress 0.1"});

    // From a host thread: the order of posting is kept, and handlers run on the main thread.
    seen.clear();
    // Three posts from another thread, the last with a different message name, so the order has to
    // hold across names and not just within one.
    std::thread worker([] {
        SDKManager::SendMessageToBridge("OnCreateVideoProgress", "0.2");
        SDKManager::SendMessageToBridge("OnCreateVideoProgress", "0.3");
        SDKManager::SendMessageToBridge("OnCreateVideoResult", "1");
    });
    // Joined before the first frame, so the three posts are complete and two frames must deliver
    // them together. Without the join the result would depend on timing.
    worker.join();
    Frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"progress 0.2", "progress 0.3", "built"}));
    // Holds the progress messages 0.1, 0.2 and 0.3; the video result has no handler that notes its
    // thread.
    for (std::thread::id id : threads) {
        EXPECT_EQ(id, mainThread);
    }
}

TEST_F(NativeBridgeTest, AMessageWithoutABridgeIsDroppedWithAWarning) {
    Game::Loop::MainLoop::Init();
    engine::LogCapture cap;
    // No bridge has been created in this test, so the message finds no receiver when its frame
    // comes.
    SDKManager::SendMessageToBridge("OnCreateVideoResult", "1");
    Frames(2);
    EXPECT_TRUE(cap.Contains(engine::LogType::Warning,
                             "SDKManager: no bridge for the host message OnCreateVideoResult"));
    // Searches the scene instead of calling SDKManager::Instance(), which supplies a bridge where
    // none was made and would hide what is checked here: a dropped message must not create one.
    EXPECT_EQ(engine::Scene::FindObjectsOfType<SDKManager>().size(), 0u);
}

// ---- Android calls ---------------------------------------------------------------------------

TEST_F(NativeBridgeTest, AndroidWithoutItsHostAnswersTheNotReadyValues) {
    // Makes this one host method fail with the given text, which then has to turn up in the log
    // line.
    host->failWith["InitGameSDK"] = "activity missing";
    auto* bridge = engine::GameObject::Create("b")->AddComponent<SDK::SDK_Android>();
    engine::LogCapture cap;
    // True even though the host failed: the return value does not tell whether the SDK is usable,
    // IsReady does.
    EXPECT_TRUE(bridge->InitSDKManager());
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "no sdk: activity missing"));
    EXPECT_FALSE(bridge->IsReady());
    EXPECT_FALSE(bridge->IsCanShowBanner());
    EXPECT_FALSE(bridge->IsCanShowInterstitialAD("null"));
    EXPECT_FALSE(bridge->ShowInterstitialAD("null", 1, 1));
    EXPECT_FALSE(bridge->ShowOrHideBannerAD(true, SDK::SDKTargetLayout::ADPOS_TOP));
    EXPECT_FALSE(bridge->ShowOrHideBNativeBannerAD(true, SDK::SDKTargetLayout::ADPOS_TOP));
    EXPECT_FALSE(bridge->IsCanPlayVideo("null"));
    EXPECT_FALSE(bridge->ShowRewardVideo("null"));
    EXPECT_FALSE(bridge->CheckSingleSDKState("ads"));
    // Not every answer is a refusal. Push state and video creation say true and the enter type is
    // 1, so callers cannot read readiness from these.
    EXPECT_TRUE(bridge->GetPushState());
    EXPECT_TRUE(bridge->isCanCreateVideo());
    EXPECT_EQ(bridge->GetEnterType(), 1);
    EXPECT_EQ(bridge->GetOSVersion(), "");
    bridge->OpenPush();
    bridge->SaveToPhotoAlbum({1, 2});
    // The failed initialisation is the sole call on record, so none of the methods above, nor
    // OpenPush and the album save, went on to the host.
    EXPECT_EQ(host->calls, std::vector<std::string>{"InitGameSDK()"});
    // The version looks the host up again by itself.
    host->texts["GetAppVersion"] = "2.3.4";
    EXPECT_EQ(bridge->GetAppVersion(), "2.3.4");
    // With the host failing here too, the version falls back to a fixed text instead of passing
    // the failure on.
    host->failWith["GetAppVersion"] = "gone";
    EXPECT_EQ(bridge->GetAppVersion(), "alpha(not init sdk)");
}

TEST_F(NativeBridgeTest, AndroidWithoutAHostLocatorIsNeverReady) {
    // Replaces the locator from SetUp, so there is no host to find, in contrast to a host whose
    // initialisation fails.
    SDK::SDK_Android::SetHostLocator(nullptr);
    auto* bridge = engine::GameObject::Create("b")->AddComponent<SDK::SDK_Android>();
    EXPECT_TRUE(bridge->InitSDKManager());
    EXPECT_FALSE(bridge->IsReady());
    EXPECT_EQ(bridge->GetAppVersion(), "alpha(not init sdk)");
    // 3 lies within the accepted range of 1 to 5, so it is the absent host and not the range check
    // that stops this call.
    bridge->CallAdLifeCycle(3);
    EXPECT_TRUE(host->calls.empty());
}

TEST_F(NativeBridgeTest, AndroidCallsTheHostMethodsByName) {
    // The empty name in the middle checks the splitting: it is kept as an entry, so the list has
    // three.
    host->texts["InitGameSDK"] = "ads,,push";
    host->flags["IsBannerSuc"] = true;
    host->numbers["GetEnterType"] = 0;
    auto* bridge = engine::GameObject::Create("b")->AddComponent<SDK::SDK_Android>();
    bridge->InitSDKManager();
    ASSERT_TRUE(bridge->IsReady());
    EXPECT_EQ(SDKManager::SDKInitResult, (std::vector<std::string>{"ads", "", "push"}));
    // A successful initialisation makes two calls, the second opening push by itself.
    ASSERT_EQ(host->calls.size(), 2u);
    EXPECT_EQ(host->calls[0], "InitGameSDK()");
    // The push texts: the title and one of the three messages.
    bool known = false;
    // The choice of message is not fixed, so a match with one of the listed texts is enough.
    for (const std::string& m : SDK::SDKDefine::MessageList()) {
        known = known || host->calls[1] == "OpenPush(Hueberry, " + m + ")";
    }
    EXPECT_TRUE(known) << host->calls[1];
    EXPECT_TRUE(bridge->CheckSingleSDKState("push"));
    // True because of the empty entry above. "ad" below is false although "ads" is listed: names
    // are compared whole.
    EXPECT_TRUE(bridge->CheckSingleSDKState(""));
    EXPECT_FALSE(bridge->CheckSingleSDKState("ad"));
    EXPECT_TRUE(bridge->IsCanShowBanner());
    // 0 comes from the host; a bridge that is not ready would say 1.
    EXPECT_EQ(bridge->GetEnterType(), 0);

    // One bridge call and the host calls it must cause, written as name and arguments. An empty
    // list means that nothing may reach the host, as for an empty album image, a launch event or
    // OpenApp on Android.
    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<std::string> sent;
    };
    using L = SDK::SDKTargetLayout;
    const std::vector<Case> cases = {
        {"banner",
         [&] { bridge->ShowOrHideBannerAD(true, L::ADPOS_TOP_LEFT); },
         {"ShowBottomADBannar(top_left)"}},
        {"hide banner",
         [&] { bridge->ShowOrHideBannerAD(false, L::ADPOS_TOP); },
         {"HiddenBottomADBannar()"}},
        {"native",
         [&] { bridge->ShowOrHideBNativeBannerAD(true, L::ADPOS_BOTTOM_RIGHT); },
         {"ShowNativeADBannar(bottom_right)"}},
        {"interstitial",
         [&] { bridge->ShowInterstitialAD("null", 30, 60); },
         {"ShowInterstitialAD(null, 30, 60)"}},
        {"video", [&] { bridge->ShowRewardVideo(""); }, {"ShowRewardVideo()"}},
        {"life cycle", [&] { bridge->CallAdLifeCycle(5); }, {"AdLifeCycle(5)"}},
        {"life cycle 0", [&] { bridge->CallAdLifeCycle(0); }, {}},
        {"life cycle 6", [&] { bridge->CallAdLifeCycle(6); }, {}},
        {"event",
         [&] {
             // A string is quoted in the JSON and a whole number is not. The parameters keep the
             // order given here; a writer that sorts its keys, as nlohmann::json does by default,
             // would put playDays first and fail.
             bridge->SendFlurryEvent("menu", {{"type", std::string("My")}, {"playDays", 3LL}});
         },
         {R"(SendFlurryEvent(menu, {"type":"My","playDays":3}))"}},
        {"property",
         [&] { bridge->SendProperty("k", "v", SDK::SDKPropertyType::SetOnceProperty); },
         {"SendProperty(k, v, 2)"}},
        {"album",
         [&] {
             // The host takes text, so the bytes go over as Base64: the three bytes of "abc"
             // become the four characters YWJj.
             bridge->SaveToPhotoAlbum({'a', 'b', 'c'});
         },
         {"SavePicture(YWJj)"}},
        {"album empty", [&] { bridge->SaveToPhotoAlbum({}); }, {}},
        {"installed",
         [&] { bridge->IsInstallApp(SDK::AppType::Facebook); },
         {"IsInstallApp(com.facebook.katana)"}},
        {"mail", [&] { bridge->SendEMail("a@b.c", "t", "c"); }, {"SendAndroidEMail(a@b.c, t, c)"}},
        {"rate", [&] { bridge->TurnToRate(); }, {"TurnToRate()"}},
        {"video build",
         [&] { bridge->CreateVideo("f", "o.mp4", 30, "{}"); },
         {"GenerateVideo(f, o.mp4, 30, {})"}},
        {"pull",
         [&] { bridge->SendReturnGameByPullMsg(); },
         {R"(SendFlurryEvent(app_other_count, {"return_game":"by_pull_msg"}))"}},
        {"app link", [&] { bridge->TryGetAppOpenURLParam(); }, {"GetFbBuffer()"}},
        {"deep link", [&] { bridge->GetDeepLinkInfo(); }, {"getDeepLinkInfo()"}},
        {"launch event", [&] { bridge->SendLaunchEvent("x"); }, {}},
        {"open app", [&] { bridge->OpenApp("fb://"); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bridge is shared by the cases, so the record is emptied before each call.
        host->calls.clear();
        engine::LogCapture cap;
        c.call();
        EXPECT_EQ(host->calls, c.sent);
        // The trailing space picks out "life cycle 0" and "life cycle 6", which lie just outside
        // the range. Plain "life cycle" passes 5, the upper limit, and must reach the host.
        if (std::string(c.what).starts_with("life cycle ")) {
            EXPECT_TRUE(cap.Contains("please input 1-5"));
        }
    }
}

// ---- iOS calls -------------------------------------------------------------------------------

TEST_F(NativeBridgeTest, IOSCallsTheHostEntryPoints) {
    // Starting from a local notification gives enter type 0, checked below.
    host->flags["extern_IsEnterFromLocalNotification"] = true;
    auto* bridge = engine::GameObject::Create("b")->AddComponent<SDK::SDK_IOS>();
    bridge->InitSDKManager();
    // One call, where Android makes two: initialising on iOS does not open push.
    EXPECT_EQ(host->calls, std::vector<std::string>{"extern_initSDK()"});
    EXPECT_EQ(bridge->GetEnterType(), 0);

    // Same form as the Android table, but the rules differ. An event without parameters, an empty
    // user property and a video build without an output name send nothing, and neither do the two
    // special property kinds.
    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<std::string> sent;
    };
    using P = SDK::SDKPropertyType;
    const std::vector<Case> cases = {
        {"event",
         [&] {
             bridge->SendFlurryEvent("menu", {{"type", std::string("My")}});
         },
         {R"(extern_sendFlurryEvent(menu, {"type":"My"}))"}},
        {"event without parameters", [&] { bridge->SendFlurryEvent("menu", {}); }, {}},
        {"user property",
         [&] { bridge->SendProperty("k", "v", P::SetUserProperty); },
         {R"(extern_setUserProperty({"k":"v"}))"}},
        {"user property empty", [&] { bridge->SendProperty("k", "", P::SetUserProperty); }, {}},
        {"added",
         [&] { bridge->SendProperty("k", "2", P::SetAddedProperty); },
         {"extern_setAddedProperty(k, 2)"}},
        {"once",
         [&] { bridge->SendProperty("k", "v", P::SetOnceProperty); },
         {"extern_setOnceProperty(k, v)"}},
        {"special",
         [&] { bridge->SendProperty("pencil_hold", "{}", P::SetUserPropertySpecial); },
         {}},
        {"once special", [&] { bridge->SendProperty("k", "v", P::setOncePropertySpecial); }, {}},
        {"launch",
         [&] { bridge->SendLaunchEvent("first_open"); },
         {"extern_sendFirebaseEvent(first_open)"}},
        {"banner",
         [&] { bridge->ShowOrHideBannerAD(true, SDK::SDKTargetLayout::ADPOS_TOP); },
         {"extern_showADBannar()"}},
        {"hide banner",
         [&] { bridge->ShowOrHideBannerAD(false, SDK::SDKTargetLayout::ADPOS_TOP); },
         {"extern_hideADBannar()"}},
        {"native banner",
         [&] { bridge->ShowOrHideBNativeBannerAD(true, SDK::SDKTargetLayout::ADPOS_TOP); },
         {}},
        {"video build",
         [&] { bridge->CreateVideo("f", "o.mp4", 24, ""); },
         {"extern_CreateVideo(f, o.mp4, 24, )"}},
        {"video build without output", [&] { bridge->CreateVideo("f", "", 24, "{}"); }, {}},
        {"album",
         [&] {
             // Encoded to Base64 before the call, just as on Android.
             bridge->SaveToPhotoAlbum({'a', 'b', 'c'});
         },
         {"extern_SaveToPhotoAlbum(YWJj)"}},
        {"share empty", [&] { bridge->DoShareVideo(""); }, {}},
        {"share", [&] { bridge->DoSharePicture("p.png"); }, {"extern_SharePicture(p.png)"}},
        {"installed",
         [&] { bridge->IsInstallApp(SDK::AppType::Facebook); },
         {"extern_IsInstallApp(fb://)"}},
        {"alert", [&] { bridge->ShowSystemMsgWindow("T", "C"); }, {"extern_ShowAlertView(T, C)"}},
        {"init finished", [&] { bridge->MarkGameInitFinish(); }, {"extern_OnGameInitFinish()"}},
        {"push", [&] { bridge->OpenPush(); }, {}},
        {"vibrate", [&] { bridge->DeviceVibrate(3); }, {"extern_deviceVibrate(3)"}},
        {"deep link", [&] { bridge->GetDeepLinkInfo(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host->calls.clear();
        c.call();
        // The whole list is compared, so an extra call fails a case as much as a missing one.
        EXPECT_EQ(host->calls, c.sent);
    }
}

TEST_F(NativeBridgeTest, IOSWithoutItsHostAnswersFromTheLocalStandIns) {
    // Undoes what SetUp installed, so the interface has to answer by itself.
    SDK::IOSInterface::SetHost(nullptr);
    auto* bridge = engine::GameObject::Create("b")->AddComponent<SDK::SDK_IOS>();
    EXPECT_TRUE(bridge->InitSDKManager());
    EXPECT_EQ(bridge->GetSDKVersion(), "no ios sdk");
    // The build's own version takes the place of the host's answer, unlike Android with its fixed
    // text.
    EXPECT_EQ(bridge->GetAppVersion(), SDK::AppBuildVersion());
    EXPECT_FALSE(bridge->IsCanShowBanner());
    EXPECT_FALSE(bridge->IsCanPlayVideo("null"));
    // True although IsCanPlayVideo has just said false, so the two answers are independent without
    // a host.
    EXPECT_TRUE(bridge->ShowRewardVideo("null"));
    EXPECT_EQ(bridge->GetEnterType(), 1);
    EXPECT_EQ(bridge->TryGetAppOpenURLParam(), "");
    // Two bytes fill three Base64 characters, and one "=" pads them to four. Empty input stays
    // empty and gets no padding.
    EXPECT_EQ(SDK::IOSInterface::EncodeToBase64String("hi"), "aGk=");
    EXPECT_EQ(SDK::IOSInterface::EncodeToBase64String(""), "");
}

// ---- the desktop stand-in --------------------------------------------------------------------

class DesktopBridgeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The event file is placed below this folder, so each test writes into a temporary folder
        // of its own.
        engine::Paths::SetPersistentDataPath(dir.Path());
        // Mail and rating links end here, and no process is started.
        SDK::LinkOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        // These settings are static as well. A store id or link text left behind would break the
        // tests that expect nothing to be set at the start.
        SDK::LinkOpener::SetLauncher(nullptr);
        SDK::SDKDefine::SetIOS_AppStoreID("");
        SDK::SDKDefine::SetStoreReviewLinkPattern("");
        SDK::SDK_Desktop::SetDeepLinkInfo("");
        SDK::SDK_Desktop::SetAppOpenURLParam("");
        engine::Paths::SetPersistentDataPath({});
        EngineTest::TearDown();
    }
    // Opens the file anew on each call, so it shows what is on disk and not what a bridge holds in
    // memory. A file that does not exist gives an empty list.
    std::vector<std::string> Lines() const {
        std::ifstream in(SDK::SDK_Desktop::AnalyticsLogPath());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    engine_test::TempFolder dir;
    std::vector<std::vector<std::string>> launched;
};

TEST_F(DesktopBridgeTest, EventsAndPropertiesAreWrittenAsJsonLines) {
    SDKManager* bridge = SDKManager::Instance();
    // Covers the three value kinds and a quote inside a string, which must be escaped for the line
    // to stay valid JSON.
    bridge->SendFlurryEvent(
        "habit", {{"pic_id", std::string("p\"1")}, {"progress", 0.5}, {"playDays", 4LL}});
    // Written with an empty params object here, whereas the iOS bridge sends nothing for such an
    // event.
    bridge->SendFlurryEvent("menu", {});
    bridge->SendProperty("game_account_id", "abc", SDK::SDKPropertyType::SetOnceProperty);
    EXPECT_EQ(SDK::SDK_Desktop::AnalyticsLogPath(), dir.Path() / "analytics_events.jsonl");
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  R"({"event":"habit","params":{"pic_id":"p\"1","progress":0.5,"playDays":4}})",
                  R"({"event":"menu","params":{}})",
                  R"({"property":"game_account_id","value":"abc","kind":"SetOnceProperty"})"}));
}

TEST_F(DesktopBridgeTest, AnUnwritableEventFileGivesOneErrorLine) {
    // The data folder is a file: nothing can be written below it.
    const auto blocked = dir.Path() / "blocked";
    // The unnamed stream closes at the end of this statement, so the file exists before the data
    // path is pointed at it.
    std::ofstream(blocked) << "x";
    // A path below a regular file cannot be opened whatever the user's rights are, so the failure
    // does not depend on who runs the test.
    engine::Paths::SetPersistentDataPath(blocked);
    SDKManager* bridge = SDKManager::Instance();
    engine::LogCapture cap;
    bridge->SendFlurryEvent("menu", {{"type", std::string("My")}});
    bridge->SendFlurryEvent("menu", {{"type", std::string("My")}});
    // Two events fail but one error is logged, so a blocked disk does not fill the log with a line
    // per event.
    EXPECT_EQ(cap.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "SDK_Desktop: cannot write analytics events"));
}

TEST_F(DesktopBridgeTest, MailAndRatingGoThroughTheLinkOpener) {
    SDKManager* bridge = SDKManager::Instance();
    // The subject and body hold characters that have a meaning in a mail link. "&" must become
    // %26, "=" %3D and the line feed %0A, so that the text after "&cc" stays part of the body and
    // does not turn into a field of its own.
    bridge->SendEMail("help@example.com", "Hi & bye", "a\nb&cc=x@evil.com");
    bridge->TurnToRate();  // no store settings: nothing
    SDK::SDKDefine::SetIOS_AppStoreID("123");
    SDK::SDKDefine::SetStoreReviewLinkPattern("https://store.example.com/app/id{0}?action=review");
    // With both settings present, {0} in the pattern is replaced by the id, which gives "id123" in
    // the link.
    bridge->TurnToRate();
    // One mail and one rating: the first TurnToRate has left no trace.
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{
                            {"xdg-open",
                             "mailto:help%40example.com?subject=Hi%20%26%20bye"
                             "&body=a%0Ab%26cc%3Dx%40evil.com"},
                            {"xdg-open", "https://store.example.com/app/id123?action=review"}}));
}

TEST_F(DesktopBridgeTest, DeepLinkAndAppLinkTextsCanBeSet) {
    SDKManager* bridge = SDKManager::Instance();
    // Both texts are empty until set, which relies on TearDown having cleared them after earlier
    // tests.
    EXPECT_EQ(bridge->GetDeepLinkInfo(), "");
    EXPECT_EQ(bridge->TryGetAppOpenURLParam(), "");
    SDK::SDK_Desktop::SetDeepLinkInfo("com.example://pic=animal_3");
    SDK::SDK_Desktop::SetAppOpenURLParam("x vividot?c_Event_id=4&c_type=1");
    EXPECT_EQ(bridge->GetDeepLinkInfo(), "com.example://pic=animal_3");
    std::vector<std::string> got;
    // The handler refers to a local list, so no link may be handled after this test ends.
    bridge->onRecieveMsgFromFb.Add(
        [&](const SDK::SDKFbReturnMsg& m) { got.push_back(m.EventID + "/" + m.EventType); });
    // The text returned by the getter is not handled by itself; passing it on is the caller's
    // step. It carries id 4 and type 1 together, so a single message raises the event.
    bridge->TurnFromFbCallBack(bridge->TryGetAppOpenURLParam());
    EXPECT_EQ(got, std::vector<std::string>{"4/1"});
}

}  // namespace
