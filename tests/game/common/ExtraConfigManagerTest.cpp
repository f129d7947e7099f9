/*
 * Runs the extra-config store against a temporary preferences folder, a settable wall clock and a
 * property sink that records what is sent. The fixture's two callbacks append to m_refreshes and
 * m_properties, from which the tests read what was announced and in which order. Input reaches the
 * store through its own calls or through global events: a server push, or the end of data loading.
 * GlobalData and the event lists outlive a single test, so TearDown puts them back.
 */
#include "game/common/ExtraConfigManager.h"

#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/GamePrefs.h"
#include "game/common/GameResponse.h"
#include "game/common/GlobalData.h"
#include "platform/BuildInfo.h"
#include "platform/StatisticsHelper.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using Game::GlobalData;
using Tintwork::ExtraConfigManager;
using Tintwork::StatisticsHelper;

struct Property {
    std::string key;
    std::string value;
    StatisticsHelper::PropertyType type;
};

class ExtraConfigManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::UseFolder(m_dir.Path());
        GlobalData::isNewUser = false;
        // This callback and the sink below capture this, so both must be detached before the
        // fixture is destroyed. Otherwise an event raised in a later test would write into a dead
        // m_refreshes.
        m_refreshId = Tintwork::GameResponse::Common::onRefreshExtraConfig.Add(
            [this](Tintwork::RefreshExtraConfigArgs& args) {
                m_refreshes.push_back(args.isOnInitDefaultData);
            });
        StatisticsHelper::SetPropertySink([this](const std::string& key, const std::string& value,
                                                 StatisticsHelper::PropertyType type) {
            m_properties.push_back({key, value, type});
        });
    }
    void TearDown() override {
        Tintwork::GameResponse::Common::onRefreshExtraConfig.Remove(m_refreshId);
        StatisticsHelper::SetPropertySink(nullptr);
        engine::Time::SetWallClock(nullptr);
        GlobalData::isNewUser = false;
        engine::PlayerPrefs::UseFolder({});
    }
    void SetToday(int y, unsigned m, unsigned d) {
        // sys_days counts from midnight UTC, so the added twelve hours put the clock at noon. The
        // calendar date then reads the same in any zone less than twelve hours from UTC.
        const auto when = sys_days{year_month_day{year{y}, month{m}, day{d}}} + hours(12);
        engine::Time::SetWallClock([=] { return system_clock::time_point(when); });
    }

    engine_test::TempFolder m_dir;
    engine::HandlerId m_refreshId = 0;
    std::vector<bool> m_refreshes;
    std::vector<Property> m_properties;
};

TEST_F(ExtraConfigManagerTest, DefaultsAreLoadedAndAnnouncedOnce) {
    ExtraConfigManager store;
    store.Init();
    EXPECT_EQ(m_refreshes, std::vector<bool>{true});
    EXPECT_EQ(store.GetConfigStr("PopupAdControl", "OnTime"), "240");
    EXPECT_EQ(store.GetConfigStr("Rate", "LoopRate"), "3");
    EXPECT_EQ(store.GetConfigStr("bucket", "switch"), std::nullopt);
    EXPECT_EQ(store.GetConfigStr("", "OnTime"), std::nullopt);
    EXPECT_EQ(store.GetConfigStr("PopupAdControl", ""), std::nullopt);

    // GetInt reports through its reference argument: the stored 90 overwrites the starting 7,
    // while a failed lookup leaves the caller's number as the fallback.
    int value = 7;
    store.GetInt("PopupAdControl", "PaintTime", value);
    EXPECT_EQ(value, 90);
    store.GetInt("bucket", "gap", value);  // absent: unchanged
    EXPECT_EQ(value, 90);
}

TEST_F(ExtraConfigManagerTest, PushedValuesReplaceKeyByKey) {
    ExtraConfigManager store;
    store.Init();
    // Grouped values are flat lists of alternating sub-key and value. "RateSwitch,0,,FirstRate,8"
    // gives two pairs because the empty field is dropped before pairing; if it were kept,
    // FirstRate would land in a value's place. "color,40&10,gap,abc" has four fields, as & does
    // not separate.
    const SDK::SDKManager::ServerConfig push{
        {"AdControl", "Switch,0"},
        {"Rate", "RateSwitch,0,,FirstRate,8"},
        {"RewardAdControl", "Switch,0,Time"},  // odd: ignored whole
        {"PopupAdControl", ""},                // empty: ignored
        {"bucket", "color,40&10,gap,abc"},
        {"noClick_Time", "5"},
    };
    SDK::SDKManager::onSDKReceiveServerConfig.Raise(&push);

    EXPECT_EQ(m_refreshes, (std::vector<bool>{true, false}));
    EXPECT_EQ(store.GetConfigStr("AdControl", "Switch"), "0");
    // OffTime was not pushed, so its default must survive beside the new Switch: pairs are merged
    // into a group and do not replace it whole.
    EXPECT_EQ(store.GetConfigStr("AdControl", "OffTime"), "300");
    EXPECT_EQ(store.GetConfigStr("Rate", "RateSwitch"), "0");
    EXPECT_EQ(store.GetConfigStr("Rate", "FirstRate"), "8");
    EXPECT_EQ(store.GetConfigStr("Rate", "LoopRate"), "3");
    EXPECT_EQ(store.GetConfigStr("RewardAdControl", "Switch"), "1");
    EXPECT_EQ(store.GetConfigStr("RewardAdControl", "Time"), "30");
    EXPECT_EQ(store.GetConfigStr("PopupAdControl", "OnTime"), "240");
    EXPECT_EQ(store.GetConfigStr("bucket", "color"), "40&10");
    EXPECT_EQ(store.GetConfigStr_NoSubKey("noClick_Time"), "5");

    int gap = 30;
    store.GetInt("bucket", "gap", gap);  // not a number: unchanged
    EXPECT_EQ(gap, 30);

    // A single setting pushed empty keeps its value; a push of unknown keys still announces.
    const SDK::SDKManager::ServerConfig second{{"noClick_Time", ""}, {"nobody_reads", "1"}};
    SDK::SDKManager::onSDKReceiveServerConfig.Raise(&second);
    EXPECT_EQ(store.GetConfigStr_NoSubKey("noClick_Time"), "5");
    EXPECT_EQ(m_refreshes.size(), 3u);

    SDK::SDKManager::onSDKReceiveServerConfig.Raise(nullptr);  // no map: nothing, no event
    EXPECT_EQ(m_refreshes.size(), 3u);
}

