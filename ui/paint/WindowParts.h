/*
 * Looks up template parts as weak references, which come back empty when the root, the path or the
 * component is missing. The helpers that take such a reference resolve it again at each call, so a
 * part destroyed meanwhile is noticed.
 */
#pragma once
// Finding the parts of a window's template by path, and its spinner.
#include "engine/core/GameObject.h"
#include "ui/framework/FrameAnimationPlayer.h"

namespace Tintwork::UI {

inline engine::WeakRef<engine::GameObject> ChildObject(engine::Transform* root, const char* path) {
    engine::Transform* t = root != nullptr ? root->Find(path) : nullptr;
    return engine::WeakRef<engine::GameObject>(t != nullptr ? t->gameObject() : nullptr);
}

template <class T>
engine::WeakRef<T> ChildComponent(engine::Transform* root, const char* path) {
    engine::Transform* t = root != nullptr ? root->Find(path) : nullptr;
    return engine::WeakRef<T>(t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr);
}

// The result is a plain pointer and may be null, so test it before use.
inline Game::UI::FrameAnimationPlayer* SpinnerOf(const engine::WeakRef<engine::GameObject>& go) {
    engine::GameObject* object = go.Get();
    return object != nullptr ? object->GetComponent<Game::UI::FrameAnimationPlayer>() : nullptr;
}

inline void SetActiveIfAlive(const engine::WeakRef<engine::GameObject>& go, bool active) {
    if (engine::GameObject* object = go.Get()) {
        object->SetActive(active);
    }
}

}  // namespace Tintwork::UI
