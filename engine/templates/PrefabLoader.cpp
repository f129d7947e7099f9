/*
 * Builds object trees from JSON templates and hands out copies of them. Load finds a cached
 * original or reads the file and passes its text to Build, which works in two passes: Node creates
 * all objects and components and collects their ids, then ApplyAll fills in properties, so
 * references can point forward in the file. Originals live under an inactive, hidden holder
 * object. Any error in the template is logged, the partial tree is destroyed and the caller gets
 * null. The holder and the cache share one static state that is reset when the scene generation
 * changes.
 */
#include "engine/templates/PrefabLoader.h"

#include <map>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/render/LayerMask.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {
namespace {

using nlohmann::json;

// Weak references, because the scene owns these objects and may destroy them while they are still
// listed here.
struct LoaderState {
    WeakRef<GameObject> holder;
    std::map<std::string, WeakRef<GameObject>, std::less<>> cache;
    int generation = -1;
};

LoaderState& L() {
    static LoaderState s;
    return s;
}

// Forgets the holder and cached originals of an earlier scene generation without destroying them.
// Functions that use the state call this first, or they could work with leftovers of the earlier
// generation.
void CheckGeneration() {
    LoaderState& s = L();
    if (s.generation != Scene::Generation()) {
        s.cache.clear();
        s.holder.Reset();
        s.generation = Scene::Generation();
    }
}

// Creates the holder on demand, and again if the last one was destroyed or is about to be. Being
// inactive, it keeps a template's objects from running even though Node marks them active.
Transform* Holder() {
    CheckGeneration();
    LoaderState& s = L();
    if (!s.holder || s.holder->IsPendingDestroy()) {
        GameObject* h = GameObject::Create("[Templates]");
        h->SetActive(false);
        h->SetHidden(true);
        h->SetPersistent(true);
        s.holder = WeakRef<GameObject>(h);
    }
    return s.holder->transform();
}

// A component whose properties wait for the second pass. `properties` points into the parsed
// document, so the document must outlive it; it is null when the template gives none.
struct PendingComponent {
    Component* component;
    const ComponentRegistry::Entry* entry;
    const json* properties;
    std::string where;
};

struct Builder {
    TemplateContext context;
    std::vector<PendingComponent> pending;
    GameObject* top = nullptr;  // the first object made: the root of the tree

    // Objects and components share one set of ids, unique across the whole template; a component
    // may not reuse the id of its own object.
    void Id(const json& node, Object* object, const std::string& where) {
        if (!node.contains("id")) {
            return;
        }
        if (!node["id"].is_string() || node["id"].get<std::string>().empty()) {
            throw std::runtime_error(where + ": \"id\" must be a non-empty string");
        }
        const std::string id = node["id"].get<std::string>();
        if (context.Has(id)) {
            throw std::runtime_error(where + ": duplicate id '" + id + "'");
        }
        context.Add(id, object);
    }

    // Returns a shared null value when the key is missing, so callers test is_null(). A null
    // written in the file has the wrong type and throws. The result is a reference into the
    // document, which Component relies on when it keeps a pointer to the properties.
    static const json& Field(const json& node, const char* key, json::value_t type,
                             const std::string& where, const char* expected) {
        static const json none;
        if (!node.contains(key)) {
            return none;
        }
        const json& v = node[key];
        if (v.type() != type) {
            throw std::runtime_error(where + ": \"" + key + "\" must be " + expected);
        }
        return v;
    }

    GameObject* Node(const json& node, Transform* parent, const std::string& name,
                     const std::string& where) {
        if (!node.is_object()) {
            throw std::runtime_error(where + ": an object node must be a JSON object");
        }
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);  // nothing runs while the tree is built
        // Recorded before any step that can throw once the object exists, so Build can remove the
        // partial tree. It stays null if the document itself is not an object.
        if (!top) {
            top = go;
        }
        go->transform()->SetParent(parent, false);
        Id(node, go, where);

        const json& tag = Field(node, "tag", json::value_t::string, where, "a string");
        if (!tag.is_null()) {
            go->SetTag(tag.get<std::string>());
        }
        // Read without Field because two types are allowed: a number from 0 to 31 or a known layer
        // name.
        if (node.contains("layer")) {
            const json& layer = node["layer"];
            if (layer.is_number_integer() && layer.get<int>() >= 0 && layer.get<int>() < 32) {
                go->SetLayer(layer.get<int>());
            } else if (layer.is_string() && LayerMask::NameToLayer(layer.get<std::string>()) >= 0) {
                go->SetLayer(LayerMask::NameToLayer(layer.get<std::string>()));
            } else {
                throw std::runtime_error(where + ": \"layer\" must be 0..31 or a layer name");
            }
        }

        const json& components = Field(node, "components", json::value_t::array, where, "a list");
        if (!components.is_null()) {
            for (const json& c : components) {
                Component(c, go, where);
            }
        }
        const json& children = Field(node, "children", json::value_t::array, where, "a list");
        if (!children.is_null()) {
            for (const json& child : children) {
                // Used both as the object's name and in the error path, so an unnamed child of
                // "Door" is reported as "Door/GameObject". The root's own "name" is not read; its
                // name comes from the template path.
                std::string childName = "GameObject";
                if (child.is_object() && child.contains("name")) {
                    if (!child["name"].is_string()) {
                        throw std::runtime_error(where + ": a child's \"name\" must be a string");
                    }
                    childName = child["name"].get<std::string>();
                }
                // The transform is fetched here, after the components were added, because a
                // component of a Transform subclass replaces the one the object started with.
                Node(child, go->transform(), childName, where + "/" + childName);
            }
        }
        const json& active = Field(node, "active", json::value_t::boolean, where, "true or false");
        // Done last, when the components and children exist. Objects are active unless the
        // template says otherwise.
        go->SetActive(active.is_null() ? true : active.get<bool>());
        return go;
    }

