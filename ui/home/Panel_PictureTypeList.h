#pragma once
// Panel_PictureTypeList: the category page. Every picture of one category (an ordinary
// category, a theme or a pack) as a vertical grid of thumbnails; it slides in from the right
// over the home window and out on its back button or the back key. Its cells open pictures
// as the gallery's do, and a picture started here comes back to this page when the player
// leaves the painting. It refuses to open while a picture is being entered or painted, or
// while the detail or unlock popup is shown.
//
// Template fields: panel, gridView, item_prefab (template path of the cell), btn_back,
// lb_title, descripion, tokenNum. Show data: "PicClassName" (text).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/GridView.h"
#include "ui/framework/IWindowAnimation.h"

namespace engine {
class Button;
class UIText;
template <class T>
class ComponentFields;
}  // namespace engine

namespace Tintwork {

class PictureData;
class PictureItem;
struct TokenNumChangeArgs;

class PictureTypeListItem : public Game::UI::GridViewItem {
public:
    PictureItem* picItem() const { return _picItem.Get(); }
    const std::string& picClassName() const { return _picClassName; }

    void OnInit(int index) override;
    void OnRefreshData(int index, const std::any& data) override;
    void OnRefresh() override;
    void Release() override;

    engine::Component* CloneInto(engine::GameObject* target) const override;

private:
    void __OnPicItemClick(PictureItem* item);
    void _paySuccessCallback(const std::string& picId, const std::string& picClassName,
                             bool canShowInterstitialAD);

    engine::WeakRef<PictureItem> _picItem;
    std::string _picClassName;
};

class Panel_PictureTypeList : public Game::UI::BaseWindow, public Game::UI::IWindowAnimation {
public:
    static constexpr const char* kClassKey = "PicClassName";
    static constexpr float kTabletCellSize = 444;

    // The game state's name while a picture is being entered or painted (anything but idle);
    // none while idle. The game flow installs it.
    using BusyStateProbe = std::function<std::optional<std::string>()>;
    static void SetBusyStateProbe(BusyStateProbe probe);

    engine::WeakRef<engine::RectTransform> panel;
    engine::WeakRef<Game::UI::GridView> gridView;
    std::string item_prefab;
    engine::WeakRef<engine::Button> btn_back;
    engine::WeakRef<engine::UIText> lb_title;
    engine::WeakRef<engine::RectTransform> descripion;
    engine::WeakRef<engine::UIText> tokenNum;

    // Opens the page for a category when the guard allows it; hideTitle has no effect.
    static void Show_PictureTypeListPanel(const std::string& picClassName, bool hideTitle);
    static bool _CheckCanShow();

    void Refresh(const std::string& picClassName);
    void ForceRefresh() { Refresh(_picClassName); }
    const std::string& picClassName() const { return _picClassName; }

    void EnterAnimation(const Game::UI::UIWindowContextDataPtr& showData,
                        std::function<void()> onComplete) override;
    void ExitAnimation(const Game::UI::UIWindowContextDataPtr& hideData,
                       std::function<void()> onComplete) override;

    // The back button's tap (public so that a test can tap without a pointer).
    void __OnBackBtnClick();

    static const engine::ComponentFields<Panel_PictureTypeList>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
    void OnInitEnd() override;
    void OnShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnAndroidBackDown() override;
    void OnDestroyWindow() override;

private:
    void __Init();
    void __CreateItems();
    void __Refresh();
    void __ResetDescriputionPos();
    void __OnItemChanged(const Game::UI::ItemChangedArgs& args);
    void RefreshTokenNum();
    void OnTokenNumChange(TokenNumChangeArgs& args);
    engine::GameObject* itemTemplate();

    std::optional<std::vector<std::shared_ptr<PictureData>>> _dataList;
    std::string _picClassName;
    engine::WeakRef<engine::GameObject> _itemTemplate;
    engine::HandlerId _tokenSub = 0;
};

}  // namespace Tintwork
