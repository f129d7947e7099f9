#pragma once
// UIManager: the one window manager. Every screen and dialog is a BaseWindow whose class names
// its template (UIWindowRegistry.h); at most one window per class exists. It is made from its
// template on first use, kept inactive while hidden and destroyed only on request.
//
//   auto* ui = Game::UI::UIManager::Instance();
//   auto data = std::make_shared<UIWindowContextData>();
//   data->Set("picId", std::string("p_12"));
//   ui->ShowWindow<Panel_Detail1>(data);            // animated when the window animates
//   ui->HideWindow<Panel_Detail1>(false);           // at once
//   ui->GetWindow<Panel_MainView>(false, false);    // the existing window, or none
//
// Layers and depths: a window goes under the root object of its layer (UIWindowType, roots
// made on first use under the root canvas) and, on each show, its canvases are renumbered to
// start one above the highest active sorting order of that layer, or at the layer's base
// (its UIWindowType value) when that is higher. Its background mask (Normal: invisible and
// tap-catching, Black: a 0.6 veil) is made on its first show and reports taps to the window.
//
// Life cycle (hook order in BaseWindow.h): a show of a shown window, or of a window still in
// its exit animation, returns the window and runs nothing (the data is dropped); a hide of a
// window that is not shown, or is locked, does nothing. Completions of animations and of the
// manager's delayed jobs never run on a destroyed window.
//
// Each frame the top window (the shown window with the greatest depth that may become top)
// gets InputKeyUpdate: the back key (Escape on the desktop) reaches it and no other window.
//
// Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "runtime/SceneSingleton.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/UIWindowContextData.h"
#include "ui/framework/UIWindowProperty.h"
#include "ui/framework/UIWindowRegistry.h"

namespace engine {
class Canvas;
}

namespace Game::UI {

class UICamera;

// The windows by class, iterated in insertion order, except that an entry added after a
// removal takes the freed place (the most recently freed first); the top-window tie-break
// follows this order.
class UIWindowMap {
public:
    BaseWindow* Find(std::type_index id) const;
    bool Contains(std::type_index id) const { return Slot(id) >= 0; }
    // False (and nothing stored) when the id is already present.
    bool Add(std::type_index id, BaseWindow* window);
    bool Remove(std::type_index id);
    void Clear();
    bool empty() const { return m_count == 0; }
    size_t size() const { return m_count; }
    // Entries in iteration order; a destroyed window reads as none.
    std::vector<std::pair<std::type_index, BaseWindow*>> Entries() const;

private:
    int Slot(std::type_index id) const;
    struct Entry {
        std::optional<std::type_index> id;
        engine::WeakRef<BaseWindow> window;
    };
    std::vector<Entry> m_slots;
    std::vector<int> m_free;
    size_t m_count = 0;
};

// The manager's core: what BaseUIManager<T> does, apart from being a scene singleton.
class UIWindowManagerCore {
public:
    using Callback = std::function<void()>;
    using WindowEvent = engine::Event<BaseWindow*>;

    WindowEvent onWindowShowImmediate;
    WindowEvent onWindowHideImmediate;
    WindowEvent onWindowDestroyImmediate;

    virtual ~UIWindowManagerCore() = default;

    // Virtual operations of the manager.
    virtual engine::RectTransform* GetTargetWindowRoot(UIWindowType layer) = 0;
    virtual int GetTargetWindowBaseDepth(UIWindowType layer) = 0;
    virtual engine::GameObject* LoadPrefab(const std::string& prefabPath);

