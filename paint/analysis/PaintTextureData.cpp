#include "PaintTextureData.h"

namespace Tintwork {

PaintTextureData::~PaintTextureData() {
    Dispose();
}

void PaintTextureData::ProcessData() {
    roomsDic.clear();
    for (const RoomPtr& room : rooms) {
        roomsDic[room->roomID] = room;
    }
}

RoomPtr PaintTextureData::GetRoom(int roomID) const {
    auto it = roomsDic.find(roomID);
    return it == roomsDic.end() ? nullptr : it->second;
}

void PaintTextureData::Dispose() {
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    gridData.reset();
    lineLayer.reset();
    roomGroups.clear();
    rooms.clear();
    roomsDic.clear();
    if (lineTexture) {
        // An owned texture goes at once; a borrowed one goes back to the cache's timed release.
        lineTexture->Release(false);
        lineTexture.reset();
    }
    lineTextureColors = {};
    if (originalColorTex) {
        originalColorTex->Release(true);
        originalColorTex.reset();
    }
}

}  // namespace Tintwork
