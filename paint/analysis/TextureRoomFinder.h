#pragma once
// Fills the areas of a picture in parallel: long-lived worker threads take seed records from
// one locked queue and flood-fill an area from each over the shared claim flags.
//
// One run: WaitForAllFinish (a previous run is over), ClearAll, StartRun, WaitForAllFinish,
// GetResult, ClearAll. The threads are created by the constructor (for the process-wide finder,
// on its first use) and joined by OnGameQuit or the destructor. Idle workers poll every 80 ms
// and the waiting side every 30 ms at most: both are woken early when work starts or ends.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "GridCoreData.h"
#include "Room.h"
#include "paint/file/ImageData.h"

namespace Tintwork {

class TextureRoomFinder {
public:
    static constexpr int kDefaultThreadCount = 2;
    static constexpr std::chrono::milliseconds kIdlePoll{80};
    static constexpr std::chrono::milliseconds kWaitPoll{30};

    explicit TextureRoomFinder(int threadCount = kDefaultThreadCount);
    ~TextureRoomFinder();
    TextureRoomFinder(const TextureRoomFinder&) = delete;
    TextureRoomFinder& operator=(const TextureRoomFinder&) = delete;

    // The process-wide finder, created (with its threads) on first use.
    static TextureRoomFinder& Instance();
    // The process-wide finder if it was ever created, otherwise null.
    static TextureRoomFinder* InstanceIfCreated();
    // Stops and joins the process-wide finder's threads, if it was created.
    static void ShutdownInstance();
    // Tests that run several game starts in one process: the next use makes a new finder.
    static void ResetInstanceForTests();

    // Queues every seed record and lets every worker start. The owner tag lets a caller stop
    // only its own run (ForceStopRun). Seeds outside the picture are skipped by the workers.
    // With roomIDs (width * height entries), each claimed pixel's entry is set to its area's id
    // as it is claimed; see GetResult for when those entries can be trusted.
    void StartRun(const std::vector<RoomData>& roomDatas, std::shared_ptr<GridFlags> gridFlags,
                  int width, int height, const void* owner = nullptr, uint16_t* roomIDs = nullptr);
    void WaitForAllFinish();
    bool IsAllFinish();
    // Appends every worker's areas, then sorts rooms by roomID. True when no two areas met
    // (every pixel was claimed once and no seed lay on a taken pixel): then the roomIDs given
    // to StartRun hold each area's id on its pixels. False when areas met, and the caller must
    // write the ids from the areas' pixel lists in its own order.
    bool GetResult(std::vector<RoomPtr>& rooms);
    void ClearAll();
    // Abandons the current run, whoever started it.
    void ForceStopAll();
    // Abandons the current run only when owner started it.
    void ForceStopRun(const void* owner);
    // True when a worker failed (ran out of memory) during the last run; its result is partial.
    bool HasRunFailed();
    // Stops the workers and joins their threads; the finder does no further work.
    void OnGameQuit();

    bool IsQuit() const { return m_quit.load(std::memory_order_acquire); }

    std::optional<RoomData> DequeueTargetGrid();
    int GetThreadCount() const { return static_cast<int>(m_FinderThreadList.size()); }

private:
    class FinderThread;

    std::vector<std::unique_ptr<FinderThread>> m_FinderThreadList;
    std::mutex m_Lock_RoomDataQueue;
    std::deque<RoomData> m_RoomDataQueue;
    std::atomic<const void*> m_runOwner{nullptr};
    std::atomic<bool> m_quit{false};
    // Each worker waits here once its queue is empty until every worker has stopped claiming
    // pixels; true when the run had more than one worker and all arrived.
    bool ArriveAfterFilling();
    std::mutex m_filledLock;
    std::condition_variable m_filledSignal;
    int m_filledCount = 0;
    // Workers signal here when they finish, so the waiting side need not sleep a whole poll.
    void NotifyWorkerFinished();
    std::mutex m_doneLock;
    std::condition_variable m_doneSignal;
    std::atomic<uint64_t> m_finishedCount{0};
};

}  // namespace Tintwork
