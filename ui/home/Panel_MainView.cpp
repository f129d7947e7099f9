/*
 * Builds the home window from three page templates and a row of tabs, then keeps the selected tab
 * and the visible page in step. OnInitEnd does the setup once: pages and tabs are collected, theme
 * art is applied, tap handlers are attached, pages are initialised, and page 0 is switched in.
 * After that a tab tap scrolls the page view, while the Show...Window calls jump through
 * __SwitchToView; both update _curSelectedBottomBtn. The window's show and hide callbacks are
 * passed on to the current page only. Tabs and pages are held through weak references, so they are
 * looked up and null-checked at each use.
 */
#include "ui/home/Panel_MainView.h"

#include "data/proxies/UITheamDataProxy.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "game/common/DataHelper.h"
#include "game/common/PlayerMissionData.h"
#include "game/common/UIResponse.h"
#include "game/common/UIResponse_KW.h"
#include "runtime/ResourceManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIWindowRegistry.h"
#include "ui/home/EffectButton.h"
#include "ui/home/HomeTemplates.h"
#include "ui/home/Panel_Gallery.h"
#include "ui/home/Panel_MyPainted.h"

namespace Tintwork {

using Game::UI::PageViewItem;
using Game::UI::UIWindowContextDataPtr;

HUEBERRY_UI_WINDOW(Panel_MainView);
// The home screen's components must be known before the window's template is read.
static const bool s_homeTemplatesRegistered = (HomeTemplates::Register(), true);

namespace {

// Returns null for an empty path without logging, and null with an error for a path that does not
// load. The caller then leaves its page reference empty, and the later null checks skip that page.
engine::GameObject* InstantiatePage(const std::string& path, engine::Transform* parent) {
    if (path.empty()) {
        return nullptr;
    }
    Game::ResourceManager* resources = Game::ResourceManager::Instance();
    engine::GameObject* prefab =
        resources != nullptr ? resources->Load<engine::GameObject>(path) : nullptr;
    if (prefab == nullptr) {
        engine::Log::Error("Panel_MainView: cannot load the page template \"" + path + "\"");
        return nullptr;
    }
    engine::GameObject* page = engine::Instantiate(prefab);
    page->transform()->SetParent(parent, false);
    return page;
}

}  // namespace

void Panel_MainView::OnInitProperty(Game::UI::UIWindowProperty& property) {
    property.windowType = Game::UI::UIWindowType::Normal;
    property.bgMaskMode = Game::UI::UIWindowBgMaskMode::None;
}

// An index outside the bar gives null, as does a tab that no longer exists, so callers need only
// one check. With three tabs, 0 to 2 are valid and -1 or 3 return null.
EffectButton* Panel_MainView::BottomBtn(int index) const {
    if (index < 0 || index >= static_cast<int>(_bottomBtns.size())) {
        return nullptr;
    }
    return _bottomBtns[static_cast<size_t>(index)].Get();
}

PageViewItem* Panel_MainView::CurrentPage() const {
    const Game::UI::PageView* view = pageView.Get();
    return view != nullptr ? view->curDisplayItem() : nullptr;
}

// The order matters. __Init fills the tab list that the theme step and __RegisterBottomBtns loop
// over, and puts the pages under the content before the page view's own Init runs.
void Panel_MainView::OnInitEnd() {
    __Init();
    CheckAndShowDynamicUI();
    if (Game::UI::PageView* view = pageView.Get()) {
        view->Init();
        view->OnBeforeScrollToPage.Add([](const Game::UI::ScrollToPageArgs&) {});
        view->OnAfterScrollToPage.Add([](const Game::UI::ScrollToPageArgs&) {});
    }
    __RegisterBottomBtns();
    // Must follow __RegisterBottomBtns, which sets every tab to unselected and would otherwise
    // clear this selection.
    if (EffectButton* first = BottomBtn(0)) {
        first->SetSelected(false);
        _curSelectedBottomBtn = first;
    }
    if (Panel_Gallery* gallery = _panel_Gallery.Get()) {
        gallery->Init();
    }
    if (Panel_MyPainted* mine = _panel_MyPainted.Get()) {
        mine->Init();
        // The button belongs to the my-works page but its action needs the tab bar, so the window
        // attaches the handler here.
        if (engine::Button* b = mine->btn_tip.Get()) {
            b->onClick().AddWeak(this, &Panel_MainView::__OnMyPaintedTipBtnClick);
        }
    }
    if (PageViewItem* daily = _panel_DailyTask.Get()) {
        daily->Init();
    }
    // Both ids are kept so that OnDestroyWindow can remove the handlers from these shared events.
    _coloredBlockSub = UIResponse_KW::onAfterHideColoredBlockClick.AddWeak(
        this, &Panel_MainView::__OnAfterHideColoredBlockClick);
    _reloadSub = UIResponse::ReLoadDataGalleryList.AddWeak(
        this, std::function<void(ReLoadDataGalleryListArgs&)>(
                  [this](ReLoadDataGalleryListArgs&) { _ReLoadDataGalleryList(); }));
    if (Game::UI::PageView* view = pageView.Get()) {
        view->SwitchToPage(0);
    }
}

void Panel_MainView::__Init() {
    // The tabs in bar order; the order is the page index.
    _bottomBtns.clear();
    if (engine::RectTransform* bar = bottomBanner.Get()) {
        for (EffectButton* tab : bar->gameObject()->GetComponentsInChildren<EffectButton>(true)) {
            _bottomBtns.emplace_back(tab);
        }
    }
    Game::UI::PageView* view = pageView.Get();
    engine::RectTransform* content = view != nullptr ? view->content() : nullptr;
    // The tabs are already collected at this point, so without a content the bar still gets its
    // handlers and only the pages are absent.
    if (content == nullptr) {
        engine::Log::Error("Panel_MainView: the page view has no content");
        return;
    }
    // Child order makes the page index: gallery 0, daily tasks 1, my works 2.
    if (engine::GameObject* go = InstantiatePage(prefab_panel_Gallery, content)) {
        _panel_Gallery = go->GetComponent<Panel_Gallery>();
    }
    // Held as the base type because this window only calls functions that every page has.
    if (engine::GameObject* go = InstantiatePage(prefab_panel_DailyTask, content)) {
        _panel_DailyTask = go->GetComponent<PageViewItem>();
    }
    if (engine::GameObject* go = InstantiatePage(prefab_panel_MyPainted, content)) {
        _panel_MyPainted = go->GetComponent<Panel_MyPainted>();
    }
}

// The banner and the tab backgrounds are decided separately. If the theme is on but its banner
// piece or the root is missing, the default background stays, while the tabs still get the theme's
// sprites.
void Panel_MainView::CheckAndShowDynamicUI() {
    const bool themed = DataHelper::IsInUITheam();
    engine::RectTransform* piece =
        themed ? DataHelper::GetCurUITheamPrefabTrans(FD::UiTheamUIType::btmBanner) : nullptr;
    engine::RectTransform* root = btmBannerRoot.Get();
    if (piece != nullptr && root != nullptr) {
        if (engine::UIImage* bg = DefaultBg.Get()) {
            bg->gameObject()->SetActive(false);
        }
        if (engine::GameObject* holder = dynamicBtmBanner.Get()) {
            holder->SetActive(true);
        }
        piece->SetParent(root, false);
        const float width = piece->size().x;
        // Fits the piece to the root's width and scales its height by the same factor. A root 1080
        // wide and a piece 720 wide give 1.5. A piece of zero width keeps scale 1, which avoids a
        // division by zero.
        const float k = width > 0 ? root->size().x / width : 1.0f;
        piece->SetLocalScale({k, k, k});
        piece->SetAnchoredPosition({0, 0});
    } else {
        if (engine::UIImage* bg = DefaultBg.Get()) {
            bg->gameObject()->SetActive(true);
        }
        if (engine::GameObject* holder = dynamicBtmBanner.Get()) {
            holder->SetActive(false);
        }
    }
    // Without a theme both stay null, and the tabs are still called with them.
    std::shared_ptr<engine::Sprite> normal;
    std::shared_ptr<engine::Sprite> select;
    if (themed) {
        normal = DataHelper::GetCurUITheamSprite(FD::UiTheamUIType::menuBgNormal);
        select = DataHelper::GetCurUITheamSprite(FD::UiTheamUIType::menuBgSelect);
    }
    for (const auto& ref : _bottomBtns) {
        if (EffectButton* tab = ref.Get()) {
            tab->SetBtnBgSprite(normal, select);
            tab->SetBtnBgActive(true);
        }
    }
    if (themed) {
        if (engine::RectTransform* area = panel.Get()) {
            // The area may have no image of its own, so one is added when needed to carry the
            // colour.
            area->gameObject()->GetOrAddComponent<engine::UIImage>()->SetColor(
                DataHelper::GetCurUITheamBGColor());
        }
    }
}

void Panel_MainView::__RegisterBottomBtns() {
    for (int i = 0; i < static_cast<int>(_bottomBtns.size()); ++i) {
        EffectButton* tab = _bottomBtns[static_cast<size_t>(i)].Get();
        if (tab == nullptr) {
            continue;
        }
        tab->SetIndex(i);
        tab->SetUnSelected(false);
        // The handler is stored in the tab, so it holds the window weakly. Once the window is gone
        // a tap returns false instead of using a dead pointer.
        const engine::WeakRef<Panel_MainView> self(this);
        tab->clickHandler = [self](EffectButton* tapped) {
            Panel_MainView* home = self.Get();
            return home != nullptr && home->__OnBottomBtnClick(tapped);
        };
    }
    if (_bottomBtns.size() > 1) {
        if (EffectButton* daily = _bottomBtns[1].Get()) {
            daily->checkNotify = &Panel_MainView::CheckDailyTask;
        }
    }
    // Comes after checkNotify is set, so the first pass can already use the daily check.
    RefreshNotify();
}

// Returns false when the tap is ignored: no tab, pages still moving, or the tab already selected.
// Refusing taps during a move keeps the selected tab from changing halfway through a scroll.
bool Panel_MainView::__OnBottomBtnClick(EffectButton* tab) {
    Game::UI::PageView* view = pageView.Get();
    if (tab == nullptr || (view != nullptr && view->IsMoving()) ||
        tab == _curSelectedBottomBtn.Get()) {
        return false;
    }
    if (EffectButton* current = _curSelectedBottomBtn.Get()) {
        current->SetUnSelected(true);
    }
    _curSelectedBottomBtn = tab;
    tab->SetSelected(true);
    if (view != nullptr) {
        view->ScrollToPage(tab->index());
    }
    // The event goes out after the selection has changed, so a listener that asks for the current
    // tab sees the new one.
    if (UIResponse_KW::onBottomMenuClick.HasListeners()) {
        BottomMenuClickArgs args;
        args.menuIndex = tab->index();
        UIResponse_KW::onBottomMenuClick.Raise(args);
    }
    return true;
}

// Unlike a tap, this does not check whether the pages are moving. Asking for the tab already
// selected is harmless: it is unselected and then selected again.
void Panel_MainView::__SwitchToView(int index) {
    if (EffectButton* current = _curSelectedBottomBtn.Get()) {
        current->SetUnSelected(false);
    }
    if (EffectButton* tab = BottomBtn(index)) {
        tab->SetSelected(false);
        _curSelectedBottomBtn = tab;
    }
    if (Game::UI::PageView* view = pageView.Get()) {
        view->SwitchToPage(index);
    }
}

// Uses the gallery tab's own click rather than __SwitchToView, so the button acts like a tap on
// that tab.
void Panel_MainView::__OnMyPaintedTipBtnClick() {
    if (EffectButton* gallery = BottomBtn(0)) {
        gallery->__OnClick();
    }
}

void Panel_MainView::__OnAfterHideColoredBlockClick() {
    if (Panel_Gallery* gallery = _panel_Gallery.Get()) {
        gallery->ReLoadDataWithOutFeature();
    }
}

void Panel_MainView::_ReLoadDataGalleryList() {
    if (Panel_Gallery* gallery = _panel_Gallery.Get()) {
        gallery->ReLoadData();
    }
}

// Runs at setup and again before each show, so a reward earned or collected while the window was
// hidden is reflected when it returns.
void Panel_MainView::RefreshNotify() {
    for (const auto& ref : _bottomBtns) {
        if (EffectButton* tab = ref.Get()) {
            tab->CheckNotify();
        }
    }
}

// Stops at the first match. The boxes need two checks, one for the pointer and one for what it
// points to. With no boxes, or none waiting, the missions are still searched, so one mission in
// FinishedWithUnGet is enough for true.
bool Panel_MainView::CheckDailyTask() {
    if (auto* boxes = DataHelper::GetActivityRewardList(); boxes != nullptr && *boxes) {
        for (const ActivityRewardBox& box : **boxes) {
            if (box.status == RewardBoxStatus::UnGet) {
                return true;
            }
        }
    }
    if (const auto missions = DataHelper::GetCurMission()) {
        for (const GameMission* mission : *missions) {
            if (mission != nullptr && mission->status == MissionStatus::FinishedWithUnGet) {
                return true;
            }
        }
    }
    return false;
}

// Tab dots are refreshed before the page is told, whichever page is current.
void Panel_MainView::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    BaseWindow::OnBeforeShow(showData);
    RefreshNotify();
    if (PageViewItem* page = CurrentPage()) {
        page->OnWindowBeforeShow(showData);
    }
}

