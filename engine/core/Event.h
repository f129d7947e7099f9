#pragma once
// One multicast event type for the event hub and every callback list of the game.
//
// - Add returns a handler id; Remove(id) takes that one subscription away.
// - Handlers given as (owner, member function) or as a plain function pointer have
//   identity: Remove(owner, &T::Method) takes away the most recent matching one, so
//   adding the same handler twice runs it twice and removing it once leaves one.
// - AddWeak binds to a host object (or any owner with a life token, engine::Lifetime)
//   through a weak handle: once the owner is destroyed the handler does nothing and is
//   dropped. It is the one way a handler that may outlive its owner is added.
// - Raise walks a snapshot taken when it starts: handlers added during the raise wait
//   for the next one, handlers removed during it still run this time.
// - A handler that throws is logged; the others still run.
// Main thread only (the game raises every event there).

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

using HandlerId = uint64_t;

namespace detail {
struct HandlerKey {
    const void* owner = nullptr;
    std::array<unsigned char, 16> method{};
    size_t methodSize = 0;
    bool operator==(const HandlerKey& o) const {
        return owner == o.owner && methodSize == o.methodSize &&
               std::memcmp(method.data(), o.method.data(), methodSize) == 0;
    }
};

template <class M>
HandlerKey MakeKey(const void* owner, M method) {
    static_assert(sizeof(M) <= 16, "member function pointer too large");
    HandlerKey key;
    key.owner = owner;
    key.methodSize = sizeof(M);
    std::memcpy(key.method.data(), &method, sizeof(M));
    return key;
}

void ReportHandlerException(const char* what);
HandlerId NextHandlerId();
}  // namespace detail

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // A handler without identity; only its id removes it.
    HandlerId Add(Handler handler) { return Push(std::move(handler), {}, nullptr); }

    // A free function; lambdas go to the overload above (deduction never converts them).
    template <class R>
    HandlerId Add(R (*fn)(Args...)) {
        return Push(fn, detail::MakeKey(nullptr, fn), nullptr);
    }

    template <class T>
    HandlerId Add(T* owner, void (T::*method)(Args...)) {
        return Push([owner, method](Args... a) { (owner->*method)(a...); },
                    detail::MakeKey(owner, method), nullptr);
    }

    // Bound to a host object: skipped and dropped once the object is destroyed.
    template <class T>
    HandlerId AddWeak(T* owner, void (T::*method)(Args...)) {
        WeakRef<T> weak(owner);
        return Push(
            [weak, method](Args... a) {
                if (T* o = weak.Get()) {
                    (o->*method)(a...);
                }
            },
            detail::MakeKey(owner, method), owner ? owner->Life() : nullptr);
    }

    // A plain handler that lives only as long as the owner does.
    template <class T>
    HandlerId AddWeak(const T* owner, Handler handler) {
        return Push(std::move(handler), detail::MakeKey(owner, nullptr),
                    owner ? owner->Life() : nullptr);
    }

    bool Remove(HandlerId id) {
        auto it = std::find_if(m_entries.begin(), m_entries.end(),
                               [id](const Entry& e) { return e.id == id; });
        if (it == m_entries.end()) {
            return false;
        }
        m_entries.erase(it);
        return true;
    }

    template <class R>
    bool Remove(R (*fn)(Args...)) {
        return RemoveKey(detail::MakeKey(nullptr, fn));
    }

    template <class T>
    bool Remove(T* owner, void (T::*method)(Args...)) {
        return RemoveKey(detail::MakeKey(owner, method));
    }

    // Removes every handler bound to the owner.
    void RemoveAllOf(const void* owner) {
        std::erase_if(m_entries, [owner](const Entry& e) { return e.key.owner == owner; });
    }

    void Clear() { m_entries.clear(); }

    bool HasListeners() const {
        return std::any_of(m_entries.begin(), m_entries.end(),
                           [](const Entry& e) { return e.IsLive(); });
    }
    size_t Count() const {
        return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                 [](const Entry& e) { return e.IsLive(); }));
    }

    void Raise(Args... args) {
        if (m_entries.empty()) {
            return;
        }
        std::erase_if(m_entries, [](const Entry& e) { return !e.IsLive(); });
        std::vector<std::shared_ptr<Handler>> snapshot;
        snapshot.reserve(m_entries.size());
        for (const Entry& e : m_entries) {
            snapshot.push_back(e.handler);
        }
        for (const auto& h : snapshot) {
            try {
                (*h)(args...);
            } catch (const std::exception& ex) {
                detail::ReportHandlerException(ex.what());
            } catch (...) {
                detail::ReportHandlerException("unknown exception");
            }
        }
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        HandlerId id;
        std::shared_ptr<Handler> handler;
        detail::HandlerKey key;
        std::shared_ptr<LifeToken> life;  // set for weak handlers
        bool IsLive() const { return !life || life->alive; }
    };

    HandlerId Push(Handler h, detail::HandlerKey key, std::shared_ptr<LifeToken> life) {
        if (!h) {
            return 0;
        }
        HandlerId id = detail::NextHandlerId();
        m_entries.push_back(
            Entry{id, std::make_shared<Handler>(std::move(h)), key, std::move(life)});
        return id;
    }

    bool RemoveKey(const detail::HandlerKey& key) {
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            if (it->key.methodSize != 0 && it->key == key) {
                m_entries.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    std::vector<Entry> m_entries;
};

}  // namespace engine
