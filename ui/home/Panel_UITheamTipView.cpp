/*
 * Holds a popup that shows a text on a themed or default background, and a template component that
 * shows a description with a clickable button. For the popup, ShowUiTheamTipView packs text and
 * theme name into context data that OnShow reads back; OnInitEnd has by then placed the theme's
 * background, and OnShow only chooses which background is visible. For the component, Fields()
 * lists the references used for registering and cloning, Awake and OnDestroy hook and unhook the
 * button, and SetParent and SetDes lay it out.
 */
#include "ui/home/Panel_UITheamTipView.h"

#include <algorithm>

#include "data/proxies/UITheamDataProxy.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentFields.h"
#include "game/common/DataHelper.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITools.h"
#include "ui/framework/UITweenHelper.h"
#include "ui/framework/UIWindowRegistry.h"

namespace {

using Game::UI::UITools;
using Tintwork::DataHelper;

// A context value of type string; empty when absent or of another type.
std::string TextOf(const Game::UI::UIWindowContextDataPtr& data, const std::string& key) {
    const std::string* value = data ? data->Value<std::string>(key) : nullptr;
    return value != nullptr ? *value : std::string();
}

void SetShown(engine::Transform* t, bool shown) {
    if (t != nullptr) {
        t->gameObject()->SetActive(shown);
    }
}

}  // namespace

// An empty text opens no window.
void Panel_UITheamTipView::ShowUiTheamTipView(const std::string& txt,
                                              const std::string& uiTheamName) {
    if (txt.empty()) {
        return;
    }
    Game::UI::UIManager* ui = Game::UI::UIManager::Instance();
    if (ui == nullptr) {
        return;
    }
    auto data = std::make_shared<Game::UI::UIWindowContextData>("Panel_UITheamTipView");
    // Both keys and the std::string type must match what OnShow asks TextOf for; a value under
    // another key or type would read as empty.
    data->Set("txt", txt);
    data->Set("uiTheamName", uiTheamName);
    ui->ShowWindow<Panel_UITheamTipView>(true, data);
}

bool Panel_UITheamTipView::IsShowing() {
    // Asking must not bring the UI manager into being, so this takes the accessor that does not
    // create it. No manager or no window counts as not showing.
    Game::UI::UIManager* ui = Game::UI::UIManager::InstanceNotAutoCreate();
    Panel_UITheamTipView* view =
        ui != nullptr ? ui->GetWindow<Panel_UITheamTipView>(false, false) : nullptr;
    return view != nullptr && view->IsShown();
}

void Panel_UITheamTipView::OnInitProperty(Game::UI::UIWindowProperty& property) {
    property.windowType = Game::UI::UIWindowType::Popup;
    property.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
}

void Panel_UITheamTipView::OnInit() {
    engine::Transform* root = transform();
    content = engine::WeakRef(UITools::FindDeepChild<engine::RectTransform>(root, "content"));
    contentTxt = engine::WeakRef(UITools::FindDeepChild<engine::UIText>(root, "contentTxt"));
    defaultBg = engine::WeakRef(UITools::FindDeepChild(root, "defaultBg"));
    dynamicBgIRoot = engine::WeakRef(UITools::FindDeepChild(root, "dynamicBgIRoot"));
}

void Panel_UITheamTipView::OnInitEnd() {
    // Once for the life of the window: a theme activated later does not replace it.
    engine::RectTransform* holder =
        dynamicBgIRoot ? dynamicBgIRoot->gameObject()->GetComponent<engine::RectTransform>()
                       : nullptr;
    // The background is requested only when there is a holder to put it under. If none comes back,
    // the holder gains no child here, and OnShow's child count decides for the default background
    // when the holder is otherwise empty.
    engine::RectTransform* bg =
        holder != nullptr
            ? DataHelper::GetCurUITheamPrefabTrans(Tintwork::FD::UiTheamUIType::popWinBg)
            : nullptr;
    if (bg == nullptr) {
        return;
    }
    bg->SetParent(holder, false);
    bg->SetLocalScale(engine::Vector3(1, 1, 1));
    // Opposite corners as anchors tie the background to the holder's edges, so it follows the
    // holder's size.
    bg->SetAnchorMin(engine::Vector2(0, 0));
    bg->SetAnchorMax(engine::Vector2(1, 1));
    bg->SetAnchoredPosition(engine::Vector2(0, 0));
    // Stretched over the holder: no size of its own beyond the holder's.
    bg->SetSizeDelta(engine::Vector2(0, 0));
}

