#pragma once
// Which areas and colour groups of the picture being painted are still to be painted and
// which are done, the painting progress, and the per-tap and group-completion events.
// The paint controller owns one for its whole life; it is never replaced, so a listener's
// IPaintRuntimeData stays valid from picture to picture. Main thread only.

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "game/common/HubEnums.h"
#include "RuntimeRoom.h"

namespace Tintwork {

class PaintTextureData;
class Room;

class PaintRuntimeData final : public IPaintRuntimeData {
public:
    PaintRuntimeData() = default;
    PaintRuntimeData(const PaintRuntimeData&) = delete;
    PaintRuntimeData& operator=(const PaintRuntimeData&) = delete;

    // Tracks every area of every colour group of the analysed picture; areas in no group
    // are not tracked and never count for progress.
    void Initialize(const PaintTextureData& data);
    void Clear();

    bool IsPainted(const Room& room) const;
    bool HasPaintedRoom() const { return !_finishedRooms.empty(); }
    // A picture without tracked areas counts as finished.
    bool IsFinishAll() const { return _remainRooms.empty() && _remainGroups.empty(); }

    // Notes the group as highlighted; the flag says whether it was highlighted before.
    void OnHighlightRoomGroup(int groupID, bool& hasAlreadyHighlightBefore);

    // Records one paint attempt. A success moves the area (and, when it was the group's last,
    // the group) to the finished lists before any event is raised; a success for an area that
    // is not remaining changes and raises nothing. Other results change nothing and raise the
    // paint event when callEvent is set.
    void OnPaintRoom(const Room& room, PaintResultType result, engine::Vector2 triggeredScreenPos,
                     bool callEvent);

    std::shared_ptr<const RuntimeRoomList> GetRemainRooms(bool cloneData) const override;
    std::shared_ptr<const RuntimeRoomGroupList> GetRemainGroups(bool cloneData) const override;
    std::shared_ptr<const RuntimeRoomList> GetFinishedRooms(bool cloneData) const override;
    std::shared_ptr<const RuntimeRoomGroupList> GetFinishedGroups(bool cloneData) const override;
    float CalculateTotalPaintProgress() const override;

    // The live lists (no copy), for the painting engine itself.
    const std::vector<RuntimeRoomPtr>& remainRooms() const { return _remainRooms; }
    const std::vector<RuntimeRoomGroupPtr>& remainGroups() const { return _remainGroups; }
    const std::vector<RuntimeRoomPtr>& finishedRooms() const { return _finishedRooms; }
    const std::vector<RuntimeRoomGroupPtr>& finishedGroups() const { return _finishedGroups; }

private:
    void _CallPaintRoomEvent(const Room& room, PaintResultType result,
                             engine::Vector2 triggeredScreenPos);

    // Each list is made once and changed in place (never replaced), so that a holder of the
    // live list keeps seeing this one.
    const std::shared_ptr<RuntimeRoomList> _remainRoomsList = std::make_shared<RuntimeRoomList>();
    const std::shared_ptr<RuntimeRoomGroupList> _remainGroupsList =
        std::make_shared<RuntimeRoomGroupList>();
    const std::shared_ptr<RuntimeRoomList> _finishedRoomsList = std::make_shared<RuntimeRoomList>();
    const std::shared_ptr<RuntimeRoomGroupList> _finishedGroupsList =
        std::make_shared<RuntimeRoomGroupList>();
    RuntimeRoomList& _remainRooms = *_remainRoomsList;
    RuntimeRoomGroupList& _remainGroups = *_remainGroupsList;
    RuntimeRoomList& _finishedRooms = *_finishedRoomsList;
    RuntimeRoomGroupList& _finishedGroups = *_finishedGroupsList;
    std::vector<int> _hasAlreadyHighlightRoomGroupIDs;
};

}  // namespace Tintwork
