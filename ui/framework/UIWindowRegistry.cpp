/*
 * Keeps one process-wide map from a window class's type to its entry, filled by Add and read by
 * the lookups and the path helper.
 */
#include "ui/framework/UIWindowRegistry.h"

#include <map>

namespace Game::UI {

namespace {
// A function-local static is built on first use, so registrars running during static
// initialisation in other source files find the map ready.
std::map<std::type_index, UIWindowClass>& Entries() {
    static std::map<std::type_index, UIWindowClass> entries;
    return entries;
}
}  // namespace

void UIWindowRegistry::Add(UIWindowClass entry) {
    const std::type_index key = entry.type;
    Entries().insert_or_assign(key, std::move(entry));
}

// Map nodes do not move, so the pointer stays valid as classes are added; re-registering changes
// the entry it points to.
const UIWindowClass* UIWindowRegistry::Find(std::type_index type) {
    auto it = Entries().find(type);
    return it == Entries().end() ? nullptr : &it->second;
}

const UIWindowClass* UIWindowRegistry::FindByName(std::string_view name) {
    for (const auto& [type, entry] : Entries()) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

std::optional<std::string> UIAttributeTools::GetResourcePathFromAttribute(
    const std::type_info* type) {
    if (type == nullptr) {
        return std::nullopt;
    }
    const UIWindowClass* entry = UIWindowRegistry::Find(*type);
    if (entry == nullptr || entry->prefabPath.empty()) {
        return std::nullopt;
    }
    return entry->prefabPath;
}

}  // namespace Game::UI
