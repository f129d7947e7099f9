/*
 * Drives PlayerMissionData through whole task days: dealing tasks, counting progress, paying task
 * and box rewards, and drawing the daily sale. The fixture plays the rest of the game by filling
 * MissionServices with lambdas over its own fields, so a test first sets the clock, definitions,
 * wallet or sale rows and then starts the day, usually with OnDataInitFinish(). Results are read
 * from the record's lists and from the events the fixture collects. Services, event handlers and
 * the random generator outlive a single record, so a test that depends on the draw seeds again.
 */
#include "game/common/PlayerMissionData.h"

#include "data/config/ConfigRecords.h"
#include "data/player/PlayerDataProxy.h"
#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/GameResponse.h"
#include "game/common/GameUtil.h"
#include "game/common/MissionServices.h"
#include "game/common/UIResponse_KW.h"
#include "runtime/JsonHelper.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Tintwork;
using JsonUtil::JsonHelper;
using Level = DailyMissionLevel;
using Type = DailyMissionType;

// Builds a definition with a single pencil reward. Nothing is checked here, so tests can also pass
// values the drawing has to refuse, such as a zero target or a negative amount.
DailyTaskConfig Def(int id, Type type, Level level, int target, int activity, int pencils) {
    DailyTaskConfig config;
    config.c_id = id;
    config.c_type = type;
    config.c_desc = "task_" + std::to_string(id);
    config.c_value = target;
    config.c_level = level;
    config.c_activity = activity;
    config.c_reward = {DailyTaskReward{TokenType::pencil, pencils}};
    return config;
}

// One definition per level, so every day draws the same five tasks.
std::map<Level, std::vector<DailyTaskConfig>> OnePerLevel() {
    // The activity points matter to the box tests: task 21 alone gives 30, enough for the first
    // box at 25, and tasks 21 and 41 together give 80.
    return {
        {Level::login, {Def(1, Type::login, Level::login, 1, 10, 1)}},
        {Level::easy, {Def(11, Type::piece, Level::easy, 3, 20, 2)}},
        {Level::normal, {Def(21, Type::piece, Level::normal, 6, 30, 3)}},
        {Level::hard, {Def(31, Type::picture, Level::hard, 1, 40, 4)}},
        {Level::challenge, {Def(41, Type::color, Level::challenge, 2, 50, 5)}},
    };
}

// The wallet as the tasks see it: keyed payments, and a switch that makes storing fail.
struct FakeWallet {
    int balance = 0;
    std::set<std::string> keys;
    bool storeFails = false;
    int calls = 0;

    // Returns true when the reward counts as paid, not when the balance moved. A caller may
    // therefore repeat a payment after losing its own record of it.
    bool Pay(const std::string& key, int amount) {
        ++calls;
        // Comes before the failure switch, so a key that is already stored is confirmed even while
        // storing fails, and the balance stays as it is.
        if (keys.count(key) != 0) {
            return true;
        }
        // Leaves both the key and the balance untouched, so the same payment can succeed on a
        // later try.
        if (storeFails) {
            return false;
        }
        keys.insert(key);
        balance += amount;
        return true;
    }
};

