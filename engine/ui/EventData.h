#pragma once
// Pointer event data, handler interfaces and event delivery.
//
// A component receives pointer events by implementing one of the handler interfaces below;
// handlers are found on objects with GetComponent by interface, and only enabled components
// on active objects take events. ExecuteEvents::Execute delivers to every such handler of
// one object (returns whether one was found); ExecuteHierarchy walks from an object up its
// parents and delivers to the first object that has a handler (returns that object), which
// is how events reach the nearest handler above the graphic that was hit. A component can
// hand an event on to another object's handlers with Execute (e.g. a button inside a scroll
// area forwarding its drag to the scroll area).

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

class Graphic;
class GraphicRaycaster;
class Camera;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    GraphicRaycaster* module = nullptr;
    Vector2 screenPosition;
    Vector3 worldPosition;
    // The camera of the canvas (none for an overlay).
    Camera* eventCamera = nullptr;
    // Sorting keys: the hit drawn last comes first.
    int sortingOrder = 0;
    // Position of the graphic in its group's drawing order.
    int depth = 0;
    // Position in the whole frame's drawing order (larger draws later, is hit first).
    int drawOrder = 0;
    bool isValid() const { return gameObject != nullptr; }
};

class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    InputButton button = InputButton::Left;
    float clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    // Set by a handler to tell others it has dealt with the event.
    bool used = false;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    GameObject* pointerEnter() const { return m_enter.Get(); }
    GameObject* pointerPress() const { return m_press.Get(); }
    GameObject* rawPointerPress() const { return m_rawPress.Get(); }
    GameObject* pointerDrag() const { return m_drag.Get(); }
    void SetPointerEnter(GameObject* go) { m_enter = WeakRef<GameObject>(go); }
    void SetPointerPress(GameObject* go) { m_press = WeakRef<GameObject>(go); }
    void SetRawPointerPress(GameObject* go) { m_rawPress = WeakRef<GameObject>(go); }
    void SetPointerDrag(GameObject* go) { m_drag = WeakRef<GameObject>(go); }
    // The objects the pointer is inside (the entered object and its parents).
    std::vector<WeakRef<GameObject>> hovered;

    void Use() { used = true; }

private:
    WeakRef<GameObject> m_enter;
    WeakRef<GameObject> m_press;
    WeakRef<GameObject> m_rawPress;
    WeakRef<GameObject> m_drag;
};

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

class ExecuteEvents {
public:
    template <class H>
    using Method = void (H::*)(PointerEventData&);

    // The handlers of interface H on `target` that take events now.
    template <class H>
    static std::vector<H*> Handlers(GameObject* target) {
        std::vector<H*> out;
        if (!target || !target->IsAlive() || !target->activeInHierarchy()) {
            return out;
        }
        for (H* h : target->GetComponents<H>()) {
            auto* c = dynamic_cast<Component*>(h);
            if (c && c->enabled()) {
                out.push_back(h);
            }
        }
        return out;
    }
    template <class H>
    static bool CanHandle(GameObject* target) {
        return !Handlers<H>(target).empty();
    }
    // Delivers to every handler on target; each runs inside a catch that logs.
    template <class H>
    static bool Execute(GameObject* target, PointerEventData& data, Method<H> method) {
        auto handlers = Handlers<H>(target);
        for (H* h : handlers) {
            Guard([&] { (h->*method)(data); });
        }
        return !handlers.empty();
    }
    // The first object from root upwards with a handler of H, or none.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent()) {
            if (CanHandle<H>(t->gameObject())) {
                return t->gameObject();
            }
        }
        return nullptr;
    }
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data,
                                        Method<H> method) {
        GameObject* target = GetEventHandler<H>(root);
        if (target) {
            Execute<H>(target, data, method);
        }
        return target;
    }

private:
    static void Guard(const std::function<void()>& f);
};

}  // namespace engine
