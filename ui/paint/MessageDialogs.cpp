/*
 * Implements three message windows, each with a small static front that finds it through the UI
 * manager: a confirmation box, a toast and a tooltip. The box copies its text and callbacks from
 * the context on showing, remembers which button closed it and runs the matching later callback
 * once hidden. The toast is a state machine stepped in OnUpdate: fade in, show, fade out, hide.
 * The tooltip places a bubble at a world position, keeps it inside the canvas and hides itself
 * through a delayed job. UIClickTipTxtCom is the tappable element that opens the tooltip.
 */
#include "ui/paint/MessageDialogs.h"

#include <algorithm>
#include <memory>

#include "data/config/ConfigEnums.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/common/DataHelper.h"
#include "game/common/GameUtil.h"
#include "runtime/MethodExtensions.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITweenHelper.h"
#include "ui/framework/UIWindowRegistry.h"
#include "ui/paint/WindowParts.h"

namespace Tintwork::UI {

using Game::UI::UIManager;
using Game::UI::UIWindowContextDataPtr;

// ---- confirmation box -------------------------------------------------------------------------

void Panel_MessageBox::OnInitProperty(Game::UI::UIWindowProperty& property) {
    property.windowType = Game::UI::UIWindowType::Popup2;
    property.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
}

void Panel_MessageBox::OnInit() {
    bg = ChildObject(transform(), "bg");
    lb_content = ChildComponent<engine::UIText>(transform(), "bg/lb_content");
}

// Back to the state of a box nobody has answered. CloseType::None matters most: OnAfterHide then
// picks no later callback.
void Panel_MessageBox::ResetData() {
    m_CloseType = CloseType::None;
    m_OnOkClick = nullptr;
    m_OnNoClick = nullptr;
    m_OnOkClick_later = nullptr;
    m_OnNoClick_later = nullptr;
    m_AutoClose = true;
}

void Panel_MessageBox::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    // Reset comes first so that a box shown without contentData cannot run the callbacks of the
    // one before. In that case the label keeps its text and the buttons just close the box.
    ResetData();
    const MessageBoxContent* data =
        showData != nullptr ? showData->Value<MessageBoxContent>("contentData") : nullptr;
    if (data == nullptr) {
        return;
    }
    if (engine::UIText* label = lb_content.Get()) {
        label->SetText(data->content);
    }
    m_OnOkClick = data->onOkClick;
    m_OnNoClick = data->onNoClick;
    m_OnOkClick_later = data->onOkClick_later;
    m_OnNoClick_later = data->onNoClick_later;
    m_AutoClose = data->autoCloseWhenClickButton;
}

// Buttons are told apart by object name, so "btn_ok" and "btn_no" must match the template. Taps on
// other objects are ignored.
void Panel_MessageBox::OnClickButton(engine::GameObject* go) {
    if (go == nullptr) {
        return;
    }
    if (go->GetName() == "btn_ok") {
        Click(CloseType::OK, m_OnOkClick);
    } else if (go->GetName() == "btn_no") {
        Click(CloseType::No, m_OnNoClick);
    }
}

// Order of a tap: the type is stored, the box starts to hide, then the tap's own callback runs.
// The type has to be set before Hide because OnAfterHide reads it. With m_AutoClose off the box
// stays open after the callback and something else must hide it.
void Panel_MessageBox::Click(CloseType type, const std::function<void()>& action) {
    m_CloseType = type;
    // Copied: hiding may reset the callbacks before the tap's own one runs.
    std::function<void()> tap = action;
    if (m_AutoClose) {
        Hide(true);
    }
    if (tap) {
        tap();
    }
}

// Closes as if the given button had been chosen, but without its immediate callback; the later one
// still runs after hiding. With m_AutoClose off only the type is stored.
void Panel_MessageBox::CloseSelf(CloseType closeType) {
    m_CloseType = closeType;
    if (m_AutoClose) {
        Hide(true);
    }
}

