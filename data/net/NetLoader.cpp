/*
 * Merges load calls for the same path into shared requests and spreads these over a main, an
 * independent and a retry queue, each with its own processor. _DoLoad joins a request in flight or
 * queued, pulls one out of the retry queue, or else creates one. Processors fetch work through
 * DequeueRequest, and the start and finish hooks keep the list of requests in flight up to date.
 * RetryRequest puts a failed request back in a queue until its retries are used up.
 */
#include "data/net/NetLoader.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Tintwork::FD::Net {

namespace {

bool SamePath(const NetLoader::RequestPtr& request, const NetUrl& url) {
    // Just urlContent() is compared: texture flag, timeout and priority play no part, so a joining
    // caller shares the request as it was first made.
    return request && request->url().urlContent() == url.urlContent();
}

}  // namespace

void NetLoader::OnInit() {
    gameObject()->SetPersistent(true);
    // A transport given to SetTransport before this point is kept.
    if (!m_Transport) {
        m_Transport = std::make_shared<HttpNetTransport>();
    }
    // Independent downloads are timed from the last progress, so a long transfer may run on while
    // data keeps coming; the other two have a limit for the whole attempt. The three pointers are
    // set before the first Start because DequeueRequest recognises a processor by them.
    m_NetLoadProcessor = std::make_shared<NetLoaderProcessor>("Normal", this, kMainTimeout,
                                                              TimeoutType::FromStartTime);
    m_NetLoadProcessor_Independent = std::make_shared<NetLoaderProcessor>(
        "Independent", this, kIndependentTimeout, TimeoutType::FromLastReceiveTime);
    m_NetLoadProcessor_Retry = std::make_shared<NetLoaderProcessor>("Retry", this, kRetryTimeout,
                                                                    TimeoutType::FromStartTime);
    m_NetLoadProcessor->Start(kMainWorkers);
    m_NetLoadProcessor_Independent->Start(kIndependentWorkers);
    m_NetLoadProcessor_Retry->Start(kRetryWorkers);
}

void NetLoader::OnDestroy() {
    SceneSingleton<NetLoader>::OnDestroy();
    for (auto* processor :
         {&m_NetLoadProcessor, &m_NetLoadProcessor_Independent, &m_NetLoadProcessor_Retry}) {
        if (*processor) {
            (*processor)->Destroy();
        }
    }
    // Attempts in flight stop with the client.
    for (const RequestPtr& request : m_CurrentNetLoadRequestList) {
        // A listed request may hold no transfer, for instance once TakeTransfer has moved it out.
        if (INetTransfer* transfer = request->transfer()) {
            transfer->Release();
        }
    }
}

// Null selects the HTTP transport. The change applies from the next CreateTransfer on.
void NetLoader::SetTransport(std::shared_ptr<INetTransport> transport) {
    m_Transport = transport ? std::move(transport) : std::make_shared<HttpNetTransport>();
}

void NetLoader::_DoLoad(const NetUrl& url, LoadPriority priority, int32_t timeoutSecond,
                        bool isLoadTexture, bool canRetry, const NetLoadFinishCallback& onFinish,
                        const NetLoadProgressCallback& onProgress, const NetBodyCheck& check) {
    bool inFlight = false;
    if (RequestPtr existing = TryGetExistNetLoadRequest(url, priority, inFlight)) {
        // Restore clears the abort flag and sets the count to 1 for this caller; raising the count
        // alone would leave the request marked as aborted. A request that timed out with callers
        // still waiting has a count above 0, so it takes the other branch and the new caller waits
        // with them.
        if (existing->isAbort() && existing->referenceCount() <= 0) {
            existing->Restore();
        } else {
            existing->IncreaseReferenceCount();
        }
        // The newcomer gets the full number of retries, counted from the attempt now running.
        if (inFlight) {
            existing->ResetRetryCount();
        }
        existing->AddCallbackListener(onFinish, onProgress);
        existing->SetBodyCheck(check);
        return;
    }
    // The request leaves the retry queue before it is queued again, otherwise two processors could
    // fetch it. Its priority is updated first, because later High insertions read it to find their
    // place.
    if (RequestPtr waiting = TryRestoreFromRetryQueue(url)) {
        waiting->SetPriority(priority);
        waiting->ResetRetryCount();
        if (waiting->isAbort() && waiting->referenceCount() <= 0) {
            waiting->Restore();
        } else {
            waiting->IncreaseReferenceCount();
        }
        waiting->AddCallbackListener(onFinish, onProgress);
        waiting->SetBodyCheck(check);
        AddNetLoadRequest(waiting, priority);
        return;
    }
    // A new request starts with a count of 1, which stands for this caller, so nothing is added
    // here.
    auto request =
        std::make_shared<NetLoadRequest>(url, priority, isLoadTexture, canRetry, timeoutSecond);
    request->AddCallbackListener(onFinish, onProgress);
    request->SetBodyCheck(check);
    AddNetLoadRequest(request, priority);
}

NetLoader::RequestPtr NetLoader::TryGetExistNetLoadRequest(const NetUrl& url, LoadPriority priority,
                                                           bool& inFlight) const {
    for (const RequestPtr& request : m_CurrentNetLoadRequestList) {
        if (SamePath(request, url)) {
            inFlight = true;
            return request;
        }
    }
    inFlight = false;
    // The search covers just the queue this priority would join. The same path can therefore wait
    // once in the main queue and once in the independent one.
    const auto& queue =
        priority == LoadPriority::Independent ? m_NetLoadQueue_Independent : m_NetLoadQueue;
    return queue.Find([&](const RequestPtr& r) { return SamePath(r, url); });
}

