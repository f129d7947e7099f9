#include "runtime/PoolManager.h"

#include "engine/core/Log.h"
#include "runtime/Debuger.h"
#include "runtime/Format.h"

namespace Game::ObjPool {

void PoolManager::OnInit() {
    m_PoolsHolder = gameObject();
}

int32_t PoolManager::GeneratePoolId(const std::string& prefabPath) {
    uint32_t h = 0;
    for (unsigned char c : prefabPath) {
        h = h * 31u + c;
    }
    return static_cast<int32_t>(h);
}

Core::ObjectPool<IPoolObject>* PoolManager::GetPool(int32_t poolId) {
    auto it = m_PoolsDic.find(poolId);
    return it == m_PoolsDic.end() ? nullptr : it->second.pool.get();
}

Core::ObjectPool<IPoolObject>* PoolManager::FindPool(int32_t poolId,
                                                     const std::string& prefabPath) {
    auto it = m_PoolsDic.find(poolId);
    if (it == m_PoolsDic.end()) {
        return nullptr;
    }
    if (it->second.prefabPath != prefabPath) {
        // Two paths with one hash must never hand out each other's copies.
        engine::Log::Error(
            Format("PoolManager : pool id {0} of prefabPath = {1} is taken by prefabPath = {2}",
                   poolId, prefabPath, it->second.prefabPath));
        return nullptr;
    }
    return it->second.pool.get();
}

Core::ObjectPool<IPoolObject>* PoolManager::CreateNewPool(int32_t poolId,
                                                          const std::string& prefabPath,
                                                          bool preInit) {
    engine::GameObject* prefab = LoadPrefab(prefabPath);
    if (!prefab) {
        Debuger::Log(
            Format("PoolManager : CreateNewPool() : prefab is null! prefabPath = {0}", prefabPath));
        return nullptr;
    }
    IPoolObject* script = prefab->GetComponent<IPoolObject>();
    if (!script) {
        Debuger::Log(
            Format("PoolManager : CreateNewPool() : IPoolObject script is null! prefabPath = {0}",
                   prefabPath));
        return nullptr;
    }
    if (!m_PoolsHolder) {
        m_PoolsHolder = gameObject();
    }
    engine::GameObject* holder = engine::GameObject::Create("pool_" + prefab->GetName());
    holder->transform()->SetParent(m_PoolsHolder->transform(), false);
    auto pool = std::make_unique<Core::ObjectPool<IPoolObject>>(
        prefab, script->IncreaseCountInPool(), holder, script->MaxCountInPool());
    if (preInit) {
        pool->Alloc(script->PreInitCountInPool());
    }
    auto* raw = pool.get();
    m_PoolsDic[poolId] = PoolEntry{prefabPath, std::move(pool)};
    return raw;
}

void PoolManager::PreInitPool(const std::string& prefabPath) {
    int32_t id = GeneratePoolId(prefabPath);
    if (m_PoolsDic.count(id) == 0) {
        CreateNewPool(id, prefabPath, true);
    }
}

IPoolObject* PoolManager::TakeOut(const std::string& prefabPath) {
    int32_t id = GeneratePoolId(prefabPath);
    Core::ObjectPool<IPoolObject>* pool = nullptr;
    if (m_PoolsDic.count(id) != 0) {
        pool = FindPool(id, prefabPath);
        if (!pool) {
            return nullptr;
        }
    } else {
        pool = CreateNewPool(id, prefabPath, false);
    }
    if (!pool) {
        return nullptr;
    }
    IPoolObject* obj = pool->Pop();
    if (obj) {
        if (!obj->poolContext()) {
            obj->SetPoolContext(std::make_shared<PoolContext>());
        }
        obj->poolContext()->poolId = id;
        engine::WeakRef<PoolManager> self(this);
        obj->poolContext()->putback = [self](IPoolObject* o) {
            PoolManager* m = self.Get();
            return m && m->PutBack(o);
        };
    }
    return obj;
}

bool PoolManager::PutBack(IPoolObject* obj) {
    if (!obj || !obj->poolContext()) {
        return false;
    }
    Core::ObjectPool<IPoolObject>* pool = GetPool(obj->poolContext()->poolId);
    if (!pool) {
        return false;
    }
    bool taken = pool->Push(obj);
    if (taken) {
        obj->poolContext()->putback = nullptr;
    }
    return taken;
}

void PoolManager::Clear() {
    for (auto& [id, entry] : m_PoolsDic) {
        entry.pool->Clear(false);
    }
    m_PoolsDic.clear();
}

}  // namespace Game::ObjPool
