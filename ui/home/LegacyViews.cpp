/*
 * Keeps the earlier home menus viewable: it registers their component types under template names
 * and hosts them in a developer window. A test entry calls Panel_LegacyMenus::Open, which finds
 * the name in Entries() and passes prefab path and caption on as show data; OnBeforeShow then
 * instantiates that prefab under the stage. The window tracks one view at a time through a weak
 * reference and destroys the previous one on each show.
 */
#include "ui/home/LegacyViews.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/ui/UIText.h"
#include "ui/framework/Panel_Test.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIWindowRegistry.h"
#include "ui/home/ChoosePanel.h"
#include "ui/home/Panel_My.h"
#include "ui/home/Panel_Theme.h"
#include "ui/home/Panel_menue.h"
#include "ui/home/Panel_menue1.h"
#include "ui/home/topMenu.h"

namespace Tintwork::UI {

using engine::GameObject;

void Panel_topScrollView::OnInitProperty(Game::UI::UIWindowProperty& p) {
    p.windowType = Game::UI::UIWindowType::Popup;
    p.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
}

namespace {

// A template type without settings, copied by adding the component.
template <class T>
void Plain(const char* name) {
    engine::ComponentRegistry::Register<T>(
        name, [](T&, const nlohmann::json&, const engine::TemplateContext&) {});
}

}  // namespace

// Panel_menue1 is not in this list; OnBeforeShow adds that component in code after creating the
// view.
void LegacyTemplates::Register() {
    Plain<Panel_menue>("Panel_menue");
    Plain<topMenu>("topMenu");
    Plain<Panel_My>("Panel_My");
    Plain<Panel_Theme>("Panel_Theme");
    Plain<ThemeItem>("ThemeItem");
    Plain<ChoosePanel>("ChoosePanel");
    Plain<ChooseItem>("ChooseItem");
    Plain<GalleyAnimator>("GalleyAnimator");
    Plain<Panel_test>("Panel_test");
    Plain<PreLoading>("PreLoading");
}

// ---- the developer window --------------------------------------------------------------------

const std::vector<Panel_LegacyMenus::Entry>& Panel_LegacyMenus::Entries() {
    // The names double as lookup keys: the test entries below repeat them and Open compares whole
    // strings, so a name has to change in both places. The prefab path matters too, since
    // OnBeforeShow checks its ending for the four-tab menu.
    static const std::vector<Entry> entries = {
        {"Legacy menu, three tabs", "UI/Prefabs/NewVersion/Legacy/Panel_menue", "Three-tab menu"},
        {"Legacy menu, four tabs", "UI/Prefabs/NewVersion/Legacy/Panel_menue1", "Four-tab menu"},
        {"Legacy my area", "UI/Prefabs/NewVersion/Legacy/Panel_My", "My area"},
        {"Legacy class chooser", "UI/Prefabs/NewVersion/Legacy/ChoosePanel", "Class chooser"},
    };
    return entries;
}

bool Panel_LegacyMenus::Open(const std::string& entryName) {
    for (const Entry& e : Entries()) {
        if (entryName == e.name) {
            auto data = std::make_shared<Game::UI::UIWindowContextData>("legacy");
            // Both values are stored as std::string, the type OnBeforeShow asks for when it reads
            // them back, and not as the entry's const char*.
            data->Set(kViewKey, std::string(e.prefab));
            data->Set("caption", std::string(e.caption));
            auto* ui = Game::UI::UIManager::Instance();
            // A known entry still gives false when there is no UI manager or the window could not
            // be shown.
            return ui != nullptr && ui->ShowWindow<Panel_LegacyMenus>(false, data) != nullptr;
        }
    }
    return false;
}

void Panel_LegacyMenus::OnInitProperty(Game::UI::UIWindowProperty& p) {
    p.windowType = Game::UI::UIWindowType::Normal;
}

void Panel_LegacyMenus::OnBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) {
    // The window may be shown again with another entry, so the earlier view goes first, at once,
    // and the two never share the stage.
    if (GameObject* old = m_view.Get()) {
        engine::DestroyImmediate(old);
    }
    GameObject* stage = engine::PrefabLoader::FindChild(gameObject(), "panel/stage");
    // Show data may be null; prefab is then null as well, an error is logged and the stage stays
    // empty. The pointer refers to the value held by the show data and is not a copy.
    const std::string* prefab = showData ? showData->Value<std::string>(kViewKey) : nullptr;
    if (stage == nullptr || prefab == nullptr) {
        engine::Log::Error("Panel_LegacyMenus: nothing to show");
        return;
    }
    if (const std::string* caption = showData->Value<std::string>("caption")) {
        if (GameObject* title =
                engine::PrefabLoader::FindChild(gameObject(), "panel/headPanle/title")) {
            if (auto* text = title->GetComponent<engine::UIText>()) {
                text->SetText(*caption);
            }
        }
    }
    GameObject* view = engine::PrefabLoader::Instantiate(*prefab, stage->transform());
    if (view == nullptr) {
        return;
    }
    // The four-tab menu's template names no component: it is added where the menu is used.
    if (prefab->ends_with("/Panel_menue1")) {
        // Get-or-add, so a template that already carries the component does not end up with two.
        view->GetOrAddComponent<Panel_menue1>();
    }
    // Remembered only after a successful instantiation, so view() is null when the prefab could
    // not be created.
    m_view = view;
}

void Panel_LegacyMenus::OnClickButton(GameObject* go) {
    if (go->GetName() == "backBtn") {
        Hide(false);
    }
}

static const Game::UI::UIWindowRegistrar<Panel_LegacyMenus> s_legacyMenusWindow{
    Panel_LegacyMenus::kPrefab};
HUEBERRY_UI_WINDOW(Panel_topScrollView);

HUEBERRY_TEST_ENTRY("Legacy menu, three tabs",
                    [] { Panel_LegacyMenus::Open("Legacy menu, three tabs"); });
HUEBERRY_TEST_ENTRY("Legacy menu, four tabs",
                    [] { Panel_LegacyMenus::Open("Legacy menu, four tabs"); });
HUEBERRY_TEST_ENTRY("Legacy my area", [] { Panel_LegacyMenus::Open("Legacy my area"); });
HUEBERRY_TEST_ENTRY("Legacy class chooser",
                    [] { Panel_LegacyMenus::Open("Legacy class chooser"); });
// The popup has no template in the game; the developer entry lends it an empty card.
HUEBERRY_TEST_ENTRY("Legacy top scroll view", [] {
    // Has to come before ShowWindow, so that the window's test template path is known when it is
    // created.
    Game::UI::UIWindowRegistry::Register<Panel_topScrollView>(
        "UI/Prefabs/_Test/Panel_topScrollView");
    if (auto* ui = Game::UI::UIManager::Instance()) {
        ui->ShowWindow<Panel_topScrollView>(false);
    }
});

}  // namespace Tintwork::UI
