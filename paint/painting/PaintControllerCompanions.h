#pragma once
// What the paint controller needs of the components that work beside it. The pan-and-zoom
// control, the fill reveal, the collectables, the painting listener and the number labels
// implement these; the controller finds them on its own scene object (the labels anywhere in
// the scene) and works without each of them when it is absent.

#include <functional>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Texture;
}

namespace Tintwork {

class PaintProcessor;
class PaintTextureData;
class Room;

// The pan-and-zoom control of the picture.
class IPaintDragCtrl {
public:
    virtual ~IPaintDragCtrl() = default;
    // Called with the release position of a single short press (a tap).
    virtual void SetOnPressUp(std::function<void(engine::Vector2 screenPos)> onPressUp) = 0;
    // Zooms onto a point of the picture (local space of the picture object).
    virtual void TweenFocus(engine::Vector3 localPos, float radius) = 0;
    virtual void TweenResetView() = 0;
    // Back to the initial fit at once.
    virtual void DoReset() = 0;
    virtual bool IsFocusing() const = 0;
    virtual bool IsResetting() const = 0;
};

// The fill reveal animation.
class IPaintRoomAnimation {
public:
    virtual ~IPaintRoomAnimation() = default;
    virtual void Init() = 0;
    virtual void ResetData() = 0;
    virtual void StopAll() = 0;
    // Whether another reveal can start now.
    virtual bool CanPlay() const = 0;
    // Paint the area(s) with a reveal from the tapped cell, or at once when none is free.
    virtual void PlayPaintRoom(PaintProcessor& processor, const Room& room, int gx, int gy) = 0;
    virtual void PlayPaintRooms(PaintProcessor& processor, const std::vector<const Room*>& rooms,
                                int gx, int gy) = 0;
    // Finishes the reveals that have ended (before the processor's upload).
    virtual void PreTick(PaintProcessor& processor) = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual bool IsAllFinish() const = 0;
    // The reveal mask the picture shader reads ("_TweenMask"), or none.
    virtual engine::Texture* TweenMask() const = 0;
};

// The collectable items of the picture.
class IPaintCollectionCtrl {
public:
    virtual ~IPaintCollectionCtrl() = default;
    virtual void Init() = 0;
    virtual void InitData() = 0;
    // Paints the key items' areas through the controller.
    virtual void InitKeyItem(const PaintTextureData& data) = 0;
    virtual void _DoPaintRoomCheck(int roomID, bool playEffect) = 0;
    virtual void ResetData() = 0;
    // A painted area is still to be checked, or an item is on its way (the finish waits).
    virtual bool IsBusy() const = 0;
};

// The painting listener: when the painting of the current picture started.
class IPaintListener {
public:
    virtual ~IPaintListener() = default;
    // Real time since start-up at the start of the painting.
    virtual float StartTime() const = 0;
};

// The label data of one area and of one colour group.
struct AreaData {
    int roomID = 0;
    engine::Color mainColor;
    int gridCount = 0;
    engine::Vector3 numPos;
    float numSize = 0;  // radius of the area around its centre pixel, in pixels
    bool isAlreadyFill = false;
};

struct AreaGroupData {
    int groupID = 0;
    std::vector<AreaData> areas;
};

// The number labels.
class INumberLabels {
public:
    virtual ~INumberLabels() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void RefreshData(const std::vector<AreaGroupData>& groups) = 0;
    virtual void HideAllNumbers() = 0;
};

}  // namespace Tintwork
