#pragma once
// UIPoolSet: a set of object pools for interface objects, one pool per template, keyed by the
// template's instance id. Every pool keeps its idle copies under a holder "pool_" + template
// name, and every holder sits under the set's own object "[UIPoolSet]".
//
// Templates carry a pooled component (IPoolObject) that gives the pool its counts. A copy that
// is handed out carries a PoolContext naming its pool and a putback callback into this set;
// the callback is cleared when the copy comes back, and it answers false once the set is gone.
// Main thread only.

#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "runtime/IPoolObject.h"
#include "runtime/ObjectPool.h"

namespace Game::UI {

class UIPoolSet : public engine::Lifetime {
public:
    using Pool = ObjPool::Core::ObjectPool<ObjPool::IPoolObject>;

    // Makes "[UIPoolSet]" under poolHolder (none: a root object).
    explicit UIPoolSet(engine::Transform* poolHolder);
    ~UIPoolSet();

    // Makes the template's pool when it has none, with PreInitCountInPool copies at once.
    void PreInitPool(const std::string& prefabPath);
    void PreInitPool(engine::GameObject* prefab);
    // A copy of the template (its pool made on first use); none for a missing template or
    // one that cannot be pooled.
    ObjPool::IPoolObject* TakeOut(const std::string& prefabPath);
    ObjPool::IPoolObject* TakeOut(engine::GameObject* prefab);
    // Gives a copy back to the pool its context names; false when that pool does not exist
    // or the copy is not handed out.
    bool PutBack(ObjPool::IPoolObject* obj);
    // Gives back every handed-out copy of every pool.
    void PutBackAll();
    // Destroys every pool with its copies and holder; "[UIPoolSet]" stays.
    void Clear();

    engine::GameObject* poolsHolder() const { return m_PoolsHolder.Get(); }
    // The template's pool, or none.
    Pool* FindPool(engine::GameObject* prefab);

private:
    static int GeneratePoolId(const engine::Object* obj);
    // The live pool of an id; an entry whose holder was destroyed is dropped.
    Pool* LookUp(int id);
    Pool* CreateNewPool(engine::GameObject* prefab, int id, bool preAlloc);

    engine::WeakRef<engine::GameObject> m_PoolsHolder;
    std::map<int, std::unique_ptr<Pool>> m_PoolsDic;
};

}  // namespace Game::UI
