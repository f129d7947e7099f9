/*
 * Runs jobs on a shared controller and adds stopping, pausing and a finish event to them. Start
 * hands a Wrapper routine to DoCoroutine; Wrapper steps the real routine, passes its waits on to
 * the scheduler and keeps nested routines on a stack. Stop only sets flags, which Wrapper acts on
 * when it next resumes, while ExecuteToEnd drains the remaining steps synchronously.
 */
#include "runtime/CoroutineController.h"

#include "engine/core/Log.h"

namespace Game {

namespace {

// The parameters are taken by value so that the coroutine frame owns them; the caller's variables
// are gone by the time the wait ends.
engine::Routine DelayJob(float delay, bool realtime, std::function<void()> action) {
    if (realtime) {
        co_yield engine::WaitForSecondsRealtime{delay};
    } else {
        co_yield engine::WaitForSeconds{delay};
    }
    action();
}

engine::Routine NextFrameJob(std::function<void()> action) {
    co_yield nullptr;
    action();
}

// Only nested routines are followed. Timed, frame and job waits are skipped, so a routine that
// loops until a later frame changes something would not return.
void RunToEnd(engine::Routine& routine) {
    while (routine.MoveNext()) {
        engine::YieldInstruction& y = routine.Current();
        if (y.kind == engine::YieldKind::Nested && y.nested) {
            engine::Routine nested = std::move(y.nested);
            RunToEnd(nested);
        }
    }
}

}  // namespace

void CoroutineController::OnInit() {
    gameObject()->SetPersistent(true);
    gameObject()->SetHidden(true);
}

std::shared_ptr<CoroutineInfo> CoroutineController::CreateCoroutine(engine::Routine coroutine) {
    if (!coroutine) {
        return nullptr;
    }
    return std::make_shared<CoroutineInfo>(std::move(coroutine));
}

engine::JobHandle CoroutineController::DoCoroutine(engine::Routine routine) {
    if (!routine) {
        return {};
    }
    CoroutineController* controller = Instance();
    if (!controller) {
        engine::Log::Error("CoroutineController: DoCoroutine(): the controller is gone");
        return {};
    }
    return controller->StartJob(std::move(routine));
}

void CoroutineController::DelayDoAction(float delay, bool realtime, std::function<void()> action) {
    if (!action) {
        return;
    }
    DoCoroutine(DelayJob(std::max(0.0f, delay), realtime, std::move(action)));
}

void CoroutineController::DelayDoActionNextFrame(std::function<void()> action) {
    if (!action) {
        return;
    }
    DoCoroutine(NextFrameJob(std::move(action)));
}

CoroutineInfo::CoroutineInfo(engine::Routine coroutine) : m_Coroutine(std::move(coroutine)) {}

engine::JobHandle CoroutineInfo::Start() {
    // A second Start while running changes nothing and gives an empty handle.
    if (m_Running) {
        return {};
    }
    m_Running = true;
    m_CallFinishEvent = true;
    // After Stop and Start in quick succession the old Wrapper is still scheduled. With run 1
    // replaced by run 2, it resumes, sees the mismatch and leaves without touching the routine or
    // raising onFinished.
    ++m_Run;
    // shared_from_this needs an object held by a shared_ptr, as CreateCoroutine makes it; the copy
    // in Wrapper keeps it alive during the run.
    return CoroutineController::DoCoroutine(Wrapper(shared_from_this(), m_Run));
}

void CoroutineInfo::Stop(bool callFinishEvent) {
    // A job in the middle of a timed wait raises its finish event only once that wait is over and
    // Wrapper resumes.
    m_Running = false;
    m_Paused = false;
    m_CallFinishEvent = callFinishEvent;
}

// Releases the routines and listeners, so the object cannot replay its job: another Start finds an
// empty routine and finishes on its first resume.
void CoroutineInfo::EndRun() {
    m_Nested.clear();
    m_Coroutine = engine::Routine();
    onFinished.Clear();
}

engine::Routine CoroutineInfo::Wrapper(std::shared_ptr<CoroutineInfo> self, uint64_t run) {
    while (true) {
        if (self->m_Run != run) {
            co_return;  // a newer run owns the job now
        }
        if (!self->m_Running) {
            if (self->m_CallFinishEvent && self->onFinished.HasListeners()) {
                // Raised before EndRun, which clears the listeners.
                self->onFinished.Raise();
            }
            self->EndRun();
            co_return;
        }
        // A pause is polled once per frame and holds back the next step; a wait already handed to
        // the scheduler keeps counting.
        if (self->m_Paused) {
            co_yield nullptr;
            continue;
        }
        // The innermost nested routine is stepped first; its parents wait below it on the stack.
        engine::Routine& current = self->m_Nested.empty() ? self->m_Coroutine : self->m_Nested.back();
        bool stepped = false;
        if (current) {
            try {
                stepped = current.MoveNext();
            } catch (...) {
                // The job is over: it must not read as running for ever, and its finish
                // notification (which means "done") is not raised.
                self->m_Running = false;
                self->m_Paused = false;
                self->m_CallFinishEvent = false;
                self->EndRun();
                throw;
            }
        }
        if (!stepped) {
            if (!self->m_Nested.empty()) {
                self->m_Nested.pop_back();  // the parent goes on in this same resume
                continue;
            }
            // Looping back lets the branch above finish the run in this same resume.
            self->m_Running = false;
            continue;
        }
        engine::YieldInstruction& y = current.Current();
        switch (y.kind) {
            case engine::YieldKind::Nested:
                if (y.nested) {
                    engine::Routine nested = std::move(y.nested);
                    // The push may reallocate m_Nested and invalidate `current`, so the loop
                    // fetches it again before the next step.
                    self->m_Nested.push_back(std::move(nested));
                    continue;  // its first step runs at once
                }
                co_yield nullptr;
                break;
            case engine::YieldKind::WaitJob:
                co_yield y.job;
                break;
            case engine::YieldKind::ScaledSeconds:
                co_yield engine::WaitForSeconds{y.seconds};
                break;
            case engine::YieldKind::RealSeconds:
                co_yield engine::WaitForSecondsRealtime{y.seconds};
                break;
            case engine::YieldKind::EndOfFrame:
                co_yield engine::WaitForEndOfFrame{};
                break;
            case engine::YieldKind::NextFrame:
                co_yield nullptr;
                break;
        }
    }
}

void CoroutineInfo::ExecuteToEnd(bool callFinishEvent) {
    m_Running = false;
    m_Paused = false;
    // A Wrapper still scheduled then finds the run stopped and stays silent, so the finish event
    // is not raised a second time.
    m_CallFinishEvent = false;
    try {
        // Innermost first: with a child and a grandchild pending, the grandchild ends, then the
        // child, then the root routine goes on.
        while (!m_Nested.empty()) {
            RunToEnd(m_Nested.back());
            m_Nested.pop_back();
        }
        RunToEnd(m_Coroutine);
    } catch (const std::exception& ex) {
        engine::Log::Error(std::string("CoroutineInfo: ExecuteToEnd(): a job step threw: ") +
                           ex.what());
        // A step that threw ends the run without the finish event.
        EndRun();
        return;
    }
    if (callFinishEvent && onFinished.HasListeners()) {
        onFinished.Raise();
    }
    EndRun();
}

namespace MethodExtensions {
void ExecuteToEnd(engine::Routine& routine) {
    if (routine) {
        RunToEnd(routine);
    }
}
}  // namespace MethodExtensions

}  // namespace Game