// The chosen callback is copied out before ResetData, which clears the members. It runs last, so
// if it shows the box again, the new content is not wiped by this reset.
void Panel_MessageBox::OnAfterHide(const UIWindowContextDataPtr&) {
    std::function<void()> later;
    if (m_CloseType == CloseType::OK) {
        later = m_OnOkClick_later;
    } else if (m_CloseType == CloseType::No) {
        later = m_OnNoClick_later;
    }
    ResetData();
    if (later) {
        later();
    }
}

// Does not touch m_CloseType: if no button was tapped before, it is still None and neither later
// callback runs.
void Panel_MessageBox::OnAndroidBackDown() {
    Hide(true);
}

std::string Panel_MessageBox::contentText() const {
    engine::UIText* label = lb_content.Get();
    return label != nullptr ? label->text() : std::string();
}

void Panel_MessageBox::EnterAnimation(const UIWindowContextDataPtr&,
                                      std::function<void()> onComplete) {
    Game::UI::UITweenHelper::PopupOpen(bg.Get(), bgMaskImage(), WindowProperty().bgMaskAlpha,
                                       std::move(onComplete));
}

void Panel_MessageBox::ExitAnimation(const UIWindowContextDataPtr&,
                                     std::function<void()> onComplete) {
    Game::UI::UITweenHelper::PopupClose(bg.Get(), bgMaskImage(), std::move(onComplete));
}

Panel_MessageBox* MessageBox::PreLoad() {
    UIManager* manager = UIManager::Instance();
    return manager != nullptr ? manager->PreLoadWindow<Panel_MessageBox>() : nullptr;
}

void MessageBox::Show(const std::string& content, std::function<void()> onOkClick,
                      std::function<void()> onNoClick, bool autoCloseWhenClickButton) {
    MessageBoxContent box;
    box.content = content;
    box.onOkClick = std::move(onOkClick);
    box.onNoClick = std::move(onNoClick);
    box.autoCloseWhenClickButton = autoCloseWhenClickButton;
    Show(box, true);
}

void MessageBox::Show(const MessageBoxContent& content, bool animate) {
    UIManager* manager = UIManager::Instance();
    if (manager == nullptr) {
        return;
    }
    auto data = std::make_shared<Game::UI::UIWindowContextData>("MessageBoxData");
    data->Set("contentData", content);
    manager->ShowWindow<Panel_MessageBox>(animate, data);
}

// Uses the non-creating accessor, unlike Show: without a manager there is no box to hide.
void MessageBox::Hide(bool animate) {
    if (UIManager* manager = UIManager::InstanceNotAutoCreate()) {
        manager->HideWindow<Panel_MessageBox>(animate);
    }
}

// ---- toast ------------------------------------------------------------------------------------

void Panel_Tips::OnInitProperty(Game::UI::UIWindowProperty& property) {
    property.windowType = Game::UI::UIWindowType::Top;
    property.bgMaskMode = Game::UI::UIWindowBgMaskMode::None;
    property.dontDestroy = true;
}

void Panel_Tips::OnInit() {
    canvasGroup = ChildObject(transform(), "canvasGroup");
    lb_Content = ChildComponent<engine::UIText>(transform(), "canvasGroup/lb_Content");
    if (engine::GameObject* bubble = canvasGroup.Get()) {
        bubble->SetActive(false);
    }
    // In this state OnUpdate does nothing until ShowTips starts a cycle.
    m_ShowState = ShowState::Hide;
}

void Panel_Tips::OnAfterHide(const UIWindowContextDataPtr&) {
    if (engine::GameObject* bubble = canvasGroup.Get()) {
        bubble->SetActive(false);
    }
    m_ShowState = ShowState::Hide;
}

// Applies one alpha to each graphic under the bubble, so differing alphas set on single children
// do not survive a fade.
void Panel_Tips::SetAlpha(float alpha) {
    m_alpha = alpha;
    if (engine::GameObject* bubble = canvasGroup.Get()) {
        // The bubble and everything on it fade together.
        for (engine::Graphic* graphic : bubble->GetComponentsInChildren<engine::Graphic>(true)) {
            Game::MethodExtensions::SetAlpha(graphic, alpha);
        }
    }
}

