/*
 * Implements the rating prompt with its stars, the follow-up popup and the quit confirmation. A
 * tap on a star goes from its button through StarItem to the handler that Panel_Comment installed,
 * which updates the count and reveals the rate button; pressing that stores the count and picks
 * the next destination. CommentPopupBase gives the two comment popups their animations and a way
 * of binding buttons that ignores clicks while the window is locked. Panel_ExitGame stands apart
 * from that base and tells its buttons apart by object name.
 */
#include "ui/paint/Panel_Comment.h"

#include "engine/core/Application.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/GameHelper.h"
#include "game/common/GamePrefs.h"
#include "runtime/SpriteTools.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITools.h"
#include "ui/framework/UITweenHelper.h"
#include "ui/framework/UIWindowRegistry.h"

namespace Tintwork::UI {

namespace {

using Game::UI::UITools;

// Passes a missing template part on as a null object, so callers need a single test.
engine::GameObject* ObjectOf(engine::Component* c) {
    return c != nullptr ? c->gameObject() : nullptr;
}

}  // namespace

// ---- StarItem -------------------------------------------------------------------------------

void StarItem::OnWindowInit() {
    image = engine::WeakRef(gameObject()->GetComponent<engine::UIImage>());
    btn = engine::WeakRef(gameObject()->GetComponent<engine::Button>());
    if (engine::Button* b = btn.Get()) {
        // BtnHandler is looked up when the click happens, not when the hook is added, so the
        // prompt may assign it before or after this runs. The returned ID is kept because
        // OnDestroy needs it to remove this one hook.
        m_clickHook = b->onClick().Add([self = engine::WeakRef<StarItem>(this)] {
            StarItem* star = self.Get();
            if (star != nullptr && star->BtnHandler) {
                star->BtnHandler(star);
            }
        });
    }
}

void StarItem::OnDestroy() {
    if (engine::Button* b = btn.Get()) {
        b->onClick().Remove(m_clickHook);
    }
}

// The new star starts without an ID or handler; Panel_Comment::OnInit gives both to the stars it
// finds.
engine::Component* StarItem::CloneInto(engine::GameObject* target) const {
    return target->AddComponent<StarItem>();
}

void StarItem::RegisterTemplate() {
    // The reader is empty because a star takes no settings from the template; its image and button
    // are picked up in OnWindowInit.
    engine::ComponentRegistry::Register<StarItem>(
        "StarItem", [](StarItem&, const nlohmann::json&, const engine::TemplateContext&) {});
}

// ---- shared popup body ----------------------------------------------------------------------

void CommentPopupBase::OnInitProperty(Game::UI::UIWindowProperty& property) {
    property.windowType = Game::UI::UIWindowType::Popup2;
    property.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
}

void CommentPopupBase::OnInit() {
    bg = engine::WeakRef(UITools::FindDeepChild<engine::RectTransform>(transform(), "bg"));
}

// Finds the button at any depth and returns null when there is none, leaving the action unbound.
// The lock is tested at each click, so a locked window drops the tap instead of queuing it.
engine::Button* CommentPopupBase::BindButton(const char* name, std::function<void()> action) {
    engine::Button* b = UITools::FindDeepChild<engine::Button>(transform(), name);
    if (b != nullptr) {
        b->onClick().AddWeak(this, [this, action = std::move(action)] {
            if (!IsLock()) {
                action();
            }
        });
    }
    return b;
}

void CommentPopupBase::EnterAnimation(const Game::UI::UIWindowContextDataPtr&,
                                      std::function<void()> onComplete) {
    Game::UI::UITweenHelper::PopupOpen2(ObjectOf(bg.Get()), bgMaskImage(), std::move(onComplete));
}

void CommentPopupBase::ExitAnimation(const Game::UI::UIWindowContextDataPtr&,
                                     std::function<void()> onComplete) {
    Game::UI::UITweenHelper::PopupClose2(ObjectOf(bg.Get()), bgMaskImage(), std::move(onComplete));
}

// ---- Panel_Comment --------------------------------------------------------------------------

void Panel_Comment::OnInit() {
    // The base call finds "bg", the body that both animations work on.
    CommentPopupBase::OnInit();
    rateBtn = engine::WeakRef(BindButton("rateBtn", [this] { OnRate(); }));
    closeBtn = engine::WeakRef(BindButton("closeBtn", [this] { Hide(); }));
    // If the template has no "starGroup", the list stays empty and the loops over the stars do
    // nothing.
    starItems.clear();
    if (engine::Transform* group = UITools::FindDeepChild(transform(), "starGroup")) {
        starItems = group->gameObject()->GetComponentsInChildren<StarItem>(true);
    }
    for (size_t i = 0; i < starItems.size(); ++i) {
        // IDs start at 1 so that an ID is also the rating: the star at index 2 gets ID 3, and
        // tapping it sets a count of 3. This relies on the list being in display order.
        starItems[i]->SetId(static_cast<int>(i) + 1);
        starItems[i]->BtnHandler = [this](StarItem* star) {
            // Stars do not go through BindButton, so they need the lock test repeated here.
            if (!IsLock()) {
                OnStar(star);
            }
        };
    }
}

void Panel_Comment::OnBeforeShow(const Game::UI::UIWindowContextDataPtr&) {
    // Each showing starts with no stars and no rate button. As that button appears only after a
    // star is tapped, the count is at least 1 by the time it can be pressed.
    SetStarCount(0);
    if (engine::GameObject* rate = ObjectOf(rateBtn.Get())) {
        rate->SetActive(false);
    }
}

void Panel_Comment::OnBeforeHide(const Game::UI::UIWindowContextDataPtr&) {
    // Ends a fade still in progress, whose callback would otherwise keep changing the button while
    // the window hides. The alpha may be left part way, which does no harm because OnStar sets it
    // to 0 before the next fade.
    if (m_rateFade) {
        m_rateFade->Kill();
        m_rateFade.reset();
    }
}

void Panel_Comment::OnAndroidBackDown() {
    Hide();
}

void Panel_Comment::SetStarCount(int n) {
    starCount = n;
    for (size_t i = 0; i < starItems.size(); ++i) {
        if (engine::UIImage* image = starItems[i]->StarImage()) {
            // Indexes below n are lit: a count of 3 lights indexes 0, 1 and 2, and a count of 0
            // lights none.
            image->SetSprite(
                Game::SpriteTools::GetSprite(static_cast<int>(i) < n ? kStarOn : kStarOff));
        }
    }
}

void Panel_Comment::OnStar(StarItem* star) {
    SetStarCount(star->Id());
    engine::GameObject* rate = ObjectOf(rateBtn.Get());
    // Once the button is visible, changing the rating updates the stars without fading the button
    // in again.
    if (rate == nullptr || rate->activeSelf()) {
        return;
    }
    // The first star of this showing brings the rate button in.
    rate->SetActive(true);
    if (auto* group = rate->GetComponent<engine::CanvasGroup>()) {
        // The alpha is set to 0 at once so the button is not seen fully opaque before the tween's
        // first step. Without a CanvasGroup the button simply appears.
        group->SetAlpha(0);
        m_rateFade = engine::Tweens::Float(
            0, 1, kRateFadeSeconds, [group](float a) { group->SetAlpha(a); }, group);
    }
}

void Panel_Comment::OnRate() {
    // What the game flow's rating rule reads: a stored count above 0 never offers the prompt
    // again.
    Game::GamePrefs::SetInt(Game::PrefKeys::CommentStarCount, starCount);
    // The limit is the number of stars found in the template, not a fixed figure: with five stars,
    // a rating of 4 leads to the follow-up popup and 5 to the rating page.
    if (starCount < static_cast<int>(starItems.size())) {
        // The callback captures nothing from this window, so it does not depend on the prompt
        // still existing when it runs.
        Hide([] {
            if (Game::UI::UIManager* ui = Game::UI::UIManager::Instance()) {
                ui->ShowWindow<Panel_CommentTip>(true);
            }
        });
        return;
    }
    GameHelper::GotoComment();
    Hide();
}

// ---- Panel_CommentTip -----------------------------------------------------------------------

void Panel_CommentTip::OnInit() {
    CommentPopupBase::OnInit();
    // The returned button is not needed here; if the template lacks one of these names, that
    // action is just not offered.
    BindButton("okBtn", [this] {
        GameHelper::GotoEmail_ContactUs();
        Hide();
    });
    BindButton("laterBtn", [this] { Hide(); });
    BindButton("closeBtn", [this] { Hide(); });
}

// ---- Panel_ExitGame -------------------------------------------------------------------------

void Panel_ExitGame::OnInitProperty(Game::UI::UIWindowProperty& property) {
    property.windowType = Game::UI::UIWindowType::Popup2;
    property.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
}

void Panel_ExitGame::OnClickButton(engine::GameObject* go) {
    if (go->GetName() == "m_btn_ok") {
        engine::Application::RequestQuit();
    } else if (go->GetName() == "m_btn_no") {
        Hide();
    }
}

void Panel_ExitGame::OnAndroidBackDown() {
    Hide();
}

void Panel_ExitGame::EnterAnimation(const Game::UI::UIWindowContextDataPtr&,
                                    std::function<void()> onComplete) {
    // "bg" is looked up for each animation because this window does not share the cached body of
    // CommentPopupBase. Opening also passes the mask's alpha from the window's properties, which
    // closing does not need.
    Game::UI::UITweenHelper::PopupOpen(
        ObjectOf(UITools::FindDeepChild<engine::RectTransform>(transform(), "bg")), bgMaskImage(),
        WindowProperty().bgMaskAlpha, std::move(onComplete));
}

void Panel_ExitGame::ExitAnimation(const Game::UI::UIWindowContextDataPtr&,
                                   std::function<void()> onComplete) {
    Game::UI::UITweenHelper::PopupClose(
        ObjectOf(UITools::FindDeepChild<engine::RectTransform>(transform(), "bg")), bgMaskImage(),
        std::move(onComplete));
}

// The prompt's template names its stars; the kind is known as soon as the prompt is linked in.
[[maybe_unused]] const bool kStarItemTemplate = (StarItem::RegisterTemplate(), true);

HUEBERRY_UI_WINDOW(Panel_Comment);
HUEBERRY_UI_WINDOW(Panel_CommentTip);
HUEBERRY_UI_WINDOW(Panel_ExitGame);

}  // namespace Tintwork::UI
