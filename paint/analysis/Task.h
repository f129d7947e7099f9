#pragma once
// A unit of background work run by a task runner (BaseTaskManager).
//
// Start (main thread) puts the task on its runner; Run does the work on the runner's worker;
// OnFinish runs on the main thread in the runner's frame step. Run must return at its
// force-stop checkpoints once ForceStop was called. A Run that throws ends the task with a
// failure result: the task completes, IsFailed() is true and onComplete is still called, so
// the owner always gets an answer.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

namespace Tintwork {

class Task {
public:
    virtual ~Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    virtual const std::string& Name() const { return m_Name; }
    virtual void SetName(std::string name) { m_Name = std::move(name); }
    virtual void Start() = 0;
    virtual void Run() = 0;
    virtual void OnFinish(float costTime);
    virtual void Dispose();
    virtual void ForceStop();

    float CostTime() const { return m_CostTime; }
    bool IsCompleted() const { return m_IsCompleted.load(std::memory_order_acquire); }
    bool IsDisposed() const { return m_IsDisposed; }
    // Reads the force-stop flag under its lock.
    bool __IsForcsStop() const;

    // Set by the runner when Run failed; read on the main thread after completion.
    void MarkFailed(std::string message);
    bool IsFailed() const;
    std::string FailureMessage() const;

    std::function<void(Task&)> onComplete;

protected:
    explicit Task(std::string name) : m_Name(std::move(name)) {}
    // The flag without the lock, for the checkpoints inside Run.
    bool ForceStopRequested() const { return m_IsForceStop.load(std::memory_order_relaxed); }

    std::string m_Name;
    float m_CostTime = -1.0f;
    std::atomic<bool> m_IsCompleted{false};
    mutable std::mutex m_Lock_ForceStop;
    std::atomic<bool> m_IsForceStop{false};
    bool m_IsDisposed = false;

private:
    mutable std::mutex m_failureLock;
    bool m_failed = false;
    std::string m_failureMessage;
};

}  // namespace Tintwork
