// The ad gate over a stepped clock: the configuration's switch, unlock time, picture counts and
// entry code decide whether and when interstitials show; a configuration read locks it again;
// the rewarded-video cool-down and the back-to-app table come from the configuration too.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/ExtraConfigManager.h"
#include "game/common/GamePrefs.h"
#include "game/common/GameResponse.h"
#include "platform/AdManager.h"
#include "platform/FakeAdHost.h"
#include "platform/GameAdEnableChecker.h"
#include "platform/SDK_Desktop.h"
#include "runtime/MainLoop.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace Tintwork {
namespace {

using Gate = GameAdEnableChecker;
using ShowType = GameAdEnableChecker::InterstitialADShowType;
using TimeTable = GameAdEnableChecker::InterstitialTimeIntervalConfig;

class GameAdEnableCheckerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseFolder(m_dir.Path());
        Game::Loop::MainLoop::Init();
        AdManager::CooldownTime_Video = -1;
        // The store lives for the whole process: every test starts from its defaults.
        Config().InitDefaultConfig();
        Config().AddConfig_NoSubKey(Gate::kTimeIntervalKey, "");
        bridge =
            engine::GameObject::Create("(singleton)SDKManager")->AddComponent<SDK::SDK_Desktop>();
        host = std::make_shared<SDK::FakeAdHost>(SDK::FakeAdHost::Settings{});
        bridge->SetAdHost(host);
    }
    void TearDown() override {
        Config().InitDefaultConfig();
        AdManager::CooldownTime_Video = -1;
        EngineTest::TearDown();
        engine::PlayerPrefs::UseFolder({});
    }
    static ExtraConfigManager& Config() { return ExtraConfigManager::Instance(); }
    // The ad server's configuration, as the host sends it.
    static void ServerSends(const SDK::SDKManager::ServerConfig& config) {
        Config().OnSDKReceiveServerConfig(&config);
    }
    static void StartPicture() {
        Hub::Raise(GameResponse::Paint::onPaintInitFinish, PaintInitFinishArgs{.picNameID = "p"});
    }
    static void FinishPicture() {
        Hub::Raise(GameResponse::Paint::onFinishAllPaint, FinishAllPaintArgs{.picNameID = "p"});
    }
    // Steps the clocks by whole half seconds.
    static void Seconds(float s) { Frames(static_cast<int>(s * 2 + 0.5f), 0.5f); }

    engine_test::TempFolder m_dir;
    SDK::SDK_Desktop* bridge = nullptr;
    std::shared_ptr<SDK::FakeAdHost> host;
};

TEST_F(GameAdEnableCheckerTest, DecisionsOverCountersTimeAndEntryCode) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> adControl;  // over the built-in defaults
        int starts;
        int finishes;
        float seconds;
        bool unlocked;
        bool enabled;  // isAdEnable
        bool onEnter;  // a picture start shows one
        bool onExit;   // leaving a picture may show one
        int showType;
    };
    const Case cases[] = {
        {"defaults, nothing yet", {}, 0, 0, 10, false, false, false, false, 1},
        {"defaults, first start", {}, 1, 0, 0, true, true, true, false, 1},
        {"defaults, first finish", {}, 0, 1, 0, true, true, true, false, 1},
        {"defaults, unlock time not passed", {}, 0, 0, 299.5f, false, false, false, false, 1},
        {"defaults, unlock time passed", {}, 0, 0, 300.5f, true, true, true, false, 1},
        {"three starts needed, two made",
         {{"StartPic", "3"}},
         2,
         0,
         0,
         false,
         false,
         false,
         false,
         1},
        {"three starts needed, three made",
         {{"StartPic", "3"}},
         3,
         0,
         0,
         true,
         true,
         true,
         false,
         1},
        {"finishes counted apart from starts",
         {{"StartPic", "9"}, {"FirstPic", "2"}},
         3,
         1,
         0,
         false,
         false,
         false,
         false,
         1},
        {"two finishes",
         {{"StartPic", "9"}, {"FirstPic", "2"}},
         0,
         2,
         0,
         true,
         true,
         true,
         false,
         1},
        {"short unlock time", {{"OnTime", "20"}}, 0, 0, 21, true, true, true, false, 1},
        {"switched off", {{"Switch", "0"}}, 5, 5, 400, true, false, false, false, 1},
        {"switch not 1", {{"Switch", "yes"}}, 1, 0, 0, true, false, false, false, 1},
        {"entry 1: on exit", {{"Entry", "1"}}, 1, 0, 0, true, true, false, true, 2},
        {"entry 2: both", {{"Entry", "2"}}, 1, 0, 0, true, true, true, true, 3},
        {"entry -1: never", {{"Entry", "-1"}}, 1, 0, 0, true, true, false, false, 0},
        {"entry 7: on enter", {{"Entry", "7"}}, 1, 0, 0, true, true, true, false, 1},
        {"unreadable counts keep the defaults",
         {{"StartPic", "two"}, {"Entry", "1x"}, {"OnTime", ""}},
         1,
         0,
         0,
         true,
         true,
         true,
         false,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::ResetForTests();
        Game::Loop::MainLoop::Init();
        Config().InitDefaultConfig();
        for (const auto& [key, value] : c.adControl) {
            Config().AddConfig(Gate::kInterstitialSection, key, value);
        }
        auto* bridgeHere =
            engine::GameObject::Create("(singleton)SDKManager")->AddComponent<SDK::SDK_Desktop>();
        host = std::make_shared<SDK::FakeAdHost>(SDK::FakeAdHost::Settings{});
        bridgeHere->SetAdHost(host);
        ASSERT_NE(AdManager::Instance(), nullptr);
        Gate* gate = Gate::Instance();
        ASSERT_NE(gate, nullptr);
        for (int i = 0; i < c.starts; ++i) {
            StartPicture();
        }
        for (int i = 0; i < c.finishes; ++i) {
            FinishPicture();
        }
        Seconds(c.seconds);
        EXPECT_EQ(gate->unlocked(), c.unlocked);
        EXPECT_EQ(gate->isAdEnable(), c.enabled);
        EXPECT_EQ(gate->shouldShowInterstitialAD_OnExit(), c.onExit);
        EXPECT_EQ(static_cast<int>(gate->GetInterstitialADShowType()), c.showType);
        EXPECT_EQ(gate->enterPicCount(), c.starts);
        EXPECT_EQ(gate->finishPicCount(), c.finishes);

        // The start of the next picture shows an interstitial only when the gate says so.
        const int shown = host->interstitialsShown();
        EXPECT_EQ(gate->TryShowInterstitialAD_OnEnter(), c.onEnter);
        EXPECT_EQ(host->interstitialsShown(), shown + (c.onEnter ? 1 : 0));
        EXPECT_EQ(AdManager::IsInInterstitial(), c.onEnter);
    }
}

