#pragma once
// A task runner: one worker thread, a locked queue of waiting tasks and a locked queue of
// completion actions that the main thread runs once a frame (FrameStep).
//
// The runner's scene component calls OnCreated when its object is created, FrameStep once a
// frame and OnDestroyed when its object is destroyed. OnDestroyed stops the worker, force-stops
// the running task and joins the thread; waiting tasks are dropped without completion.
//
// An idle worker wakes when a task is added (and at the latest every 70 ms); tasks run one
// after another in the order they were added. Every failure of a task's Run is caught and ends that task with a failure
// result, so the worker never dies and the owner always gets its completion.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Task.h"

namespace Tintwork {

class BaseTaskManager {
public:
    using TaskPtr = std::shared_ptr<Task>;
    using Action = std::function<void()>;

    static constexpr std::chrono::milliseconds kIdlePoll{70};

    BaseTaskManager() = default;
    virtual ~BaseTaskManager();
    BaseTaskManager(const BaseTaskManager&) = delete;
    BaseTaskManager& operator=(const BaseTaskManager&) = delete;

    // Life-cycle steps of the runner's scene object.
    virtual void OnCreated() {}
    virtual void OnDestroyed();
    // Once a frame on the main thread: runs and clears the completion queue.
    virtual void FrameStep();

    // Main thread. Starts the worker on the first task; a null task is ignored.
    void AddTask(TaskPtr task);
    // Any thread. Queues an action for the next FrameStep; a null action is ignored.
    void DispatchMainLoop(Action action);

    TaskPtr DequeueTask();
    size_t GetTaskQueueCount();
    std::string GetCurrentRunningTaskName();
    bool IsWorkerStarted() const { return m_IsInit; }

private:
    void CheckInit();
    void RunTask();
    void RunOne(const TaskPtr& task);

    std::mutex m_MainLoopQueueLock;
    std::deque<Action> m_MainDispatchQueue;

    std::mutex m_TaskQueueLock;
    std::deque<TaskPtr> m_TaskQueue;

    std::mutex m_currentLock;
    TaskPtr m_CurrentRunningTask;
    std::string m_CurrentRunningTaskName;

    std::thread m_RunThread;
    bool m_IsInit = false;
    std::atomic<bool> m_Start{false};
    bool m_destroyed = false;

    // Only wakes the idle sleep at shutdown, so the join is prompt.
    std::mutex m_sleepLock;
    std::condition_variable m_sleepSignal;
};

// The runner of picture analysis (for painting and for replay).
class PaintTaskManager : public BaseTaskManager {
public:
    ~PaintTaskManager() override;
    void OnCreated() override;
    void OnDestroyed() override;
    static PaintTaskManager* Instance() { return s_instance; }

private:
    static inline PaintTaskManager* s_instance = nullptr;
};

// The runner for area-analysis caching; nothing gives it work yet.
class CompressTaskManager : public BaseTaskManager {
public:
    ~CompressTaskManager() override;
    void OnCreated() override;
    void OnDestroyed() override;
    static CompressTaskManager* Instance() { return s_instance; }

private:
    static inline CompressTaskManager* s_instance = nullptr;
};

// The runner for textures made from encoded bytes; nothing gives it work yet.
class TextureCreatTaskManager : public BaseTaskManager {
public:
    ~TextureCreatTaskManager() override;
    void OnCreated() override;
    void OnDestroyed() override;
    static TextureCreatTaskManager* Instance() { return s_instance; }

private:
    static inline TextureCreatTaskManager* s_instance = nullptr;
};

}  // namespace Tintwork