class PlayerMissionDataTest : public ::testing::Test {
protected:
    // The lambdas capture the fixture and read its fields at call time. A test can change now,
    // definitions or saleRows after this point and the next call sees the new value.
    void SetUp() override {
        // A fixed seed makes the draws repeatable in tests that do not seed for themselves.
        GameUtil::SetRandomSeed(7);
        MissionServices s;
        s.now = [this] { return now; };
        s.definitionsByLevel =
            [this]() -> std::optional<std::map<Level, std::vector<DailyTaskConfig>>> {
            // An empty map stands for definitions that could not be had, which is different from a
            // map whose levels hold no rows.
            if (definitions.empty()) {
                return std::nullopt;
            }
            return definitions;
        };
        s.pictureClassNames = [this] { return classNames; };
        s.unfinishedPictureCount = [this](const std::string& name) -> std::optional<int> {
            // A class that is not in the map has no count at all, which is not the same as a count
            // of zero.
            const auto it = unfinished.find(name);
            return it == unfinished.end() ? std::nullopt : std::optional<int>(it->second);
        };
        s.globalConfigStr = [this](int id) -> std::optional<std::string> {
            // Answers for the box setting alone; other ids read as not configured.
            return id == 2001 ? boxSetting : std::nullopt;
        };
        s.payOnce = [this](const std::string& key, TokenType, int amount) {
            return wallet.Pay(key, amount);
        };
        s.saleRows = [this] { return saleRows; };
        s.pencilPictures = [this] { return pencilPictures; };
        s.recordDailyTask = [this](const RecordDailyTaskArgs& a) { shown.push_back(a); };
        PlayerMissionData::SetServices(std::move(s));

        using Mission = GameResponse::Mission;
        // Add() returns a handle that Remove() needs later, so the four handles are kept for
        // teardown.
        const auto m = Mission::onCollectMissionReward.Add(
            [this](CollectMissionRewardArgs& a) { collected.push_back(a); });
        const auto b = Mission::onCollectActivityRewardBox.Add(
            [this](CollectActivityRewardBoxArgs& a) { boxes.push_back(a); });
        const auto a = Mission::onCollectActivity.Add(
            [this](CollectActivityArgs args) { activity.push_back(args); });
        const auto c =
            Mission::onCreateSalcPicture.Add([this](CreateSalePicArgs&) { ++salesMade; });
        // Copies the handles, since the local variables are gone by the time TearDown calls this.
        m_remove = [m, b, a, c] {
            Mission::onCollectMissionReward.Remove(m);
            Mission::onCollectActivityRewardBox.Remove(b);
            Mission::onCollectActivity.Remove(a);
            Mission::onCreateSalcPicture.Remove(c);
        };
    }
    void TearDown() override {
        // The handlers write into this fixture, so they must be gone before it is destroyed;
        // otherwise an event raised by a later test would call into a dead object.
        m_remove();
        PlayerMissionData::SetServices({});
    }

