#include "TextureRoomFinder.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "engine/core/Log.h"
#include "runtime/Format.h"

namespace Tintwork {

class TextureRoomFinder::FinderThread {
public:
    FinderThread(TextureRoomFinder& finder, uint8_t mark) : _roomFinder(finder), _mark(mark) {}

    void Launch() {
        _run.store(true, std::memory_order_release);
        _thread = std::thread([this] { Process(); });
    }

    // Called only while the worker is idle (finished).
    void Prepare(std::shared_ptr<GridFlags> flags, int width, int height, uint16_t* roomIDs) {
        _gridFlags = std::move(flags);
        _width = width;
        _height = height;
        _roomIDs = roomIDs;
        _overlapped = false;
        _gridStack.clear();
        _result.clear();
        _failed = false;
        // The stop flag is cleared together with the finish flag and before the start flag is
        // raised, so a stop left over from an earlier run can neither end this run before it
        // began nor mark this worker finished for a run it has not worked on.
        {
            std::lock_guard lock(_finishLock);
            _forceStop.store(false, std::memory_order_release);
            _finish = false;
        }
        {
            std::lock_guard lock(_sleepLock);
            _start.store(true, std::memory_order_release);
        }
        _sleepSignal.notify_all();
    }

    void Clear() {
        _gridStack.clear();
        _result.clear();
        _gridFlags.reset();
    }

    bool IsFinish() {
        std::lock_guard lock(_finishLock);
        return _finish;
    }
    void ForceStop() { _forceStop.store(true, std::memory_order_release); }
    void StopRun() {
        _run.store(false, std::memory_order_release);
        std::lock_guard lock(_sleepLock);
        _sleepSignal.notify_all();
    }
    void Join() {
        if (_thread.joinable()) {
            _thread.join();
        }
    }
    const std::vector<RoomPtr>& GetResult() const { return _result; }
    // True when a seed lay on a taken pixel or pixels were dropped: areas met in this run.
    bool Overlapped() const { return _overlapped; }
    bool Failed() const { return _failed; }

private:
    void OnFinish() {
        {
            std::lock_guard lock(_finishLock);
            _finish = true;
        }
        _roomFinder.NotifyWorkerFinished();
    }

    void Process() {
        while (_run.load(std::memory_order_acquire)) {
            if (_start.load(std::memory_order_acquire)) {
                std::optional<RoomData> record;
                if (!_forceStop.load(std::memory_order_acquire)) {
                    record = _roomFinder.DequeueTargetGrid();
                }
                if (record) {
                    if (record->notPaintCol == 0) {
                        FillFromRecord(*record);
                    }
                    continue;
                }
                // Only once every worker has stopped claiming can a worker tell which of its
                // pixels another worker took after it.
                if (_roomFinder.ArriveAfterFilling()) {
                    DropPixelsTakenByOthers();
                }
                _start.store(false, std::memory_order_release);
                OnFinish();
                continue;
            }
            {
                std::unique_lock lock(_sleepLock);
                _sleepSignal.wait_for(lock, kIdlePoll, [this] {
                    return !_run.load(std::memory_order_acquire) ||
                           _start.load(std::memory_order_acquire);
                });
            }
            bool stoppedNow = false;
            {
                std::lock_guard lock(_finishLock);
                if (_forceStop.load(std::memory_order_acquire) &&
                    !_start.load(std::memory_order_acquire) && !_finish) {
                    _finish = true;
                    stoppedNow = true;
                }
            }
            if (stoppedNow) {
                _roomFinder.NotifyWorkerFinished();
            }
        }
    }

    // Two workers that met in one region may both hold some of its pixels; the flag names the
    // one that keeps each. The seed, first in the list, stays with its area in any case.
    void DropPixelsTakenByOthers() {
        if (!_gridFlags) {
            return;
        }
        const GridFlags& flags = *_gridFlags;
        const uint8_t mark = _mark;
        const auto lost = [&](int p) { return flags.Owner(p) != mark; };
        for (const RoomPtr& room : _result) {
            auto& grids = room->grids;
            if (grids.size() < 2) {
                continue;
            }
            const auto first = std::find_if(grids.begin() + 1, grids.end(), lost);
            if (first == grids.end()) {
                continue;
            }
            _overlapped = true;
            grids.erase(std::remove_if(first, grids.end(), lost), grids.end());
            room->bounds = RoomBounds(grids.front(), _width);
            for (size_t i = 1; i < grids.size(); ++i) {
                room->bounds.EncapsulateXY(grids[i] % _width, grids[i] / _width);
            }
        }
    }

