#pragma once
// Scene-object pools over a template: inactive copies wait under a holder object and are
// handed out again. ObjectPool<T> is for templates carrying a pooled component T (an
// IPoolObject); ObjectPool<> is for plain templates.
//
// Copies are kept through weak handles: a copy destroyed by someone else simply drops out
// of the pool. Only Clear destroys copies. Main thread only.

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "runtime/Format.h"
#include "runtime/IPoolObject.h"

namespace Game::ObjPool::Core {

// ObjectPool<T>: T is the pooled component type (or IPoolObject itself).
// ObjectPool<> (= ObjectPool<engine::GameObject>): the pool of plain templates.
template <class T = engine::GameObject>
class ObjectPool {
public:
    ObjectPool(engine::GameObject* prefab, int increaseCount, engine::GameObject* idleParent,
               int maxCount)
        : m_Prefab(prefab),
          m_IncreaseCount(std::max(0, increaseCount)),
          m_MaxCount(std::max(0, maxCount)),
          m_IdleParent(idleParent) {}

    int Count() {
        Prune();
        return static_cast<int>(m_IdleList.size() + m_UsingList.size());
    }
    int IdleCount() {
        Prune();
        return static_cast<int>(m_IdleList.size());
    }
    engine::GameObject* prefab() const { return m_Prefab.Get(); }
    engine::GameObject* idleParent() const { return m_IdleParent.Get(); }

    // Makes copies; with a limit, never more than the limit in all. A copy without the
    // pooled component stops with an error (the copies made before it stay).
    void Alloc(int allocCount) {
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
            T* t = copy->GetComponent<T>();
            if (!t) {
                engine::DestroyImmediate(copy);  // never usable: do not leave it behind
                std::string name = engine::SimpleTypeName<T>();
                throw std::runtime_error(
                    Format("ObjectPool<{0}> : Alloc() : T is null! T = {0}", name));
            }
            m_IdleList.push_back(MakeEntry(t));
        }
    }

    T* Pop() {
        Prune();
        if (m_IdleList.empty() && m_IncreaseCount > 0) {
            Alloc(m_IncreaseCount);
        }
        if (m_IdleList.empty()) {
            return nullptr;
        }
        Entry entry = m_IdleList.front();
        m_UsingList.push_back(entry);
        m_IdleList.erase(m_IdleList.begin());
        entry.obj->OnSpawn();
        if (engine::GameObject* go = entry.obj->AttachedGameObject()) {
            go->SetActive(true);
        }
        return entry.obj;
    }

    bool Push(T* obj) {
        if (!obj) {
            return false;
        }
        Prune();
        auto it = std::find_if(m_UsingList.begin(), m_UsingList.end(),
                               [obj](const Entry& e) { return e.obj == obj; });
        if (it == m_UsingList.end()) {
            return false;
        }
        Entry entry = *it;
        obj->OnUnspawn();
        if (engine::GameObject* go = obj->AttachedGameObject()) {
            go->SetActive(false);
            engine::Transform* t = go->transform();
            t->SetParent(m_IdleParent ? m_IdleParent->transform() : nullptr, false);
            t->SetLocalPosition(engine::Vector3::Zero());
            t->SetLocalRotation(engine::Quaternion::Identity());
            if (engine::GameObject* p = m_Prefab.Get()) {
                t->SetLocalScale(p->transform()->localScale());
            }
        }
        m_IdleList.push_back(entry);
        m_UsingList.erase(std::find_if(m_UsingList.begin(), m_UsingList.end(),
                                       [obj](const Entry& e) { return e.obj == obj; }));
        return true;
    }

    // Takes back every handed-out copy, the last handed out first.
    void PushAll(const std::function<void(T*)>& onBeforePush = nullptr) {
        Prune();
        std::vector<Entry> out = m_UsingList;
        for (auto it = out.rbegin(); it != out.rend(); ++it) {
            if (!it->Alive()) {
                continue;
            }
            if (onBeforePush) {
                onBeforePush(it->obj);
            }
            Push(it->obj);
        }
    }

    void Clear(bool deleteHolderObject) {
        for (auto* list : {&m_IdleList, &m_UsingList}) {
            for (const Entry& e : *list) {
                if (engine::GameObject* go = e.go.Get()) {
                    engine::DestroyImmediate(go);
                }
            }
            list->clear();
        }
        if (deleteHolderObject && m_IdleParent) {
            engine::DestroyImmediate(m_IdleParent.Get());
        }
    }

    bool IsHandedOut(const T* obj) const {
        return std::any_of(m_UsingList.begin(), m_UsingList.end(),
                           [obj](const Entry& e) { return e.obj == obj && e.Alive(); });
    }

private:
    struct Entry {
        T* obj = nullptr;
        engine::WeakRef<engine::GameObject> go;
        std::shared_ptr<engine::LifeToken> life;  // of the component itself, when it is one
        bool Alive() const { return go && (!life || life->alive); }
    };

    static Entry MakeEntry(T* t) {
        Entry e;
        e.obj = t;
        e.go = t->AttachedGameObject();
        if (auto* object = dynamic_cast<engine::Object*>(t)) {
            e.life = object->Life();
        }
        return e;
    }

    void Prune() {
        std::erase_if(m_IdleList, [](const Entry& e) { return !e.Alive(); });
        std::erase_if(m_UsingList, [](const Entry& e) { return !e.Alive(); });
    }

    engine::WeakRef<engine::GameObject> m_Prefab;
    int m_IncreaseCount = 0;
    int m_MaxCount = 0;  // 0: no limit
    engine::WeakRef<engine::GameObject> m_IdleParent;
    std::vector<Entry> m_IdleList;   // oldest first
    std::vector<Entry> m_UsingList;  // in the order handed out
};

// The same over plain templates: no pooled component, and a copy given back keeps its
// local position, rotation and scale.
template <>
class ObjectPool<engine::GameObject> {
public:
    ObjectPool(engine::GameObject* prefab, int increaseCount, engine::GameObject* idleParent,
               int maxCount);

    int Count();
    int IdleCount();
    engine::GameObject* prefab() const { return m_Prefab.Get(); }
    engine::GameObject* idleParent() const { return m_IdleParent.Get(); }

    void Alloc(int allocCount);
    engine::GameObject* Pop();
    bool Push(engine::GameObject* obj);
    void PushAll(const std::function<void(engine::GameObject*)>& onBeforePush = nullptr);
    void Clear(bool deleteHolderObject);
    bool IsHandedOut(const engine::GameObject* obj) const;

private:
    void Prune();

    engine::WeakRef<engine::GameObject> m_Prefab;
    int m_IncreaseCount = 0;
    int m_MaxCount = 0;
    engine::WeakRef<engine::GameObject> m_IdleParent;
    std::vector<engine::WeakRef<engine::GameObject>> m_IdleList;
    std::vector<engine::WeakRef<engine::GameObject>> m_UsingList;
};

}  // namespace Game::ObjPool::Core
