/*
 * Drives the gallery page: a scrolling list with a row per picture class, a header and optional
 * theme banner that move with it, and a tip shown when the list is pulled down. __Init builds the
 * rows once and connects the list, the buttons, the token balance and the tip's animation relay.
 * __OnValueChanged moves the header and tells rows whether they are in view. For a tip,
 * __OnScrollEnd starts it, __OnValueChanged holds the list still, OnTipScrollback brings the
 * content back to the top and ResetTip frees the list. m_tipAnimationRun links these steps.
 */
#include "ui/home/Panel_Gallery.h"

#include "data/proxies/UITheamDataProxy.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentFields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/common/DataHelper.h"
#include "game/common/GameResponse.h"
#include "game/common/GameUtil.h"
#include "runtime/ResourceManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIWindowRegistry.h"
#include "ui/home/HomeText.h"
#include "ui/home/PictureList.h"
#include "ui/home/PrefabManager.h"

namespace Tintwork {

namespace {

// Looks the window class up by name, so this page needs no header of the windows it opens. An
// unknown name or a missing UIManager is logged and opens nothing.
void ShowByName(const char* className, const Game::UI::UIWindowContextDataPtr& data) {
    Game::UI::UIManager* ui = Game::UI::UIManager::Instance();
    const Game::UI::UIWindowClass* cls = Game::UI::UIWindowRegistry::FindByName(className);
    if (ui == nullptr || cls == nullptr) {
        engine::Log::Error(std::string("Panel_Gallery: no window class ") + className);
        return;
    }
    ui->Base_ShowWindow(*cls, true, nullptr, data);
}

void SetActiveIfNeeded(engine::GameObject* go, bool on) {
    if (go != nullptr && go->activeSelf() != on) {
        go->SetActive(on);
    }
}

}  // namespace

const std::array<const char*, 8>& Panel_Gallery::tipText() {
    // The size must equal the number of texts: with a larger size the missing entries would be
    // null pointers, which __ShowTips could pick. The third text is two literals joined by the
    // language.
    static const std::array<const char*, 8> texts = {
        "Contact us in the \"Settings\" for questions.",
        "The completed pictures can be shown or hidden in the \"Settings\".",
        "If you're bothered with \"Auto-Hide Colors\", you can switch it off in the "
        "\"Settings\".",
        "You can switch on/off the \"Auto-Switch Colors\" in the \"Settings\".",
        "4 FREE pictures will be updated every day.",
        "Paid packs or themes won't interrupt the progress of daily updated free pictures.",
        "Most pics are FREE in Hueberry.",
        "Your reviews will encourage us to make improvements,",
    };
    return texts;
}

void Panel_Gallery::Init() {
    PageViewItem::Init();
    __Init();
}

void Panel_Gallery::__Init() {
    // A second run would connect the handlers again and add the rows a second time.
    if (_isInit) {
        return;
    }
    // Must come before the origins are read: with a theme banner it moves the header down, and
    // SetFollowY needs that shifted place as its base.
    CheckAndShowDynamicUI();
    if (engine::RectTransform* banner = dynamicUITopBanner.Get()) {
        _originPos_topBanner = banner->anchoredPosition();
    }
    _headTran = headPanle.Get();
    if (engine::RectTransform* head = _headTran.Get()) {
        _originPos_head = head->anchoredPosition();
    }
    if (engine::Button* b = btn_setting.Get()) {
        b->onClick().AddWeak(this, &Panel_Gallery::OnClickSetting);
    }
    if (Game::UI::ScrollView* list = scrollView.Get()) {
        list->Init();
        list->SetPaddingBottom(kBottomPadding);
        list->OnValueChanged.AddWeak(this, std::function<void(engine::Vector2, engine::Vector2)>(
                                               [this](engine::Vector2 last, engine::Vector2 cur) {
                                                   __OnValueChanged(last, cur);
                                               }));
        list->OnTouchScrollBegin.AddWeak(
            this, std::function<void(engine::Vector2)>([](engine::Vector2) {}));
        list->OnTouchScrollEnd.AddWeak(
            this, std::function<void(engine::Vector2, engine::Vector2)>(
                      [this](engine::Vector2, engine::Vector2) { __OnScrollEnd(); }));
    }
    __InitItem();
    // The id is kept for OnDestroy; the refresh after it shows the balance without waiting for a
    // first change.
    _tokenSub =
        GameResponse::Data::onTokenNumChange.AddWeak(this, &Panel_Gallery::OnTokenNumChange);
    RefreshTokenNum();
    if (TipsAnimationListener* relay = m_tal.Get()) {
        // The relay is a separate component, so its callbacks hold the page weakly and do nothing
        // once it is gone.
        const engine::WeakRef<Panel_Gallery> self(this);
        relay->m_observerAnimationScrollBack = [self] {
            if (Panel_Gallery* page = self.Get()) {
                page->OnTipScrollback();
            }
        };
        relay->m_observerAnimationEnd = [self] {
            if (Panel_Gallery* page = self.Get()) {
                page->OnTipAnimationEnd();
            }
        };
    }
    m_tipAnimationRun = false;
    _isInit = true;
}

// Adds one row per picture class from the template PrefabManager names for it. A class whose
// template cannot be loaded is logged and skipped, so a row's index in _itemList need not be its
// class's index.
void Panel_Gallery::__InitItem() {
    Game::UI::ScrollView* list = scrollView.Get();
    std::vector<PictureClass>* classes = DataHelper::GetAllPicClass();
    PrefabManager* prefabs = PrefabManager::Instance();
    Game::ResourceManager* resources = Game::ResourceManager::Instance();
    if (list == nullptr || classes == nullptr || prefabs == nullptr || resources == nullptr) {
        return;
    }
    for (const PictureClass& cls : *classes) {
        const std::string path = prefabs->GetPictureListPrefab(cls.name);
        engine::GameObject* prefab = resources->Load<engine::GameObject>(path);
        if (prefab == nullptr) {
            engine::Log::Error("Panel_Gallery: cannot load the row template \"" + path + "\"");
            continue;
        }
        if (engine::GameObject* row = list->AddChild(prefab, std::any(), false)) {
            _itemList.emplace_back(row->GetComponent<PictureList>());
        }
    }
    list->Layout();
}

// Three cases set the list's top padding: no theme and a theme without a banner use the header's
// height, and a placed banner adds its own. With a header of 120 and a banner holder of 200, rows
// start at 320 and the header moves to -200, below the banner.
void Panel_Gallery::CheckAndShowDynamicUI() {
    if (engine::Button* b = dynamicBtn.Get()) {
        b->gameObject()->SetActive(false);
        // Cleared so that another call does not leave OnClickTheme connected twice.
        b->onClick().Clear();
    }
    Game::UI::ScrollView* list = scrollView.Get();
    // The header lies over the top of the list; the first row starts under it.
    engine::RectTransform* head = headPanle.Get();
    const float headHeight = head != nullptr ? head->size().y : 0.0f;
    if (!DataHelper::IsInUITheam()) {
        if (list != nullptr) {
            list->SetPaddingTop(headHeight);
        }
        SetActiveIfNeeded(dynamicUIObj.Get(), false);
        return;
    }
    SetActiveIfNeeded(dynamicUIObj.Get(), true);
    engine::RectTransform* piece =
        DataHelper::GetCurUITheamPrefabTrans(FD::UiTheamUIType::topBanner);
    engine::RectTransform* holder = dynamicUITopBanner.Get();
    engine::RectTransform* root = dynamicUITopBannerRoot.Get();
    if (piece != nullptr && holder != nullptr && root != nullptr) {
        const float h = holder->size().y;
        if (list != nullptr) {
            list->SetPaddingTop(headHeight + h);
        }
        holder->gameObject()->SetActive(true);
        piece->SetParent(root, false);
        const float width = piece->size().x;
        // Scales the piece to the root's width, by the same factor on each axis so it keeps its
        // shape: a piece 1000 wide in a root of 750 gets 0.75. A width of 0 gives 1 and avoids a
        // division by zero.
        const float k = width > 0 ? root->size().x / width : 1.0f;
        piece->SetLocalScale({k, k, k});
        piece->SetAnchoredPosition({0, 0});
        if (head != nullptr) {
            head->SetAnchoredPosition({0, -h});
        }
        if (engine::Button* b = dynamicBtn.Get()) {
            b->gameObject()->SetActive(true);
            b->onClick().AddWeak(this, &Panel_Gallery::OnClickTheme);
        }
    } else {
        SetActiveIfNeeded(holder != nullptr ? holder->gameObject() : nullptr, false);
        if (list != nullptr) {
            list->SetPaddingTop(headHeight);
        }
        if (head != nullptr) {
            head->SetAnchoredPosition({0, 0});
        }
    }
    if (engine::UIImage* icon = dynamicBtnIcon.Get()) {
        if (auto sprite = DataHelper::GetCurUITheamSprite(FD::UiTheamUIType::topBannerbtnIcon)) {
            icon->SetSprite(sprite);
            icon->SetNativeSize();
            icon->gameObject()->SetActive(true);
        } else {
            icon->gameObject()->SetActive(false);
        }
    }
}

void Panel_Gallery::OnClickTheme() {
    auto data = std::make_shared<Game::UI::UIWindowContextData>(kThemeTipWindow);
    data->Set("des", DataHelper::GetCurUiTheamDes().value_or(std::string()));
    data->Set("name", DataHelper::GetCurUiTheamName().value_or(std::string()));
    ShowByName(kThemeTipWindow, data);
}

// Shifts header and banner by the content's offset from the places saved in __Init, so they scroll
// with the rows. A header saved at y -200 stands at 100 when the content is at 300. x is left as
// it is.
void Panel_Gallery::SetFollowY(float contentY) {
    if (engine::RectTransform* head = _headTran.Get()) {
        head->SetAnchoredPosition({head->anchoredPosition().x, contentY + _originPos_head.y});
    }
    if (engine::RectTransform* banner = dynamicUITopBanner.Get()) {
        banner->SetAnchoredPosition(
            {banner->anchoredPosition().x, contentY + _originPos_topBanner.y});
    }
}

// Uses the existing UIManager without creating one. Before the canvas has a height, or with no
// manager, the screen's pixel height stands in.
float Panel_Gallery::CanvasHeight() {
    if (Game::UI::UIManager* ui = Game::UI::UIManager::InstanceNotAutoCreate()) {
        const float h = ui->GetCanvasActiveSize().y;
        if (h > 0) {
            return h;
        }
    }
    return static_cast<float>(engine::Application::screenHeight());
}

void Panel_Gallery::__OnValueChanged(engine::Vector2 last, engine::Vector2 current) {
    // Done before the small-step test, so header and banner keep up even with moves too small to
    // check the rows for.
    SetFollowY(current.y);
    if (std::abs(current.y - last.y) < kMinStep) {
        return;
    }
    Game::UI::ScrollView* list = scrollView.Get();
    engine::RectTransform* content = list != nullptr ? list->content() : nullptr;
    // Rows and the content are placed in canvas units, so the screen's height is taken in
    // canvas units too (a screen of another pixel density scales the canvas, not the rows).
    const float lower = -kRowBottomMargin - CanvasHeight();
    const float contentY = content != nullptr ? content->anchoredPosition().y : current.y;
    for (const auto& ref : _itemList) {
        PictureList* row = ref.Get();
        engine::RectTransform* rt = row != nullptr ? row->rectTransform() : nullptr;
        if (rt == nullptr) {
            continue;
        }
        // A row's y is relative to the content, so adding the content's offset gives its place in
        // the view, with y falling downwards. A row at -1000 that is 300 high has top -600 and
        // bottom -900 when the content is at 400.
        const float top = rt->anchoredPosition().y + contentY;
        const float bottom = top - rt->size().y;
        const bool inView = bottom >= lower && top <= kRowTopLimit;
        if (inView) {
            // The title animation is for a row that comes into view; the isView test keeps it from
            // restarting on each scroll step while the row stays there.
            if (!row->isView()) {
                row->SetIsView(true);
                row->PlayTitleAni();
            }
        } else {
            row->SetIsView(false);
        }
    }
    // Catches the content on its way back after a tip was started. With an m_tipOffsetY of 100,
    // letting go at -150 starts the tip, and a step that lands from -100 up to just under 0 stops
    // the list there and turns it off until the tip is reset.
    if (m_tipAnimationRun && list != nullptr && current.y < 0 && list->enabled() &&
        current.y >= -m_tipOffsetY) {
        list->StopMovement();
        list->SetEnabled(false);
    }
}

void Panel_Gallery::__OnScrollEnd() {
    Game::UI::ScrollView* list = scrollView.Get();
    engine::RectTransform* content = list != nullptr ? list->content() : nullptr;
    // A negative y means the list is pulled down past its top; a release at or beyond the offset
    // asks for a tip.
    if (content != nullptr && content->anchoredPosition().y <= -m_tipOffsetY) {
        __ShowTips();
    }
}

void Panel_Gallery::__ShowTips() {
    engine::GameObject* tip = m_tipSwitchObj.Get();
    if (tip == nullptr || m_tipAnimationRun) {
        return;
    }
    const int index = GameUtil::RandomRange(0, static_cast<int>(tipText().size()));
    if (engine::UIText* label = lb_tip.Get()) {
        label->SetText(HomeText(tipText()[static_cast<size_t>(index)]));
    }
    tip->SetActive(true);
    m_tipAnimationRun = true;
}

// Called through the relay while the tip plays. The tween moves the content itself back to y 0
// over m_backTime, and OnTweenerUpdate takes header and banner along, as the list may be turned
// off.
void Panel_Gallery::OnTipScrollback() {
    Game::UI::ScrollView* list = scrollView.Get();
    engine::RectTransform* content = list != nullptr ? list->content() : nullptr;
    if (content == nullptr) {
        return;
    }
    if (m_scrollBackTweener) {
        m_scrollBackTweener->Kill(false);
    }
    const engine::WeakRef<engine::RectTransform> target(content);
    auto tween = engine::Tweens::Float(
        content->anchoredPosition().y, 0.0f, m_backTime,
        [target](float y) {
            if (engine::RectTransform* c = target.Get()) {
                c->SetAnchoredPosition({c->anchoredPosition().x, y});
            }
        },
        content);
    const engine::WeakRef<Panel_Gallery> self(this);
    tween->OnUpdate([self] {
        if (Panel_Gallery* page = self.Get()) {
            page->OnTweenerUpdate();
        }
    });
    tween->OnComplete([self] {
        if (Panel_Gallery* page = self.Get()) {
            page->ResetScrollBack();
        }
    });
    m_scrollBackTweener = tween;
}

void Panel_Gallery::OnTweenerUpdate() {
    Game::UI::ScrollView* list = scrollView.Get();
    if (engine::RectTransform* content = list != nullptr ? list->content() : nullptr) {
        SetFollowY(content->anchoredPosition().y);
    }
}

void Panel_Gallery::OnTipAnimationEnd() {
    ResetTip();
}

void Panel_Gallery::ResetTip() {
    m_tipAnimationRun = false;
    SetActiveIfNeeded(m_tipSwitchObj.Get(), false);
    if (Game::UI::ScrollView* list = scrollView.Get()) {
        list->SetEnabled(true);
    }
}

void Panel_Gallery::ResetScrollBack() {
    // If the scroll-back ends before the tip, the list stays off and ResetTip turns it on.
    if (!m_tipAnimationRun) {
        if (Game::UI::ScrollView* list = scrollView.Get()) {
            list->SetEnabled(true);
        }
    }
    if (m_scrollBackTweener) {
        m_scrollBackTweener->Kill(false);
        m_scrollBackTweener.reset();
    }
}

void Panel_Gallery::Refresh() {
    PageViewItem::Refresh();
    for (const auto& ref : _itemList) {
        if (PictureList* row = ref.Get()) {
            row->Refresh();
        }
    }
}

void Panel_Gallery::ReLoadData() {
    PageViewItem::ReLoadData();
    for (const auto& ref : _itemList) {
        if (PictureList* row = ref.Get()) {
            row->ReLoadData();
        }
    }
}

// Leaves out rows whose title is the special class's name, so they keep the data they have.
void Panel_Gallery::ReLoadDataWithOutFeature() {
    const std::string feature = DynamicDataHelper::GetSpecialClassName();
    for (const auto& ref : _itemList) {
        if (PictureList* row = ref.Get(); row != nullptr && row->title() != feature) {
            row->ReLoadData();
        }
    }
}

void Panel_Gallery::OnWindowBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) {
    PageViewItem::OnWindowBeforeShow(showData);
    OnBeforeShow();
}

