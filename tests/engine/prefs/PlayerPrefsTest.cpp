/*
 * Checks a store of ints, floats and strings that lives in memory and reaches prefs.json through
 * Save. The store is static, so the fixture points it at a temporary folder for each test;
 * pointing it there again drops the memory and stands for a restart. Disk errors are injected
 * through IoFaults, which makes a chosen I/O call fail and has to be reset before the disk counts
 * as working again. The failure tests hold the store to two rules: a failed save must not damage
 * the stored contents, and a file that cannot be parsed is copied aside before it is replaced.
 */
#include "support/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/IoSeam.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>

namespace {

using engine::Files;
using engine::IoFaults;
using engine::PlayerPrefs;
using engine_test::TempFolder;

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::UseFolder(m_dir.Path()); }
    void TearDown() override {
        // Faults are cleared first so that none reaches later file work. The store is then pointed
        // away from the folder, because it outlives the fixture and its m_dir.
        IoFaults::Reset();
        PlayerPrefs::UseFolder({});
    }
    // As after a restart: what is in memory is dropped and the file is read again.
    void Restart() { PlayerPrefs::UseFolder(m_dir.Path()); }
    std::filesystem::path File() const { return m_dir.Path() / "prefs.json"; }

    // The local date in the form that ends the name of a file kept aside; its ten characters and
    // the terminator fit the buffer.
    static std::string Today() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[16];
        std::strftime(text, sizeof(text), "%Y-%m-%d", &local);
        return text;
    }

    TempFolder m_dir;
};

TEST_F(PlayerPrefsTest, ValuesByTypeWithFallbacks) {
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 7), 7);
    PlayerPrefs::SetInt("a", 3);
    PlayerPrefs::SetFloat("f", 0.25f);
    PlayerPrefs::SetString("s", "text");
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 7), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("f", 1.0f), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("s", "x"), "text");
    // A key read as another type gives the fallback; a set of another type replaces it.
    EXPECT_EQ(PlayerPrefs::GetString("a", "fallback"), "fallback");
    // The stored 0.25 is not truncated to 0: a float read as an int counts as a wrong type and
    // gives the fallback.
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    PlayerPrefs::SetString("a", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("a"), "now text");

    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("f"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("f"));
    EXPECT_FALSE(PlayerPrefs::HasKey("s"));
}

TEST_F(PlayerPrefsTest, SavedValuesSurviveARestartExactly) {
    PlayerPrefs::SetInt("max", INT_MAX);
    PlayerPrefs::SetInt("min", INT_MIN);
    PlayerPrefs::SetFloat("tenth", 0.1f);
    PlayerPrefs::SetFloat("tiny", 1e-7f);
    PlayerPrefs::SetFloat("whole", 3.0f);  // must come back a float, not an int
    PlayerPrefs::SetString("unicode", "Grüße \"quoted\" \\ 色");
    PlayerPrefs::SetString("__PlayerSaveData", "{\"nested\":\"json\"}");
    PlayerPrefs::SetString("empty", "");
    ASSERT_TRUE(PlayerPrefs::Save());

    const auto text = Files::ReadText(File());
    ASSERT_TRUE(text.has_value());
    // Widening 0.1f to double would print 0.10000000149011612. The comma in the pattern proves
    // that the digits stop after 0.1.
    EXPECT_NE(text->find("\"tenth\": 0.1,"), std::string::npos) << *text;  // shortest text
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 1e-7f);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole", -1.0f), 3.0f);
    // The file must keep the type as well as the value: 3.0 still refuses to be read as an int
    // after the restart.
    EXPECT_EQ(PlayerPrefs::GetInt("whole", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("unicode"), "Grüße \"quoted\" \\ 色");
    EXPECT_EQ(PlayerPrefs::GetString("__PlayerSaveData"), "{\"nested\":\"json\"}");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
}

TEST_F(PlayerPrefsTest, UnsavedChangesAndDeletionsNeedASave) {
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("lost", 2);
    Restart();
    EXPECT_TRUE(PlayerPrefs::HasKey("kept"));
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
    PlayerPrefs::DeleteAll();
    // This save has to write the emptied store over the old file, or the restart would bring
    // "kept" back.
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
}

TEST_F(PlayerPrefsTest, InterruptedSaveKeepsThePreviousContents) {
    PlayerPrefs::SetInt("level", 1);
    PlayerPrefs::SetString("name", "first");
    ASSERT_TRUE(PlayerPrefs::Save());
    bool saved = false;
    // Each round makes a later I/O call of the save fail, until n is beyond the last call and the
    // save succeeds. The bound of 30 only ends the loop if that never happens, and the check after
    // it then fails.
    for (int n = 1; n < 30 && !saved; ++n) {
        SCOPED_TRACE("failing call " + std::to_string(n));
        Restart();
        PlayerPrefs::SetInt("level", 2);
        PlayerPrefs::SetString("name", "second");
        IoFaults::Reset();
        // Armed right before Save, so that n counts the calls of this save.
        IoFaults::FailAt(n, ENOSPC);
        engine::LogCapture cap;
        saved = PlayerPrefs::Save();
        IoFaults::Reset();
        if (saved) {
            break;
        }
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, "prefs.json"));
        // A failed save stays dirty: the next one writes without being asked twice.
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
        // Up to the fifth call the old file is still in place, so a restart gives level 1 and
        // "first". A later failure comes when the new contents may already have taken its name, so
        // only the retry is checked there.
        if (n <= 5) {
            Restart();
            EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
            EXPECT_EQ(PlayerPrefs::GetString("name"), "first");
        } else {
            ASSERT_TRUE(PlayerPrefs::Save());  // the retry after a folder fsync failure
        }
        // Neither a failed save nor its retry may leave a temporary file behind.
        EXPECT_EQ(m_dir.Entries(), std::vector<std::string>{"prefs.json"});
    }
    EXPECT_TRUE(saved);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
}