    void FillFromRecord(const RoomData& record) {
        // Seeds outside the picture were refused by the analysis; this keeps the finder safe
        // on its own.
        if (record.px < 0 || record.px >= _width || record.py < 0 || record.py >= _height ||
            record.id < 0 || record.id > 65534) {
            return;
        }
        try {
            RoomPtr room = Fill(record.px + record.py * _width, static_cast<uint16_t>(record.id));
            room->roomID = record.id;
            _result.push_back(std::move(room));
        } catch (const std::exception&) {
            // Out of memory: abandon the rest of the run and let the waiting side see it.
            _failed = true;
            _forceStop.store(true, std::memory_order_release);
        }
    }

    RoomPtr Fill(int seed, uint16_t id) {
        auto room = std::make_shared<Room>();
        GridFlags& flags = *_gridFlags;
        // The pixels gather in a buffer the worker keeps, so a large area costs one allocation.
        _pixels.clear();
        _pixels.push_back(seed);
        room->bounds = RoomBounds(seed, _width);
        _gridStack.clear();
        _gridStack.push_back({seed % _width, seed / _width});
        // A seed joins its area even when already taken; a free one is marked as this worker's.
        if (!flags.ClaimFor(seed, _mark)) {
            _overlapped = true;
        }
        const uint8_t mark = _mark;
        uint16_t* const ids = _roomIDs;
        if (ids != nullptr) {
            std::atomic_ref<uint16_t>(ids[seed]).store(id, std::memory_order_relaxed);
        }
        const int width = _width;
        const int height = _height;
        while (!_gridStack.empty() && !_forceStop.load(std::memory_order_relaxed)) {
            const auto [x, y] = _gridStack.back();
            _gridStack.pop_back();
            const int p = x + y * width;
            auto visit = [&](int n, int nx, int ny) {
                if (flags.ClaimFor(n, mark)) {
                    if (ids != nullptr) {
                        std::atomic_ref<uint16_t>(ids[n]).store(id, std::memory_order_relaxed);
                    }
                    _pixels.push_back(n);
                    room->bounds.EncapsulateXY(nx, ny);
                    _gridStack.push_back({nx, ny});
                }
            };
            if (x > 0) {
                visit(p - 1, x - 1, y);
            }
            if (y > 0) {
                visit(p - width, x, y - 1);
            }
            if (y + 1 < height) {
                visit(p + width, x, y + 1);
            }
            if (x + 1 < width) {
                visit(p + 1, x + 1, y);
            }
        }
        room->grids.assign(_pixels.begin(), _pixels.end());
        return room;
    }

