/*
 * Holds a component's life-cycle flags and passes the host's callbacks to its virtual methods. The
 * Invoke methods for Awake, Start, OnEnable, OnDisable and OnDestroy check and set a flag before
 * calling, so repeated calls from GameObject or SetEnabled do nothing. Each callback goes through
 * Guard, which turns an exception into a log line. Jobs are handed to JobScheduler with the
 * component as owner, which is how they are later stopped together.
 */
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Transform* Component::transform() const { return m_gameObject ? m_gameObject->transform() : nullptr; }

const std::string& Component::GetName() const {
    // The method returns a reference, so the fallback needs storage that outlives the call.
    static const std::string empty;
    return m_gameObject ? m_gameObject->GetName() : empty;
}

void Component::SetName(std::string name) {
    if (m_gameObject) {
        m_gameObject->SetName(std::move(name));
    }
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->activeInHierarchy() && !m_destroyed;
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    // Stored even when no callback follows: a component disabled on an inactive object gets Awake
    // but not OnEnable at activation.
    m_enabled = enabled;
    if (!m_gameObject || !m_gameObject->activeInHierarchy() || !m_awoken || m_destroyed) {
        return;
    }
    if (enabled) {
        InvokeEnable();
    } else {
        InvokeDisable();
    }
}

template <class F>
void Component::Guard(const char* callback, F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        // typeid on the polymorphic object names the derived class, not Component.
        Log::Error(std::string(callback) + " of " + FullTypeName(typeid(*this)) + " on '" +
                   GetName() + "' threw: " + ex.what());
    } catch (...) {
        Log::Error(std::string(callback) + " of " + FullTypeName(typeid(*this)) + " on '" +
                   GetName() + "' threw an unknown exception");
    }
}

void Component::InvokeAwake() {
    if (m_awoken || m_destroyed) {
        return;
    }
    // Set before the call, so an Awake that throws is not retried.
    m_awoken = true;
    Guard("Awake", [this] { Awake(); });
}

void Component::InvokeStart() {
    if (m_started || m_destroyed) {
        return;
    }
    m_started = true;
    Guard("Start", [this] { Start(); });
}

void Component::InvokeUpdate() {
    Guard("Update", [this] { Update(); });
}

void Component::InvokeLateUpdate() {
    Guard("LateUpdate", [this] { LateUpdate(); });
}

void Component::InvokeEnable() {
    if (m_enabledCallbackState || m_destroyed) {
        return;
    }
    m_enabledCallbackState = true;
    Guard("OnEnable", [this] { OnEnable(); });
}

void Component::InvokeDisable() {
    // Unlike InvokeEnable this does not test m_destroyed, so an OnEnable that ran can still be
    // paired.
    if (!m_enabledCallbackState) {
        return;
    }
    m_enabledCallbackState = false;
    Guard("OnDisable", [this] { OnDisable(); });
}

void Component::InvokeDestroy() {
    if (m_destroyed) {
        return;
    }
    // Set before OnDestroy runs: a nested call returns at once, and StartJob refuses new jobs
    // after the stop below.
    m_destroyed = true;
    JobScheduler::StopAllOwnedBy(this);
    if (m_awoken) {
        Guard("OnDestroy", [this] { OnDestroy(); });
    }
}

void Component::InvokePause(bool paused) {
    Guard("OnApplicationPause", [this, paused] { OnApplicationPause(paused); });
}

void Component::InvokeFocus(bool focused) {
    Guard("OnApplicationFocus", [this, focused] { OnApplicationFocus(focused); });
}

void Component::InvokeQuit() {
    Guard("OnApplicationQuit", [this] { OnApplicationQuit(); });
}

JobHandle Component::StartJob(Routine routine) {
    if (!routine) {
        return JobHandle();
    }
    // The enabled flag is not tested, so a disabled component on an active object may start jobs.
    if (!m_gameObject || !m_gameObject->activeInHierarchy() || m_destroyed ||
        m_gameObject->IsPendingDestroy()) {
        Log::Error("Component: StartJob(): the job could not be started because the object '" +
                   GetName() + "' is inactive or destroyed");
        return JobHandle();
    }
    return JobScheduler::Start(this, std::move(routine), GetName());
}

void Component::StopJob(const JobHandle& job) { JobScheduler::Stop(job); }

void Component::StopAllJobs() { JobScheduler::StopAllOwnedBy(this); }

}  // namespace engine
