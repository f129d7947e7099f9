/*
 * Finds an area's centre cell in the picture of the registered source and has that source convert
 * it to world or screen space.
 */
#include "PaintUtil.h"

#include "paint/analysis/PaintTextureData.h"

namespace Tintwork {

namespace {
bool CentreOf(int roomID, int& gx, int& gy) {
    IPaintRoomPositionSource* src = PaintUtil::source();
    // The width check also protects the division and remainder below.
    const PaintTextureData* data = src ? src->GetCurrentPaintTextureData() : nullptr;
    if (data == nullptr || data->width <= 0) {
        return false;
    }
    RoomPtr room = data->GetRoom(roomID);
    if (!room) {
        return false;
    }
    // centerGrid is x + width * y: with width 100, 257 gives gx 57 and gy 2.
    gx = room->centerGrid % data->width;
    gy = room->centerGrid / data->width;
    return true;
}
}  // namespace

engine::Vector3 PaintUtil::GetRoomWorldPos(int roomID) {
    int gx = 0;
    int gy = 0;
    return CentreOf(roomID, gx, gy) ? s_source->GridPosToWorldPos(gx, gy) : engine::Vector3();
}

engine::Vector2 PaintUtil::GetRoomScreenPos(int roomID) {
    int gx = 0;
    int gy = 0;
    return CentreOf(roomID, gx, gy) ? s_source->GridPosToScreenPos(gx, gy) : engine::Vector2();
}

}  // namespace Tintwork
