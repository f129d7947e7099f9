#pragma once
// The daily-task part of the player save: the day's tasks, activity points, reward boxes and
// discounted pictures, saved inside PlayerSaveData as "missionData".
//
// A task day runs from 04:00 to 04:00 by the network clock. The day is checked once per run,
// when the data are ready (OnDataInitFinish): a run that stays open past 04:00 keeps its tasks
// until the next start. A new day draws the tasks from the definitions of each level, gives
// the class-picture tasks a class, opens three reward boxes and forgets the sale. Painting
// counts towards the day's tasks; collecting a task pays its pencils and activity points, and
// the activity opens the boxes.
//
// Rewards are paid once: each payment carries a key (day, task or box) that the wallet stores
// with its balance, so a collect repeated after a save that did not reach the disk pays
// nothing twice, and a payment the wallet cannot store leaves the task or box open.
//
// What the rules need of the rest of the game comes through MissionServices. Lists that were
// never made are empty optionals and are saved as null.
#include "DailyTaskReward.h"
#include "HubEnums.h"
#include "data/config/DateTime.h"
#include "runtime/JsonHelper.h"
#include "runtime/JsonNullable.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tintwork {

struct DailyTaskConfig;
struct MissionServices;
struct RecordDailyTaskArgs;

enum class MissionStatus : int32_t {
    UnFinished = 0,
    FinishedWithUnGet = 1,
    FinishedWithGet = 2,
    Closed = 3,
};

enum class RewardBoxStatus : int32_t { UnFinished = 0, UnGet = 1, Get = 2 };

JSONUTIL_FIELDS(DailyTaskReward, rewardTokenType, count)

// A daily-task definition as it was handed out for one day.
struct Mission {
    int id = 0;
    DailyMissionType type = DailyMissionType::login;
    std::string desc;
    DailyMissionLevel level = DailyMissionLevel::login;
    int targetCount = 0;
    int activity = 0;
    std::vector<DailyTaskReward> reward;
    std::string startTime;
    std::string endTime;
};
JSONUTIL_FIELDS(Mission, id, type, desc, level, targetCount, activity, reward, startTime, endTime)

struct GameMission : Mission {
    int curCount = 0;
    float progress = 0;  // curCount / targetCount
    MissionStatus status = MissionStatus::UnFinished;
    std::string picClassName;  // the class a class-picture task counts; empty otherwise
};
JSONUTIL_FIELDS(GameMission, id, type, desc, level, targetCount, activity, reward, startTime,
                endTime, curCount, progress, status, picClassName)

struct ActivityRewardBox {
    int id = 0;  // 1..3
    std::vector<DailyTaskReward> reward;
    int targetActivity = 0;
    RewardBoxStatus status = RewardBoxStatus::UnFinished;
    int multiple = 0;
};
JSONUTIL_FIELDS(ActivityRewardBox, id, reward, targetActivity, status, multiple)

// One discounted picture of the day.
struct SalePictureInfo {
    std::string picName;
    float sale = 0;  // price factor

    // sale x tokenNum + 0.5, truncated towards zero (0.9 x 25 gives 23).
    int GetSalePrice(int tokenNum) const;
};
JSONUTIL_FIELDS(SalePictureInfo, picName, sale)

class PlayerMissionData {
public:
    static constexpr const char* kNoDayText = "1970-1-1";
    static constexpr int kRewardBoxConfigId = 2001;

    // The services of every mission record; empty services fall back to the data facade.
    static void SetServices(MissionServices services);
    static const MissionServices& Services();

    std::string startTime = kNoDayText;
    std::string endTime = kNoDayText;
    int activity = 0;
    std::optional<std::vector<Mission>> statisticsList;
    std::optional<std::vector<GameMission>> taskList;
    std::optional<std::vector<ActivityRewardBox>> rewardBoxList;
    std::optional<std::vector<std::string>> finishedPicList;
    std::optional<std::vector<SalePictureInfo>> salePicList;

