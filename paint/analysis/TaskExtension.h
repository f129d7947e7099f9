#pragma once
// Helpers around background tasks that need the main thread's step-wise jobs.

#include <functional>
#include <memory>
#include <string>

#include "Task.h"

namespace Tintwork {

class PaintTextureData;
class TextureProcessTask;

class TaskExtension {
public:
    // The longest a disposal waits for its task, in frames. A task force-stopped before it was
    // ever queued never completes; after this many frames it is only let go (the runner, if it
    // holds the task, frees it when it drops its own reference).
    static constexpr int kMaxWaitFrames = 36000;

    // Disposes the task as soon as it has completed: looks at it at once and then once a
    // frame. For a task that was force-stopped while its worker may still be running it, so
    // its data is dropped only after the worker is done with it. A null task is ignored.
    static void DisposeOnComplete(std::shared_ptr<Task> task);

    // Sets an analysis task's completion (main thread): takes its result (none after a
    // failure, which is logged as "<who>: ProcessTex(): the analysis failed: <message>"),
    // disposes the task, lets the owner forget its handle (release, given the finished task)
    // and then hands the result to onFinish. The completion holds the task only weakly.
    using AnalysisFinish = std::function<void(std::shared_ptr<PaintTextureData>)>;
    using AnalysisRelease = std::function<void(const std::shared_ptr<TextureProcessTask>&)>;
    static void FinishAnalysisWith(const std::shared_ptr<TextureProcessTask>& task, std::string who,
                                   AnalysisRelease release, AnalysisFinish onFinish);
};

}  // namespace Tintwork
