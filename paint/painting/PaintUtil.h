#pragma once
// Where an area's number label sits, for the interface (the tutorial points at an area).
// The paint controller registers itself as the source while it lives.

#include "engine/math/Math.h"

namespace Tintwork {

class PaintTextureData;

class IPaintRoomPositionSource {
public:
    virtual ~IPaintRoomPositionSource() = default;
    // The analysed picture while it can be painted or is finished; none otherwise.
    virtual const PaintTextureData* GetCurrentPaintTextureData() const = 0;
    virtual engine::Vector3 GridPosToWorldPos(int gx, int gy) const = 0;
    virtual engine::Vector2 GridPosToScreenPos(int gx, int gy) const = 0;
};

class PaintUtil {
public:
    static void SetSource(IPaintRoomPositionSource* source) { s_source = source; }
    static IPaintRoomPositionSource* source() { return s_source; }

    // The world position of the area's centre cell; the zero point without a picture or area.
    static engine::Vector3 GetRoomWorldPos(int roomID);
    static engine::Vector2 GetRoomScreenPos(int roomID);

private:
    static inline IPaintRoomPositionSource* s_source = nullptr;
};

}  // namespace Tintwork
