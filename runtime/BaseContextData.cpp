/*
 * Keeps values and callbacks under string keys in two separate maps. Readers treat a map that was
 * never made like a missing key. Writing to an existing key replaces its entry, and the getters
 * hand out copies.
 */
#include "runtime/BaseContextData.h"

namespace Game {

BaseContextData::BaseContextData(std::string dataName, std::any dataValue,
                                 const std::map<std::string, std::any>& dataDic)
    : BaseContextData(std::move(dataName), std::move(dataValue)) {
    // Going through Set drops empty keys, and an empty dataDic leaves the map unmade.
    for (const auto& [key, value] : dataDic) {
        Set(key, value);
    }
}

std::any BaseContextData::Get(const std::string& key) const {
    if (key.empty() || !m_DicDatas) {
        return {};
    }
    auto it = m_DicDatas->find(key);
    // A stored empty std::any looks the same as a missing key here; ContainsKey tells them apart.
    return it == m_DicDatas->end() ? std::any() : it->second;
}

void BaseContextData::Set(const std::string& key, std::any value) {
    if (key.empty()) {
        return;
    }
    if (!m_DicDatas) {
        m_DicDatas = std::make_unique<std::map<std::string, std::any>>();
    }
    (*m_DicDatas)[key] = std::move(value);
}

bool BaseContextData::Remove(const std::string& key) {
    return !key.empty() && m_DicDatas && m_DicDatas->erase(key) > 0;
}

bool BaseContextData::ContainsKey(const std::string& key) const {
    return !key.empty() && m_DicDatas && m_DicDatas->count(key) > 0;
}

void BaseContextData::AddAction(const std::string& key, Action action) {
    // Refusing empty functions means a null result from GetAction always stands for an absent key.
    if (key.empty() || !action) {
        return;
    }
    if (!m_DicActions) {
        m_DicActions = std::make_unique<std::map<std::string, Action>>();
    }
    (*m_DicActions)[key] = std::move(action);
}

bool BaseContextData::RemoveAction(const std::string& key) {
    return !key.empty() && m_DicActions && m_DicActions->erase(key) > 0;
}

bool BaseContextData::ContainsActionKey(const std::string& key) const {
    return !key.empty() && m_DicActions && m_DicActions->count(key) > 0;
}

BaseContextData::Action BaseContextData::GetAction(const std::string& key) const {
    if (key.empty() || !m_DicActions) {
        return nullptr;
    }
    auto it = m_DicActions->find(key);
    return it == m_DicActions->end() ? nullptr : it->second;
}

const std::map<std::string, std::any>& BaseContextData::datas() const {
    // Static, so the returned reference stays valid and begin() and end() get iterators of the
    // same map. A reference taken before the first write keeps showing this empty map.
    static const std::map<std::string, std::any> kEmpty;
    return m_DicDatas ? *m_DicDatas : kEmpty;
}

}  // namespace Game
