#pragma once
// Base of every data proxy: something that loads itself when asked, says when it has finished,
// and can report its progress. A proxy is also an enumerator, so a step-wise job can wait on it:
// MoveNext() stays true until the proxy is done.
//
// A proxy carries a life token: a callback that may outlive it (a download, a timer, a
// next-frame action, a hub handler) holds an engine::WeakRef to it, or is added with
// Event::AddWeak, and does nothing once the proxy is gone.
//
//   engine::Routine Pipeline(Tintwork::FD::DataProxy* proxy) {
//       proxy->Load();
//       co_yield proxy->WaitUntilDone();   // resumes once the proxy is done; at once when it is
//   }
#include <functional>
#include <memory>

#include "engine/core/Job.h"
#include "engine/core/Object.h"

namespace Tintwork::FD {

class DataProxy : public engine::Lifetime {
public:
    DataProxy() = default;
    virtual ~DataProxy() = default;
    DataProxy(const DataProxy&) = delete;
    DataProxy& operator=(const DataProxy&) = delete;

    // The enumerator's current value: always none.
    virtual const void* Current() const { return nullptr; }
    virtual bool MoveNext() { return !IsDone(); }
    virtual void Reset() {}
    virtual void Load() = 0;
    virtual bool IsDone() const { return m_IsDone; }

    // A nested job for a step-wise job to yield: it advances the proxy once at once and then
    // once a frame while MoveNext() answers true. A proxy that is done already adds no wait.
    // The proxy must outlive the job (the data manager owns its proxies for the whole run).
    engine::Routine WaitUntilDone() { return WaitFor(this); }
    static engine::Routine WaitFor(DataProxy* proxy);

    // Calls onProgressCallback, when set, with the progress clamped to 0..1.
    void CallLoadProgress(float progress) const;

    std::function<void(float)> onProgressCallback;

protected:
    bool m_IsDone = false;
};

}  // namespace Tintwork::FD