// Starts a toast or replaces the running one. The bubble is fitted to the text first, then all
// timers return to zero, so a replaced toast gets its full duration again.
void Panel_Tips::ShowTips(const std::string& text, float duration, float fadeInTime,
                          float fadeOutTime) {
    engine::UIText* label = lb_Content.Get();
    engine::GameObject* bubble = canvasGroup.Get();
    if (label != nullptr) {
        label->SetText(text);
        if (bubble != nullptr) {
            auto* rect = bubble->GetComponent<engine::RectTransform>();
            auto* labelRect = label->gameObject()->GetComponent<engine::RectTransform>();
            if (rect != nullptr && labelRect != nullptr) {
                // The width never exceeds the label's own rectangle. With a label 600 wide, a text
                // preferring 200 gives a bubble of 200 + 128 = 328, and one preferring 900 gives
                // 600 + 128 = 728.
                const float width = std::min(labelRect->width(), label->preferredWidth());
                rect->SetSize(engine::Vector2(width + 128, label->preferredHeight() + 48));
            }
        }
    }
    m_ShowTime = 0;
    m_FadeInPercent = 0;
    m_FadeOutPercent = 0;
    if (bubble != nullptr) {
        bubble->SetActive(true);
    }
    m_LifeTime = duration;
    m_FadeInTime = fadeInTime;
    m_FadeOutTime = fadeOutTime;
    // A toast already at full view or fading out jumps to full alpha instead of fading in anew,
    // which avoids a blink when messages follow each other. One still fading in starts over from
    // alpha 0.
    if (m_ShowState == ShowState::Show || m_ShowState == ShowState::FadeOut) {
        m_ShowState = ShowState::Show;
        SetAlpha(1);
    } else {
        m_ShowState = ShowState::FadeIn;
        SetAlpha(0);
    }
}

void Panel_Tips::OnUpdate() {
    // Unscaled time, so toasts keep running and go away while the game's time scale is 0.
    const float dt = engine::Time::unscaledDeltaTime();
    switch (m_ShowState) {
        case ShowState::FadeIn:
            // The progress is a fraction of the fade time: at 0.05 s a frame and a fade of 0.2 s
            // each frame adds 0.25, so four frames finish it. The lower bound of 0.0001 prevents
            // division by zero; a fade time of 0 then ends within one ordinary frame.
            m_FadeInPercent += dt / std::max(0.0001f, m_FadeInTime);
            SetAlpha(std::min(1.0f, m_FadeInPercent));
            if (m_FadeInPercent >= 1) {
                m_FadeInPercent = 0;
                m_ShowState = ShowState::Show;
            }
            break;
        case ShowState::Show:
            // m_LifeTime counts only the time at full view. A toast that runs undisturbed lasts
            // about fade-in plus duration plus fade-out.
            m_ShowTime += dt;
            if (m_ShowTime >= m_LifeTime) {
                m_ShowTime = 0;
                m_ShowState = ShowState::FadeOut;
            }
            break;
        case ShowState::FadeOut:
            m_FadeOutPercent += dt / std::max(0.0001f, m_FadeOutTime);
            SetAlpha(std::max(0.0f, 1 - m_FadeOutPercent));
            if (m_FadeOutPercent >= 1) {
                m_FadeOutPercent = 0;
                if (engine::GameObject* bubble = canvasGroup.Get()) {
                    bubble->SetActive(false);
                }
                // The state is set before Hide so that further updates during the closing do not
                // ask for it again.
                m_ShowState = ShowState::Hide;
                Hide(true);
            }
            break;
        case ShowState::Hide:
            break;
    }
}

std::string Panel_Tips::text() const {
    engine::UIText* label = lb_Content.Get();
    return label != nullptr ? label->text() : std::string();
}

Panel_Tips* MessageTips::PreLoad() {
    UIManager* manager = UIManager::Instance();
    return manager != nullptr ? manager->PreLoadWindow<Panel_Tips>() : nullptr;
}

void MessageTips::Show(const std::string& text, float duration, float fadeInTime,
                       float fadeOutTime) {
    UIManager* manager = UIManager::Instance();
    if (manager == nullptr) {
        return;
    }
    // Fetches the window and calls ShowTips on it directly, so the text and times do not travel
    // through a show context as they do for the confirmation box.
    if (Panel_Tips* tips = manager->GetWindow<Panel_Tips>(true, true)) {
        tips->ShowTips(text, duration, fadeInTime, fadeOutTime);
    }
}

