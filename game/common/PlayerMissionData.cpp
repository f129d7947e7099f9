/*
 * Draws a day's tasks, counts painting towards them and pays for what is finished, reaching game
 * data through lookup helpers that try an injected service first and the data facade second.
 * OnDataInitFinish is the entry after loading: it may replace the lists through StartNewDay, then
 * groups the tasks by type, and counting works from those groups. The groups hold positions in
 * taskList, so they go stale when that list is replaced or loses an element, until
 * RebuildTaskGroups runs. Collecting pays first and changes status, activity and boxes afterwards,
 * so a refused payment leaves the task or box as it was.
 */
#include "PlayerMissionData.h"

#include "data/DataManager.h"
#include "data/config/ConfigParser.h"
#include "data/proxies/DailyTaskDataProxy.h"
#include "data/proxies/PicDataProxy.h"
#include "engine/core/Log.h"
#include "game/common/DataHelper.h"
#include "game/common/GameResponse.h"
#include "game/common/GameUtil.h"
#include "game/common/GlobalData.h"
#include "game/common/MissionServices.h"

#include <algorithm>
#include <array>

namespace Tintwork {

namespace {

// One table for the whole process, built at the first call, so helpers can use it during start-up
// in whatever order they run. It is handed out by reference because SetServices assigns straight
// into it.
MissionServices& ServiceTable() {
    static MissionServices services;
    return services;
}

// Null covers three cases at once: no data manager yet, no proxy in the slot, and a proxy of
// another type, which dynamic_cast turns into null. Asking for the instance without creating it
// keeps a mere lookup from starting the data layer.
template <typename ProxyT>
ProxyT* ProxyIn(FD::DataManager::Slot slot) {
    FD::DataManager* manager = FD::DataManager::InstanceNotAutoCreate();
    return manager != nullptr ? dynamic_cast<ProxyT*>(manager->GetProxy(slot)) : nullptr;
}

DateTime Now() {
    const auto& s = ServiceTable();
    return s.now ? s.now() : DataHelper::GetNowTimeExactly();
}

// An empty facade table is reported as nullopt, the same as a missing proxy, so StartNewDay can
// tell "no definitions" from a usable set. The map is returned by value; the configs DrawTasks
// points to live in the caller's copy.
std::optional<std::map<DailyMissionLevel, std::vector<DailyTaskConfig>>> DefinitionsByLevel() {
    const auto& s = ServiceTable();
    if (s.definitionsByLevel) {
        return s.definitionsByLevel();
    }
    auto* proxy = ProxyIn<FD::DailyTaskDataProxy>(FD::DataManager::Slot::DailyTaskData);
    if (proxy == nullptr || proxy->dailyTaskRefLevel().empty()) {
        return std::nullopt;
    }
    return proxy->dailyTaskRefLevel();
}

std::vector<std::string> PictureClassNames() {
    const auto& s = ServiceTable();
    if (s.pictureClassNames) {
        return s.pictureClassNames();
    }
    std::vector<std::string> names;
    if (const auto* classes = DataHelper::GetAllPicClass()) {
        for (const auto& c : *classes) {
            names.push_back(c.name);
        }
    }
    return names;
}

// Nullopt means the count is unknown because the proxy is missing. AssignPictureClasses reads that
// as 0, so such a class is not handed out.
std::optional<int> UnfinishedPictureCount(const std::string& className) {
    const auto& s = ServiceTable();
    if (s.unfinishedPictureCount) {
        return s.unfinishedPictureCount(className);
    }
    auto* proxy = ProxyIn<FD::PicDataProxy>(FD::DataManager::Slot::PicData);
    if (proxy == nullptr) {
        return std::nullopt;
    }
    return static_cast<int>(proxy->GetUnFinishedPicDatas(className).size());
}

std::optional<std::string> GlobalConfigStr(int id) {
    const auto& s = ServiceTable();
    return s.globalConfigStr ? s.globalConfigStr(id) : DataHelper::GetGlobalConfigStr(id);
}

// True tells PayRewards that this key is settled; false leaves the task or box open for another
// try. A missing wallet therefore has to be false, or the reward would be marked as collected
// without being paid.
bool PayOnce(const std::string& key, TokenType type, int amount) {
    const auto& s = ServiceTable();
    if (s.payOnce) {
        return s.payOnce(key, type, amount);
    }
    FD::DataManager* manager = FD::DataManager::InstanceNotAutoCreate();
    FD::SpeGlDataProxy* wallet = manager != nullptr ? manager->speGlDataProxy() : nullptr;
    if (wallet == nullptr) {
        engine::Log::Error("PlayerMissionData: no wallet to pay the reward " + key);
        return false;
    }
    return wallet->AddTokenOnce(key, type, amount);
}

// A missing table becomes an empty one, which CreateSalePictures answers with the built-in count
// and factor.
std::vector<RandomConfig> SaleRows() {
    const auto& s = ServiceTable();
    if (s.saleRows) {
        return s.saleRows();
    }
    const auto table = DataHelper::GetRandomConfigs(RandomConfigType::sale, false);
    return table ? *table : std::vector<RandomConfig>{};
}

std::vector<std::string> PencilPictures() {
    const auto& s = ServiceTable();
    if (s.pencilPictures) {
        return s.pencilPictures();
    }
    std::vector<std::string> ids;
    if (const auto pics = DataHelper::GetPicsNeedPayWithToken()) {
        for (const auto& pic : *pics) {
            // The list may hold null entries; they are dropped here so that the sale draws from
            // real names.
            if (pic) {
                ids.push_back(pic->nameID);
            }
        }
    }
    return ids;
}

// A uniform integer in [0, count).
size_t RandomIndex(size_t count) {
    // The upper bound of RandomRange is exclusive, so the count itself can be passed. Callers make
    // sure the count is at least 1, since an empty range has no index to give.
    return static_cast<size_t>(GameUtil::RandomRange(0, static_cast<int>(count)));
}

// A definition the rules can use: a known type and level, a target that can be reached, and
// rewards and points that give rather than take.
bool IsUsableDefinition(const DailyTaskConfig& config) {
    const auto type = static_cast<int32_t>(config.c_type);
    // The type is also used as a bucket index in DrawTasks, so it has to lie in 0..End-1. A target
    // below 1 is refused because Count returns at once when curCount has reached the target: with
    // a target of 0 a task would stay UnFinished for good.
    if (type < 0 || type >= static_cast<int32_t>(DailyMissionType::End) || config.c_value < 1 ||
        config.c_activity < 0) {
        return false;
    }
    return std::none_of(config.c_reward.begin(), config.c_reward.end(),
                        [](const DailyTaskReward& r) { return r.count < 0; });
}

// The comparison is exact and case-sensitive, so a renamed class drops out of the exclusion and
// becomes a candidate for class-picture tasks.
bool IsExcludedClass(const std::string& name) {
    static constexpr std::array<const char*, 5> kExcluded = {"Theme", "New Arrivals", "Features",
                                                             "Packs", "Others"};
    return std::any_of(kExcluded.begin(), kExcluded.end(),
                       [&](const char* excluded) { return name == excluded; });
}

// The arguments are taken by value because the event passes its handlers a mutable reference; they
// work on this copy and not on the record's own data. With no listener nothing is raised.
template <typename TArgs>
void RaiseIfHeard(engine::Event<TArgs&>& event, TArgs args) {
    if (event.Count() > 0) {
        Hub::Raise(event, std::move(args));
    }
}

}  // namespace

// Replaces the whole table, so functions set by an earlier call are gone unless they are passed
// again. An entry left empty falls back on its own, which allows replacing just one service.
void PlayerMissionData::SetServices(MissionServices services) {
    ServiceTable() = std::move(services);
}

const MissionServices& PlayerMissionData::Services() {
    return ServiceTable();
}

int SalePictureInfo::GetSalePrice(int tokenNum) const {
    // Adding one half before the cut rounds non-negative prices to the nearest integer: 10 tokens
    // at 0.9 give 9.5 and then 9.
    return static_cast<int>(sale * static_cast<float>(tokenNum) + 0.5f);
}

// The pointer leads into salePicList and is invalid once that list is cleared or redrawn, as
// CreateSalePictures does.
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
        // Positions are checked because taskList is public and may have shrunk since the last
        // pick; a position past the end is left out.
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

// Since 0 is also the position of the first task in a group, the result alone does not tell
// whether the id exists.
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
            // try_emplace reports whether the type is new. The map is sorted by enum value, so the
            // order of first appearance has to be kept separately in _groupOrder.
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
    // Runs without a task list too, so that an earlier pick does not survive the list it pointed
    // into.
    PickShownTasks();
}

