/*
 * Builds a runtime model of an analysed picture's areas and groups, then moves entries from the
 * remaining lists to the finished ones as painting succeeds. Initialize has to run before
 * OnPaintRoom can find anything. The flat area lists and the groups point at the same area
 * objects, so OnPaintRoom updates both sides together. Events carry a pointer to this object,
 * which lets listeners query the lists while they handle them.
 */
#include "PaintRuntimeData.h"

#include <algorithm>

#include "game/common/GameResponse.h"
#include "paint/analysis/PaintTextureData.h"
#include "paint/analysis/Room.h"

namespace Tintwork {

namespace {

// The live list itself, or a new list of clones of its elements.
template <class T>
std::shared_ptr<const std::vector<std::shared_ptr<T>>> LiveOrCloned(
    const std::shared_ptr<std::vector<std::shared_ptr<T>>>& list, bool clone) {
    // Without cloning, the caller's view keeps changing with later painting; a clone fixes the
    // list's membership at this moment.
    if (!clone) {
        return list;
    }
    auto out = std::make_shared<std::vector<std::shared_ptr<T>>>();
    out->reserve(list->size());
    for (const auto& item : *list) {
        // Null entries are dropped, so a clone may be shorter than its source.
        if (item) {
            out->push_back(item->Clone());
        }
    }
    return out;
}

bool ByRoomID(const RuntimeRoomPtr& a, const RuntimeRoomPtr& b) {
    return a->roomID < b->roomID;
}

// Removes and returns the area with that id, or null.
RuntimeRoomPtr TakeRoom(std::vector<RuntimeRoomPtr>& list, int roomID) {
    // The predicate dereferences its entries, so the list must hold no nulls; Initialize ensures
    // that by skipping null input.
    auto it = std::find_if(list.begin(), list.end(),
                           [roomID](const RuntimeRoomPtr& r) { return r->roomID == roomID; });
    if (it == list.end()) {
        return nullptr;
    }
    // Take a reference before erasing, because erase destroys the list's own pointer and
    // invalidates the iterator.
    RuntimeRoomPtr room = *it;
    list.erase(it);
    return room;
}

}  // namespace

void PaintRuntimeData::Initialize(const PaintTextureData& data) {
    Clear();
    for (const auto& group : data.roomGroups) {
        if (!group) {
            continue;
        }
        auto runtimeGroup =
            std::make_shared<RuntimeRoomGroup>(group->groupID, ToRuntimeColor(group->color));
        for (const auto& room : group->rooms) {
            if (!room) {
                continue;
            }
            // One object goes into three lists, so a change to it shows through the flat list and
            // through the group alike.
            auto runtimeRoom =
                std::make_shared<RuntimeRoom>(room->roomID, ToRuntimeColor(room->color));
            _remainRooms.push_back(runtimeRoom);
            runtimeGroup->remainRooms.push_back(runtimeRoom);
            runtimeGroup->allRooms.push_back(runtimeRoom);
        }
        // Sorting makes the order independent of the analysis output. The finished lists are not
        // sorted and keep the order of painting.
        std::sort(runtimeGroup->remainRooms.begin(), runtimeGroup->remainRooms.end(), ByRoomID);
        std::sort(runtimeGroup->allRooms.begin(), runtimeGroup->allRooms.end(), ByRoomID);
        _remainGroups.push_back(std::move(runtimeGroup));
    }
    std::sort(_remainGroups.begin(), _remainGroups.end(),
              [](const RuntimeRoomGroupPtr& a, const RuntimeRoomGroupPtr& b) {
                  return a->groupID < b->groupID;
              });
    std::sort(_remainRooms.begin(), _remainRooms.end(), ByRoomID);
}

void PaintRuntimeData::Clear() {
    _remainRooms.clear();
    _remainGroups.clear();
    _finishedRooms.clear();
    _finishedGroups.clear();
    _hasAlreadyHighlightRoomGroupIDs.clear();
}

bool PaintRuntimeData::IsPainted(const Room& room) const {
    return std::any_of(_finishedRooms.begin(), _finishedRooms.end(),
                       [&](const RuntimeRoomPtr& r) { return r->roomID == room.roomID; });
}

void PaintRuntimeData::OnHighlightRoomGroup(int groupID, bool& hasAlreadyHighlightBefore) {
    auto& ids = _hasAlreadyHighlightRoomGroupIDs;
    // For group 4 the first call reports false and stores the id; a second call reports true and
    // stores nothing. Clear starts this over.
    hasAlreadyHighlightBefore = std::find(ids.begin(), ids.end(), groupID) != ids.end();
    if (!hasAlreadyHighlightBefore) {
        ids.push_back(groupID);
    }
}

void PaintRuntimeData::OnPaintRoom(const Room& room, PaintResultType result,
                                   engine::Vector2 triggeredScreenPos, bool callEvent) {
    if (result != PaintResultType::Success) {
        if (callEvent) {
            _CallPaintRoomEvent(room, result, triggeredScreenPos);
        }
        return;
    }
    // Taking the area doubles as the duplicate check: a second success for the same area finds
    // nothing and ends here.
    RuntimeRoomPtr runtimeRoom = TakeRoom(_remainRooms, room.roomID);
    if (!runtimeRoom) {
        return;
    }
    _finishedRooms.push_back(runtimeRoom);

    bool groupFinished = false;
    auto groupIt =
        std::find_if(_remainGroups.begin(), _remainGroups.end(),
                     [&](const RuntimeRoomGroupPtr& g) { return g->groupID == room.groupID; });
    if (groupIt != _remainGroups.end()) {
        // Held by value, because the erase below invalidates groupIt.
        RuntimeRoomGroupPtr group = *groupIt;
        // The area moves from the group's remaining list to its painted list, while allRooms keeps
        // it.
        if (RuntimeRoomPtr inGroup = TakeRoom(group->remainRooms, room.roomID)) {
            group->paintedRooms.push_back(inGroup);
        }
        if (group->remainRooms.empty()) {
            _finishedGroups.push_back(group);
            _remainGroups.erase(groupIt);
            groupFinished = true;
        }
    }

    // Listeners hear about the area first and about its completed group second. With callEvent
    // false the lists have still changed, only silently.
    if (callEvent) {
        _CallPaintRoomEvent(room, PaintResultType::Success, triggeredScreenPos);
        if (groupFinished && GameResponse::Paint::onFinishRoomGroup.Count() != 0) {
            FinishRoomGroupArgs args;
            args.groupID = room.groupID;
            args.runtimeData = this;
            GameResponse::Paint::onFinishRoomGroup.Raise(args);
        }
    }
}

void PaintRuntimeData::_CallPaintRoomEvent(const Room& room, PaintResultType result,
                                           engine::Vector2 triggeredScreenPos) {
    if (GameResponse::Paint::onPaintRoom.Count() == 0) {
        return;
    }
    PaintRoomArgs args;
    args.result = result;
    args.roomID = room.roomID;
    args.groupID = room.groupID;
    args.triggeredScreenPos = triggeredScreenPos;
    args.runtimeData = this;
    GameResponse::Paint::onPaintRoom.Raise(args);
}

std::shared_ptr<const RuntimeRoomList> PaintRuntimeData::GetRemainRooms(bool cloneData) const {
    return LiveOrCloned(_remainRoomsList, cloneData);
}
std::shared_ptr<const RuntimeRoomGroupList> PaintRuntimeData::GetRemainGroups(
    bool cloneData) const {
    return LiveOrCloned(_remainGroupsList, cloneData);
}
std::shared_ptr<const RuntimeRoomList> PaintRuntimeData::GetFinishedRooms(bool cloneData) const {
    return LiveOrCloned(_finishedRoomsList, cloneData);
}
std::shared_ptr<const RuntimeRoomGroupList> PaintRuntimeData::GetFinishedGroups(
    bool cloneData) const {
    return LiveOrCloned(_finishedGroupsList, cloneData);
}

float PaintRuntimeData::CalculateTotalPaintProgress() const {
    const size_t finished = _finishedRooms.size();
    const size_t total = _remainRooms.size() + finished;
    // An empty picture reports 0 here, although IsFinishAll is true for the same state.
    if (total == 0) {
        return 0.0f;
    }
    // An unfinished picture stays below 1: 999 of 1000 areas would give 0.999 and is capped at
    // 0.998, while 1 of 4 gives 0.25.
    if (finished < total) {
        return std::min(0.998f, static_cast<float>(finished) / static_cast<float>(total));
    }
    return 1.0f;
}

}  // namespace Tintwork
