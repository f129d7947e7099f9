#pragma once
// BaseWindow: the base class of every screen and dialog.
//
// Defining a window
//   // Panel_Setting.h
//   class Panel_Setting : public Game::UI::BaseWindow, public Game::UI::IWindowAnimation {
//   protected:
//       void OnInitProperty(UIWindowProperty& p) override {
//           p.windowType = UIWindowType::Popup;
//           p.bgMaskMode = UIWindowBgMaskMode::Black;
//       }
//       void OnInit() override { /* find children, subscribe to hub events */ }
//       void OnShow(const UIWindowContextDataPtr& showData) override { ... }
//       void OnClickButton(engine::GameObject* go) override {
//           if (go->GetName() == "btn_close") Close(true);
//       }
//       void OnClickBgMask() override { Hide(); }
//       void OnDestroyWindow() override { /* remove the hub subscriptions */ }
//       ...IWindowAnimation when the window moves in and out...
//   };
//   // Panel_Setting.cpp: the class names its template (resources/UI/Prefabs/...json).
//   HUEBERRY_UI_WINDOW(Panel_Setting);   // its template path comes from UIWindowTemplates.h
// Opening and closing go through UIManager (UIManager.h); a window never calls another
// window's hooks.
//
// The template's root object should carry a Canvas with overrideSorting on: its sorting order
// is the window's depth. The manager adds the window component to the instance, so the
// template need not name it.
//
// Hook order (each entry point runs the window's hook, then every listener's, in list order):
//   once:  [OnAwake: at instantiation for an active template, else at the first activation]
//          OnInitProperty, OnInit, listeners' OnWindowInit; (put under its layer root)
//          OnInitEnd, OnWindowInitEnd; OnAddBgMask once the mask is made
//   show:  OnBeforeShow, OnWindowBeforeShow, (shown + locked), object activated,
//          OnShow, OnWindowShow, [enter animation], (unlocked), OnAfterShow, OnWindowAfterShow
//          [OnStart before the first frame update after the first activation]
//   hide:  OnBeforeHide, OnWindowBeforeHide, (locked), [exit animation], OnHide, OnWindowHide,
//          object deactivated, (not shown, unlocked), OnAfterHide, OnWindowAfterHide
//   reset: OnResetWindow, OnWindowReset (also on hidden and locked windows)
//   top window each frame: OnAndroidBackDown when Escape / back went down, then
//          OnInputKeyUpdate
//   end:   OnDestroyWindow when the object is destroyed (Close, DestroyWindow...)
// Show and hide data reach every hook of their sequence unchanged (none when none was given).
// While locked (animating in or out, or Lock()), button clicks and mask taps are ignored.

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Animation.h"
#include "runtime/UIPoolSet.h"
#include "ui/framework/UIWindowContextData.h"
#include "ui/framework/UIWindowProperty.h"
#include "ui/framework/WindowListener.h"

namespace engine {
class Canvas;
class GraphicRaycaster;
class UIImage;
}  // namespace engine

namespace Game::UI {

class UIManager;
class UIWindowManagerCore;

// A scene component that knows the canvas and raycaster on its own object.
class BaseWindowComponent : public engine::Component {
public:
    engine::Canvas* panelCanvas() const { return m_PanelCanvas.Get(); }
    engine::GraphicRaycaster* panelRaycaster() const { return m_PanelRaycaster.Get(); }

protected:
    engine::WeakRef<engine::Canvas> m_PanelCanvas;
    engine::WeakRef<engine::GraphicRaycaster> m_PanelRaycaster;
};

// Small movement and delay helpers for windows.
class BaseUITween : public BaseWindowComponent {
public:
    enum class TweenType { Position = 0, Scale = 1 };

protected:
    // Moves / scales target from `from` to `to` over duration seconds of scaled time,
    // linearly, or unclamped along curve(progress) when the curve has two keys or more. A job on
    // this window: it stops when the window is hidden or destroyed. No target: onComplete at once.
    void MoveTo(engine::Transform* target, engine::Vector3 from, engine::Vector3 to, float duration,
                std::function<void()> onComplete = nullptr,
                engine::AnimationClip::Curve curve = {});
    void ScaleTo(engine::Transform* target, engine::Vector3 from, engine::Vector3 to,
                 float duration, std::function<void()> onComplete = nullptr,
                 engine::AnimationClip::Curve curve = {});
    // Runs action after max(0, delay) seconds of scaled time (and then at the end of that
    // frame with waitForEndOfFrame), only while the window object exists. dependentSelf: the
    // job runs on the window and stops when it is hidden; otherwise on UIManager.
    void DelayDoAction(float delay, std::function<void()> action) {
        DelayDoAction(delay, false, false, std::move(action));
    }
    void DelayDoAction(float delay, bool dependentSelf, std::function<void()> action) {
        DelayDoAction(delay, dependentSelf, false, std::move(action));
    }
    void DelayDoAction(float delay, bool dependentSelf, bool waitForEndOfFrame,
                       std::function<void()> action);
    // Runs action next frame (a job on UIManager) while the window object exists.
    void DelayDoActionNextFrame(std::function<void()> action);

private:
    void TweenTo(TweenType kind, engine::Transform* target, engine::Vector3 from,
                 engine::Vector3 to, float duration, std::function<void()> onComplete,
                 engine::AnimationClip::Curve curve);
};

class BaseWindow : public BaseUITween {
public:
    BaseWindow() = default;