void Panel_UITheamTipView::OnShow(const Game::UI::UIWindowContextDataPtr& showData) {
    // Start of the guard period that TryClose measures.
    showTime = engine::Time::time();
    const std::string txt = TextOf(showData, "txt");
    const std::string theme = TextOf(showData, "uiTheamName");
    if (engine::UIText* label = contentTxt.Get()) {
        label->SetText(txt);
        if (engine::RectTransform* body = content.Get()) {
            // The text is set first because preferredHeight() depends on it. Short texts get
            // kMinContentHeight; longer ones grow the body to the text's height plus kTextPadding.
            body->SetHeight(std::max(kMinContentHeight, label->preferredHeight() + kTextPadding));
        }
    }
    engine::Transform* dynamicRoot = dynamicBgIRoot.Get();
    // The themed background needs the theme check, the holder and a child in it together; if one
    // fails, the default is shown. The two SetShown calls take opposite values, so the backgrounds
    // never show at once.
    const bool themed = DataHelper::IsPicInUITheam(theme) && dynamicRoot != nullptr &&
                        dynamicRoot->childCount() > 0;
    SetShown(dynamicRoot, themed);
    SetShown(defaultBg.Get(), !themed);
}

void Panel_UITheamTipView::OnClickBgMask() {
    TryClose();
}

void Panel_UITheamTipView::OnAndroidBackDown() {
    TryClose();
}

// Both the mask and the back key come through here. A request earlier than kCloseGuardSeconds
// after OnShow is dropped, not postponed, so the user has to tap again; one exactly at the limit
// closes the window.
void Panel_UITheamTipView::TryClose() {
    if (engine::Time::time() - showTime < kCloseGuardSeconds) {
        return;
    }
    Hide();
}

void Panel_UITheamTipView::EnterAnimation(const Game::UI::UIWindowContextDataPtr&,
                                          std::function<void()> onComplete) {
    // The tween moves the content, not the whole window, while the mask image is handed over
    // separately. ExitAnimation uses the same pair.
    engine::RectTransform* body = content.Get();
    Game::UI::UITweenHelper::PopupOpen(body != nullptr ? body->gameObject() : nullptr,
                                       bgMaskImage(), WindowProperty().bgMaskAlpha,
                                       std::move(onComplete));
}

void Panel_UITheamTipView::ExitAnimation(const Game::UI::UIWindowContextDataPtr&,
                                         std::function<void()> onComplete) {
    engine::RectTransform* body = content.Get();
    Game::UI::UITweenHelper::PopupClose(body != nullptr ? body->gameObject() : nullptr,
                                        bgMaskImage(), std::move(onComplete));
}

HUEBERRY_UI_WINDOW(Panel_UITheamTipView);

// ---- finish description ---------------------------------------------------------------------

void UITheam_FinishDesBehaviour::Awake() {
    if (engine::Button* b = btn.Get()) {
        // The handler holds a weak reference, so a click arriving after the component is gone does
        // nothing. callback is looked up at click time and may therefore be set or replaced after
        // Awake.
        m_clickHook = b->onClick().Add([self = engine::WeakRef<UITheam_FinishDesBehaviour>(this)] {
            UITheam_FinishDesBehaviour* d = self.Get();
            if (d != nullptr && d->callback) {
                d->callback();
            }
        });
        // Remembers the button that actually carries the hook: btn can be assigned anew through
        // Fields(), and OnDestroy must remove the handler from the original.
        m_hookedButton = btn;
    }
}

void UITheam_FinishDesBehaviour::OnDestroy() {
    if (engine::Button* b = m_hookedButton.Get()) {
        b->onClick().Remove(m_clickHook);
    }
}

