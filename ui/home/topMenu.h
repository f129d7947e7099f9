#pragma once
// The three-tab top menu of the earlier "my" area (my paintings, themes, settings): a tab tap
// selects the tab, swaps the tab looks and tells the event hub which view leaves and which
// comes in, as view numbers 1 (paintings), 2 (themes) and 3 (settings).
//
// A scene component; children found by name under its object: the buttons "btn_painting",
// "btn_theme", "btn_setting", each with "enableRoot" and "disableRoot" children.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Tintwork::UI {

class topMenu : public engine::Component {
public:
    enum class SelectType { Painting = 0, Theme = 1, Setting = 2 };

    SelectType currentType() const { return m_CurrentType; }
    bool tabEnabledLook(SelectType type) const;
    // The view number of the last tapped tab.
    int lastTapped() const { return lastIndex; }

    void SelectItem(SelectType type, bool checkSame, bool callEvent);
    // The view number of a type: 1, 2 or 3.
    static int ChargeIndex(SelectType type);

    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Start() override;

private:
    engine::GameObject* Tab(SelectType type) const;

    SelectType m_CurrentType = SelectType::Painting;
    int lastIndex = 0;
};

}  // namespace Tintwork::UI
