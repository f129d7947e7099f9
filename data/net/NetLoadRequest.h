#pragma once
// One download as the client and its callers see it: what to fetch, who waits for it, how the
// attempts went and, once it has finished for good, the result.
//
// Success: error() empty, bytes() holds the body (and texture() the decoded image of a texture
// request). Failure: error() non-empty, no bytes and no texture; isAbort() tells an abort
// (callers do not log those as errors). responseCode()/responseHeaders() describe the last
// attempt's answer, for callers that check what they got (digests, dates).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/net/LoadPriority.h"
#include "data/net/NetCallback.h"
#include "data/net/NetTransport.h"
#include "data/net/NetUrl.h"
#include "engine/core/Event.h"

namespace engine {
class Texture2D;
}

namespace Tintwork::FD::Net {

enum class TimeoutType : int32_t { FromStartTime = 0, FromLastReceiveTime = 1 };

enum class NetLoadResultType : int32_t {
    NoError = 0,
    Error = 1,
    Error_NoNet = 2,
    Timeout = 3,
    Abort = 4
};

class NetLoadRequest;
// (request, callbackIndex): callbackIndex is the listener's place in the list, 0 first.
using NetLoadFinishCallback = NetCallback<const NetLoadRequest&, int>;
using NetLoadProgressCallback = NetCallback<float>;
// Whether a body that arrived whole is the file wanted (its digest in the manifest); it logs its
// own line when not. url is the attempt's, on the server that sent the body.
using NetBodyCheck = std::function<bool(const std::vector<uint8_t>& bytes, const std::string& url)>;

class NetLoadRequest {
public:
    static constexpr std::string_view kErrorTimeout = "Request timeout";
    static constexpr std::string_view kErrorAborted = "Request aborted";
    static constexpr std::string_view kErrorUserAborted = "User Aborted";
    static constexpr std::string_view kErrorNoInternet = "No Internet Connection";
    static constexpr std::string_view kErrorAbortInQueue = "abortInQueue";
    static constexpr std::string_view kErrorBodyRejected = "Body does not match its digest";

    NetLoadRequest(NetUrl url, LoadPriority priority, bool isLoadTexture, bool canRetry,
                   int32_t timeoutSecond);
    ~NetLoadRequest();
    NetLoadRequest(const NetLoadRequest&) = delete;
    NetLoadRequest& operator=(const NetLoadRequest&) = delete;

    const NetUrl& url() const { return m_Url; }
    bool isLoadTexture() const { return m_IsLoadTexture; }
    bool isDone() const { return m_IsDone; }
    const std::string& error() const { return m_Error; }
    bool isAbort() const { return m_IsAbort; }
    bool isTimeout() const { return m_IsTimeout; }
    bool canRetry() const { return m_CanRetry; }
    int32_t retryCount() const { return m_RetryCount; }
    const std::vector<uint8_t>& bytes() const { return m_Bytes; }
    // The decoded image of a successful texture request. The request does not own it: the
    // listener that processes the result (callbackIndex 0) takes it over.
    engine::Texture2D* texture() const { return m_Texture; }
    long responseCode() const { return m_ResponseCode; }
    const NetHeaders& responseHeaders() const { return m_ResponseHeaders; }
    std::optional<std::string> GetResponseHeader(std::string_view name) const {
        return FindHeader(m_ResponseHeaders, name);
    }
    int32_t referenceCount() const { return m_ReferenceCount; }
    float lastProgress() const { return m_LastProgress; }
    // Start and end of the last attempt, on the game clock and on the real-time clock.
    double startTime() const { return m_StartTime; }
    double realStartTime() const { return m_RealStartTime; }
    double endTime() const { return m_EndTime; }
    double realEndTime() const { return m_RealEndTime; }

    LoadPriority priority() const { return m_Priority; }
    void SetPriority(LoadPriority priority) { m_Priority = priority; }
    int32_t timeoutSecond() const { return m_TimeoutSecond; }
    void SetTimeoutSecond(int32_t seconds) { m_TimeoutSecond = seconds; }

