// The native bridge's desktop behaviour and the game actions that go through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/GameHelper.h"
#include "game/common/FileHelper.h"
#include "game/common/GlobalData.h"
#include "game/common/PathDefine.h"
#include "platform/BridgeSetup.h"
#include "platform/BuildInfo.h"
#include "platform/LinkOpener.h"
#include "platform/SDKManager.h"
#include "platform/SDK_Desktop.h"
#include "runtime/JsonHelper.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using SDK::LinkOpener;
using SDK::SDKManager;
using Tintwork::GameHelper;

// A phone-like bridge that records what the game asked of it.
class FakeSDK : public SDKManager {
public:
    // One list for all kinds of call, each entry starting with its own prefix (mail:, rate, box:,
    // open:), so a single comparison checks which calls were made, in what order and that there
    // were no others.
    std::vector<std::string> calls;
    // The answer for whichever app is asked about, since IsInstallApp ignores its argument.
    bool facebookInstalled = false;
    // ProgressFilesCarryTheBridgesAppVersion compares with this same text, so the two must change
    // together.
    std::string appVersion = "9.9.9";

    bool IsInstallApp(SDK::AppType) override { return facebookInstalled; }
    std::string GetAppVersion() override { return appVersion; }
    void SendEMail(const std::string& target, const std::string& title,
                   const std::string& content) override {
        calls.push_back("mail:" + target + "|" + title + "|" + content);
    }
    void TurnToRate() override { calls.push_back("rate"); }
    void ShowSystemMsgWindow(const std::string& title, const std::string& content) override {
        calls.push_back("box:" + title + "|" + content);
    }

protected:
    // TurnToFaceBook is not overridden, so the page text goes through SDKManager's own parsing and
    // only the final opening step ends up in the list.
    bool OpenURL(const std::string& url) override {
        calls.push_back("open:" + url);
        return true;
    }
};

class SDKBridgeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The launcher is static and this lambda holds the fixture's address, so TearDown has to
        // remove it before the fixture is gone. While it is set, a launch is only written down and
        // reported as a success.
        LinkOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        LinkOpener::SetLauncher(nullptr);
        // Sources set by the tests may hold references to locals of the test body, which no longer
        // exist when this runs.
        GameHelper::SetGlobalConfigSource(nullptr);
        // The page id is static too; without this the 4242 of one test would change which link the
        // next one opens.
        SDK::SDKDefine::SetFacebookPageId("");
        EngineTest::TearDown();
    }

    // Call this before the test's first SDKManager::Instance(), which takes a bridge it finds in
    // the scene and otherwise makes the desktop one. The game object owns the component, so the
    // pointer must not be deleted and is dead after the object is destroyed or the application is
    // reset.
    FakeSDK* InstallFake() { return engine::GameObject::Create("bridge")->AddComponent<FakeSDK>(); }

    // One entry per launch: the program first, then its arguments.
    std::vector<std::vector<std::string>> launched;
};

TEST_F(SDKBridgeTest, DesktopBridgeIsCreatedOnceWithItsDefaults) {
    // Opened before Instance(), because the creation line is logged inside that first call.
    engine::LogCapture cap;
    SDKManager* bridge = SDKManager::Instance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_NE(dynamic_cast<SDK::SDK_Desktop*>(bridge), nullptr);
    EXPECT_EQ(bridge->gameObject()->GetName(), "(singleton)SDKManager");
    EXPECT_TRUE(cap.Contains(engine::LogType::Log, "SDK_Desktop is instance"));
    EXPECT_EQ(SDKManager::Instance(), bridge);
    EXPECT_EQ(bridge->GetAppVersion(), SDK::AppBuildVersion());
    EXPECT_FALSE(bridge->GetAppVersion().empty());
    EXPECT_EQ(bridge->GetSDKVersion(), "no sdk");
    EXPECT_FALSE(bridge->IsInstallApp(SDK::AppType::Facebook));
    // Without the store settings there is no rating page; the message box only logs.
    bridge->TurnToRate();
    bridge->ShowSystemMsgWindow("Tips", "text");
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(cap.Contains(engine::LogType::Log, "message box: Tips: text"));
}