    // The record as a restart finds it: saved, read back and grouped.
    static PlayerMissionData Restarted(const PlayerMissionData& data) {
        auto copy = JsonHelper::ToObject<PlayerMissionData>(JsonHelper::ToJson(data).value());
        EXPECT_TRUE(copy.has_value());
        copy->RebuildTaskGroups();
        return *copy;
    }
    // Returns a pointer into taskList, or null when the id was not dealt. Callers read through it
    // at once; do not keep it across a restart or a new day, which replace the list's contents.
    static const GameMission* Task(const PlayerMissionData& data, int id) {
        for (const auto& t : *data.taskList) {
            if (t.id == id) {
                return &t;
            }
        }
        return nullptr;
    }
    // The shown tasks, sorted (the groups follow the drawing order).
    static std::vector<int> ShownIds(PlayerMissionData& data) {
        std::vector<int> ids;
        for (const GameMission* t : data.GetCurMission()) {
            ids.push_back(t->id);
        }
        // Sorting lets tests compare with a fixed list although the drawing order depends on the
        // seed.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // A day whose tasks are all finished and ready to collect.
    PlayerMissionData FinishedDay() {
        // Task 1 is missing from the loop because the login task is already finished by
        // OnDataInitFinish(). The statuses are set directly, so the counts of the other tasks stay
        // at zero.
        PlayerMissionData data;
        data.OnDataInitFinish();
        for (const int id : {11, 21, 31, 41}) {
            data.SetMissionStatus(id, MissionStatus::FinishedWithUnGet);
        }
        return data;
    }

    // Ten in the morning lies inside the task day that began at 04:00 on the same date, well away
    // from either end.
    DateTime now = DateTime::Make(2026, 3, 10, 10, 0, 0);
    std::map<Level, std::vector<DailyTaskConfig>> definitions = OnePerLevel();
    std::vector<std::string> classNames;
    std::map<std::string, int> unfinished;
    std::optional<std::string> boxSetting;
    std::vector<RandomConfig> saleRows;
    std::vector<std::string> pencilPictures;
    FakeWallet wallet;

    std::vector<RecordDailyTaskArgs> shown;
    std::vector<CollectMissionRewardArgs> collected;
    std::vector<CollectActivityRewardBoxArgs> boxes;
    std::vector<CollectActivityArgs> activity;
    int salesMade = 0;

private:
    std::function<void()> m_remove;
};

TEST_F(PlayerMissionDataTest, DayWindowRunsFromFourToFour) {
    struct Case {
        DateTime now;
        const char* start;
        const char* end;
    };
    // The rows cover the last second before the change, the change itself, a window that starts in
    // the previous year, and one that ends on a leap day. One second apart, 03:59:59 still belongs
    // to March 9 and 04:00:00 opens March 10.
    for (const Case& c : {
             Case{DateTime::Make(2026, 3, 10, 3, 59, 59), "2026-03-09 04:00:00",
                  "2026-03-10 04:00:00"},
             Case{DateTime::Make(2026, 3, 10, 4, 0, 0), "2026-03-10 04:00:00",
                  "2026-03-11 04:00:00"},
             Case{DateTime::Make(2026, 1, 1, 0, 30, 0), "2025-12-31 04:00:00",
                  "2026-01-01 04:00:00"},
             Case{DateTime::Make(2024, 2, 28, 23, 0, 0), "2024-02-28 04:00:00",
                  "2024-02-29 04:00:00"},
         }) {
        SCOPED_TRACE(c.now.ToString());
        now = c.now;
        PlayerMissionData data;  // "1970-1-1": always a new day
        data.OnDataInitFinish();
        EXPECT_EQ(data.startTime, c.start);
        EXPECT_EQ(data.endTime, c.end);
        ASSERT_EQ(data.taskList->size(), 5u);
        // The tasks carry their own copy of the window, which has to agree with the record's.
        for (const auto& task : *data.taskList) {
            EXPECT_EQ(task.startTime, c.start);
            EXPECT_EQ(task.endTime, c.end);
        }
    }
}

// Progress, collected tasks and boxes survive restarts within the day; the first start at or
// after 04:00 deals a new day. The login task counts at every start but only once.
TEST_F(PlayerMissionDataTest, TaskDayRollsOverAtFourAcrossRestarts) {
    engine::LogCapture quiet;
    // Late evening, so that midnight falls inside the same task day and the change of date alone
    // can be shown to deal nothing.
    now = DateTime::Make(2026, 3, 10, 22, 0, 0);
    PlayerMissionData data;
    data.OnDataInitFinish();
    EXPECT_EQ(Task(data, 1)->status, MissionStatus::FinishedWithUnGet);
    // Two pieces leave task 11 at 2 of 3, an unfinished count that the restarts below must
    // preserve.
    data.AddFinishBlockCount(2);
    ASSERT_TRUE(data.CollectMissionReward(1));
    EXPECT_EQ(data.activity, 10);
    // One record is sent for each dealt task, so this size tells how often a day was dealt: 5 for
    // one day, 10 for two.
    EXPECT_EQ(shown.size(), 5u);

    for (const DateTime step :
         {DateTime::Make(2026, 3, 11, 0, 10, 0), DateTime::Make(2026, 3, 11, 3, 59, 59)}) {
        SCOPED_TRACE(step.ToString());
        now = step;
        // The second pass restarts from the result of the first, so the state goes through saving
        // twice before 04:00.
        data = Restarted(data);
        data.OnDataInitFinish();
        EXPECT_EQ(data.startTime, "2026-03-10 04:00:00");
        EXPECT_EQ(Task(data, 11)->curCount, 2);
        EXPECT_EQ(Task(data, 1)->status, MissionStatus::FinishedWithGet);
        EXPECT_EQ(data.activity, 10);
    }
    EXPECT_EQ(shown.size(), 5u) << "no new day was dealt";

    now = DateTime::Make(2026, 3, 11, 4, 0, 0);
    data = Restarted(data);
    data.OnDataInitFinish();
    EXPECT_EQ(data.startTime, "2026-03-11 04:00:00");
    EXPECT_EQ(data.endTime, "2026-03-12 04:00:00");
    EXPECT_EQ(Task(data, 11)->curCount, 0);
    EXPECT_EQ(Task(data, 1)->status, MissionStatus::FinishedWithUnGet);
    EXPECT_EQ(data.activity, 0);
    // Collecting the login task on the old day drew a sale; the new day has none until its own
    // login task is collected.
    EXPECT_FALSE(data.salePicList.has_value());
    EXPECT_EQ(shown.size(), 10u);
    // The collected task stays in the statistics across days.
    ASSERT_TRUE(data.statisticsList.has_value());
    EXPECT_EQ(data.statisticsList->size(), 1u);
}

TEST_F(PlayerMissionDataTest, AnUnreadableEndStartsANewDayAndMissingDefinitionsKeepTheOldOne) {
    PlayerMissionData data;
    // An end time that cannot be parsed counts as a day that is over, so the player gets tasks
    // instead of being stuck with none.
    data.endTime = "not a date";
    data.OnDataInitFinish();
    EXPECT_EQ(data.taskList->size(), 5u);

    // Without definitions the new day empties the lists and keeps boxes and activity.
    data.activity = 33;
    definitions.clear();
    // Two days on, past the stored end time, so the check does try to deal a new day and finds no
    // definitions.
    now = DateTime::Make(2026, 3, 12, 9, 0, 0);
    engine::LogCapture log;
    data.OnDataInitFinish();
    EXPECT_TRUE(data.taskList->empty());
    EXPECT_EQ(data.activity, 33);
    EXPECT_EQ(data.rewardBoxList->size(), 3u);
    EXPECT_TRUE(data.GetCurMission().empty());
}

TEST_F(PlayerMissionDataTest, DrawingSkipsBadRowsAndNeverRepeatsATypeWithinALevel) {
    engine::LogCapture log;
    // Three rows are usable, but tasks 1 and 2 share a type, so at most two can be drawn together.
    // Task 4 has a type outside the enum, task 5 a target of zero and task 6 a negative reward.
    // The hard level is present but empty and must add nothing.
    definitions = {
        {Level::easy,
         {Def(1, Type::piece, Level::easy, 5, 1, 1), Def(2, Type::piece, Level::easy, 9, 1, 1),
          Def(3, Type::color, Level::easy, 2, 1, 1),
          // Rows the rules cannot use.
          Def(4, static_cast<Type>(9), Level::easy, 2, 1, 1),
          Def(5, Type::picture, Level::easy, 0, 1, 1), Def(6, Type::login, Level::easy, 1, 1, -4)}},
        {Level::hard, {}},
    };
    // Repeated over many seeds because a single draw could avoid the repeated type or the bad rows
    // by luck.
    for (uint32_t seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE(seed);
        GameUtil::SetRandomSeed(seed);
        PlayerMissionData data;
        // Deals directly, without the date check in OnDataInitFinish(), and without that method's
        // other work.
        data.StartNewDay();
        // Only two usable types at the easy level: two tasks, although the quota is three.
        ASSERT_EQ(data.taskList->size(), 2u);
        std::set<Type> types;
        for (const auto& t : *data.taskList) {
            EXPECT_TRUE(t.id >= 1 && t.id <= 3) << t.id;
            types.insert(t.type);
        }
        // As many types as tasks means that no type was drawn twice.
        EXPECT_EQ(types.size(), 2u);
    }
    // The capture spans the whole loop, so each bad row has to be named at least once over the
    // seeds, not at every draw.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "daily task 4"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "daily task 5"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "daily task 6"));
}

TEST_F(PlayerMissionDataTest, ClassPictureTasksTakeAClassWithEnoughUnfinishedPictures) {
    classNames = {"Theme", "Others", "Animals", "Flowers", "Empty", "Features"};
    // Theme, Others and Features have 99 unfinished pictures and are still never chosen, so the
    // count cannot be what rules them out. Flowers is an allowed class but has 1 where 3 are
    // needed.
    unfinished = {{"Theme", 99}, {"Others", 99}, {"Animals", 4}, {"Flowers", 1}, {"Features", 99}};
    definitions = {
        {Level::easy, {Def(1, Type::classPicture, Level::easy, 3, 5, 1)}},
        {Level::hard, {Def(2, Type::classPicture, Level::hard, 50, 5, 1)}},
    };
    for (uint32_t seed = 0; seed < 10; ++seed) {
        GameUtil::SetRandomSeed(seed);
        PlayerMissionData data;
        data.StartNewDay();
        // Only "Animals" has three unfinished pictures among the allowed classes ("Empty" has
        // no list at all); no class has fifty, so that task leaves the day.
        ASSERT_EQ(data.taskList->size(), 1u);
        EXPECT_EQ((*data.taskList)[0].id, 1);
        EXPECT_EQ((*data.taskList)[0].picClassName, "Animals");
    }
}

// Paint events reach the tasks through the player save, as in a running game.
TEST_F(PlayerMissionDataTest, ProgressFromScriptedPaintEvents) {
    // The proxy loads and saves through the global paths and preferences, so both are pointed at a
    // temporary folder here and reset at the end of the test.
    engine_test::TempFolder folder;
    engine::Paths::SetPersistentDataPath(folder.Path());
    engine::PlayerPrefs::UseFolder(folder.Path());
    classNames = {"Animals"};
    unfinished = {{"Animals", 5}};
    // Two piece tasks at different levels form one group, which is what the order of display is
    // checked with below.
    definitions = {
        {Level::login, {Def(1, Type::login, Level::login, 1, 10, 1)}},
        {Level::easy,
         {Def(11, Type::piece, Level::easy, 3, 5, 1), Def(12, Type::picture, Level::easy, 1, 5, 1),
          Def(13, Type::classPicture, Level::easy, 2, 5, 1)}},
        {Level::normal, {Def(21, Type::piece, Level::normal, 5, 5, 1)}},
        {Level::hard, {Def(31, Type::color, Level::hard, 2, 5, 1)}},
    };
    {
        // The inner block destroys the proxy before the folders are reset, so it never outlives
        // the storage it was loaded from.
        engine::LogCapture quiet;
        FD::PlayerDataProxy proxy;
        FD::PlayerDataServices services;
        services.pictureClasses = [](const std::string& id) {
            // The class task matches when its class is among those of the picture: "cat" has
            // Animals beside Cute. A picture without classes can count only for tasks that ignore
            // the class.
            return id == "cat" ? std::vector<std::string>{"Animals", "Cute"}
                               : std::vector<std::string>{};
        };
        proxy.SetServices(std::move(services));
        proxy.Init();
        proxy.Load();
        // The day is dealt by this event, not by Load(), so it has to be raised before the task
        // list is read.
        Hub::Raise(GameResponse::Common::onDataInitFinish, DataInitFinishArgs{});
        PlayerMissionData& data = *proxy.missionData();
        ASSERT_EQ(data.taskList->size(), 6u);
        EXPECT_EQ(Task(data, 1)->status, MissionStatus::FinishedWithUnGet);

        // A later data-ready moment of the same run is not a day check.
        now = DateTime::Make(2026, 3, 11, 5, 0, 0);
        Hub::Raise(GameResponse::Common::onDataInitFinish, DataInitFinishArgs{});
        EXPECT_EQ(data.startTime, "2026-03-10 04:00:00");

        // Four rooms reach both piece tasks. Task 11 stops at its target of 3, while task 21
        // stands at 4 of 5, a progress of 0.8.
        for (int i = 0; i < 4; ++i) {
            Hub::Raise(GameResponse::Paint::onPaintRoom, PaintRoomArgs{});
        }
        Hub::Raise(GameResponse::Paint::onFinishRoomGroup, FinishRoomGroupArgs{});
        FinishAllPaintArgs finished;
        finished.picNameID = "cat";
        Hub::Raise(GameResponse::Paint::onFinishAllPaint, finished);
        // The same picture a second time advances the class task to 2 of 2, but is not added to
        // finishedPicList again.
        Hub::Raise(GameResponse::Paint::onFinishAllPaint, finished);
        FinishAllPaintArgs daily;
        daily.picNameID = "daily_outside_catalogue";
        Hub::Raise(GameResponse::Paint::onFinishAllPaint, daily);

        // Every piece task advanced at once; the finished easy one stays at its target.
        EXPECT_EQ(Task(data, 11)->curCount, 3);
        EXPECT_EQ(Task(data, 11)->status, MissionStatus::FinishedWithUnGet);
        EXPECT_EQ(Task(data, 21)->curCount, 4);
        EXPECT_FLOAT_EQ(Task(data, 21)->progress, 0.8f);
        EXPECT_EQ(Task(data, 31)->curCount, 1);
        // The picture task counts two different pictures; the class task the same one twice.
        EXPECT_EQ(Task(data, 12)->curCount, 1);
        EXPECT_EQ(Task(data, 13)->curCount, 2);
        EXPECT_EQ(Task(data, 13)->status, MissionStatus::FinishedWithUnGet);
        EXPECT_EQ(*data.finishedPicList,
                  (std::vector<std::string>{"cat", "daily_outside_catalogue"}));
        // The shown task of the piece group is the easy one until it is collected.
        EXPECT_EQ(ShownIds(data), (std::vector<int>{1, 11, 12, 13, 31}));
        // Collects through the event the user interface raises, not by a direct call. Once task 11
        // is collected, task 21 takes its place as the shown task of the piece group.
        Hub::Raise(UIResponse_KW::onTaskComplete, TaskCompleteArgs{11});
        EXPECT_EQ(ShownIds(data), (std::vector<int>{1, 12, 13, 21, 31}));
        // The index counts from zero inside the group, so the second of the two piece tasks is at
        // 1, whether or not the first was collected.
        EXPECT_EQ(data.GetMissionIndexOfTaskType(21), 1);
        EXPECT_EQ(data.GetMissionCount(Type::piece), 2);
    }
    engine::PlayerPrefs::UseFolder({});
    engine::Paths::SetPersistentDataPath({});
}

TEST_F(PlayerMissionDataTest, CollectingATaskAddsActivityAndOpensBoxes) {
    // Must be set before the day is dealt. It lowers the hard task from 40 points to 30, so that
    // 20 + 30 = 50 lands between the first box at 25 and the second at 60.
    definitions[Level::hard] = {Def(31, Type::picture, Level::hard, 1, 30, 4)};
    PlayerMissionData data = FinishedDay();
    data.activity = 20;
    ASSERT_TRUE(data.CollectMissionReward(31));
    ASSERT_EQ(activity.size(), 1u);
    EXPECT_EQ(activity[0].lastValue, 20);
    EXPECT_EQ(activity[0].curValue, 50);
    EXPECT_EQ((*data.rewardBoxList)[0].status, RewardBoxStatus::UnGet);
    EXPECT_EQ((*data.rewardBoxList)[1].status, RewardBoxStatus::UnFinished);
    EXPECT_EQ(wallet.balance, 4);
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_TRUE(collected[0].isSuccess);
    EXPECT_EQ(collected[0].id, 31);
    EXPECT_EQ(collected[0].activity, 30);
    EXPECT_EQ(collected[0].level, Level::hard);
    EXPECT_EQ(collected[0].reward, (std::vector<DailyTaskReward>{{TokenType::pencil, 4}}));
    // The statistics entry keeps the start of the day as well as the id, so the same task
    // collected on different days stays distinguishable.
    EXPECT_EQ(data.statisticsList->back().id, 31);
    EXPECT_EQ(data.statisticsList->back().startTime, data.startTime);
}

// Taps twice, a wallet that cannot store, and a restart that lost the player save: every
// reward is paid exactly once and none is lost.
TEST_F(PlayerMissionDataTest, TasksArePaidOnce) {
    PlayerMissionData data = FinishedDay();
    struct Case {
        const char* name;
        int id;
        bool storeFails;
        bool accepted;
        int balance;
    };
    // The rows share one record and one wallet, so order matters and balances add up: 3 pencils
    // from task 21, then 3 + 5 = 8 once task 41 can be stored.
    for (const Case& c : {
             Case{"first tap", 21, false, true, 3},
             Case{"second tap", 21, false, false, 3},
             Case{"unknown task", 1000, false, false, 3},
             Case{"wallet cannot store", 41, true, false, 3},
             Case{"again once it can", 41, false, true, 8},
         }) {
        SCOPED_TRACE(c.name);
        collected.clear();
        wallet.storeFails = c.storeFails;
        EXPECT_EQ(data.CollectMissionReward(c.id), c.accepted);
        EXPECT_EQ(wallet.balance, c.balance);
        // A refused collect raises the event too, with isSuccess false and id -1, so a listener
        // gets an answer to every tap in this table.
        ASSERT_EQ(collected.size(), 1u);
        EXPECT_EQ(collected[0].isSuccess, c.accepted);
        EXPECT_EQ(collected[0].id, c.accepted ? c.id : -1);
    }
    // Only the two accepted collects add points; the refused payment of task 41 must not have
    // added its 50 early.
    EXPECT_EQ(data.activity, 30 + 50);
    EXPECT_EQ(Task(data, 41)->status, MissionStatus::FinishedWithGet);

    // The save taken before the collects never reached the disk: the tasks read as open again,
    // the wallet still knows they were paid.
    PlayerMissionData before = FinishedDay();
    const int balance = wallet.balance;
    ASSERT_TRUE(before.CollectMissionReward(21));
    EXPECT_EQ(wallet.balance, balance);
    EXPECT_EQ(Task(before, 21)->status, MissionStatus::FinishedWithGet);
}

TEST_F(PlayerMissionDataTest, BoxesArePaidOnceWithTheirMultiple) {
    PlayerMissionData data = FinishedDay();
    // No points have been collected yet, so the box is still unfinished. The refusal is raised
    // with id -1, while the requested multiple is passed through unchanged.
    data.CollectActivityRewardBox(1, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].isSuccess) << "box 1 is not open before 25 points";
    EXPECT_EQ(boxes[0].id, -1);
    EXPECT_EQ(boxes[0].multiples, 1);
    boxes.clear();