void Panel_Gallery::OnWindowBeforeHide(const Game::UI::UIWindowContextDataPtr& hideData) {
    PageViewItem::OnWindowBeforeHide(hideData);
    OnBeforeHide();
}

// ResetTip goes first: it clears m_tipAnimationRun, which ResetScrollBack tests before it turns
// the list on. The page thus opens without a tip left from before.
void Panel_Gallery::OnBeforeShow() {
    PageViewItem::OnBeforeShow();
    ResetTip();
    ResetScrollBack();
    Refresh();
}

void Panel_Gallery::OnBeforeHide() {
    PageViewItem::OnBeforeHide();
    ResetTip();
    ResetScrollBack();
}

void Panel_Gallery::OnShow() {
    Refresh();
}

void Panel_Gallery::RefreshTokenNum() {
    if (engine::UIText* text = tokenNum.Get()) {
        text->SetText(DataHelper::GetTokenShowStr(TokenType::pencil));
    }
}

void Panel_Gallery::OnTokenNumChange(TokenNumChangeArgs&) {
    RefreshTokenNum();
}

void Panel_Gallery::OnClickSetting() {
    ShowByName(kSettingWindow, nullptr);
}

// An id of 0 stands for no subscription, so this can run for a page that was never initialised.
void Panel_Gallery::OnDestroy() {
    if (_tokenSub != 0) {
        GameResponse::Data::onTokenNumChange.Remove(_tokenSub);
        _tokenSub = 0;
    }
    if (m_scrollBackTweener) {
        m_scrollBackTweener->Kill(false);
    }
}

