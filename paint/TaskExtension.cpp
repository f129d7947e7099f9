/*
 * Disposes of a task once it has completed, by checking it from a coroutine once per step up to a
 * frame limit.
 */
#include "paint/TaskExtension.h"

#include "engine/core/Job.h"
#include "engine/core/Log.h"
#include "runtime/CoroutineController.h"

namespace Tintwork {

namespace {

// Takes the pointer by value: the coroutine's own copy keeps the task alive between yields, after
// the caller's is gone.
engine::Routine DisposeWhenCompleted(std::shared_ptr<Task> task) {
    // The first check comes before any yield, and the limit is inclusive: a limit of 2 would give
    // three checks.
    for (int frame = 0; frame <= TaskExtension::kMaxWaitFrames; ++frame) {
        if (task->IsCompleted()) {
            task->Dispose();
            co_return;
        }
        co_yield nullptr;
    }
    engine::Log::Warning("TaskExtension: DisposeOnComplete(): the task " + task->Name() +
                         " never completed; it is let go undisposed");
}

}  // namespace

void TaskExtension::DisposeOnComplete(std::shared_ptr<Task> task) {
    if (!task) {
        return;
    }
    Game::CoroutineController::DoCoroutine(DisposeWhenCompleted(std::move(task)));
}

}  // namespace Tintwork
