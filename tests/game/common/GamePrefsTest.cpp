/*
 * Checks GamePrefs' typed getters and setters, its saving, and the table of setting keys and
 * defaults. The fixture points engine::PlayerPrefs at a temporary folder; pointing it there again
 * stands for a restart, after which the tests expect just what Save() wrote. The last test needs
 * no store, so it runs without the fixture.
 */
#include "game/common/GamePrefs.h"

#include "support/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/files/IoSeam.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace {

using Game::GamePrefs;
using Tintwork::FD::PlayerSettingType;

class GamePrefsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PlayerPrefs::UseFolder(m_dir.Path()); }
    // m_dir is destroyed after TearDown, so the shared store is turned away from the folder while
    // it still exists.
    void TearDown() override {
        engine::IoFaults::Reset();
        engine::PlayerPrefs::UseFolder({});
    }
    // Unsaved values are expected to be gone afterwards: with 3 saved and 4 set later, the count
    // reads 3 again.
    void Restart() { engine::PlayerPrefs::UseFolder(m_dir.Path()); }

    engine_test::TempFolder m_dir;
};

TEST_F(GamePrefsTest, ABoolIsTrueOnlyForExactlyOne) {
    const struct {
        int stored;
        bool reads;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {100, false}};
    for (const auto& c : cases) {
        GamePrefs::SetInt("IsVibration", c.stored);
        // Both defaults are tried, so an answer taken from the default instead of the stored
        // number would fail one of the two checks.
        EXPECT_EQ(GamePrefs::GetBool("IsVibration", true), c.reads) << c.stored;
        EXPECT_EQ(GamePrefs::GetBool("IsVibration", false), c.reads) << c.stored;
    }
    EXPECT_TRUE(GamePrefs::GetBool("missing", true));
    EXPECT_FALSE(GamePrefs::GetBool("missing", false));
    // a text under a bool key is not an integer: the default answers
    GamePrefs::SetString("IsPlaySound", "1");
    EXPECT_TRUE(GamePrefs::GetBool("IsPlaySound", true));
    EXPECT_FALSE(GamePrefs::GetBool("IsPlaySound", false));

    GamePrefs::SetBool("IsPlayParticle", true);
    // The default of -5 tells a stored 0 or 1 from a missing key.
    EXPECT_EQ(GamePrefs::GetInt("IsPlayParticle", -5), 1);
    GamePrefs::SetBool("IsPlayParticle", false);
    EXPECT_EQ(GamePrefs::GetInt("IsPlayParticle", -5), 0);
}

TEST_F(GamePrefsTest, ValuesSurviveARestartOnlyAfterSave) {
    GamePrefs::SetString("PaintingPicture", "pic_7");
    GamePrefs::SetInt("FinishPicCount", 3);
    GamePrefs::SetFloat("f", 0.25f);
    EXPECT_TRUE(GamePrefs::HasKey("PaintingPicture"));
    ASSERT_TRUE(GamePrefs::Save());
    GamePrefs::SetInt("FinishPicCount", 4);  // not saved
    Restart();
    EXPECT_EQ(GamePrefs::GetString("PaintingPicture", ""), "pic_7");
    EXPECT_EQ(GamePrefs::GetInt("FinishPicCount", 0), 3);
    // 0.25 is exact in binary, so a plain comparison holds.
    EXPECT_EQ(GamePrefs::GetFloat("f", 0), 0.25f);

    GamePrefs::DeleteKey("PaintingPicture");
    EXPECT_FALSE(GamePrefs::HasKey("PaintingPicture"));
    EXPECT_EQ(GamePrefs::GetString("PaintingPicture", "none"), "none");
    GamePrefs::DeleteAll();
    EXPECT_FALSE(GamePrefs::HasKey("FinishPicCount"));
}

TEST_F(GamePrefsTest, AFailedSaveIsReportedAndTheOldFileStays) {
    GamePrefs::SetInt("active_day_count", 5);
    ASSERT_TRUE(GamePrefs::Save());
    GamePrefs::SetInt("active_day_count", 6);
    // Fails from the first call on, so no later step of the save can succeed either.
    engine::IoFaults::FailAt(1, ENOSPC, true);
    engine::LogCapture cap;
    EXPECT_FALSE(GamePrefs::Save());
    // Restart() below has to read the saved file, so the faults must be off by then.
    engine::IoFaults::Reset();
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "prefs.json"));
    EXPECT_EQ(GamePrefs::GetInt("active_day_count", 0), 6);  // kept in memory for the next try
    Restart();
    EXPECT_EQ(GamePrefs::GetInt("active_day_count", 0), 5);
}

TEST(PlayerSettingType, KeysAndDefaults) {
    // Types 0 to 5 have keys. 6 and -1 lie outside that range and give an empty key with the
    // default on; type 1 alone is off by default.
    const struct {
        int type;
        const char* key;
        bool on;
    } cases[] = {
        {0, "IsAutoSwitchColor", true},
        {1, "IsHideColoredPicture", false},
        {2, "IsHideFinishedColorBlock", true},
        {3, "IsVibration", true},
        {4, "IsPlayParticle", true},
        {5, "IsPlaySound", true},
        {6, "", true},
        {-1, "", true},
    };
    for (const auto& c : cases) {
        const auto type = static_cast<PlayerSettingType>(c.type);
        EXPECT_STREQ(Tintwork::FD::PlayerSettingKey(type), c.key) << c.type;
        EXPECT_EQ(Tintwork::FD::PlayerSettingDefault(type), c.on) << c.type;
    }
}

}  // namespace