void MessageTips::Hide() {
    if (UIManager* manager = UIManager::InstanceNotAutoCreate()) {
        manager->HideWindow<Panel_Tips>(true);
    }
}

// ---- tap tooltip ------------------------------------------------------------------------------

void Panel_ClickTxtTip::OnInitProperty(Game::UI::UIWindowProperty& property) {
    property.windowType = Game::UI::UIWindowType::Top;
    property.bgMaskMode = Game::UI::UIWindowBgMaskMode::None;
    property.dontDestroy = true;
}

void Panel_ClickTxtTip::OnInit() {
    panel = ChildComponent<engine::RectTransform>(transform(), "panel");
    RootObj = ChildComponent<engine::RectTransform>(transform(), "panel/RootObj");
    txtBg = ChildComponent<engine::RectTransform>(transform(), "panel/RootObj/txtBg");
    content = ChildComponent<engine::UIText>(transform(), "panel/RootObj/txtBg/content");
    if (engine::RectTransform* bubbleRect = txtBg.Get()) {
        // Kept from the template because ShowContent rewrites the bubble's anchored position each
        // time: x takes the edge correction, y always returns to this value.
        orginPositonY = bubbleRect->anchoredPosition().y;
    }
}

engine::RectTransform* Panel_ClickTxtTip::bubble() const {
    return txtBg.Get();
}

// Clearing the handle after the stop marks that no hide is pending, so a second call does nothing.
void Panel_ClickTxtTip::CancelHide() {
    if (m_hideJob) {
        if (UIManager* manager = UIManager::InstanceNotAutoCreate()) {
            manager->StopJob(m_hideJob);
        }
        m_hideJob = engine::JobHandle();
    }
}

void Panel_ClickTxtTip::ShowContent(engine::Vector3 worldPosition, const std::string& text) {
    // The timer of an earlier tooltip must go first, or it would close the new text too early.
    CancelHide();
    engine::RectTransform* space = panel.Get();
    engine::RectTransform* root = RootObj.Get();
    engine::RectTransform* bubbleRect = txtBg.Get();
    engine::UIText* label = content.Get();
    if (space == nullptr || root == nullptr || bubbleRect == nullptr || label == nullptr) {
        return;
    }
    // The position is converted into the panel's space, since the root is placed by local
    // coordinates there.
    const engine::Vector3 local =
        space->InverseTransformPoint(engine::Vector3(worldPosition.x, worldPosition.y, 0));
    root->SetAnchoredPosition(engine::Vector2(local.x, local.y));

    label->SetText(text);
    auto* labelRect = label->gameObject()->GetComponent<engine::RectTransform>();
    float w = label->preferredWidth();
    // The width is capped before the height is read, so the height can take account of the lines a
    // long text wraps into.
    if (w > kMaxTextWidth && labelRect != nullptr) {
        labelRect->SetWidth(kMaxTextWidth);
        w = kMaxTextWidth;
    }
    const float h = label->preferredHeight();
    if (labelRect != nullptr) {
        labelRect->SetSize(engine::Vector2(w, h));
    }
    // 20 units of margin on each side of the text. The same w + 40 is used as b below, and the two
    // must stay equal for the edge check to fit the bubble.
    bubbleRect->SetSize(engine::Vector2(w + 40, h + 40));

    // Inside the canvas: an edge beyond it moves the bubble back in.
    const float c = GameUtil::GetUICanvasSize().x / 2;
    const float x = root->localPosition().x;
    const float b = w + 40;
    // Both values measure the distance to a canvas edge with x = 0 at the centre. On a canvas 1080
    // wide c is 540: a bubble 200 wide at x = -500 gives left = -60 and moves 60 to the right; at
    // x = 480 right is 40 and it moves 40 to the left. If both edges stick out, the left one wins.
    const float left = x - b / 2 + c;
    const float right = x + b / 2 - c;
    const float shift = left < 0 ? -left : (right > 0 ? -right : 0);
    // Only the bubble shifts; the root stays at the requested point.
    bubbleRect->SetAnchoredPosition(engine::Vector2(shift, orginPositonY));

    // The manager runs the hide, so it counts in scaled time whatever this window does.
    if (UIManager* manager = UIManager::Instance()) {
        // The weak reference is passed as a parameter, not captured. A coroutine copies its
        // parameters into its own frame, while captures live in the lambda object, which is gone
        // by the time the wait ends.
        engine::WeakRef<Panel_ClickTxtTip> self(this);
        m_hideJob =
            manager->StartJob([](engine::WeakRef<Panel_ClickTxtTip> tip) -> engine::Routine {
                co_yield engine::WaitForSeconds{kHideDelay};
                if (tip) {
                    // The handle is dropped before hiding because this job is about to end by
                    // itself and must no longer count as pending.
                    tip->m_hideJob = engine::JobHandle();
                    tip->Hide(true);
                }
            }(self));
    }
}