NetLoader::RequestPtr NetLoader::TryRestoreFromRetryQueue(const NetUrl& url) {
    return m_NetLoadQueue_Retry.FindAndRemove(
        [&](const RequestPtr& r) { return SamePath(r, url); });
}

void NetLoader::AddNetLoadRequest(const RequestPtr& request, LoadPriority priority) {
    switch (priority) {
        case LoadPriority::Top:
            m_NetLoadQueue.InsertToFirst(request);
            return;
        case LoadPriority::High: {
            // Finds the first entry at or below Normal. With Top, High, Normal, Normal queued,
            // indexes 0 and 1 are passed over and the request goes in at index 2, ahead of both
            // Normal entries.
            for (size_t i = 0; i < m_NetLoadQueue.Count(); ++i) {
                if (static_cast<int32_t>(m_NetLoadQueue[i]->priority()) <=
                    static_cast<int32_t>(LoadPriority::Normal)) {
                    m_NetLoadQueue.Insert(i, request);
                    return;
                }
            }
            m_NetLoadQueue.Enqueue(request);
            return;
        }
        case LoadPriority::Independent:
            m_NetLoadQueue_Independent.Enqueue(request);
            return;
        case LoadPriority::Normal:
        // A value outside the enum is queued like Normal.
        default:
            m_NetLoadQueue.Enqueue(request);
            return;
    }
}

void NetLoader::AbortNetLoadRequest(const NetUrl& url) {
    // A caller of a shared download gives up its own interest only: the download goes on for
    // the others and stops when the last one has left.
    for (const RequestPtr& request : m_CurrentNetLoadRequestList) {
        if (SamePath(request, url)) {
            request->Abort();
            break;
        }
    }
    // Queued requests are marked but stay in place, so a later _DoLoad for the path can still
    // revive them. A path present in several places loses one caller in each.
    for (auto* queue : {&m_NetLoadQueue, &m_NetLoadQueue_Independent, &m_NetLoadQueue_Retry}) {
        if (RequestPtr request =
                queue->Find([&](const RequestPtr& r) { return SamePath(r, url); })) {
            request->Abort();
        }
    }
}

// A request in flight takes precedence over a queued one; null means the path is in none of these
// places.
NetLoader::RequestPtr NetLoader::FindRequest(const NetUrl& url) const {
    for (const RequestPtr& request : m_CurrentNetLoadRequestList) {
        if (SamePath(request, url)) {
            return request;
        }
    }
    for (const auto* queue :
         {&m_NetLoadQueue, &m_NetLoadQueue_Independent, &m_NetLoadQueue_Retry}) {
        if (RequestPtr request =
                queue->Find([&](const RequestPtr& r) { return SamePath(r, url); })) {
            return request;
        }
    }
    return nullptr;
}

// Null stands both for an empty queue and for a processor that is not one of the three.
NetLoader::RequestPtr NetLoader::DequeueRequest(NetLoaderProcessor& processor) {
    if (&processor == m_NetLoadProcessor.get()) {
        return m_NetLoadQueue.Dequeue();
    }
    if (&processor == m_NetLoadProcessor_Independent.get()) {
        return m_NetLoadQueue_Independent.Dequeue();
    }
    if (&processor == m_NetLoadProcessor_Retry.get()) {
        return m_NetLoadQueue_Retry.Dequeue();
    }
    return nullptr;
}

void NetLoader::OnStartRequest(NetLoaderProcessor&, const RequestPtr& request) {
    // From here on _DoLoad finds the request as in flight, and the list shares ownership of it
    // while it runs.
    m_CurrentNetLoadRequestList.push_back(request);
}

void NetLoader::OnFinishRequest(NetLoaderProcessor&, const RequestPtr& request, NetLoadResultType) {
    // Compares pointers, not paths, so another request for the same path stays listed. A request
    // that is not listed is ignored.
    auto it =
        std::find(m_CurrentNetLoadRequestList.begin(), m_CurrentNetLoadRequestList.end(), request);
    if (it != m_CurrentNetLoadRequestList.end()) {
        m_CurrentNetLoadRequestList.erase(it);
    }
}

bool NetLoader::RetryRequest(NetLoaderProcessor&, const RequestPtr& request) {
    // Checked before PrepareRetry raises the count, so a limit of 3 would allow four attempts in
    // total. On false the request is left untouched, with its last result flags intact.
    if (request->retryCount() >= kMaxRetries) {
        return false;
    }
    request->PrepareRetry();
    // Independent requests return to their own queue and so keep its timeout rule; the rest move
    // to the retry processor.
    if (request->priority() == LoadPriority::Independent) {
        m_NetLoadQueue_Independent.Enqueue(request);
    } else {
        m_NetLoadQueue_Retry.Enqueue(request);
    }
    return true;
}

void NetLoader::StartCoroutine(engine::Routine routine) {
    StartJob(std::move(routine));
}

std::unique_ptr<INetTransfer> NetLoader::CreateTransfer(const std::string& url, bool loadTexture) {
    // Covers a call made before OnInit, which then keeps the transport created here.
    if (!m_Transport) {
        m_Transport = std::make_shared<HttpNetTransport>();
    }
    return m_Transport->Get(url, loadTexture);
}

}  // namespace Tintwork::FD::Net
