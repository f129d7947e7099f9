#pragma once
// Small helpers on transforms, components, lists, colours and texts.
// A none target is ignored (or gives none) throughout.

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "runtime/CoroutineController.h"

namespace Game::MethodExtensions {

void SetPositionX(engine::Transform* t, float x);
void SetPositionY(engine::Transform* t, float y);
void SetPositionZ(engine::Transform* t, float z);
void SetLocalPositionX(engine::Transform* t, float x);
void SetLocalPositionY(engine::Transform* t, float y);
void SetLocalPositionZ(engine::Transform* t, float z);

// Interface elements.
// The image's sprite becomes the main atlas's sprite of that name (none when it is missing).
void SetSprite(engine::UIImage* image, const std::string& spriteName);
// The graphic's alpha, clamped to 0..1; red, green and blue stay.
void SetAlpha(engine::Graphic* g, float alpha);
// 0 for none.
float GetAlpha(const engine::Graphic* g);
void SetAnchoredPositionX(engine::RectTransform* t, float x);
void SetAnchoredPositionY(engine::RectTransform* t, float y);
// Scrolling is on exactly when the content is wider or taller than the viewport; nothing
// without content or viewport.
void CheckIfCanScroll(engine::ScrollRect* scrollRect);

template <class T>
T* GetOrAddComponent(engine::Component* c) {
    return c && c->gameObject() ? c->gameObject()->GetOrAddComponent<T>() : nullptr;
}

template <class T>
void DestroyImmediateComponentIfExist(engine::Component* c) {
    if (T* t = c ? c->GetComponent<T>() : nullptr) {
        engine::DestroyImmediate(t);
    }
}

// The direct children, in order, that pass `predicate` (all when none); none for none.
std::unique_ptr<std::vector<engine::Transform*>> GetChilds(
    const engine::Transform* t, const std::function<bool(engine::Transform*)>& predicate = nullptr);
// Appends every descendant, depth first: each child, then its own descendants.
void GetAllChildRecurse(const engine::Transform* t, std::vector<engine::Transform*>& results);

// Appends to `result` the items of `list` that pass `match` (all when none); `result` is
// not emptied first.
template <class T>
void FindAllNonAlloc(const std::vector<T>* list, const std::function<bool(const T&)>& match,
                     std::vector<T>* result) {
    if (!list || !result) {
        return;
    }
    for (const T& item : *list) {
        if (!match || match(item)) {
            result->push_back(item);
        }
    }
}

// A new list of the clone (item->Clone()) of every non-none item; none for none.
template <class T>
std::unique_ptr<std::vector<std::shared_ptr<T>>> CloneAll(
    const std::vector<std::shared_ptr<T>>* list) {
    if (!list) {
        return nullptr;
    }
    auto out = std::make_unique<std::vector<std::shared_ptr<T>>>();
    out->reserve(list->size());
    for (const auto& item : *list) {
        if (item) {
            out->push_back(item->Clone());
        }
    }
    return out;
}

// Copies the first min(sizes) items of `targetArray` into `srcArray` (the first argument
// receives).
template <class T>
void CopyFrom(std::vector<T>* srcArray, const std::vector<T>* targetArray) {
    if (!srcArray || !targetArray) {
        return;
    }
    size_t n = std::min(srcArray->size(), targetArray->size());
    for (size_t i = 0; i < n; ++i) {
        (*srcArray)[i] = (*targetArray)[i];
    }
}

// Each channel floor(channel x 255), clamped to a byte.
engine::Color32 ToColor32(const engine::Color& color);
engine::Color ToColor(const engine::Color32& color);

// Text to number without the C locale; surrounding white space is allowed, anything else
// malformed throws std::invalid_argument (out of range: std::out_of_range). None gives 0.
int ToInt(const std::string* s);
int ToInt(const std::string& s);
float ToFloat(const std::string* s);
float ToFloat(const std::string& s);
// "0" false, "1" true, else "true"/"false" in any case; anything else throws.
bool ToBool(const std::string& s);

inline bool IsRoughlyEqual(float a, float b) {
    return std::fabs(a - b) <= 0.00001f;
}

}  // namespace Game::MethodExtensions
