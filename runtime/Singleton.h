#pragma once
// Singleton<T>: a plain object that exists once per process, created on first use from
// any thread.
//
// Other threads never see a half-made instance: they wait on the creation lock until
// OnInit has finished. An OnInit that reaches Instance() again on its own thread gets the
// object being initialised rather than a second one. If the constructor throws, nothing
// is stored and the next Instance() tries again; if OnInit throws, the object stays stored
// and the exception passes to the caller.

#include <atomic>
#include <memory>
#include <mutex>

namespace Game {

template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T& Instance() {
        if (T* ready = s_instance.load(std::memory_order_acquire)) {
            return *ready;
        }
        std::lock_guard<std::recursive_mutex> lock(s_lock);
        if (T* ready = s_instance.load(std::memory_order_acquire)) {
            return *ready;
        }
        if (s_initializing) {
            return *s_initializing;  // re-entered from OnInit on this thread
        }
        T* created = new T();
        s_initializing = created;
        try {
            created->Init();
        } catch (...) {
            s_initializing = nullptr;
            s_instance.store(created, std::memory_order_release);
            throw;
        }
        s_initializing = nullptr;
        s_instance.store(created, std::memory_order_release);
        return *created;
    }

    // The instance, or none when it was never made. Takes no lock.
    static T* InstanceNotAutoCreate() { return s_instance.load(std::memory_order_acquire); }

    void Init() {
        if (m_IsSingletonInit) {
            return;
        }
        m_IsSingletonInit = true;
        OnInit();
    }

protected:
    virtual void OnInit() {}

private:
    static inline std::atomic<T*> s_instance{nullptr};
    static inline T* s_initializing = nullptr;  // guarded by s_lock
    static inline std::recursive_mutex s_lock;
    bool m_IsSingletonInit = false;
};

}  // namespace Game