void PlayerMissionData::PickShownTasks() {
    _curTaskList.clear();
    if (!taskList) {
        return;
    }
    // Follows _groupOrder instead of the map, so the shown tasks keep the order of the list. The
    // break limits each type to one task; a group whose tasks are all collected or closed shows
    // none. Counting moves a task from UnFinished to FinishedWithUnGet, both accepted here, so it
    // needs no new pick, while collecting does.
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

// A task already at its target is left alone, so late counts change nothing. For a target of 10
// with 8 counted, adding 5 gives 13, which is cut back to 10; the status becomes FinishedWithUnGet
// and progress 1.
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

// Counts for all tasks of the type, not just the shown one, so a harder task of the same type may
// already be partly or fully done when it comes up. Needs groups that match taskList, because the
// positions are used unchecked.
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
    // A picture name counts once for the picture tasks; finishing it again adds nothing.
    // StartNewDay empties the list, so the same name can count again on another day.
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
        // A task without a class is passed over, so an empty string among the picture's classes
        // cannot match it.
        if (!task.picClassName.empty() && std::find(pictureClasses.begin(), pictureClasses.end(),
                                                    task.picClassName) != pictureClasses.end()) {
            Count(task, num);
        }
    }
}

// ---- the task day ----------------------------------------------------------------------------

