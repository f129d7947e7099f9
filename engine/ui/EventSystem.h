#pragma once
// The graphic raycaster and the pointer event system.
//
// GraphicRaycaster (on a canvas): finds the graphics of that canvas (those whose nearest
// canvas it is) under a screen point, topmost first (see Graphic.h for what counts as a
// hit, Canvas.h for the order).
//
// EventSystem (static, installed on Application::onInput right after the input snapshot):
// every frame, for every touch of engine::Input (fingers and the mouse-as-touch; the
// synthetic wheel pinch is left out), with the touch's finger id as pointerId:
//   - the raycast over every enabled GraphicRaycaster gives the object under the pointer;
//     enter / exit go to the objects the pointer came into or left (the object hit and
//     its parents);
//   - on the touch's first frame: pointer down to the nearest down handler from the object
//     hit upwards (the press object is that, else the nearest click handler); the nearest
//     drag handler is remembered;
//   - while held: once the pointer has moved dragThreshold pixels from the press position,
//     begin drag to the drag object (a press object other than it gets pointer up and loses
//     its click), then drag on every frame the pointer moves;
//   - on release: pointer up to the press object; click when the release is over the press
//     object's click handler and the press is still eligible (a drag that began on another
//     object takes the click away; a canceled touch never clicks); end drag when dragging;
//     then exit from everything entered.
// Input::SetInterfaceHitTest is answered by the same raycast: a pointer is over the
// interface when any raycast target is under it.

#include <functional>
#include <map>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"

namespace engine {

class GraphicRaycaster : public Component {
public:
    // Appends this canvas's hits at a screen point, topmost first.
    void Raycast(Vector2 screenPosition, std::vector<RaycastResult>& results);
    Canvas* canvas() const;
    Component* CloneInto(GameObject* target) const override;

protected:
    void Awake() override;
};

class EventSystem {
public:
    // Subscribes to the input phase and registers the interface hit test (idempotent).
    static void Install();
    // Forgets every pointer's state and the settings (tests).
    static void Reset();

    // Pixels a pointer must move from its press position before a drag begins.
    static float dragThreshold();
    static void SetDragThreshold(float pixels);

    // Every raycaster's hits at a screen point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    // Whether the pointer with this id (a finger id, or Input::kPointerId for the primary
    // pointer) is over an interface raycast target this frame.
    static bool IsPointerOverGameObject(int pointerId);

    // The live event data of a pointer, or none.
    static const PointerEventData* GetPointerData(int pointerId);

    // Runs one frame of pointer processing (the input phase calls it).
    static void Process();
};

}  // namespace engine