    // Adds each given callback unless an equal one is listed already.
    void AddCallbackListener(const NetLoadFinishCallback& onFinish,
                             const NetLoadProgressCallback& onProgress);

    // An attempt starts: start times now on both clocks, progress 0.
    void OnStart();
    // Once per frame of an attempt: notes progress and times the attempt out (game clock).
    void OnTick(float downloadProgress, int32_t timeout, TimeoutType timeoutType);
    NetLoadResultType CheckFinishResult(std::string_view error);
    // Finished for good: stores the result, calls the listeners, reports the download.
    void OnFinish(std::vector<uint8_t> bytes, engine::Texture2D* tex, std::string error);

    // One caller gives up its interest. The last one sets the abort flag; while an attempt is
    // in flight that also stops it.
    void Abort();
    // Stops the request for every caller.
    void ForceAbortOnLoading();
    void IncreaseReferenceCount() { ++m_ReferenceCount; }
    // A new caller revives an aborted request.
    void Restore();
    void PrepareRetry();
    // The first caller's check stays: every caller of the path wants the same file.
    void SetBodyCheck(const NetBodyCheck& check) {
        if (!m_BodyCheck && check) {
            m_BodyCheck = check;
        }
    }
    // An attempt's body that fails the check is a failed attempt, retried like any other.
    bool PassesBodyCheck(const std::vector<uint8_t>& bytes) const {
        return !m_BodyCheck || m_BodyCheck(bytes, m_Url.GetCurrentUrl());
    }
    void ResetRetryCount() { m_RetryCount = 0; }

    // The attempt in flight (client only).
    INetTransfer* transfer() const { return request.get(); }
    void SetTransfer(std::unique_ptr<INetTransfer> transfer) { request = std::move(transfer); }
    std::unique_ptr<INetTransfer> TakeTransfer() { return std::move(request); }
    void SetResponseInfo(long code, NetHeaders headers) {
        m_ResponseCode = code;
        m_ResponseHeaders = std::move(headers);
    }
    // Whether the attempt in flight was stopped by callers who all gave up, and one came back
    // before the attempt ended (client only).
    bool revivedAfterForcedAbort() const { return m_ForcedAbort && !m_IsAbort; }

private:
    NetUrl m_Url;
    LoadPriority m_Priority;
    bool m_IsLoadTexture;
    int32_t m_TimeoutSecond;
    bool m_IsDone = false;
    std::string m_Error;
    bool m_IsAbort = false;
    bool m_IsTimeout = false;
    bool m_CanRetry;
    int32_t m_RetryCount = 0;
    std::vector<uint8_t> m_Bytes;
    engine::Texture2D* m_Texture = nullptr;
    int32_t m_ReferenceCount = 1;
    double m_StartTime = 0;
    double m_RealStartTime = 0;
    double m_EndTime = 0;
    double m_RealEndTime = 0;
    double m_LastReceiveTime = 0;
    float m_LastProgress = 0;
    std::vector<NetLoadFinishCallback> m_FinishCallbackList;
    std::vector<NetLoadProgressCallback> m_ProgressCallbackList;
    std::unique_ptr<INetTransfer> request;
    long m_ResponseCode = 0;
    NetHeaders m_ResponseHeaders;
    bool m_ForcedAbort = false;
    NetBodyCheck m_BodyCheck;
};

// One finished download, for analytics: only Failed records are sent on.
enum class DownloadType : int32_t { Success = 0, Failed = 1, Abort = 2 };
struct DownloadRecord {
    DownloadType type = DownloadType::Success;
    std::string cdn;
    std::string fileName;
    float loadTime = 0;
    float realLoadTime = 0;
    int32_t retryCount = 0;
    std::string error;
};

// Raised once per request that finished for good (the analytics hook).
engine::Event<const DownloadRecord&>& OnDownloadReport();

}  // namespace Tintwork::FD::Net
