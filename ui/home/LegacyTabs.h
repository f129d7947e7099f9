#pragma once
// The tab look the earlier home screen's menus share: a tab object holds an "enableRoot" (its
// selected look) and a "disableRoot" (its resting look), and exactly one of them shows.

#include "engine/core/GameObject.h"

namespace Tintwork::UI::LegacyTabs {

// Shows the tab's selected or resting look; nothing for a missing tab.
void SetLook(engine::GameObject* tab, bool selected);
// True when the tab shows its selected look.
bool Selected(const engine::GameObject* tab);

}  // namespace Tintwork::UI::LegacyTabs
