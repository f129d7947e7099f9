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
//   for the next one, handlers removed during it still run this time. The snapshot is
//   the handler list itself, not a copy: during a raise, removals only mark their entry
//   (with the moment they happened) and additions go to the end, and the marked entries
//   are dropped when the outermost raise ends. So a raise allocates nothing. A raise
//   started inside a handler (of the same event) sees the list as it is at that moment.
//   An event destroyed by one of its own handlers hands its list over to the running
//   raises, which finish their snapshot as if it still existed.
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
                               [id](const Entry& e) { return e.id == id && !e.removedAt; });
        if (it == m_entries.end()) {
            return false;
        }
        Drop(it);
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
        if (!m_raising) {
            std::erase_if(m_entries, [owner](const Entry& e) { return e.key.owner == owner; });
            return;
        }
        for (Entry& e : m_entries) {
            if (e.key.owner == owner && !e.removedAt) {
                e.removedAt = ++m_clock;
            }
        }
    }

    void Clear() {
        if (!m_raising) {
            m_entries.clear();
            return;
        }
        for (Entry& e : m_entries) {
            if (!e.removedAt) {
                e.removedAt = ++m_clock;
            }
        }
    }

    bool HasListeners() const {
        return std::any_of(m_entries.begin(), m_entries.end(),
                           [](const Entry& e) { return e.IsLive() && !e.removedAt; });
    }
    size_t Count() const {
        return static_cast<size_t>(
            std::count_if(m_entries.begin(), m_entries.end(),
                          [](const Entry& e) { return e.IsLive() && !e.removedAt; }));
    }

    ~Event() {
        if (!m_raising) {
            return;
        }
        // Destroyed by one of its handlers: the running raises keep the list (rare, so the
        // one allocation here is fine).
        auto orphan = std::make_shared<std::vector<Entry>>(std::move(m_entries));
        for (RaiseFrame* f = m_raising; f; f = f->outer) {
            f->orphan = orphan;
            f->list = orphan.get();
        }
    }

    void Raise(Args... args) {
        if (m_entries.empty()) {
            return;
        }
        if (!m_raising) {
            std::erase_if(m_entries, [](const Entry& e) { return !e.IsLive(); });
        }
        RaiseFrame frame{m_raising, ++m_clock, &m_entries, nullptr};
        m_raising = &frame;
        const size_t count = m_entries.size();
        for (size_t i = 0; i < count; ++i) {
            const Entry& e = (*frame.list)[i];
            // Removed before this raise began, or its owner is gone: it does not run.
            if ((e.removedAt && e.removedAt < frame.startedAt) || !e.IsLive()) {
                continue;
            }
            // Held for the call, so a handler that removes itself or destroys the event
            // keeps its own code alive until it returns.
            const std::shared_ptr<Handler> h = e.handler;
            try {
                (*h)(args...);
            } catch (const std::exception& ex) {
                detail::ReportHandlerException(ex.what());
            } catch (...) {
                detail::ReportHandlerException("unknown exception");
            }
        }
        if (frame.orphan) {
            return;  // the event is gone
        }
        m_raising = frame.outer;
        if (!m_raising) {
            std::erase_if(m_entries, [](const Entry& e) { return e.removedAt != 0; });
        }
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        HandlerId id;
        std::shared_ptr<Handler> handler;
        detail::HandlerKey key;
        std::shared_ptr<LifeToken> life;  // set for weak handlers
        uint64_t removedAt = 0;           // the clock when removed during a raise; 0: not
        bool IsLive() const { return !life || life->alive; }
    };

    // One running raise, on its own stack; raises started inside handlers chain outwards.
    struct RaiseFrame {
        RaiseFrame* outer;
        uint64_t startedAt;
        std::vector<Entry>* list;  // the event's, or the orphan once it is gone
        std::shared_ptr<std::vector<Entry>> orphan;
    };

    template <class It>
    void Drop(It it) {
        if (m_raising) {
            it->removedAt = ++m_clock;
        } else {
            m_entries.erase(it);
        }
    }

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
            if (it->key.methodSize != 0 && !it->removedAt && it->key == key) {
                Drop(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    std::vector<Entry> m_entries;
    RaiseFrame* m_raising = nullptr;  // the innermost running raise
    uint64_t m_clock = 0;             // orders raise starts and removals
};

}  // namespace engine