// Fits the element into parent and takes over its current width and height as a fixed size, so a
// parent that is resized later needs another call. Without a RectTransform on both sides nothing
// changes.
void UITheam_FinishDesBehaviour::SetParent(engine::Transform* parent) {
    auto* self = gameObject()->GetComponent<engine::RectTransform>();
    auto* area =
        parent != nullptr ? parent->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (self == nullptr || area == nullptr) {
        return;
    }
    self->SetParent(area, false);
    self->SetAnchoredPosition(engine::Vector2(0, 0));
    self->SetLocalScale(engine::Vector3(1, 1, 1));
    const engine::Vector2 size(area->rect().width, area->rect().height);
    self->SetWidth(size.x);
    self->SetHeight(size.y);
    if (engine::UIImage* art = bgIcon.Get()) {
        auto* artRect = art->gameObject()->GetComponent<engine::RectTransform>();
        const float own = artRect != nullptr ? artRect->rect().width : 0.0f;
        if (own > 0) {
            // One factor for both axes keeps the picture's proportions: art 1200 wide in an area
            // 600 wide is scaled by 0.5. Its height follows from that and need not match the area.
            // The test above avoids dividing by zero.
            const float s = size.x / own;
            artRect->SetLocalScale(engine::Vector3(s, s, 1));
        }
    }
}

// Long text scrolls from its start; text shorter than the view is centred and scrolling is
// switched off.
void UITheam_FinishDesBehaviour::SetDes(const std::string& des) {
    engine::ScrollRect* view = desScrollView.Get();
    if (view != nullptr) {
        // An earlier short text may have disabled scrolling, so it is turned on before the new
        // text is measured.
        view->SetEnabled(true);
    }
    engine::UIText* label = descripion.Get();
    if (label == nullptr) {
        return;
    }
    label->SetText(des);
    auto* viewRect =
        view != nullptr ? view->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    // Without a view the height counts as 0, so the text takes the branch for long text below.
    const float v = viewRect != nullptr ? viewRect->rect().height : 0.0f;
    const float p = label->preferredHeight();
    auto* labelRect = label->gameObject()->GetComponent<engine::RectTransform>();
    if (labelRect == nullptr) {
        return;
    }
    // Text exactly as high as the view also counts as long and keeps scrolling enabled.
    if (v <= p) {
        if (label->gameObject()->activeSelf()) {
            labelRect->SetAnchoredPosition(engine::Vector2(0, 0));
        }
        return;
    }
    if (view != nullptr) {
        view->SetEnabled(false);
    }
    // Half the spare height, downwards: a view of 300 and a text of 100 give (100 - 300) * 0.5 =
    // -100.
    labelRect->SetAnchoredPosition(engine::Vector2(0, (p - v) * 0.5f));
}

// One table serves both RegisterTemplate and CloneInto, so a new reference member has to be added
// here to take part in either. The entry names are strings and do not follow when a member is
// renamed.
const engine::ComponentFields<UITheam_FinishDesBehaviour>& UITheam_FinishDesBehaviour::Fields() {
    using D = UITheam_FinishDesBehaviour;
    // Built on first use, which makes it ready even when RegisterTemplate is called during static
    // initialisation below.
    static const auto fields =
        engine::ComponentFields<D>()
            .Reference(
                "bgIcon", &D::bgIcon,
                [](D& d, engine::UIImage* i) { d.bgIcon = engine::WeakRef<engine::UIImage>(i); })
            .Reference("btn", &D::btn,
                       [](D& d, engine::Button* b) { d.btn = engine::WeakRef<engine::Button>(b); })
            .Reference("desScrollView", &D::desScrollView,
                       [](D& d, engine::ScrollRect* s) {
                           d.desScrollView = engine::WeakRef<engine::ScrollRect>(s);
                       })
            .Reference("descripion", &D::descripion, [](D& d, engine::UIText* t) {
                d.descripion = engine::WeakRef<engine::UIText>(t);
            });
    return fields;
}

void UITheam_FinishDesBehaviour::RegisterTemplate() {
    Fields().Register("UITheam_FinishDesBehaviour");
}

// Theme and screen templates name the element; the kind is known as soon as it is linked in.
[[maybe_unused]] static const bool kFinishDesTemplate =
    (UITheam_FinishDesBehaviour::RegisterTemplate(), true);

engine::Component* UITheam_FinishDesBehaviour::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}
