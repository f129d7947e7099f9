#pragma once
// Writes whole files from byte arrays without putting a burst of writes into one frame.
//
//   FileWriter::Instance()->WriteFile(path, bytes, [](const FileWriteRequest& r) {
//       if (!r.success()) { ...the file was not stored: record nothing about it... }
//   });
//
// Two paths: WriteFile queues for the main thread, which writes one queued file per frame;
// WriteFileAsync queues for a writer thread (started on first use) that writes as requests
// come and reports each completion on the main thread through the main-thread action queue.
// FlushWriteProcess writes everything queued on both paths at once (save points).
//
// Every write replaces its file atomically (temporary file beside it, fsync, rename, fsync of
// the folder), so a kill mid-write leaves the old file or the new one. A failed write is a
// failure: the error line names the file, and the request completes with success() false.
// Listeners are always called, once, on the main thread.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/net/NetCallback.h"
#include "engine/core/Job.h"
#include "runtime/SceneSingleton.h"

namespace Tintwork::FD {

class FileWriteRequest;
using FileWriteCallback = Net::NetCallback<const FileWriteRequest&>;

class FileWriteRequest {
public:
    FileWriteRequest(std::string path, std::vector<uint8_t> bytes)
        : m_FilePath(std::move(path)), m_Bytes(std::move(bytes)) {}

    const std::string& filePath() const { return m_FilePath; }
    const std::vector<uint8_t>& bytes() const { return m_Bytes; }
    // The write was attempted and the listeners ran.
    bool isDone() const { return m_IsDone; }
    // The file now holds the bytes (only meaningful once done).
    bool success() const { return m_IsSuccess; }

    // Null and duplicates are ignored.
    void AddFinishListener(const FileWriteCallback& callback);
    // Writes the file; records the outcome. Any thread.
    bool Write();
    // Marks the request done and calls every listener in the order added. Main thread.
    void OnFinish();

private:
    std::string m_FilePath;
    std::vector<uint8_t> m_Bytes;
    bool m_IsDone = false;
    std::atomic<bool> m_IsSuccess{false};
    std::vector<FileWriteCallback> m_FinishCallbackList;
};

class FileWriter : public Game::SceneSingleton<FileWriter> {
public:
    using RequestPtr = std::shared_ptr<FileWriteRequest>;

    static constexpr int kAsyncIdleSleepMs = 50;

    // Main thread only. The request is returned so callers can watch it.
    RequestPtr WriteFile(const std::string& path, std::vector<uint8_t> bytes,
                         const FileWriteCallback& onFinish = nullptr);
    RequestPtr WriteFileAsync(const std::string& path, std::vector<uint8_t> bytes,
                              const FileWriteCallback& onFinish = nullptr);
    // Writes every queued request of both paths now, in order; listeners only with callFinish.
    void FlushWriteProcess(bool callFinish);
    // Writes at once; false for an empty path, or a failed write (error line).
    static bool WriteFileImmediate(const std::string& path, const std::vector<uint8_t>& bytes);

    void AddWriteRequest(const RequestPtr& request);
    void AddAsyncWriteRequest(const RequestPtr& request);
    RequestPtr DequeueAsyncWriteRequest();

    size_t pendingCount() const { return m_WriteRequestQueue.size(); }
    size_t pendingAsyncCount();
    bool isAsyncWriteProcessInit() const { return m_IsAsyncWriteProcessInit; }

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    engine::Routine WriteProcess();
    void CheckInitAsyncWriteProcess();
    void AsyncWriteProcess();
    void StopWriteThread();

    std::deque<RequestPtr> m_WriteRequestQueue;
    std::deque<RequestPtr> m_AsyncWriteRequestQueue;
    std::mutex m_Lock_AsyncWriteRequestQueue;
    bool m_IsAsyncWriteProcessInit = false;
    std::thread m_WriteThread;
    std::atomic<bool> m_IsWriteThreadStart{false};
};

}  // namespace Tintwork::FD
