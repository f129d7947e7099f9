/*
 * Runs download attempts as cooperative routines: a worker pulls a request from the loader, starts
 * a transfer, polls it once per step until it ends, and passes the request to FinishAttempt. That
 * function settles the outcome, releases the transfer, reports to the loader, and then either
 * queues the request for another attempt or completes it. The request owns the transfer while the
 * attempt runs. Workers share the processor and its loader pointer, which Destroy() clears.
 */
#include "data/net/NetLoaderProcessor.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"

namespace Tintwork::FD::Net {

NetLoaderProcessor::NetLoaderProcessor(std::string name, INetLoader* loader, int32_t defaultTimeout,
                                       TimeoutType timeoutType)
    : m_Name(std::move(name)),
      m_NetLoader(loader),
      m_DefaultTimeout(defaultTimeout),
      m_TimeoutType(timeoutType) {}

void NetLoaderProcessor::Start(int processCount) {
    if (m_NetLoader == nullptr || processCount < 1) {
        return;
    }
    for (int i = 0; i < processCount; ++i) {
        // The routine keeps a shared pointer to the processor, which therefore stays alive while a
        // worker is suspended. Start() needs an object already owned by a shared_ptr.
        m_NetLoader->StartCoroutine(ProcessLoadQueue(shared_from_this(), i));
    }
}

engine::Routine NetLoaderProcessor::ProcessLoadQueue(std::shared_ptr<NetLoaderProcessor> self,
                                                     int /*processIndex*/) {
    for (;;) {
        // Read again on each round, because Destroy() may clear it during a yield; the worker then
        // idles.
        INetLoader* loader = self->m_NetLoader;
        if (loader == nullptr) {
            co_yield nullptr;
            continue;
        }
        std::shared_ptr<NetLoadRequest> request = loader->DequeueRequest(*self);
        if (!request) {
            co_yield nullptr;
            continue;
        }
        if (request->isAbort()) {
            // Every caller gave it up while it waited.
            request->OnFinish({}, nullptr, std::string(NetLoadRequest::kErrorAbortInQueue));
            co_yield nullptr;
            continue;
        }

        loader->OnStartRequest(*self, request);
        // With a pool default of 10, a request value of 3 gives 3, while 0 or -1 gives 10.
        const int32_t timeout =
            request->timeoutSecond() >= 1 ? request->timeoutSecond() : self->m_DefaultTimeout;
        request->SetTransfer(
            loader->CreateTransfer(request->url().GetCurrentUrl(), request->isLoadTexture()));
        request->OnStart();
        INetTransfer* transfer = request->transfer();
        // A missing transfer counts as done, so that FinishAttempt reports it as an error.
        bool done = transfer == nullptr || transfer->IsDone();
        while (!done) {
            co_yield nullptr;
            transfer = request->transfer();
            if (transfer == nullptr || !transfer->Error().empty()) {
                break;
            }
            request->OnTick(transfer->Progress(), timeout, self->m_TimeoutType);
            done = request->isAbort() || transfer->IsDone();
        }
        self->FinishAttempt(request);
        co_yield nullptr;
    }
}

void NetLoaderProcessor::FinishAttempt(const std::shared_ptr<NetLoadRequest>& request) {
    std::unique_ptr<INetTransfer> transfer = request->TakeTransfer();
    std::string error;
    std::vector<uint8_t> bytes;
    engine::Texture2D* texture = nullptr;
    // Read once, so that the error text, the result type and the retry test below rest on the same
    // answer.
    const bool revived = request->revivedAfterForcedAbort();
    if (transfer == nullptr) {
        error = "Cannot start the request";
    } else if (request->isAbort()) {
        error = transfer->Error();
        if (error.empty()) {
            error = std::string(NetLoadRequest::kErrorAborted);
        }
    } else {
        error = transfer->Error();
        // A revived attempt can arrive here unfinished and without an error; with no text set it
        // would pass for a success with an empty body.
        if (revived && error.empty() && !transfer->IsDone()) {
            error = std::string(NetLoadRequest::kErrorAborted);
        }
        if (error.empty()) {
            bytes = transfer->TakeBytes();
            if (request->isLoadTexture()) {
                texture = transfer->TakeTexture();
            }
            if (!request->PassesBodyCheck(bytes)) {
                // A body that is not the file wanted (a stale or damaged copy on this server)
                // is a failed attempt: the retry asks the other server.
                error = std::string(NetLoadRequest::kErrorBodyRejected);
                bytes.clear();
                if (texture != nullptr) {
                    engine::DestroyImmediate(texture);
                    texture = nullptr;
                }
            }
        }
    }
    if (transfer != nullptr) {
        // Must come before Release(): a released HTTP transfer answers with code 0 and no headers.
        request->SetResponseInfo(transfer->ResponseCode(), transfer->ResponseHeaders());
        transfer->Release();
        transfer.reset();
    }

    NetLoadResultType result;
    if (revived && !error.empty()) {
        // All callers had given the attempt up and stopped it, then one came back before it
        // ended: the stopped attempt is nobody's wish, so the callers waiting now get a new
        // attempt instead of an abort.
        result = NetLoadResultType::Error;
    } else {
        result = request->CheckFinishResult(error);
    }
    INetLoader* loader = m_NetLoader;
    if (loader != nullptr) {
        loader->OnFinishRequest(*this, request, result);
    }

    const bool retryable =
        result == NetLoadResultType::Error || result == NetLoadResultType::Timeout;
    // A revived request is offered for retry even when canRetry() is false. If the loader refuses,
    // control falls through to OnFinish and the failure becomes final.
    if (retryable && (request->canRetry() || revived)) {
        if (m_NetLoader == nullptr) {
            return;  // the client is gone: nobody is left to tell
        }
        if (m_NetLoader->RetryRequest(*this, request)) {
            return;
        }
    }
    request->OnFinish(std::move(bytes), texture, std::move(error));
}

}  // namespace Tintwork::FD::Net
