#pragma once
// Everything the game keeps about the player besides preferences, per-picture progress files
// and the pencil wallet: the player's pictures with their progress, small counters, unlock
// dates of play-day pictures, seasonal-event items and the daily tasks.
//
// Plain records whose public fields are the JSON keys (written in declared order, compact,
// enumerations as integers, dates as texts); members whose names begin with "_" are working
// state rebuilt after loading and never saved. A key missing from a loaded text keeps the
// constructor default. Misspelt keys ("picNameId" of a play-day entry) are part of the format.
#include "data/config/DateTime.h"
#include "runtime/JsonNullable.h"
#include "PlayerMissionData.h"
#include "runtime/JsonHelper.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Tintwork {

struct PlayerExtraInfo {
    int hintCount = 0;
    int ADCatCount = 0;    // pictures unlocked by watching an ad on ADCatDay
    std::string ADCatDay;  // "yyyy-MM-dd"
    int popVideoCount = 0;
};
JSONUTIL_FIELDS(PlayerExtraInfo, hintCount, ADCatCount, ADCatDay, popVideoCount)

struct MyPictureInfo {
    std::string picNameID;
    std::string picClassName;  // class of the picture when it was first saved
    float paintProgress = 0;   // 0..1, 1 when finished
    bool isFinished = false;
    int specialEventType = 0;  // kept as loaded
    std::string timestamp;     // Unix seconds of the first save
    std::string finishTime;    // Unix seconds of the latest finishing save, or empty

    // Not saved: the configuration in use does not list the picture, so the lists leave it
    // out; its work stays on the device.
    bool _hidden = false;
};
JSONUTIL_FIELDS(MyPictureInfo, picNameID, picClassName, paintProgress, isFinished, specialEventType,
                timestamp, finishTime)

struct MyEventInfo {
    std::string eventId;
    std::optional<std::vector<std::string>> picNameIDs;
    std::string timestamp;  // Unix seconds
};
JSONUTIL_FIELDS(MyEventInfo, eventId, picNameIDs, timestamp)

struct PlayDaysPictureInfo {
    std::string picNameId;
    std::string picClassName;
    std::string dateTime;  // "yyyy-MM-dd HH:mm:ss"
};
JSONUTIL_FIELDS(PlayDaysPictureInfo, picNameId, picClassName, dateTime)

struct MyChristmasEventInfo {
    std::string configID;  // the seasonal-event day
    std::optional<std::vector<std::string>> collections = std::vector<std::string>{};
};
JSONUTIL_FIELDS(MyChristmasEventInfo, configID, collections)

class MyChristmasData {
public:
    std::optional<std::vector<MyChristmasEventInfo>> christmasEvents =
        std::vector<MyChristmasEventInfo>{};

    // Refills the all-items list from every event, each name once, in event then item order.
    void Preprocess();
    // Null for an empty id or an event that exists; otherwise the new, empty event.
    MyChristmasEventInfo* AddChristmasEventInfo(const std::string& configID);
    // Adds the names the event does not have yet to it and to the all-items list.
    void AddCollections(const std::string& configID,
                        const std::optional<std::vector<std::string>>& collections);
    std::vector<std::string>& GetAllCollections() { return _AllCollections; }

    std::vector<std::string> _AllCollections;
};
JSONUTIL_FIELDS(MyChristmasData, christmasEvents)

class PlayerSaveData {
public:
    std::string appVersion;
    int dataVersion = 0;
    std::optional<PlayerExtraInfo> extraInfo = PlayerExtraInfo{};
    std::optional<std::vector<MyPictureInfo>> myPictures = std::vector<MyPictureInfo>{};
    std::optional<std::vector<MyEventInfo>> collectedEvents = std::vector<MyEventInfo>{};
    std::optional<std::vector<PlayDaysPictureInfo>> playDaysPictures =
        std::vector<PlayDaysPictureInfo>{};
    std::optional<MyChristmasData> christmasData = MyChristmasData{};
    std::optional<PlayerMissionData> missionData = PlayerMissionData{};

    // The picture list exists and holds at least one entry.
    bool IsValid() const;
    // Makes the lists and records a loaded text left null, rebuilds the picture index (the
    // first entry of an id wins) and the seasonal all-items list.
    void Preprocess();
    // Newest first by finishTime, or timestamp when finishTime is empty; ties by picture id.
    void SortPictures();
    // Makes the mission data when missing and groups its saved tasks.
    void CheckDailyTask();
    // Starts the ad-unlock count again on a new day (today as the game's clock says).
    void InitADCat(const DateTime& today);

    // Ignores an id already indexed.
    void AddPic(const MyPictureInfo& myPic);
    // Removes every entry of the id and its index entry; nothing for an empty id.
    void RemovePic(const std::string& picNameID);
    // Null for an empty id or an id not indexed. Valid until the list changes.
    MyPictureInfo* GetPic(const std::string& picNameID);

    void AddPlayDaysPicture(const std::string& picNameId, const std::string& picClassName,
                            const DateTime& now);
    // The dateTime text of the entry, or none.
    std::optional<std::string> GetPlayDaysPictureUnLockDate(const std::string& picName) const;
    void AddOrSetPlayDaysPictureUnLockDate(const std::string& picNameId,
                                           const std::string& picClassName, const DateTime& time);

    // The sort key of an entry: finishTime, else timestamp, as an integer; 0 when neither
    // holds one.
    static int64_t SortKey(const MyPictureInfo& info);

    // picture id -> position in myPictures
    std::unordered_map<std::string, size_t> _MyPicDic;

private:
    void RebuildIndex();
};
JSONUTIL_FIELDS(PlayerSaveData, appVersion, dataVersion, extraInfo, myPictures, collectedEvents,
                playDaysPictures, christmasData, missionData)

}  // namespace Tintwork