TEST_F(SDKBridgeTest, BaseBridgeAnswersAsARunWithoutHost) {
    // Added directly instead of through Instance(), which would give the desktop subclass and hide
    // the base answers.
    auto* bridge = engine::GameObject::Create("bridge")->AddComponent<SDKManager>();
    EXPECT_EQ(bridge->GetAppVersion(), "editor_ver");
    EXPECT_EQ(bridge->GetSDKVersion(), "no sdk");
    EXPECT_EQ(bridge->GetEnterType(), 1);
    EXPECT_TRUE(bridge->isCanCreateVideo());
    EXPECT_FALSE(bridge->GetPushState());
    EXPECT_FALSE(bridge->IsCanShowBanner());
    EXPECT_FALSE(bridge->IsCanShowInterstitialAD("null"));
    EXPECT_FALSE(bridge->ShowInterstitialAD("null", 1, 2));
    EXPECT_FALSE(bridge->ShowOrHideBannerAD(true, SDK::SDKTargetLayout::ADPOS_TOP));
    EXPECT_FALSE(bridge->ShowOrHideBNativeBannerAD(true, SDK::SDKTargetLayout::ADPOS_TOP));
    EXPECT_FALSE(bridge->IsCanPlayVideo("null"));
    EXPECT_FALSE(bridge->ShowRewardVideo("null"));
    EXPECT_FALSE(bridge->OpenApp("fb://"));
    EXPECT_TRUE(bridge->TryGetAppOpenURLParam().empty());
    EXPECT_TRUE(bridge->GetDeepLinkInfo().empty());
    // The text depends on the machine, so only its presence can be checked.
    EXPECT_FALSE(bridge->GetOSVersion().empty());
    // Mail and rating do nothing without a host, and every share fails at once.
    bridge->SendEMail("a@b.c", "t", "c");
    bridge->TurnToRate();
    EXPECT_TRUE(launched.empty());
    std::vector<SDK::ShareResult> results;
    bridge->ShareVideo("v.mp4", [&](SDK::ShareResult r) { results.push_back(r); });
    bridge->SharePicture("p.png", [&](SDK::ShareResult r) { results.push_back(r); });
    // A share without a callback is accepted and adds nothing, hence two results for three calls.
    // No frame is run in between, so the base bridge must answer inside the call itself.
    bridge->ShareVideo("v.mp4", nullptr);
    EXPECT_EQ(results,
              (std::vector<SDK::ShareResult>{SDK::ShareResult::Failed, SDK::ShareResult::Failed}));
}

TEST_F(SDKBridgeTest, ABridgeInTheSceneIsKeptAndNoneIsGivenAfterDestroy) {
    FakeSDK* fake = InstallFake();
    EXPECT_EQ(SDKManager::Instance(), fake);
    // Still one bridge: Instance() adopted the fake and did not make another beside it.
    EXPECT_EQ(engine::Scene::FindObjectsOfType<SDKManager>().size(), 1u);

    // From here on fake dangles. The singleton also remembers that it was destroyed and returns
    // null instead of making a new bridge, which is why tests that need several bridges call
    // Application::ResetForTests() in between.
    engine::DestroyImmediate(fake->gameObject());
    engine::LogCapture cap;
    EXPECT_EQ(SDKManager::Instance(), nullptr);
    EXPECT_TRUE(cap.Contains(engine::LogType::Warning,
                             "SDK::SDKManager singleton already destroyed! returning null."));
    // The game's actions accept a bridge that is gone.
    GameHelper::GotoComment();
    // This text is well formed and would open its link if there were a bridge, so the empty launch
    // list below means something.
    GameHelper::OpenFaceBook("1|vividot|https://example.com");
    GameHelper::GotoEmail_ContactUs();
    EXPECT_TRUE(launched.empty());
}

TEST_F(SDKBridgeTest, GotoCommentAsksForTheRatingPageAndLogs) {
    FakeSDK* fake = InstallFake();
    engine::LogCapture cap;
    GameHelper::GotoComment();
    EXPECT_EQ(fake->calls, std::vector<std::string>{"rate"});
    EXPECT_TRUE(cap.Contains(engine::LogType::Log, "go to comment!"));
}

