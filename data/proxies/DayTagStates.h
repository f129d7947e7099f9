#pragma once
// The per-day record of the "new" tags the player has opened (themes, packs): one state per
// opened tag, keyed by the day text, "_" and the name, stored as a compact JSON array in one
// preference. Only today's states survive a start.
#include "engine/core/Log.h"
#include "game/common/GamePrefs.h"
#include "runtime/JsonHelper.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tintwork::FD::DayTagStates {

inline std::string StateKey(const std::string& dayText, const std::string& name) {
    return dayText + "_" + name;
}

// Whether a stored key was written on that day. Keys are always day text, "_", name; testing
// the whole day text with its separator keeps "2024-1-1" from matching "2024-1-12_...".
inline bool IsOfDay(const std::string& key, const std::string& dayText) {
    const std::string prefix = dayText + "_";
    return key.compare(0, prefix.size(), prefix) == 0;
}

// Writes every state, in map order; nothing when there are none.
template <class TState>
void Save(const char* prefKey, const std::map<std::string, TState>& states) {
    if (states.empty()) {
        return;
    }
    std::vector<TState> list;
    list.reserve(states.size());
    for (const auto& [key, state] : states) {
        list.push_back(state);
    }
    const auto json = JsonUtil::JsonHelper::ToJson(list);
    if (!json) {
        return;
    }
    Game::GamePrefs::SetString(prefKey, *json);
    Game::GamePrefs::Save();
}

// Reads the stored states of the day into `states` (the first state of a key wins) and writes
// them back. Unreadable text is an error line and no states; when no state of the day is left
// the stored text is not touched.
template <class TState>
void Load(const char* prefKey, const std::string& dayText, std::string TState::*keyField,
          std::map<std::string, TState>& states) {
    states.clear();
    const std::string text = Game::GamePrefs::GetString(prefKey, "");
    if (text.empty()) {
        return;
    }
    const auto list = JsonUtil::JsonHelper::TryToObject<std::vector<TState>>(text);
    if (!list) {
        return;
    }
    for (const TState& state : *list) {
        const std::string& key = state.*keyField;
        if (IsOfDay(key, dayText)) {
            states.emplace(key, state);
        }
    }
    Save(prefKey, states);
}

}  // namespace Tintwork::FD::DayTagStates