void PlayerMissionData::OnDataInitFinish() {
    const DateTime now = Now();
    const auto start = DateTime::Parse(startTime);
    const auto end = DateTime::Parse(endTime);
    // A stored text that does not parse leaves the parsed bound at its earlier value. For the end
    // that does not matter, as the check below then starts a new day and sets both bounds.
    if (start) {
        _startTime = *start;
    }
    if (end) {
        _endTime = *end;
    }
    // The day's end belongs to the next day, as it does for the window a new day gets.
    if (!end || now >= *end) {
        StartNewDay();
    }
    // Has to come after a possible StartNewDay, which replaces taskList, and before the login
    // count, which finds its task through the groups. For an unchanged day it builds them for the
    // first time from the loaded list.
    RebuildTaskGroups();
    CountFor(DailyMissionType::login, 1);
}

// The order of steps matters: classes are assigned after the draw and may remove tasks, so
// recording waits until the list is final. The groups are not touched here, so RebuildTaskGroups
// has to follow.
void PlayerMissionData::StartNewDay() {
    taskList.emplace();
    finishedPicList.emplace();
    const auto byLevel = DefinitionsByLevel();
    if (!byLevel || byLevel->empty()) {
        engine::Log::Error("PlayerMissionData: no daily-task definitions; the day has no tasks");
        return;
    }
    activity = 0;
    DrawTasks(*byLevel);
    SetDayWindow(Now());
    AssignPictureClasses();
    CreateRewardBoxes();
    RecordShownTasks();
    // Yesterday's sale is dropped, not redrawn; the new one appears when the login task is
    // collected.
    salePicList.reset();
}

void PlayerMissionData::DrawTasks(
    const std::map<DailyMissionLevel, std::vector<DailyTaskConfig>>& byLevel) {
    // Adds up to at most 11 tasks a day. A level that is missing from the definitions or has too
    // few types gives fewer, and its share is not passed on to other levels.
    static constexpr std::array<std::pair<DailyMissionLevel, int>, 5> kQuota = {{
        {DailyMissionLevel::login, 1},
        {DailyMissionLevel::easy, 3},
        {DailyMissionLevel::normal, 3},
        {DailyMissionLevel::hard, 2},
        {DailyMissionLevel::challenge, 2},
    }};
    constexpr size_t kTypes = static_cast<size_t>(DailyMissionType::End);
    for (const auto& [level, quota] : kQuota) {
        const auto it = byLevel.find(level);
        if (it == byLevel.end()) {
            continue;
        }
        // One bucket per type, holding pointers into byLevel, which outlives the draw.
        std::vector<std::vector<const DailyTaskConfig*>> buckets(kTypes);
        for (const DailyTaskConfig& config : it->second) {
            if (!IsUsableDefinition(config)) {
                engine::Log::Error("PlayerMissionData: daily task " + std::to_string(config.c_id) +
                                   " has an unknown type, no target or negative rewards; skipped");
                continue;
            }
            buckets[static_cast<size_t>(config.c_type)].push_back(&config);
        }
        int drawn = 0;
        // Picks a type first and a definition within it second, so a type with many definitions is
        // no likelier than one with few. The bucket is removed after its pick, so one level never
        // gives two tasks of the same type. Empty buckets are used up without counting: a quota of
        // 3 with two filled types ends at 2 tasks.
        while (!buckets.empty() && drawn < quota) {
            const size_t b = RandomIndex(buckets.size());
            const std::vector<const DailyTaskConfig*> bucket = std::move(buckets[b]);
            buckets.erase(buckets.begin() + static_cast<std::ptrdiff_t>(b));
            if (bucket.empty()) {
                continue;
            }
            const DailyTaskConfig& config = *bucket[RandomIndex(bucket.size())];
            // The counters and the status keep their defaults, so a drawn task starts at 0 and
            // UnFinished.
            GameMission task;
            task.id = config.c_id;
            task.desc = config.c_desc;
            task.activity = config.c_activity;
            task.targetCount = config.c_value;
            task.type = config.c_type;
            task.level = config.c_level;
            task.reward = config.c_reward;
            taskList->push_back(std::move(task));
            ++drawn;
        }
    }
}

