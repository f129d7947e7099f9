/*
 * Creates, shows, hides and destroys the game's windows, with one registered window per class. One
 * map holds the known windows and another those shown, both keyed by the exact C++ type and
 * holding weak handles, so a window destroyed elsewhere is noticed through Gone and forgotten. A
 * show first goes through PrepareToShowWindow, which finds or creates the window and sets its
 * depth and mask, and then through the window's hooks; a hidden window is kept for its next show.
 * UIManager adds the scene side: the UI root, the camera and one parent object per window layer.
 */
#include "ui/framework/UIManager.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/common/GameUtil.h"
#include "runtime/CSObjectPool.h"
#include "runtime/Debuger.h"
#include "runtime/Format.h"
#include "runtime/ResourceManager.h"
#include "ui/framework/IWindowAnimation.h"
#include "ui/framework/UICamera.h"
#include "ui/framework/UIFrameworkTemplates.h"
#include "ui/framework/UITools.h"

namespace Game::UI {

namespace {

// A window whose object is destroyed or on its way out (destroyed this frame).
bool Gone(const BaseWindow* window) {
    // The order matters: each test makes the next call valid, from the null check to the object
    // whose pending state is read last.
    return window == nullptr || !window->IsAlive() || window->gameObject() == nullptr ||
           window->gameObject()->IsPendingDestroy();
}

std::string ClassName(const BaseWindow* window) {
    return window != nullptr ? engine::SimpleTypeName(typeid(*window)) : std::string();
}

// Needs a window that is not null, since typeid on a dereferenced null pointer throws
// std::bad_typeid. The result is the most derived type, and it must equal the type in the window's
// UIWindowClass, or lookups by class would miss what AddWindow stored.
std::type_index ClassId(const BaseWindow* window) {
    return std::type_index(typeid(*window));
}

// Wraps an animation's completion so that it runs at most once and never on a destroyed
// window.
std::function<void()> Completion(BaseWindow* window, std::function<void(BaseWindow*)> body) {
    // The flag is shared because std::function copies its target: all copies of the completion
    // together run the body once. It is set before the body runs, so a body that triggers the
    // completion again does nothing.
    auto fired = std::make_shared<bool>(false);
    engine::WeakRef<BaseWindow> weak(window);
    return [weak, fired, body = std::move(body)] {
        if (*fired) {
            return;
        }
        *fired = true;
        BaseWindow* w = weak.Get();
        if (Gone(w)) {
            return;
        }
        body(w);
    };
}

// The action is taken by value so that it lives in the coroutine's frame during the wait; a
// reference could dangle by the time the job resumes. A negative delay counts as 0.
engine::Routine WaitThenRun(float seconds, std::function<void()> action) {
    co_yield engine::WaitForSeconds{std::max(0.0f, seconds)};
    if (action) {
        action();
    }
}

engine::Routine NextFrameThenRun(std::function<void()> action) {
    co_yield nullptr;
    if (action) {
        action();
    }
}

}  // namespace

// ---- UIWindowMap ----------------------------------------------------------------------

int UIWindowMap::Slot(std::type_index id) const {
    // Freed slots have no id and are passed over.
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].id && *m_slots[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Null can mean two things: the class has no entry, or it has one whose window was destroyed.
BaseWindow* UIWindowMap::Find(std::type_index id) const {
    const int slot = Slot(id);
    return slot >= 0 ? m_slots[static_cast<size_t>(slot)].window.Get() : nullptr;
}

// An id that is present is refused even when its window is dead, so a stale entry has to be
// removed before a new window of that class can be added.
bool UIWindowMap::Add(std::type_index id, BaseWindow* window) {
    if (Slot(id) >= 0) {
        return false;
    }
    Entry entry{id, engine::WeakRef<BaseWindow>(window)};
    // The slot freed last is used first. With A, B and C in slots 0, 1 and 2, removing A and then
    // B leaves 0 and 1 free, and a new D goes into slot 1. Entries then lists D before C, so its
    // order is not the order of adding.
    if (!m_free.empty()) {
        m_slots[static_cast<size_t>(m_free.back())] = std::move(entry);
        m_free.pop_back();
    } else {
        m_slots.push_back(std::move(entry));
    }
    ++m_count;
    return true;
}

bool UIWindowMap::Remove(std::type_index id) {
    const int slot = Slot(id);
    if (slot < 0) {
        return false;
    }
    // The slot is emptied, not erased: erasing would shift the later entries and make the indexes
    // kept in m_free wrong.
    m_slots[static_cast<size_t>(slot)] = Entry{};
    m_free.push_back(slot);
    --m_count;
    return true;
}

void UIWindowMap::Clear() {
    m_slots.clear();
    // Must go together with the slots, or the next Add would write to an index the empty vector no
    // longer has.
    m_free.clear();
    m_count = 0;
}

// Returns a snapshot, so a caller may change the map, or run hooks that do, while it walks the
// list. The window of a pair is null when it was destroyed, so callers test it with Gone.
std::vector<std::pair<std::type_index, BaseWindow*>> UIWindowMap::Entries() const {
    std::vector<std::pair<std::type_index, BaseWindow*>> out;
    out.reserve(m_count);
    for (const Entry& e : m_slots) {
        if (e.id) {
            out.emplace_back(*e.id, e.window.Get());
        }
    }
    return out;
}

// ---- UIWindowManagerCore --------------------------------------------------------------

engine::GameObject* UIWindowManagerCore::LoadPrefab(const std::string& prefabPath) {
    ResourceManager* resources = ResourceManager::Instance();
    return resources != nullptr ? resources->Load<engine::GameObject>(prefabPath) : nullptr;
}

BaseWindow* UIWindowManagerCore::Base_GetWindow(const UIWindowClass& cls) const {
    BaseWindow* window = m_AllWindowsDic.Find(cls.type);
    return Gone(window) ? nullptr : window;
}

// Gives no path when path attributes are switched off or the class has none; only the second case
// is logged.
std::optional<std::string> UIWindowManagerCore::GetPrefabPath(const UIWindowClass& cls) const {
    if (!UIResourceDefine::usePathAttribute) {
        return std::nullopt;
    }
    if (cls.prefabPath.empty()) {
        Debuger::LogError(
            Format("can't get windowPrefabPath from Attribute! windowId = {0}", cls.name));
        return std::nullopt;
    }
    return cls.prefabPath;
}

BaseWindow* UIWindowManagerCore::CreateWindow(const UIWindowClass& cls) {
    std::optional<std::string> path = GetPrefabPath(cls);
    engine::GameObject* prefab = nullptr;
    if (path) {
        prefab = LoadPrefab(*path);
        if (prefab == nullptr) {
            Debuger::LogError(Format("Loaded window prefab is null! window = {0}, prefabPath = {1}",
                                     cls.name, *path));
        }
    }
    // Without a binder the instance could not become a window, so nothing is instantiated.
    if (prefab == nullptr || !cls.bind) {
        return nullptr;
    }
    engine::GameObject* instance = engine::Instantiate(prefab);
    if (instance == nullptr) {
        return nullptr;
    }
    BaseWindow* window = cls.bind(instance);
    if (window == nullptr) {
        // No window component came out of the binding, so no map would ever track this instance.
        // It is removed at once.
        engine::DestroyImmediate(instance);
        return nullptr;
    }
    // During Init a new window is in neither map and has not been placed under its layer root.
    // Code that needs either belongs in InitEnd, which runs after both steps.
    BeginInitWindow(window);
    EndInitWindow(window, false);
    return window;
}

void UIWindowManagerCore::BeginInitWindow(BaseWindow* window) {
    window->Init();
}

void UIWindowManagerCore::EndInitWindow(BaseWindow* window, bool isExistOnInit) {
    engine::RectTransform* root = GetTargetWindowRoot(window->WindowProperty().windowType);
    UITools::AddChildToTarget(root, window->transform(), !isExistOnInit, false);
    AddWindow(window);
    window->InitEnd();
}

void UIWindowManagerCore::AddWindow(BaseWindow* window) {
    // On a duplicate the map keeps the first window. The second is logged and cannot be found by
    // class.
    if (!m_AllWindowsDic.Add(ClassId(window), window)) {
        Debuger::LogError(Format("UIManager : a window of this class exists already! window = {0}",
                                 ClassName(window)));
    }
}

void UIWindowManagerCore::AddShownWindow(BaseWindow* window) {
    m_ShownWindowsDic.Add(ClassId(window), window);
}

// To be called when a live window joins or leaves the shown set; otherwise
// Base_GetCurrentTopWindow would go on answering from its cache.
void UIWindowManagerCore::MarkTopWindowDirty() {
    m_CheckTopWindowFlag = true;
    m_TopWindowCache.Reset();
}

void UIWindowManagerCore::ClearWindowMaps() {
    m_ShownWindowsDic.Clear();
    m_AllWindowsDic.Clear();
    MarkTopWindowDirty();
}

// The flag tells the caller whether to go on with the show. False with a window means that it is
// shown already or locked, and false with null means that it could not be created.
std::pair<bool, BaseWindow*> UIWindowManagerCore::PrepareToShowWindow(const UIWindowClass& cls) {
    if (m_ShownWindowsDic.Contains(cls.type)) {
        BaseWindow* shown = m_ShownWindowsDic.Find(cls.type);
        if (!Gone(shown)) {
            return {false, shown};
        }
    }
    BaseWindow* window = m_AllWindowsDic.Find(cls.type);
    if (Gone(window)) {
        // Destroyed behind the manager's back: forget it, so that a new one can be made.
        m_AllWindowsDic.Remove(cls.type);
        m_ShownWindowsDic.Remove(cls.type);
        window = CreateWindow(cls);
        if (window == nullptr) {
            Debuger::LogError(Format("CreateWindow() failed! window = {0}", cls.name));
            return {false, nullptr};
        }
    } else if (window->IsLock()) {
        // A locked window is not shown, but the caller still gets it.
        return {false, window};
    }
    // Runs for reused windows as well as new ones, so each show works out the depth again.
    ApplyWindowShowProperty(window);
    return {true, window};
}

void UIWindowManagerCore::ApplyWindowShowProperty(BaseWindow* window) {
    AdjustWindowDepth(window);
    AddColliderBgForWindow(window);
}

void UIWindowManagerCore::AdjustWindowDepth(BaseWindow* window) {
    const UIWindowType layer = window->WindowProperty().windowType;
    engine::RectTransform* root = GetTargetWindowRoot(layer);
    if (root == nullptr) {
        return;
    }
    const int base = GetTargetWindowBaseDepth(layer);
    // The window goes one above the highest panel in its layer, but never below the layer's base.
    // With a base of 100, a highest panel at 104 gives 105, and a highest panel at 0 gives 100.
    const int maxUnder = UITools::GetTargetMaxPanelDepth(root->gameObject(), false);
    const int depth = std::max(maxUnder + 1, base);
    // An unchanged depth is not written to the panels again.
    if (depth != window->MinPanelDepth()) {
        UITools::SetTargetMinPanelDepth(window->gameObject(), depth);
        window->SetMinPanelDepth(depth);
    }
}

void UIWindowManagerCore::AddColliderBgForWindow(BaseWindow* window) {
    const UIWindowProperty& property = window->WindowProperty();
    // This runs on each show, and the test keeps a window from getting a second mask.
    if (window->HasColliderBg() || property.bgMaskMode == UIWindowBgMaskMode::None) {
        return;
    }
    bool isNew = false;
    engine::GameObject* mask = UITools::AddBgColliderToTarget(
        window->gameObject(), property.bgMaskMode == UIWindowBgMaskMode::Normal, isNew,
        property.bgMaskAlpha);
    if (mask == nullptr) {
        Debuger::LogError(
            Format("AddColliderBgForWindow() failed! window = {0}", ClassName(window)));
        return;
    }
    // The hook is meant for a mask made just now, not for one that was found on the window.
    if (isNew) {
        window->AfterAddBgMask(mask);
    }
}

BaseWindow* UIWindowManagerCore::Base_PreLoadWindow(const UIWindowClass& cls) {
    auto [ok, window] = PrepareToShowWindow(cls);
    // The flag is false for a window that is already shown, so preloading an open window does not
    // hide it. A preloaded window gets its depth and mask but no show hooks, and it does not enter
    // the shown set.
    if (ok && window != nullptr) {
        window->gameObject()->SetActive(false);
    }
    return window;
}

BaseWindow* UIWindowManagerCore::Base_ShowWindow(const UIWindowClass& cls, bool animate,
                                                 Callback onComplete,
                                                 const UIWindowContextDataPtr& showData) {
    auto [ok, window] = PrepareToShowWindow(cls);
    // Nothing is shown in this case, so onComplete is not called either, even when the window is
    // already open.
    if (!ok) {
        return window;
    }
    // BeforeShow runs before the object is activated, so a window that was hidden is still
    // inactive in it, and _Internal_OnShow runs once it is active.
    window->BeforeShow(showData);
    window->gameObject()->SetActive(true);
    window->_Internal_OnShow(showData);
    if (Gone(window)) {
        return nullptr;  // closed by its own hooks
    }
    // A window that does not implement IWindowAnimation takes the immediate path even when animate
    // is true.
    auto* animation = animate ? dynamic_cast<IWindowAnimation*>(window) : nullptr;
    if (animation != nullptr) {
        // In the shown set before the animation starts, so that one which completes at once
        // finds the window where a later completion would.
        AddShownWindow(window);
        MarkTopWindowDirty();
        // AfterShow and the caller's callback wait for the end of the animation. The lambda holds
        // its own copies of both values because this call has returned by then, and it skips the
        // callback when AfterShow destroys the window.
        animation->EnterAnimation(showData,
                                  Completion(window, [showData, onComplete](BaseWindow* w) {
                                      w->AfterShow(showData);
                                      if (onComplete && !Gone(w)) {
                                          onComplete();
                                      }
                                  }));
    } else {
        window->AfterShow(showData);
        // AfterShow may destroy the window; adding it afterwards would put a dead entry into the
        // shown set.
        if (Gone(window)) {
            return nullptr;
        }
        AddShownWindow(window);
        MarkTopWindowDirty();
        if (onComplete) {
            onComplete();
        }
    }
    // With an animation this is raised once the animation has been started, not when it ends.
    onWindowShowImmediate.Raise(window);
    return window;
}

bool UIWindowManagerCore::PrepareToHideWindow(std::type_index id) const {
    if (!m_ShownWindowsDic.Contains(id)) {
        return false;
    }
    BaseWindow* window = m_AllWindowsDic.Find(id);
    // A window that no longer exists answers true, so that Base_HideWindow goes on and drops its
    // stale entry.
    return window == nullptr || !window->IsLock();
}

void UIWindowManagerCore::Base_HideWindow(std::type_index id, bool animate, Callback onComplete,
                                          const UIWindowContextDataPtr& hideData) {
    if (!PrepareToHideWindow(id)) {
        return;
    }
    BaseWindow* window = m_ShownWindowsDic.Find(id);
    // There is nothing left to run hooks on, so the entry is dropped without hooks, event or
    // callback.
    if (Gone(window)) {
        m_ShownWindowsDic.Remove(id);
        MarkTopWindowDirty();
        return;
    }
    window->BeforeHide(hideData);
    // Shared by both paths below. _Internal_OnHide sees the object still active, AfterHide sees it
    // inactive, and the result says whether the window outlived its hooks, which decides whether
    // onComplete runs.
    auto finish = [hideData](BaseWindow* w) {
        w->_Internal_OnHide(hideData);
        if (Gone(w)) {
            return false;
        }
        w->gameObject()->SetActive(false);
        w->AfterHide(hideData);
        return !Gone(w);
    };
    auto* animation = animate ? dynamic_cast<IWindowAnimation*>(window) : nullptr;
    if (animation != nullptr && !Gone(window)) {
        // Taken out before the animation starts: while the window moves out it can no longer be
        // the top window, and a second hide stops at PrepareToHideWindow.
        m_ShownWindowsDic.Remove(id);
        MarkTopWindowDirty();
        animation->ExitAnimation(hideData, Completion(window, [finish, onComplete](BaseWindow* w) {
                                     if (finish(w) && onComplete) {
                                         onComplete();
                                     }
                                 }));
    } else {
        // BeforeHide may have destroyed the window, and then finish must not run. On this path the
        // entry is removed after the hooks, so they still find the window in the shown set.
        const bool alive = !Gone(window) && finish(window);
        m_ShownWindowsDic.Remove(id);
        MarkTopWindowDirty();
        if (alive && onComplete) {
            onComplete();
        }
    }
    onWindowHideImmediate.Raise(window);
}

// Runs the hide hooks directly on each window. Unlike Base_HideWindow it plays no exit animation,
// does not look at locks and does not raise onWindowHideImmediate.
void UIWindowManagerCore::Base_HideAllWindow(bool includeFixed) {
    if (m_ShownWindowsDic.empty()) {
        return;
    }
    // The list is borrowed from a pool and has to go back with Push on the way out.
    std::vector<std::type_index>* dropped = ListPool<std::type_index>::Pop();
    for (const auto& [id, window] : m_ShownWindowsDic.Entries()) {
        if (Gone(window)) {
            dropped->push_back(id);
            continue;
        }
        // Fixed windows stay on screen and in the shown set unless the caller includes them.
        if (window->WindowProperty().windowType == UIWindowType::Fixed && !includeFixed) {
            continue;
        }
        window->BeforeHide(nullptr);
        window->_Internal_OnHide(nullptr);
        if (!Gone(window)) {
            window->gameObject()->SetActive(false);
            window->AfterHide(nullptr);
        }
        dropped->push_back(id);
    }
    // Entries go only after the hooks of all windows have run.
    for (const std::type_index& id : *dropped) {
        m_ShownWindowsDic.Remove(id);
    }
    ListPool<std::type_index>::Push(dropped);
    MarkTopWindowDirty();
}

void UIWindowManagerCore::DestroyWindowObject(BaseWindow* window) {
    // Listeners are told while the window is still whole. One of them may destroy it, hence the
    // test that follows.
    onWindowDestroyImmediate.Raise(window);
    if (Gone(window)) {
        return;
    }
    // Destroy takes effect later, so the window is first taken out of its layer. Depth searches
    // under the layer root then no longer count its panels.
    window->transform()->SetParent(nullptr, false);
    engine::Destroy(window->gameObject());
}

// The class name is passed in for the log, because a window that is gone can no longer give its
// own.
void UIWindowManagerCore::Base_DestroyWindow(std::type_index id, const std::string& className) {
    BaseWindow* window = m_AllWindowsDic.Find(id);
    if (Gone(window)) {
        m_AllWindowsDic.Remove(id);
        m_ShownWindowsDic.Remove(id);
        Debuger::Log(Format("the window is not exist, can't destroy it! window = {0}", className));
        return;
    }
    // Both maps forget the window before its destroy event is raised, so a listener that shows the
    // same class gets a new window and not the one on its way out.
    m_ShownWindowsDic.Remove(id);
    m_AllWindowsDic.Remove(id);
    MarkTopWindowDirty();
    DestroyWindowObject(window);
}

void UIWindowManagerCore::Base_DestroyAllWindow() {
    if (m_AllWindowsDic.empty()) {
        return;
    }
    std::vector<std::type_index>* ids = ListPool<std::type_index>::Pop();
    std::vector<BaseWindow*>* windows = ListPool<BaseWindow*>::Pop();
    for (const auto& [id, window] : m_AllWindowsDic.Entries()) {
        // Stale entries are only forgotten, while live windows are also destroyed unless they are
        // marked dontDestroy.
        if (Gone(window)) {
            ids->push_back(id);
        } else if (!window->WindowProperty().dontDestroy) {
            ids->push_back(id);
            windows->push_back(window);
        }
    }
    for (const std::type_index& id : *ids) {
        m_AllWindowsDic.Remove(id);
        m_ShownWindowsDic.Remove(id);
    }
    MarkTopWindowDirty();
    // Weak handles: a destroy callback may itself destroy another collected window.
    std::vector<engine::WeakRef<BaseWindow>> doomed(windows->begin(), windows->end());
    // From here on only the weak copies are read, so the pooled lists go back before callbacks run
    // that may want lists of their own.
    ListPool<std::type_index>::Push(ids);
    ListPool<BaseWindow*>::Push(windows);
    for (const auto& weak : doomed) {
        if (BaseWindow* w = weak.Get()) {
            DestroyWindowObject(w);
        }
    }
}

void UIWindowManagerCore::Base_ResetWindow(std::type_index id, const std::string& className,
                                           const UIWindowContextDataPtr& data) {
    BaseWindow* window = m_AllWindowsDic.Find(id);
    if (Gone(window)) {
        Debuger::Log(Format("the window is not exist, can't reset it! window = {0}", className));
        return;
    }
    window->ResetWindow(data);
}

std::vector<BaseWindow*> UIWindowManagerCore::Base_GetAllShownWindows() const {
    std::vector<BaseWindow*> out;
    for (const auto& [id, window] : m_ShownWindowsDic.Entries()) {
        if (!Gone(window)) {
            out.push_back(window);
        }
    }
    return out;
}

BaseWindow* UIWindowManagerCore::Base_GetCurrentTopWindow() {
    // A null cache is a valid answer when no window can be on top. WasDestroyed tells that case
    // from a cached window that has died since, which calls for a new search.
    if (!m_CheckTopWindowFlag) {
        BaseWindow* cached = m_TopWindowCache.Get();
        if (!m_TopWindowCache.WasDestroyed() && (cached == nullptr || !Gone(cached))) {
            return cached;
        }
    }
    BaseWindow* top = nullptr;
    for (const auto& [id, window] : m_ShownWindowsDic.Entries()) {
        if (Gone(window) || !window->WindowProperty().allowBecomeTopWindow) {
            continue;
        }
        // Only a greater depth wins, so among equals the first in slot order stays: with depths
        // 100, 105 and 105 the second window is the top one.
        if (top == nullptr || window->MinPanelDepth() > top->MinPanelDepth()) {
            top = window;
        }
    }
    m_TopWindowCache = top;
    m_CheckTopWindowFlag = false;
    return top;
}

void UIWindowManagerCore::UpdateTopWindowInput() {
    if (BaseWindow* top = Base_GetCurrentFocusWindow()) {
        top->InputKeyUpdate();
    }
}

// Without a job host the action is dropped and never runs.
void UIWindowManagerCore::RunLater(float seconds, Callback action) {
    if (engine::Component* host = JobHost()) {
        host->StartJob(WaitThenRun(seconds, std::move(action)));
    }
}

void UIWindowManagerCore::RunNextFrame(Callback action) {
    if (engine::Component* host = JobHost()) {
        host->StartJob(NextFrameThenRun(std::move(action)));
    }
}

// ---- UIManager ------------------------------------------------------------------------

void UIManager::Awake() {
    gameObject()->SetPersistent(true);
    // Component names and the template loader have to be in place before InitUIRoot loads the root
    // prefab.
    UIFrameworkTemplates::Register();
    BaseUIManager<UIManager>::Awake();
}

// The order is fixed by what each step reads. The camera search needs the root, and placing
// existing windows needs the layer table, without which GetTargetWindowRoot answers null.
void UIManager::OnInit() {
    InitUIRoot();
    InitUICamera();
    InitWindowRoot();
    InitExistWindows();
    if (engine::Transform* root = uiRootTrans.Get()) {
        root->gameObject()->SetPersistent(true);
    }
    ProvideGameUtilServices();
}

void UIManager::ProvideGameUtilServices() {
    // Starts from the services already set, so that entries other than the two replaced here are
    // kept.
    Tintwork::GameUtilServices services = Tintwork::GameUtil::Services();
    services.uiCamera = []() -> std::optional<Tintwork::CameraView> {
        // The manager is looked up on each call instead of being captured, and without creating
        // one. A call after the manager is gone therefore gives no value instead of using a dead
        // pointer.
        UIManager* manager = InstanceNotAutoCreate();
        UICamera* uiCamera = manager != nullptr ? manager->uiCamera() : nullptr;
        engine::Camera* camera = uiCamera != nullptr ? uiCamera->currentCamera() : nullptr;
        if (camera == nullptr) {
            return std::nullopt;
        }
        Tintwork::CameraView view;
        view.position = camera->transform()->position();
        view.rotation = camera->transform()->rotation();
        view.orthographic = camera->orthographic();
        view.orthographicSize = camera->orthographicSize();
        view.fieldOfView = camera->fieldOfView();
        view.pixelWidth = static_cast<float>(camera->pixelWidth());
        view.pixelHeight = static_cast<float>(camera->pixelHeight());
        return view;
    };
    services.uiCanvasSize = []() -> std::optional<engine::Vector2> {
        UIManager* manager = InstanceNotAutoCreate();
        if (manager == nullptr) {
            return std::nullopt;
        }
        return manager->GetCanvasActiveSize();
    };
    Tintwork::GameUtil::SetServices(std::move(services));
}

void UIManager::OnDestroy() {
    BaseUIManager<UIManager>::OnDestroy();
    m_WindowRootDic.clear();
}

// Tries an object named "UI Root" first, then the parent of a suitable root canvas in the scene,
// and last the root prefab. When none of them works it throws, since no window could be placed.
void UIManager::InitUIRoot() {
    if (uiRootTrans) {
        return;
    }
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    if (root == nullptr) {
        for (engine::Canvas* canvas : engine::Scene::FindObjectsOfType<engine::Canvas>()) {
            // The canvas's parent is what serves as the UI root, so a root canvas at the top of
            // the scene is of no use.
            if (!canvas->isRootCanvas() || canvas->transform()->parent() == nullptr) {
                continue;
            }
            const auto& excluded = UIResourceDefine::excludeTagsForUIRoot;
            if (std::find(excluded.begin(), excluded.end(), canvas->gameObject()->tag()) !=
                excluded.end()) {
                continue;
            }
            root = canvas->transform()->parent()->gameObject();
            break;
        }
    }
    if (root == nullptr) {
        if (engine::GameObject* prefab = LoadPrefab(UIResourceDefine::uiRootPrefabPath)) {
            root = engine::Instantiate(prefab);
            if (root != nullptr) {
                // Gives the instance the name that the search above looks for.
                root->SetName("UI Root");
            }
        }
    }
    if (root == nullptr) {
        throw std::runtime_error("UIManager : Can not find UIRoot!");
    }
    uiRootTrans = root->transform();
    // Only direct children are looked at, and the first one with a canvas is taken.
    for (engine::Transform* child : root->transform()->children()) {
        if (auto* canvas = child->gameObject()->GetComponent<engine::Canvas>()) {
            m_uiRootCanvas = canvas;
            break;
        }
    }
    if (!m_uiRootCanvas) {
        throw std::runtime_error("UIManager : Can not find Canvas Root!");
    }
}

void UIManager::InitUICamera() {
    engine::Transform* root = uiRootTrans.Get();
    if (root == nullptr) {
        return;
    }
    if (engine::Transform* named = root->Find("UICamera")) {
        engine::GameObject* go = named->gameObject();
        m_uiCamera = go->GetComponent<UICamera>();
        // The shipped root template is plain engine content; the camera object gets its
        // interface component here.
        if (!m_uiCamera && go->GetComponent<engine::Camera>() != nullptr) {
            m_uiCamera = go->AddComponent<UICamera>();
        }
    }
    // Falls back to the first direct child that carries a UICamera. When there is none, m_uiCamera
    // stays empty and the camera service answers with no value.
    if (!m_uiCamera) {
        for (engine::Transform* child : root->children()) {
            if (auto* camera = child->gameObject()->GetComponent<UICamera>()) {
                m_uiCamera = camera;
                break;
            }
        }
    }
}

void UIManager::InitWindowRoot() {
    m_WindowRootDic.clear();
    for (const UIWindowTypeInfo& info : kUIWindowTypes) {
        WindowRootInfo root;
        // The numeric value of the window type is also the base depth of its layer, so changing
        // the enum's numbers changes which layer lies on top. The root objects are made later, on
        // first use.
        root.startDepth = static_cast<int>(info.type);
        m_WindowRootDic.emplace_back(info.type, root);
    }
}

void UIManager::InitExistWindows() {
    if (!m_uiRootCanvas || !uiRootTrans) {
        return;
    }
    for (BaseWindow* window :
         uiRootTrans->gameObject()->GetComponentsInChildren<BaseWindow>(true)) {
        BeginInitWindow(window);
        EndInitWindow(window, true);
        // Inactive windows get their depth and mask on their first show, through
        // PrepareToShowWindow.
        if (window->gameObject()->activeSelf()) {
            ApplyWindowShowProperty(window);
        }
    }
}

engine::RectTransform* UIManager::GetTargetWindowRoot(UIWindowType layer) {
    auto it = std::find_if(m_WindowRootDic.begin(), m_WindowRootDic.end(),
                           [layer](const auto& entry) { return entry.first == layer; });
    if (it == m_WindowRootDic.end()) {
        return nullptr;
    }
    WindowRootInfo& info = it->second;
    // Made on first use, and made again if the layer object was destroyed, since the reference is
    // weak. Without a canvas the answer stays null.
    if (!info.root && m_uiRootCanvas) {
        std::string name;
        for (const UIWindowTypeInfo& t : kUIWindowTypes) {
            if (t.type == layer) {
                name = std::string(t.name) + "Root";
            }
        }
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* rect = go->AddComponent<engine::RectTransform>();
        UITools::AddChildToTarget(m_uiRootCanvas->transform(), rect, true, true);
        UITools::FillInCanvas(rect);
        info.root = rect;
    }
    return info.root.Get();
}

int UIManager::GetTargetWindowBaseDepth(UIWindowType layer) {
    for (const auto& [type, info] : m_WindowRootDic) {
        if (type == layer) {
            return info.startDepth;
        }
    }
    // Used for a layer that is not in the table.
    return 1;
}

BaseWindow* UIManager::ShowWindow(std::string_view className) {
    const UIWindowClass* cls = UIWindowRegistry::FindByName(className);
    // A name the registry does not know gives null, without a log entry.
    return cls != nullptr ? Base_ShowWindow(*cls, true, nullptr, nullptr) : nullptr;
}

void UIManager::HideWindow(BaseWindow* window, bool animate,
                           const UIWindowContextDataPtr& hideData) {
    // ClassId dereferences the window, so a null or destroyed one has to be turned away first.
    if (!Gone(window)) {
        Base_HideWindow(ClassId(window), animate, nullptr, hideData);
    }
}

void UIManager::HideWindow(BaseWindow* window, Callback onComplete,
                           const UIWindowContextDataPtr& hideData) {
    if (!Gone(window)) {
        // This overload has no animate flag and asks for the exit animation every time.
        Base_HideWindow(ClassId(window), true, std::move(onComplete), hideData);
    }
}

void UIManager::DestroyWindow(BaseWindow* window) {
    if (!Gone(window)) {
        Base_DestroyWindow(ClassId(window), ClassName(window));
    }
}

engine::Vector2 UIManager::GetCanvasActiveSize() const {
    if (engine::Canvas* canvas = m_uiRootCanvas.Get()) {
        const engine::Rect px = canvas->pixelRect();
        const float scale = canvas->scaleFactor();
        // Converts pixels to canvas units: 1080 x 2400 pixels at a scale of 1.5 give 720 x 1600.
        // Without a canvas the screen size is returned in plain pixels.
        return {px.width / scale, px.height / scale};
    }
    return {static_cast<float>(engine::Application::screenWidth()),
            static_cast<float>(engine::Application::screenHeight())};
}

}  // namespace Game::UI
