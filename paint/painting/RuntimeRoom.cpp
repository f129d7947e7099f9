/*
 * Deep-copies areas and colour groups, so that painting on the live objects does not move anything
 * in a copy.
 */
#include "RuntimeRoom.h"

namespace Tintwork {

namespace {
std::vector<RuntimeRoomPtr> CloneList(const std::vector<RuntimeRoomPtr>& list) {
    std::vector<RuntimeRoomPtr> out;
    out.reserve(list.size());
    for (const auto& room : list) {
        // Null entries are left out, so a copied list can be shorter than its source; the order of
        // the rest stays.
        if (room) {
            out.push_back(room->Clone());
        }
    }
    return out;
}
}  // namespace

std::shared_ptr<RuntimeRoom> RuntimeRoom::Clone() const {
    return std::make_shared<RuntimeRoom>(roomID, color);
}

std::shared_ptr<RuntimeRoomGroup> RuntimeRoomGroup::Clone() const {
    auto copy = std::make_shared<RuntimeRoomGroup>(groupID, color);
    copy->remainRooms = CloneList(remainRooms);
    copy->paintedRooms = CloneList(paintedRooms);
    copy->allRooms = CloneList(allRooms);
    return copy;
}

}  // namespace Tintwork
