/*
 * Drives the player save from load to write in a temporary folder, with the services, wall clock
 * and preferences replaced by ones the fixture controls. A test puts a save file or backup
 * preference in place, creates a proxy that loads it, changes it through events or accessors, and
 * often writes it and loads it again with a second proxy to see what survived. Paths, preferences,
 * clock and the new-player flag are process-wide, so they are set before a proxy exists. The last
 * two tests stop the writer by kills and simulated power cuts and check what the next load finds.
 */
#include "data/player/PlayerDataProxy.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/FileUtil.h"
#include "game/common/GameResponse.h"
#include "game/common/GlobalData.h"
#include "game/common/PathDefine.h"
#include "support/KillRound.h"
#include "support/PowerCut.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace Tintwork;
using Tintwork::FD::PlayerDataProxy;
using LoadSource = PlayerDataProxy::LoadSource;

// This is the preference under which the proxy looks for its backup copy. It has to match the
// proxy's own key, or the backup cases would find no save.
constexpr const char* kBackupKey = "__PlayerSaveData";

// A fixture that can't be read gives empty text and no failure here; the test then fails later, on
// what it expected to load.
std::string Fixture(const std::string& name) {
    return engine::Files::ReadText(std::string(HUEBERRY_TEST_FIXTURES_DIR) + "/save/" + name)
        .value_or("");
}

class PlayerDataProxyTest : public ::testing::Test {
protected:
    // The folders are redirected first, so that the save folder created next lies inside the
    // temporary one.
    void SetUp() override {
        engine::Paths::SetPersistentDataPath(m_dir.Path());
        engine::PlayerPrefs::UseFolder(m_dir.Path());
        Game::FileUtil::CreateDirectoryIfNeed(Game::PathDefine::PlayerSaveFolderPath());
        // With the flag set, a load gives no new-player hint. Tests that count hints can then
        // start from 0; the award test clears the flag itself.
        Game::GlobalData::hasAlreadyGetHintAward_NewUser(true);
        // The clock reads m_now at each call, so SetNow takes effect at once, even for a proxy
        // that already exists.
        engine::Time::SetWallClock([this] { return m_now; });
    }
    // The clock refers to this fixture, so it must be taken out before the fixture is destroyed.
    // The folder settings are cleared while m_dir still exists.
    void TearDown() override {
        engine::Time::SetWallClock(nullptr);
        engine::PlayerPrefs::UseFolder({});
        engine::Paths::SetPersistentDataPath({});
    }

    std::string SavePath() const { return *PlayerDataProxy::SaveFilePath(); }
    // The stream is a temporary and closes at the end of the statement, so the text is in the file
    // before a following load opens it.
    void PutSave(const std::string& text) const { std::ofstream(SavePath()) << text; }
    // A missing file reads as "<missing>", which can't be mistaken for a written save.
    std::string ReadSave() const {
        engine::LogCapture quiet;
        return engine::Files::ReadText(SavePath()).value_or("<missing>");
    }

    // A proxy with a catalogue that knows `known` (id -> class) and a configuration listing
    // `configured`.
    std::unique_ptr<PlayerDataProxy> MakeProxy() {
        // The order is fixed: services first, then Init, then Load, which Loaded() adds. The load
        // already uses the services, for example to stamp the app version.
        auto proxy = std::make_unique<PlayerDataProxy>();
        FD::PlayerDataServices services;
        services.appVersion = [] { return std::string("3.0.0"); };
        services.today = [] { return DateTime::Make(2024, 5, 6); };
        // This and the two lookups below read the fixture's members when they are called, so a
        // test can change configured or known as it goes. The proxy must therefore not outlive the
        // fixture.
        services.configuredPictureIds = [this] { return configured; };
        // No value means the catalogue does not know the id. A painting event for such a picture
        // adds no entry to the save.
        services.pictureClassName = [this](const std::string& id) -> std::optional<std::string> {
            const auto it = known.find(id);
            return it == known.end() ? std::nullopt : std::optional(it->second);
        };
        services.pictureClasses = [this](const std::string& id) {
            const auto it = known.find(id);
            return it == known.end() ? std::vector<std::string>{}
                                     : std::vector<std::string>{it->second};
        };
        // The runtime data in these tests is a plain float behind a cast pointer. This cast undoes
        // the one in SavePainted, so the two must change together; real runtime data would be
        // misread here.
        services.paintProgress = [](const IPaintRuntimeData* data) {
            return *reinterpret_cast<const float*>(data);
        };
        proxy->SetServices(services);
        proxy->Init();
        return proxy;
    }
    // Each call builds a new proxy that reads the stored save again, which makes it stand for the
    // next start of the game.
    std::unique_ptr<PlayerDataProxy> Loaded() {
        auto proxy = MakeProxy();
        proxy->Load();
        return proxy;
    }

