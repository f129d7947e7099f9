#pragma once
// Step-wise jobs: C++20 coroutines that yield what they wait for.
//
//   engine::Routine FadeOut(engine::WeakRef<Foo> foo) {
//       co_yield engine::WaitForSeconds{0.5f};   // scaled time
//       co_yield nullptr;                        // the next frame
//       co_yield OtherJob();                     // a nested job, run to its end first
//       co_yield engine::WaitForEndOfFrame{};
//   }
//
// A Routine is lazy: nothing runs until it is stepped. Coroutine parameters are copied
// into the coroutine, but lambdas' captures are not: write jobs as functions that take
// what they need by value (weak handles for objects that may die meanwhile).
//
// The scheduler (JobScheduler) resumes jobs on the main thread at fixed points of the
// frame (Application::Frame): next-frame and timed waits after the update step,
// end-of-frame waits after rendering. A job owned by a component stops for good when
// that component's object is deactivated or destroyed. A step that throws is logged
// and ends only that job.

#include <coroutine>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct WaitForNextFrame {};
struct WaitForSeconds {
    float seconds = 0;
};
struct WaitForSecondsRealtime {
    float seconds = 0;
};
struct WaitForEndOfFrame {};

struct JobState;
struct YieldInstruction;

// A handle to a started job; converts to true when a job was started.
class JobHandle {
public:
    JobHandle() = default;
    explicit JobHandle(std::shared_ptr<JobState> state);
    explicit operator bool() const { return m_started; }
    bool IsRunning() const;
    const std::weak_ptr<JobState>& State() const { return m_state; }

private:
    std::weak_ptr<JobState> m_state;
    bool m_started = false;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(m_handle); }
    explicit operator bool() const { return IsValid(); }
    bool IsDone() const;

    // Runs the next step. False when the job has no more steps (or none at all).
    // Rethrows what the step threw.
    bool MoveNext();
    // What the last step yielded. Valid after MoveNext returned true.
    YieldInstruction& Current();

    // Runs every remaining step at once; nested jobs are run to their end first and
    // waits are ignored. Exceptions pass to the caller.
    void ExecuteToEnd();

private:
    Handle m_handle;
};

enum class YieldKind { NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Nested, WaitJob };

struct YieldInstruction {
    YieldKind kind = YieldKind::NextFrame;
    float seconds = 0;
    Routine nested;
    JobHandle job;
};

struct Routine::promise_type {
    YieldInstruction current;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) { return Set(YieldKind::NextFrame); }
    std::suspend_always yield_value(WaitForNextFrame) { return Set(YieldKind::NextFrame); }
    std::suspend_always yield_value(WaitForSeconds w) {
        return Set(YieldKind::ScaledSeconds, w.seconds);
    }
    std::suspend_always yield_value(WaitForSecondsRealtime w) {
        return Set(YieldKind::RealSeconds, w.seconds);
    }
    std::suspend_always yield_value(WaitForEndOfFrame) { return Set(YieldKind::EndOfFrame); }
    std::suspend_always yield_value(Routine&& nested) {
        Set(YieldKind::Nested);
        current.nested = std::move(nested);
        return {};
    }
    std::suspend_always yield_value(JobHandle job) {
        Set(YieldKind::WaitJob);
        current.job = std::move(job);
        return {};
    }

private:
    std::suspend_always Set(YieldKind kind, float seconds = 0) {
        current.kind = kind;
        current.seconds = seconds;
        current.nested = Routine();
        current.job = JobHandle();
        return {};
    }
};

// The state of one running job. Owned by the scheduler.
struct JobState {
    Routine routine;
    const Object* owner = nullptr;  // the component that runs it, or none
    std::shared_ptr<LifeToken> ownerLife;
    std::string ownerName;
    YieldKind wait = YieldKind::NextFrame;
    double wakeAt = 0;
    int resumeFrame = 0;
    std::shared_ptr<JobState> child;   // nested job this one waits for
    std::weak_ptr<JobState> parent;    // job waiting for this nested one
    JobHandle waitingOn;               // another job this one waits for
    bool done = false;
    bool stopRequested = false;
    bool inStep = false;
};

class JobScheduler {
public:
    // Starts a job and runs its first step at once. An empty routine starts nothing.
    static JobHandle Start(const Object* owner, Routine routine, std::string ownerName = {});
    // Stops a job for good (and its nested jobs); it does not run again.
    static void Stop(const JobHandle& job);
    static void StopAllOwnedBy(const Object* owner);
    static size_t RunningCount();

    // Frame loop only: next-frame and timed waits, then end-of-frame waits.
    static void ResumeUpdateWaits();
    static void ResumeEndOfFrameWaits();
    // Tests: drop every job without running it.
    static void Reset();
};

}  // namespace engine