    // Run-time class forms (a class object is a registry entry).
    BaseWindow* Base_GetWindow(const UIWindowClass& cls) const;
    BaseWindow* Base_PreLoadWindow(const UIWindowClass& cls);
    BaseWindow* Base_ShowWindow(const UIWindowClass& cls, bool animate, Callback onComplete,
                                const UIWindowContextDataPtr& showData);
    void Base_HideWindow(std::type_index id, bool animate, Callback onComplete,
                         const UIWindowContextDataPtr& hideData);
    void Base_HideAllWindow(bool includeFixed);
    void Base_DestroyWindow(std::type_index id, const std::string& className);
    void Base_DestroyAllWindow();
    void Base_ResetWindow(std::type_index id, const std::string& className,
                          const UIWindowContextDataPtr& data);
    std::vector<BaseWindow*> Base_GetAllShownWindows() const;
    BaseWindow* Base_GetCurrentTopWindow();
    BaseWindow* Base_GetCurrentFocusWindow() { return Base_GetCurrentTopWindow(); }
    bool _IsWindowShown(std::type_index id) const { return m_ShownWindowsDic.Contains(id); }

    // Every window created or adopted and not destroyed.
    size_t windowCount() const { return m_AllWindowsDic.size(); }

protected:
    // The component that runs the manager's jobs.
    virtual engine::Component* JobHost() = 0;

    // The per-frame step: the back key and OnInputKeyUpdate to the top window.
    void UpdateTopWindowInput();
    void ApplyWindowShowProperty(BaseWindow* window);
    void BeginInitWindow(BaseWindow* window);
    void EndInitWindow(BaseWindow* window, bool isExistOnInit);
    void AddWindow(BaseWindow* window);
    void AddShownWindow(BaseWindow* window);
    void MarkTopWindowDirty();
    void ClearWindowMaps();
    // Jobs on the manager: action after max(0, seconds) of scaled time, or in the next frame.
    void RunLater(float seconds, Callback action);
    void RunNextFrame(Callback action);

private:
    BaseWindow* CreateWindow(const UIWindowClass& cls);
    std::optional<std::string> GetPrefabPath(const UIWindowClass& cls) const;
    std::pair<bool, BaseWindow*> PrepareToShowWindow(const UIWindowClass& cls);
    bool PrepareToHideWindow(std::type_index id) const;
    void AdjustWindowDepth(BaseWindow* window);
    void AddColliderBgForWindow(BaseWindow* window);
    void DestroyWindowObject(BaseWindow* window);

    UIWindowMap m_AllWindowsDic;
    UIWindowMap m_ShownWindowsDic;
    bool m_CheckTopWindowFlag = true;
    engine::WeakRef<BaseWindow> m_TopWindowCache;
};

template <class T>
class BaseUIManager : public SceneSingleton<T>, public UIWindowManagerCore {
protected:
    engine::Component* JobHost() override { return this; }
    void Update() override { UpdateTopWindowInput(); }
    void OnDestroy() override {
        SceneSingleton<T>::OnDestroy();
        ClearWindowMaps();
    }
};

class UIManager : public BaseUIManager<UIManager> {
public:
    // ---- Showing. Animated means the window's IWindowAnimation is used when it has one.
    template <class W>
    W* ShowWindow(const UIWindowContextDataPtr& showData = nullptr) {
        return ShowWindow<W>(true, showData);
    }
    template <class W, class B>
    requires std::same_as<B, bool> W* ShowWindow(B animate,
                                                 const UIWindowContextDataPtr& showData = nullptr) {
        return dynamic_cast<W*>(Base_ShowWindow(ClassOf<W>(), animate, nullptr, showData));
    }
    template <class W>
    W* ShowWindow(Callback onComplete, const UIWindowContextDataPtr& showData = nullptr) {
        return dynamic_cast<W*>(
            Base_ShowWindow(ClassOf<W>(), true, std::move(onComplete), showData));
    }
    // By class name (a registered class); none for an unknown one.
    BaseWindow* ShowWindow(std::string_view className);
    // Shows W after max(0, delay) seconds of scaled time.
    template <class W>
    void ShowWindowDelay(float delay, const UIWindowContextDataPtr& showData = nullptr) {
        RunLater(delay, [this, showData] { ShowWindow<W>(showData); });
    }
    // The existing window; a missing one is created and shown (animated) with
    // autoCreateIfNotExist, a hidden one is shown with autoShowIfNotShown.
    template <class W>
    W* GetWindow(bool autoCreateIfNotExist, bool autoShowIfNotShown) {
        auto* window = dynamic_cast<W*>(Base_GetWindow(ClassOf<W>()));
        if (window == nullptr) {
            return autoCreateIfNotExist ? ShowWindow<W>() : nullptr;
        }
        if (!window->IsShown() && autoShowIfNotShown) {
            return ShowWindow<W>();
        }
        return window;
    }
    // Made ready (created, depth and mask) without being shown.
    template <class W>
    W* PreLoadWindow() {
        return dynamic_cast<W*>(Base_PreLoadWindow(ClassOf<W>()));
    }
    template <class W>
    bool IsWindowShown() const {
        return _IsWindowShown(typeid(W));
    }