// Before 04:00 the day still belongs to the date before: at 02:30 on the 10th the window runs from
// 04:00 on the 9th to 04:00 on the 10th, and at 04:00 sharp it starts on the 10th. The start text
// is also part of the payment keys, so it must stay the same for the whole day.
void PlayerMissionData::SetDayWindow(const DateTime& now) {
    const DateTime today4 = DateTime::Make(now.year, now.month, now.day, 4);
    if (now.hour < 4) {
        _startTime = today4.AddDays(-1);
        _endTime = today4;
    } else {
        _startTime = today4;
        _endTime = today4.AddDays(1);
    }
    startTime = _startTime.ToString();
    endTime = _endTime.ToString();
    if (taskList) {
        for (auto& task : *taskList) {
            task.startTime = startTime;
            task.endTime = endTime;
        }
    }
}

void PlayerMissionData::AssignPictureClasses() {
    if (!taskList) {
        return;
    }
    std::vector<std::string> candidates;
    for (auto& name : PictureClassNames()) {
        if (!IsExcludedClass(name)) {
            candidates.push_back(std::move(name));
        }
    }
    // Goes backwards because a task without a fitting class is erased: that shifts just the later
    // positions, which have been visited already.
    for (size_t i = taskList->size(); i-- > 0;) {
        GameMission& task = (*taskList)[i];
        if (task.type != DailyMissionType::classPicture) {
            continue;
        }
        // Each task draws from a fresh copy of the candidates, so two tasks may get the same
        // class. Rejected names leave the copy, which ends the loop after one try per class at the
        // latest.
        std::vector<std::string> left = candidates;
        bool assigned = false;
        while (!left.empty()) {
            const size_t pick = RandomIndex(left.size());
            std::string name = std::move(left[pick]);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
            // A class without a picture list has nothing to finish.
            if (UnfinishedPictureCount(name).value_or(0) >= task.targetCount) {
                task.picClassName = std::move(name);
                assigned = true;
                break;
            }
        }
        if (!assigned) {
            taskList->erase(taskList->begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void PlayerMissionData::CreateRewardBoxes() {
    // Starts from the built-in amounts, which stay in force unless the whole config text is
    // usable.
    std::array<int, 3> pencils = {kBoxPencils[0], kBoxPencils[1], kBoxPencils[2]};
    const auto text = GlobalConfigStr(kRewardBoxConfigId);
    if (text && !text->empty()) {
        const std::vector<std::string> parts = FD::ConfigParser::Split(*text, ',', true);
        if (parts.size() != 3) {
            engine::Log::Error("Split GlobalConfig id = 2001, value = " + *text);
        } else {
            // Parsed into a separate array so the config applies as a whole or not at all: "4,x,9"
            // keeps 3, 5 and 7 instead of mixing in the 4.
            std::array<int, 3> parsed{};
            bool ok = true;
            for (size_t i = 0; i < 3 && ok; ++i) {
                const auto v = FD::ConfigParser::ParseInt(parts[i]);
                // A box pays; a negative amount would take pencils.
                ok = v.has_value() && *v >= 0;
                if (ok) {
                    parsed[i] = *v;
                } else {
                    engine::Log::Error("TryParse GlobalConfig id = 2001, value = " + parts[i]);
                }
            }
            if (ok) {
                pencils = parsed;
            }
        }
    }
    rewardBoxList.emplace();
    for (int i = 0; i < 3; ++i) {
        ActivityRewardBox box;
        // Ids must stay position + 1, because CollectActivityRewardBox turns an id into an index
        // by subtracting 1.
        box.id = i + 1;
        box.targetActivity = kBoxTargets[i];
        box.reward.push_back(DailyTaskReward{TokenType::pencil, pencils[static_cast<size_t>(i)]});
        rewardBoxList->push_back(std::move(box));
    }
}

// Reports all tasks of the day, not just the one picked per type. Without the service nothing is
// recorded.
void PlayerMissionData::RecordShownTasks() const {
    const auto& record = ServiceTable().recordDailyTask;
    if (!record || !taskList) {
        return;
    }
    for (const auto& task : *taskList) {
        record(TaskRecord(DailyTaskType::show, task.type, task.id, task.level));
    }
}

RecordDailyTaskArgs PlayerMissionData::TaskRecord(DailyTaskType what, DailyMissionType type, int id,
                                                  DailyMissionLevel level) {
    RecordDailyTaskArgs args;
    args.m_type = what;
    args.m_eventType = FD::ConfigParser::__GetDailyTaskType(type);
    args.m_eventId = id;
    args.m_level = FD::ConfigParser::__GetDailyTaskLevel(level);
    args.m_activityDays = Game::GlobalData::activeDayCount();
    return args;
}

// ---- collecting ------------------------------------------------------------------------------

bool PlayerMissionData::PayRewards(const std::string& baseKey,
                                   const std::vector<DailyTaskReward>& rewards, int multiples) {
    // The position of the reward ends the key, as in "...:0" and "...:1", so two rewards of the
    // same token are separate payments. Changing the order of a reward list between two tries
    // would tie the keys to other rewards.
    for (size_t i = 0; i < rewards.size(); ++i) {
        const DailyTaskReward& reward = rewards[i];
        // Multiplied in 64 bits so that a large product is seen by the range check instead of
        // overflowing the int the wallet call takes.
        const int64_t amount = static_cast<int64_t>(reward.count) * multiples;
        if (amount < 0 || amount > INT32_MAX) {
            engine::Log::Error("PlayerMissionData: reward " + baseKey + " cannot be paid");
            return false;
        }
        if (!PayOnce(baseKey + ":" + std::to_string(i), reward.rewardTokenType,
                     static_cast<int>(amount))) {
            return false;
        }
    }
    return true;
}

bool PlayerMissionData::CollectMissionReward(int id) {
    GameMission* task = nullptr;
    if (taskList) {
        for (auto& t : *taskList) {
            if (t.id == id) {
                task = &t;
                break;
            }
        }
    }
    // The payment stands last in the condition, so it is tried just for a finished, uncollected
    // task. Its key joins the day's start text and the task id, which lets the same id be paid
    // again on another day.
    if (task == nullptr || task->status != MissionStatus::FinishedWithUnGet ||
        !PayRewards("task:" + startTime + ":" + std::to_string(id), task->reward, 1)) {
        RaiseIfHeard(GameResponse::Mission::onCollectMissionReward, CollectMissionRewardArgs{});
        return false;
    }
    task->status = MissionStatus::FinishedWithGet;
    CollectMissionRewardArgs done;
    done.id = task->id;
    done.isSuccess = true;
    done.activity = task->activity;
    done.type = task->type;
    done.level = task->level;
    done.reward = task->reward;
    // Copies just the Mission part: statisticsList stores the definition without counters or
    // status.
    Mission copy = *task;
    const bool isLogin = task->type == DailyMissionType::login;
    // The activity event may run code that reads the list; the task is not used after it.
    AddActivity(done.activity);
    if (!statisticsList) {
        statisticsList.emplace();
    }
    statisticsList->push_back(std::move(copy));
    // The sale is drawn before its event is raised, so listeners find the new list in place.
    if (isLogin) {
        CreateSalePictures();
        RaiseIfHeard(GameResponse::Mission::onCreateSalcPicture, CreateSalePicArgs{});
    }
    // The collected task gives way to the next uncollected one of its type. This comes before the
    // collect event, so a listener that calls GetCurMission sees the new pick.
    PickShownTasks();
    RaiseIfHeard(GameResponse::Mission::onCollectMissionReward, std::move(done));
    return true;
}

// Opens boxes before raising the event, so listeners see them open. Going from 20 to 30 points
// opens the box at 25. Just UnFinished boxes change, so a collected one is not opened again, and
// one large gain can open several.
void PlayerMissionData::AddActivity(int points) {
    const int old = activity;
    activity += points;
    if (rewardBoxList) {
        for (auto& box : *rewardBoxList) {
            if (box.status == RewardBoxStatus::UnFinished && box.targetActivity <= activity) {
                box.status = RewardBoxStatus::UnGet;
            }
        }
    }
    if (GameResponse::Mission::onCollectActivity.Count() > 0) {
        GameResponse::Mission::onCollectActivity.Raise(CollectActivityArgs{old, activity});
    }
}

bool PlayerMissionData::CollectActivityRewardBox(int id, int multiples) {
    if (!rewardBoxList || id < 1 || static_cast<size_t>(id) > rewardBoxList->size()) {
        return false;
    }
    // A multiple of 0 or less counts as 1, so a box is not closed for a payment of nothing.
    const int times = std::max(1, multiples);
    ActivityRewardBox& box = (*rewardBoxList)[static_cast<size_t>(id - 1)];
    // The multiple is not part of the key, so a repeated collect with another multiple still names
    // the same payment.
    if (box.status != RewardBoxStatus::UnGet ||
        !PayRewards("box:" + startTime + ":" + std::to_string(box.id), box.reward, times)) {
        CollectActivityRewardBoxArgs refused;
        refused.id = -1;
        refused.isSuccess = false;
        refused.multiples = 1;
        RaiseIfHeard(GameResponse::Mission::onCollectActivityRewardBox, std::move(refused));
        return false;
    }
    box.status = RewardBoxStatus::Get;
    CollectActivityRewardBoxArgs done;
    done.id = box.id;
    done.isSuccess = true;
    done.reward = box.reward;
    done.multiples = times;
    RaiseIfHeard(GameResponse::Mission::onCollectActivityRewardBox, std::move(done));
    return true;
}

// Changes the first task with the id and leaves the shown pick as it was; PickShownTasks brings it
// up to date.
void PlayerMissionData::SetMissionStatus(int id, MissionStatus status) {
    if (!taskList) {
        return;
    }
    for (auto& task : *taskList) {
        if (task.id == id) {
            task.status = status;
            return;
        }
    }
}

// ---- the sale of the day ---------------------------------------------------------------------

void PlayerMissionData::CreateSalePictures() {
    if (!salePicList) {
        salePicList.emplace();
    }
    int count = kDefaultSaleCount;
    float factor = kDefaultSaleFactor;
    const std::vector<RandomConfig> rows = SaleRows();
    if (rows.empty()) {
        engine::Log::Error("没有折扣配置信息");
    } else {
        const RandomConfig* chosen = nullptr;
        // The rates are read as running totals, with the last row holding the sum. With rates 20,
        // 70 and 100 a draw of 45 takes the second row, whose chance is 50 in 100. The table
        // therefore has to be in ascending order, and a last rate below 1 leaves no range to draw
        // from.
        if (rows.back().c_rate >= 1) {
            const int r = GameUtil::RandomRange(1, rows.back().c_rate + 1);
            for (const auto& row : rows) {
                if (row.c_rate >= r) {
                    chosen = &row;
                    break;
                }
            }
        }
        // Written as negated comparisons so that a NaN fails too and falls back to the default
        // count and factor.
        if (chosen == nullptr || !(chosen->c_param2 >= 1) || !(chosen->c_param1 > 0)) {
            engine::Log::Error("折扣配置信息出错");
        } else {
            // A table asking for more pictures than an int holds asks for all of them.
            count = chosen->c_param2 >= static_cast<float>(INT32_MAX)
                        ? INT32_MAX
                        : static_cast<int>(chosen->c_param2);
            factor = chosen->c_param1;
        }
    }
    salePicList->clear();
    std::vector<std::string> candidates = PencilPictures();
    // Removing random entries until the count fits leaves a random selection in its original
    // order. With fewer candidates than the count, all of them go on sale.
    while (candidates.size() > static_cast<size_t>(count)) {
        candidates.erase(candidates.begin() +
                         static_cast<std::ptrdiff_t>(RandomIndex(candidates.size())));
    }
    engine::Log::Info("折扣系数 = " + std::to_string(factor));
    engine::Log::Info("折扣图片应有数量 = " + std::to_string(count));
    engine::Log::Info("折扣图片实际数量 = " + std::to_string(candidates.size()));
    for (auto& id : candidates) {
        engine::Log::Info("折扣图片名称 = " + id);
        // The name is moved out here, so it has to be logged before this line.
        salePicList->push_back(SalePictureInfo{std::move(id), factor});
    }
}

}  // namespace Tintwork
