#pragma once
// The four-tab bottom menu of the earlier home screen (gallery, mine, daily, events), kept for
// templates that still carry it: a tab tap selects the tab, swaps the tab looks and tells the
// event hub which page to show; the daily and event tabs carry a red dot while there is
// something the player has not looked at (the event feed page reports the events). Selecting
// a tab with a dot counts it as looked at. Pictures granted by an event reward bring the menu
// back to the gallery.
//
// A scene component; the current home window carries none. Children found by name under its
// object: the buttons "btn_gallery", "btn_btn_Mine", "btn_daily", "btn_Activity", each with
// "enableRoot" and "disableRoot" children, and the dots "redPointImg_activity",
// "redPointImg_daily".

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Tintwork::UI {

class Panel_menue1 : public engine::Component {
public:
    enum class SelectType { Gallery = 0, Mine = 1, Daily = 2, Activity = 3 };
    static constexpr const char* kHadClickNewDaily = "IsHadClickNewDaily";
    static constexpr const char* kHadClickNewActivity = "IsHadClickNewActivity";

    SelectType currentType() const { return m_CurrentType; }
    bool activityDotShown() const;
    bool dailyDotShown() const;
    bool tabEnabledLook(SelectType type) const;

    void SelectItem(SelectType type, bool checkSame, bool callEvent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* Tab(SelectType type) const;
    void SetTabLook(SelectType type, bool enabled);
    void _CallSelectEvent(SelectType type);

    SelectType m_CurrentType = SelectType::Gallery;
    engine::WeakRef<engine::GameObject> redPointImg_activity;
    engine::WeakRef<engine::GameObject> redPointImg_daily;
    std::array<engine::HandlerId, 3> m_hooks{};
};

}  // namespace Tintwork::UI