    // ---- Hiding.
    template <class W, class B>
    requires std::same_as<B, bool>
    void HideWindow(B animate, const UIWindowContextDataPtr& hideData = nullptr) {
        Base_HideWindow(typeid(W), animate, nullptr, hideData);
    }
    template <class W>
    void HideWindow(Callback onComplete = nullptr,
                    const UIWindowContextDataPtr& hideData = nullptr) {
        Base_HideWindow(typeid(W), true, std::move(onComplete), hideData);
    }
    // By the window's own class; a missing window is ignored.
    void HideWindow(BaseWindow* window, bool animate,
                    const UIWindowContextDataPtr& hideData = nullptr);
    void HideWindow(BaseWindow* window, Callback onComplete,
                    const UIWindowContextDataPtr& hideData = nullptr);
    // Hides W (animated) and destroys it one frame after the hide completes.
    template <class W>
    void HideWindowAndDestroy() {
        HideWindow<W>([this] { RunNextFrame([this] { DestroyWindow<W>(); }); });
    }
    void HideAllWindow(bool includeFixed) { Base_HideAllWindow(includeFixed); }

    // ---- Destroying and resetting.
    template <class W>
    void DestroyWindow() {
        Base_DestroyWindow(typeid(W), engine::SimpleTypeName<W>());
    }
    void DestroyWindow(BaseWindow* window);
    void DestroyAllWindow() { Base_DestroyAllWindow(); }
    template <class W>
    void ResetWindow(const UIWindowContextDataPtr& data = nullptr) {
        Base_ResetWindow(typeid(W), engine::SimpleTypeName<W>(), data);
    }

    // ---- Queries.
    BaseWindow* GetCurrentTopWindow() { return Base_GetCurrentTopWindow(); }
    // None (an empty list) when no window is shown.
    std::vector<BaseWindow*> GetAllShownWindows() const { return Base_GetAllShownWindows(); }
    // The root canvas's size in canvas units; the screen size without a root canvas.
    engine::Vector2 GetCanvasActiveSize() const;
    engine::Canvas* Root() const { return m_uiRootCanvas.Get(); }
    UICamera* uiCamera() const { return m_uiCamera.Get(); }
    engine::Transform* uiRoot() const { return uiRootTrans.Get(); }

    engine::RectTransform* GetTargetWindowRoot(UIWindowType layer) override;
    int GetTargetWindowBaseDepth(UIWindowType layer) override;

protected:
    void Awake() override;
    void OnInit() override;
    void OnDestroy() override;

private:
    template <class W>
    static UIWindowClass ClassOf() {
        if (const UIWindowClass* entry = UIWindowRegistry::Find(typeid(W))) {
            return *entry;
        }
        return UIWindowRegistry::Describe<W>("");
    }

    void InitUIRoot();
    void InitUICamera();
    void InitWindowRoot();
    void InitExistWindows();
    // Lets GameUtil convert through the interface camera and read the canvas size.
    void ProvideGameUtilServices();

    struct WindowRootInfo {
        engine::WeakRef<engine::RectTransform> root;
        int startDepth = 1;
    };

    engine::WeakRef<engine::Transform> uiRootTrans;
    engine::WeakRef<engine::Canvas> m_uiRootCanvas;
    engine::WeakRef<UICamera> m_uiCamera;
    std::vector<std::pair<UIWindowType, WindowRootInfo>> m_WindowRootDic;
};

}  // namespace Game::UI
