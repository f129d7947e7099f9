#pragma once
// SceneSingleton<T>: a manager that is a scene component and exists once per process.
//
// The first Instance() finds an active T in the scene or makes an object "[T]" holding a
// new one; OnInit runs once per component. Once the stored instance has been destroyed,
// Instance() answers none for the rest of the run (shutdown paths check for none or use
// InstanceNotAutoCreate). A second component of the same type stays inert: it is neither
// stored nor initialised, and destroying it leaves the live instance alone.
// Main thread only.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Game {

template <class T>
class SceneSingleton : public engine::Component {
public:
    static T* Instance() {
        SyncWithScene();
        if (s_isDestroyed) {
            return nullptr;
        }
        if (T* live = s_instance.Get()) {
            return live;
        }
        if (T* found = engine::Scene::FindObjectOfType<T>()) {
            s_instance = found;
            found->Init();
            return found;
        }
        engine::GameObject* go =
            engine::GameObject::Create("[" + engine::SimpleTypeName<T>() + "]");
        // Adding the component runs its creation step, which stores and initialises it.
        T* created = go->AddComponent<T>();
        s_instance = created;
        created->Init();
        return created;
    }

    static T* InstanceNotAutoCreate() {
        SyncWithScene();
        return s_instance.Get();
    }

    void Init() {
        if (m_IsSingletonInit) {
            return;
        }
        m_IsSingletonInit = true;
        OnInit();
    }

protected:
    virtual void OnInit() = 0;

    // Creation step. Subclasses that override it call the base first.
    void Awake() override {
        SyncWithScene();
        if (s_instance.Get()) {
            return;
        }
        s_instance = static_cast<T*>(this);
        Init();
    }

    // Destruction step. Subclasses that override it call the base.
    void OnDestroy() override {
        SyncWithScene();
        m_IsSingletonInit = false;
        T* live = s_instance.Get();
        if (live != nullptr && live != static_cast<T*>(this)) {
            return;  // an inert duplicate: the live instance stays
        }
        s_isDestroyed = true;
        s_instance.Reset();
    }

    bool IsSingletonInit() const { return m_IsSingletonInit; }

private:
    // A fresh scene (tests) starts every manager type anew.
    static void SyncWithScene() {
        if (s_generation != engine::Scene::Generation()) {
            s_generation = engine::Scene::Generation();
            s_instance.Reset();
            s_isDestroyed = false;
        }
    }

    static inline engine::WeakRef<T> s_instance;
    static inline bool s_isDestroyed = false;
    static inline int s_generation = 0;
    bool m_IsSingletonInit = false;
};

}  // namespace Game
