/*
 * Declares three windows built on BaseWindow, a class of static entry points for each, and a
 * component that receives taps on its own element. A caller hands text and callbacks to the static
 * classes and needs no window pointer. The windows reach their scene parts through WeakRef members
 * and keep callbacks, fade times and display state in members of their own between calls.
 */
#pragma once
// The shared small dialogs any window uses through static entry points:
//   MessageBox   the confirmation box Panel_MessageBox (text, OK and No);
//   MessageTips  the toast Panel_Tips: fades in, stays, fades out (unscaled time);
//   ClickTxtTip  the tap tooltip Panel_ClickTxtTip under a tapped element, hidden after 1.5 s;
//   UIClickTipTxtCom  makes any element show a tooltip when tapped.
#include <functional>
#include <string>

#include "engine/core/Job.h"
#include "engine/math/Math.h"
#include "engine/ui/EventData.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/IWindowAnimation.h"

namespace engine {
// Pointers and WeakRef members are the sole uses of these types here, so their names are enough. A
// source file that calls into them has to include their headers.
class RectTransform;
class UIText;
}  // namespace engine

namespace Tintwork {
// The underlying type is spelled out so that SetTipContent below can take the enum by value
// without its full definition. It must match the definition, or the two declarations conflict.
enum class TokenType : int32_t;
}  // namespace Tintwork

namespace Tintwork::UI {

// A callback left unset is an empty std::function, which throws std::bad_function_call when
// called, so test it first.
struct MessageBoxContent {
    std::string content;
    std::function<void()> onOkClick;
    std::function<void()> onNoClick;
    std::function<void()> onOkClick_later;  // after the box has hidden
    std::function<void()> onNoClick_later;
    bool autoCloseWhenClickButton = true;
};

class Panel_MessageBox : public Game::UI::BaseWindow, public Game::UI::IWindowAnimation {
public:
    // None is the value m_CloseType starts with, so it stands for "no button chosen yet".
    enum class CloseType { None = 0, OK = 1, No = 2 };

    CloseType closeType() const { return m_CloseType; }
    std::string contentText() const;
    void CloseSelf(CloseType closeType);
    void ResetData();
    void EnterAnimation(const Game::UI::UIWindowContextDataPtr& showData,
                        std::function<void()> onComplete) override;
    void ExitAnimation(const Game::UI::UIWindowContextDataPtr& hideData,
                       std::function<void()> onComplete) override;

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const Game::UI::UIWindowContextDataPtr& hideData) override;
    void OnClickButton(engine::GameObject* go) override;
    void OnAndroidBackDown() override;

private:
    void Click(CloseType type, const std::function<void()>& action);

    engine::WeakRef<engine::GameObject> bg;
    engine::WeakRef<engine::UIText> lb_content;
    std::function<void()> m_OnOkClick;
    std::function<void()> m_OnNoClick;
    std::function<void()> m_OnOkClick_later;
    std::function<void()> m_OnNoClick_later;
    bool m_AutoClose = true;
    CloseType m_CloseType = CloseType::None;
};

class MessageBox final {
public:
    static Panel_MessageBox* PreLoad();
    // This form has no parameter for the two callbacks that run after hiding, nor for the
    // animation. A caller that needs either fills a MessageBoxContent and uses the other overload.
    static void Show(const std::string& content, std::function<void()> onOkClick,
                     std::function<void()> onNoClick, bool autoCloseWhenClickButton = true);
    static void Show(const MessageBoxContent& content, bool animate = true);
    static void Hide(bool animate = true);
};

class Panel_Tips : public Game::UI::BaseWindow {
public:
    // The numbers do not follow the order on screen, which is FadeIn (2), Show (1), FadeOut (3),
    // Hide (0). Compare states by name, not with less-than or greater-than.
    enum class ShowState { Hide = 0, Show = 1, FadeIn = 2, FadeOut = 3 };

    void ShowTips(const std::string& text, float duration, float fadeInTime, float fadeOutTime);
    ShowState showState() const { return m_ShowState; }
    float bubbleAlpha() const { return m_alpha; }
    std::string text() const;

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
    void OnInit() override;
    void OnAfterHide(const Game::UI::UIWindowContextDataPtr& hideData) override;
    void OnUpdate() override;

private:
    void SetAlpha(float alpha);

    engine::WeakRef<engine::GameObject> canvasGroup;
    engine::WeakRef<engine::UIText> lb_Content;
    float m_ShowTime = 0;
    // The starting values 3, 0.5 and 0.5 repeat the default arguments of MessageTips::Show, so a
    // change to one set does not reach the other.
    float m_LifeTime = 3;
    float m_FadeInPercent = 0;
    float m_FadeOutPercent = 0;
    float m_FadeInTime = 0.5f;
    float m_FadeOutTime = 0.5f;
    float m_alpha = 0;
    ShowState m_ShowState = ShowState::Hide;
};

class MessageTips final {
public:
    static Panel_Tips* PreLoad();
    static void Show(const std::string& text, float duration = 3, float fadeInTime = 0.5f,
                     float fadeOutTime = 0.5f);
    static void Hide();
};

class Panel_ClickTxtTip : public Game::UI::BaseWindow {
public:
    static constexpr float kMaxTextWidth = 480;
    static constexpr float kHideDelay = 1.5f;

    void ShowContent(engine::Vector3 worldPosition, const std::string& text);
    void HideContent();
    engine::RectTransform* bubble() const;

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
    void OnInit() override;

private:
    void CancelHide();

    engine::WeakRef<engine::RectTransform> panel;
    engine::WeakRef<engine::RectTransform> RootObj;
    engine::WeakRef<engine::RectTransform> txtBg;
    engine::WeakRef<engine::UIText> content;
    float orginPositonY = 0;
    engine::JobHandle m_hideJob;
};

class ClickTxtTip final {
public:
    static void ShowContent(engine::Vector3 worldPosition, const std::string& text);
    static void HideContent();
};

class UIClickTipTxtCom : public engine::Component, public engine::IPointerClickHandler {
public:
    std::string content;

    // Lets templates attach it as "UIClickTipTxtCom" with its "content".
    static void RegisterTemplateType();
    // The two overloads cannot be confused: a scoped enum such as TokenType does not convert to a
    // string by itself.
    void SetTipContent(const std::string& key);
    void SetTipContent(TokenType tokenType);
    void HideContent();
    void OnPointerClick(engine::PointerEventData& e) override;
};

}  // namespace Tintwork::UI
