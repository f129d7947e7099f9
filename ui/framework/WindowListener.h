#pragma once
// Window listeners: parts of a window (a page, a control, a banner) that follow the window's
// life without the window forwarding calls. Any component under the window object that
// implements IWindowListener when the window initialises (inactive children included) is
// registered; each of its hooks runs right after the window's own hook of the same step.
// Listener components made later are never registered.
//
// A listener that lives in a template must be copyable (CloneInto) and, to be named in the
// JSON, registered with engine::ComponentRegistry.

#include "engine/core/GameObject.h"
#include "ui/framework/UIWindowContextData.h"

namespace Game::UI {

class BaseWindow;

class IWindowListener {
public:
    virtual ~IWindowListener() = default;
    virtual BaseWindow* window() const = 0;
    virtual void SetWindow(BaseWindow* window) = 0;
    virtual void OnWindowInit() = 0;
    virtual void OnWindowInitEnd() = 0;
    virtual void OnWindowBeforeShow(const UIWindowContextDataPtr& showData) = 0;
    virtual void OnWindowShow(const UIWindowContextDataPtr& showData) = 0;
    virtual void OnWindowAfterShow(const UIWindowContextDataPtr& showData) = 0;
    virtual void OnWindowBeforeHide(const UIWindowContextDataPtr& hideData) = 0;
    virtual void OnWindowHide(const UIWindowContextDataPtr& hideData) = 0;
    virtual void OnWindowAfterHide(const UIWindowContextDataPtr& hideData) = 0;
    virtual void OnWindowReset(const UIWindowContextDataPtr& data) = 0;
};

// A scene component with empty hooks; derive and override what you need.
class WindowListener : public engine::Component, public IWindowListener {
public:
    BaseWindow* window() const override { return m_window.Get(); }
    void SetWindow(BaseWindow* window) override;
    void OnWindowInit() override {}
    void OnWindowInitEnd() override {}
    void OnWindowBeforeShow(const UIWindowContextDataPtr&) override {}
    void OnWindowShow(const UIWindowContextDataPtr&) override {}
    void OnWindowAfterShow(const UIWindowContextDataPtr&) override {}
    void OnWindowBeforeHide(const UIWindowContextDataPtr&) override {}
    void OnWindowHide(const UIWindowContextDataPtr&) override {}
    void OnWindowAfterHide(const UIWindowContextDataPtr&) override {}
    void OnWindowReset(const UIWindowContextDataPtr&) override {}

private:
    engine::WeakRef<BaseWindow> m_window;
};

}  // namespace Game::UI
