/*
 * Checks that GlobalData's accessors keep their values in the preference store under fixed keys.
 * An accessor called with an argument writes, and without one it reads, so the tests go through
 * GamePrefs on the other side to see the stored form or to plant odd values. Dates are kept as
 * text and the register date as a tick count; input that does not parse falls back to 1980-1-1 or
 * to the current time. The fixture gives each test a temporary store and restores the real clock.
 */
#include "game/common/GlobalData.h"

#include "support/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/GamePrefs.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono;
using Game::GamePrefs;
using Game::GlobalData;

class GlobalDataTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PlayerPrefs::UseFolder(m_dir.Path()); }
    // Clock and store are process-wide. The store is turned away from m_dir here, as the folder
    // object is destroyed after TearDown.
    void TearDown() override {
        engine::Time::SetWallClock(nullptr);
        engine::PlayerPrefs::UseFolder({});
    }

    engine_test::TempFolder m_dir;
};

// Builds the date without checking it: year_month_day can hold 30 February, and just its ok()
// would tell.
constexpr year_month_day Date(int y, unsigned m, unsigned d) {
    return year_month_day{year{y}, month{m}, day{d}};
}

TEST_F(GlobalDataTest, DatesAreStoredWithoutLeadingZeros) {
    GlobalData::lastLoginDateTime(Date(2019, 7, 5));
    EXPECT_EQ(GamePrefs::GetString("last_login_time", ""), "2019-7-5");
    EXPECT_EQ(GlobalData::lastLoginDateTime(), Date(2019, 7, 5));
    GlobalData::lastLoginDateTime(Date(2020, 12, 31));
    EXPECT_EQ(GamePrefs::GetString("last_login_time", ""), "2020-12-31");

    // Set up before the setter runs, since the "Save" line is logged during that call.
    engine::LogCapture cap(true);
    GlobalData::lastCollectRewardTime(Date(2021, 1, 2));
    EXPECT_EQ(GamePrefs::GetString("last_openReward_time", ""), "2021-1-2");
    EXPECT_EQ(GlobalData::lastCollectRewardTime(), Date(2021, 1, 2));
    EXPECT_TRUE(cap.Contains("Save 2021-1-2"));
}

TEST_F(GlobalDataTest, DateTextThatDoesNotParseReadsAs1980) {
    EXPECT_EQ(GlobalData::lastLoginDateTime(), Date(1980, 1, 1));  // missing
    // Leading zeros and a time of day are accepted, but the time must be valid although it is
    // dropped: hour 25 spoils the whole text. The calendar counts too: 29 February passes for 2024
    // and not for 2023.
    const struct {
        const char* text;
        year_month_day reads;
    } cases[] = {
        {"2019-07-05", Date(2019, 7, 5)}, {"2019-7-5 13:04:59", Date(2019, 7, 5)},
        {"2024-2-29", Date(2024, 2, 29)}, {"2023-2-29", Date(1980, 1, 1)},
        {"2019-13-1", Date(1980, 1, 1)},  {"2019-0-1", Date(1980, 1, 1)},
        {"2019-7-5x", Date(1980, 1, 1)},  {"2019-7-5 25:00:00", Date(1980, 1, 1)},
        {"2019/7/5", Date(1980, 1, 1)},   {"-2019-7-5", Date(1980, 1, 1)},
        {"20190-7-5", Date(1980, 1, 1)},  {"", Date(1980, 1, 1)},
        {"yesterday", Date(1980, 1, 1)},
    };
    for (const auto& c : cases) {
        // Both dates follow the same rules, so one table is written under both keys.
        GamePrefs::SetString("last_login_time", c.text);
        GamePrefs::SetString("last_openReward_time", c.text);
        EXPECT_EQ(GlobalData::lastLoginDateTime(), c.reads) << c.text;
        EXPECT_EQ(GlobalData::lastCollectRewardTime(), c.reads) << c.text;
    }
}