TEST_F(ExtraConfigManagerTest, IntegersParseOnlyWhenTheWholeTextIsDecimal) {
    ExtraConfigManager store;
    // A result of 99 means the variable was left alone. The last text fails on range: 99999999999
    // is above 2147483647, the largest 32-bit int.
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"12", 12}, {"-3", -3}, {"+4", 4},          {"1.5", 99},
                 {"7x", 99}, {" 8", 99}, {"99999999999", 99}};
    for (const Case& c : cases) {
        // The key is reused, so each call must replace the text before it, or the later cases
        // would still read "12".
        store.AddConfig_NoSubKey("k", c.text);
        int value = 99;
        store.GetInt_NoSubKey("k", value);
        EXPECT_EQ(value, c.expected) << c.text;
    }
}

TEST_F(ExtraConfigManagerTest, ActiveDaysCountWholeDaysSinceTheLastCountedStart) {
    SetToday(2026, 12, 26);
    {
        ExtraConfigManager first;  // first start: the stored last login is 1980-01-01
        first.Init();
    }
    EXPECT_TRUE(GlobalData::isNewUser);
    EXPECT_EQ(GlobalData::activeDayCount(), 1);

    // Cleared by hand so that the next check can tell whether a second start on the same day
    // raises the flag again. Zero whole days have passed, so the count stays at 1.
    GlobalData::isNewUser = false;
    ExtraConfigManager sameDay;
    sameDay.CheckActiveDay();
    EXPECT_FALSE(GlobalData::isNewUser);
    EXPECT_EQ(GlobalData::activeDayCount(), 1);

    SetToday(2026, 12, 27);
    // From the 26th to the 27th is one whole day, so the count goes from 1 to 2 and the stored
    // date moves on to the 27th.
    sameDay.CheckActiveDay();
    EXPECT_EQ(GlobalData::activeDayCount(), 2);
    EXPECT_EQ(GlobalData::lastLoginDateTime(), (year_month_day{year{2026}, month{12}, day{27}}));
}

TEST_F(ExtraConfigManagerTest, DataLoadSendsTheStartVersionOfANewUserAndTheAccountIdOnce) {
    SetToday(2026, 12, 26);
    ExtraConfigManager store;
    store.Init();  // new user
    Tintwork::Hub::Raise(Tintwork::GameResponse::Common::onDataInitFinish,
                         Tintwork::DataInitFinishArgs{});
    ASSERT_EQ(m_properties.size(), 2u);
    EXPECT_EQ(m_properties[0].key, "start_version");
    EXPECT_EQ(m_properties[0].value, SDK::AppBuildVersion());
    EXPECT_EQ(m_properties[1].key, "game_account_id");
    EXPECT_EQ(m_properties[1].value.size(), 32u);
    EXPECT_EQ(m_properties[1].type, StatisticsHelper::PropertyType::SetOnceProperty);
    EXPECT_EQ(GlobalData::lastLoginGameVersion(), SDK::AppBuildVersion());

    // With the flag down, the stored version equal to the running one and the account id already
    // sent, the second event has nothing to report.
    GlobalData::isNewUser = false;
    m_properties.clear();
    Tintwork::Hub::Raise(Tintwork::GameResponse::Common::onDataInitFinish,
                         Tintwork::DataInitFinishArgs{});
    EXPECT_TRUE(m_properties.empty());
}

TEST_F(ExtraConfigManagerTest, AReturningPlayerWithAnOlderStoredVersionSendsNoVersionProperty) {
    SetToday(2026, 12, 26);
    // Both values must be stored before Init, which does the day check and would otherwise mark
    // the player as new, as in the first-start test.
    GlobalData::activeDayCount(3);  // not a new user
    GlobalData::lastLoginGameVersion("0.1.0");
    ExtraConfigManager store;
    store.Init();
    Tintwork::Hub::Raise(Tintwork::GameResponse::Common::onDataInitFinish,
                         Tintwork::DataInitFinishArgs{});
    for (const Property& property : m_properties) {
        EXPECT_NE(property.key, "last_version");
        EXPECT_NE(property.key, "start_version");
    }
    EXPECT_EQ(GlobalData::lastLoginGameVersion(), SDK::AppBuildVersion());
}

}  // namespace
