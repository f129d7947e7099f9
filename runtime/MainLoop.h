#pragma once
// MainLoop: hands actions from any thread to the main thread.
//
// Any thread queues an action; once a frame the main thread runs every queued action in
// order, holding the queue lock, and leaves the queue empty. A worker that queues during
// the drain waits for it to end and its action runs next frame; an action that queues
// another from the main thread sees it run in the same drain. Workers must queue only
// after releasing their own locks, or a drained action taking that lock would deadlock.
//
// The instance is published under its own lock when it wakes and withdrawn when it is
// destroyed, so any thread may read it. Only the main thread (the one that made it) makes
// it; a worker that finds none gets none, and its action is dropped with an error line.
// The queue outlives its component while a worker still holds it, so a worker never
// touches a destroyed component.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/GameObject.h"

namespace Game::Loop {

class MainLoop : public engine::Component {
public:
    using Action = std::function<void()>;

    MainLoop() = default;

    // Main thread, at start-up before any worker exists: makes sure "[MainLoop]" exists.
    static void Init();
    // Any thread: the live instance; none from a worker when there is none yet.
    static MainLoop* instance();
    // Any thread: queues the action for the next drain.
    static void DispatchMainQueue(Action action);

    void Enqueue(Action action);
    size_t QueuedCount() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Queue {
        mutable std::recursive_mutex lock;
        std::deque<Action> actions;
    };

    struct Published {
        MainLoop* loop = nullptr;
        std::shared_ptr<Queue> queue;
    };
    // The published instance and its queue; on the main thread they are made first when
    // there are none.
    static Published Live();
    static bool OnMainThread();

    std::shared_ptr<Queue> m_queue = std::make_shared<Queue>();

    // Guards the three below; never held while an action runs or a queue lock is taken.
    static inline std::mutex s_lock;
    static inline MainLoop* s_instance = nullptr;
    static inline std::shared_ptr<Queue> s_queue;
    static inline std::thread::id s_mainThread;
};

}  // namespace Game::Loop
