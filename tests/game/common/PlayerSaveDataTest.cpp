/*
 * Checks that a player's save survives the trip from JSON text to records and back, and that its
 * operations keep their rules. Text comes in through Fixture and Parse, or the test fills the
 * records by hand. Lookups by id or by task type rest on indexes derived from the lists, so a test
 * that assigns a list directly calls Preprocess or RebuildTaskGroups before it asks for anything.
 * Those derived parts are working state and must not show up in the written text.
 */
#include "game/common/PlayerSaveData.h"

#include "engine/core/Log.h"
#include "engine/files/Files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Tintwork;
using JsonUtil::JsonHelper;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A file that cannot
// be read is reported by name, and the test goes on with an empty text.
std::string Fixture(const std::string& name) {
    const auto text =
        engine::Files::ReadText(std::string(HUEBERRY_TEST_FIXTURES_DIR) + "/save/" + name);
    EXPECT_TRUE(text.has_value()) << name;
    return text.value_or("");
}

// A text that cannot be read fails the test but yields a default save, so the caller never
// dereferences an empty result.
PlayerSaveData Parse(const std::string& text) {
    auto record = JsonHelper::ToObject<PlayerSaveData>(text);
    EXPECT_TRUE(record.has_value());
    return record.value_or(PlayerSaveData{});
}

// Keeps the list's own order, so comparing the result checks both which pictures remain and how
// they are sorted. The picture list must be present, since it is dereferenced unchecked.
std::vector<std::string> Ids(const PlayerSaveData& save) {
    std::vector<std::string> ids;
    for (const auto& p : *save.myPictures) {
        ids.push_back(p.picNameID);
    }
    return ids;
}

// Both times are texts, as in the save. An empty finish time marks a picture that was started but
// not finished.
MyPictureInfo Pic(const std::string& id, const std::string& timestamp,
                  const std::string& finishTime = "") {
    MyPictureInfo info;
    info.picNameID = id;
    info.timestamp = timestamp;
    info.finishTime = finishTime;
    return info;
}

TEST(PlayerSaveData, FullSaveRoundTripsByteForByte) {
    const std::string text = Fixture("user.player");
    PlayerSaveData save = Parse(text);
    // The fields really arrived, nested records and the misspelt key included.
    EXPECT_EQ(save.extraInfo->hintCount, 3);
    EXPECT_EQ(save.myPictures->at(0).paintProgress, 1.0f);
    EXPECT_EQ(save.myPictures->at(1).specialEventType, 2);
    // A missing value stays an empty optional and is not turned into an empty list, otherwise the
    // text written below would differ from the one read.
    EXPECT_FALSE(save.collectedEvents->at(1).picNameIDs.has_value());
    EXPECT_EQ(save.playDaysPictures->at(0).picNameId, "pic_40");
    EXPECT_EQ(save.missionData->taskList->at(0).type, DailyMissionType::piece);
    EXPECT_EQ(save.missionData->taskList->at(0).reward.at(0).count, 2);
    EXPECT_FALSE(save.missionData->statisticsList.has_value());
    ASSERT_NE(save.missionData->GetSalePicture("pic_50"), nullptr);

    // Working state rebuilt after loading is never written.
    save.Preprocess();
    // Sorting reorders the very list that is written, so the byte comparison holds only while the
    // fixture already lists its pictures in sorted order. Keep that in mind when adding pictures
    // to it.
    save.SortPictures();
    save.CheckDailyTask();
    // Set on purpose just before writing: if this flag were part of the record's JSON, the text
    // would gain a key and the comparison would fail.
    save.myPictures->at(0)._hidden = true;
    EXPECT_EQ(JsonHelper::ToJson(save).value(), text);
}

TEST(PlayerSaveData, NewSaveHasEveryPartMadeAndEmpty) {
    // Top-level lists start as empty arrays, while the lists inside the mission data start as
    // null. The exact text also pins the order of the keys.
    EXPECT_EQ(JsonHelper::ToJson(PlayerSaveData{}).value(),
              R"({"appVersion":"","dataVersion":0,)"
              R"("extraInfo":{"hintCount":0,"ADCatCount":0,"ADCatDay":"","popVideoCount":0},)"
              R"("myPictures":[],"collectedEvents":[],"playDaysPictures":[],)"
              R"("christmasData":{"christmasEvents":[]},)"
              R"("missionData":{"startTime":"1970-1-1","endTime":"1970-1-1","activity":0,)"
              R"("statisticsList":null,"taskList":null,"rewardBoxList":null,)"
              R"("finishedPicList":null,"salePicList":null}})");
}

