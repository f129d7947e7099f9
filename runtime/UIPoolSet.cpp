/*
 * Lends out copies of interface templates and takes them back, with one pool per template created
 * on demand. TakeOut resolves the pool by instance id, pops a copy and fills its PoolContext with
 * that id and a callback leading back to PutBack, which uses the id to find the pool again.
 * Lookups go through LookUp, which discards pools whose holder object was destroyed outside this
 * class. Failures to build a pool or pop a copy are logged and come back as null.
 */
#include "runtime/UIPoolSet.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "runtime/Format.h"
#include "runtime/ResourceManager.h"

namespace Game::UI {

using ObjPool::IPoolObject;
using ObjPool::PoolContext;

UIPoolSet::UIPoolSet(engine::Transform* poolHolder) {
    engine::GameObject* holder = engine::GameObject::Create("[UIPoolSet]");
    if (poolHolder != nullptr) {
        holder->transform()->SetParent(poolHolder, false);
    }
    // Held weakly because the scene object can be destroyed independently of this set.
    m_PoolsHolder = holder;
}

UIPoolSet::~UIPoolSet() {
    EndLife();  // the pools go below; a copy given back meanwhile finds no set
}

// The id comes from the loaded object, so a path and a pointer that lead to the same object share
// one pool. Callers here test for null first, so the exception marks a programming error.
int UIPoolSet::GeneratePoolId(const engine::Object* obj) {
    if (obj == nullptr) {
        throw std::invalid_argument("UIPoolSet : GeneratePoolId() : obj == null!");
    }
    return obj->GetInstanceID();
}

UIPoolSet::Pool* UIPoolSet::LookUp(int id) {
    auto it = m_PoolsDic.find(id);
    if (it == m_PoolsDic.end()) {
        return nullptr;
    }
    // A pool without its holder has nowhere to keep idle copies, so the entry is dropped and the
    // next TakeOut or PreInitPool builds a new one.
    if (it->second->idleParent() == nullptr) {
        // Its holder went with a scene change or a destroy: the pool is gone.
        m_PoolsDic.erase(it);
        return nullptr;
    }
    return it->second.get();
}

UIPoolSet::Pool* UIPoolSet::FindPool(engine::GameObject* prefab) {
    return prefab != nullptr ? LookUp(GeneratePoolId(prefab)) : nullptr;
}

// Registers the pool only after each step has succeeded, so a failed attempt leaves no entry and a
// later request tries again.
UIPoolSet::Pool* UIPoolSet::CreateNewPool(engine::GameObject* prefab, int id, bool preAlloc) {
    if (prefab == nullptr) {
        engine::Log::Error("UIPoolSet : CreateNewPool() : prefab is null!");
        return nullptr;
    }
    IPoolObject* settings = prefab->GetComponent<IPoolObject>();
    if (settings == nullptr) {
        engine::Log::Error(
            Format("UIPoolSet : CreateNewPool() : IPoolObject script is null! prefab = {0}",
                   prefab->GetName()));
        return nullptr;
    }
    engine::GameObject* holder = engine::GameObject::Create("pool_" + prefab->GetName());
    // If the set's own object is gone, the pool is still made, with its holder left unparented.
    if (engine::GameObject* root = m_PoolsHolder.Get()) {
        holder->transform()->SetParent(root->transform(), false);
    }
    auto pool = std::make_unique<Pool>(prefab, settings->IncreaseCountInPool(), holder,
                                       settings->MaxCountInPool());
    if (preAlloc) {
        try {
            pool->Alloc(settings->PreInitCountInPool());
        } catch (const std::exception& e) {
            // A template whose copies lose the pooled component can never hand anything out.
            engine::Log::Error(e.what());
            // Clears away what was made before the failure; the pool is not in the map yet, so
            // nothing else would.
            pool->Clear(true);
            return nullptr;
        }
    }
    // Taken before the move, which leaves the unique_ptr empty. The pointer is valid until the map
    // entry is erased.
    Pool* raw = pool.get();
    m_PoolsDic[id] = std::move(pool);
    return raw;
}

void UIPoolSet::PreInitPool(const std::string& prefabPath) {
    // With no resource manager the null goes to the pointer overload, which ignores it.
    PreInitPool(ResourceManager::Instance() != nullptr
                    ? ResourceManager::Instance()->Load<engine::GameObject>(prefabPath)
                    : nullptr);
}

void UIPoolSet::PreInitPool(engine::GameObject* prefab) {
    if (prefab == nullptr) {
        return;
    }
    const int id = GeneratePoolId(prefab);
    if (LookUp(id) != nullptr) {
        return;
    }
    CreateNewPool(prefab, id, true);
}

IPoolObject* UIPoolSet::TakeOut(const std::string& prefabPath) {
    return TakeOut(ResourceManager::Instance() != nullptr
                       ? ResourceManager::Instance()->Load<engine::GameObject>(prefabPath)
                       : nullptr);
}

// Makes the pool without preallocation when it is missing, then pops one copy. The null results
// cover a null template, a template that cannot be pooled and a failed Pop.
IPoolObject* UIPoolSet::TakeOut(engine::GameObject* prefab) {
    if (prefab == nullptr) {
        return nullptr;
    }
    const int id = GeneratePoolId(prefab);
    Pool* pool = LookUp(id);
    if (pool == nullptr) {
        pool = CreateNewPool(prefab, id, false);
    }
    if (pool == nullptr) {
        return nullptr;
    }
    IPoolObject* obj = nullptr;
    try {
        obj = pool->Pop();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return nullptr;
    }
    if (obj == nullptr) {
        return nullptr;
    }
    // A copy that already has a context keeps the same object; only its contents are renewed for
    // this loan.
    std::shared_ptr<PoolContext> context = obj->poolContext();
    if (!context) {
        context = std::make_shared<PoolContext>();
        obj->SetPoolContext(context);
    }
    context->poolId = id;
    // A copy still out when the set is gone finds none here.
    context->putback = [self = engine::WeakRef<UIPoolSet>(this)](IPoolObject* o) {
        UIPoolSet* set = self.Get();
        return set != nullptr && set->PutBack(o);
    };
    return obj;
}

// Returns false before touching putback if the pool is gone or Push refuses the copy, so the
// callback is cleared only after a successful return.
bool UIPoolSet::PutBack(IPoolObject* obj) {
    if (obj == nullptr || !obj->poolContext()) {
        return false;
    }
    const std::shared_ptr<PoolContext>& context = obj->poolContext();
    Pool* pool = LookUp(context->poolId);
    if (pool == nullptr || !pool->Push(obj)) {
        return false;
    }
    context->putback = nullptr;
    return true;
}

void UIPoolSet::PutBackAll() {
    for (auto it = m_PoolsDic.begin(); it != m_PoolsDic.end();) {
        if (it->second->idleParent() == nullptr) {
            // Erasing from a map invalidates only the erased iterator, and erase returns the next
            // one, so the loop header must not advance it again.
            it = m_PoolsDic.erase(it);
            continue;
        }
        // Clears the callback as PutBack does after its Push, since this path bypasses PutBack.
        it->second->PushAll([](IPoolObject* obj) {
            if (const auto& context = obj->poolContext()) {
                context->putback = nullptr;
            }
        });
        ++it;
    }
}

void UIPoolSet::Clear() {
    for (auto& [id, pool] : m_PoolsDic) {
        // The pools are cleared while the map still owns them; dropping the entries afterwards
        // makes LookUp find nothing until a template is pooled again.
        pool->Clear(true);
    }
    m_PoolsDic.clear();
}

}  // namespace Game::UI
