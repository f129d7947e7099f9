#pragma once
// The one client through which the game downloads content from the two content servers.
//
//   NetLoader::Instance()->Load(NetUrlDefine::GetPicImageDataUrl(id, type), LoadPriority::High,
//       [](const NetLoadRequest& r, int callbackIndex) {
//           if (!r.error().empty()) { if (!r.isAbort()) log...; return; }
//           if (callbackIndex == 0) parse, cache and store r.bytes();   // the others read the
//           cache
//       });
//   NetLoader::Instance()->AbortNetLoadRequest(url);   // this caller gives up its interest
//
// Three queues feed three pools of workers (step-wise jobs on this component, no threads):
//   main         3 workers, 10 s from the start of an attempt     Top / High / Normal requests
//   independent  1 worker,   7 s since the progress last grew     Independent requests and their
//   retries retry        2 workers, 10 s from the start of an attempt     retries of the others
// A request's own time-out (1 s or more) replaces the pool's. Time-outs run on the game clock,
// so a paused game does not time its downloads out.
//
// Callers of the same path share one download: each finish callback gets its place among the
// listeners (callbackIndex). The count of waiting callers is kept across retries; a caller's
// abort only gives up its own interest, and the download stops when the last caller has left.
// A failed attempt (error or time-out) is retried on the other server, at most five times:
// primary, backup, primary, backup, primary, backup. "No Internet Connection" and aborts are
// final. A status of 400 or more is an error, and so is a body that fails the caller's check
// (its digest). A failed or aborted download delivers no bytes. A download that timed out for
// good logs one error line naming its file.
//
// Every finished request is reported once through OnDownloadReport() (analytics).
#include <cstdint>
#include <memory>
#include <vector>

#include "data/net/CustomQueue.h"
#include "data/net/LoadPriority.h"
#include "data/net/NetLoadRequest.h"
#include "data/net/NetLoaderProcessor.h"
#include "data/net/NetTransport.h"
#include "data/net/NetUrl.h"
#include "runtime/SceneSingleton.h"

namespace Tintwork::FD::Net {

class NetLoader : public Game::SceneSingleton<NetLoader>, public INetLoader {
public:
    using RequestPtr = std::shared_ptr<NetLoadRequest>;

    static constexpr int kMainWorkers = 3;
    static constexpr int kIndependentWorkers = 1;
    static constexpr int kRetryWorkers = 2;
    static constexpr int kMainTimeout = 10;
    static constexpr int kIndependentTimeout = 7;
    static constexpr int kRetryTimeout = 10;
    // Retries after the first attempt.
    static constexpr int kMaxRetries = 5;

    // check (optional): the body must pass it, or the attempt counts as failed and is retried
    // on the other server; the first caller's check serves every caller of the path.
    void Load(const NetUrl& url, LoadPriority priority, const NetLoadFinishCallback& onFinish,
              const NetLoadProgressCallback& onProgress = nullptr,
              const NetBodyCheck& check = nullptr) {
        _DoLoad(url, priority, -1, false, true, onFinish, onProgress, check);
    }
    void Load(const NetUrl& url, LoadPriority priority, int32_t timeoutSecond,
              const NetLoadFinishCallback& onFinish,
              const NetLoadProgressCallback& onProgress = nullptr,
              const NetBodyCheck& check = nullptr) {
        _DoLoad(url, priority, timeoutSecond, false, true, onFinish, onProgress, check);
    }
    void LoadWithoutRetry(const NetUrl& url, LoadPriority priority,
                          const NetLoadFinishCallback& onFinish,
                          const NetLoadProgressCallback& onProgress = nullptr) {
        _DoLoad(url, priority, -1, false, false, onFinish, onProgress, nullptr);
    }
    void LoadWithoutRetry(const NetUrl& url, LoadPriority priority, int32_t timeoutSecond,
                          const NetLoadFinishCallback& onFinish,
                          const NetLoadProgressCallback& onProgress = nullptr) {
        _DoLoad(url, priority, timeoutSecond, false, false, onFinish, onProgress, nullptr);
    }
    void LoadTexture(const NetUrl& url, LoadPriority priority,
                     const NetLoadFinishCallback& onFinish,
                     const NetLoadProgressCallback& onProgress = nullptr,
                     const NetBodyCheck& check = nullptr) {
        _DoLoad(url, priority, -1, true, true, onFinish, onProgress, check);
    }
    void LoadTexture(const NetUrl& url, LoadPriority priority, int32_t timeoutSecond,
                     const NetLoadFinishCallback& onFinish,
                     const NetLoadProgressCallback& onProgress = nullptr,
                     const NetBodyCheck& check = nullptr) {
        _DoLoad(url, priority, timeoutSecond, true, true, onFinish, onProgress, check);
    }

    // One caller gives up its interest in the download of url.
    void AbortNetLoadRequest(const NetUrl& url);

    // The transport for attempts started from now on (tests script one); none restores the
    // HTTP transport.
    void SetTransport(std::shared_ptr<INetTransport> transport);

    // Inspection.
    const CustomQueue<RequestPtr>& mainQueue() const { return m_NetLoadQueue; }
    const CustomQueue<RequestPtr>& independentQueue() const { return m_NetLoadQueue_Independent; }
    const CustomQueue<RequestPtr>& retryQueue() const { return m_NetLoadQueue_Retry; }
    const std::vector<RequestPtr>& requestsInFlight() const { return m_CurrentNetLoadRequestList; }
    // The request for that path, wherever it waits or runs; none when there is none.
    RequestPtr FindRequest(const NetUrl& url) const;

    // INetLoader
    RequestPtr DequeueRequest(NetLoaderProcessor& processor) override;
    void OnStartRequest(NetLoaderProcessor& processor, const RequestPtr& request) override;
    void OnFinishRequest(NetLoaderProcessor& processor, const RequestPtr& request,
                         NetLoadResultType resultType) override;
    bool RetryRequest(NetLoaderProcessor& processor, const RequestPtr& request) override;
    void StartCoroutine(engine::Routine routine) override;
    std::unique_ptr<INetTransfer> CreateTransfer(const std::string& url, bool loadTexture) override;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void _DoLoad(const NetUrl& url, LoadPriority priority, int32_t timeoutSecond,
                 bool isLoadTexture, bool canRetry, const NetLoadFinishCallback& onFinish,
                 const NetLoadProgressCallback& onProgress, const NetBodyCheck& check);
    RequestPtr TryGetExistNetLoadRequest(const NetUrl& url, LoadPriority priority,
                                         bool& inFlight) const;
    RequestPtr TryRestoreFromRetryQueue(const NetUrl& url);
    void AddNetLoadRequest(const RequestPtr& request, LoadPriority priority);

    CustomQueue<RequestPtr> m_NetLoadQueue;
    CustomQueue<RequestPtr> m_NetLoadQueue_Independent;
    CustomQueue<RequestPtr> m_NetLoadQueue_Retry;
    std::vector<RequestPtr> m_CurrentNetLoadRequestList;
    std::shared_ptr<NetLoaderProcessor> m_NetLoadProcessor;
    std::shared_ptr<NetLoaderProcessor> m_NetLoadProcessor_Independent;
    std::shared_ptr<NetLoaderProcessor> m_NetLoadProcessor_Retry;
    std::shared_ptr<INetTransport> m_Transport;
};

}  // namespace Tintwork::FD::Net
