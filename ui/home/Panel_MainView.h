#pragma once
// Panel_MainView: the home window, the app's main screen between paintings. A horizontal
// page view holds the gallery (page 0), the daily tasks (page 1) and the player's works
// (page 2); the bottom bar's three tabs select a page with a 0.2 s slide. The daily tab
// carries a red dot while a daily reward waits to be collected. With an interface theme the
// window takes the theme's bottom banner, tab backgrounds and page colour. The back key opens
// the exit dialog. The window is hidden, never destroyed, and comes back on the page it left.
//
// Template fields: panel, pageView, bottomBanner, the three page templates
// (prefab_panel_Gallery, prefab_panel_DailyTask, prefab_panel_MyPainted: template paths),
// DefaultBg, dynamicBtmBanner, btmBannerRoot. The tabs are the EffectButtons under
// bottomBanner, in child order: 0 gallery, 1 daily tasks, 2 my works.

#include <string>
#include <vector>

#include "ui/framework/BaseWindow.h"
#include "ui/framework/PageView.h"

namespace engine {
class UIImage;
template <class T>
class ComponentFields;
}  // namespace engine

namespace Tintwork {

class EffectButton;
class Panel_Gallery;
class Panel_MyPainted;

class Panel_MainView : public Game::UI::BaseWindow {
public:
    static constexpr const char* kExitWindow = "Panel_ExitGame";

    // ---- template fields
    engine::WeakRef<engine::RectTransform> panel;
    engine::WeakRef<Game::UI::PageView> pageView;
    engine::WeakRef<engine::RectTransform> bottomBanner;
    std::string prefab_panel_Gallery;
    std::string prefab_panel_MyPainted;
    std::string prefab_panel_DailyTask;
    engine::WeakRef<engine::UIImage> DefaultBg;
    engine::WeakRef<engine::GameObject> dynamicBtmBanner;
    engine::WeakRef<engine::RectTransform> btmBannerRoot;

    // Jump to a page without animation and without an event.
    void ShowGalleryWindow() { __SwitchToView(0); }
    void ShowDailyTaskWindow() { __SwitchToView(1); }
    void ShowMyPaintedWindow() { __SwitchToView(2); }

    Panel_Gallery* panel_Gallery() const { return _panel_Gallery.Get(); }
    Game::UI::PageViewItem* panel_DailyTask() const { return _panel_DailyTask.Get(); }
    Panel_MyPainted* panel_MyPainted() const { return _panel_MyPainted.Get(); }
    EffectButton* curSelectedBottomBtn() const { return _curSelectedBottomBtn.Get(); }
    EffectButton* BottomBtn(int index) const;
    int BottomBtnCount() const { return static_cast<int>(_bottomBtns.size()); }

    void RefreshNotify();
    // The daily red dot: a reward box earned and not collected, or a daily task finished and
    // not collected. False when either list is missing.
    static bool CheckDailyTask();

    static const engine::ComponentFields<Panel_MainView>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
    void OnInit() override {}
    void OnInitEnd() override;
    void OnBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnAfterShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnBeforeHide(const Game::UI::UIWindowContextDataPtr& hideData) override;
    void OnAfterHide(const Game::UI::UIWindowContextDataPtr& hideData) override;
    void OnResetWindow(const Game::UI::UIWindowContextDataPtr& data) override;
    void OnAndroidBackDown() override;
    void OnDestroyWindow() override;

private:
    void __Init();
    void CheckAndShowDynamicUI();
    void __RegisterBottomBtns();
    bool __OnBottomBtnClick(EffectButton* tab);
    void __SwitchToView(int index);
    void __OnMyPaintedTipBtnClick();
    void __OnAfterHideColoredBlockClick();
    void _ReLoadDataGalleryList();
    Game::UI::PageViewItem* CurrentPage() const;

    engine::WeakRef<EffectButton> _curSelectedBottomBtn;
    std::vector<engine::WeakRef<EffectButton>> _bottomBtns;
    engine::WeakRef<Panel_Gallery> _panel_Gallery;
    engine::WeakRef<Game::UI::PageViewItem> _panel_DailyTask;
    engine::WeakRef<Panel_MyPainted> _panel_MyPainted;
    engine::HandlerId _coloredBlockSub = 0;
    engine::HandlerId _reloadSub = 0;
};

}  // namespace Tintwork
