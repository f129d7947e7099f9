/*
 * Carries work from the main thread to one worker and brings its completion back. AddTask queues a
 * task and starts the thread on first use, RunTask takes tasks out, RunOne runs one and posts its
 * OnFinish, and FrameStep calls that on the main thread. The queues and the current-task fields
 * have separate mutexes; m_IsInit and m_destroyed have none and must stay with the main thread.
 * The derived runners add just a static instance pointer.
 */
#include "BaseTaskManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "runtime/Format.h"

namespace Tintwork {

// A joinable std::thread must not be destroyed, so the worker is joined here if nobody called
// OnDestroyed before; after an earlier call m_destroyed turns this one into a no-op.
BaseTaskManager::~BaseTaskManager() {
    BaseTaskManager::OnDestroyed();
}

void BaseTaskManager::OnDestroyed() {
    if (m_destroyed) {
        return;
    }
    m_destroyed = true;
    // Cleared before the running task is read. RunOne works in the opposite order, publishing its
    // task and then testing this flag, so a stop either finds the task here or is noticed there.
    m_Start.store(false, std::memory_order_release);
    TaskPtr running;
    {
        std::lock_guard lock(m_currentLock);
        running = m_CurrentRunningTask;
    }
    if (running) {
        running->ForceStop();
    }
    {
        // The worker holds this lock from testing its wait condition until it sleeps, so the
        // signal cannot fall between the two and be lost.
        std::lock_guard lock(m_sleepLock);
        m_sleepSignal.notify_all();
    }
    if (m_RunThread.joinable()) {
        m_RunThread.join();
    }
    // Reached only after the join, when the worker can take no more tasks. Completions still
    // waiting in the other queue are not run, because FrameStep returns early from now on.
    std::lock_guard lock(m_TaskQueueLock);
    m_TaskQueue.clear();
}

void BaseTaskManager::AddTask(TaskPtr task) {
    if (!task) {
        return;
    }
    if (m_destroyed) {
        engine::Log::Error(Game::Format(
            "BaseTaskManager: AddTask(): the runner is destroyed, task {0} dropped", task->Name()));
        return;
    }
    CheckInit();
    {
        // This lock is released before m_sleepLock is taken. The worker's wait condition takes the
        // queue lock while holding the sleep lock, so nesting them the other way round here could
        // deadlock.
        std::lock_guard lock(m_TaskQueueLock);
        m_TaskQueue.push_back(std::move(task));
    }
    // An idle runner starts the task now instead of at the end of its poll interval.
    std::lock_guard lock(m_sleepLock);
    m_sleepSignal.notify_all();
}

void BaseTaskManager::DispatchMainLoop(Action action) {
    if (!action) {
        return;
    }
    std::lock_guard lock(m_MainLoopQueueLock);
    m_MainDispatchQueue.push_back(std::move(action));
}

// Null means that the queue is empty and nothing else, since AddTask refuses null tasks.
BaseTaskManager::TaskPtr BaseTaskManager::DequeueTask() {
    std::lock_guard lock(m_TaskQueueLock);
    if (m_TaskQueue.empty()) {
        return nullptr;
    }
    TaskPtr task = std::move(m_TaskQueue.front());
    m_TaskQueue.pop_front();
    return task;
}

size_t BaseTaskManager::GetTaskQueueCount() {
    std::lock_guard lock(m_TaskQueueLock);
    return m_TaskQueue.size();
}

std::string BaseTaskManager::GetCurrentRunningTaskName() {
    std::lock_guard lock(m_currentLock);
    return m_CurrentRunningTaskName;
}

void BaseTaskManager::FrameStep() {
    if (m_destroyed) {
        return;
    }
    // The queue is taken out under the lock and run without it: a completion action may
    // queue further actions on this runner (they run in the next frame step) without
    // deadlocking, and the worker never waits on a running action.
    std::deque<Action> actions;
    {
        std::lock_guard lock(m_MainLoopQueueLock);
        actions.swap(m_MainDispatchQueue);
    }
    for (Action& action : actions) {
        if (action) {
            action();
        }
    }
}

void BaseTaskManager::CheckInit() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    // Must be set before the thread starts, or RunTask could see false and end at once.
    m_Start.store(true, std::memory_order_release);
    m_RunThread = std::thread([this] { RunTask(); });
}

