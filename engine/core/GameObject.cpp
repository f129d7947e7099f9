/*
 * Creates and finds scene objects, attaches their components and carries active-state changes down
 * the hierarchy. Scene takes ownership of each new object, while the object owns its components,
 * its transform among them. Attaching a component and changing the active state both end in the
 * component's Invoke methods, whose flags prevent repeats. Since those callbacks run game code,
 * state is updated before them and tested again after them.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject* GameObject::Create(std::string name) {
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject* go = owned.get();
    go->SetName(std::move(name));
    auto transform = std::make_unique<Transform>();
    transform->m_gameObject = go;
    go->m_transform = transform.get();
    go->m_components.push_back(std::move(transform));
    // Ownership moves to the scene here, so only the raw pointer is used afterwards. Registration
    // comes before Awake, so callbacks meet an object the scene already knows.
    Scene::Register(std::move(owned));
    Scene::RegisterComponent(go->m_transform);
    Scene::AddRoot(go->m_transform);
    go->m_transform->InvokeAwake();
    go->m_transform->InvokeEnable();
    return go;
}

GameObject::~GameObject() = default;

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) {
        return nullptr;
    }
    size_t slash = nameOrPath.find('/');
    // "a/b/c" looks for an active root "a", then asks its transform for "b/c". If that fails, the
    // search goes on with the next root of the same name.
    if (slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (GameObject* root : Scene::RootObjects()) {
            if (root->GetName() == rootName && root->activeInHierarchy()) {
                Transform* t = root->transform()->Find(nameOrPath.substr(slash + 1));
                if (t && t->gameObject()->activeInHierarchy()) {
                    return t->gameObject();
                }
            }
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    for (GameObject* root : Scene::RootObjects()) {
        root->VisitPreOrder(false, [&](const GameObject* go) {
            // Returning false only prunes one subtree; siblings are still visited, so this test
            // keeps the first match from being overwritten.
            if (found) {
                return false;
            }
            if (go->GetName() == nameOrPath) {
                found = const_cast<GameObject*>(go);
                return false;
            }
            return true;
        });
        if (found) {
            break;
        }
    }
    return found;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    Scene::RegisterComponent(raw);
    if (m_activeInHierarchy && !m_pendingDestroy) {
        raw->InvokeAwake();
        // Awake may have disabled or destroyed the component or deactivated the object, so
        // everything is tested again before OnEnable.
        if (raw->IsAlive() && raw->m_enabled && m_activeInHierarchy && !raw->m_destroyed) {
            raw->InvokeEnable();
        }
    }
    return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform* raw = replacement.get();
    raw->m_gameObject = this;
    // Must run while m_transform still points to the old transform, whose state is taken over.
    raw->AdoptFrom(*m_transform);
    Transform* old = m_transform;
    for (auto& c : m_components) {
        if (c.get() == old) {
            std::unique_ptr<Component> oldOwned = std::move(c);
            // The replacement takes the old transform's slot, so the component order stays the
            // same.
            c = std::move(replacement);
            // Marked directly, so component lookups skip it and a later InvokeDestroy returns
            // without calling OnDestroy.
            old->m_destroyed = true;
            // Released with the other destroyed objects at the end of the frame.
            Scene::Bury(std::move(oldOwned));
            break;
        }
    }
    m_transform = raw;
    Scene::RegisterComponent(raw);
    if (m_activeInHierarchy) {
        raw->InvokeAwake();
        raw->InvokeEnable();
    }
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    RecomputeActive();
}

void GameObject::RecomputeActive() {
    Transform* parent = m_transform->parent();
    // An object is active only if its own flag and its parent's resulting state are both true; a
    // root depends on its own flag alone.
    bool now = m_activeSelf && (parent ? parent->gameObject()->m_activeInHierarchy : true);
    // No change here means none below, so the walk stops. A child switched off by itself stays off
    // when its parent is activated, and its subtree is not visited.
    if (now == m_activeInHierarchy) {
        return;
    }
    // Set before the callbacks, so a job started from OnDisable is refused by StartJob.
    m_activeInHierarchy = now;
    if (!m_pendingDestroy) {
        // Index loop: a callback may add components to this object.
        for (size_t i = 0; i < m_components.size(); ++i) {
            Component* c = m_components[i].get();
            if (c->m_destroyed) {
                continue;
            }
            if (now) {
                c->InvokeAwake();
                // Awake may have switched the object off again or disabled this component.
                if (c->m_enabled && m_activeInHierarchy && !c->m_destroyed) {
                    c->InvokeEnable();
                }
            } else {
                c->InvokeDisable();
                JobScheduler::StopAllOwnedBy(c);
            }
        }
    }
    // A copy, because callbacks run below may change the child list during the loop.
    std::vector<Transform*> children = m_transform->children();
    for (Transform* child : children) {
        child->gameObject()->RecomputeActive();
    }
}

void Destroy(Object* object) {
    // Null is ignored, so destroying through a WeakRef whose object is gone does nothing.
    if (object) {
        Scene::QueueDestroy(object);
    }
}

void DestroyImmediate(Object* object) {
    if (object) {
        Scene::DestroyNow(object);
    }
}

}  // namespace engine