TEST_F(GlobalDataTest, CountersAndFlagsReadTheStoreAtEveryAccess) {
    // The store is empty at this point, so these are the defaults; the debug flag is the one that
    // starts as true.
    EXPECT_EQ(GlobalData::activeDayCount(), 0);
    EXPECT_EQ(GlobalData::activeDateCount(), 0);
    EXPECT_FALSE(GlobalData::hasAlreadyGetHintAward_NewUser());
    EXPECT_TRUE(GlobalData::HideDebugFlag());
    EXPECT_EQ(GlobalData::lastLoginGameVersion(), "");

    GamePrefs::SetInt("active_day_count", 4);  // written behind its back
    EXPECT_EQ(GlobalData::activeDayCount(), 4);
    GlobalData::activeDayCount(5);
    EXPECT_EQ(GamePrefs::GetInt("active_day_count", 0), 5);
    GlobalData::activeDateCount(2);
    EXPECT_EQ(GamePrefs::GetInt("active_date_count", 0), 2);

    GlobalData::hasAlreadyGetHintAward_NewUser(true);
    EXPECT_EQ(GamePrefs::GetInt("_hasAlreadyGetHintAward_NewUser", 0), 1);
    EXPECT_TRUE(GlobalData::hasAlreadyGetHintAward_NewUser());
    GamePrefs::SetInt("_hasAlreadyGetHintAward_NewUser", 2);
    // A flag is true for a stored 1 alone, so 2 reads as false.
    EXPECT_FALSE(GlobalData::hasAlreadyGetHintAward_NewUser());

    GlobalData::HideDebugFlag(false);
    // The default of 7 proves that 0 was really stored.
    EXPECT_EQ(GamePrefs::GetInt("hide_debug_flag", 7), 0);
    EXPECT_FALSE(GlobalData::HideDebugFlag());

    GlobalData::lastLoginGameVersion("1.0.3");
    EXPECT_EQ(GamePrefs::GetString("last_Login_GameVersion", ""), "1.0.3");

    EXPECT_FALSE(GlobalData::isNewUser);
    EXPECT_TRUE(GlobalData::isInApp);
}

TEST_F(GlobalDataTest, TheLastPaintedPictureOnQuitIsNoneWhenEmpty) {
    EXPECT_EQ(GlobalData::lastPaintingPicNameID_OnQuit(), std::nullopt);
    GlobalData::lastPaintingPicNameID_OnQuit("pic_3");
    EXPECT_EQ(GlobalData::lastPaintingPicNameID_OnQuit(), "pic_3");
    GlobalData::lastPaintingPicNameID_OnQuit(std::nullopt);
    // Clearing the value keeps the key and stores an empty text, which reads back as none.
    EXPECT_TRUE(GamePrefs::HasKey("_lastPaintingPicNameID_OnQuit"));
    EXPECT_EQ(GamePrefs::GetString("_lastPaintingPicNameID_OnQuit", "x"), "");
    EXPECT_EQ(GlobalData::lastPaintingPicNameID_OnQuit(), std::nullopt);
}

TEST_F(GlobalDataTest, RegisterDateIsStoredAsTicksSinceYearOne) {
    const auto fixedNow = system_clock::time_point(seconds(1700000000));
    // With the clock fixed, the "now" that stands in for a missing date can be compared exactly.
    engine::Time::SetWallClock([=] { return fixedNow; });

    system_clock::time_point read{};
    EXPECT_FALSE(GlobalData::TryGetRegisterDateTime(read));  // missing: now
    EXPECT_EQ(read, fixedNow);

    GlobalData::SetRegisterDateTime(system_clock::time_point(seconds(0)));
    // A tick is 100 ns. From year 1 to 1970 there are 719162 days, or 62135596800 seconds, times
    // 10000000.
    EXPECT_EQ(GamePrefs::GetString("user_register_date", ""), "621355968000000000");
    // The 250 ms are 2500000 whole ticks, so the time must come back without loss.
    const auto when = sys_days{Date(2019, 7, 5)} + hours(13) + milliseconds(250);
    GlobalData::SetRegisterDateTime(when);
    ASSERT_TRUE(GlobalData::TryGetRegisterDateTime(read));
    EXPECT_EQ(read, when);

    // The 20-digit number does not fit into 64 bits. The last one is 3652059 days in ticks, the
    // first moment after the year 9999.
    for (const char* bad : {"", "12abc", "-5", "99999999999999999999", "3155378976000000000"}) {
        GamePrefs::SetString("user_register_date", bad);
        // Cleared so that the result of the round before cannot pass for this round's fallback.
        read = {};
        EXPECT_FALSE(GlobalData::TryGetRegisterDateTime(read)) << bad;
        EXPECT_EQ(read, fixedNow) << bad;
    }
}

}  // namespace
