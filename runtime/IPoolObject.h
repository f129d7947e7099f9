#pragma once
// The interface of a pooled component, the context a pool gives each copy it hands out,
// and the loader through which pools find templates by resource path.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace Game::ObjPool {

class IPoolObject;

struct PoolContext {
    int32_t poolId = 0;  // the pool the object came from
    // Gives the object back to its pool; true when it was taken back.
    std::function<bool(IPoolObject*)> putback;
};

class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual void OnSpawn() = 0;
    virtual void OnUnspawn() = 0;
    virtual int PreInitCountInPool() const = 0;
    virtual int IncreaseCountInPool() const = 0;
    virtual int MaxCountInPool() const = 0;
    virtual engine::GameObject* AttachedGameObject() const = 0;
    virtual const std::shared_ptr<PoolContext>& poolContext() const = 0;
    virtual void SetPoolContext(std::shared_ptr<PoolContext> context) = 0;
};

// A ready-made pooled component with its counts as fields; copies itself for Instantiate.
class PoolObjectBehaviour : public engine::Component, public IPoolObject {
public:
    int preInitCount = 0;
    int increaseCount = 1;
    int maxCount = 0;

    void OnSpawn() override {}
    void OnUnspawn() override {}
    int PreInitCountInPool() const override { return preInitCount; }
    int IncreaseCountInPool() const override { return increaseCount; }
    int MaxCountInPool() const override { return maxCount; }
    engine::GameObject* AttachedGameObject() const override { return gameObject(); }
    const std::shared_ptr<PoolContext>& poolContext() const override { return m_Context; }
    void SetPoolContext(std::shared_ptr<PoolContext> context) override {
        m_Context = std::move(context);
    }

protected:
    // Subclasses that copy themselves call this to carry the counts over.
    void CopyPoolSettingsTo(PoolObjectBehaviour& copy) const {
        copy.preInitCount = preInitCount;
        copy.increaseCount = increaseCount;
        copy.maxCount = maxCount;
    }

private:
    std::shared_ptr<PoolContext> m_Context;
};

// Templates by resource path. The resource layer registers its loader at start-up; until
// then a path load answers none with an error line.
using PrefabLoader = std::function<engine::GameObject*(const std::string& prefabPath)>;
void SetPrefabLoader(PrefabLoader loader);
engine::GameObject* LoadPrefab(const std::string& prefabPath);

}  // namespace Game::ObjPool