TEST(PlayerSaveData, SparseTextIsCompletedByPreprocess) {
    PlayerSaveData save = Parse(Fixture("sparse.player"));
    save.Preprocess();
    save.CheckDailyTask();
    ASSERT_TRUE(save.extraInfo && save.collectedEvents && save.playDaysPictures &&
                save.missionData);
    EXPECT_EQ(save.myPictures->at(0).specialEventType, 0);  // missing key keeps the default
    EXPECT_EQ(save.myPictures->at(0).finishTime, "");
    // Null collections are skipped; a name of two events is listed once after Preprocess.
    EXPECT_EQ(save.christmasData->GetAllCollections(), (std::vector<std::string>{"bell", "bell2"}));
}

TEST(PlayerSaveData, TextThatIsNotASaveIsRefused) {
    // Among these are a number where the picture list belongs, an array at the top level and a
    // text that ends right after a key. A refusal is an empty result, not a half-filled save.
    for (const char* text : {"{\"myPictures\":5}", "[1,2]", "{\"extraInfo\":{\"hintCount\":\"x\"}",
                             "{\"appVersion\":"}) {
        SCOPED_TRACE(text);
        engine::LogCapture quiet;
        EXPECT_FALSE(JsonHelper::TryToObject<PlayerSaveData>(text).has_value());
    }
}

TEST(PlayerSaveData, DuplicateIdsKeepBothEntriesFirstIndexedRemoveTakesAll) {
    PlayerSaveData save;
    MyPictureInfo first = Pic("a", "10");
    first.paintProgress = 0.1f;
    MyPictureInfo second = Pic("a", "20");
    second.paintProgress = 0.2f;
    // Assigning the list goes around the index, so Preprocess has to run before GetPic can find
    // anything.
    save.myPictures = {first, Pic("b", "5"), second};
    save.Preprocess();
    EXPECT_EQ(save.myPictures->size(), 3u);
    ASSERT_NE(save.GetPic("a"), nullptr);
    // The two entries named "a" differ in progress, 0.1 against 0.2, which shows that the index
    // points at the earlier one.
    EXPECT_EQ(save.GetPic("a")->paintProgress, 0.1f);
    EXPECT_EQ(save.GetPic(""), nullptr);

    save.AddPic(Pic("a", "99"));  // already indexed: ignored
    EXPECT_EQ(save.myPictures->size(), 3u);

    // Takes out both entries with this id, not just the indexed one, so the three pictures shrink
    // to "b" alone.
    save.RemovePic("a");
    EXPECT_EQ(Ids(save), std::vector<std::string>{"b"});
    EXPECT_EQ(save.GetPic("a"), nullptr);
    ASSERT_NE(save.GetPic("b"), nullptr);  // the index follows the shortened list
    // An empty id matches nothing and leaves the list as it is.
    save.RemovePic("");
    EXPECT_EQ(save.myPictures->size(), 1u);
}

TEST(PlayerSaveData, SortsNewestFirstByFinishTimeElseFirstSave) {
    PlayerSaveData save;
    save.myPictures = {
        Pic("started_yesterday", "2000"),
        Pic("old_finished_today", "100", "3000"),
        Pic("oldest", "50"),
        Pic("tie_b", "1000"),
        Pic("tie_a", "1000"),
        Pic("bad_stamp", "not a number"),
    };
    // The sort key is the finish time when there is one, else the timestamp. So
    // "old_finished_today" counts as 3000 despite its timestamp of 100 and comes before 2000.
    // Equal keys fall back to the id: tie_b is listed first on purpose, so keeping the input order
    // would not pass. A stamp that is no number sorts last, behind 50.
    save.Preprocess();
    save.SortPictures();
    EXPECT_EQ(Ids(save), (std::vector<std::string>{"old_finished_today", "started_yesterday",
                                                   "tie_a", "tie_b", "oldest", "bad_stamp"}));
    // The index follows the new order.
    EXPECT_EQ(save.GetPic("oldest")->timestamp, "50");
}

