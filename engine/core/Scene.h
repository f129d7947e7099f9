#pragma once
// The one scene: owner of every scene object, registry of components in creation
// order, and the queries the game makes (find by name, find the active component of a
// type). No scene is ever loaded or unloaded.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    // Root objects in order (objects pending destroy excluded).
    static std::vector<GameObject*> RootObjects();
    // Components alive now, in creation order.
    static std::vector<Component*> AllComponents();
    // The same into `out`, reusing its storage (per-frame callers allocate nothing).
    static void AllComponents(std::vector<Component*>& out);

    // The first active, enabled-or-not component of type T on an active object.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (Component* c : AllComponents()) {
            if (!includeInactive && !c->gameObject()->activeInHierarchy()) {
                continue;
            }
            if (T* t = detail::ComponentAs<T>(c)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (Component* c : AllComponents()) {
            if (!includeInactive && !c->gameObject()->activeInHierarchy()) {
                continue;
            }
            if (T* t = detail::ComponentAs<T>(c)) {
                out.push_back(t);
            }
        }
        return out;
    }
    // The same into `out`, reusing its storage.
    template <class T>
    static void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
        static std::vector<Component*> all;  // per type; nothing runs while it is walked
        AllComponents(all);
        out.clear();
        for (Component* c : all) {
            if (!includeInactive && !c->gameObject()->activeInHierarchy()) {
                continue;
            }
            if (T* t = detail::ComponentAs<T>(c)) {
                out.push_back(t);
            }
        }
    }

    // Number of changes to the scene's identity: bumped by Reset, so per-type statics that
    // cache scene objects can tell a fresh scene (tests) from the old one.
    static int Generation();

    // Frame loop.
    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void SendPause(bool paused);
    static void SendFocus(bool focused);
    static void SendQuit();
    // Destroys what was marked during the frame and frees what was destroyed.
    static void ProcessDestroys();

    // Destroys every object now and starts a fresh scene (tests, shutdown).
    static void Reset();

    // Host side.
    static void Register(std::unique_ptr<GameObject> object);
    static void RegisterComponent(Component* component);
    static void AddRoot(Transform* root);
    static void RemoveRoot(Transform* root);
    static void InsertRoot(Transform* root, int index);
    static std::vector<Transform*>& Roots();
    static void QueueDestroy(Object* object);
    static void DestroyNow(Object* object);
    // Marks the object dead and keeps its memory until the end of the frame.
    static void Bury(std::unique_ptr<Object> object);
};

}  // namespace engine
