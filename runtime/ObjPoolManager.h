#pragma once
// ObjPoolManager: plain scene-object pools keyed by template name, all under "[ObjPools]".
// A copy comes back by its name (the "(Clone)" suffix is dropped to find its pool).
// PoolHelper is a static front to it.

#include <map>
#include <memory>
#include <string>

#include "runtime/ObjectPool.h"
#include "runtime/SceneSingleton.h"

namespace Game::ObjPool {

class ObjPoolManager : public SceneSingleton<ObjPoolManager> {
public:
    void PreInitPool(const std::string& prefabPath, int initCount);
    void PreInitPool(engine::GameObject* prefab, int initCount);
    // An active copy of the template; none for a missing template.
    engine::GameObject* TakeOut(const std::string& prefabPath);
    engine::GameObject* TakeOut(engine::GameObject* prefab);
    // Gives a copy back to the pool named `objName` (default: the copy's own name).
    bool PutBack(engine::GameObject* obj) { return PutBack(obj, std::string()); }
    bool PutBack(engine::GameObject* obj, const std::string& objName);
    // Clears every pool (their holders stay) and forgets them.
    void Clear();

    // The pool of a template name, or none.
    Core::ObjectPool<>* GetPool(const std::string& prefabName);
    static engine::GameObject* poolsHolder() { return m_PoolsHolder.Get(); }

protected:
    void OnInit() override;

private:
    Core::ObjectPool<>* CreateNewPool(engine::GameObject* prefab, bool preInit, int preInitCount);

    static inline engine::WeakRef<engine::GameObject> m_PoolsHolder;
    std::map<std::string, std::unique_ptr<Core::ObjectPool<>>> m_PoolDic;
};

class PoolHelper {
public:
    static void PreLoad(engine::GameObject* prefab, int count);
    static void PreLoad(const std::string& prefabPath, int count);
    static engine::GameObject* Pop(engine::GameObject* prefab);
    static engine::GameObject* Pop(const std::string& prefabPath);
    // False when no manager exists; none is made for this.
    static bool Push(engine::GameObject* obj);
};

}  // namespace Game::ObjPool