TEST(PlayerSaveData, AddCollectionsSkipsNamesTheEventHas) {
    MyChristmasData data;
    data.AddCollections("day_1", std::vector<std::string>{"bell", "star"});
    data.AddCollections("day_1", std::vector<std::string>{"bell"});
    data.AddCollections("day_2", std::vector<std::string>{"bell"});
    // An empty event name, a missing list and an empty list each add no event, so only day_1 and
    // day_2 are counted below.
    data.AddCollections("", std::vector<std::string>{"x"});
    data.AddCollections("day_3", std::nullopt);
    data.AddCollections("day_3", std::vector<std::string>{});
    ASSERT_EQ(data.christmasEvents->size(), 2u);
    EXPECT_EQ(*data.christmasEvents->at(0).collections, (std::vector<std::string>{"bell", "star"}));
    // Collected in two events: listed twice until the next Preprocess.
    EXPECT_EQ(data.GetAllCollections(), (std::vector<std::string>{"bell", "star", "bell"}));
    // Removes the repeat across events: "bell" keeps its first place from day_1 and the one from
    // day_2 goes.
    data.Preprocess();
    EXPECT_EQ(data.GetAllCollections(), (std::vector<std::string>{"bell", "star"}));
    // Null means that nothing was added, either because the event exists already or because its
    // name is empty.
    EXPECT_EQ(data.AddChristmasEventInfo("day_1"), nullptr);
    EXPECT_EQ(data.AddChristmasEventInfo(""), nullptr);
}

TEST(PlayerSaveData, InitADCatStartsANewDayOnly) {
    struct Case {
        const char* stored;
        int count;
        const char* expectDay;
        int expectCount;
    };
    // The day is passed in, so the result does not depend on the clock of the machine.
    const DateTime today = DateTime::Make(2024, 5, 6);
    // Only a stored day equal to today keeps its count of 2. An earlier day, an empty one and one
    // that cannot be read all become today with a count of 0.
    for (const Case& c :
         {Case{"2024-05-06", 2, "2024-05-06", 2}, Case{"2024-05-05", 2, "2024-05-06", 0},
          Case{"", 2, "2024-05-06", 0}, Case{"garbage", 4, "2024-05-06", 0}}) {
        SCOPED_TRACE(c.stored);
        PlayerSaveData save;
        save.extraInfo->ADCatDay = c.stored;
        save.extraInfo->ADCatCount = c.count;
        save.InitADCat(today);
        EXPECT_EQ(save.extraInfo->ADCatDay, c.expectDay);
        EXPECT_EQ(save.extraInfo->ADCatCount, c.expectCount);
    }
    PlayerSaveData missing;
    // A save without this record gets a new one instead of a failed dereference.
    missing.extraInfo.reset();
    missing.InitADCat(today);
    ASSERT_TRUE(missing.extraInfo.has_value());
}

TEST(PlayerSaveData, PlayDaysDatesReadBack) {
    PlayerSaveData save;
    // Single-digit parts check the zero padding of the stored text, which must parse back to the
    // same second.
    const DateTime when = DateTime::Make(2024, 5, 1, 7, 5, 9);
    save.AddPlayDaysPicture("p", "New Arrivals", when);
    save.AddPlayDaysPicture("p", "Other", DateTime::Make(2030, 1, 1));  // already there
    ASSERT_EQ(save.playDaysPictures->size(), 1u);
    EXPECT_EQ(DateTime::Parse(*save.GetPlayDaysPictureUnLockDate("p")), when);
    // Unlike AddPlayDaysPicture, this call replaces the date of an existing entry, and it creates
    // the entry for "q".
    save.AddOrSetPlayDaysPictureUnLockDate("p", "New Arrivals", DateTime::Make(2024, 6, 1));
    save.AddOrSetPlayDaysPictureUnLockDate("q", "New Arrivals", DateTime::Make(2024, 6, 2));
    EXPECT_EQ(*save.GetPlayDaysPictureUnLockDate("p"), "2024-06-01 00:00:00");
    EXPECT_EQ(*save.GetPlayDaysPictureUnLockDate("q"), "2024-06-02 00:00:00");
    EXPECT_FALSE(save.GetPlayDaysPictureUnLockDate("r").has_value());
}