TEST_F(GameAdEnableCheckerTest, EveryConfigurationReadLocksUntilTimeOrTheNextPictureUnlocks) {
    Gate* gate = Gate::Instance();
    Seconds(400);
    ASSERT_TRUE(gate->isAdEnable()) << "unlocked by time";

    // The ad server's configuration arrives: locked at once, unlocked again in the next frame
    // because the run is past its unlock time.
    ServerSends({{"AdControl", "OnTime,300"}});
    EXPECT_FALSE(gate->isAdEnable());
    Frames(1, 0.5f);
    EXPECT_TRUE(gate->isAdEnable());

    // A later unlock time: counts unlock the gate, and after the next read the next qualifying
    // picture does again (the counters are never reset).
    ServerSends({{"AdControl", "OnTime,5000,StartPic,2"}});
    EXPECT_FALSE(gate->isAdEnable());
    Seconds(10);
    EXPECT_FALSE(gate->isAdEnable());
    StartPicture();
    EXPECT_FALSE(gate->isAdEnable());
    StartPicture();
    EXPECT_TRUE(gate->isAdEnable());
    gate->RefreshConfig();
    EXPECT_FALSE(gate->isAdEnable());
    StartPicture();
    EXPECT_TRUE(gate->isAdEnable());
    EXPECT_EQ(gate->enterPicCount(), 3);

    // The store keeps the unlock time, so any later read locks too; switched off, an unlocked
    // gate still shows nothing.
    ServerSends({{"AdControl", "Switch,0"}});
    EXPECT_FALSE(gate->unlocked());
    StartPicture();
    EXPECT_TRUE(gate->unlocked());
    EXPECT_FALSE(gate->isAdEnable());
    EXPECT_FALSE(gate->TryShowInterstitialAD_OnEnter());
}

TEST_F(GameAdEnableCheckerTest, RewardedVideoCooldownComesFromTheConfiguration) {
    Gate::Instance();
    EXPECT_EQ(AdManager::CooldownTime_Video, 30) << "the built-in default";
    ServerSends({{"RewardAdControl", "Switch,0,Time,5"}});
    EXPECT_EQ(AdManager::CooldownTime_Video, 5);
    ServerSends({{"RewardAdControl", "Time,soon"}});
    EXPECT_EQ(AdManager::CooldownTime_Video, 5) << "an unreadable time changes nothing";

    // A video through the fake host: after the return, none for 5 s of game time.
    AdManager::Instance();
    std::vector<bool> told;
    AdManager::AddVideoStateChangedListener([&](bool available) { told.push_back(available); });
    std::vector<bool> paid;
    AdManager::WatchVideoAD([&](bool ok) { paid.push_back(ok); });
    Seconds(4);  // covered for 2 s from the first frame, then the answer arrives
    ASSERT_EQ(paid, std::vector<bool>{true});
    EXPECT_TRUE(AdManager::IsVideoInCooldown());
    EXPECT_EQ(told, std::vector<bool>{false});
    Seconds(3);  // 4.5 s of the cool-down
    EXPECT_FALSE(AdManager::CanWatchVideoAD());
    Seconds(1);
    EXPECT_TRUE(AdManager::CanWatchVideoAD());
    EXPECT_EQ(told, (std::vector<bool>{false, true}));

    ServerSends({{"RewardAdControl", "Time,0"}});
    AdManager::WatchVideoAD(nullptr);
    Seconds(3);
    EXPECT_EQ(AdManager::lastReturnType(), AdManager::ReturnType::Video);
    EXPECT_FALSE(AdManager::IsVideoInCooldown()) << "0: no cool-down";
    EXPECT_TRUE(AdManager::CanWatchVideoAD());
}

