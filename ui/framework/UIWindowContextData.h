#pragma once
// UIWindowContextData: what the opener of a window hands to its show, hide and reset hooks.
//
//   auto data = std::make_shared<Game::UI::UIWindowContextData>("detail");
//   data->Set("picId", std::string("p_12"));
//   data->AddAction("onClose", [] { ... });
//   UIManager::Instance()->ShowWindow<Panel_Detail1>(data);
//
// In the window: `if (auto* id = showData ? showData->Value<std::string>("picId") : nullptr)`.
// Keys are case-sensitive and chosen by each window; values are untyped (std::any): a reader
// takes a value only when it has the expected type. The record is shared (a shared pointer)
// because the hooks that run after an animation see the same data as the first ones.

#include <memory>

#include "runtime/BaseContextData.h"

namespace Game::UI {

class UIWindowContextData : public BaseContextData {
public:
    using BaseContextData::BaseContextData;

    // The value under key when it holds a T; none for an absent key or another type.
    template <class T>
    const T* Value(const std::string& key) const {
        const std::map<std::string, std::any>& all = datas();
        auto it = all.find(key);
        return it == all.end() ? nullptr : std::any_cast<T>(&it->second);
    }
};

using UIWindowContextDataPtr = std::shared_ptr<UIWindowContextData>;

}  // namespace Game::UI