    // Hides this window through the manager (when it exists); animated by default.
    void Hide() { Hide(true); }
    template <class B>
    requires std::same_as<B, bool>
    void Hide(B animate) { HideAnimated(animate, nullptr); }
    void Hide(std::function<void()> onComplete) { HideAnimated(true, std::move(onComplete)); }
    // animate: hide with the exit animation, then destroy (nothing when the hide is refused:
    // not shown, or locked). Without: destroyed at once, no hide hook runs.
    virtual void Close(bool animate);
    void Lock() { m_IsLock = true; }
    void UnLock() { m_IsLock = false; }

    const UIWindowProperty& WindowProperty() const { return m_WindowProperty; }
    bool IsShown() const { return m_IsShown; }
    bool IsLock() const { return m_IsLock; }
    bool HasColliderBg() const { return m_BgMaskObj.Get() != nullptr; }
    engine::UIImage* bgMaskImage() const { return m_BgMaskObj.Get(); }
    int MinPanelDepth() const { return m_MinPanelDepth; }

protected:
    virtual void OnInitProperty(UIWindowProperty& property) = 0;
    virtual void OnInit() {}
    virtual void OnInitEnd() {}
    virtual void OnAddBgMask(engine::GameObject* go) {}
    virtual void OnBeforeShow(const UIWindowContextDataPtr& showData) {}
    virtual void OnShow(const UIWindowContextDataPtr& showData) {}
    virtual void OnAfterShow(const UIWindowContextDataPtr& showData) {}
    virtual void OnBeforeHide(const UIWindowContextDataPtr& hideData) {}
    virtual void OnHide(const UIWindowContextDataPtr& hideData) {}
    virtual void OnAfterHide(const UIWindowContextDataPtr& hideData) {}
    virtual void OnClickButton(engine::GameObject* go) {}
    virtual void OnClickBgMask() {}
    virtual void OnResetWindow(const UIWindowContextDataPtr& data) {}
    virtual void OnInputKeyUpdate() {}
    virtual void OnAndroidBackDown() {}
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDestroyWindow() {}

    // Pools kept under this window's transform, made on first use.
    UIPoolSet& PoolSet();
    const std::vector<IWindowListener*>& listeners() const { return m_WindowListenerList; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    friend class UIWindowManagerCore;

    // Entry points driven by UIManager.
    void Init();
    void InitEnd();
    void BeforeShow(const UIWindowContextDataPtr& showData);
    void _Internal_OnShow(const UIWindowContextDataPtr& showData);
    void AfterShow(const UIWindowContextDataPtr& showData);
    void BeforeHide(const UIWindowContextDataPtr& hideData);
    void _Internal_OnHide(const UIWindowContextDataPtr& hideData);
    void AfterHide(const UIWindowContextDataPtr& hideData);
    void AfterAddBgMask(engine::GameObject* bgMaskGo);
    void ResetWindow(const UIWindowContextDataPtr& data);
    void InputKeyUpdate();
    void SetMinPanelDepth(int depth) { m_MinPanelDepth = depth; }

    void CheckComponent();
    void WireButtons();
    void HideAnimated(bool animate, std::function<void()> onComplete);
    template <class F>
    void ForListeners(F&& f);

    UIWindowProperty m_WindowProperty;
    bool m_IsShown = false;
    bool m_IsLock = false;
    engine::WeakRef<engine::UIImage> m_BgMaskObj;
    std::vector<IWindowListener*> m_WindowListenerList;
    std::vector<engine::WeakRef<engine::Component>> m_ListenerLives;
    int m_MinPanelDepth = 0;
    bool m_ButtonsWired = false;
    std::unique_ptr<UIPoolSet> _poolSet;
};

// A small base component with an Init that runs OnInit.
class BaseView : public engine::Component {
public:
    void Init() { OnInit(); }

protected:
    virtual void OnInit() {}
};

}  // namespace Game::UI
