#pragma once
// Base of every host object (scene objects, components, textures...): an instance id,
// a name, and a life token that weak handles watch.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

// Shared between an object and the weak handles to it; cleared when the object is
// destroyed for good, so a handle reads as none from then on.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique within the process, never reused.
    int GetInstanceID() const { return m_instanceId; }

    virtual const std::string& GetName() const { return m_name; }
    virtual void SetName(std::string name) { m_name = std::move(name); }

    // False once the object has been destroyed for good.
    bool IsAlive() const { return m_life->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return m_life; }

protected:
    friend class Scene;
    void MarkDead() { m_life->alive = false; }
    // Runs once when Destroy / DestroyImmediate reaches an object that is neither a scene
    // object nor a component (textures, materials, meshes), right after it is marked dead:
    // the place to free what it holds outside the process heap (GPU memory).
    virtual void ReleaseResources() {}

private:
    int m_instanceId;
    std::string m_name;
    std::shared_ptr<LifeToken> m_life;
};

// The life token of an owner that is not a host object (a data proxy, a loader, a pool set):
// cleared when the owner is destroyed, so WeakRef and Event::AddWeak watch it exactly as they
// watch host objects. Derive from it; Life() is what the handles hold.
class Lifetime {
public:
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    const std::shared_ptr<LifeToken>& Life() const { return m_life; }

protected:
    Lifetime() = default;
    ~Lifetime() { EndLife(); }
    // Ends the life at once: for the start of a destructor whose members, as they go, could
    // still reach a callback of the owner.
    void EndLife() { m_life->alive = false; }

private:
    std::shared_ptr<LifeToken> m_life = std::make_shared<LifeToken>();
};

// A handle that does not own its object and reads as none once the object is destroyed: a
// host object, or any owner with a life token (engine::Lifetime). Main thread only, like the
// objects themselves.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) : m_ptr(object), m_life(object ? object->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    WeakRef(const WeakRef<U>& other)
        : m_ptr(other.Get()), m_life(m_ptr ? other.Token() : nullptr) {}

    T* Get() const { return (m_life && m_life->alive) ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True for a handle that once pointed at an object that is gone now.
    bool WasDestroyed() const { return m_life && !m_life->alive; }
    void Reset() {
        m_ptr = nullptr;
        m_life.reset();
    }
    bool operator==(const WeakRef& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    const std::shared_ptr<LifeToken>& Token() const { return m_life; }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<LifeToken> m_life;
};

// The class's own name without namespaces ("Game::CoroutineController" -> "CoroutineController").
std::string SimpleTypeName(const std::type_info& type);
// The class's full name with namespaces.
std::string FullTypeName(const std::type_info& type);

template <class T>
std::string SimpleTypeName() {
    return SimpleTypeName(typeid(T));
}

}  // namespace engine
