#pragma once
// MessageCenter: a string-keyed publish and subscribe hub. Listeners register a callback
// for a message type with a priority; a message sent to the hub goes, synchronously and
// highest priority first, to every listener of its type, then to the global listeners of
// that type. Each delivery walks its own copy of the lists: listeners added or removed
// meanwhile count from the next message, and a message sent from inside a listener is
// delivered fully before the first one goes on. Main thread only.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "runtime/Singleton.h"

namespace Game::MsgEvent {

class MessageEvent;

// A listener callback with identity, so it can be found again to be removed: a free
// function, an (object, member function) pair, or any callable with an explicit
// (owner, tag) identity. A callable given without identity equals no other delegate.
class MessageDelegate {
public:
    using Fn = std::function<void(MessageEvent&)>;

    MessageDelegate() = default;
    MessageDelegate(std::nullptr_t) {}
    MessageDelegate(void (*fn)(MessageEvent&))
        : m_fn(fn), m_key(engine::detail::MakeKey(nullptr, fn)), m_hasKey(fn != nullptr) {}
    template <class T>
    MessageDelegate(T* owner, void (T::*method)(MessageEvent&))
        : m_fn([owner, method](MessageEvent& m) { (owner->*method)(m); }),
          m_key(engine::detail::MakeKey(owner, method)),
          m_hasKey(true) {}
    MessageDelegate(const void* owner, int tag, Fn fn)
        : m_fn(std::move(fn)), m_key(engine::detail::MakeKey(owner, tag)), m_hasKey(true) {}
    // No identity: only RemoveAllListener takes it away.
    static MessageDelegate Anonymous(Fn fn) {
        MessageDelegate d;
        d.m_fn = std::move(fn);
        return d;
    }

    explicit operator bool() const { return static_cast<bool>(m_fn); }
    bool operator==(const MessageDelegate& o) const {
        return m_hasKey && o.m_hasKey && m_key == o.m_key;
    }
    void operator()(MessageEvent& message) const { m_fn(message); }

private:
    Fn m_fn;
    engine::detail::HandlerKey m_key;
    bool m_hasKey = false;
};

using MessageReplyDelegate = std::function<void(std::any)>;

struct ListenerInfo {
    MessageDelegate dispachEvent;
    int priority = 0;
    void Clear() {
        dispachEvent = nullptr;
        priority = -1;
    }
};

class MessageEvent {
public:
    // An empty type throws std::invalid_argument("Message() : messageType should not be null !").
    explicit MessageEvent(std::string messageType, std::any sender = {}, std::any content = {});
    MessageEvent(std::string messageType, std::any sender, std::any content,
                 const std::map<std::string, std::any>& dataDic);

    const std::string& type() const { return m_type; }
    std::any sender;
    std::any content;
    MessageReplyDelegate reply;

    // Named values; an empty key is ignored (reads give an empty value).
    std::any Get(const std::string& key) const;
    void Set(const std::string& key, std::any value);
    void Add(const std::string& key, std::any value) { Set(key, std::move(value)); }
    bool Remove(const std::string& key);
    bool ContainsKey(const std::string& key) const;
    // Enumeration of the named values (empty before the first write).
    const std::map<std::string, std::any>& datas() const;

    // Hands this message to the hub.
    void Send();
    static void SendMsg(const std::string& messageType);
    static void SendMsg(const std::string& messageType, std::any content);
    static void SendMsg(const std::string& messageType, MessageReplyDelegate reply);

private:
    std::string m_type;
    std::unique_ptr<std::map<std::string, std::any>> m_DicDatas;
};

class MessageCenter : public Singleton<MessageCenter> {
public:
    void AddListener(const std::string& messageType, MessageDelegate dispachEvent,
                     int priority = 0);
    void AddGlobalListener(const std::string& messageType, MessageDelegate dispachEvent,
                           int priority = 0);
    // Takes the callback away from the ordinary listeners (global ones stay).
    void RemoveListener(const std::string& messageType, const MessageDelegate& dispachEvent);
    // Drops every ordinary listener; the global ones stay.
    void RemoveAllListener();
    void SendMessage(MessageEvent* message);

    size_t ListenerCount(const std::string& messageType) const;

private:
    using Table = std::map<std::string, std::vector<ListenerInfo>>;
    static void Insert(Table& table, const std::string& messageType, MessageDelegate dispachEvent,
                       int priority);
    static void Deliver(const Table& table, MessageEvent& message);

    Table m_DicMessageEvents;
    Table m_DicGlobalMessageEvents;
};

}  // namespace Game::MsgEvent