    ASSERT_TRUE(data.CollectMissionReward(21));  // 30 points: box 1 opens
    wallet.storeFails = true;
    EXPECT_FALSE(data.CollectActivityRewardBox(1, 2));
    // The status may change only after the wallet has confirmed. Closing the box first would lose
    // the reward whenever storing fails.
    EXPECT_EQ((*data.rewardBoxList)[0].status, RewardBoxStatus::UnGet) << "kept open";
    wallet.storeFails = false;
    const int before = wallet.balance;
    EXPECT_TRUE(data.CollectActivityRewardBox(1, 2));
    EXPECT_FALSE(data.CollectActivityRewardBox(1, 2));
    // Box 1 holds 3 pencils by default, and a multiple of 2 pays 6. The second successful-looking
    // call adds nothing because the box is already closed.
    EXPECT_EQ(wallet.balance, before + 2 * 3);
    // Three events for three calls: the failed store, the payment and the refused repeat.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_FALSE(boxes[0].isSuccess);
    EXPECT_TRUE(boxes[1].isSuccess);
    EXPECT_EQ(boxes[1].id, 1);
    EXPECT_EQ(boxes[1].multiples, 2);
    // The event carries the single reward of 3 with the multiple beside it, so a listener has to
    // multiply for itself to show the 6 that were paid.
    EXPECT_EQ(boxes[1].reward, (std::vector<DailyTaskReward>{{TokenType::pencil, 3}}));
    EXPECT_FALSE(boxes[2].isSuccess);

