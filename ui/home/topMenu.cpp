/*
 * Keeps one of three tabs selected. Start wires the buttons and lights the first tab; a tap then
 * goes through SelectItem, which swaps the looks, stores the new type and may raise the hub event.
 */
#include "ui/home/topMenu.h"

#include "engine/templates/PrefabLoader.h"
#include "engine/ui/Button.h"
#include "game/common/UIResponse.h"
#include "ui/home/LegacyTabs.h"

namespace Tintwork::UI {

using engine::GameObject;

namespace {
// Indexed by the value of SelectType, so the order must match the enum.
constexpr const char* kTabNames[] = {"btn_painting", "btn_theme", "btn_setting"};
}

GameObject* topMenu::Tab(SelectType type) const {
    return engine::PrefabLoader::FindChild(gameObject(), kTabNames[static_cast<int>(type)]);
}

void topMenu::Start() {
    for (int i = 0; i < 3; ++i) {
        const auto type = static_cast<SelectType>(i);
        GameObject* tab = Tab(type);
        auto* button = tab ? tab->GetComponent<engine::Button>() : nullptr;
        if (button != nullptr) {
            button->onClick().AddWeak(this, [this, type] {
                // Recorded before SelectItem, so it is set even when the tapped tab is already
                // current.
                lastIndex = ChargeIndex(type);
                SelectItem(type, true, true);
            });
        }
        LegacyTabs::SetLook(tab, false);
    }
    // Painting is already the stored type, so checkSame must be false here or no tab would light
    // up.
    SelectItem(SelectType::Painting, false, false);
}

int topMenu::ChargeIndex(SelectType type) {
    switch (type) {
        case SelectType::Painting:
            return 1;
        case SelectType::Theme:
            return 2;
        case SelectType::Setting:
            return 3;
    }
    return 0;
}

bool topMenu::tabEnabledLook(SelectType type) const {
    return LegacyTabs::Selected(Tab(type));
}

void topMenu::SelectItem(SelectType type, bool checkSame, bool callEvent) {
    if (checkSame && type == m_CurrentType) {
        return;
    }
    // Off before on: when both are the same tab, it ends up lit.
    LegacyTabs::SetLook(Tab(m_CurrentType), false);
    LegacyTabs::SetLook(Tab(type), true);
    if (callEvent && UIResponse::OnClickMyViewMenu.Count() > 0) {
        ClickMyViewMenuArgs args;
        args.lastIndex = ChargeIndex(m_CurrentType);
        args.nowIndex = ChargeIndex(type);
        // Stored before raising, so listeners that read currentType() see the new tab. Going from
        // Painting to Theme sends 1 and 2.
        m_CurrentType = type;
        UIResponse::OnClickMyViewMenu.Raise(args);
        return;
    }
    m_CurrentType = type;
}

engine::Component* topMenu::CloneInto(engine::GameObject* target) const {
    return target->AddComponent<topMenu>();
}

}  // namespace Tintwork::UI
