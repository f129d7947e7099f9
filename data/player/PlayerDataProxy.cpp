/*
 * Keeps the player's save record in memory and moves it between the save file, a backup copy in
 * the preferences store and the game events that change it. Load fills m_SaveData from the first
 * source that parses: the file, the backup, then a new record. Init subscribes the handlers that
 * update missions, seasonal data and painting progress; rewards and unlocks are also written at
 * once, while the other changes wait for a later WriteToFile. Reading and writing share
 * m_unreadablePending, which blocks a write until unreadable contents have been kept aside. The
 * accessors that use the record check that it exists first.
 */
#include "PlayerDataProxy.h"

#include "data/config/ConfigRecords.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "game/common/FileUtil.h"
#include "game/common/GameResponse.h"
#include "game/common/GameUtil.h"
#include "game/common/GlobalData.h"
#include "game/common/PathDefine.h"
#include "game/common/UIResponse_KW.h"
#include "runtime/EncodingUtil.h"
#include "runtime/Format.h"
#include "runtime/JsonHelper.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <filesystem>

namespace Tintwork::FD {

namespace fs = std::filesystem;
using JsonUtil::JsonHelper;

namespace {

// Parses a save text; none (no exception) for text that is not a save.
std::optional<PlayerSaveData> ParseSave(std::string_view text) {
    try {
        return JsonHelper::ToObject<PlayerSaveData>(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> PlayerDataProxy::SaveFilePath() {
    return Game::PathDefine::GetPlayerSavePath(kSaveFileName);
}

std::string PlayerDataProxy::AppVersion() const {
    // The members of m_services are optional hooks, so each use tests for an unset one; here that
    // gives an empty version.
    return m_services.appVersion ? m_services.appVersion() : std::string();
}

DateTime PlayerDataProxy::Today() const {
    if (m_services.today) {
        return m_services.today();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The tm struct counts years from 1900 and months from 0, so tm_year 125 with tm_mon 0 becomes
    // year 2025, month 1.
    return DateTime::Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// ---- loading ---------------------------------------------------------------------------------

void PlayerDataProxy::Init() {
    using Paint = GameResponse::Paint;
    Paint::onPaintRoom.AddWeak(this, [this](PaintRoomArgs&) {
        // An event can arrive before a save is loaded; missionData() is then null and the count is
        // dropped.
        if (auto* mission = missionData()) {
            mission->AddFinishBlockCount(1);
        }
    });
    Paint::onFinishRoomGroup.AddWeak(this, [this](FinishRoomGroupArgs&) {
        if (auto* mission = missionData()) {
            mission->AddFinishRoomCount(1);
        }
    });
    Paint::onPaintCollectionNewItem.AddWeak(this, [this](PaintCollectionNewItemArgs& args) {
        if (m_SaveData) {
            // The seasonal section is optional in the save and is created here with the first
            // collected item.
            if (!m_SaveData->christmasData) {
                m_SaveData->christmasData.emplace();
            }
            m_SaveData->christmasData->AddCollections(
                args.configID, std::vector<std::string>{args.collectedItemName});
        }
    });
    Paint::onFinishAllPaint.AddWeak(this, [this](FinishAllPaintArgs& args) {
        if (auto* mission = missionData()) {
            // Without the hook the finished picture is still counted, with an empty class list.
            const auto classes = m_services.pictureClasses
                                     ? m_services.pictureClasses(args.picNameID)
                                     : std::vector<std::string>{};
            mission->AddFinishPictureCount(args.picNameID, 1, classes);
        }
    });
    Paint::onSavePaintedData.AddWeak(
        this, [this](SavePaintedDataArgs& args) { OnSavePaintedData(args); });
    // The task day is checked once per run, at the first data-ready moment.
    m_dataReadyHandler = GameResponse::Common::onDataInitFinish.AddWeak(
        this, [this](DataInitFinishArgs&) { OnDataInitFinish(); });
    UIResponse_KW::onTaskComplete.AddWeak(this, [this](TaskCompleteArgs& args) {
        if (auto* mission = missionData(); mission && mission->CollectMissionReward(args.taskId)) {
            WriteCollected();
        }
    });
    // The seasonal window's unlock and the event reward's get are kept here, where the save
    // lives, so that both survive a restart and neither pays twice.
    UIResponse_KW::onUnLockActivityPicture.AddWeak(
        this, [this](UnLockActivityPictureArgs& args) { RecordChristmasUnlock(args.configId); });
    UIResponse_KW::onActivityRewardGetBtnClick.AddWeak(
        this, [this](ActivityRewardGetBtnClickArgs& args) {
            // CollectEvent refuses an event id that is already in the save, so a second click
            // raises no second onCollectedEventPics. An absent picture list is treated as an empty
            // one, both in the record and in the raised event.
            if (args.activityReward != nullptr &&
                CollectEvent(
                    args.activityReward->c_Eventid,
                    args.activityReward->c_event_pic.value_or(std::vector<std::string>{}))) {
                CollectedEventPicsArgs granted;
                granted.picNameIDs =
                    args.activityReward->c_event_pic.value_or(std::vector<std::string>{});
                GameResponse::Data::onCollectedEventPics.Raise(granted);
            }
        });
    UIResponse_KW::onActivityReward.AddWeak(this, [this](ActivityRewardArgs& args) {
        if (auto* mission = missionData();
            mission && mission->CollectActivityRewardBox(args.activityValue, args.multiples)) {
            WriteCollected();
        }
    });
}

// Unsubscribes through the handle stored by Init before doing the mission work, then clears the
// handle so that it no longer names a removed handler.
void PlayerDataProxy::OnDataInitFinish() {
    GameResponse::Common::onDataInitFinish.Remove(m_dataReadyHandler);
    m_dataReadyHandler = 0;
    if (auto* mission = missionData()) {
        mission->OnDataInitFinish();
    }
}

void PlayerDataProxy::WriteCollected() {
    // Written at once so that a collected reward stays collected; when the write fails the
    // wallet's record of the payment still keeps it from being paid twice.
    if (!WriteToFile(false)) {
        engine::Log::Error("PlayerDataProxy: a collected daily-task reward is not saved yet");
    }
}

// The result tells whether the unlock was recorded in memory, not whether it reached the file: a
// failed write is logged and still gives true. Without a seasonal section, or when
// AddChristmasEventInfo gives null, nothing is written and the result is false.
bool PlayerDataProxy::RecordChristmasUnlock(const std::string& christmasConfigID) {
    if (!m_SaveData || !m_SaveData->christmasData) {
        return false;
    }
    if (m_SaveData->christmasData->AddChristmasEventInfo(christmasConfigID) == nullptr) {
        return false;
    }
    if (!WriteToFile(false)) {
        engine::Log::Error("PlayerDataProxy: an unlocked seasonal picture is not saved yet");
    }
    return true;
}

// Appends one event record and writes the save at once. An empty id, a missing save or an id
// already recorded is refused, so each id is added here at most once. True means the record was
// added; if the write fails it stays in memory, and the next successful WriteToFile stores it.
bool PlayerDataProxy::CollectEvent(const std::string& eventId,
                                   const std::vector<std::string>& picNameIDs) {
    if (eventId.empty() || !m_SaveData || IsEventIdHasCollected(eventId)) {
        return false;
    }
    if (!m_SaveData->collectedEvents) {
        m_SaveData->collectedEvents.emplace();
    }
    MyEventInfo& added = m_SaveData->collectedEvents->emplace_back();
    added.eventId = eventId;
    added.picNameIDs = picNameIDs;
    // Kept as text like the picture timestamps, because GetAllCollectedEventPicIDs passes it to
    // the pictures' SortKey to order the events.
    added.timestamp = std::to_string(GameUtil::GetCurrentTimestamp());
    if (!WriteToFile(false)) {
        engine::Log::Error("PlayerDataProxy: a collected event reward is not saved yet");
    }
    return true;
}

void PlayerDataProxy::Load() {
    _DoLoad();
    // Set whichever source was used, since _DoLoad falls back to a new record when neither the
    // file nor the backup can be read.
    m_IsDone = true;
}

// Stands between an unreadable save file and the next write. True means that nothing is waiting to
// be kept aside. On failure the path stays in m_unreadablePending, so the next call tries again.
// ReadSaveFile calls this right after a failed read, and WriteToFile calls it before replacing the
// file.
bool PlayerDataProxy::KeepUnreadableAside() {
    if (!m_unreadablePending) {
        return true;
    }
    if (!engine::Files::KeepUnreadableAside(*m_unreadablePending)) {
        engine::Log::Error("PlayerDataProxy: the save " + *m_unreadablePending +
                           " is not written until its unreadable contents are kept aside");
        return false;
    }
    m_unreadablePending.reset();
    return true;
}

// Gives none for a missing file as well as for one that cannot be read or parsed, but only the
// second case is logged and marked in m_unreadablePending. A missing file has no contents to
// preserve, so it must not hold up later writes.
std::optional<PlayerSaveData> PlayerDataProxy::ReadSaveFile(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        return std::nullopt;
    }
    const auto bytes = engine::Files::ReadAll(path);
    // A byte order mark is not part of the JSON text, so it is removed before parsing. The backup
    // below then stores the text without it too.
    const std::string text = bytes ? std::string(Game::EncodingUtil::StripByteOrderMark(
                                         Game::EncodingUtil::UTF8().GetString(*bytes)))
                                   : std::string();
    auto record = bytes ? ParseSave(text) : std::nullopt;
    if (!record) {
        engine::Log::Error(Game::Format("存档数据解析失败, json = {0}", text));
        m_unreadablePending = path;
        KeepUnreadableAside();
        return std::nullopt;
    }
    // The backup is refreshed only from text that parsed and whose record passes IsValid;
    // otherwise the previous copy stays in place. A record that parses but fails IsValid is still
    // returned and used.
    if (record->IsValid()) {
        Game::GamePrefs::SetString(kPlayerSaveDataBackupKey, text);
    }
    return record;
}

// Chooses the source, then runs the same preparation for all three. Both fields are reset first,
// so a repeated load does not carry over the source or the pending path of the previous one.
void PlayerDataProxy::_DoLoad() {
    m_loadSource = LoadSource::None;
    m_unreadablePending.reset();
    const auto path = SaveFilePath();
    std::optional<PlayerSaveData> record = path ? ReadSaveFile(*path) : std::nullopt;
    if (record) {
        m_loadSource = LoadSource::File;
        engine::Log::Info("正常加载存档");
    } else {
        const std::string backup = Game::GamePrefs::GetString(kPlayerSaveDataBackupKey, "");
        if (!backup.empty()) {
            record = ParseSave(backup);
            if (!record) {
                // Only a damaged preferences store gets here: the copy is written only from a
                // file that parsed. It stays in the store; a new save starts.
                engine::Log::Error(
                    "PlayerDataProxy: the save copy in the preferences store cannot be read; "
                    "starting a new save");
            }
        }
        if (record) {
            m_loadSource = LoadSource::Backup;
            engine::Log::Info("通过备份加载存档");
        } else {
            record.emplace();
            record->dataVersion = 0;
            m_loadSource = LoadSource::NewSave;
            engine::Log::Info("没有存档，新数据");
        }
    }
    m_SaveData = std::move(record);
    // Replaces the version read from the file or backup, so the next write stores the running
    // app's version.
    m_SaveData->appVersion = AppVersion();
    // The code below dereferences extraInfo and myPictures without a test, so both must be present
    // once these preparation calls are done.
    m_SaveData->Preprocess();
    m_SaveData->SortPictures();
    m_SaveData->CheckDailyTask();
    m_SaveData->InitADCat(Today());

    if (!Game::GlobalData::hasAlreadyGetHintAward_NewUser()) {
        // The award gives a new player one hint; a player who already holds hints keeps them.
        m_SaveData->extraInfo->hintCount = std::max(m_SaveData->extraInfo->hintCount, 1);
        Game::GlobalData::hasAlreadyGetHintAward_NewUser(true);
    }

    // A new save has no pictures from an earlier configuration, so only a record from the file or
    // the backup is checked.
    if (m_loadSource != LoadSource::NewSave) {
        HidePicturesMissingFromConfiguration();
    }
}

// Marks saved pictures whose id the current configuration lacks; GetAllMyPic then leaves them out.
// An unset hook or a result of none means the configured ids are not known, and the flags stay
// untouched: comparing against an empty list instead would hide everything outside the Special
// class.
void PlayerDataProxy::HidePicturesMissingFromConfiguration() {
    if (!m_services.configuredPictureIds) {
        return;
    }
    const auto configured = m_services.configuredPictureIds();
    if (!configured) {
        return;
    }
    int hidden = 0;
    for (auto& info : *m_SaveData->myPictures) {
        // Assigned for each picture rather than only set, so one whose id is configured again is
        // shown again. With a, b and c saved and only a and b configured, c is hidden unless its
        // class is Special.
        info._hidden = info.picClassName != "Special" && configured->count(info.picNameID) == 0;
        hidden += info._hidden ? 1 : 0;
    }
    if (hidden > 0) {
        engine::Log::Warning(Game::Format(
            "PlayerDataProxy: {0} saved pictures are not in the configuration in use; they are "
            "kept and hidden",
            hidden));
    }
}

// ---- writing ---------------------------------------------------------------------------------

bool PlayerDataProxy::WriteToFile(bool /*asyncWrite*/) {
    // The argument has no effect: both values take this same path. The record is turned into text
    // completely before the file is replaced, so a failed conversion leaves the previous file as
    // it was. False means that the current state was not stored.
    if (!m_SaveData) {
        return false;
    }
    const auto path = SaveFilePath();
    if (!path) {
        return false;
    }
    // Must come before the write, because the unreadable contents may still be at this same path
    // and would be overwritten.
    if (!KeepUnreadableAside()) {
        return false;
    }
    std::optional<std::string> json;
    try {
        // The save's format writes floats with at most 7 significant digits.
        const JsonUtil::FloatDigitsScope digits(7);
        json = JsonHelper::ToJson(*m_SaveData);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("PlayerDataProxy: WriteToFile(): ") + e.what());
        return false;
    }
    if (!json || json->empty()) {
        return false;
    }
    return Game::FileUtil::WriteAllBytes(*path, Game::EncodingUtil::UTF8().GetBytes(*json));
}

// ---- painting --------------------------------------------------------------------------------

void PlayerDataProxy::OnSavePaintedData(const SavePaintedDataArgs& args) {
    // A picture already in the save is updated in place, and an unknown one is added if its class
    // name can be found; otherwise the event changes nothing. Only memory changes here: DataSaver
    // writes the file when the after-save event arrives.
    if (!m_SaveData) {
        return;
    }
    // A finished painting counts as 1 whatever was measured. Otherwise the hook measures the
    // runtime data, and without the hook or the data the stored value is kept: a picture at 0.4
    // stays at 0.4 instead of falling to 0.
    const auto progressOf = [&](float current) {
        if (args.isFinishPaint) {
            return 1.0f;
        }
        if (m_services.paintProgress && args.runtimeData != nullptr) {
            return m_services.paintProgress(args.runtimeData);
        }
        return current;
    };
    const std::string now = std::to_string(GameUtil::GetCurrentTimestamp());
    if (MyPictureInfo* info = m_SaveData->GetPic(args.picNameID)) {
        info->isFinished = args.isFinishPaint;
        info->paintProgress = progressOf(info->paintProgress);
        // Only an empty timestamp is filled, so later saves of the same picture do not move its
        // original time.
        if (info->timestamp.empty()) {
            info->timestamp = now;
        }
        // An ordinary progress update ends here without sorting; only a finished or newly added
        // picture reaches the sort at the end.
        if (!args.isFinishPaint) {
            return;
        }
        info->finishTime = now;
    } else {
        const auto className = m_services.pictureClassName
                                   ? m_services.pictureClassName(args.picNameID)
                                   : std::nullopt;
        if (!className) {
            return;
        }
        MyPictureInfo added;
        added.picNameID = args.picNameID;
        added.picClassName = *className;
        added.isFinished = args.isFinishPaint;
        added.paintProgress = progressOf(0.0f);
        added.timestamp = now;
        m_SaveData->AddPic(added);
    }
    m_SaveData->SortPictures();
}

// ---- accessors -------------------------------------------------------------------------------

std::vector<MyPictureInfo*> PlayerDataProxy::GetAllMyPic() {
    // The result points into the save record, so callers must not keep the pointers across a load
    // or a call that adds, removes or sorts pictures. Hidden pictures are left out.
    std::vector<MyPictureInfo*> shown;
    if (!m_SaveData || !m_SaveData->myPictures) {
        return shown;
    }
    for (auto& info : *m_SaveData->myPictures) {
        if (!info._hidden) {
            shown.push_back(&info);
        }
    }
    return shown;
}

// Searches the hidden pictures as well, unlike GetAllMyPic, so a name can be found here that the
// list does not show. The pointer has the same limited lifetime.
MyPictureInfo* PlayerDataProxy::GetOneOfMyPic(const std::string& name) {
    if (!m_SaveData || !m_SaveData->myPictures) {
        return nullptr;
    }
    for (auto& info : *m_SaveData->myPictures) {
        if (info.picNameID == name) {
            return &info;
        }
    }
    return nullptr;
}

bool PlayerDataProxy::IsPictureHasPainted(const std::string& picNameID) const {
    // Looks in the record's _MyPicDic index instead of walking myPictures. An entry is enough,
    // whatever its progress or hidden flag.
    return m_SaveData && m_SaveData->_MyPicDic.count(picNameID) != 0;
}

bool PlayerDataProxy::IsPictureHasFinished(const std::string& picNameID) const {
    if (!m_SaveData) {
        return false;
    }
    // GetPic is called on a non-const record, hence the cast; the result is taken as a pointer to
    // const and only read.
    auto& data = const_cast<PlayerSaveData&>(*m_SaveData);
    const MyPictureInfo* info = data.GetPic(picNameID);
    return info != nullptr && info->isFinished;
}

void PlayerDataProxy::DeletePicSaveData(const std::string& picNameID) {
    if (m_SaveData) {
        // Removes the picture from memory only; the file keeps it until the next successful
        // WriteToFile.
        m_SaveData->RemovePic(picNameID);
    }
}

std::vector<std::string> PlayerDataProxy::GetHiddenPictureIds() const {
    std::vector<std::string> ids;
    if (m_SaveData && m_SaveData->myPictures) {
        for (const auto& info : *m_SaveData->myPictures) {
            if (info._hidden) {
                ids.push_back(info.picNameID);
            }
        }
    }
    return ids;
}

void PlayerDataProxy::AddPlayDaysPicture(const std::string& picNameId,
                                         const std::string& picClassName) {
    if (m_SaveData) {
        m_SaveData->AddPlayDaysPicture(picNameId, picClassName, Today());
    }
}

std::optional<std::string> PlayerDataProxy::GetPlayDaysPictureUnLockDate(
    const std::string& picName) const {
    return m_SaveData ? m_SaveData->GetPlayDaysPictureUnLockDate(picName) : std::nullopt;
}

void PlayerDataProxy::AddOrSetPlayDaysPictureUnLockDate(const std::string& picNameId,
                                                        const std::string& picClassName,
                                                        const DateTime& time) {
    if (m_SaveData) {
        m_SaveData->AddOrSetPlayDaysPictureUnLockDate(picNameId, picClassName, time);
    }
}

bool PlayerDataProxy::IsEventIdHasCollected(const std::string& eventId) const {
    if (!m_SaveData || !m_SaveData->collectedEvents) {
        return false;
    }
    const auto& events = *m_SaveData->collectedEvents;
    return std::any_of(events.begin(), events.end(),
                       [&](const MyEventInfo& e) { return e.eventId == eventId; });
}

std::optional<std::vector<std::string>> PlayerDataProxy::GetAllCollectedEventIds() const {
    // No record, no section and an empty list all give none, so a returned list holds at least one
    // id.
    if (!m_SaveData || !m_SaveData->collectedEvents || m_SaveData->collectedEvents->empty()) {
        return std::nullopt;
    }
    std::vector<std::string> ids;
    for (const auto& e : *m_SaveData->collectedEvents) {
        ids.push_back(e.eventId);
    }
    return ids;
}

// Lists the pictures of the collected events, newest event first and each id once. Suppose event A
// has sort key 100 with p1 and p2, and event B has key 200 with p2 and p3: the result is p2, p3,
// p1, since a repeated id keeps its first place. The sort works on a copy, so the order in the
// save does not change. Unlike GetAllCollectedEventIds, this can return an empty list, when no
// event has pictures.
std::optional<std::vector<std::string>> PlayerDataProxy::GetAllCollectedEventPicIDs() const {
    if (!m_SaveData || !m_SaveData->collectedEvents || m_SaveData->collectedEvents->empty()) {
        return std::nullopt;
    }
    std::vector<MyEventInfo> events = *m_SaveData->collectedEvents;
    const auto key = [](const MyEventInfo& e) {
        // SortKey takes a picture record, so a temporary one carries the event's timestamp to it,
        // and events follow the same time rule as pictures.
        MyPictureInfo probe;
        probe.timestamp = e.timestamp;
        return PlayerSaveData::SortKey(probe);
    };
    // Newest first; ties by event id so the order is the same at every call.
    std::stable_sort(events.begin(), events.end(), [&](const MyEventInfo& a, const MyEventInfo& b) {
        const int64_t ka = key(a);
        const int64_t kb = key(b);
        return ka != kb ? ka > kb : a.eventId < b.eventId;
    });
    std::vector<std::string> ids;
    for (const auto& e : events) {
        if (!e.picNameIDs) {
            continue;
        }
        for (const auto& id : *e.picNameIDs) {
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
                ids.push_back(id);
            }
        }
    }
    return ids;
}

std::vector<std::string>* PlayerDataProxy::GetAllChristmasCollections() {
    if (!m_SaveData || !m_SaveData->christmasData) {
        return nullptr;
    }
    // Points into the save record: changes made through it change the save, and a new load makes
    // it stale.
    return &m_SaveData->christmasData->GetAllCollections();
}

bool PlayerDataProxy::IsChristmasCollectionsHasGet(const std::string& collectionName) const {
    if (collectionName.empty() || !m_SaveData || !m_SaveData->christmasData) {
        return false;
    }
    const auto& all = m_SaveData->christmasData->_AllCollections;
    return std::find(all.begin(), all.end(), collectionName) != all.end();
}

// Null stands for an empty id, a missing section, an unknown event and an event without
// collections alike, so callers cannot tell these apart. Use IsChristmasEventHasGet to learn
// whether the event itself is recorded.
const std::vector<std::string>* PlayerDataProxy::GetChristmasCollections(
    const std::string& christmasConfigID) const {
    if (christmasConfigID.empty() || !m_SaveData || !m_SaveData->christmasData ||
        !m_SaveData->christmasData->christmasEvents) {
        return nullptr;
    }
    for (const auto& e : *m_SaveData->christmasData->christmasEvents) {
        if (e.configID == christmasConfigID) {
            return e.collections ? &*e.collections : nullptr;
        }
    }
    return nullptr;
}

bool PlayerDataProxy::IsChristmasEventHasGet(const std::string& christmasConfigID) const {
    if (christmasConfigID.empty() || !m_SaveData || !m_SaveData->christmasData ||
        !m_SaveData->christmasData->christmasEvents) {
        return false;
    }
    const auto& events = *m_SaveData->christmasData->christmasEvents;
    return std::any_of(events.begin(), events.end(), [&](const MyChristmasEventInfo& e) {
        return e.configID == christmasConfigID;
    });
}

int PlayerDataProxy::HintCount() const {
    return m_SaveData && m_SaveData->extraInfo ? m_SaveData->extraInfo->hintCount : 0;
}

// Stores the count, never below 0, and reports the change. With 3 stored, a value of -2 stores 0
// and raises the pair 3 and 0; a value of 3 returns early and raises nothing. The file is not
// written here.
void PlayerDataProxy::HintCount(int value) {
    if (!m_SaveData || !m_SaveData->extraInfo) {
        return;
    }
    int& stored = m_SaveData->extraInfo->hintCount;
    if (value == stored) {
        return;
    }
    // Copied before the assignment, because stored is a reference into the record and shows the
    // new value afterwards.
    const int old = stored;
    stored = std::max(0, value);
    if (GameResponse::Data::onHintCountChanged.Count() > 0) {
        Hub::Raise(GameResponse::Data::onHintCountChanged, HintCountChangedArgs{old, stored});
    }
}

int PlayerDataProxy::PopVideoCount() const {
    return m_SaveData && m_SaveData->extraInfo ? m_SaveData->extraInfo->popVideoCount : 0;
}

// Follows the same rules as the HintCount setter, but the event carries only the new count: with 2
// stored, a value of -1 stores 0 and reports 0.
void PlayerDataProxy::PopVideoCount(int value) {
    if (!m_SaveData || !m_SaveData->extraInfo) {
        return;
    }
    int& stored = m_SaveData->extraInfo->popVideoCount;
    if (value == stored) {
        return;
    }
    stored = std::max(0, value);
    if (GameResponse::Data::onPopVideoCountChanged.Count() > 0) {
        Hub::Raise(GameResponse::Data::onPopVideoCountChanged, PopVideoCountChangedArgs{stored});
    }
}

int PlayerDataProxy::ADCatCount() const {
    return m_SaveData && m_SaveData->extraInfo ? m_SaveData->extraInfo->ADCatCount : 0;
}

void PlayerDataProxy::ADCatCount(int value) {
    if (m_SaveData && m_SaveData->extraInfo) {
        // Clamped like the other counters, but no event is raised.
        m_SaveData->extraInfo->ADCatCount = std::max(0, value);
    }
}

// Gives a pointer into the save, or null while no save or no mission section exists. The event
// handlers in Init rely on that null to skip their work, and the pointer must not be kept across a
// load.
PlayerMissionData* PlayerDataProxy::missionData() {
    return m_SaveData && m_SaveData->missionData ? &*m_SaveData->missionData : nullptr;
}

const SalePictureInfo* PlayerDataProxy::GetSalePicture(const std::string& picName) const {
    return m_SaveData && m_SaveData->missionData ? m_SaveData->missionData->GetSalePicture(picName)
                                                 : nullptr;
}

// ---- settings --------------------------------------------------------------------------------

const char* PlayerDataProxy::GetPlayerSettingSaveKey(PlayerSettingType type) {
    return PlayerSettingKey(type);
}

bool PlayerDataProxy::GetPlayerSettingDefaultStatus(PlayerSettingType type) {
    return PlayerSettingDefault(type);
}

// Settings live in the preferences store rather than in the save record, so they can be read
// before Load. Only a stored 1 counts as on; a key that was not stored yet gives the type's
// default.
bool PlayerDataProxy::GetPlayerSetting(PlayerSettingType type) const {
    const int fallback = GetPlayerSettingDefaultStatus(type) ? 1 : 0;
    return Game::GamePrefs::GetInt(GetPlayerSettingSaveKey(type), fallback) == 1;
}

void PlayerDataProxy::SetPlayerSetting(PlayerSettingType type, bool status) {
    // A type with an empty key has nowhere to be stored, so neither the store nor the hook is
    // touched. The key's first character is read without a null test, so the key function must
    // return a real string for every type.
    if (GetPlayerSettingSaveKey(type)[0] == '\0') {
        return;
    }
    Game::GamePrefs::SetInt(GetPlayerSettingSaveKey(type), status ? 1 : 0);
    // Called after the value is stored, so a listener that reads the setting back gets the new
    // status. It is also called when the status is the same as before.
    if (m_services.settingChanged) {
        m_services.settingChanged(type, status);
    }
}

}  // namespace Tintwork::FD
