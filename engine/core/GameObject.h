#pragma once
// Scene objects. Include this header to use GameObject, Component and Transform.
//
// Objects are owned by the scene: GameObject::Create makes a root object, Destroy
// detaches it at once and removes it (with its children and components) at the end of
// the frame, after their OnDisable and OnDestroy. Destroy is idempotent. Pointers may be
// kept only for the frame; across frames keep a WeakRef, which reads as none once the
// object is gone.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject : public Object {
public:
    // A new active root object with a plain Transform.
    static GameObject* Create(std::string name = "GameObject");
    // The first active object with this name, or the object at the path "root/child/...".
    static GameObject* Find(std::string_view nameOrPath);

    ~GameObject() override;

    Transform* transform() const { return m_transform; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    // Bookkeeping flags: no scene is ever reloaded, so nothing acts on them.
    bool persistent() const { return m_persistent; }
    void SetPersistent(bool persistent) { m_persistent = persistent; }
    bool hidden() const { return m_hidden; }
    void SetHidden(bool hidden) { m_hidden = hidden; }

    bool IsPendingDestroy() const { return m_pendingDestroy; }

    // Adds a component. Awake (and OnEnable) run at once when the object is active in the
    // hierarchy. A Transform subclass replaces the object's transform in its place.
    template <class T, class... A>
    T* AddComponent(A&&... args);
    // The first component of this class or interface, or none.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Calls f(T*) for each component GetComponents<T> would list, without making the list.
    template <class T, class F>
    void ForEachComponent(F&& f) const;
    template <class T>
    T* GetOrAddComponent();
    // This object and its descendants in pre-order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    GameObject() = default;

    Component* AttachComponent(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> replacement);
    void RecomputeActive();
    template <class F>
    void VisitPreOrder(bool includeInactive, F&& f) const;

    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_pendingDestroy = false;
    bool m_persistent = false;
    bool m_hidden = false;
    int m_layer = 0;
    std::string m_tag = "Untagged";
};

// Deferred destroy of a scene object or component (end of frame). Idempotent.
void Destroy(Object* object);
template <class T>
void Destroy(const WeakRef<T>& ref) {
    Destroy(ref.Get());
}
// Destroys at once: callbacks run now; the memory is released at the end of the frame.
void DestroyImmediate(Object* object);

// A deep copy of an object and its descendants, made a new root object. The copy's root is
// named after the original plus "(Clone)" (its descendants keep their names); active flags,
// enabled flags, layers, tags and local position, rotation and scale are copied. Components
// are copied through Component::CloneInto, or through the copy function a component type
// registered with the template registry (engine/templates/InstantiateHooks.h); one that does
// neither is left out with a warning line (a Transform subclass is then replaced by a plain
// Transform). Registered reference fields that point inside the copied tree are remapped to
// the copy before it is activated. The copy is built inactive and then given the original's
// active flag, so Awake and OnEnable run on the finished copy.
// None for a missing, destroyed or to-be-destroyed original.
GameObject* Instantiate(GameObject* original);

// ---------------------------------------------------------------------------------------
// Template definitions.

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component class");
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = component.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(component));
    } else {
        AttachComponent(std::move(component));
    }
    return raw;
}

namespace detail {

// The component as a T, or null. The canvas and the painting ask this of every object every
// frame, and dynamic_cast walks the class tree each time (comparing type names along the way
// for classes with several bases); so the answer is kept per dynamic type (a short table per T
// and thread) and the cast done once. The answer kept is where the T sits inside an object of
// that type: for one complete type that place never changes, so it serves interfaces reached
// by a cross cast as well as base classes.
template <class T, class From>
T* KnownCast(From* c) {
    static_assert(std::is_polymorphic_v<From>);
    if (!c) {
        return nullptr;
    }
    struct Known {
        const std::type_info* type;
        bool isT;
        std::ptrdiff_t offset;
    };
    thread_local std::vector<Known> known;
    const std::type_info* type = &typeid(*c);
    char* const bytes = reinterpret_cast<char*>(const_cast<std::remove_const_t<From>*>(c));
    for (const Known& k : known) {
        if (k.type == type) {
            return k.isT ? reinterpret_cast<T*>(bytes + k.offset) : nullptr;
        }
    }
    T* t = dynamic_cast<T*>(c);
    const std::ptrdiff_t offset =
        t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : 0;
    known.push_back({type, t != nullptr, offset});
    return t;
}

template <class T>
T* ComponentAs(Component* c) {
    return KnownCast<T>(c);
}

}  // namespace detail

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : m_components) {
        if (c->m_destroyed) {
            continue;
        }
        if (T* t = detail::ComponentAs<T>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components) {
        if (c->m_destroyed) {
            continue;
        }
        if (T* t = detail::ComponentAs<T>(c.get())) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T, class F>
void GameObject::ForEachComponent(F&& f) const {
    // By index: a call that adds a component leaves the walk valid.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (c->m_destroyed) {
            continue;
        }
        if (T* t = detail::ComponentAs<T>(c)) {
            f(t);
        }
    }
}

template <class T>
T* GameObject::GetOrAddComponent() {
    if (T* t = GetComponent<T>()) {
        return t;
    }
    return AddComponent<T>();
}

template <class F>
void GameObject::VisitPreOrder(bool includeInactive, F&& f) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return;
    }
    if (!f(this)) {
        return;
    }
    for (Transform* child : m_transform->children()) {
        child->gameObject()->VisitPreOrder(includeInactive, f);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitPreOrder(includeInactive, [&](const GameObject* go) {
        if (found) {
            return false;
        }
        found = go->GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitPreOrder(includeInactive, [&](const GameObject* go) {
        auto mine = go->GetComponents<T>();
        out.insert(out.end(), mine.begin(), mine.end());
        return true;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = m_transform; t; t = t->parent()) {
        if (T* c = t->gameObject()->GetComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject ? m_gameObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_gameObject ? m_gameObject->GetComponentInParent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject ? m_gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_gameObject ? m_gameObject->GetComponentsInChildren<T>(includeInactive)
                        : std::vector<T*>{};
}

}  // namespace engine