void Panel_MainView::OnAfterShow(const UIWindowContextDataPtr& showData) {
    BaseWindow::OnAfterShow(showData);
    if (PageViewItem* page = CurrentPage()) {
        page->OnWindowAfterShow(showData);
    }
}

void Panel_MainView::OnBeforeHide(const UIWindowContextDataPtr& hideData) {
    BaseWindow::OnBeforeHide(hideData);
    if (PageViewItem* page = CurrentPage()) {
        page->OnWindowBeforeHide(hideData);
    }
}

void Panel_MainView::OnAfterHide(const UIWindowContextDataPtr& hideData) {
    BaseWindow::OnAfterHide(hideData);
    if (PageViewItem* page = CurrentPage()) {
        page->OnWindowAfterHide(hideData);
    }
}

// Refreshes the gallery even when another page is the current one.
void Panel_MainView::OnResetWindow(const UIWindowContextDataPtr& data) {
    BaseWindow::OnResetWindow(data);
    if (Panel_Gallery* gallery = _panel_Gallery.Get()) {
        gallery->Refresh();
    }
}

void Panel_MainView::OnAndroidBackDown() {
    BaseWindow::OnAndroidBackDown();
    Game::UI::UIManager* ui = Game::UI::UIManager::Instance();
    // The exit dialog is found by its registered name, so kExitWindow must match that name
    // exactly.
    const Game::UI::UIWindowClass* cls = Game::UI::UIWindowRegistry::FindByName(kExitWindow);
    if (ui == nullptr || cls == nullptr) {
        engine::Log::Error(std::string("Panel_MainView: no window class ") + kExitWindow);
        return;
    }
    ui->Base_ShowWindow(*cls, true, nullptr, nullptr);
}