    // Reads for the facade.
    // The task shown per type, pointing into taskList (valid until taskList changes).
    std::vector<GameMission*> GetCurMission();
    std::optional<std::vector<ActivityRewardBox>>& GetActivityRewardList() { return rewardBoxList; }
    int GetCurActivity() const { return activity; }
    std::optional<std::vector<SalePictureInfo>>& GetSalePictureList() { return salePicList; }
    // The sale entry of the picture; null when there is no list or no entry.
    const SalePictureInfo* GetSalePicture(const std::string& picName) const;
    // The number of the day's tasks of that type.
    int GetMissionCount(DailyMissionType type) const;
    // The position of the task within its type's level-ordered group; 0 when no task has it.
    int GetMissionIndexOfTaskType(int id) const;

    // Groups the day's tasks by type (groups in order of first appearance, each ordered by
    // level) and picks the task shown per type. Call after loading and after taskList changes.
    void RebuildTaskGroups();
    // Picks, per group, the first task not yet collected.
    void PickShownTasks();

    // The day check of the data-ready moment: a new day when the stored end does not parse or
    // has passed; then the groups are rebuilt and the login task counts once.
    void OnDataInitFinish();
    // Starts a new task day now (also when the definitions are missing: then only the lists
    // are emptied and the rest keeps its values).
    void StartNewDay();

    // Collects a finished task: pays its rewards and activity points, draws the sale after the
    // login task. Refused (isSuccess false, id -1) for an unknown id, a task in another state,
    // or a payment the wallet could not store. True when the task was collected.
    bool CollectMissionReward(int id);
    // Collects an opened box (ids 1..3), paying its rewards multiples times (at least once).
    // A box in another state, or one the wallet could not pay, is refused; an id outside the
    // list is ignored. True when the box was collected.
    bool CollectActivityRewardBox(int id, int multiples);
    // Sets the status of the task with that id.
    void SetMissionStatus(int id, MissionStatus status);
    // The "daily_task" analytics record of one task, with the active-day count.
    static RecordDailyTaskArgs TaskRecord(DailyTaskType what, DailyMissionType type, int id,
                                          DailyMissionLevel level);

    // Counting from the painting: one call per painted area, finished colour group, finished
    // picture. pictureClasses are the finished picture's class and extra classes.
    void AddFinishBlockCount(int num);
    void AddFinishRoomCount(int num);
    void AddFinishPictureCount(const std::string& picNameID, int num,
                               const std::vector<std::string>& pictureClasses);

    // Built-in boxes: (1, 25 points, 3 pencils), (2, 60, 5), (3, 100, 7).
    static constexpr int kBoxTargets[3] = {25, 60, 100};
    static constexpr int kBoxPencils[3] = {3, 5, 7};
    // Sale of the day without a usable sale table.
    static constexpr int kDefaultSaleCount = 5;
    static constexpr float kDefaultSaleFactor = 0.9f;

private:
    void CountFor(DailyMissionType type, int num);
    static void Count(GameMission& task, int num);

    void DrawTasks(const std::map<DailyMissionLevel, std::vector<DailyTaskConfig>>& byLevel);
    void SetDayWindow(const DateTime& now);
    void AssignPictureClasses();
    void CreateRewardBoxes();
    void RecordShownTasks() const;
    void AddActivity(int points);
    // Pays each reward multiples times under keys made from baseKey; false when one could not
    // be paid (those paid before stay paid and are not paid again under their keys).
    static bool PayRewards(const std::string& baseKey, const std::vector<DailyTaskReward>& rewards,
                           int multiples);
    void CreateSalePictures();

    // The parsed day bounds.
    DateTime _startTime;
    DateTime _endTime;
    // Working state, rebuilt from taskList; never saved. Positions in taskList, so copies of
    // the record stay consistent.
    std::map<DailyMissionType, std::vector<size_t>> _taskDic;
    std::vector<DailyMissionType> _groupOrder;
    std::vector<size_t> _curTaskList;
};

JSONUTIL_FIELDS(PlayerMissionData, startTime, endTime, activity, statisticsList, taskList,
                rewardBoxList, finishedPicList, salePicList)

}  // namespace Tintwork
