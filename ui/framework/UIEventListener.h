#pragma once
// Pointer relays: components that hand the pointer events of their own object to callbacks.
// They receive events only on objects the canvas raycaster can hit (a graphic with
// raycastTarget on). Each callback runs only when set; the object passed is the relay's own.
//
//   UIEventListener::Get(button)->onClick = [](engine::GameObject* go,
//                                               engine::PointerEventData&) { ... };

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"

namespace Game::UI {

class UIEventListener : public engine::Component,
                        public engine::IPointerClickHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    using PointerDelegate = std::function<void(engine::GameObject*, engine::PointerEventData&)>;
    using FlagDelegate = std::function<void(engine::GameObject*, bool, engine::PointerEventData&)>;

    // The object's listener, added when missing; none for no object.
    static UIEventListener* Get(engine::GameObject* go);

    PointerDelegate onClick;
    FlagDelegate onPress;  // true on down, false on up
    FlagDelegate onHover;  // true on enter, false on exit
    PointerDelegate onBeginDrag;
    PointerDelegate onEndDrag;
    PointerDelegate onDrag;

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    // Callbacks are code, not settings: a copy starts without them.
    engine::Component* CloneInto(engine::GameObject* target) const override;
};

class UIClickListener : public engine::Component, public engine::IPointerClickHandler {
public:
    static UIClickListener* Get(engine::GameObject* go);
    UIEventListener::PointerDelegate onClick;
    void OnPointerClick(engine::PointerEventData& e) override;
    engine::Component* CloneInto(engine::GameObject* target) const override;
};

class UIPressListener : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    static UIPressListener* Get(engine::GameObject* go);
    UIEventListener::FlagDelegate onPress;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    engine::Component* CloneInto(engine::GameObject* target) const override;
};

}  // namespace Game::UI
