/*
 * Exercises the static helpers that stand between game code and the data managers, in both states
 * they can meet. Before the managers exist each call must give a neutral answer without creating
 * one; once MakeManagers has run, calls are passed on to the proxies and return the data filled in
 * there. Because that step creates process-wide managers, the neutral half of the table has to run
 * first. The remaining tests cover callbacks, purchase requests, number shortening and the click
 * cool-down, under a fixture that pins the clock and the storage folder.
 */
#include "game/common/DataHelper.h"

#include "data/DataManager.h"
#include "data/config/DataExtension.h"
#include "data/dynamic/DynamicDataManager.h"
#include "data/proxies/DailyDataProxy.h"
#include "data/proxies/GuidePicConfigProxy.h"
#include "data/proxies/LanguageProxy.h"
#include "data/proxies/RandomConfigProxy.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/GamePrefs.h"
#include "game/common/PlayerMissionData.h"
#include "game/common/UIResponse.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Tintwork;
using Tintwork::DataHelper;
using Tintwork::DynamicDataHelper;
using Slot = FD::DataManager::Slot;

// 2026-03-10 21:15:30 UTC: the device's clock (the tests run with TZ=UTC).
constexpr int64_t kDeviceNow = 1773177330;

// Gives each test its own temporary storage folder and a fixed wall clock, and can build the
// managers on request. Tests that want the state before start-up simply do not call MakeManagers
// yet.
class DataHelperTest : public testing_support::EngineTest {
protected:
    // The folder and the clock are set before any manager can be created, so whatever is loaded or
    // saved later uses the temporary folder and the fixed time.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetPersistentDataPath(m_folder.Path());
        engine::PlayerPrefs::UseFolder(m_folder.Path());
        engine::Time::SetWallClock(
            [] { return std::chrono::system_clock::time_point(std::chrono::seconds(kDeviceNow)); });
        // The cool-down is kept behind static calls, not in the fixture, so a tap accepted in one
        // test could otherwise block the first tap of the next.
        DataHelper::ResetClickCoolDownForTests();
    }
    // The storage paths are reset only after the base class has torn down, so they still point at
    // the temporary folder while that runs. The folder itself is a member and outlives this
    // method.
    void TearDown() override {
        FD::DataExtension::ClearContext();
        engine::Time::SetWallClock(nullptr);
        EngineTest::TearDown();
        engine::PlayerPrefs::UseFolder({});
        engine::Paths::SetPersistentDataPath({});
    }

    // The data manager with the proxies the table reads, filled from one set of tables.
    void MakeManagers() {
        auto daily = std::make_shared<DailyConfig>();
        daily->picNameID = "daily_1";
        daily->date = DateTime::Make(2026, 3, 10);
        m_tables.dailyDatas = {daily};
        // The first text holds a backslash followed by the letter n, two characters, which the
        // helper must turn into a line break. The second is empty, to tell an empty setting from a
        // missing one.
        m_tables.globalDatas = {GlobalConfig{2001, "a\\nb"}, GlobalConfig{5, ""}};
        // A single sale entry makes the random pick predictable: it can only be the one with id 1.
        m_tables.randomDatas =
            std::vector<RandomConfig>{RandomConfig{1, RandomConfigType::sale, 10, 0.8f, 3}};
        m_tables.GuidePicDatas = {GuidePicConfig{"default", "guide_pic"}};
        LanguageData hello;
        // The id has the shape theme, picture, "enter", joined by underscores, which is what the
        // theme description lookup must put together from "winter" and "pic1".
        hello.id = "winter_pic1_enter";
        hello.c_english = "Snow falls";
        m_tables.languageDatas = {hello};

        // Fixes "today" to the date of the one calendar entry. The context is set before the
        // manager is created and the proxies load.
        FD::DataExtensionContext context;
        context.today = [] { return std::optional<DateTime>(DateTime::Make(2026, 3, 10)); };
        FD::DataExtension::SetContext(context);
        engine::LogCapture quiet;
        // Instance creates the manager when there is none, unlike InstanceNotAutoCreate. After
        // this line the neutral answers can no longer be tested in the same test.
        FD::DataManager* manager = FD::DataManager::Instance();
        ASSERT_NE(manager, nullptr);
        // The proxies receive a way to reach m_tables, not a copy of it, so the tables have to
        // stay alive for as long as a proxy may ask for them.
        auto tables = [this]() -> const TotalConfigData* { return &m_tables; };
        // These three proxies already belong to the manager and are loaded in place. The four
        // below are built here, loaded, and then handed over.
        manager->globalDataProxy()->LoadFrom(&m_tables);
        manager->playerDataProxy()->Load();
        manager->speGlDataProxy()->Load();
        auto random = std::make_unique<FD::RandomConfigProxy>(tables);
        auto calendar = std::make_unique<FD::DailyDataProxy>(tables);
        auto guide = std::make_unique<FD::GuidePicConfigProxy>(tables);
        FD::LanguageProxy::Sources languageSources;
        languageSources.tables = tables;
        // With no resource text to offer and English as the system language, the table's single
        // English entry is the source of the texts the rows expect.
        languageSources.resourceText = [](const std::string&) { return std::nullopt; };
        languageSources.systemLanguage = [] { return SystemLanguage::English; };
        auto language = std::make_unique<FD::LanguageProxy>(languageSources);
        // Loading goes through raw pointers while the unique_ptrs still own the proxies. It has to
        // come before InstallProxy, because moving a unique_ptr into that call leaves the local
        // one null.
        for (FD::DataProxy* proxy : std::initializer_list<FD::DataProxy*>{
                 random.get(), calendar.get(), guide.get(), language.get()}) {
            proxy->Load();
        }
        ASSERT_TRUE(manager->InstallProxy(Slot::RandomConfig, std::move(random)));
        ASSERT_TRUE(manager->InstallProxy(Slot::DailyData, std::move(calendar)));
        ASSERT_TRUE(manager->InstallProxy(Slot::GuidePicConfig, std::move(guide)));
        ASSERT_TRUE(manager->InstallProxy(Slot::Language, std::move(language)));

        FD::PlayerDataProxy* player = manager->playerDataProxy();
        // The figures from here on are the ones the forwarded checks expect: 4 hints, 2 videos,
        // activity 17 and 1234 pencils.
        player->HintCount(4);
        player->PopVideoCount(2);
        PlayerMissionData& missions = *player->missionData();
        missions.activity = 17;
        // Fills the optional list in place with three default elements, so the reward list is
        // present and has size 3.
        missions.rewardBoxList.emplace(3);
        missions.salePicList = std::vector<SalePictureInfo>{{"sale_pic", 0.9f}};
        ASSERT_TRUE(manager->speGlDataProxy()->SetToken(TokenType::pencil, 1234));
        // The dynamic data manager is a separate singleton and is created here by asking for it.
        ASSERT_NE(FD::DynamicDataManager::Instance(), nullptr);
    }

    // GoogleTest builds a new fixture object for each test, so no test sees files saved by
    // another.
    engine_test::TempFolder m_folder;
    // Backing store for the proxies made in MakeManagers. It stays empty until that method fills
    // it.
    TotalConfigData m_tables;
};

