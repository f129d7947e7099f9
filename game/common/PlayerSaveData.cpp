/*
 * Keeps the player's saved pictures, events and unlock dates consistent while the game changes
 * them. Pictures live in a list, and _MyPicDic maps a name to its position there, so each method
 * that moves or adds entries must also update that index. Preprocess fills in missing sections and
 * builds the derived data, and belongs after loading, before lookups such as GetPic. Daily tasks
 * are prepared separately by CheckDailyTask.
 */
#include "PlayerSaveData.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace Tintwork {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The whole text must be a number: "123" gives 123, while "12a", " 7", "+5", an empty text or a
// value beyond 64 bits give nullopt.
std::optional<int64_t> ParseInteger(const std::string& text) {
    int64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Pads with zeros, so a four-digit year gives 10 characters, which fit the buffer with the
// terminator.
std::string DayText(const DateTime& day) {
    char text[16];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

}  // namespace

// ---- MyChristmasData -------------------------------------------------------------------------

void MyChristmasData::Preprocess() {
    // Rebuilt from nothing, so a second call does not double the names. One held by several events
    // appears once, in the order first met.
    _AllCollections.clear();
    if (!christmasEvents) {
        return;
    }
    for (const auto& event : *christmasEvents) {
        if (!event.collections) {
            continue;
        }
        for (const auto& name : *event.collections) {
            if (!Contains(_AllCollections, name)) {
                _AllCollections.push_back(name);
            }
        }
    }
}

// Null means an empty id or an event that already exists, so it does not hand out the existing
// one; AddCollections searches for that itself. The result points into christmasEvents, which
// keeps ownership.
MyChristmasEventInfo* MyChristmasData::AddChristmasEventInfo(const std::string& configID) {
    if (configID.empty()) {
        return nullptr;
    }
    if (!christmasEvents) {
        christmasEvents.emplace();
    }
    for (const auto& event : *christmasEvents) {
        if (event.configID == configID) {
            return nullptr;
        }
    }
    MyChristmasEventInfo& added = christmasEvents->emplace_back();
    added.configID = configID;
    return &added;
}

void MyChristmasData::AddCollections(const std::string& configID,
                                     const std::optional<std::vector<std::string>>& collections) {
    if (configID.empty() || !collections || collections->empty()) {
        return;
    }
    MyChristmasEventInfo* event = nullptr;
    if (christmasEvents) {
        for (auto& candidate : *christmasEvents) {
            if (candidate.configID == configID) {
                event = &candidate;
                break;
            }
        }
    }
    if (event == nullptr) {
        // Cannot return null here: the id is not empty and the search above found no event with
        // it.
        event = AddChristmasEventInfo(configID);
    }
    if (!event->collections) {
        event->collections.emplace();
    }
    for (const auto& name : *collections) {
        if (!Contains(*event->collections, name)) {
            event->collections->push_back(name);
            _AllCollections.push_back(name);
        }
    }
}

// ---- PlayerSaveData --------------------------------------------------------------------------

bool PlayerSaveData::IsValid() const {
    return myPictures && !myPictures->empty();
}

void PlayerSaveData::RebuildIndex() {
    _MyPicDic.clear();
    if (!myPictures) {
        return;
    }
    for (size_t i = 0; i < myPictures->size(); ++i) {
        // try_emplace keeps the first position when a name occurs twice, so GetPic finds the
        // earlier entry.
        _MyPicDic.try_emplace((*myPictures)[i].picNameID, i);
    }
}

void PlayerSaveData::Preprocess() {
    // A text written elsewhere may leave any of these null; the rest of the game expects them.
    if (!extraInfo) {
        extraInfo.emplace();
    }
    if (!myPictures) {
        myPictures.emplace();
    }
    if (!collectedEvents) {
        collectedEvents.emplace();
    }
    if (!playDaysPictures) {
        playDaysPictures.emplace();
    }
    if (!christmasData) {
        christmasData.emplace();
    }
    // Both calls rely on the sections filled in above; christmasData would otherwise be
    // dereferenced while empty.
    RebuildIndex();
    christmasData->Preprocess();
}

// The finish time wins when it is present, even if it does not parse: the key is then 0, with no
// second try on the timestamp.
int64_t PlayerSaveData::SortKey(const MyPictureInfo& info) {
    const std::string& text = info.finishTime.empty() ? info.timestamp : info.finishTime;
    return ParseInteger(text).value_or(0);
}

void PlayerSaveData::SortPictures() {
    if (!myPictures) {
        return;
    }
    // Larger keys come first and equal keys go by name, so entries with keys 100, 300 and 300 end
    // up as the two 300s in name order, then the 100.
    std::stable_sort(myPictures->begin(), myPictures->end(),
                     [](const MyPictureInfo& a, const MyPictureInfo& b) {
                         const int64_t ka = SortKey(a);
                         const int64_t kb = SortKey(b);
                         if (ka != kb) {
                             return ka > kb;
                         }
                         return a.picNameID < b.picNameID;
                     });
    // Sorting moves the entries, so the old positions would lead to other pictures.
    RebuildIndex();
}

// The groups are not saved, so they have to be rebuilt from the loaded task list. This neither
// starts a new day nor counts the login; OnDataInitFinish does both.
void PlayerSaveData::CheckDailyTask() {
    if (!missionData) {
        missionData.emplace();
    }
    missionData->RebuildTaskGroups();
}

void PlayerSaveData::InitADCat(const DateTime& today) {
    if (!extraInfo) {
        extraInfo.emplace();
    }
    // A text that does not parse is read as the epoch day, which differs from today and so resets
    // the counter. On the same day the count is kept.
    const DateTime day = DateTime::Parse(extraInfo->ADCatDay).value_or(DateTime::Epoch());
    if (!day.SameDay(today)) {
        extraInfo->ADCatDay = DayText(today);
        extraInfo->ADCatCount = 0;
    }
}

void PlayerSaveData::AddPic(const MyPictureInfo& myPic) {
    if (!myPictures) {
        myPictures.emplace();
    }
    // Duplicates are detected through the index, not the list, so the index must be up to date. An
    // existing entry stays as it is; the new data are not merged into it.
    if (_MyPicDic.count(myPic.picNameID) != 0) {
        return;
    }
    myPictures->push_back(myPic);
    _MyPicDic.emplace(myPic.picNameID, myPictures->size() - 1);
}

// Removes all entries with the name, and the index is rebuilt because those behind them move
// forward.
void PlayerSaveData::RemovePic(const std::string& picNameID) {
    if (picNameID.empty() || !myPictures) {
        return;
    }
    std::erase_if(*myPictures,
                  [&](const MyPictureInfo& info) { return info.picNameID == picNameID; });
    RebuildIndex();
}

// The pointer allows editing the saved entry in place, but must not be kept across adding,
// removing or sorting. Changing picNameID through it would leave the index pointing at the old
// name.
MyPictureInfo* PlayerSaveData::GetPic(const std::string& picNameID) {
    if (picNameID.empty() || !myPictures) {
        return nullptr;
    }
    const auto it = _MyPicDic.find(picNameID);
    // The range check covers a list that was shortened without rebuilding the index.
    if (it == _MyPicDic.end() || it->second >= myPictures->size()) {
        return nullptr;
    }
    return &(*myPictures)[it->second];
}

// The first unlock date stays: a second call for the same picture changes nothing.
// AddOrSetPlayDaysPictureUnLockDate is the one that overwrites.
void PlayerSaveData::AddPlayDaysPicture(const std::string& picNameId,
                                        const std::string& picClassName, const DateTime& now) {
    if (!playDaysPictures) {
        playDaysPictures.emplace();
    }
    for (const auto& entry : *playDaysPictures) {
        if (entry.picNameId == picNameId) {
            return;
        }
    }
    playDaysPictures->push_back(PlayDaysPictureInfo{picNameId, picClassName, now.ToString()});
}

// Nullopt means the picture has no entry, which differs from an entry whose date text is empty.
std::optional<std::string> PlayerSaveData::GetPlayDaysPictureUnLockDate(
    const std::string& picName) const {
    if (!playDaysPictures) {
        return std::nullopt;
    }
    for (const auto& entry : *playDaysPictures) {
        if (entry.picNameId == picName) {
            return entry.dateTime;
        }
    }
    return std::nullopt;
}

void PlayerSaveData::AddOrSetPlayDaysPictureUnLockDate(const std::string& picNameId,
                                                       const std::string& picClassName,
                                                       const DateTime& time) {
    if (!playDaysPictures) {
        playDaysPictures.emplace();
    }
    for (auto& entry : *playDaysPictures) {
        if (entry.picNameId == picNameId) {
            // Just the date is replaced; the stored class name stays, even if the call passes
            // another one.
            entry.dateTime = time.ToString();
            return;
        }
    }
    playDaysPictures->push_back(PlayDaysPictureInfo{picNameId, picClassName, time.ToString()});
}

}  // namespace Tintwork
