/*
 * Keeps the state a task shares between its worker and the main thread: the stop request, the
 * failure and the completion.
 */
#include "Task.h"

namespace Tintwork {

void Task::OnFinish(float costTime) {
    m_CostTime = costTime;
    // The release store pairs with the acquire in IsCompleted, so a thread that sees true also
    // sees the cost time.
    m_IsCompleted.store(true, std::memory_order_release);
    const bool stopped = __IsForcsStop();
    // A force-stopped task is completed, but its owner has stopped waiting for it.
    if (!stopped && onComplete) {
        onComplete(*this);
    }
}

void Task::Dispose() {
    // This can run from inside onComplete, which must then not touch its own captures again.
    onComplete = nullptr;
    m_IsDisposed = true;
}

void Task::ForceStop() {
    std::lock_guard lock(m_Lock_ForceStop);
    m_IsForceStop.store(true, std::memory_order_relaxed);
}

bool Task::__IsForcsStop() const {
    std::lock_guard lock(m_Lock_ForceStop);
    return m_IsForceStop.load(std::memory_order_relaxed);
}

void Task::MarkFailed(std::string message) {
    std::lock_guard lock(m_failureLock);
    m_failed = true;
    m_failureMessage = std::move(message);
}

bool Task::IsFailed() const {
    std::lock_guard lock(m_failureLock);
    return m_failed;
}

std::string Task::FailureMessage() const {
    std::lock_guard lock(m_failureLock);
    return m_failureMessage;
}

}  // namespace Tintwork
