/*
 * Turns the pointer interface calls of an object into std::function calls, so that code can react
 * to a pointer without a component class of its own. Down and up share one callback, as do enter
 * and exit, and a flag tells them apart. The two smaller listeners implement only the click, or
 * only press and release, and so take no part in hover or drag events.
 */
#include "ui/framework/UIEventListener.h"

namespace Game::UI {

namespace {
// Calling an empty std::function throws std::bad_function_call, so the test lets an owner set just
// the callbacks it needs. The event is forwarded as the same reference, and changes a callback
// makes to it reach the caller.
template <class F, class... A>
void Call(const F& callback, A&&... args) {
    if (callback) {
        callback(std::forward<A>(args)...);
    }
}
}  // namespace

// A second call on the same object gives the same listener, so assigning a callback replaces the
// earlier one instead of adding to it.
UIEventListener* UIEventListener::Get(engine::GameObject* go) {
    return go != nullptr ? go->GetOrAddComponent<UIEventListener>() : nullptr;
}
void UIEventListener::OnPointerClick(engine::PointerEventData& e) {
    Call(onClick, gameObject(), e);
}
void UIEventListener::OnPointerDown(engine::PointerEventData& e) {
    Call(onPress, gameObject(), true, e);
}
void UIEventListener::OnPointerUp(engine::PointerEventData& e) {
    Call(onPress, gameObject(), false, e);
}
void UIEventListener::OnPointerEnter(engine::PointerEventData& e) {
    Call(onHover, gameObject(), true, e);
}
void UIEventListener::OnPointerExit(engine::PointerEventData& e) {
    Call(onHover, gameObject(), false, e);
}
void UIEventListener::OnBeginDrag(engine::PointerEventData& e) {
    Call(onBeginDrag, gameObject(), e);
}
void UIEventListener::OnDrag(engine::PointerEventData& e) {
    Call(onDrag, gameObject(), e);
}
void UIEventListener::OnEndDrag(engine::PointerEventData& e) {
    Call(onEndDrag, gameObject(), e);
}
engine::Component* UIEventListener::CloneInto(engine::GameObject* target) const {
    return target->AddComponent<UIEventListener>();
}

UIClickListener* UIClickListener::Get(engine::GameObject* go) {
    return go != nullptr ? go->GetOrAddComponent<UIClickListener>() : nullptr;
}
void UIClickListener::OnPointerClick(engine::PointerEventData& e) {
    Call(onClick, gameObject(), e);
}
engine::Component* UIClickListener::CloneInto(engine::GameObject* target) const {
    return target->AddComponent<UIClickListener>();
}

UIPressListener* UIPressListener::Get(engine::GameObject* go) {
    return go != nullptr ? go->GetOrAddComponent<UIPressListener>() : nullptr;
}
void UIPressListener::OnPointerDown(engine::PointerEventData& e) {
    Call(onPress, gameObject(), true, e);
}
void UIPressListener::OnPointerUp(engine::PointerEventData& e) {
    Call(onPress, gameObject(), false, e);
}
engine::Component* UIPressListener::CloneInto(engine::GameObject* target) const {
    return target->AddComponent<UIPressListener>();
}

}  // namespace Game::UI
