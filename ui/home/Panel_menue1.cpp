/*
 * Drives a four-tab menu from one selection value. Taps and the collected-pictures event both end
 * in SelectItem, which moves the look from the old tab to the new one, clears the new tab's dot
 * and may raise the menu event. Awake wires the buttons, hides the dots and picks the gallery
 * before it subscribes to three events; OnDestroy takes those subscriptions back. A red dot
 * depends on the isHave of the latest notice and on a saved preference that SelectItem sets.
 */
#include "ui/home/Panel_menue1.h"

#include "engine/templates/PrefabLoader.h"
#include "engine/ui/Button.h"
#include "game/common/GamePrefs.h"
#include "game/common/GameResponse.h"
#include "game/common/UIResponse.h"
#include "ui/home/LegacyTabs.h"

namespace Tintwork::UI {

using engine::GameObject;
using engine::PrefabLoader;

namespace {

// Indexed by the numeric value of SelectType, so the order has to follow the enum: Daily is 2 and
// finds "btn_daily".
constexpr const char* kTabNames[] = {"btn_gallery", "btn_btn_Mine", "btn_daily", "btn_Activity"};

bool Shown(const engine::WeakRef<GameObject>& go) {
    const GameObject* g = go.Get();
    return g != nullptr && g->activeSelf();
}

void SetShown(const engine::WeakRef<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) {
        g->SetActive(on);
    }
}

}  // namespace

GameObject* Panel_menue1::Tab(SelectType type) const {
    return PrefabLoader::FindChild(gameObject(), kTabNames[static_cast<int>(type)]);
}

void Panel_menue1::Awake() {
    for (int i = 0; i < 4; ++i) {
        const auto type = static_cast<SelectType>(i);
        GameObject* tab = Tab(type);
        // A template that lacks a tab or its Button is tolerated: that tab gets no tap handler.
        auto* button = tab ? tab->GetComponent<engine::Button>() : nullptr;
        if (button != nullptr) {
            button->onClick().AddWeak(this, [this, type] { SelectItem(type, true, true); });
        }
        SetTabLook(type, false);
    }
    if (GameObject* dot = PrefabLoader::FindChild(gameObject(), "redPointImg_activity")) {
        redPointImg_activity = dot;
        dot->SetActive(false);
    }
    if (GameObject* dot = PrefabLoader::FindChild(gameObject(), "redPointImg_daily")) {
        redPointImg_daily = dot;
        dot->SetActive(false);
    }
    m_CurrentType = SelectType::Activity;  // so that the first selection is not "the same"
    SelectItem(SelectType::Gallery, false, false);
    m_hooks[0] = GameResponse::Data::onCollectedEventPics.AddWeak(
        this, [this](CollectedEventPicsArgs& args) {
            if (!args.picNameIDs.empty()) {
                SelectItem(SelectType::Gallery, true, true);
            }
        });
    // A notice that arrives after the player has opened the tab keeps the dot hidden, since
    // SelectItem has stored the preference by then.
    m_hooks[1] = UIResponse::isHaveDiffenerceActivity.AddWeak(
        this, [this](HaveDiffenerceActivityArgs& args) {
            SetShown(redPointImg_activity,
                     args.isHave && !Game::GamePrefs::GetBool(kHadClickNewActivity, false));
        });
    m_hooks[2] = UIResponse::isHaveDiffenerceDailyPic.AddWeak(
        this, [this](HaveDiffenerceDailyPicArgs& args) {
            SetShown(redPointImg_daily,
                     args.isHave && !Game::GamePrefs::GetBool(kHadClickNewDaily, false));
        });
}

void Panel_menue1::OnDestroy() {
    // The slots have to match the order used in Awake: 0 for collected pictures, 1 for the
    // activity notice, 2 for the daily one.
    GameResponse::Data::onCollectedEventPics.Remove(m_hooks[0]);
    UIResponse::isHaveDiffenerceActivity.Remove(m_hooks[1]);
    UIResponse::isHaveDiffenerceDailyPic.Remove(m_hooks[2]);
}

void Panel_menue1::SetTabLook(SelectType type, bool enabled) {
    LegacyTabs::SetLook(Tab(type), enabled);
}

bool Panel_menue1::tabEnabledLook(SelectType type) const {
    return LegacyTabs::Selected(Tab(type));
}

bool Panel_menue1::activityDotShown() const {
    return Shown(redPointImg_activity);
}

bool Panel_menue1::dailyDotShown() const {
    return Shown(redPointImg_daily);
}

// checkSame drops a request for the tab already selected. isPlayTween is a separate gate that
// refuses the change whatever checkSame says, until it is back at -1.
void Panel_menue1::SelectItem(SelectType type, bool checkSame, bool callEvent) {
    if ((checkSame && type == m_CurrentType) || UIResponse::isPlayTween != -1) {
        return;
    }
    // The tab that was selected loses its look: the menu keeps its own selection, so two
    // tabs never look selected at once.
    SetTabLook(m_CurrentType, false);
    m_CurrentType = type;
    SetTabLook(type, true);
    if (type == SelectType::Daily) {
        SetShown(redPointImg_daily, false);
        Game::GamePrefs::SetBool(kHadClickNewDaily, true);
    } else if (type == SelectType::Activity) {
        SetShown(redPointImg_activity, false);
        Game::GamePrefs::SetBool(kHadClickNewActivity, true);
    }
    if (callEvent) {
        _CallSelectEvent(type);
    }
}

void Panel_menue1::_CallSelectEvent(SelectType type) {
    if (UIResponse::onClickBottomMenue.Count() == 0) {
        return;
    }
    ClickBottomMenueArgs args;
    // The page index is not the enum value: Mine is 1 in SelectType but goes out as 2, and Daily
    // is 2 but goes out as 1, so a plain cast would swap those two pages.
    switch (type) {
        case SelectType::Gallery:
            args.munueIndex = 0;
            break;
        case SelectType::Mine:
            args.munueIndex = 2;
            break;
        case SelectType::Daily:
            args.munueIndex = 1;
            break;
        case SelectType::Activity:
            args.munueIndex = 3;
            break;
    }
    UIResponse::onClickBottomMenue.Raise(args);
}

}  // namespace Tintwork::UI