// Every row is asked twice: before start-up made the managers (the neutral answer, and no
// manager is created on the way), then with the managers and their proxies (the proxy's
// answer).
TEST_F(DataHelperTest, NeutralWithoutManagersAndForwardedWithThem) {
    using FD::PlayerSettingType;
    // One helper or group of helpers with its two sets of checks. Both functions must be filled
    // in, since calling an empty std::function throws.
    struct Row {
        const char* name;
        std::function<void()> neutral;
        std::function<void()> forwarded;
    };
    const std::vector<Row> rows = {
        {"hint count", [] { EXPECT_EQ(DataHelper::GetAwardHintCount(), -1); },
         [] {
             // A count of -3 is raised to 0, so a stored count does not go negative. That keeps it
             // distinct from -1, the answer given when there is no manager.
             EXPECT_EQ(DataHelper::GetAwardHintCount(), 4);
             DataHelper::SetAwardHintCount(-3);
             EXPECT_EQ(DataHelper::GetAwardHintCount(), 0);
         }},
        {"paint-pot videos", [] { EXPECT_EQ(DataHelper::GetPopVideoCount(), -1); },
         [] { EXPECT_EQ(DataHelper::GetPopVideoCount(), 2); }},
        {"ad pictures",
         [] {
             // Without a manager the increment is dropped, and the count answers 0 here, not the
             // -1 used for hints and videos.
             DataHelper::ADCatCount_Add_One();
             EXPECT_EQ(DataHelper::GetADCatCount(), 0);
         },
         [] {
             // Compares with the value read just before, because MakeManagers does not set this
             // count.
             const int before = DataHelper::GetADCatCount();
             DataHelper::ADCatCount_Add_One();
             EXPECT_EQ(DataHelper::GetADCatCount(), before + 1);
         }},
        {"my pictures",
         [] {
             EXPECT_FALSE(DataHelper::GetAllMyPic().has_value());
             EXPECT_EQ(DataHelper::GetOnePicInMyPic("animal_01"), nullptr);
             EXPECT_FALSE(DataHelper::IsPictureHasPainted("animal_01"));
             EXPECT_FALSE(DataHelper::IsPictureHasFinished("animal_01"));
             EXPECT_FALSE(DataHelper::GetAllCollectedEventIds().has_value());
             EXPECT_FALSE(DataHelper::player_IsChristmasCollectionsHasGet("bell"));
         },
         [] {
             // An empty list that is present means the player has no pictures, while no value at
             // all means there was nobody to ask.
             ASSERT_TRUE(DataHelper::GetAllMyPic().has_value());
             EXPECT_TRUE(DataHelper::GetAllMyPic()->empty());
         }},
        {"pencils",
         [] {
             EXPECT_EQ(DataHelper::GetToken(TokenType::pencil), 0);
             EXPECT_FALSE(DataHelper::AddToken(TokenType::pencil, 5));
             // The write reports false, so a caller can tell that nothing was stored.
             EXPECT_FALSE(DataHelper::SetToken(PriceType::pencil, 5));
             EXPECT_EQ(DataHelper::GetTokenShowStr(TokenType::pencil), "0");
         },
         [] {
             EXPECT_EQ(DataHelper::GetToken(TokenType::pencil), 1234);
             // Tokens can be addressed by TokenType or by PriceType, and both pencil values must
             // reach the same balance. PriceType::free has no balance: it reads as 0 and refuses
             // to be set.
             EXPECT_EQ(DataHelper::GetToken(PriceType::pencil), 1234);
             EXPECT_EQ(DataHelper::GetToken(PriceType::free), 0);
             EXPECT_EQ(DataHelper::GetTokenShowStr(TokenType::pencil), "1.2K");
             // Adding 6 to 1234 gives 1240. Taking 2000 away would go below zero, so that call is
             // refused as a whole and the balance stays at 1240.
             EXPECT_TRUE(DataHelper::AddToken(TokenType::pencil, 6));
             EXPECT_FALSE(DataHelper::AddToken(TokenType::pencil, -2000));
             EXPECT_EQ(DataHelper::GetToken(TokenType::pencil), 1240);
             EXPECT_FALSE(DataHelper::SetToken(PriceType::free, 1));
         }},
        {"global settings", [] { EXPECT_FALSE(DataHelper::GetGlobalConfigStr(2001).has_value()); },
         [] {
             EXPECT_EQ(DataHelper::GetGlobalConfigStr(2001), "a\nb");
             // An empty setting is found and returned as empty text, while the unknown id 77 gives
             // no value.
             EXPECT_EQ(DataHelper::GetGlobalConfigStr(5), "");
             EXPECT_FALSE(DataHelper::GetGlobalConfigStr(77).has_value());
         }},
        {"daily tasks",
         [] {
             EXPECT_FALSE(DataHelper::GetCurMission().has_value());
             EXPECT_EQ(DataHelper::GetCurActivity(), 0);
             // Lists and sale entries answer with a null pointer, counts and indexes with 0, so
             // callers have to test the pointer before using it.
             EXPECT_EQ(DataHelper::GetActivityRewardList(), nullptr);
             EXPECT_EQ(DataHelper::GetSalePictureList(), nullptr);
             EXPECT_EQ(DataHelper::GetSalePicture("sale_pic"), nullptr);
             EXPECT_EQ(DataHelper::GetMissionCount(DailyMissionType::piece), 0);
             EXPECT_EQ(DataHelper::GetMissionIndexOfTaskType(3), 0);
         },
         [] {
             EXPECT_TRUE(DataHelper::GetCurMission().has_value());
             EXPECT_EQ(DataHelper::GetCurActivity(), 17);
             ASSERT_NE(DataHelper::GetActivityRewardList(), nullptr);
             EXPECT_EQ(DataHelper::GetActivityRewardList()->value().size(), 3u);
             ASSERT_NE(DataHelper::GetSalePicture("sale_pic"), nullptr);
             // The sale factor 0.9 on a price of 25 gives 22.5, and the expected price is the next
             // whole number, 23.
             EXPECT_EQ(DataHelper::GetSalePicture("sale_pic")->GetSalePrice(25), 23);
         }},
        {"settings",
         [] {
             EXPECT_FALSE(DataHelper::GetPlayerSetting(PlayerSettingType::hide_colored));
             // The neutral answer depends on the setting: music counts as on, hiding coloured
             // parts as off. A write without a manager is lost, so music still reads as on
             // afterwards.
             EXPECT_TRUE(DataHelper::GetPlayerSetting(PlayerSettingType::music));
             DataHelper::SetPlayerSetting(PlayerSettingType::music, false);
             EXPECT_TRUE(DataHelper::GetPlayerSetting(PlayerSettingType::music));
         },
         [] {
             DataHelper::SetPlayerSetting(PlayerSettingType::music, false);
             EXPECT_FALSE(DataHelper::GetPlayerSetting(PlayerSettingType::music));
         }},
        {"random tables",
         [] {
             EXPECT_EQ(DataHelper::GetRandomConfigs(RandomConfigType::sale, false), nullptr);
             EXPECT_FALSE(DataHelper::RandomOneConfig(RandomConfigType::sale).has_value());
         },
         [] {
             ASSERT_NE(DataHelper::GetRandomConfigs(RandomConfigType::sale, true), nullptr);
             EXPECT_EQ(DataHelper::GetRandomConfigs(RandomConfigType::sale, true)->size(), 1u);
             // With one entry in the table the draw has a single possible outcome, so no random
             // seed is needed.
             EXPECT_EQ(DataHelper::RandomOneConfig(RandomConfigType::sale)->c_id, 1);
         }},
        {"calendar",
         [] {
             EXPECT_EQ(DataHelper::GetDailyData(DateTime::Make(2026, 3, 10)), nullptr);
             EXPECT_EQ(DataHelper::GetDailyData("daily_1"), nullptr);
             EXPECT_EQ(DataHelper::GetGenericPicData("daily_1"), nullptr);
             EXPECT_FALSE(DataHelper::GetDailyRange().has_value());
         },
         [] {
             // The entry is stored for midnight but asked for at 18:00: the lookup goes by
             // calendar day and ignores the time.
             ASSERT_NE(DataHelper::GetDailyData(DateTime::Make(2026, 3, 10, 18)), nullptr);
             EXPECT_EQ(DataHelper::GetDailyData(DateTime::Make(2026, 3, 10))->picNameID, "daily_1");
             // The general lookup by picture id also reaches calendar pictures, and the type tells
             // the caller which kind came back.
             ASSERT_NE(DataHelper::GetGenericPicData("daily_1"), nullptr);
             EXPECT_EQ(DataHelper::GetGenericPicData("daily_1")->GetPicDataType(),
                       PicDataType::Daily);
             EXPECT_FALSE(DataHelper::IsDailyPictureHasFinished(DateTime::Make(2026, 3, 10)));
             EXPECT_FALSE(DynamicDataHelper::CheckPicIsChristmasPic("daily_1"));
         }},
        {"tutorial pictures", [] { EXPECT_FALSE(DataHelper::GetGuidePicDefault().has_value()); },
         [] { EXPECT_EQ(DataHelper::GetGuidePicDefault(), "guide_pic"); }},
        {"language",
         [] {
             // The two text lookups report a miss differently: plain localization gives empty
             // text, theme descriptions give no value.
             EXPECT_EQ(DataHelper::GetLocalizationText("winter_pic1_enter"), "");
             EXPECT_FALSE(DataHelper::GetPicUiTheamDesEnter("winter", "pic1").has_value());
         },
         [] {
             EXPECT_EQ(DataHelper::GetLocalizationText("winter_pic1_enter"), "Snow falls");
             // Joins the parts into "winter_pic1_enter" and finds the text. No matching "finish"
             // text was put in the table, and an empty theme name gives no value either.
             EXPECT_EQ(DataHelper::GetPicUiTheamDesEnter("winter", "pic1"), "Snow falls");
             EXPECT_FALSE(DataHelper::GetPicUiTheamDesFinish("winter", "pic1").has_value());
             EXPECT_FALSE(DataHelper::GetPicUiTheamDesEnter("", "pic1").has_value());
         }},
        {"clock",
         [] {
             // Without a manager the time comes from the device clock, which SetUp fixed at
             // 21:15:30.
             EXPECT_EQ(DataHelper::GetNowTime(), DateTime::Make(2026, 3, 10, 21, 15, 30));
             EXPECT_EQ(DataHelper::GetNowTimeExactly(), DateTime::Make(2026, 3, 10, 21, 15, 30));
         },
         [] {
             // Once the managers exist the configuration proxy's time must be used, so the helpers
             // are compared with that proxy and not with the device clock.
             const auto* config = FD::DataManager::InstanceNotAutoCreate()->configProxy();
             EXPECT_EQ(DataHelper::GetNowTime(), config->currentDateTime());
             EXPECT_EQ(DataHelper::GetNowTimeExactly(), config->currentDateTimeExactly());
         }},
        {"interface theme (no theme proxy in either run)",
         [] {
             EXPECT_FALSE(DataHelper::IsInUITheam());
             EXPECT_FALSE(DataHelper::GetCurUiTheamName().has_value());
             // White is the background both without managers and with managers that have no theme
             // proxy.
             EXPECT_EQ(DataHelper::GetCurUITheamBGColor(), engine::Color::White());
         },
         [] { EXPECT_EQ(DataHelper::GetCurUITheamBGColor(), engine::Color::White()); }},
        {"catalogue (no catalogue proxy in either run)",
         [] {
             EXPECT_EQ(DataHelper::GetPicData("animal_01"), nullptr);
             EXPECT_EQ(DataHelper::GetAllPicClass(), nullptr);
             // An index of -1 means not found, which keeps it apart from 0, the first position.
             EXPECT_EQ(DataHelper::GetPicClassConfigIndex("Animals"), -1);
             EXPECT_FALSE(DataHelper::GetAllThemeClass().has_value());
             EXPECT_EQ(DataHelper::GetThemeIndex("winter"), -1);
             EXPECT_EQ(DataHelper::GetPackConfig(1), nullptr);
         },
         [] { EXPECT_EQ(DataHelper::GetPicData("animal_01"), nullptr); }},
        {"seasonal event",
         [] {
             // The neutral period begins in the year 3008, so no realistic current date falls
             // inside it and the event counts as not running.
             const auto range = DynamicDataHelper::GetChristmasDateRange();
             EXPECT_EQ(range.first, DateTime::Make(3008, 1, 1));
             EXPECT_EQ(range.second, DateTime::Make(3108, 1, 1));
             EXPECT_EQ(DynamicDataHelper::GetAllChristmasConfig(), nullptr);
             EXPECT_EQ(DynamicDataHelper::GetChristmasPic("xmas_pic"), nullptr);
             EXPECT_EQ(DynamicDataHelper::GetChristmasConfig_FromPic("xmas_pic"), nullptr);
             EXPECT_FALSE(DynamicDataHelper::CanUnlockChristmasConfig("day_x"));
         },
         [] {
             EXPECT_EQ(DynamicDataHelper::GetAllChristmasConfig(), nullptr) << "not loaded";
             EXPECT_FALSE(DynamicDataHelper::CanUnlockChristmasConfig("day_x"));
         }},
        {"feature list",
         [] {
             EXPECT_FALSE(DynamicDataHelper::GetCurGroupFeaturePicDatas().has_value());
             EXPECT_EQ(DynamicDataHelper::GetAllEventConfig(), nullptr);
             // Without a manager the load request is dropped and its callback does not run, so
             // callers must not wait for it.
             bool called = false;
             DynamicDataHelper::LoadWebFeaturePictureData([&] { called = true; });
             EXPECT_FALSE(called);
         },
         [] {
             ASSERT_TRUE(DynamicDataHelper::GetCurGroupFeaturePicDatas().has_value());
             EXPECT_TRUE(DynamicDataHelper::GetCurGroupFeaturePicDatas()->empty());
             // The answer has two levels: a null pointer means there is no manager, while a valid
             // pointer to an empty optional means the manager has no event configuration yet.
             ASSERT_NE(DynamicDataHelper::GetAllEventConfig(), nullptr);
             EXPECT_FALSE(DynamicDataHelper::GetAllEventConfig()->has_value());
         }},
        {"fixed answers",
         [] {
             EXPECT_EQ(DynamicDataHelper::GetFeaturePicViewCount(), 6);
             EXPECT_EQ(DynamicDataHelper::GetSpecialClassName(), "Features");
             EXPECT_EQ(DataHelper::GetTokenIconName(TokenType::pencil), "pencil_coin");
             // The value 2 is forced in by a cast to show that a token type without an icon name
             // gives no value.
             EXPECT_FALSE(DataHelper::GetTokenIconName(static_cast<TokenType>(2)).has_value());
             // My works without pictures: row 2, not found.
             EXPECT_EQ(DataHelper::GetPicIndexWithEvent("myPaint", "animal_01"), 5);
             EXPECT_EQ(DataHelper::GetPicIndexWithEvent("", "animal_01"), -1);
         },
         [] { EXPECT_EQ(DataHelper::GetPicIndexWithEvent("myPaint", "animal_01"), 5); }},
    };

    // The trace adds the row's name to any failure inside its lambda, whose own line would not
    // show which pass was running.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("without managers: ") + row.name);
        row.neutral();
    }
    // Uses the lookup that does not create, since Instance would make the very object whose
    // absence is being checked.
    EXPECT_EQ(FD::DataManager::InstanceNotAutoCreate(), nullptr);
    EXPECT_EQ(FD::DynamicDataManager::InstanceNotAutoCreate(), nullptr);

    // Must stay between the two loops: any earlier and the neutral answers would be gone, any
    // later and there would be nothing to forward to.
    MakeManagers();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("with managers: ") + row.name);
        row.forwarded();
    }
}

