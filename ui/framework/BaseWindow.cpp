/*
 * Runs timed moves and delayed actions for interface objects, and takes a window through its life.
 * The show and hide steps each call the window's own hook and then the listeners found below it by
 * Init, so Init has to come first. The lock flag spans the time from the end of BeforeShow to
 * AfterShow, and from the end of BeforeHide to AfterHide; clicks on buttons and on the background
 * mask are dropped meanwhile. Hiding and destroying are handed to the UIManager.
 */
#include "ui/framework/BaseWindow.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIImage.h"
#include "runtime/Debuger.h"
#include "runtime/Format.h"
#include "ui/framework/UIEventListener.h"
#include "ui/framework/UIManager.h"

namespace Game::UI {

namespace {

// The job outlives the call that starts it, so it takes its arguments by value and holds the
// target weakly. If the target is destroyed midway, the job ends without calling onComplete.
engine::Routine TweenJob(engine::WeakRef<engine::Transform> target, BaseUITween::TweenType kind,
                         engine::Vector3 from, engine::Vector3 to, float duration,
                         std::function<void()> onComplete, engine::AnimationClip::Curve curve) {
    auto apply = [kind](engine::Transform* t, engine::Vector3 v) {
        if (kind == BaseUITween::TweenType::Position) {
            t->SetLocalPosition(v);
        } else {
            t->SetLocalScale(v);
        }
    };
    // Keeps the division below finite. A duration of 0 becomes 0.0001, a speed of 10000, so a
    // frame of 0.016 seconds gives 160 percent units and the tween ends on its first step.
    duration = std::max(duration, 0.0001f);
    float percent = 0;
    const float speed = 1.0f / duration;
    const bool useCurve = curve.keys.size() >= 2;
    if (engine::Transform* t = target.Get()) {
        apply(t, from);
    }
    co_yield nullptr;
    while (true) {
        engine::Transform* t = target.Get();
        if (t == nullptr) {
            co_return;
        }
        percent += engine::Time::deltaTime() * speed;
        // Progress runs from 0 to 1: over 0.5 seconds the speed is 2, so a frame of 0.1 adds 0.2,
        // and a move from 0 to 100 stands at 20. A curve of two or more keys replaces this
        // straight line, and its value is not clamped, so it may pass the end point.
        const float k = useCurve ? curve.Evaluate(percent) : std::clamp(percent, 0.0f, 1.0f);
        apply(t, from + (to - from) * k);
        if (percent >= 1) {
            break;
        }
        co_yield nullptr;
    }
    if (engine::Transform* t = target.Get()) {
        // Lands exactly on the end value, as the last step can carry a curve past 1 and a curve
        // need not finish at 1.
        apply(t, to);
    }
    if (onComplete) {
        onComplete();
    }
}

engine::Routine DelayJob(engine::WeakRef<engine::GameObject> owner, float delay,
                         bool waitForEndOfFrame, std::function<void()> action) {
    co_yield engine::WaitForSeconds{std::max(0.0f, delay)};
    if (waitForEndOfFrame) {
        co_yield engine::WaitForEndOfFrame{};
    }
    // The owner may have been destroyed during the wait, in which case the action is dropped.
    if (owner) {
        action();
    }
}

engine::Routine NextFrameJob(engine::WeakRef<engine::GameObject> owner,
                             std::function<void()> action) {
    co_yield nullptr;
    if (owner && action) {
        action();
    }
}

}  // namespace

// ---- BaseUITween ----------------------------------------------------------------------

void BaseUITween::TweenTo(TweenType kind, engine::Transform* target, engine::Vector3 from,
                          engine::Vector3 to, float duration, std::function<void()> onComplete,
                          engine::AnimationClip::Curve curve) {
    if (target == nullptr) {
        // With nothing to move, the callback runs at once, inside this call, so a chain of steps
        // waiting for it still goes on.
        if (onComplete) {
            onComplete();
        }
        return;
    }
    StartJob(TweenJob(engine::WeakRef<engine::Transform>(target), kind, from, to, duration,
                      std::move(onComplete), std::move(curve)));
}

void BaseUITween::MoveTo(engine::Transform* target, engine::Vector3 from, engine::Vector3 to,
                         float duration, std::function<void()> onComplete,
                         engine::AnimationClip::Curve curve) {
    TweenTo(TweenType::Position, target, from, to, duration, std::move(onComplete),
            std::move(curve));
}

void BaseUITween::ScaleTo(engine::Transform* target, engine::Vector3 from, engine::Vector3 to,
                          float duration, std::function<void()> onComplete,
                          engine::AnimationClip::Curve curve) {
    TweenTo(TweenType::Scale, target, from, to, duration, std::move(onComplete), std::move(curve));
}

void BaseUITween::DelayDoAction(float delay, bool dependentSelf, bool waitForEndOfFrame,
                                std::function<void()> action) {
    if (!action) {
        return;
    }
    engine::WeakRef<engine::GameObject> owner(gameObject());
    // Chooses which component runs the job: this one, or the UIManager so that the wait is not
    // tied to this component. Either way the action is skipped if this object is gone when the
    // wait ends.
    engine::Component* host = dependentSelf
                                  ? static_cast<engine::Component*>(this)
                                  : static_cast<engine::Component*>(UIManager::Instance());
    if (host != nullptr) {
        host->StartJob(DelayJob(owner, delay, waitForEndOfFrame, std::move(action)));
    }
}

void BaseUITween::DelayDoActionNextFrame(std::function<void()> action) {
    if (UIManager* manager = UIManager::Instance()) {
        manager->StartJob(
            NextFrameJob(engine::WeakRef<engine::GameObject>(gameObject()), std::move(action)));
    }
}

// ---- BaseWindow: framework entry points -----------------------------------------------

template <class F>
void BaseWindow::ForListeners(F&& f) {
    // A listener destroyed meanwhile is skipped; the list itself never changes after Init.
    for (size_t i = 0; i < m_WindowListenerList.size(); ++i) {
        if (m_ListenerLives[i]) {
            f(m_WindowListenerList[i]);
        }
    }
}

void BaseWindow::Init() {
    m_MinPanelDepth = 1;
    CheckComponent();
    m_WindowListenerList.clear();
    m_ListenerLives.clear();
    for (IWindowListener* listener : gameObject()->GetComponentsInChildren<IWindowListener>(true)) {
        m_WindowListenerList.push_back(listener);
        // A listener pointer cannot tell whether its object still exists, so a weak reference is
        // kept at the same index; the two lists must stay the same length and order.
        m_ListenerLives.emplace_back(dynamic_cast<engine::Component*>(listener));
    }
    // Properties are filled in before OnInit, which can therefore rely on them. Listeners come
    // last and receive their window before their own init call.
    OnInitProperty(m_WindowProperty);
    OnInit();
    ForListeners([this](IWindowListener* l) {
        l->SetWindow(this);
        l->OnWindowInit();
    });
}

void BaseWindow::CheckComponent() {
    if (!m_PanelCanvas) {
        m_PanelCanvas = GetComponent<engine::Canvas>();
    }
    if (!m_PanelCanvas) {
        Debuger::LogWarning(Format(
            "can not find Canvas on window, window = {0}. you should add Canvas component on "
            "window's prefab and enable overrideSorting!",
            engine::SimpleTypeName(typeid(*this))));
        // Without a canvas the window only logs the warning, and no raycaster is looked up or
        // added.
        return;
    }
    if (!m_PanelRaycaster) {
        m_PanelRaycaster = GetComponent<engine::GraphicRaycaster>();
    }
    if (!m_PanelRaycaster) {
        // The engine's raycaster ignores reversed graphics and has no blocking objects.
        m_PanelRaycaster = gameObject()->AddComponent<engine::GraphicRaycaster>();
    }
}

void BaseWindow::InitEnd() {
    OnInitEnd();
    ForListeners([](IWindowListener* l) { l->OnWindowInitEnd(); });
}

void BaseWindow::BeforeShow(const UIWindowContextDataPtr& showData) {
    OnBeforeShow(showData);
    ForListeners([&](IWindowListener* l) { l->OnWindowBeforeShow(showData); });
    // Set after the hooks, so during them the window still counts as not shown and not yet locked
    // by this step.
    m_IsShown = true;
    m_IsLock = true;
}

void BaseWindow::_Internal_OnShow(const UIWindowContextDataPtr& showData) {
    OnShow(showData);
    ForListeners([&](IWindowListener* l) { l->OnWindowShow(showData); });
}

void BaseWindow::AfterShow(const UIWindowContextDataPtr& showData) {
    // Unlocked before the hooks, so code in them already sees a window that accepts clicks.
    m_IsLock = false;
    OnAfterShow(showData);
    ForListeners([&](IWindowListener* l) { l->OnWindowAfterShow(showData); });
}

void BaseWindow::BeforeHide(const UIWindowContextDataPtr& hideData) {
    OnBeforeHide(hideData);
    ForListeners([&](IWindowListener* l) { l->OnWindowBeforeHide(hideData); });
    m_IsLock = true;
}

void BaseWindow::_Internal_OnHide(const UIWindowContextDataPtr& hideData) {
    OnHide(hideData);
    ForListeners([&](IWindowListener* l) { l->OnWindowHide(hideData); });
}

void BaseWindow::AfterHide(const UIWindowContextDataPtr& hideData) {
    // Both flags are settled before the hooks, which see the window as hidden and unlocked.
    m_IsShown = false;
    m_IsLock = false;
    OnAfterHide(hideData);
    ForListeners([&](IWindowListener* l) { l->OnWindowAfterHide(hideData); });
}

void BaseWindow::ResetWindow(const UIWindowContextDataPtr& data) {
    OnResetWindow(data);
    ForListeners([&](IWindowListener* l) { l->OnWindowReset(data); });
}

void BaseWindow::AfterAddBgMask(engine::GameObject* bgMaskGo) {
    if (bgMaskGo == nullptr) {
        return;
    }
    // Only one mask is kept: an earlier one is destroyed before the new one is recorded.
    if (engine::UIImage* old = m_BgMaskObj.Get()) {
        engine::Destroy(old->gameObject());
        m_BgMaskObj.Reset();
    }
    m_BgMaskObj = bgMaskGo->GetComponent<engine::UIImage>();
    // The mask is a separate object, so its click handler holds the window weakly and reads the
    // lock at the time of the click.
    engine::WeakRef<BaseWindow> self(this);
    UIEventListener::Get(bgMaskGo)->onClick = [self](engine::GameObject*,
                                                     engine::PointerEventData&) {
        BaseWindow* w = self.Get();
        if (w != nullptr && !w->IsLock()) {
            w->OnClickBgMask();
        }
    };
    OnAddBgMask(bgMaskGo);
}

void BaseWindow::InputKeyUpdate() {
    if (engine::Input::GetBackKeyDown()) {
        OnAndroidBackDown();
    }
    OnInputKeyUpdate();
}

// ---- BaseWindow: public operations and engine callbacks -------------------------------

void BaseWindow::HideAnimated(bool animate, std::function<void()> onComplete) {
    UIManager* manager = UIManager::InstanceNotAutoCreate();
    if (manager == nullptr) {
        return;
    }
    // A callback goes through the HideWindow overload that takes one; the animate flag is passed
    // on only when there is none.
    if (onComplete) {
        manager->HideWindow(this, std::move(onComplete));
    } else {
        manager->HideWindow(this, animate);
    }
}

void BaseWindow::Close(bool animate) {
    UIManager* manager = UIManager::InstanceNotAutoCreate();
    if (manager == nullptr) {
        return;
    }
    if (!animate) {
        manager->DestroyWindow(this);
        return;
    }
    // Destruction waits until the hide has completed. By then the window or the manager may be
    // gone, so both are looked up again in the callback.
    engine::WeakRef<BaseWindow> self(this);
    manager->HideWindow(this, std::function<void()>([self] {
                            UIManager* m = UIManager::InstanceNotAutoCreate();
                            if (m != nullptr && self) {
                                m->DestroyWindow(self.Get());
                            }
                        }));
}

UIPoolSet& BaseWindow::PoolSet() {
    // Created on first use, so a window that never asks for pools has none.
    if (!_poolSet) {
        _poolSet = std::make_unique<UIPoolSet>(transform());
    }
    return *_poolSet;
}

void BaseWindow::WireButtons() {
    // A second subscription would report each click twice. Inactive buttons are wired too, but
    // buttons added after this run are not.
    if (m_ButtonsWired) {
        return;
    }
    m_ButtonsWired = true;
    for (engine::Button* button : gameObject()->GetComponentsInChildren<engine::Button>(true)) {
        engine::WeakRef<engine::GameObject> buttonObject(button->gameObject());
        button->onClick().AddWeak(this, [this, buttonObject] {
            if (!m_IsLock && buttonObject) {
                OnClickButton(buttonObject.Get());
            }
        });
    }
}

void BaseWindow::Awake() {
    OnAwake();
}

void BaseWindow::Start() {
    // Buttons are wired before OnStart runs, so those it creates are not covered by this pass.
    WireButtons();
    OnStart();
}

void BaseWindow::Update() {
    OnUpdate();
}

void BaseWindow::LateUpdate() {
    OnLateUpdate();
}

void BaseWindow::OnDestroy() {
    OnDestroyWindow();
}

}  // namespace Game::UI