TEST_F(SDKBridgeTest, OpenFaceBookParsesThePageText) {
    // The app page opens only if the app is installed and the first field of the text equals this
    // id. So 77 goes to the web link even with the app installed.
    SDK::SDKDefine::SetFacebookPageId("4242");
    struct Case {
        const char* text;
        bool installed;
        const char* opened;  // empty: nothing opened
        const char* error;   // empty: no error line
    };
    // The text has three fields parted by bars, with the page id first and the web link last. An
    // empty text or one without bars is an error, but an empty link is not: without the app,
    // "4242|vividot|" opens nothing and logs no error.
    const Case cases[] = {
        {"", false, "", "SDKManager: TurnToFaceBook(): url is empty !"},
        {"4242https://example.com", false, "",
         "SDKManager: TurnToFaceBook(): url is incorrect! url = 4242https://example.com"},
        {"4242|vividot|https://example.com/p", false, "https://example.com/p", ""},
        {"4242|vividot|https://example.com/p", true, "fb://page/4242", ""},
        {"77|vividot|https://example.com/p", true, "https://example.com/p", ""},
        {"4242|vividot|", false, "", ""},
        {"4242|vividot|", true, "fb://page/4242", ""},
        // Without an id there is no page to open in the app.
        {"|vividot|https://example.com/p", true, "https://example.com/p", ""},
    };
    for (const Case& c : cases) {
        // Drops the previous row's bridge, so that Instance() finds the new fake with its empty
        // call list.
        engine::Application::ResetForTests();
        FakeSDK* fake = InstallFake();
        fake->facebookInstalled = c.installed;
        engine::LogCapture cap;
        GameHelper::OpenFaceBook(c.text);
        std::vector<std::string> expected;
        // If nothing should be opened, expected stays empty and the comparison below also proves
        // that OpenURL was not reached.
        if (*c.opened != '\0') {
            expected.push_back(std::string("open:") + c.opened);
            EXPECT_TRUE(
                cap.Contains(engine::LogType::Log, std::string("open fb by url = ") + c.opened))
                << c.text;
        }
        EXPECT_EQ(fake->calls, expected) << c.text;
        if (*c.error != '\0') {
            EXPECT_TRUE(cap.Contains(engine::LogType::Error, c.error)) << c.text;
        } else {
            EXPECT_EQ(cap.Count(engine::LogType::Error), 0u) << c.text;
        }
    }
}

TEST_F(SDKBridgeTest, DesktopOpensOnlyWebLinksFromThePageText) {
    SDKManager* bridge = SDKManager::Instance();
    bridge->TurnToFaceBook("1|vividot|https://example.com/page?a=1");
    ASSERT_EQ(launched.size(), 1u);
    // The link stays one argument exactly as written, query included.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.com/page?a=1"}));

    engine::LogCapture cap;
    bridge->TurnToFaceBook("1|vividot|file:///etc/passwd");
    bridge->TurnToFaceBook("1|vividot|$(touch /tmp/x)");
    // Neither the file link nor the shell text reached the launcher, and each logged one error of
    // its own.
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_EQ(cap.Count(engine::LogType::Error), 2u);
}

TEST_F(SDKBridgeTest, ContactEmailTakesTheConfiguredTexts) {
    const std::map<int32_t, std::string> config = {
        {1000, "help@example.com"}, {1002, "Hi & bye?"}, {1003, "line 1\nline 2&cc=x@evil.com"}};
    // Id 1000 becomes the address, 1002 the subject and 1003 the body. An id not in the map gives
    // no value, which is different from an empty text.
    GameHelper::SetGlobalConfigSource([&](int32_t id) -> std::optional<std::string> {
        auto it = config.find(id);
        return it == config.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    // The desktop sends the body pattern unformatted, percent-encoded into a mailto link.
    SDKManager::Instance();
    GameHelper::GotoEmail_ContactUs();
    ASSERT_EQ(launched.size(), 1u);
    // Percent-encoding keeps each text inside its own field. The body's & becomes %26 and its =
    // becomes %3D, so "&cc=" remains part of the body and does not add a recipient; the line break
    // becomes %0A.
    EXPECT_EQ(launched[0],
              (std::vector<std::string>{"xdg-open",
                                        "mailto:help%40example.com?subject=Hi%20%26%20bye%3F"
                                        "&body=line%201%0Aline%202%26cc%3Dx%40evil.com"}));
}

TEST_F(SDKBridgeTest, ContactEmailReachesTheBridgeEvenWithoutConfiguration) {
    FakeSDK* fake = InstallFake();
    GameHelper::SetGlobalConfigSource([](int32_t id) -> std::optional<std::string> {
        if (id == 1000) {
            return "a@b.c";
        }
        return std::nullopt;
    });
    GameHelper::GotoEmail_ContactUs();
    // With no source at all the mail is still requested, with all three parts empty.
    GameHelper::SetGlobalConfigSource(nullptr);
    GameHelper::GotoEmail_ContactUs();
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"mail:a@b.c||", "mail:||"}));
}

