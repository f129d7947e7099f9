/*
 * Carries one download through its attempts: it counts the waiting callers, follows progress,
 * stops an attempt that takes too long, and finally hands the result to the listeners and reports
 * it. An attempt begins with OnStart and is watched by OnTick; afterwards the request is either
 * reset by PrepareRetry for another attempt or closed by OnFinish. A timeout found by OnTick sets
 * both the abort and the timeout flag, so code that tells the two apart has to look at the timeout
 * flag as well.
 */
#include "data/net/NetLoadRequest.h"

#include <cmath>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "runtime/Format.h"

namespace Tintwork::FD::Net {

engine::Event<const DownloadRecord&>& OnDownloadReport() {
    // The static is built on the first call, so a subscriber that runs during program start-up
    // still finds a constructed event.
    static engine::Event<const DownloadRecord&> event;
    return event;
}

NetLoadRequest::NetLoadRequest(NetUrl url, LoadPriority priority, bool isLoadTexture, bool canRetry,
                               int32_t timeoutSecond)
    : m_Url(std::move(url)),
      m_Priority(priority),
      m_IsLoadTexture(isLoadTexture),
      m_TimeoutSecond(timeoutSecond),
      m_CanRetry(canRetry) {}

NetLoadRequest::~NetLoadRequest() {
    // A transfer moved out with TakeTransfer leaves this pointer null and is then the taker's to
    // end.
    if (request) {
        request->Release();
    }
}

// Order of first addition decides a listener's callbackIndex, and index 0 takes over the texture.
// A caller whose callback is listed already gets no second call, though the client still counts it
// as a waiting caller.
void NetLoadRequest::AddCallbackListener(const NetLoadFinishCallback& onFinish,
                                         const NetLoadProgressCallback& onProgress) {
    if (onFinish) {
        bool listed = false;
        for (const auto& c : m_FinishCallbackList) {
            listed = listed || c == onFinish;
        }
        if (!listed) {
            m_FinishCallbackList.push_back(onFinish);
        }
    }
    if (onProgress) {
        bool listed = false;
        for (const auto& c : m_ProgressCallbackList) {
            listed = listed || c == onProgress;
        }
        if (!listed) {
            m_ProgressCallbackList.push_back(onProgress);
        }
    }
}

void NetLoadRequest::OnStart() {
    m_StartTime = engine::Time::time();
    m_RealStartTime = engine::Time::realtimeSinceStartup();
    // Silence is measured from the start until the first progress arrives.
    m_LastReceiveTime = m_StartTime;
    m_LastProgress = 0;
}

namespace {

void CallProgress(const std::vector<NetLoadProgressCallback>& callbacks, float progress,
                  const NetUrl& url) {
    // A callback may add a listener to this request, which could reallocate the vector being
    // walked. The copy keeps the loop valid; the newcomer hears the next report. Exceptions are
    // caught per callback so that the remaining listeners are still called.
    const std::vector<NetLoadProgressCallback> snapshot = callbacks;
    for (const auto& callback : snapshot) {
        try {
            callback(progress);
        } catch (const std::exception& e) {
            engine::Log::Error(Game::Format("NetLoader: progress callback of {0} threw: {1}",
                                            url.urlContent(), e.what()));
        } catch (...) {
            engine::Log::Error(
                Game::Format("NetLoader: progress callback of {0} threw", url.urlContent()));
        }
    }
}

}  // namespace

void NetLoadRequest::OnTick(float downloadProgress, int32_t timeout, TimeoutType timeoutType) {
    if (m_IsAbort || m_IsDone) {
        return;
    }
    const bool grew = downloadProgress > m_LastProgress;
    m_LastProgress = downloadProgress;
    const double now = engine::Time::time();
    if (grew) {
        m_LastReceiveTime = now;
    }
    // A timeout below 1 switches the limit off. With timeout 30 and a start at 10, FromStartTime
    // aborts once the clock is past 40, while exactly 40 still passes. Under FromLastReceiveTime,
    // progress seen at 25 moves that limit to 55.
    if (timeout >= 1) {
        const double since =
            timeoutType == TimeoutType::FromLastReceiveTime ? m_LastReceiveTime : m_StartTime;
        if (now - since > static_cast<double>(timeout)) {
            // The callers' count is kept: a timed-out attempt is retried for all of them.
            m_IsAbort = true;
            m_IsTimeout = true;
            if (request) {
                request->Abort();
            }
            return;
        }
    }
    // Reported after the timeout test, so a tick that ends the attempt calls no listener.
    if (grew) {
        CallProgress(m_ProgressCallbackList, downloadProgress, m_Url);
    }
}

// Combines the transfer's error text with flags set earlier. If OnTick timed the attempt out and
// the transfer then answers "Request aborted", both flags are set and the result is Timeout, not
// Abort. An empty error gives NoError even when the abort flag is set.
NetLoadResultType NetLoadRequest::CheckFinishResult(std::string_view error) {
    if (error == kErrorTimeout) {
        m_IsTimeout = true;
    } else if (error == kErrorAborted || error == kErrorUserAborted) {
        m_IsAbort = true;
    }
    if (error.empty()) {
        return NetLoadResultType::NoError;
    }
    if (m_IsAbort) {
        return m_IsTimeout ? NetLoadResultType::Timeout : NetLoadResultType::Abort;
    }
    if (m_IsTimeout) {
        return NetLoadResultType::Timeout;
    }
    if (error == kErrorNoInternet) {
        return NetLoadResultType::Error_NoNet;
    }
    return NetLoadResultType::Error;
}

void NetLoadRequest::OnFinish(std::vector<uint8_t> bytes, engine::Texture2D* tex,
                              std::string error) {
    m_EndTime = engine::Time::time();
    m_RealEndTime = engine::Time::realtimeSinceStartup();
    if (!error.empty()) {
        // A failed download delivers nothing, whatever the transfer had received.
        bytes.clear();
        if (tex != nullptr) {
            engine::DestroyImmediate(tex);
            tex = nullptr;
        }
    }
    m_Bytes = std::move(bytes);
    m_Texture = tex;
    m_Error = std::move(error);
    m_IsDone = true;

    // Listeners of a successful download see a final 1.0 even if the last tick came earlier: after
    // 0.97 it is sent, after 0.99995 it counts as already reported.
    if (m_Error.empty() && std::fabs(m_LastProgress - 1.0f) > 1e-4f) {
        m_LastProgress = 1.0f;
        CallProgress(m_ProgressCallbackList, 1.0f, m_Url);
    }

    // Copied for the same reason as in CallProgress; the index passed on is the place in this
    // copy.
    const std::vector<NetLoadFinishCallback> snapshot = m_FinishCallbackList;
    for (size_t i = 0; i < snapshot.size(); ++i) {
        if (!snapshot[i]) {
            continue;
        }
        try {
            snapshot[i](*this, static_cast<int>(i));
        } catch (const std::exception& e) {
            engine::Log::Error(Game::Format("NetLoader: finish callback of {0} threw: {1}",
                                            m_Url.urlContent(), e.what()));
        } catch (...) {
            engine::Log::Error(
                Game::Format("NetLoader: finish callback of {0} threw", m_Url.urlContent()));
        }
    }
    if (snapshot.empty() && m_Texture != nullptr) {
        // Nobody is there to take the image over.
        engine::DestroyImmediate(m_Texture);
        m_Texture = nullptr;
    }

    DownloadRecord record;
    record.cdn = m_Url.GetCurrentCDN();
    record.fileName = m_Url.GetFileName();
    record.loadTime = static_cast<float>(m_EndTime - m_StartTime);
    record.realLoadTime = static_cast<float>(m_RealEndTime - m_RealStartTime);
    record.retryCount = m_RetryCount;
    // The timeout test must precede the plain abort test, since a timeout from OnTick sets both
    // flags. An abort in turn outranks received bytes: a body that arrived after the last caller
    // left is recorded as Abort.
    if (m_IsAbort && m_IsTimeout) {
        record.type = DownloadType::Failed;
        record.error = std::string(kErrorTimeout);
        // Callers see an abort and stay silent on aborts: the client says what timed out.
        engine::Log::Error(Game::Format(
            "NetLoader: {0} timed out on every attempt ({1}, the last on {2}); the download "
            "failed",
            m_Url.urlContent(), m_RetryCount + 1, record.cdn));
    } else if (m_IsAbort) {
        record.type = DownloadType::Abort;
        record.error = m_Error;
    } else if (!m_Bytes.empty()) {
        record.type = DownloadType::Success;
    } else {
        record.type = DownloadType::Failed;
        record.error = m_Error;
    }
    OnDownloadReport().Raise(record);
}

// With two callers the first call lowers the count from 2 to 1 and returns; the second reaches 0
// and sets the flag. The count is held at 0, so surplus calls cannot push it negative and swallow
// a later caller's interest.
void NetLoadRequest::Abort() {
    --m_ReferenceCount;
    if (m_ReferenceCount > 0) {
        return;
    }
    m_ReferenceCount = 0;
    m_IsAbort = true;
    if (request) {
        // The last caller left while the attempt was in flight: nobody wants the bytes.
        m_ForcedAbort = true;
        request->Abort();
    }
}

void NetLoadRequest::ForceAbortOnLoading() {
    m_ReferenceCount = 0;
    m_IsAbort = true;
    m_ForcedAbort = true;
    if (request) {
        request->Abort();
    }
}

// m_ForcedAbort is left set on purpose of the check in revivedAfterForcedAbort: that flag set with
// m_IsAbort clear marks an attempt that was stopped and then wanted again. PrepareRetry clears it.
void NetLoadRequest::Restore() {
    m_IsAbort = false;
    if (m_ReferenceCount <= 0) {
        m_ReferenceCount = 1;
    }
}

void NetLoadRequest::PrepareRetry() {
    // The count of waiting callers stays: they all still wait for this download.
    if (m_ReferenceCount <= 0) {
        m_ReferenceCount = 1;
    }
    // What the last attempt left behind is wiped, so stale flags, headers or times cannot be taken
    // for the next one's. Listeners, priority and body check stay.
    m_IsAbort = false;
    m_IsTimeout = false;
    m_IsDone = false;
    m_ForcedAbort = false;
    m_Error.clear();
    m_Bytes.clear();
    m_ResponseCode = 0;
    m_ResponseHeaders.clear();
    m_LastReceiveTime = 0;
    m_LastProgress = 0;
    m_StartTime = 0;
    m_RealStartTime = 0;
    m_EndTime = 0;
    m_RealEndTime = 0;
    ++m_RetryCount;
    m_Url.ChangeCDN();
}

}  // namespace Tintwork::FD::Net
