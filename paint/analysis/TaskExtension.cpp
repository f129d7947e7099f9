/*
 * Ends tasks on behalf of their owners. DisposeOnComplete polls a task from a coroutine until it
 * may be disposed, while FinishAnalysisWith installs a callback that disposes the analysis task
 * and passes its result on.
 */
#include "TaskExtension.h"

#include "engine/core/Job.h"
#include "engine/core/Log.h"
#include "TextureProcessTask.h"
#include "runtime/CoroutineController.h"

namespace Tintwork {

namespace {

engine::Routine DisposeWhenCompleted(std::shared_ptr<Task> task) {
    for (int frame = 0; frame <= TaskExtension::kMaxWaitFrames; ++frame) {
        if (task->IsCompleted()) {
            task->Dispose();
            co_return;
        }
        // The coroutine holds its own reference to the task, which keeps it alive between frames.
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

void TaskExtension::FinishAnalysisWith(const std::shared_ptr<TextureProcessTask>& task,
                                       std::string who, AnalysisRelease release,
                                       AnalysisFinish onFinish) {
    // The task stores this callback, so a strong capture would make the task keep itself alive
    // until Dispose.
    std::weak_ptr<TextureProcessTask> weakTask = task;
    task->onComplete = [weakTask, who = std::move(who), release = std::move(release),
                        onFinish = std::move(onFinish)](Task&) {
        // Dispose drops this callback while it runs: work only on copies from here.
        const AnalysisRelease forget = release;
        const AnalysisFinish finish = onFinish;
        const std::string owner = who;
        // This reference keeps the task alive to the end of the callback, even if the owner drops
        // its handle in release.
        std::shared_ptr<TextureProcessTask> done = weakTask.lock();
        if (!done) {
            return;
        }
        std::shared_ptr<PaintTextureData> result = done->GetResult();
        if (done->IsFailed()) {
            engine::Log::Error(owner +
                               ": ProcessTex(): the analysis failed: " + done->FailureMessage());
        }
        done->Dispose();
        if (forget) {
            forget(done);
        }
        // By now the task is disposed and release has run, so onFinish depends only on the result.
        if (finish) {
            finish(std::move(result));
        }
    };
}

}  // namespace Tintwork
