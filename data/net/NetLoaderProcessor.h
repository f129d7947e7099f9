#pragma once
// A pool of download workers. Each worker is a step-wise job on the client's scene component:
// it takes the head of its pool's queue, runs one attempt at a time (at most one new attempt
// per frame), times it out on the game clock by the pool's rule, and hands failed attempts
// back to the client for a retry.
#include <cstdint>
#include <memory>
#include <string>

#include "data/net/NetLoadRequest.h"
#include "engine/core/Job.h"

namespace Tintwork::FD::Net {

class NetLoaderProcessor;

// What a worker pool needs of its client.
class INetLoader {
public:
    virtual ~INetLoader() = default;
    virtual std::shared_ptr<NetLoadRequest> DequeueRequest(NetLoaderProcessor& processor) = 0;
    virtual void OnStartRequest(NetLoaderProcessor& processor,
                                const std::shared_ptr<NetLoadRequest>& request) = 0;
    virtual void OnFinishRequest(NetLoaderProcessor& processor,
                                 const std::shared_ptr<NetLoadRequest>& request,
                                 NetLoadResultType resultType) = 0;
    // True when the request was queued for another attempt.
    virtual bool RetryRequest(NetLoaderProcessor& processor,
                              const std::shared_ptr<NetLoadRequest>& request) = 0;
    virtual void StartCoroutine(engine::Routine routine) = 0;
    // Starts a GET for an attempt.
    virtual std::unique_ptr<INetTransfer> CreateTransfer(const std::string& url,
                                                         bool loadTexture) = 0;
};

class NetLoaderProcessor : public std::enable_shared_from_this<NetLoaderProcessor> {
public:
    NetLoaderProcessor(std::string name, INetLoader* loader, int32_t defaultTimeout,
                       TimeoutType timeoutType);

    const std::string& name() const { return m_Name; }
    int32_t defaultTimeout() const { return m_DefaultTimeout; }
    TimeoutType timeoutType() const { return m_TimeoutType; }

    // Starts processCount workers through the client; nothing without a client or below 1.
    void Start(int processCount);
    // The client is going away: the workers stop touching it.
    void Destroy() { m_NetLoader = nullptr; }

private:
    static engine::Routine ProcessLoadQueue(std::shared_ptr<NetLoaderProcessor> self,
                                            int processIndex);
    void FinishAttempt(const std::shared_ptr<NetLoadRequest>& request);

    std::string m_Name;
    INetLoader* m_NetLoader;
    int32_t m_DefaultTimeout;
    TimeoutType m_TimeoutType;
};

}  // namespace Tintwork::FD::Net