    // Outside 1..3 nothing happens and nothing is raised.
    boxes.clear();
    EXPECT_FALSE(data.CollectActivityRewardBox(0, 1));
    EXPECT_FALSE(data.CollectActivityRewardBox(4, 1));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PlayerMissionDataTest, BoxAmountsComeFromSetting2001OrTheBuiltInOnes) {
    struct Case {
        std::optional<std::string> setting;
        std::vector<int> pencils;
        const char* error;
    };
    // A setting is used whole or not at all: one bad part, such as x in "10,x,30", brings back 3,
    // 5 and 7 for the three boxes. A row with a null error also requires that no error line is
    // logged.
    for (const Case& c : {
             Case{"10,20,30", {10, 20, 30}, nullptr},
             Case{"10,20", {3, 5, 7}, "Split GlobalConfig id = 2001, value = 10,20"},
             Case{"10,x,30", {3, 5, 7}, "TryParse GlobalConfig id = 2001, value = x"},
             Case{"-1,5,9", {3, 5, 7}, "TryParse GlobalConfig id = 2001, value = -1"},
             Case{"", {3, 5, 7}, nullptr},
             Case{std::nullopt, {3, 5, 7}, nullptr},
         }) {
        SCOPED_TRACE(c.setting.value_or("<none>"));
        boxSetting = c.setting;
        engine::LogCapture log;
        PlayerMissionData data;
        data.OnDataInitFinish();
        ASSERT_EQ(data.rewardBoxList->size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const auto& box = (*data.rewardBoxList)[static_cast<size_t>(i)];
            EXPECT_EQ(box.id, i + 1);
            // The setting changes the pencils only; the thresholds stay at 25, 60 and 100 in every
            // row.
            EXPECT_EQ(box.targetActivity, (std::array<int, 3>{25, 60, 100})[i]);
            EXPECT_EQ(box.status, RewardBoxStatus::UnFinished);
            ASSERT_EQ(box.reward.size(), 1u);
            EXPECT_EQ(box.reward[0].count, c.pencils[static_cast<size_t>(i)]);
        }
        if (c.error != nullptr) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, c.error));
        } else {
            EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
        }
    }
}

