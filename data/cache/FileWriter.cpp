/*
 * Stores byte arrays as whole files over two queues of FileWriteRequest objects, whose Write
 * stores the bytes and whose OnFinish then tells the listeners. The WriteProcess job drains the
 * main-thread queue one request at a time, without a lock. The async queue is shared with a writer
 * thread under a mutex; that thread only writes and hands OnFinish back to the main thread.
 * FlushWriteProcess empties both queues on the calling thread, and OnDestroy stops and joins the
 * writer thread.
 */
#include "FileWriter.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "game/common/FileUtil.h"
#include "runtime/MainLoop.h"

namespace Tintwork::FD {

void FileWriteRequest::AddFinishListener(const FileWriteCallback& callback) {
    if (!callback) {
        return;
    }
    if (std::find(m_FinishCallbackList.begin(), m_FinishCallbackList.end(), callback) !=
        m_FinishCallbackList.end()) {
        return;
    }
    m_FinishCallbackList.push_back(callback);
}

bool FileWriteRequest::Write() {
    const bool ok = FileWriter::WriteFileImmediate(m_FilePath, m_Bytes);
    m_IsSuccess = ok;
    return ok;
}

void FileWriteRequest::OnFinish() {
    m_IsDone = true;
    // A listener may add listeners or drop the last handle; walk a copy.
    const std::vector<FileWriteCallback> listeners = m_FinishCallbackList;
    for (const auto& callback : listeners) {
        try {
            callback(*this);
        } catch (const std::exception& e) {
            // Logged and swallowed so that the remaining listeners still run and the exception
            // doesn't reach the caller, such as the WriteProcess loop.
            engine::Log::Error("FileWriter: a finish listener of " + m_FilePath +
                               " failed: " + e.what());
        }
    }
}

void FileWriter::OnInit() {
    gameObject()->SetPersistent(true);
    StartJob(WriteProcess());
}

void FileWriter::OnDestroy() {
    SceneSingleton<FileWriter>::OnDestroy();
    StopWriteThread();
}

void FileWriter::StopWriteThread() {
    // The worker tests this flag once per loop pass, so the join below can wait for a write in
    // progress or for the rest of an idle sleep of about 50 ms.
    m_IsWriteThreadStart = false;
    // The thread touches this object's queue: it must have ended before the object goes.
    if (m_WriteThread.joinable()) {
        m_WriteThread.join();
    }
}

FileWriter::RequestPtr FileWriter::WriteFile(const std::string& path, std::vector<uint8_t> bytes,
                                             const FileWriteCallback& onFinish) {
    auto request = std::make_shared<FileWriteRequest>(path, std::move(bytes));
    request->AddFinishListener(onFinish);
    AddWriteRequest(request);
    return request;
}

FileWriter::RequestPtr FileWriter::WriteFileAsync(const std::string& path,
                                                  std::vector<uint8_t> bytes,
                                                  const FileWriteCallback& onFinish) {
    auto request = std::make_shared<FileWriteRequest>(path, std::move(bytes));
    request->AddFinishListener(onFinish);
    CheckInitAsyncWriteProcess();
    AddAsyncWriteRequest(request);
    return request;
}

void FileWriter::FlushWriteProcess(bool callFinish) {
    // A listener run in this loop may call WriteFile; the queue is tested again after each
    // request, so the new one is written in this same flush.
    while (!m_WriteRequestQueue.empty()) {
        RequestPtr request = m_WriteRequestQueue.front();
        m_WriteRequestQueue.pop_front();
        request->Write();
        if (callFinish) {
            request->OnFinish();
        }
    }
    std::vector<RequestPtr> written;
    {
        // Held for all the writes, so the worker can't take a request from the queue meanwhile,
        // and calls to AddAsyncWriteRequest from other threads wait.
        std::lock_guard<std::mutex> lock(m_Lock_AsyncWriteRequestQueue);
        while (!m_AsyncWriteRequestQueue.empty()) {
            RequestPtr request = m_AsyncWriteRequestQueue.front();
            m_AsyncWriteRequestQueue.pop_front();
            request->Write();
            written.push_back(std::move(request));
        }
    }
    // Listeners run outside the lock: one of them may queue another write.
    if (callFinish) {
        for (const auto& request : written) {
            request->OnFinish();
        }
    }
}

bool FileWriter::WriteFileImmediate(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (path.empty()) {
        engine::Log::Error("FileWriter: a write without a path was refused");
        return false;
    }
    return Game::FileUtil::WriteAllBytes(path, bytes);
}

void FileWriter::AddWriteRequest(const RequestPtr& request) {
    if (request) {
        m_WriteRequestQueue.push_back(request);
    }
}

// Only queues: it doesn't start the writer thread, so a request added here before the first
// WriteFileAsync waits for that call or for a flush.
void FileWriter::AddAsyncWriteRequest(const RequestPtr& request) {
    if (!request) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_Lock_AsyncWriteRequestQueue);
    m_AsyncWriteRequestQueue.push_back(request);
}

FileWriter::RequestPtr FileWriter::DequeueAsyncWriteRequest() {
    std::lock_guard<std::mutex> lock(m_Lock_AsyncWriteRequestQueue);
    if (m_AsyncWriteRequestQueue.empty()) {
        return nullptr;
    }
    RequestPtr request = m_AsyncWriteRequestQueue.front();
    m_AsyncWriteRequestQueue.pop_front();
    return request;
}

size_t FileWriter::pendingAsyncCount() {
    std::lock_guard<std::mutex> lock(m_Lock_AsyncWriteRequestQueue);
    return m_AsyncWriteRequestQueue.size();
}

engine::Routine FileWriter::WriteProcess() {
    for (;;) {
        if (m_WriteRequestQueue.empty()) {
            co_yield nullptr;
            continue;
        }
        RequestPtr request = m_WriteRequestQueue.front();
        m_WriteRequestQueue.pop_front();
        request->Write();
        request->OnFinish();
        co_yield nullptr;
    }
}

void FileWriter::CheckInitAsyncWriteProcess() {
    if (m_IsAsyncWriteProcessInit) {
        return;
    }
    // The main-thread queue must exist before a worker posts to it.
    Game::Loop::MainLoop::Init();
    m_IsAsyncWriteProcessInit = true;
    // Set before the thread is created: AsyncWriteProcess loops only while it is true and could
    // otherwise return at once.
    m_IsWriteThreadStart = true;
    m_WriteThread = std::thread([this] { AsyncWriteProcess(); });
}

void FileWriter::AsyncWriteProcess() {
    while (m_IsWriteThreadStart) {
        RequestPtr request = DequeueAsyncWriteRequest();
        if (!request) {
            // Adding a request sends no wake-up signal, so it may wait about 50 ms before an idle
            // worker sees it.
            std::this_thread::sleep_for(std::chrono::milliseconds(kAsyncIdleSleepMs));
            continue;
        }
        // Done without the queue lock, so the main thread can add requests during a slow write.
        // The lambda's shared pointer then keeps the request alive until OnFinish has run.
        request->Write();
        // Queued after the lock above was released.
        Game::Loop::MainLoop::DispatchMainQueue([request] { request->OnFinish(); });
    }
}

}  // namespace Tintwork::FD
