/*
 * Keeps the scene's objects and components, runs the frame callbacks on them and destroys them in
 * two stages. Register takes ownership of objects; components are listed as raw pointers, and the
 * Run and Send methods walk a copy of that list. QueueDestroy marks an object and leaves the rest
 * to ProcessDestroys, which calls DestroyNow for the batch. DestroyNow runs the callbacks and
 * moves dead objects into a graveyard that is freed later, so pointers held further up the stack
 * stay readable. ProcessDestroys therefore must not run inside a walk.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct SceneState {
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components;  // creation order; compacted at the end of a frame
    std::vector<Transform*> roots;
    // The token tells whether the object still lives without touching a pointer that may be stale.
    std::vector<std::pair<Object*, std::shared_ptr<LifeToken>>> pending;
    std::vector<std::unique_ptr<Object>> graveyard;
    int generation = 0;
};

SceneState& S() {
    static SceneState s;
    return s;
}

bool Runnable(const Component* c) {
    const GameObject* go = c->gameObject();
    return c->IsAlive() && !c->IsPendingDestroy() && go && go->activeInHierarchy() &&
           !go->IsPendingDestroy() && c->enabled() && c->awoken();
}

// Parents come before their children in `out`, which sets the order of the destroy callbacks.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children()) {
        CollectSubtree(child->gameObject(), out);
    }
}

}  // namespace

std::vector<GameObject*> Scene::RootObjects() {
    std::vector<GameObject*> out;
    out.reserve(S().roots.size());
    for (Transform* t : S().roots) {
        out.push_back(t->gameObject());
    }
    return out;
}

std::vector<Component*> Scene::AllComponents() {
    std::vector<Component*> out;
    out.reserve(S().components.size());
    AllComponents(out);
    return out;
}

void Scene::AllComponents(std::vector<Component*>& out) {
    out.clear();
    for (Component* c : S().components) {
        // Inactive and disabled components are included; only dead or dying ones are left out.
        if (c->IsAlive() && !c->IsPendingDestroy() && !c->m_destroyed &&
            !c->gameObject()->IsPendingDestroy()) {
            out.push_back(c);
        }
    }
}

int Scene::Generation() {
    return S().generation;
}

namespace {
// Walks a snapshot of the registry, so components added or destroyed by a callback do not
// disturb the walk; each one is checked again just before its call.
// The snapshots are kept between frames (one per level of walks started inside a walk), so a
// warm frame copies into storage it already has.
template <class F>
void ForEachRunnable(bool needStarted, F&& call) {
    // Being statics of a template, these exist once for each callback type, so `depth` counts only
    // nested walks with the same callback.
    static std::vector<std::vector<Component*>> buffers;
    static size_t depth = 0;
    if (buffers.size() <= depth) {
        buffers.resize(depth + 1);
    }
    // Taken out for the walk: a walk inside a callback may grow `buffers`.
    std::vector<Component*> snapshot = std::move(buffers[depth]);
    snapshot.assign(S().components.begin(), S().components.end());
    ++depth;
    struct Done {
        std::vector<Component*>& snapshot;
        // Runs on an exception too. The slot is looked up anew, since a nested walk may have moved
        // `buffers` to other storage.
        ~Done() {
            --depth;
            snapshot.clear();
            buffers[depth] = std::move(snapshot);
        }
    } done{snapshot};
    for (Component* c : snapshot) {
        // A component that an earlier callback in this walk destroyed, disabled or deactivated is
        // skipped here.
        if ((!needStarted || c->started()) && Runnable(c)) {
            call(c);
        }
    }
}
}  // namespace

void Scene::RunStarts() {
    ForEachRunnable(false, [](Component* c) {
        if (!c->started()) {
            c->InvokeStart();
        }
    });
}
void Scene::RunUpdates() {
    // Needs started, so a component that becomes active after RunStarts gets no update until a
    // later RunStarts has reached it.
    ForEachRunnable(true, [](Component* c) { c->InvokeUpdate(); });
}
void Scene::RunLateUpdates() {
    ForEachRunnable(true, [](Component* c) { c->InvokeLateUpdate(); });
}
void Scene::SendPause(bool paused) {
    ForEachRunnable(false, [paused](Component* c) { c->InvokePause(paused); });
}
void Scene::SendFocus(bool focused) {
    ForEachRunnable(false, [focused](Component* c) { c->InvokeFocus(focused); });
}
void Scene::SendQuit() {
    ForEachRunnable(false, [](Component* c) { c->InvokeQuit(); });
}

void Scene::Register(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    S().objects.emplace(raw, std::move(object));
}

void Scene::RegisterComponent(Component* component) {
    S().components.push_back(component);
}

std::vector<Transform*>& Scene::Roots() {
    return S().roots;
}

void Scene::AddRoot(Transform* root) {
    auto& roots = S().roots;
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) {
        roots.push_back(root);
    }
}

void Scene::RemoveRoot(Transform* root) {
    auto& roots = S().roots;
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
}

void Scene::InsertRoot(Transform* root, int index) {
    RemoveRoot(root);
    auto& roots = S().roots;
    // Clamped after the removal: moving A to index 5 in [A, B, C] leaves [B, C], clamps to 2 and
    // gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, root);
}

void Scene::QueueDestroy(Object* object) {
    if (!object || !object->IsAlive()) {
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->m_pendingDestroy) {
            return;  // already on its way out: destroying twice is harmless
        }
        // Detached at once, so lookups and child lists no longer see it.
        go->transform()->DetachRaw();
        std::vector<GameObject*> subtree;
        CollectSubtree(go, subtree);
        for (GameObject* g : subtree) {
            g->m_pendingDestroy = true;
            // Jobs end with the Destroy call: a dying object gets no more steps.
            for (auto& c : g->m_components) {
                JobScheduler::StopAllOwnedBy(c.get());
            }
        }
        // Only the top object is queued; DestroyNow collects the subtree again.
        S().pending.emplace_back(go, go->Life());
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->m_pendingDestroy || c->m_destroyed) {
            return;
        }
        // A Transform that its object has since replaced passes this test and can be destroyed.
        if (dynamic_cast<Transform*>(c) && c->gameObject() && c->gameObject()->transform() == c) {
            Log::Error("Scene: Destroy(): a transform cannot be destroyed without its object '" +
                       c->GetName() + "'");
            return;
        }
        c->m_pendingDestroy = true;
        JobScheduler::StopAllOwnedBy(c);
        S().pending.emplace_back(c, c->Life());
        return;
    }
    // Other host objects (textures, materials...) release their resources themselves.
    S().pending.emplace_back(object, object->Life());
}

void Scene::DestroyNow(Object* object) {
    if (!object || !object->IsAlive()) {
        return;
    }
    SceneState& s = S();
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        std::vector<GameObject*> subtree;
        CollectSubtree(go, subtree);
        if (!go->m_pendingDestroy) {
            go->transform()->DetachRaw();
        }
        // The passes are separate so that the whole subtree is disabled before any destroy
        // callback runs, and nothing in it is marked dead by this call until those callbacks are
        // over.
        for (GameObject* g : subtree) {
            g->m_pendingDestroy = true;
            for (auto& c : g->m_components) {
                c->InvokeDisable();
            }
        }
        for (GameObject* g : subtree) {
            // By index, because InvokeDestroy may add components and so move the list's storage.
            for (size_t i = 0; i < g->m_components.size(); ++i) {
                g->m_components[i]->InvokeDestroy();
            }
        }
        for (GameObject* g : subtree) {
            for (auto& c : g->m_components) {
                c->MarkDead();
            }
            g->MarkDead();
            auto it = s.objects.find(g);
            // Missing when a callback has already destroyed `g` through a nested call.
            if (it != s.objects.end()) {
                s.graveyard.push_back(std::move(it->second));
                s.objects.erase(it);
            }
        }
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        GameObject* go = c->gameObject();
        if (dynamic_cast<Transform*>(c) && go && go->transform() == c) {
            Log::Error(
                "Scene: DestroyImmediate(): a transform cannot be destroyed without its object '" +
                c->GetName() + "'");
            return;
        }
        c->InvokeDisable();
        c->InvokeDestroy();
        c->MarkDead();
        if (go) {
            auto& list = go->m_components;
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->get() == c) {
                    // Ownership moves to the graveyard, because one of the component's own methods
                    // may still be on the stack.
                    s.graveyard.push_back(std::move(*it));
                    list.erase(it);
                    break;
                }
            }
        }
        return;
    }
    // Only marked dead and told to release; its memory stays with its owner.
    object->MarkDead();
    object->ReleaseResources();
}

void Scene::Bury(std::unique_ptr<Object> object) {
    if (!object) {
        return;
    }
    // No callbacks run for a buried object; its memory goes when the graveyard is next cleared.
    object->MarkDead();
    S().graveyard.push_back(std::move(object));
}

void Scene::ProcessDestroys() {
    SceneState& s = S();
    // Destruction callbacks may destroy more objects; run until nothing is left.
    while (!s.pending.empty()) {
        auto batch = std::move(s.pending);
        s.pending.clear();
        for (auto& [object, life] : batch) {
            // A component queued on its own may have died with its object earlier in the batch;
            // the token shows that.
            if (life->alive) {
                DestroyNow(object);
            }
        }
    }
    // Must come before the graveyard is cleared, since it reads dead components whose memory the
    // graveyard still holds.
    std::erase_if(s.components, [](Component* c) { return !c->IsAlive(); });
    s.graveyard.clear();
}

void Scene::Reset() {
    SceneState& s = S();
    // Destroy callbacks may create objects, hence the rounds; the cap of 8 ends the loop even if
    // they keep doing so, and what is left is freed below without callbacks.
    for (int round = 0; round < 8 && !s.objects.empty(); ++round) {
        std::vector<Transform*> roots = s.roots;
        for (Transform* root : roots) {
            DestroyNow(root->gameObject());
        }
        // Objects pending destroy are detached and no longer roots.
        std::vector<GameObject*> rest;
        // Collected first, because DestroyNow erases from `s.objects`.
        for (auto& [go, owned] : s.objects) {
            if (!go->transform()->parent()) {
                rest.push_back(go);
            }
        }
        for (GameObject* go : rest) {
            DestroyNow(go);
        }
        s.pending.clear();
    }
    s.pending.clear();
    s.roots.clear();
    s.components.clear();
    s.graveyard.clear();
    s.objects.clear();
    ++s.generation;
}

}  // namespace engine