    void Component(const json& c, GameObject* go, const std::string& where) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            throw std::runtime_error(where + ": a component needs a \"type\" name");
        }
        const std::string type = c["type"].get<std::string>();
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
        if (!entry) {
            throw std::runtime_error(where + ": unknown component type '" + type + "'");
        }
        const std::string at = where + " (" + type + ")";
        // The engine:: prefix is needed because this member function hides the class of the same
        // name.
        engine::Component* made = entry->create(go);
        if (!made) {
            throw std::runtime_error(at + ": the component could not be added");
        }
        Id(c, made, at);
        const json& enabled = Field(c, "enabled", json::value_t::boolean, at, "true or false");
        if (!enabled.is_null()) {
            made->SetEnabled(enabled.get<bool>());
        }
        const json& props = Field(c, "properties", json::value_t::object, at, "an object");
        // Properties are put off because a reference in them may name an id that has not been read
        // yet.
        pending.push_back({made, entry, props.is_null() ? nullptr : &props, at});
    }

    void ApplyAll() {
        // Stands in for missing properties, so apply functions still run and can call contains()
        // on a real object.
        static const json empty = json::object();
        for (const PendingComponent& p : pending) {
            if (!p.entry->apply) {
                continue;
            }
            // A Transform replaced by a subclass later in the list is gone: skip it.
            if (!p.component->IsAlive()) {
                continue;
            }
            // Adds the place to the message: a bad number on a camera could read "Door/Lens
            // (Camera): expected a number".
            try {
                p.entry->apply(*p.component, p.properties ? *p.properties : empty, context);
            } catch (const std::exception& ex) {
                throw std::runtime_error(p.where + ": " + ex.what());
            }
        }
    }
};

GameObject* Build(std::string_view text, std::string_view name) {
    const std::string label(name);
    // For "ui/menus/Pause" the last slash is at 8, so the name is "Pause". Without a slash,
    // find_last_of returns npos, and npos + 1 wraps to 0, which keeps the whole label.
    const std::string topName = label.substr(label.find_last_of('/') + 1);
    // The last argument turns parse exceptions off; malformed text gives a discarded value
    // instead.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("PrefabLoader: cannot load template \"" + label + "\": malformed JSON");
        return nullptr;
    }
    Transform* holder = Holder();
    // Declared after the document, since its pending list points into it.
    Builder b;
    GameObject* root = nullptr;
    try {
        // Built inactive, under the holder, so no component runs while it is incomplete.
        root = b.Node(doc, holder, topName, topName);
        b.ApplyAll();
    } catch (const std::exception& ex) {
        Log::Error("PrefabLoader: cannot load template \"" + label + "\": " + ex.what());
        // Uses b.top because root is still null when Node throws.
        if (b.top) {
            DestroyImmediate(b.top);
        }
        return nullptr;
    }
    return root;
}

}  // namespace

// Not cached: each call builds a new tree, which ClearCache does not touch.
GameObject* PrefabLoader::LoadFromText(std::string_view text, std::string_view name) {
    return Build(text, name);
}

// Repeated calls with the same path return the same original, so changes made to it show up in
// later copies. Failures are not cached, and the next call tries the file again.
GameObject* PrefabLoader::Load(std::string_view path) {
    CheckGeneration();
    LoaderState& s = L();
    auto it = s.cache.find(path);
    if (it != s.cache.end()) {
        // An object marked for destruction can still be reachable through its weak reference, so
        // both conditions are tested.
        if (GameObject* cached = it->second.Get(); cached && !cached->IsPendingDestroy()) {
            return cached;
        }
        s.cache.erase(it);
    }
    const std::string label(path);
    // Comes before the join below, because the path operator / drops its left side when the right
    // side is absolute.
    if (!Files::IsSafeRelativePath(path)) {
        Log::Error("PrefabLoader: cannot load template \"" + label +
                   "\": not a relative template path");
        return nullptr;
    }
    const std::filesystem::path file = Paths::PackagePath() / (label + ".json");
    std::optional<std::string> text = Files::ReadText(file);
    if (!text) {
        Log::Error("PrefabLoader: cannot load template \"" + label + "\": no file " +
                   file.string());
        return nullptr;
    }
    GameObject* root = Build(*text, label);
    if (root) {
        L().cache[label] = WeakRef<GameObject>(root);
    }
    return root;
}

GameObject* PrefabLoader::Instantiate(std::string_view path, Transform* parent) {
    GameObject* original = Load(path);
    return original ? Instantiate(original, parent) : nullptr;
}

GameObject* PrefabLoader::Instantiate(GameObject* original, Transform* parent) {
    GameObject* copy = engine::Instantiate(original);
    if (copy && parent) {
        copy->transform()->SetParent(parent, false);
    }
    return copy;
}

// A null root, an empty path and a path with no match all give null.
GameObject* PrefabLoader::FindChild(const GameObject* root, std::string_view path) {
    if (!root || path.empty()) {
        return nullptr;
    }
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

void PrefabLoader::ClearCache() {
    CheckGeneration();
    LoaderState& s = L();
    for (auto& [path, ref] : s.cache) {
        if (GameObject* go = ref.Get()) {
            // Copies already handed out are separate objects and are not destroyed here. The
            // holder stays for the next load.
            Destroy(go);
        }
    }
    s.cache.clear();
}

}  // namespace engine
