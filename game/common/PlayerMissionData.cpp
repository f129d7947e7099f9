#include "PlayerMissionData.h"

#include <algorithm>

namespace Tintwork {

int SalePictureInfo::GetSalePrice(int tokenNum) const {
    return static_cast<int>(sale * static_cast<float>(tokenNum) + 0.5f);
}

const SalePictureInfo* PlayerMissionData::GetSalePicture(const std::string& picName) const {
    if (!salePicList) {
        return nullptr;
    }
    for (const auto& info : *salePicList) {
        if (info.picName == picName) {
            return &info;
        }
    }
    return nullptr;
}

std::vector<GameMission*> PlayerMissionData::GetCurMission() {
    std::vector<GameMission*> shown;
    if (!taskList) {
        return shown;
    }
    for (const size_t index : _curTaskList) {
        if (index < taskList->size()) {
            shown.push_back(&(*taskList)[index]);
        }
    }
    return shown;
}

int PlayerMissionData::GetMissionCount(DailyMissionType type) const {
    const auto it = _taskDic.find(type);
    return it == _taskDic.end() ? 0 : static_cast<int>(it->second.size());
}

int PlayerMissionData::GetMissionIndexOfTaskType(int id) const {
    if (!taskList) {
        return 0;
    }
    for (const auto& [type, group] : _taskDic) {
        for (size_t i = 0; i < group.size(); ++i) {
            if (group[i] < taskList->size() && (*taskList)[group[i]].id == id) {
                return static_cast<int>(i);
            }
        }
    }
    return 0;
}

void PlayerMissionData::RebuildTaskGroups() {
    _taskDic.clear();
    _groupOrder.clear();
    if (taskList) {
        for (size_t i = 0; i < taskList->size(); ++i) {
            const DailyMissionType type = (*taskList)[i].type;
            auto [it, added] = _taskDic.try_emplace(type);
            if (added) {
                _groupOrder.push_back(type);
            }
            it->second.push_back(i);
        }
        for (auto& [type, group] : _taskDic) {
            // Ties keep list order, so the grouping is the same at every load.
            std::stable_sort(group.begin(), group.end(), [this](size_t a, size_t b) {
                return (*taskList)[a].level < (*taskList)[b].level;
            });
        }
    }
    PickShownTasks();
}

void PlayerMissionData::PickShownTasks() {
    _curTaskList.clear();
    if (!taskList) {
        return;
    }
    for (const DailyMissionType type : _groupOrder) {
        for (const size_t index : _taskDic[type]) {
            const MissionStatus status = (*taskList)[index].status;
            if (status == MissionStatus::UnFinished || status == MissionStatus::FinishedWithUnGet) {
                _curTaskList.push_back(index);
                break;
            }
        }
    }
}

void PlayerMissionData::Count(GameMission& task, int num) {
    if (task.curCount >= task.targetCount) {
        return;
    }
    task.curCount += num;
    if (task.status == MissionStatus::UnFinished && task.curCount >= task.targetCount) {
        task.curCount = task.targetCount;
        task.status = MissionStatus::FinishedWithUnGet;
    }
    task.progress = task.targetCount == 0
                        ? 1.0f
                        : static_cast<float>(task.curCount) / static_cast<float>(task.targetCount);
}

void PlayerMissionData::CountFor(DailyMissionType type, int num) {
    const auto it = _taskDic.find(type);
    if (it == _taskDic.end() || !taskList) {
        return;
    }
    for (const size_t index : it->second) {
        Count((*taskList)[index], num);
    }
}

void PlayerMissionData::AddFinishBlockCount(int num) {
    CountFor(DailyMissionType::piece, num);
}

void PlayerMissionData::AddFinishRoomCount(int num) {
    CountFor(DailyMissionType::color, num);
}

void PlayerMissionData::AddFinishPictureCount(const std::string& picNameID, int num,
                                              const std::vector<std::string>& pictureClasses) {
    if (!finishedPicList) {
        finishedPicList.emplace();
    }
    if (std::find(finishedPicList->begin(), finishedPicList->end(), picNameID) ==
        finishedPicList->end()) {
        CountFor(DailyMissionType::picture, num);
        finishedPicList->push_back(picNameID);
    }
    const auto it = _taskDic.find(DailyMissionType::classPicture);
    if (it == _taskDic.end() || !taskList) {
        return;
    }
    for (const size_t index : it->second) {
        GameMission& task = (*taskList)[index];
        if (!task.picClassName.empty() && std::find(pictureClasses.begin(), pictureClasses.end(),
                                                    task.picClassName) != pictureClasses.end()) {
            Count(task, num);
        }
    }
}

}  // namespace Tintwork
