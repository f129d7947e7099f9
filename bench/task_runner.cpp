// How long a task added to an idle analysis runner waits before its Run starts: the worker
// sleeps between tasks, and a task handed to it must not wait out the sleep.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "paint/analysis/BaseTaskManager.h"

namespace {

class StampTask final : public Tintwork::Task {
public:
    explicit StampTask(std::atomic<bool>& ran) : Task("StampTask"), m_ran(ran) {}
    void Start() override {}
    void Run() override { m_ran.store(true, std::memory_order_release); }

private:
    std::atomic<bool>& m_ran;
};

void BM_IdleRunnerStartsAnAddedTask(benchmark::State& state) {
    Tintwork::BaseTaskManager runner;
    std::atomic<bool> ran{false};
    for (auto _ : state) {
        state.PauseTiming();
        ran.store(false);
        // Long enough for the worker to be asleep on its empty queue.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        state.ResumeTiming();
        runner.AddTask(std::make_shared<StampTask>(ran));
        while (!ran.load(std::memory_order_acquire)) {
            std::this_thread::yield();
        }
    }
    runner.OnDestroyed();
}
BENCHMARK(BM_IdleRunnerStartsAnAddedTask)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(40);

}  // namespace
