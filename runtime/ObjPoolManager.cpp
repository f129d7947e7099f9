#include "runtime/ObjPoolManager.h"

#include "runtime/Debuger.h"

namespace Game::ObjPool {

void ObjPoolManager::OnInit() {
    engine::GameObject* holder = engine::GameObject::Find("[ObjPools]");
    if (!holder) {
        holder = engine::GameObject::Create("[ObjPools]");
    }
    m_PoolsHolder = holder;
    gameObject()->SetHidden(true);
}

Core::ObjectPool<>* ObjPoolManager::GetPool(const std::string& prefabName) {
    auto it = m_PoolDic.find(prefabName);
    if (it == m_PoolDic.end()) {
        return nullptr;
    }
    // A pool whose holder was destroyed is gone: drop it and treat it as missing.
    if (!it->second || !it->second->idleParent()) {
        m_PoolDic.erase(it);
        return nullptr;
    }
    return it->second.get();
}

Core::ObjectPool<>* ObjPoolManager::CreateNewPool(engine::GameObject* prefab, bool preInit,
                                                  int preInitCount) {
    if (!prefab) {
        Debuger::Log("ObjPoolManager : CreateNewPool() : prefab is null!");
        return nullptr;
    }
    if (!m_PoolsHolder) {
        OnInit();
    }
    engine::GameObject* holder = engine::GameObject::Create("pool_" + prefab->GetName());
    holder->transform()->SetParent(m_PoolsHolder->transform(), false);
    auto pool = std::make_unique<Core::ObjectPool<>>(prefab, 1, holder, -1);
    if (preInit) {
        pool->Alloc(preInitCount);
    }
    Core::ObjectPool<>* raw = pool.get();
    m_PoolDic[prefab->GetName()] = std::move(pool);
    return raw;
}

void ObjPoolManager::PreInitPool(const std::string& prefabPath, int initCount) {
    PreInitPool(LoadPrefab(prefabPath), initCount);
}

void ObjPoolManager::PreInitPool(engine::GameObject* prefab, int initCount) {
    if (prefab && GetPool(prefab->GetName())) {
        return;
    }
    CreateNewPool(prefab, true, initCount);
}

engine::GameObject* ObjPoolManager::TakeOut(const std::string& prefabPath) {
    return TakeOut(LoadPrefab(prefabPath));
}

engine::GameObject* ObjPoolManager::TakeOut(engine::GameObject* prefab) {
    if (!prefab) {
        return nullptr;
    }
    Core::ObjectPool<>* pool = GetPool(prefab->GetName());
    if (!pool) {
        pool = CreateNewPool(prefab, false, 0);
    }
    return pool ? pool->Pop() : nullptr;
}

bool ObjPoolManager::PutBack(engine::GameObject* obj, const std::string& objName) {
    if (!obj) {
        return false;
    }
    std::string name = objName.empty() ? obj->GetName() : objName;
    static constexpr std::string_view kClone = "(Clone)";
    if (name.ends_with(kClone)) {
        name.resize(name.size() - kClone.size());
    }
    Core::ObjectPool<>* pool = GetPool(name);
    return pool && pool->Push(obj);
}

void ObjPoolManager::Clear() {
    for (auto& [name, pool] : m_PoolDic) {
        if (pool) {
            pool->Clear(false);
        }
    }
    m_PoolDic.clear();
}

void PoolHelper::PreLoad(engine::GameObject* prefab, int count) {
    if (ObjPoolManager* m = ObjPoolManager::Instance()) {
        m->PreInitPool(prefab, count);
    }
}

void PoolHelper::PreLoad(const std::string& prefabPath, int count) {
    if (ObjPoolManager* m = ObjPoolManager::Instance()) {
        m->PreInitPool(prefabPath, count);
    }
}

engine::GameObject* PoolHelper::Pop(engine::GameObject* prefab) {
    ObjPoolManager* m = ObjPoolManager::Instance();
    return m ? m->TakeOut(prefab) : nullptr;
}

engine::GameObject* PoolHelper::Pop(const std::string& prefabPath) {
    ObjPoolManager* m = ObjPoolManager::Instance();
    return m ? m->TakeOut(prefabPath) : nullptr;
}

bool PoolHelper::Push(engine::GameObject* obj) {
    ObjPoolManager* m = ObjPoolManager::InstanceNotAutoCreate();
    return m && m->PutBack(obj);
}

}  // namespace Game::ObjPool
