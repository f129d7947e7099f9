#pragma once
// BaseContextData: a named bag of values and parameterless callbacks. Empty keys are
// ignored everywhere; the maps are made on their first write.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Game {

class BaseContextData {
public:
    using Action = std::function<void()>;

    BaseContextData() = default;
    explicit BaseContextData(std::string dataName, std::any dataValue = {})
        : data(std::move(dataValue)), m_name(std::move(dataName)) {}
    BaseContextData(std::string dataName, std::any dataValue,
                    const std::map<std::string, std::any>& dataDic);
    virtual ~BaseContextData() = default;

    const std::string& name() const { return m_name; }
    std::any data;

    // The stored value; empty for an empty or missing key.
    std::any Get(const std::string& key) const;
    void Set(const std::string& key, std::any value);
    void Add(const std::string& key, std::any value) { Set(key, std::move(value)); }
    bool Remove(const std::string& key);
    bool ContainsKey(const std::string& key) const;

    // A missing action is ignored like an empty key.
    void AddAction(const std::string& key, Action action);
    bool RemoveAction(const std::string& key);
    bool ContainsActionKey(const std::string& key) const;
    Action GetAction(const std::string& key) const;

    // Enumeration of the values (empty before the first write).
    const std::map<std::string, std::any>& datas() const;
    auto begin() const { return datas().begin(); }
    auto end() const { return datas().end(); }

private:
    std::string m_name;
    std::unique_ptr<std::map<std::string, std::any>> m_DicDatas;
    std::unique_ptr<std::map<std::string, Action>> m_DicActions;
};

}  // namespace Game