// Lists the component references by name, each with its member and a setter, for Clone to work
// from. The table is built once, on the first call; a reference added to the class needs its own
// entry here to be covered.
const engine::ComponentFields<Panel_Gallery>& Panel_Gallery::Fields() {
    using G = Panel_Gallery;
    auto ref = [](auto G::*member) {
        return [member](G& g, auto* target) { (g.*member) = target; };
    };
    static const auto fields =
        engine::ComponentFields<G>()
            .Reference("scrollView", &G::scrollView, ref(&G::scrollView))
            .Reference("btn_setting", &G::btn_setting, ref(&G::btn_setting))
            .Reference("lb_tip", &G::lb_tip, ref(&G::lb_tip))
            .Reference("headPanle", &G::headPanle, ref(&G::headPanle))
            .Reference("tokenNum", &G::tokenNum, ref(&G::tokenNum))
            .Reference("m_tal", &G::m_tal, ref(&G::m_tal))
            .Reference("m_tipSwitchObj", &G::m_tipSwitchObj, ref(&G::m_tipSwitchObj))
            .Reference("dynamicUIObj", &G::dynamicUIObj, ref(&G::dynamicUIObj))
            .Reference("dynamicUITopBanner", &G::dynamicUITopBanner, ref(&G::dynamicUITopBanner))
            .Reference("dynamicUITopBannerRoot", &G::dynamicUITopBannerRoot,
                       ref(&G::dynamicUITopBannerRoot))
            .Reference("dynamicBtnIcon", &G::dynamicBtnIcon, ref(&G::dynamicBtnIcon))
            .Reference("dynamicBtn", &G::dynamicBtn, ref(&G::dynamicBtn));
    return fields;
}

engine::Component* Panel_Gallery::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

}  // namespace Tintwork
