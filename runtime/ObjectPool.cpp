#include "runtime/ObjectPool.h"

#include "engine/core/Log.h"

namespace Game::ObjPool {
namespace {
PrefabLoader& Loader() {
    static PrefabLoader loader;
    return loader;
}
}  // namespace

void SetPrefabLoader(PrefabLoader loader) {
    Loader() = std::move(loader);
}

engine::GameObject* LoadPrefab(const std::string& prefabPath) {
    if (!Loader()) {
        engine::Log::Error("ObjPool : no template loader is registered; cannot load " + prefabPath);
        return nullptr;
    }
    return Loader()(prefabPath);
}

}  // namespace Game::ObjPool

namespace Game::ObjPool::Core {

ObjectPool<>::ObjectPool(engine::GameObject* prefab, int increaseCount,
                         engine::GameObject* idleParent, int maxCount)
    : m_Prefab(prefab),
      m_IncreaseCount(std::max(0, increaseCount)),
      m_MaxCount(std::max(0, maxCount)),
      m_IdleParent(idleParent) {}

void ObjectPool<>::Prune() {
    std::erase_if(m_IdleList, [](const auto& e) { return !e; });
    std::erase_if(m_UsingList, [](const auto& e) { return !e; });
}

int ObjectPool<>::Count() {
    Prune();
    return static_cast<int>(m_IdleList.size() + m_UsingList.size());
}

int ObjectPool<>::IdleCount() {
    Prune();
    return static_cast<int>(m_IdleList.size());
}

void ObjectPool<>::Alloc(int allocCount) {
    int count = allocCount;
    if (m_MaxCount > 0) {
        int have = Count();
        if (have >= m_MaxCount) {
            return;
        }
        count = std::min(allocCount, m_MaxCount - have);
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject* copy = engine::Instantiate(m_Prefab.Get());
        if (!copy) {
            continue;
        }
        copy->transform()->SetParent(m_IdleParent ? m_IdleParent->transform() : nullptr, false);
        copy->SetActive(false);
        m_IdleList.emplace_back(copy);
    }
}

engine::GameObject* ObjectPool<>::Pop() {
    Prune();
    if (m_IdleList.empty() && m_IncreaseCount > 0) {
        Alloc(m_IncreaseCount);
    }
    if (m_IdleList.empty()) {
        return nullptr;
    }
    engine::WeakRef<engine::GameObject> entry = m_IdleList.front();
    m_UsingList.push_back(entry);
    m_IdleList.erase(m_IdleList.begin());
    entry->SetActive(true);
    return entry.Get();
}

bool ObjectPool<>::Push(engine::GameObject* obj) {
    if (!obj) {
        return false;
    }
    Prune();
    auto it = std::find(m_UsingList.begin(), m_UsingList.end(), obj);
    if (it == m_UsingList.end()) {
        return false;
    }
    obj->SetActive(false);
    obj->transform()->SetParent(m_IdleParent ? m_IdleParent->transform() : nullptr, false);
    m_IdleList.push_back(*it);
    m_UsingList.erase(it);
    return true;
}

void ObjectPool<>::PushAll(const std::function<void(engine::GameObject*)>& onBeforePush) {
    Prune();
    auto out = m_UsingList;
    for (auto it = out.rbegin(); it != out.rend(); ++it) {
        engine::GameObject* go = it->Get();
        if (!go) {
            continue;
        }
        if (onBeforePush) {
            onBeforePush(go);
        }
        Push(go);
    }
}

void ObjectPool<>::Clear(bool deleteHolderObject) {
    for (auto* list : {&m_IdleList, &m_UsingList}) {
        for (const auto& e : *list) {
            if (engine::GameObject* go = e.Get()) {
                engine::DestroyImmediate(go);
            }
        }
        list->clear();
    }
    if (deleteHolderObject && m_IdleParent) {
        engine::DestroyImmediate(m_IdleParent.Get());
    }
}

bool ObjectPool<>::IsHandedOut(const engine::GameObject* obj) const {
    return obj && std::any_of(m_UsingList.begin(), m_UsingList.end(),
                              [obj](const auto& e) { return e.Get() == obj; });
}

}  // namespace Game::ObjPool::Core