    TextureRoomFinder& _roomFinder;
    const uint8_t _mark;
    std::vector<int> _pixels;
    uint16_t* _roomIDs = nullptr;
    bool _overlapped = false;
    std::thread _thread;
    // Pixels still to look around, as coordinates so that no step divides.
    struct Pixel {
        int x;
        int y;
    };
    std::vector<Pixel> _gridStack;
    std::atomic<bool> _run{false};
    std::atomic<bool> _start{false};
    std::atomic<bool> _forceStop{false};
    std::shared_ptr<GridFlags> _gridFlags;
    int _width = 0;
    int _height = 0;
    std::vector<RoomPtr> _result;
    bool _failed = false;
    std::mutex _finishLock;
    bool _finish = true;
    std::mutex _sleepLock;
    std::condition_variable _sleepSignal;
};

namespace {
std::mutex g_instanceLock;
std::unique_ptr<TextureRoomFinder> g_instance;
}  // namespace

TextureRoomFinder::TextureRoomFinder(int threadCount) {
    // Each worker needs a claim mark of its own.
    const int count = std::clamp(threadCount, 1, 255 - GridFlags::kFirstWorkerMark);
    for (int i = 0; i < count; ++i) {
        auto worker = std::make_unique<FinderThread>(
            *this, static_cast<uint8_t>(GridFlags::kFirstWorkerMark + i));
        worker->Launch();
        m_FinderThreadList.push_back(std::move(worker));
    }
}

TextureRoomFinder::~TextureRoomFinder() {
    OnGameQuit();
}

TextureRoomFinder& TextureRoomFinder::Instance() {
    std::lock_guard lock(g_instanceLock);
    if (!g_instance) {
        g_instance = std::make_unique<TextureRoomFinder>();
    }
    return *g_instance;
}

TextureRoomFinder* TextureRoomFinder::InstanceIfCreated() {
    std::lock_guard lock(g_instanceLock);
    return g_instance.get();
}

void TextureRoomFinder::ShutdownInstance() {
    if (TextureRoomFinder* finder = InstanceIfCreated()) {
        finder->OnGameQuit();
    }
}

void TextureRoomFinder::ResetInstanceForTests() {
    std::unique_ptr<TextureRoomFinder> old;
    {
        std::lock_guard lock(g_instanceLock);
        old = std::move(g_instance);
    }
}

void TextureRoomFinder::StartRun(const std::vector<RoomData>& roomDatas,
                                 std::shared_ptr<GridFlags> gridFlags, int width, int height,
                                 const void* owner, uint16_t* roomIDs) {
    {
        std::lock_guard lock(m_Lock_RoomDataQueue);
        m_RoomDataQueue.clear();
        m_RoomDataQueue.insert(m_RoomDataQueue.end(), roomDatas.begin(), roomDatas.end());
    }
    m_runOwner.store(owner, std::memory_order_release);
    {
        std::lock_guard lock(m_filledLock);
        m_filledCount = 0;
    }
    for (auto& worker : m_FinderThreadList) {
        worker->Prepare(gridFlags, width, height, roomIDs);
    }
    engine::Log::Info(
        Game::Format("TextureRoomFinder: thread count: {0}", m_FinderThreadList.size()));
}

bool TextureRoomFinder::IsAllFinish() {
    // Stopped workers take no further seeds: a run started after the quit is over at once
    // (and failed), so no analysis waits for it for ever.
    if (IsQuit()) {
        return true;
    }
    for (auto& worker : m_FinderThreadList) {
        if (!worker->IsFinish()) {
            return false;
        }
    }
    return true;
}

bool TextureRoomFinder::ArriveAfterFilling() {
    const int workers = static_cast<int>(m_FinderThreadList.size());
    std::unique_lock lock(m_filledLock);
    if (++m_filledCount == workers) {
        lock.unlock();
        m_filledSignal.notify_all();
        return workers > 1;
    }
    m_filledSignal.wait(
        lock, [&] { return m_filledCount >= workers || m_quit.load(std::memory_order_acquire); });
    return m_filledCount >= workers;
}

void TextureRoomFinder::NotifyWorkerFinished() {
    {
        std::lock_guard lock(m_doneLock);
        m_finishedCount.fetch_add(1, std::memory_order_acq_rel);
    }
    m_doneSignal.notify_all();
}

void TextureRoomFinder::WaitForAllFinish() {
    while (true) {
        // Read the count before checking, so a finish between the check and the wait is seen.
        uint64_t seen = m_finishedCount.load(std::memory_order_acquire);
        if (IsAllFinish() || m_quit.load(std::memory_order_acquire)) {
            return;
        }
        std::unique_lock lock(m_doneLock);
        m_doneSignal.wait_for(lock, kWaitPoll, [&] {
            return m_finishedCount.load(std::memory_order_acquire) != seen ||
                   m_quit.load(std::memory_order_acquire);
        });
    }
}

bool TextureRoomFinder::GetResult(std::vector<RoomPtr>& rooms) {
    bool overlapped = false;
    for (auto& worker : m_FinderThreadList) {
        const auto& result = worker->GetResult();
        overlapped = overlapped || worker->Overlapped();
        rooms.insert(rooms.end(), result.begin(), result.end());
    }
    std::stable_sort(rooms.begin(), rooms.end(),
                     [](const RoomPtr& a, const RoomPtr& b) { return a->roomID < b->roomID; });
    return !overlapped;
}

void TextureRoomFinder::ClearAll() {
    {
        std::lock_guard lock(m_Lock_RoomDataQueue);
        m_RoomDataQueue.clear();
    }
    for (auto& worker : m_FinderThreadList) {
        worker->Clear();
    }
}

void TextureRoomFinder::ForceStopAll() {
    for (auto& worker : m_FinderThreadList) {
        worker->ForceStop();
    }
}

void TextureRoomFinder::ForceStopRun(const void* owner) {
    if (owner != nullptr && m_runOwner.load(std::memory_order_acquire) == owner) {
        ForceStopAll();
    }
}

bool TextureRoomFinder::HasRunFailed() {
    if (IsQuit()) {
        return true;
    }
    for (auto& worker : m_FinderThreadList) {
        if (worker->Failed()) {
            return true;
        }
    }
    return false;
}

void TextureRoomFinder::OnGameQuit() {
    if (m_quit.exchange(true)) {
        return;
    }
    {
        std::lock_guard lock(m_filledLock);  // a worker waiting for the others wakes and leaves
    }
    m_filledSignal.notify_all();
    for (auto& worker : m_FinderThreadList) {
        worker->ForceStop();
        worker->StopRun();
    }
    for (auto& worker : m_FinderThreadList) {
        worker->Join();
    }
}

std::optional<RoomData> TextureRoomFinder::DequeueTargetGrid() {
    std::lock_guard lock(m_Lock_RoomDataQueue);
    if (m_RoomDataQueue.empty()) {
        return std::nullopt;
    }
    RoomData record = m_RoomDataQueue.front();
    m_RoomDataQueue.pop_front();
    return record;
}

}  // namespace Tintwork