TEST_F(PlayerPrefsTest, FailedSaveIsRetriedByTheNextSave) {
    PlayerPrefs::SetInt("x", 5);
    IoFaults::Reset();
    IoFaults::FailAt(1, EIO);
    {
        engine::LogCapture cap;
        EXPECT_FALSE(PlayerPrefs::Save());
    }
    IoFaults::Reset();
    // Nothing is set between the two calls, so the 5 reaches the file only if the failed save left
    // the change marked as unsaved.
    EXPECT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 5);
}

TEST_F(PlayerPrefsTest, UnreadableFileIsKeptAsideAndGivesAnEmptyStore) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The binary case passes its length, three raw bytes plus seven letters, because a plain C
    // string would end at the leading zero byte.
    const Case cases[] = {
        {"truncated JSON", "{\"level\": 3, \"name\": \"ab"},
        {"not an object", "[1, 2, 3]"},
        {"binary garbage", std::string("\x00\xFF\x13garbage", 10)},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With a folder for each case, every copy gets the plain dated name; in a shared one,
        // later copies would get a number added.
        TempFolder dir;
        PlayerPrefs::UseFolder(dir.Path());
        // Written after UseFolder and still noticed below: the store reads its file at the first
        // access, not when the folder is set.
        ASSERT_TRUE(Files::WriteAtomic(dir.Path() / "prefs.json", c.text));
        engine::LogCapture cap;
        EXPECT_FALSE(PlayerPrefs::HasKey("level"));
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, "prefs.json"));
        const auto aside = dir.Path() / ("prefs.json.unreadable-" + Today());
        EXPECT_EQ(Files::ReadText(aside), c.text);

        // The next save replaces the bad file; the copy stays.
        PlayerPrefs::SetInt("level", 4);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::UseFolder(dir.Path());
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
        EXPECT_EQ(Files::ReadText(aside), c.text);
    }
    // The last case's folder is gone after the loop, so the store is pointed back at m_dir.
    SetUp();
}

TEST_F(PlayerPrefsTest, ASecondBadFileTheSameDayDoesNotOverwriteTheFirstCopy) {
    engine::LogCapture cap;
    ASSERT_TRUE(Files::WriteAtomic(File(), "{bad one"));
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    ASSERT_TRUE(Files::WriteAtomic(File(), "{bad two"));
    // The store has already loaded once, so it must forget that before it looks at the second bad
    // file.
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_EQ(cap.Count(engine::LogType::Error), 2u);
    const std::string base = "prefs.json.unreadable-" + Today();
    EXPECT_EQ(Files::ReadText(m_dir.Path() / base), "{bad one");
    // The dated name is taken by the first copy, so the second one gets "-2" and both texts
    // survive.
    EXPECT_EQ(Files::ReadText(m_dir.Path() / (base + "-2")), "{bad two");
}

TEST_F(PlayerPrefsTest, BadFileIsNeverReplacedBeforeItsCopyExists) {
    ASSERT_TRUE(Files::WriteAtomic(File(), "{\"level\": 9, trailing garbage"));
    engine::LogCapture cap;
    IoFaults::Reset();
    IoFaults::FailAt(1, EIO, true);  // the copy aside fails, and so does everything after it
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    PlayerPrefs::SetInt("level", 1);
    // The save tries the copy again, fails again and therefore refuses to write, which leaves the
    // only copy of the old text untouched.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "not kept aside"));
    IoFaults::Reset();
    EXPECT_EQ(Files::ReadText(File()), "{\"level\": 9, trailing garbage");

    ASSERT_TRUE(PlayerPrefs::Save());  // the disk is back: copy first, then replace
    EXPECT_EQ(Files::ReadText(m_dir.Path() / ("prefs.json.unreadable-" + Today())),
              "{\"level\": 9, trailing garbage");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
}

TEST_F(PlayerPrefsTest, ValuesOfOtherKindsAreSkippedOthersKept) {
    ASSERT_TRUE(Files::WriteAtomic(
        File(),
        R"({"ok": 1, "list": [1], "obj": {}, "flag": true, "big": 99999999999, "s": "v"})"));
    engine::LogCapture cap;
    EXPECT_EQ(PlayerPrefs::GetInt("ok"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "v");
    // The flag is not read as 1, and 99999999999 is above INT_MAX (2147483647), so it is skipped
    // rather than cut down.
    for (const char* skipped : {"list", "obj", "flag", "big"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(skipped)) << skipped;
    }
    // One warning for each skipped value and no error: a file that parses as an object is not
    // treated as unreadable.
    EXPECT_EQ(cap.Count(engine::LogType::Warning), 4u);
    EXPECT_EQ(cap.Count(engine::LogType::Error), 0u);
}

TEST_F(PlayerPrefsTest, NonFiniteFloatsAreRefused) {
    engine::LogCapture cap;
    // JSON has no number for NaN or infinity, so these are refused when set and never get as far
    // as a save.
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    PlayerPrefs::SetFloat("inf", INFINITY);
    EXPECT_FALSE(PlayerPrefs::HasKey("nan"));
    EXPECT_FALSE(PlayerPrefs::HasKey("inf"));
    EXPECT_EQ(cap.Count(engine::LogType::Error), 2u);
}

}  // namespace