TEST_F(DataHelperTest, LoadsThatDoNothingNeverCallBack) {
    MakeManagers();
    bool called = false;
    DynamicDataHelper::LoadEventData([&] { called = true; });
    DynamicDataHelper::LoadChristmasData([&] { called = true; });
    // Three frames give a postponed callback the chance to show up before the flag is checked.
    Frames(3);
    EXPECT_FALSE(called);
    bool loaded = false;
    // This load does call back, and it does so before returning, as no frame passes between the
    // call and the check.
    DataHelper::LoadPicSaveDataIfNotExist("animal_01", [&](bool ok) { loaded = ok; });
    EXPECT_TRUE(loaded);
}

TEST_F(DataHelperTest, TokenPurchaseRequestsGoOutOnlyWhenHeard) {
    TokenPurchaseProductArgs request;
    request.type = ProductType::pic;
    request.nameId = "animal_01";
    request.tokenNum = 25;
    DataHelper::RequestTokenBuyProduct(request);  // nobody listens: nothing happens

    std::vector<TokenPurchaseProductArgs> heard;
    const auto id = UIResponse::onTokenPurchaseProduct.Add(
        [&](TokenPurchaseProductArgs& args) { heard.push_back(args); });
    engine::LogCapture log;
    DataHelper::RequestTokenBuyProduct(request);
    // Removed before the assertions, because a failing ASSERT leaves the test at once and the
    // event would keep a handler that refers to the local list.
    UIResponse::onTokenPurchaseProduct.Remove(id);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].nameId, "animal_01");
    EXPECT_EQ(heard[0].tokenNum, 25);
    // The log line prints enums as numbers: ProductType::pic appears as 2, and the id and token
    // type, which the request leaves alone, appear as 0.
    EXPECT_TRUE(
        log.Contains("======请求兑换 type:2, id:0, nameId:animal_01, TokenType:0, price:25"));
}

