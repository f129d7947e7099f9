#pragma once
// PoolManager: pools of templates that carry a pooled component, keyed by a stable hash
// of the template's resource path; each copy handed out carries a PoolContext through
// which it goes back to its pool.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "runtime/ObjectPool.h"
#include "runtime/SceneSingleton.h"

namespace Game::ObjPool {

class PoolManager : public SceneSingleton<PoolManager> {
public:
    // A stable 32-bit hash of the path (the same in every run).
    static int32_t GeneratePoolId(const std::string& prefabPath);

    void PreInitPool(const std::string& prefabPath);
    IPoolObject* TakeOut(const std::string& prefabPath);
    bool PutBack(IPoolObject* obj);
    void Clear();

    Core::ObjectPool<IPoolObject>* GetPool(int32_t poolId);

protected:
    void OnInit() override;

private:
    struct PoolEntry {
        std::string prefabPath;
        std::unique_ptr<Core::ObjectPool<IPoolObject>> pool;
    };
    Core::ObjectPool<IPoolObject>* CreateNewPool(int32_t poolId, const std::string& prefabPath,
                                                 bool preInit);
    Core::ObjectPool<IPoolObject>* FindPool(int32_t poolId, const std::string& prefabPath);

    static inline engine::WeakRef<engine::GameObject> m_PoolsHolder;
    std::map<int32_t, PoolEntry> m_PoolsDic;
};

}  // namespace Game::ObjPool
