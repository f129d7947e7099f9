#pragma once
// The daily-task part of the player save: the day's tasks, activity points, reward boxes and
// discounted pictures, saved inside PlayerSaveData as "missionData".
//
// What lives here: the saved records with their JSON form, the read operations the facade
// forwards, the grouping of the day's tasks by type and the counting of painted areas, finished
// colour groups and finished pictures towards them. Drawing a new day's tasks and collecting
// rewards (which pay into the wallet) build on these records elsewhere.
//
// Lists that were never made are empty optionals and are saved as null.
#include "DailyTaskReward.h"
#include "HubEnums.h"
#include "runtime/JsonNullable.h"
#include "runtime/JsonHelper.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tintwork {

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

    // Counting from the painting: one call per painted area, finished colour group, finished
    // picture. pictureClasses are the finished picture's class and extra classes.
    void AddFinishBlockCount(int num);
    void AddFinishRoomCount(int num);
    void AddFinishPictureCount(const std::string& picNameID, int num,
                               const std::vector<std::string>& pictureClasses);

private:
    void CountFor(DailyMissionType type, int num);
    static void Count(GameMission& task, int num);

    // Working state, rebuilt from taskList; never saved. Positions in taskList, so copies of
    // the record stay consistent.
    std::map<DailyMissionType, std::vector<size_t>> _taskDic;
    std::vector<DailyMissionType> _groupOrder;
    std::vector<size_t> _curTaskList;
};

JSONUTIL_FIELDS(PlayerMissionData, startTime, endTime, activity, statisticsList, taskList,
                rewardBoxList, finishedPicList, salePicList)

}  // namespace Tintwork
