#pragma once
// The rest of the earlier home screen: components whose creation and per-frame steps do
// nothing (GalleyAnimator, Panel_test, PreLoading), the empty popup Panel_topScrollView (no
// template of its own, nothing in the game opens it), the template types of the earlier
// menus and views, and a developer window that shows each of them on its own.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "ui/framework/BaseWindow.h"

namespace Tintwork::UI {

class GalleyAnimator : public engine::Component {
public:
    engine::Component* CloneInto(engine::GameObject* target) const override {
        return target->AddComponent<GalleyAnimator>();
    }
};

class Panel_test : public engine::Component {
public:
    engine::Component* CloneInto(engine::GameObject* target) const override {
        return target->AddComponent<Panel_test>();
    }
};

class PreLoading : public engine::Component {
public:
    std::string loadingText;  // nothing reads it
    engine::Component* CloneInto(engine::GameObject* target) const override {
        auto* copy = target->AddComponent<PreLoading>();
        copy->loadingText = loadingText;
        return copy;
    }
};

class Panel_topScrollView : public Game::UI::BaseWindow {
protected:
    void OnInitProperty(Game::UI::UIWindowProperty& p) override;
};

namespace LegacyTemplates {
// Makes the earlier menus and views template types: "Panel_menue", "topMenu", "Panel_My",
// "Panel_Theme", "ThemeItem", "ChoosePanel", "ChooseItem", "GalleyAnimator", "Panel_test",
// "PreLoading" (none has settings: their parts are found by name).
void Register();
}  // namespace LegacyTemplates

// Developer window: shows one of the earlier menus or views (a template path in the show
// data under kViewKey) in its stage, over a plain background with a back button.
class Panel_LegacyMenus : public Game::UI::BaseWindow {
public:
    static constexpr const char* kPrefab = "UI/Prefabs/_Test/Panel_LegacyMenus";
    static constexpr const char* kViewKey = "view";
    struct Entry {
        const char* name;     // of the developer entry
        const char* prefab;   // the template shown
        const char* caption;  // the window's title
    };
    static const std::vector<Entry>& Entries();
    // Opens the window with the entry's view; false for an unknown entry name.
    static bool Open(const std::string& entryName);

    engine::GameObject* view() const { return m_view.Get(); }

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& p) override;
    void OnBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnClickButton(engine::GameObject* go) override;

private:
    engine::WeakRef<engine::GameObject> m_view;
};

}  // namespace Tintwork::UI