TEST_F(DataHelperTest, ShortNumbersAreCutNeverRounded) {
    struct Case {
        int num;
        const char* text;
    };
    // One decimal is kept and the rest dropped, so 1999 gives 1.9K and 999999 stays at 999.9K
    // instead of becoming 1.0M. Positive numbers are shortened from 1000 on, whereas -999 already
    // becomes -0.9K and -99 is left whole. The smallest int is written as a subtraction because
    // 2147483648 does not fit an int literal.
    for (const Case& c :
         {Case{0, "0"}, Case{999, "999"}, Case{-99, "-99"}, Case{1000, "1.0K"}, Case{1099, "1.0K"},
          Case{1999, "1.9K"}, Case{-999, "-0.9K"}, Case{999999, "999.9K"}, Case{1000000, "1.0M"},
          Case{123456789, "123.4M"}, Case{2147483647, "2.1B"}, Case{-2147483647 - 1, "-2.1B"}}) {
        EXPECT_EQ(DataHelper::ConverIntToKMBStr(c.num), c.text) << c.num;
    }
}

TEST_F(DataHelperTest, GlobalClickCoolDownIsHalfASecondOfGameTime) {
    EXPECT_TRUE(DataHelper::CheckAndSetClickGolalCD());
    Frames(3, 0.1f);  // 0.3 s
    // The refused tap at 0.3 s must not restart the wait. If it did, only 0.2 s would have passed
    // at the next check and that tap would be refused too.
    EXPECT_FALSE(DataHelper::CheckAndSetClickGolalCD());
    Frames(2, 0.1f);  // 0.5 s after the accepted tap
    EXPECT_TRUE(DataHelper::CheckAndSetClickGolalCD());
    // Paused game time does not run the cool-down out.
    engine::Time::SetTimeScale(0);
    // Ten frames of 0.1 s would be twice the cool-down at normal speed, but at time scale 0 they
    // add no game time.
    Frames(10, 0.1f);
    EXPECT_FALSE(DataHelper::CheckAndSetClickGolalCD());
    // Puts normal speed back, since the time scale is engine-wide and not part of this test's own
    // data.
    engine::Time::SetTimeScale(1);
}

}  // namespace
