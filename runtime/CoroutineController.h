#pragma once
// CoroutineController: the one component every step-wise job of the game runs on, plus
// delayed actions. CoroutineInfo: a handle to one job that can be started, paused,
// stopped with or without its finish notification, or run to its end at once.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Job.h"
#include "runtime/SceneSingleton.h"

namespace Game {

class CoroutineInfo;

class CoroutineController : public SceneSingleton<CoroutineController> {
public:
    // A new handle holding the job, not started; none for an empty job.
    static std::shared_ptr<CoroutineInfo> CreateCoroutine(engine::Routine coroutine);
    // Starts the job on the controller (its first step runs at once); empty jobs are ignored.
    static engine::JobHandle DoCoroutine(engine::Routine routine);
    static void DelayDoAction(float delay, std::function<void()> action) {
        DelayDoAction(delay, false, std::move(action));
    }
    // Waits max(0, delay) seconds of scaled (or, with realtime, real) time, then runs the
    // action once. Nothing cancels it; capture weak handles for objects that may die.
    static void DelayDoAction(float delay, bool realtime, std::function<void()> action);
    static void DelayDoActionNextFrame(std::function<void()> action);

protected:
    void OnInit() override;
};

class CoroutineInfo : public std::enable_shared_from_this<CoroutineInfo> {
public:
    using FinishedDelegate = std::function<void()>;

    explicit CoroutineInfo(engine::Routine coroutine);

    bool isRunning() const { return m_Running; }
    bool isPaused() const { return m_Paused; }
    engine::Event<> onFinished;

    // Starts the job; the returned handle is false when it was already running.
    engine::JobHandle Start();
    void Pause() { m_Paused = true; }
    void Unpause() { m_Paused = false; }
    // The job ends at its next step; onFinished is raised then when asked for.
    void Stop(bool callFinishEvent);
    // Runs every remaining step now, nested jobs included, ignoring waits.
    void ExecuteToEnd(bool callFinishEvent);

private:
    static engine::Routine Wrapper(std::shared_ptr<CoroutineInfo> self, uint64_t run);
    void EndRun();

    engine::Routine m_Coroutine;
    // Nested jobs in progress, innermost last. The wrapper steps them itself rather than
    // handing them to the scheduler, so ExecuteToEnd can finish them too.
    std::vector<engine::Routine> m_Nested;
    bool m_Running = false;
    bool m_Paused = false;
    bool m_CallFinishEvent = false;
    // Each Start begins a new run; a wrapper left over from an earlier run (stopped, then
    // started again before it resumed) ends without stepping the job.
    uint64_t m_Run = 0;
};

namespace MethodExtensions {
// Runs a bare job to its end at once, nested jobs first, waits ignored.
void ExecuteToEnd(engine::Routine& routine);
}

}  // namespace Game