class SDKBridgeFilesTest : public SDKBridgeTest {
protected:
    void SetUp() override {
        SDKBridgeTest::SetUp();
        engine::Paths::SetPersistentDataPath(m_dir.Path());
        engine::PlayerPrefs::UseFolder(m_dir.Path() / "prefs");
    }
    void TearDown() override {
        // Also static: left in place, the version source would reach into later tests.
        Game::FileHelper::SetAppVersionSource(nullptr);
        engine::PlayerPrefs::UseFolder({});
        engine::Paths::SetPersistentDataPath({});
        SDKBridgeTest::TearDown();
    }
    static void Put(const fs::path& file) {
        // An output stream does not create missing folders, so the parents come first.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }

    // As a member it outlives TearDown, so the paths are already turned away from the folder when
    // it is destroyed.
    engine_test::TempFolder m_dir;
};

TEST_F(SDKBridgeFilesTest, AddActiveDayCountsAndTellsTheNewCount) {
    FakeSDK* fake = InstallFake();
    // With an argument the function sets the count, without one it reads it.
    Game::GlobalData::activeDayCount(3);
    GameHelper::AddActiveDay(2);
    EXPECT_EQ(Game::GlobalData::activeDayCount(), 5);
    // 5 + 2147483647 does not fit in 32 bits; the count stops at the largest value instead of
    // wrapping to a negative one.
    GameHelper::AddActiveDay(2147483647);
    EXPECT_EQ(Game::GlobalData::activeDayCount(), 2147483647);
    // The message names the amount asked for, not the amount gained: the second one says
    // 2147483647 although the count started at 5.
    EXPECT_EQ(fake->calls, (std::vector<std::string>{
                               "box:Tips|增加活跃天数2天，当前活跃天数为5",
                               "box:Tips|增加活跃天数2147483647天，当前活跃天数为2147483647"}));
}

TEST_F(SDKBridgeFilesTest, ClearTempCacheFileEmptiesTheThreeCachesAndKeepsThem) {
    const std::string caches[] = {Game::PathDefine::TempDataFolderPath(),
                                  Game::PathDefine::VideoRecordFrameCacheFolderPath(),
                                  Game::PathDefine::VideoCacheFolderPath()};
    for (const std::string& folder : caches) {
        Put(fs::path(folder) / "a.tmp");
        // Two levels down, so that deleting only the top-level files would not pass.
        Put(fs::path(folder) / "deep" / "deeper" / "b.png");
    }
    // Saved pictures lie outside the three caches and must survive the clearing.
    const fs::path kept = fs::path(Game::PathDefine::PicSaveFolderPath()) / "pic_1.json";
    Put(kept);

    engine::LogCapture cap;
    GameHelper::ClearTempCacheFile();
    for (const std::string& folder : caches) {
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
        EXPECT_TRUE(fs::is_empty(folder)) << folder;
    }
    EXPECT_TRUE(fs::exists(kept));
    // Clearing again, or with the caches missing, is quiet.
    fs::remove_all(caches[1]);
    GameHelper::ClearTempCacheFile();
    // The capture has been open since before the first clearing, so this covers both runs.
    EXPECT_EQ(cap.Count(engine::LogType::Error), 0u);
}

struct VersionedRecord {
    std::string appVersion;
    int dataVersion = -1;
    std::string picNameID;
};
JSONUTIL_FIELDS(VersionedRecord, appVersion, dataVersion, picNameID)

TEST_F(SDKBridgeFilesTest, ProgressFilesCarryTheBridgesAppVersion) {
    fs::create_directories(Game::PathDefine::PicSaveFolderPath());
    for (const std::string& expected : {SDK::AppBuildVersion(), std::string("9.9.9")}) {
        // Each pass needs its own bridge. The first installs none and so gets the desktop bridge
        // with the build version; the second finds the fake with 9.9.9.
        engine::Application::ResetForTests();
        if (expected == "9.9.9") {
            InstallFake();
        }
        SDK::ConnectBridgeToGame();
        // The version starts empty, so the value loaded below can only have been filled in while
        // saving.
        VersionedRecord record{"", 0, "pic_1"};
        ASSERT_TRUE(Game::FileHelper::SavePicData(&record));
        auto loaded = Game::FileHelper::LoadPicSaveData<VersionedRecord>("pic_1");
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->appVersion, expected);
    }
}

}  // namespace