void Panel_MainView::OnDestroyWindow() {
    // An id of 0 means the subscription was never made, for example if the window goes away before
    // OnInitEnd.
    if (_coloredBlockSub != 0) {
        UIResponse_KW::onAfterHideColoredBlockClick.Remove(_coloredBlockSub);
    }
    if (_reloadSub != 0) {
        UIResponse::ReLoadDataGalleryList.Remove(_reloadSub);
    }
}

// Ties each template field name to a member. The setters capture the member pointer by value, so
// they stay valid after the helper lambdas here are gone.
const engine::ComponentFields<Panel_MainView>& Panel_MainView::Fields() {
    using M = Panel_MainView;
    auto ref = [](auto M::*member) {
        return [member](M& m, auto* target) { (m.*member) = target; };
    };
    auto path = [](std::string M::*member) {
        return [member](M& m, std::string s) { (m.*member) = std::move(s); };
    };
    // A value that is not a string throws, so a malformed template fails while it is read and not
    // later when the page is created.
    auto readPath = [](const nlohmann::json& v) {
        if (!v.is_string()) {
            throw std::runtime_error("a page template must be a template path");
        }
        return v.get<std::string>();
    };
    // Built on the first call and shared by every later one.
    static const auto fields =
        engine::ComponentFields<M>()
            .Reference("panel", &M::panel, ref(&M::panel))
            .Reference("pageView", &M::pageView, ref(&M::pageView))
            .Reference("bottomBanner", &M::bottomBanner, ref(&M::bottomBanner))
            .Add("prefab_panel_Gallery", &M::prefab_panel_Gallery, path(&M::prefab_panel_Gallery),
                 readPath)
            .Add("prefab_panel_MyPainted", &M::prefab_panel_MyPainted,
                 path(&M::prefab_panel_MyPainted), readPath)
            .Add("prefab_panel_DailyTask", &M::prefab_panel_DailyTask,
                 path(&M::prefab_panel_DailyTask), readPath)
            .Reference("DefaultBg", &M::DefaultBg, ref(&M::DefaultBg))
            .Reference("dynamicBtmBanner", &M::dynamicBtmBanner, ref(&M::dynamicBtmBanner))
            .Reference("btmBannerRoot", &M::btmBannerRoot, ref(&M::btmBannerRoot));
    return fields;
}

// Copies through the same table, so a new template field should be added to Fields() as well as to
// the class.
engine::Component* Panel_MainView::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

}  // namespace Tintwork
