#include "runtime/MainLoop.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Game::Loop {

bool MainLoop::OnMainThread() {
    std::lock_guard<std::mutex> lock(s_lock);
    return s_mainThread == std::thread::id() || s_mainThread == std::this_thread::get_id();
}

void MainLoop::Init() {
    if (!OnMainThread()) {
        return;  // scene objects are made on the main thread only
    }
    {
        std::lock_guard<std::mutex> lock(s_lock);
        if (s_instance != nullptr) {
            return;
        }
    }
    if (MainLoop* found = engine::Scene::FindObjectOfType<MainLoop>()) {
        std::lock_guard<std::mutex> lock(s_lock);
        s_instance = found;
        s_queue = found->m_queue;
        return;
    }
    engine::GameObject* go = engine::GameObject::Create("[MainLoop]");
    go->SetHidden(true);
    go->AddComponent<MainLoop>();  // Awake publishes it
}

MainLoop::Published MainLoop::Live() {
    {
        std::lock_guard<std::mutex> lock(s_lock);
        if (s_instance != nullptr) {
            return {s_instance, s_queue};
        }
    }
    if (!OnMainThread()) {
        return {};
    }
    Init();
    std::lock_guard<std::mutex> lock(s_lock);
    return {s_instance, s_queue};
}

MainLoop* MainLoop::instance() {
    return Live().loop;
}

void MainLoop::DispatchMainQueue(Action action) {
    if (!action) {
        return;
    }
    const std::shared_ptr<Queue> queue = Live().queue;
    if (!queue) {
        engine::Log::Error("MainLoop: an action from another thread was dropped: no main loop");
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(queue->lock);
    queue->actions.push_back(std::move(action));
}

void MainLoop::Enqueue(Action action) {
    if (!action) {
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_queue->lock);
    m_queue->actions.push_back(std::move(action));
}

size_t MainLoop::QueuedCount() const {
    std::lock_guard<std::recursive_mutex> lock(m_queue->lock);
    return m_queue->actions.size();
}

void MainLoop::Awake() {
    gameObject()->SetPersistent(true);
    std::lock_guard<std::mutex> lock(s_lock);
    s_instance = this;
    s_queue = m_queue;
    s_mainThread = std::this_thread::get_id();
}

void MainLoop::OnDestroy() {
    std::lock_guard<std::mutex> lock(s_lock);
    if (s_instance == this) {
        s_instance = nullptr;
        s_queue.reset();
    }
}

void MainLoop::Update() {
    std::lock_guard<std::recursive_mutex> lock(m_queue->lock);
    // The count is read again after every action, so actions queued by a running action
    // on this thread run in the same drain. An action that throws ends the drain; the
    // ones behind it stay queued for the next frame.
    while (!m_queue->actions.empty()) {
        Action action = std::move(m_queue->actions.front());
        m_queue->actions.pop_front();
        action();
    }
}

}  // namespace Game::Loop
