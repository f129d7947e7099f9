/*
 * Runs coroutine jobs step by step and decides when each may go on. Start puts a job in one shared
 * list and steps it at once; Step resumes the coroutine and turns what it yielded into a wait,
 * which the two Resume passes check before they call Step again. A nested routine becomes a child
 * job, and Finish steps the parent when the child runs out of steps. A stop request that reaches a
 * job inside its own step only sets a flag, which Step acts on afterwards.
 */
#include "engine/core/Job.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Holds the state weakly, so a handle never keeps a job alive, and it still converts to true after
// the job has ended.
JobHandle::JobHandle(std::shared_ptr<JobState> state) : m_state(state), m_started(true) {}

bool JobHandle::IsRunning() const {
    auto s = m_state.lock();
    return s && !s->done;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(o.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

bool Routine::IsDone() const { return !m_handle || m_handle.done(); }

bool Routine::MoveNext() {
    if (!m_handle || m_handle.done()) {
        return false;
    }
    m_handle.resume();
    if (m_handle.promise().exception) {
        // Taken out of the promise before rethrowing; the coroutine is at its final suspend by
        // now, so another MoveNext returns false.
        std::exception_ptr ex = std::exchange(m_handle.promise().exception, nullptr);
        std::rethrow_exception(ex);
    }
    return !m_handle.done();
}

YieldInstruction& Routine::Current() { return m_handle.promise().current; }

void Routine::ExecuteToEnd() {
    while (MoveNext()) {
        YieldInstruction& y = Current();
        if (y.kind == YieldKind::Nested && y.nested) {
            Routine nested = std::move(y.nested);
            nested.ExecuteToEnd();
        }
    }
}

namespace {

struct SchedulerState {
    std::vector<std::shared_ptr<JobState>> jobs;
};

SchedulerState& S() {
    static SchedulerState s;
    return s;
}

void Step(const std::shared_ptr<JobState>& job);

bool OwnerGone(const JobState& job) {
    // A job without an owner has no token and never counts as gone.
    return job.ownerLife && !job.ownerLife->alive;
}

void Finish(const std::shared_ptr<JobState>& job, bool natural) {
    if (job->done) {
        return;
    }
    // Set first, so that a call back into Finish or Step while the child or the frame is torn down
    // returns at once.
    job->done = true;
    if (job->child) {
        auto child = std::move(job->child);
        Finish(child, false);
    }
    // A coroutine must not be destroyed while it runs; Step frees the routine itself once the step
    // returns.
    if (!job->inStep) {
        job->routine = Routine();
    }
    if (natural) {
        // Only a child that ran out of steps resumes its parent, and does so at once rather than
        // in the next pass.
        if (auto parent = job->parent.lock(); parent && !parent->done && parent->child == job) {
            parent->child.reset();
            Step(parent);
        }
    }
}

void Step(const std::shared_ptr<JobState>& job) {
    if (job->done || job->inStep) {
        return;
    }
    if (OwnerGone(*job)) {
        Finish(job, false);
        return;
    }
    job->inStep = true;
    bool more = false;
    try {
        more = job->routine.MoveNext();
    } catch (const std::exception& ex) {
        Log::Error("JobScheduler: a job step of '" + job->ownerName + "' threw: " + ex.what());
        job->stopRequested = true;
    } catch (...) {
        Log::Error("JobScheduler: a job step of '" + job->ownerName + "' threw an unknown exception");
        job->stopRequested = true;
    }
    job->inStep = false;
    if (job->done) {
        // Finished from inside its own step (its parent was stopped).
        job->routine = Routine();
        return;
    }
    if (job->stopRequested) {
        Finish(job, false);
        return;
    }
    if (!more) {
        Finish(job, true);
        return;
    }
    YieldInstruction& y = job->routine.Current();
    job->wait = y.kind;
    // A job that yields in frame 10 resumes in frame 11 at the earliest, even for zero or negative
    // seconds; EndOfFrame sets this back to 10 below.
    job->resumeFrame = Time::frameCount() + 1;
    switch (y.kind) {
        case YieldKind::ScaledSeconds:
            job->wakeAt = Time::time() + std::max(0.0f, y.seconds);
            break;
        case YieldKind::RealSeconds:
            job->wakeAt = Time::realtimeSinceStartup() + std::max(0.0f, y.seconds);
            break;
        case YieldKind::EndOfFrame:
            job->resumeFrame = Time::frameCount();
            break;
        case YieldKind::WaitJob:
            job->waitingOn = y.job;
            break;
        case YieldKind::Nested: {
            if (!y.nested) {
                // An empty nested routine has nothing to run, so it counts as a wait for the next
                // frame.
                job->wait = YieldKind::NextFrame;
                break;
            }
            auto child = std::make_shared<JobState>();
            child->routine = std::move(y.nested);
            child->owner = job->owner;
            child->ownerLife = job->ownerLife;
            child->ownerName = job->ownerName;
            child->parent = job;
            // Linked before the child's first step: Finish resumes the parent only if its child is
            // this job, and the child may end in that very step.
            job->child = child;
            S().jobs.push_back(child);
            // May step this job again before it returns, so nothing here may touch the wait or `y`
            // afterwards.
            Step(child);
            break;
        }
        case YieldKind::NextFrame:
            break;
    }
}

bool UpdateWaitOver(const JobState& job) {
    if (job.child) {
        return false;
    }
    switch (job.wait) {
        case YieldKind::NextFrame:
            return Time::frameCount() >= job.resumeFrame;
        case YieldKind::ScaledSeconds:
            return Time::frameCount() >= job.resumeFrame && Time::time() >= job.wakeAt;
        case YieldKind::RealSeconds:
            return Time::frameCount() >= job.resumeFrame &&
                   Time::realtimeSinceStartup() >= job.wakeAt;
        case YieldKind::WaitJob:
            // An empty or expired handle is not running, so waiting on it costs just one frame.
            return Time::frameCount() >= job.resumeFrame && !job.waitingOn.IsRunning();
        case YieldKind::Nested:
            return Time::frameCount() >= job.resumeFrame;  // the nested job ended already
        case YieldKind::EndOfFrame:
            return false;
    }
    return false;
}

void Compact() {
    std::erase_if(S().jobs, [](const std::shared_ptr<JobState>& j) { return j->done; });
}

}  // namespace

JobHandle JobScheduler::Start(const Object* owner, Routine routine, std::string ownerName) {
    if (!routine) {
        return JobHandle();
    }
    auto job = std::make_shared<JobState>();
    job->routine = std::move(routine);
    job->owner = owner;
    job->ownerLife = owner ? owner->Life() : nullptr;
    job->ownerName = std::move(ownerName);
    // Listed before its first step, so a StopAllOwnedBy called in that step finds it.
    S().jobs.push_back(job);
    JobHandle handle(job);
    Step(job);
    return handle;
}

void JobScheduler::Stop(const JobHandle& handle) {
    if (auto job = handle.State().lock()) {
        if (job->inStep) {
            job->stopRequested = true;
        } else {
            Finish(job, false);
        }
    }
}

void JobScheduler::StopAllOwnedBy(const Object* owner) {
    // Ownerless jobs store a null owner, so a null here would match and stop them all.
    if (!owner) {
        return;
    }
    auto snapshot = S().jobs;
    for (const auto& job : snapshot) {
        if (job->owner == owner && !job->done) {
            if (job->inStep) {
                job->stopRequested = true;
            } else {
                Finish(job, false);
            }
        }
    }
}

size_t JobScheduler::RunningCount() {
    return static_cast<size_t>(std::count_if(S().jobs.begin(), S().jobs.end(),
                                             [](const auto& j) { return !j->done; }));
}

void JobScheduler::ResumeUpdateWaits() {
    // Steps may start jobs and so grow the list; the copy keeps the walk valid and the states
    // alive, and new jobs wait for a later pass.
    auto snapshot = S().jobs;
    for (const auto& job : snapshot) {
        if (job->done) {
            continue;
        }
        if (OwnerGone(*job)) {
            Finish(job, false);
            continue;
        }
        if (UpdateWaitOver(*job)) {
            Step(job);
        }
    }
    Compact();
}

void JobScheduler::ResumeEndOfFrameWaits() {
    auto snapshot = S().jobs;
    for (const auto& job : snapshot) {
        if (job->done || job->child || job->wait != YieldKind::EndOfFrame) {
            continue;
        }
        if (OwnerGone(*job)) {
            Finish(job, false);
            continue;
        }
        if (Time::frameCount() >= job->resumeFrame) {
            Step(job);
        }
    }
    Compact();
}

void JobScheduler::Reset() {
    auto jobs = std::move(S().jobs);
    S().jobs.clear();
    for (auto& j : jobs) {
        j->done = true;
        j->child.reset();
    }
}

}  // namespace engine
