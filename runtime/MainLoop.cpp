#include "runtime/MainLoop.h"

#include "engine/core/Scene.h"

namespace Game::Loop {

void MainLoop::Init() {
    if (m_Instance.Get()) {
        return;
    }
    m_Instance = engine::Scene::FindObjectOfType<MainLoop>();
    if (m_Instance.Get()) {
        return;
    }
    engine::GameObject* go = engine::GameObject::Create("[MainLoop]");
    go->SetHidden(true);
    m_Instance = go->AddComponent<MainLoop>();
}

MainLoop* MainLoop::instance() {
    if (!m_Instance.Get()) {
        std::lock_guard<std::mutex> lock(m_AsyncLock_Instance);
        Init();
    }
    return m_Instance.Get();
}

void MainLoop::DispatchMainQueue(Action action) {
    if (MainLoop* loop = instance()) {
        loop->Enqueue(std::move(action));
    }
}

void MainLoop::Enqueue(Action action) {
    if (!action) {
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_AsyncLock_FuncList);
    m_FuncQueue.push_back(std::move(action));
}

size_t MainLoop::QueuedCount() const {
    std::lock_guard<std::recursive_mutex> lock(m_AsyncLock_FuncList);
    return m_FuncQueue.size();
}

void MainLoop::Awake() {
    gameObject()->SetPersistent(true);
    m_Instance = this;
}

void MainLoop::Update() {
    std::lock_guard<std::recursive_mutex> lock(m_AsyncLock_FuncList);
    // The count is read again after every action, so actions queued by a running action
    // on this thread run in the same drain. An action that throws ends the drain; the
    // ones behind it stay queued for the next frame.
    while (!m_FuncQueue.empty()) {
        Action action = std::move(m_FuncQueue.front());
        m_FuncQueue.pop_front();
        if (action) {
            action();
        }
    }
}

}  // namespace Game::Loop
