/*
 * Switches a menu tab between its two looks by activating one named child and deactivating the
 * other, and reads the state back from the first.
 */
#include "ui/home/LegacyTabs.h"

#include "engine/templates/PrefabLoader.h"

namespace Tintwork::UI::LegacyTabs {

using engine::PrefabLoader;

void SetLook(engine::GameObject* tab, bool selected) {
    if (tab == nullptr) {
        return;
    }
    if (engine::GameObject* on = PrefabLoader::FindChild(tab, "enableRoot")) {
        on->SetActive(selected);
    }
    if (engine::GameObject* off = PrefabLoader::FindChild(tab, "disableRoot")) {
        off->SetActive(!selected);
    }
}

// Judged by the child's own active flag; a missing tab or child counts as not selected.
bool Selected(const engine::GameObject* tab) {
    engine::GameObject* on = tab ? PrefabLoader::FindChild(tab, "enableRoot") : nullptr;
    return on != nullptr && on->activeSelf();
}

}  // namespace Tintwork::UI::LegacyTabs
