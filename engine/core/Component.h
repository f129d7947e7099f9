#pragma once
// Component: behaviour attached to a scene object, with the host's callbacks.
//
// Callback order and semantics (see Application.h for where each runs in a frame):
// - Awake: once, when the component is added to an object that is active in the
//   hierarchy, otherwise at the object's first activation.
// - OnEnable / OnDisable: on every change of "active in hierarchy and enabled".
// - Start: once, before the first Update after the component first became active.
// - Update, LateUpdate: every frame while active and enabled.
// - OnApplicationPause(bool), OnApplicationFocus(bool), OnApplicationQuit: life cycle.
// - OnDestroy: once, when the component or its object is destroyed (if Awake ran).
// Every callback runs inside a catch that logs and goes on.

#include <string>
#include <vector>

#include "engine/core/Job.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    const std::string& GetName() const override;
    void SetName(std::string name) override;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Runs a job on this component; its first step runs at once. The job stops for good
    // when this component's object is deactivated or destroyed. Refused (logged, empty
    // handle) while the object is inactive.
    JobHandle StartJob(Routine routine);
    void StopJob(const JobHandle& job);
    void StopAllJobs();

    // Host side: callback dispatch with exception containment.
    void InvokeAwake();
    void InvokeStart();
    void InvokeUpdate();
    void InvokeLateUpdate();
    void InvokeEnable();
    void InvokeDisable();
    void InvokeDestroy();
    void InvokePause(bool paused);
    void InvokeFocus(bool focused);
    void InvokeQuit();

    // Copying for Instantiate: a component that can be copied adds a copy of itself, with
    // its settings, to `target` (an inactive object: no callbacks run yet) and returns it.
    // The default copies nothing and returns none; Instantiate then warns and the copy
    // goes without this component. The enabled flag is copied by Instantiate.
    virtual Component* CloneInto(GameObject* target) const { return nullptr; }

    bool awoken() const { return m_awoken; }
    bool started() const { return m_started; }
    bool IsPendingDestroy() const { return m_pendingDestroy; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}
    // Hierarchy notifications for layout code.
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Transform;

    template <class F>
    void Guard(const char* callback, F&& f);

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCallbackState = false;  // OnEnable ran without a matching OnDisable
    bool m_pendingDestroy = false;
    bool m_destroyed = false;
};

}  // namespace engine