TEST_F(PlayerMissionDataTest, SaleDrawsWithASeededGenerator) {
    engine::LogCapture quiet;
    pencilPictures = {"p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8"};
    saleRows = {RandomConfig{1, RandomConfigType::sale, 10, 0.8f, 3},
                RandomConfig{2, RandomConfigType::sale, 20, 0.5f, 2}};
    // Returns the sale by value, because the record it belongs to ends with the call.
    auto draw = [](uint32_t seed) {
        GameUtil::SetRandomSeed(seed);
        PlayerMissionData data;
        data.OnDataInitFinish();
        // Seeds again right before the collect, so the sale does not depend on how many random
        // numbers dealing the day has used.
        GameUtil::SetRandomSeed(seed);
        // EXPECT rather than ASSERT, since ASSERT returns without a value and does not compile in
        // a lambda that returns one. The shared wallet may already know this payment and still
        // answers true, so the repeated draws are not refused.
        EXPECT_TRUE(data.CollectMissionReward(1));  // the login task
        return *data.salePicList;
    };
    std::set<size_t> sizes;
    for (uint32_t seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(seed);
        const auto sale = draw(seed);
        const auto again = draw(seed);
        ASSERT_EQ(sale.size(), again.size());
        for (size_t i = 0; i < sale.size(); ++i) {
            EXPECT_EQ(sale[i].picName, again[i].picName) << "the same seed, the same sale";
        }
        // Row 1 (weights 1..10) gives three pictures at 0.8, row 2 two at 0.5; the pictures
        // keep catalogue order.
        ASSERT_TRUE(sale.size() == 3 || sale.size() == 2);
        sizes.insert(sale.size());
        // The number of pictures tells which row was drawn, and the factor must come from that
        // same row: 3 goes with 0.8, 2 with 0.5.
        const float factor = sale.size() == 3 ? 0.8f : 0.5f;
        size_t last = 0;
        for (const auto& info : sale) {
            EXPECT_FLOAT_EQ(info.sale, factor);
            const auto at = std::find(pencilPictures.begin(), pencilPictures.end(), info.picName);
            ASSERT_NE(at, pencilPictures.end());
            // Positions count from 1 so that the first picture passes against the starting value
            // 0. The strict comparison rules out repeated pictures as well as a changed order.
            const size_t index = static_cast<size_t>(at - pencilPictures.begin()) + 1;
            EXPECT_GT(index, last);
            last = index;
        }
    }
    EXPECT_EQ(sizes.size(), 2u) << "both rows are drawn over the seeds";
    // Twelve seeds with two draws each make 24 sales, one event per sale.
    EXPECT_EQ(salesMade, 24);
}

