/*
 * Builds messages that carry a type, loose std::any values and an optional reply callback, and
 * passes them by type to the registered callbacks. Registration keeps each type's list sorted by
 * priority, so delivery only has to walk a copy from front to back. Ordinary and global listeners
 * sit in two tables of the same shape; a send goes through the ordinary table first, and removal
 * touches only that one. Sending is synchronous on the caller's stack, which is why the static
 * helpers can send a local message.
 */
#include "runtime/MessageCenter.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace Game::MsgEvent {

MessageEvent::MessageEvent(std::string messageType, std::any senderValue, std::any contentValue)
    : sender(std::move(senderValue)),
      content(std::move(contentValue)),
      m_type(std::move(messageType)) {
    // The member is tested because the parameter has already been moved from.
    if (m_type.empty()) {
        throw std::invalid_argument("Message() : messageType should not be null !");
    }
}

MessageEvent::MessageEvent(std::string messageType, std::any senderValue, std::any contentValue,
                           const std::map<std::string, std::any>& dataDic)
    : MessageEvent(std::move(messageType), std::move(senderValue), std::move(contentValue)) {
    // The delegated constructor has already rejected an empty type. Going through Set drops an
    // entry with an empty key, and an empty map allocates nothing.
    for (const auto& [key, value] : dataDic) {
        Set(key, value);
    }
}

std::any MessageEvent::Get(const std::string& key) const {
    if (key.empty() || !m_DicDatas) {
        return {};
    }
    auto it = m_DicDatas->find(key);
    // A missing key and a key stored with an empty value both read as an empty std::any;
    // ContainsKey tells them apart.
    return it == m_DicDatas->end() ? std::any() : it->second;
}

void MessageEvent::Set(const std::string& key, std::any value) {
    if (key.empty()) {
        return;
    }
    // The map is made on the first write, so until then the pointer is null and the readers have
    // to test it.
    if (!m_DicDatas) {
        m_DicDatas = std::make_unique<std::map<std::string, std::any>>();
    }
    (*m_DicDatas)[key] = std::move(value);
}

bool MessageEvent::Remove(const std::string& key) {
    return !key.empty() && m_DicDatas && m_DicDatas->erase(key) > 0;
}

bool MessageEvent::ContainsKey(const std::string& key) const {
    return !key.empty() && m_DicDatas && m_DicDatas->count(key) > 0;
}

const std::map<std::string, std::any>& MessageEvent::datas() const {
    // One shared empty map stands in until the first write. A reference taken before that keeps
    // naming it and will not show values set later.
    static const std::map<std::string, std::any> kEmpty;
    return m_DicDatas ? *m_DicDatas : kEmpty;
}

void MessageEvent::Send() {
    MessageCenter::Instance().SendMessage(this);
}

void MessageEvent::SendMsg(const std::string& messageType) {
    MessageEvent message(messageType);
    message.Send();
}

void MessageEvent::SendMsg(const std::string& messageType, std::any contentValue) {
    MessageEvent message(messageType, {}, std::move(contentValue));
    message.Send();
}

void MessageEvent::SendMsg(const std::string& messageType, MessageReplyDelegate replyFn) {
    MessageEvent message(messageType);
    // The hub does not call the reply itself; that is left to a listener, which has to test it
    // first because the other overloads leave it empty.
    message.reply = std::move(replyFn);
    message.Send();
}

void MessageCenter::Insert(Table& table, const std::string& messageType,
                           MessageDelegate dispachEvent, int priority) {
    if (messageType.empty() || !dispachEvent) {
        return;
    }
    std::vector<ListenerInfo>& list = table[messageType];
    // Callbacks without identity never compare equal, so each such registration adds another
    // entry.
    for (const ListenerInfo& info : list) {
        if (info.dispachEvent == dispachEvent) {
            return;  // one registration per callback, whatever its priority
        }
    }
    // Equal priorities are stepped over, so they keep registration order: adding 3 to 5, 3, 1 puts
    // the new entry third, giving 5, 3, 3, 1.
    auto at = list.begin();
    while (at != list.end() && at->priority >= priority) {
        ++at;
    }
    list.insert(at, ListenerInfo{std::move(dispachEvent), priority});
}

void MessageCenter::AddListener(const std::string& messageType, MessageDelegate dispachEvent,
                                int priority) {
    Insert(m_DicMessageEvents, messageType, std::move(dispachEvent), priority);
}

void MessageCenter::AddGlobalListener(const std::string& messageType, MessageDelegate dispachEvent,
                                      int priority) {
    Insert(m_DicGlobalMessageEvents, messageType, std::move(dispachEvent), priority);
}

void MessageCenter::RemoveListener(const std::string& messageType,
                                   const MessageDelegate& dispachEvent) {
    auto it = m_DicMessageEvents.find(messageType);
    if (it == m_DicMessageEvents.end()) {
        return;
    }
    std::vector<ListenerInfo>& list = it->second;
    // Insert admits one entry per identity, so the first match is the only one. The loop must stop
    // there because erase invalidates the iterator.
    for (auto l = list.begin(); l != list.end(); ++l) {
        if (l->dispachEvent == dispachEvent) {
            l->Clear();
            list.erase(l);
            break;
        }
    }
    if (list.empty()) {
        m_DicMessageEvents.erase(it);
    }
}

void MessageCenter::RemoveAllListener() {
    for (auto& [type, list] : m_DicMessageEvents) {
        for (ListenerInfo& info : list) {
            info.Clear();
        }
        list.clear();
    }
    m_DicMessageEvents.clear();
}

// A listener may add or remove listeners while it runs, which could invalidate iterators into the
// stored vector, hence the copy. A std::exception from one listener is logged and the next one
// still runs.
void MessageCenter::Deliver(const Table& table, MessageEvent& message) {
    auto it = table.find(message.type());
    if (it == table.end()) {
        return;
    }
    // This delivery's own copy: a send from inside a listener walks its own.
    const std::vector<ListenerInfo> snapshot = it->second;
    for (const ListenerInfo& info : snapshot) {
        if (!info.dispachEvent) {
            continue;
        }
        try {
            info.dispachEvent(message);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("MessageCenter: listener of ") + message.type() +
                               " failed: " + e.what());
        }
    }
}

void MessageCenter::SendMessage(MessageEvent* message) {
    if (!message) {
        return;
    }
    Deliver(m_DicMessageEvents, *message);
    Deliver(m_DicGlobalMessageEvents, *message);
}

size_t MessageCenter::ListenerCount(const std::string& messageType) const {
    auto it = m_DicMessageEvents.find(messageType);
    return it == m_DicMessageEvents.end() ? 0 : it->second.size();
}

}  // namespace Game::MsgEvent