TEST(SalePictureInfo, SalePriceRoundsHalfUp) {
    struct Case {
        float sale;
        int price;
        int expected;
    };
    // 0.5 x 5 is 2.5 and must give 3, where rounding half to even would give 2. The 0.9 rows also
    // depend on precision: 0.9f lies slightly below 0.9, so 15 times it is about 13.4999996 in
    // double and would round to 13, while the float product is 13.5 and rounds to 14.
    for (const Case& c : {Case{0.9f, 10, 9}, Case{0.9f, 15, 14}, Case{0.9f, 25, 23},
                          Case{0.5f, 5, 3}, Case{1.0f, 7, 7}, Case{0.9f, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.sale) + " x " + std::to_string(c.price));
        EXPECT_EQ((SalePictureInfo{"p", c.sale}.GetSalePrice(c.price)), c.expected);
    }
}

GameMission Task(int id, DailyMissionType type, DailyMissionLevel level, int target,
                 const std::string& picClass = "") {
    GameMission task;
    task.id = id;
    task.type = type;
    task.level = level;
    task.targetCount = target;
    task.picClassName = picClass;
    return task;
}

TEST(PlayerMissionData, CountingAdvancesEveryTaskOfTheTypeAndCapsFinishedOnes) {
    PlayerMissionData mission;
    mission.taskList = std::vector<GameMission>{
        Task(3, DailyMissionType::piece, DailyMissionLevel::hard, 5),
        Task(1, DailyMissionType::piece, DailyMissionLevel::easy, 2),
        Task(7, DailyMissionType::color, DailyMissionLevel::easy, 1),
        Task(8, DailyMissionType::picture, DailyMissionLevel::easy, 1),
        Task(9, DailyMissionType::classPicture, DailyMissionLevel::normal, 2, "Animals"),
    };
    // The groups by type are derived from the task list, so they must be rebuilt after the list is
    // assigned and before anything is counted.
    mission.RebuildTaskGroups();
    EXPECT_EQ(mission.GetMissionCount(DailyMissionType::piece), 2);
    EXPECT_EQ(mission.GetMissionIndexOfTaskType(1), 0);  // level order within the group
    EXPECT_EQ(mission.GetMissionIndexOfTaskType(3), 1);
    // An unknown id also answers 0, so the result alone does not tell whether the task exists.
    EXPECT_EQ(mission.GetMissionIndexOfTaskType(42), 0);

    // Three pieces reach both piece tasks: the easy one stops at its target of 2, the hard one
    // stands at 3 of 5, which is 0.6.
    for (int i = 0; i < 3; ++i) {
        mission.AddFinishBlockCount(1);
    }
    const auto& tasks = *mission.taskList;
    EXPECT_EQ(tasks[1].curCount, 2);  // capped at its target
    EXPECT_EQ(tasks[1].status, MissionStatus::FinishedWithUnGet);
    EXPECT_EQ(tasks[0].curCount, 3);
    EXPECT_FLOAT_EQ(tasks[0].progress, 0.6f);
    EXPECT_EQ(tasks[0].status, MissionStatus::UnFinished);
    EXPECT_EQ(tasks[2].curCount, 0);

    // The same picture twice: the picture task once, the class-picture task twice.
    mission.AddFinishPictureCount("pic_1", 1, {"Animals", "Cats"});
    mission.AddFinishPictureCount("pic_1", 1, {"Animals", "Cats"});
    // "Flowers" is not the class the task asks for, so its count stays at 2 from the two calls
    // before. The list of finished pictures starts as null, is made on first use and holds each id
    // once.
    mission.AddFinishPictureCount("pic_2", 1, {"Flowers"});
    EXPECT_EQ(tasks[3].curCount, 1);
    EXPECT_EQ(tasks[4].curCount, 2);
    EXPECT_EQ(*mission.finishedPicList, (std::vector<std::string>{"pic_1", "pic_2"}));

    // A copy keeps counting on its own tasks.
    PlayerMissionData copy = mission;
    // Advances the color task. If the copied groups still referred to the source's tasks, the
    // count would land in mission and both checks below would fail.
    copy.AddFinishRoomCount(1);
    EXPECT_EQ(copy.taskList->at(2).curCount, 1);
    EXPECT_EQ(mission.taskList->at(2).curCount, 0);
}

}  // namespace
