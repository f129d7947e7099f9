#pragma once
// MainLoop: hands actions from any thread to the main thread.
//
// Any thread queues an action; once a frame the main thread runs every queued action in
// order, holding the queue lock, and leaves the queue empty. A worker that queues during
// the drain waits for it to end and its action runs next frame; an action that queues
// another from the main thread sees it run in the same drain. Workers must queue only
// after releasing their own locks, or a drained action taking that lock would deadlock.

#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/GameObject.h"

namespace Game::Loop {

class MainLoop : public engine::Component {
public:
    using Action = std::function<void()>;

    MainLoop() = default;

    // Main thread, at start-up before any worker exists: makes sure "[MainLoop]" exists.
    static void Init();
    static MainLoop* instance();
    static void DispatchMainQueue(Action action);

    void Enqueue(Action action);
    size_t QueuedCount() const;

protected:
    void Awake() override;
    void Update() override;

private:
    static inline engine::WeakRef<MainLoop> m_Instance;
    static inline std::mutex m_AsyncLock_Instance;
    mutable std::recursive_mutex m_AsyncLock_FuncList;
    std::deque<Action> m_FuncQueue;
};

}  // namespace Game::Loop
