#pragma once
// The painting state of one area and of one colour group while a picture is painted, and the
// read-only view of the whole picture's state that every paint event carries.

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "paint/file/Color32.h"
#include "paint/file/IClone.h"

namespace Tintwork {

// An 8-bit model colour as four floats in 0..1.
inline engine::Color ToRuntimeColor(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

class RuntimeRoom final : public IClone<RuntimeRoom> {
public:
    RuntimeRoom() = default;
    RuntimeRoom(int id, engine::Color c) : roomID(id), color(c) {}

    int roomID = 0;
    engine::Color color;

    std::shared_ptr<RuntimeRoom> Clone() const override;
};

using RuntimeRoomPtr = std::shared_ptr<RuntimeRoom>;

class RuntimeRoomGroup final : public IClone<RuntimeRoomGroup> {
public:
    RuntimeRoomGroup() = default;
    RuntimeRoomGroup(int id, engine::Color c) : groupID(id), color(c) {}

    int groupID = 0;
    engine::Color color;
    std::vector<RuntimeRoomPtr> remainRooms;   // ascending by roomID
    std::vector<RuntimeRoomPtr> paintedRooms;  // in painting order
    std::vector<RuntimeRoomPtr> allRooms;      // ascending by roomID

    // Each list is cloned on its own, so an area listed twice becomes two objects.
    std::shared_ptr<RuntimeRoomGroup> Clone() const override;
};

using RuntimeRoomGroupPtr = std::shared_ptr<RuntimeRoomGroup>;
using RuntimeRoomList = std::vector<RuntimeRoomPtr>;
using RuntimeRoomGroupList = std::vector<RuntimeRoomGroupPtr>;

// What listeners may read of the picture being painted. The object is live: a listener that
// keeps it sees later painting. So are the lists without cloneData: a holder of one sees areas
// and groups move as they are painted. With cloneData they are independent copies.
class IPaintRuntimeData {
public:
    virtual ~IPaintRuntimeData() = default;
    virtual std::shared_ptr<const RuntimeRoomList> GetRemainRooms(bool cloneData) const = 0;
    virtual std::shared_ptr<const RuntimeRoomGroupList> GetRemainGroups(bool cloneData) const = 0;
    virtual std::shared_ptr<const RuntimeRoomList> GetFinishedRooms(bool cloneData) const = 0;
    virtual std::shared_ptr<const RuntimeRoomGroupList> GetFinishedGroups(bool cloneData) const = 0;
    // finished / all tracked areas; at most 0.998 while any remains, 1 when all are painted,
    // 0 without areas.
    virtual float CalculateTotalPaintProgress() const = 0;
};

}  // namespace Tintwork