TEST_F(PlayerMissionDataTest, SaleFallsBackToFivePicturesAtNineTenths) {
    // Seven pictures are on offer, more than the five of the fallback, so the size of 5 comes from
    // the rule and not from a short catalogue.
    pencilPictures = {"p1", "p2", "p3", "p4", "p5", "p6", "p7"};
    struct Case {
        const char* name;
        std::vector<RandomConfig> rows;
        const char* error;
    };
    // A row that cannot be used must still end in a sale. The count is a float, and 0.5 does not
    // reach one picture; weights of zero leave nothing to draw from; a factor of 0.0 would make
    // the price zero.
    for (const Case& c : {
             Case{"no rows", {}, "没有折扣配置信息"},
             Case{"fewer than one picture",
                  {RandomConfig{1, RandomConfigType::sale, 10, 0.5f, 0.5f}},
                  "折扣配置信息出错"},
             Case{"weights of zero",
                  {RandomConfig{1, RandomConfigType::sale, 0, 0.5f, 3}},
                  "折扣配置信息出错"},
             Case{"a factor that gives pictures away",
                  {RandomConfig{1, RandomConfigType::sale, 10, 0.0f, 3}},
                  "折扣配置信息出错"},
         }) {
        SCOPED_TRACE(c.name);
        saleRows = c.rows;
        engine::LogCapture log;
        PlayerMissionData data;
        data.OnDataInitFinish();
        ASSERT_TRUE(data.CollectMissionReward(1));
        ASSERT_EQ(data.salePicList->size(), 5u);
        EXPECT_FLOAT_EQ((*data.salePicList)[0].sale, 0.9f);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.error));
        // Checks the text without naming a log level, unlike the error above it.
        EXPECT_TRUE(log.Contains("折扣图片实际数量 = 5"));
        // A picture on sale is found by name and any other gives null, so callers have to test the
        // pointer before reading the factor.
        EXPECT_NE(data.GetSalePicture((*data.salePicList)[0].picName), nullptr);
        EXPECT_EQ(data.GetSalePicture("not_on_sale"), nullptr);
        // Collecting the login task again is refused: one sale a day.
        EXPECT_FALSE(data.CollectMissionReward(1));
    }
}

}  // namespace