// Stops the pending job as well, so it cannot later close a tooltip opened in the meantime.
void Panel_ClickTxtTip::HideContent() {
    CancelHide();
    Hide(true);
}

void ClickTxtTip::ShowContent(engine::Vector3 worldPosition, const std::string& text) {
    UIManager* manager = UIManager::Instance();
    if (manager == nullptr) {
        return;
    }
    if (Panel_ClickTxtTip* tip = manager->GetWindow<Panel_ClickTxtTip>(true, true)) {
        tip->ShowContent(worldPosition, text);
    }
}

void ClickTxtTip::HideContent() {
    UIManager* manager = UIManager::InstanceNotAutoCreate();
    if (manager == nullptr) {
        return;
    }
    if (Panel_ClickTxtTip* tip = manager->GetWindow<Panel_ClickTxtTip>(false, false)) {
        tip->HideContent();
    }
}

void UIClickTipTxtCom::RegisterTemplateType() {
    engine::ComponentRegistry::Register<UIClickTipTxtCom>(
        "UIClickTipTxtCom",
        [](UIClickTipTxtCom& tip, const nlohmann::json& p, const engine::TemplateContext&) {
            // A missing or non-string "content" leaves the member as it is instead of failing the
            // template.
            if (p.contains("content") && p["content"].is_string()) {
                tip.content = p["content"].get<std::string>();
            }
        });
}

void UIClickTipTxtCom::SetTipContent(const std::string& key) {
    content = DataHelper::GetLocalizationText(key);
}

// The English sentence is itself the lookup key, so rewording it here also changes which localized
// entry is asked for.
void UIClickTipTxtCom::SetTipContent(TokenType tokenType) {
    content = DataHelper::GetLocalizationText(
        tokenType == TokenType::pencil ? "Get them in daily tasks. And unlock extra pictures."
                                       : "");
}

void UIClickTipTxtCom::HideContent() {
    ClickTxtTip::HideContent();
}

// An element without text does not react to a tap. The parent is required because the point is
// computed in its space and converted to world space from there.
void UIClickTipTxtCom::OnPointerClick(engine::PointerEventData&) {
    if (content.empty()) {
        return;
    }
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    engine::Transform* parent = transform()->parent();
    if (rect == nullptr || parent == nullptr) {
        return;
    }
    const engine::Vector2 size = rect->size();
    const engine::Vector2 pivot = rect->pivot();
    const engine::Vector3 local = transform()->localPosition();
    // The bottom centre of the element.
    const engine::Vector3 point(local.x - size.x * (pivot.x - 0.5f),
                                local.y - size.y * (pivot.y - 0.5f) - size.y * 0.5f, local.z);
    ClickTxtTip::ShowContent(parent->TransformPoint(point), content);
}

// Each window class that the fronts above reach by type through the manager has its line here; a
// new one needs its own.
HUEBERRY_UI_WINDOW(Panel_MessageBox);
HUEBERRY_UI_WINDOW(Panel_Tips);
HUEBERRY_UI_WINDOW(Panel_ClickTxtTip);

}  // namespace Tintwork::UI