TEST_F(GameAdEnableCheckerTest, BackToAppTableIsReadFromItsText) {
    using Rows = std::vector<std::vector<float>>;
    struct Case {
        const char* text;
        std::optional<Rows> entries;  // none: no table at all
    };
    const Case cases[] = {
        {"", std::nullopt},
        {"0;100;30|100;200;60", Rows{{0, 100, 30}, {100, 200, 60}}},
        {"||0;10;5;||+20;30;7|", Rows{{0, 10, 5}, {20, 30, 7}}},
        {"a;1;2|1;2|1;2;3;4|1.5;2;3", Rows{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<TimeTable> table = TimeTable::Create(c.text);
        ASSERT_EQ(table.has_value(), c.entries.has_value());
        if (!table) {
            continue;
        }
        Rows got;
        for (const TimeTable::ConfigInfo& info : table->m_ConfigInfoList) {
            got.push_back({info.startTime, info.endTime, info.backDuration});
        }
        EXPECT_EQ(got, *c.entries);
    }

    const std::optional<TimeTable> table = TimeTable::Create("0;100;30|100;200;60|50;300;90");
    struct Lookup {
        float now;
        float back;
    };
    for (const Lookup& l : {Lookup{0, 30}, Lookup{99.5f, 30}, Lookup{100, 60}, Lookup{250, 90},
                            Lookup{1000, 90}, Lookup{-5, 90}}) {
        SCOPED_TRACE(l.now);
        float back = 0;
        EXPECT_TRUE(table->TryGetBackDuration(l.now, back));
        EXPECT_EQ(back, l.back);
    }
    float back = 0;
    EXPECT_FALSE(TimeTable::Create("x")->TryGetBackDuration(10, back));
    EXPECT_EQ(back, -1);
}

TEST_F(GameAdEnableCheckerTest, BackDurationFromTheTableOnlyEverDecreases) {
    using Game::GamePrefs;
    const char* key = Game::PrefKeys::AdBackDuration;
    Gate* gate = Gate::Instance();
    EXPECT_EQ(gate->GetBackDuration_ShouldPlayAD(), 300) << "no table, nothing stored: OffTime";
    GamePrefs::SetInt(key, 120);
    EXPECT_EQ(gate->GetBackDuration_ShouldPlayAD(), 120) << "no table: the stored value";
    GamePrefs::DeleteKey(key);

    // Defaults announce nothing new: the table is read only from the server's configuration.
    Config().AddConfig_NoSubKey(Gate::kTimeIntervalKey, "0;100;60|100;1000;45");
    Config().InitDefaultConfig();
    EXPECT_FALSE(gate->timeIntervalConfig().has_value());
    ServerSends({{"timeInterval_interstitial", "0;100;60|100;1000;90|1000;2000;30"}});
    ASSERT_TRUE(gate->timeIntervalConfig().has_value());

    EXPECT_EQ(gate->GetBackDuration_ShouldPlayAD(), 60);
    EXPECT_EQ(GamePrefs::GetInt(key, 0), 60);
    Seconds(150);  // game time 150: the table says 90, the stored 60 stays
    EXPECT_EQ(gate->GetBackDuration_ShouldPlayAD(), 60);
    Seconds(900);  // game time 1050: 30 is stored
    EXPECT_EQ(gate->GetBackDuration_ShouldPlayAD(), 30);
    EXPECT_EQ(GamePrefs::GetInt(key, 0), 30);

    ASSERT_TRUE(gate->isAdEnable());
    EXPECT_FALSE(gate->CanPlayAD_OnBackToApp(29.5f));
    EXPECT_TRUE(gate->CanPlayAD_OnBackToApp(30));

    // A text without entries replaces the table; the stored value answers.
    ServerSends({{"timeInterval_interstitial", "1;2|x;y;z"}});
    ASSERT_TRUE(gate->timeIntervalConfig().has_value());
    EXPECT_TRUE(gate->timeIntervalConfig()->m_ConfigInfoList.empty());
    EXPECT_EQ(gate->GetBackDuration_ShouldPlayAD(), 30);
    GamePrefs::DeleteKey(key);
    EXPECT_EQ(gate->GetBackDuration_ShouldPlayAD(), 300);
}

}  // namespace
}  // namespace Tintwork