    void SetNow(int64_t unixSeconds) {
        m_now = std::chrono::system_clock::time_point(std::chrono::seconds(unixSeconds));
    }

    static void SavePainted(const std::string& id, bool finished, float progress) {
        SavePaintedDataArgs args;
        args.picNameID = id;
        args.isFinishPaint = finished;
        // The pointer leads to this function's own parameter and is valid only while Raise runs,
        // so handlers must take the progress during the event.
        args.runtimeData = reinterpret_cast<IPaintRuntimeData*>(&progress);
        GameResponse::Paint::onSavePaintedData.Raise(args);
    }

    engine_test::TempFolder m_dir;
    std::chrono::system_clock::time_point m_now{std::chrono::seconds(1715000000)};
    // An empty optional means there is no configuration, which hides nothing. That differs from a
    // set that merely lacks a picture.
    std::optional<std::unordered_set<std::string>> configured =
        std::unordered_set<std::string>{"pic_20", "pic_1", "pic_2"};
    // The catalogue and the configuration differ on purpose: pic_20 is configured but has no class
    // here.
    std::map<std::string, std::string> known{{"pic_1", "Animals"}, {"pic_2", "Flowers"}};
};

// ---- load fallbacks --------------------------------------------------------------------------

TEST_F(PlayerDataProxyTest, EveryLoadFallback) {
    // The fixture holds two pictures, so a count of 2 shows that its content was loaded, be it
    // from the file or from the preference, and 0 shows a new save.
    const std::string good = Fixture("user.player");
    struct Case {
        const char* name;
        std::optional<std::string> file;    // none: no file
        std::optional<std::string> backup;  // none: no preference
        LoadSource source;
        size_t pictures;
    };
    // The sources are tried in turn: the file, then the preference, then a new save. A preference
    // that is empty or can't be parsed counts like a missing one.
    const Case cases[] = {
        {"file", good, std::nullopt, LoadSource::File, 2},
        {"missing file, empty preference", std::nullopt, std::nullopt, LoadSource::NewSave, 0},
        {"missing file, good preference", std::nullopt, good, LoadSource::Backup, 2},
        {"unreadable file, good preference", std::string("{\"myPictures\":[{"), good,
         LoadSource::Backup, 2},
        {"unreadable file, empty preference", std::string("\x01garbage"), std::string(""),
         LoadSource::NewSave, 0},
        {"missing file, unparsable preference", std::nullopt, std::string("{not json"),
         LoadSource::NewSave, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one folder, so file, preferences and award flag are put back before each;
        // otherwise a save or backup left by one row would feed the next.
        fs::remove(SavePath());
        engine::PlayerPrefs::DeleteAll();
        Game::GlobalData::hasAlreadyGetHintAward_NewUser(true);
        if (c.file) {
            PutSave(*c.file);
        }
        if (c.backup) {
            engine::PlayerPrefs::SetString(kBackupKey, *c.backup);
        }
        engine::LogCapture cap;
        auto proxy = Loaded();
        EXPECT_TRUE(proxy->IsDone());
        EXPECT_EQ(proxy->loadSource(), c.source);
        ASSERT_NE(proxy->saveData(), nullptr);
        EXPECT_EQ(proxy->saveData()->myPictures->size(), c.pictures);
        // The version comes from the services at load and replaces what the save carried,
        // whichever source was used.
        EXPECT_EQ(proxy->saveData()->appVersion, "3.0.0");
        if (c.source == LoadSource::NewSave) {
            EXPECT_EQ(proxy->saveData()->dataVersion, 0);
            EXPECT_TRUE(cap.Contains(engine::LogType::Log, "没有存档，新数据"));
        }
        // This applies when a file was there but could not be used. The log must then carry the
        // whole rejected text, so that it can still be found there.
        if (c.file && c.source != LoadSource::File) {
            EXPECT_TRUE(cap.Contains(engine::LogType::Error, "存档数据解析失败, json = "));
            EXPECT_TRUE(cap.Contains(engine::LogType::Error, *c.file));
        }
        if (c.source == LoadSource::Backup) {
            EXPECT_TRUE(cap.Contains(engine::LogType::Log, "通过备份加载存档"));
        }
    }
}

TEST_F(PlayerDataProxyTest, OnlyAValidFileReplacesTheBackup) {
    engine::PlayerPrefs::SetString(kBackupKey, Fixture("user.player"));
    // This file parses and is used as the save, yet the backup stays as it was. Being readable is
    // thus not enough to replace the backup.
    PutSave(R"({"appVersion":"1","myPictures":[]})");
    auto proxy = Loaded();
    EXPECT_EQ(proxy->loadSource(), LoadSource::File);
    EXPECT_EQ(proxy->saveData()->myPictures->size(), 0u);
    EXPECT_EQ(engine::PlayerPrefs::GetString(kBackupKey), Fixture("user.player"));

    // The sparse fixture does pass as a replacement: loading it alone, without any write, copies
    // its text into the preference.
    PutSave(Fixture("sparse.player"));
    Loaded();
    EXPECT_EQ(engine::PlayerPrefs::GetString(kBackupKey), Fixture("sparse.player"));
}

// The text breaks off inside the first picture, as a half-written file would. With no backup set,
// the load ends in a new save, and the next write would destroy the only trace of the old one.
TEST_F(PlayerDataProxyTest, UnreadableSaveIsKeptAsideBeforeItIsReplaced) {
    const std::string broken = "{\"myPictures\":[{\"picNameID\":\"pic_1\"";
    PutSave(broken);
    engine::LogCapture cap;
    auto proxy = Loaded();
    EXPECT_EQ(proxy->loadSource(), LoadSource::NewSave);
    std::vector<std::string> aside;
    // The name continues after the prefix with a part the test does not know, so the folder is
    // searched. Exactly one copy is expected.
    for (const auto& e : fs::directory_iterator(fs::path(SavePath()).parent_path())) {
        if (e.path().filename().string().starts_with("user.player.unreadable-")) {
            aside.push_back(e.path().string());
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(engine::Files::ReadText(aside[0]).value_or(""), broken);

    // The write replaces the save file but must leave the copy with its original bytes.
    ASSERT_TRUE(proxy->WriteToFile(false));
    EXPECT_NE(ReadSave(), broken);
    EXPECT_EQ(engine::Files::ReadText(aside[0]).value_or(""), broken);
}

// The award lifts a count of 0 to 1 and leaves a higher one alone: 5 stays 5 and does not become
// 6.
TEST_F(PlayerDataProxyTest, NewPlayerAwardGivesOneHintWithoutWipingHeldOnes) {
    struct Case {
        const char* name;
        std::optional<int> heldHints;  // none: no save at all
        int expected;
    };
    for (const Case& c : {Case{"new save", std::nullopt, 1}, Case{"save with 0", 0, 1},
                          Case{"save with 5", 5, 5}}) {
        SCOPED_TRACE(c.name);
        fs::remove(SavePath());
        if (c.heldHints) {
            PlayerSaveData save;
            save.extraInfo->hintCount = *c.heldHints;
            save.myPictures->push_back(MyPictureInfo{"pic_1", "Animals", 0.5f, false, 0, "1", ""});
            PutSave(*JsonUtil::JsonHelper::ToJson(save));
        }
        // Clearing the flag makes the next load treat the player as new. The load sets it again,
        // whether or not the count changed.
        Game::GlobalData::hasAlreadyGetHintAward_NewUser(false);
        auto proxy = Loaded();
        EXPECT_EQ(proxy->HintCount(), c.expected);
        EXPECT_TRUE(Game::GlobalData::hasAlreadyGetHintAward_NewUser());
        // Given once: the next load leaves the count alone.
        proxy->saveData()->extraInfo->hintCount = 0;
        // The stored count is 0 once more, the very state that earned a hint before. With the flag
        // now set, the reload leaves it at 0.
        ASSERT_TRUE(proxy->WriteToFile(false));
        EXPECT_EQ(Loaded()->HintCount(), 0);
    }
}

// ---- pictures missing from the configuration -------------------------------------------------

TEST_F(PlayerDataProxyTest, PicturesMissingFromTheConfigurationAreHiddenNeverDeleted) {
    // pic_20 is configured, pic_7 is "Special" and listed nowhere, pic_9 is listed nowhere.
    PlayerSaveData save = *JsonUtil::JsonHelper::ToObject<PlayerSaveData>(Fixture("user.player"));
    save.myPictures->push_back(MyPictureInfo{"pic_9", "Animals", 0.5f, false, 0, "1714800000", ""});
    PutSave(*JsonUtil::JsonHelper::ToJson(save));
    Game::FileUtil::CreateDirectoryIfNeed(Game::PathDefine::PicSaveFolderPath());
    // A progress file is created for the hidden picture as well, to show that hiding touches
    // neither the entry in the save nor the painting on disk.
    const std::string progress = *Game::PathDefine::GetPicSaveDataPath("pic_9");
    std::ofstream(progress) << "{\"picNameID\":\"pic_9\"}";

    auto proxy = Loaded();
    std::vector<std::string> shown;
    for (auto* info : proxy->GetAllMyPic()) {
        shown.push_back(info->picNameID);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"pic_20", "pic_7"}));
    EXPECT_EQ(proxy->GetHiddenPictureIds(), std::vector<std::string>{"pic_9"});
    EXPECT_TRUE(fs::exists(progress));
    EXPECT_TRUE(proxy->IsPictureHasPainted("pic_9"));

    // The entry is saved again, and comes back once the configuration lists the picture.
    ASSERT_TRUE(proxy->WriteToFile(false));
    // Hiding is worked out against the configuration on loading and is not stored in the save.
    // Once pic_9 is listed, a new proxy shows 3 pictures.
    configured->insert("pic_9");
    EXPECT_EQ(Loaded()->GetAllMyPic().size(), 3u);

    // No configuration at all hides nothing.
    configured.reset();
    EXPECT_EQ(Loaded()->GetAllMyPic().size(), 3u);
}

// ---- painting events -------------------------------------------------------------------------

TEST_F(PlayerDataProxyTest, PaintEventsKeepThePicturesUpToDate) {
    auto proxy = Loaded();
    // This refers to the proxy's own save, so the checks below see each event's effect without a
    // reload.
    PlayerSaveData& save = *proxy->saveData();

    SetNow(1000);
    SavePainted("pic_1", false, 0.25f);
    SavePainted("unknown_pic", false, 0.5f);  // the catalogue does not know it
    ASSERT_NE(save.GetPic("pic_1"), nullptr);
    EXPECT_EQ(save.GetPic("unknown_pic"), nullptr);
    EXPECT_FLOAT_EQ(save.GetPic("pic_1")->paintProgress, 0.25f);
    EXPECT_EQ(save.GetPic("pic_1")->timestamp, "1000");
    EXPECT_EQ(save.GetPic("pic_1")->finishTime, "");
    EXPECT_EQ(save.GetPic("pic_1")->picClassName, "Animals");

    // Finished in one go: progress 1 and a first-save time, no finish time.
    SetNow(2000);
    // The event reports 0.3, but the finished flag wins and 1 is stored. Being the first save of
    // pic_2, it sets the timestamp to 2000 and leaves finishTime empty.
    SavePainted("pic_2", true, 0.3f);
    EXPECT_TRUE(proxy->IsPictureHasFinished("pic_2"));
    EXPECT_FLOAT_EQ(save.GetPic("pic_2")->paintProgress, 1.0f);
    EXPECT_EQ(save.GetPic("pic_2")->timestamp, "2000");
    EXPECT_EQ(save.GetPic("pic_2")->finishTime, "");
    EXPECT_EQ(save.myPictures->at(0).picNameID, "pic_2");

    // Finishing the older picture later moves it first; its first-save time stays.
    SetNow(3000);
    SavePainted("pic_1", false, 0.9f);
    EXPECT_EQ(save.myPictures->at(0).picNameID, "pic_2");  // unfinished saves do not re-sort
    // pic_1 already has an entry from time 1000, so finishing it now records finishTime 3000. That
    // is later than the 2000 of pic_2, and the sort puts pic_1 first.
    SavePainted("pic_1", true, 1.0f);
    EXPECT_EQ(save.myPictures->at(0).picNameID, "pic_1");
    EXPECT_EQ(save.GetPic("pic_1")->timestamp, "1000");
    EXPECT_EQ(save.GetPic("pic_1")->finishTime, "3000");

    // The written save reads back the same.
    ASSERT_TRUE(proxy->WriteToFile(false));
    // Both pictures end with a progress of 1, which the save writer and ToJson put down alike.
    // With a value such as one third the two texts would differ, as the next test shows.
    EXPECT_EQ(ReadSave(), *JsonUtil::JsonHelper::ToJson(save));
}

TEST_F(PlayerDataProxyTest, SavedFloatsCarrySevenSignificantDigits) {
    // The class has to be known before the event is raised, or no entry for pic_3 would be made.
    known["pic_3"] = "Animals";
    auto proxy = Loaded();
    SavePainted("pic_1", false, 1.0f / 3.0f);
    SavePainted("pic_2", false, 0.123456789f);
    SavePainted("pic_3", false, 0.5f);
    ASSERT_TRUE(proxy->WriteToFile(false));
    const std::string text = ReadSave();
    // The comma in each pattern closes the number, so extra digits would be noticed: 0.33333334
    // does not match "0.3333333,". The 0.5 shows that short values are not padded with zeros.
    for (const char* written : {"\"paintProgress\":0.3333333,", "\"paintProgress\":0.1234568,",
                                "\"paintProgress\":0.5,"}) {
        EXPECT_NE(text.find(written), std::string::npos) << written << " in " << text;
    }
    auto again = Loaded();
    // Seven digits do not always give back the same float. One third returns about 3e-8 lower,
    // which the tolerance of 1e-7 allows.
    EXPECT_NEAR(again->saveData()->GetPic("pic_1")->paintProgress, 1.0f / 3.0f, 1e-7f);
    // Other records keep the shortest text that reads back exactly.
    EXPECT_NE(JsonUtil::JsonHelper::ToJson(*proxy->saveData())->find("0.33333334"),
              std::string::npos);
}

TEST_F(PlayerDataProxyTest, PaintEventsCountTowardsTheDailyTasks) {
    PutSave(Fixture("user.player"));  // a piece task at 4 of 10
    auto proxy = Loaded();
    // The task is held by reference, so curCount below shows the events at once. It must not be
    // used after the proxy is reset at the end.
    const auto& task = proxy->missionData()->taskList->at(0);
    // Three events with different results take the count from 4 to 7.
    for (const auto result :
         {PaintResultType::Success, PaintResultType::WrongColor, PaintResultType::AlreadyPaint}) {
        Hub::Raise(GameResponse::Paint::onPaintRoom, PaintRoomArgs{result, 1, 1, {}, nullptr});
    }
    EXPECT_EQ(task.curCount, 7);  // every raised paint event counts, whatever its result

    Hub::Raise(GameResponse::Paint::onFinishAllPaint, FinishAllPaintArgs{"pic_1"});
    EXPECT_EQ(*proxy->missionData()->finishedPicList, std::vector<std::string>{"pic_1"});

    PaintCollectionNewItemArgs item;
    // One event fills two records: the day it belongs to and the item collected.
    item.configID = "day_2";
    item.collectedItemName = "bell";
    GameResponse::Paint::onPaintCollectionNewItem.Raise(item);
    EXPECT_TRUE(proxy->IsChristmasEventHasGet("day_2"));
    EXPECT_TRUE(proxy->IsChristmasCollectionsHasGet("bell"));
    EXPECT_FALSE(proxy->IsChristmasCollectionsHasGet(""));
    // No event here names day_1, so its list comes from the loaded save and must not change when
    // day_2 gains an item.
    EXPECT_EQ(*proxy->GetChristmasCollections("day_1"), (std::vector<std::string>{"bell", "star"}));

    // A destroyed proxy hears nothing more.
    proxy.reset();
    Hub::Raise(GameResponse::Paint::onPaintRoom, PaintRoomArgs{});
}

// ---- accessors -------------------------------------------------------------------------------

TEST_F(PlayerDataProxyTest, CountersClampAndReportChanges) {
    auto proxy = Loaded();
    std::vector<std::pair<int, int>> hintEvents;
    const auto id = GameResponse::Data::onHintCountChanged.Add([&](HintCountChangedArgs& a) {
        hintEvents.emplace_back(a.hintCount_old, a.hintCount_new);
    });
    // The count starts at 0, so setting 0 is no change and raises nothing. The second call with 4
    // is silent for the same reason, which leaves two events from four calls.
    proxy->HintCount(0);
    proxy->HintCount(-1);  // compared before clamping: raised with 0 and 0
    proxy->HintCount(4);
    proxy->HintCount(4);
    GameResponse::Data::onHintCountChanged.Remove(id);
    EXPECT_EQ(hintEvents, (std::vector<std::pair<int, int>>{{0, 0}, {0, 4}}));
    // These two counters clamp in the same way: a negative value is stored as 0.
    proxy->PopVideoCount(-3);
    EXPECT_EQ(proxy->PopVideoCount(), 0);
    proxy->ADCatCount(-2);
    EXPECT_EQ(proxy->ADCatCount(), 0);
}

// Events are taken by time, newest first, and a picture keeps its first place. "new" at 200 gives
// b and c; "old" at 100 then adds only a, since b is already there. "none" has the latest time but
// no pictures, so it adds nothing, while the list of event ids keeps it and follows the stored
// order.
TEST_F(PlayerDataProxyTest, CollectedEventPicturesNewestFirstWithoutDuplicates) {
    PlayerSaveData save;
    save.collectedEvents = std::vector<MyEventInfo>{
        {"old", std::vector<std::string>{"a", "b"}, "100"},
        {"none", std::nullopt, "300"},
        {"new", std::vector<std::string>{"b", "c"}, "200"},
    };
    PutSave(*JsonUtil::JsonHelper::ToJson(save));
    auto proxy = Loaded();
    EXPECT_EQ(*proxy->GetAllCollectedEventPicIDs(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(*proxy->GetAllCollectedEventIds(), (std::vector<std::string>{"old", "none", "new"}));
    EXPECT_TRUE(proxy->IsEventIdHasCollected("none"));
    // Without a save there is no event list, and the result is no value at all, not an empty list.
    fs::remove(SavePath());
    EXPECT_FALSE(Loaded()->GetAllCollectedEventPicIDs().has_value());
}

TEST_F(PlayerDataProxyTest, SettingsDefaultsAndStoredValues) {
    // The settings live in the preferences, not in the save, so a proxy without services, Init or
    // Load is enough here.
    PlayerDataProxy proxy;
    using FD::PlayerSettingType;
    // Nothing has been stored yet, so these are the defaults: on for each of the six types except
    // hide_colored.
    for (int t = 0; t <= 5; ++t) {
        const auto type = static_cast<PlayerSettingType>(t);
        EXPECT_EQ(proxy.GetPlayerSetting(type), type != PlayerSettingType::hide_colored) << t;
    }
    proxy.SetPlayerSetting(PlayerSettingType::auto_switch, false);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsAutoSwitchColor", -1), 0);
    EXPECT_FALSE(proxy.GetPlayerSetting(PlayerSettingType::auto_switch));
    engine::PlayerPrefs::SetInt("IsPlaySound", 2);  // anything but 1 reads as off
    EXPECT_FALSE(proxy.GetPlayerSetting(PlayerSettingType::music));
    EXPECT_STREQ(PlayerDataProxy::GetPlayerSettingSaveKey(static_cast<PlayerSettingType>(9)), "");
}

// ---- the writer under kills ------------------------------------------------------------------

TEST_F(PlayerDataProxyTest, KilledWriterAlwaysLeavesALoadableSave) {
    // The fixed seed draws the same random numbers on each run, though where a kill lands also
    // depends on timing.
    std::mt19937 rng(5121);
    constexpr int kKills = 200;
    // Carries the highest number found so far into the next round, so numbering goes on from there
    // instead of starting over.
    int lastSeen = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        std::unique_ptr<PlayerDataProxy> writer;  // the child's
        const auto round_ = testing_support::KillWhileStoring(
            rng, lastSeen, [&] { writer = Loaded(); },
            [&](int g) {
                // The hint count doubles as the number of the save, so a loaded file tells which
                // store it came from. The added picture makes the file grow, so successive saves
                // differ in length as well.
                writer->saveData()->extraInfo->hintCount = g;
                writer->saveData()->myPictures->push_back(
                    MyPictureInfo{"pic_" + std::to_string(g), "Animals", 0.5f, false, 0, "1", ""});
                return writer->WriteToFile(false);
            });
        ASSERT_TRUE(round_.killed);
        const int lastAcked = round_.lastAcked;

        // A killed writer can leave a temporary file behind. It is cleared before loading, so what
        // follows rests on the save file itself.
        engine::Files::RemoveStaleTemporaries(SavePath());
        engine::LogCapture cap;
        auto proxy = Loaded();
        // Before a first acknowledged store there may be no save file at all, so source and count
        // are checked only after one.
        if (lastAcked > 0) {
            EXPECT_EQ(proxy->loadSource(), LoadSource::File);
            const int found = proxy->HintCount();
            // The kill can fall between the replacing of the file and the acknowledgement. With 7
            // acknowledged, 7 or 8 may be found; 6 would be a lost save and 9 could not have been
            // started.
            EXPECT_TRUE(found == lastAcked || found == lastAcked + 1)
                << "found " << found << ", acknowledged " << lastAcked;
            lastSeen = std::max(found, lastAcked);
        }
        EXPECT_FALSE(cap.Contains(engine::LogType::Error, "存档数据解析失败"));
    }
    // Guards against a run in which the kills came so early that hardly any store got through and
    // the checks above proved nothing.
    EXPECT_GT(lastSeen, 5);
}

// Power cuts at any point of eight saves (unsynced writes dropped, kept or garbled, folder
// changes not yet synced lost): the next start loads the save from its file, with the last
// reported save or the next, and never finds it unreadable.
TEST_F(PlayerDataProxyTest, PowerCutAtAnyPointLeavesTheLastSaveOrTheNext) {
    auto writer = Loaded();
    // The number of pictures before the first save. Each save adds one, so a file from save g must
    // hold base + g pictures.
    const size_t base = writer->saveData()->myPictures->size();
    auto save = [&](int g) {
        writer->saveData()->extraInfo->hintCount = g;
        writer->saveData()->myPictures->push_back(
            MyPictureInfo{"pic_" + std::to_string(g), "Animals", 0.5f, false, 0, "1", ""});
        return writer->WriteToFile(false);
    };
    // The first save is made before the recorder exists, so there is a complete file to fall back
    // on at the earliest cut.
    ASSERT_TRUE(save(1));
    testing_support::PowerCut cut(m_dir.Path());
    for (int g = 2; g <= 9; ++g) {
        ASSERT_TRUE(save(g));
        // The mark follows a successful return, so it states which save the player was told is
        // stored. A cut after it must not go back behind that number.
        cut.Mark(g);
    }
    cut.Stop();
    const auto tally = cut.CutEverywhere(1000, 1618, 1, [&](int done, std::string& why) {
        engine::PlayerPrefs::DeleteAll();  // no backup copy to fall back on: the file must hold
        engine::LogCapture cap;
        auto proxy = Loaded();
        const int found = proxy->HintCount();
        why = "hints " + std::to_string(found) + ", last saved " + std::to_string(done);
        if (proxy->loadSource() != LoadSource::File ||
            cap.Contains(engine::LogType::Error, "存档数据解析失败")) {
            return testing_support::PowerCut::Found::Corrupt;
        }
        // Hint count, number of pictures and last picture must all come from the same save. With 5
        // hints there must be base + 5 pictures ending in pic_5; a file mixed from two saves would
        // break one of these.
        const bool pictures =
            proxy->saveData()->myPictures->size() == base + static_cast<size_t>(found) &&
            proxy->saveData()->myPictures->back().picNameID == "pic_" + std::to_string(found);
        // One save beyond the last marked one may have reached the disk before it was reported.
        // Anything later can't be explained by the cut and counts as corrupt.
        if (!pictures || found > done + 1) {
            return testing_support::PowerCut::Found::Corrupt;
        }
        // An older but intact save is told apart from a damaged one: with 6 marked, finding 5 is
        // lost, while 6 or 7 is held.
        return found < done ? testing_support::PowerCut::Found::Lost
                            : testing_support::PowerCut::Found::Held;
    });
    EXPECT_EQ(tally.lost, 0) << tally.firstFault;
    EXPECT_EQ(tally.corrupt, 0) << tally.firstFault;
    // These two counts show that the run really contained garbled writes and lost folder changes;
    // without them, zero faults would say little.
    EXPECT_GT(tally.choices.garbled, 0);
    EXPECT_GT(tally.choices.folderChangesLost, 0);
}

}  // namespace