void BaseTaskManager::RunTask() {
    while (m_Start.load(std::memory_order_acquire)) {
        TaskPtr task = DequeueTask();
        if (!task) {
            {
                std::lock_guard lock(m_currentLock);
                m_CurrentRunningTaskName.clear();
            }
            std::unique_lock lock(m_sleepLock);
            // The condition is tested before sleeping, which catches a task added since
            // DequeueTask came back empty. A timeout needs no handling: the loop just looks at the
            // queue again.
            m_sleepSignal.wait_for(lock, kIdlePoll, [this] {
                if (!m_Start.load(std::memory_order_acquire)) {
                    return true;
                }
                std::lock_guard queueLock(m_TaskQueueLock);
                return !m_TaskQueue.empty();
            });
            continue;
        }
        RunOne(task);
    }
}

void BaseTaskManager::RunOne(const TaskPtr& task) {
    {
        std::lock_guard lock(m_currentLock);
        m_CurrentRunningTask = task;
        m_CurrentRunningTaskName = task->Name();
    }
    // A stop that came while the task was being taken still reaches it.
    if (!m_Start.load(std::memory_order_acquire)) {
        task->ForceStop();
    }
    const auto begin = std::chrono::steady_clock::now();
    // An exception leaving a thread's function would terminate the process, so both handlers turn
    // it into a failed task.
    try {
        task->Run();
    } catch (const std::exception& e) {
        task->MarkFailed(e.what());
    } catch (...) {
        task->MarkFailed("unknown failure");
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - begin);
    // Whole milliseconds are counted first: 1234.9 ms is reported as 1.234 s, and a run under 1 ms
    // as 0.
    const float seconds = static_cast<float>(elapsed.count()) / 1000.0f;
    if (task->IsFailed()) {
        engine::Log::Error(Game::Format("BaseTaskManager: task {0} failed! msg = {1}", task->Name(),
                                        task->FailureMessage()));
    }
    // The action holds its own shared pointer, so the task lives until its completion has run even
    // though the current-task field is reset next. Failed tasks are posted as well.
    DispatchMainLoop([task, seconds] { task->OnFinish(seconds); });
    std::lock_guard lock(m_currentLock);
    m_CurrentRunningTask.reset();
    m_CurrentRunningTaskName.clear();
}

PaintTaskManager::~PaintTaskManager() {
    // Called here because the base destructor runs only the base version, which would leave
    // s_instance pointing at a dead runner.
    PaintTaskManager::OnDestroyed();
}
void PaintTaskManager::OnCreated() {
    BaseTaskManager::OnCreated();
    s_instance = this;
}
void PaintTaskManager::OnDestroyed() {
    BaseTaskManager::OnDestroyed();
    // If a newer runner has taken over the pointer, destroying the older one leaves it alone.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

CompressTaskManager::~CompressTaskManager() {
    CompressTaskManager::OnDestroyed();
}
void CompressTaskManager::OnCreated() {
    BaseTaskManager::OnCreated();
    s_instance = this;
}
void CompressTaskManager::OnDestroyed() {
    // The base step joins the worker first, so a task that is still running can reach this runner
    // through Instance() until it ends.
    BaseTaskManager::OnDestroyed();
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

TextureCreatTaskManager::~TextureCreatTaskManager() {
    TextureCreatTaskManager::OnDestroyed();
}
void TextureCreatTaskManager::OnCreated() {
    BaseTaskManager::OnCreated();
    // The last runner created is the one Instance() gives; the pointer belongs to this class and
    // is not shared with the other runners.
    s_instance = this;
}
void TextureCreatTaskManager::OnDestroyed() {
    BaseTaskManager::OnDestroyed();
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

}  // namespace Tintwork
