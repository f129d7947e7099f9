#pragma once
// The component types a template file may name, and how each one is built, filled from JSON,
// copied and re-pointed when a tree of objects is copied.
//
// Registering a type (in the type's own source file, at start-up or before the first load):
//
//   engine::ComponentRegistry::Register<Image>(
//       "Image",
//       [](Image& image, const nlohmann::json& p, const engine::TemplateContext& ctx) {
//           if (p.contains("color")) image.SetColor(engine::TemplateJson::ToColor(p["color"]));
//           if (auto* mask = ctx.Ref<Image>(p, "maskImage")) image.SetMask(mask);
//       });
//   // Reference fields: remapped by Instantiate when they point inside the copied tree.
//   engine::ComponentRegistry::AddReference<Image>(
//       "Image", "maskImage", [](const Image& i) { return i.mask(); },
//       [](Image& i, engine::Object* o) { i.SetMask(dynamic_cast<Image*>(o)); });
//   // For a type without Component::CloneInto, a copy function lets Instantiate copy it:
//   engine::ComponentRegistry::SetCopy<Image>("Image", [](const Image& from, Image& to) {...});
//
// - The apply function receives the component's "properties" object (an empty object when
//   the file has none) and throws (any std::exception) on a value it cannot take; the loader
//   turns that into an error line naming the template, the object and the property.
// - A Transform subclass (a rectangle transform) is added with AddComponent<T>(), which
//   replaces the object's plain transform; "Transform" itself is the object's own transform.
// - Registration is by name and by class: registering a name again replaces it.
// - Built in: "Transform" (localPosition [x,y,z], localEulerAngles [x,y,z] degrees or
//   localRotation [x,y,z,w], localScale [x,y,z]), "Camera" (orthographic, orthographicSize,
//   fieldOfView, nearClipPlane, farClipPlane, depth, clearFlags ("SolidColor", "Depth",
//   "Nothing"), backgroundColor [r,g,b,a], cullingMask (number or list of layer names),
//   rect [x,y,w,h]) and "MeshRenderer" (sortingOrder). Meshes, materials and textures are
//   assets, not template contents, and are set by code.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

// The objects and components of one template being loaded, by their ids in the file.
class TemplateContext {
public:
    // A reference property: {"ref": "<id>"} naming an object or component id of the same
    // template file; null or a missing key is none. Throws std::runtime_error for an
    // unknown id or a malformed value.
    Object* Resolve(const nlohmann::json& value) const;
    // The reference under `key` of `properties`, as T; throws when it names an object of
    // another type.
    template <class T>
    T* Ref(const nlohmann::json& properties, const char* key) const;

    void Add(const std::string& id, Object* object) { m_ids[id] = object; }
    bool Has(const std::string& id) const { return m_ids.count(id) != 0; }

private:
    std::unordered_map<std::string, Object*> m_ids;
};

// Readers for the value shapes templates use; each throws std::runtime_error with a short
// description when the value has the wrong shape.
struct TemplateJson {
    static float ToFloat(const nlohmann::json& v);
    static Vector2 ToVector2(const nlohmann::json& v);
    static Vector3 ToVector3(const nlohmann::json& v);
    static Quaternion ToQuaternion(const nlohmann::json& v);
    // [r,g,b] or [r,g,b,a] (0..1), "#RRGGBB" or "#RRGGBBAA", or "@name" for a colour of
    // the table set with SetColorNames (an unknown name is an error of the template).
    static Color ToColor(const nlohmann::json& v);
    // The named colours "@name" stands for (the interface's colour tokens); none clears it.
    using ColorNames = std::function<std::optional<Color>(std::string_view name)>;
    static void SetColorNames(ColorNames names);
    // "#RRGGBB" or "#RRGGBBAA" as a colour; none for any other text.
    static std::optional<Color> ParseHexColor(std::string_view text);
    static Rect ToRect(const nlohmann::json& v);
    // The property `key` of p as a flag or a number; fallback when p does not name it.
    static bool Bool(const nlohmann::json& p, const char* key, bool fallback);
    static float Float(const nlohmann::json& p, const char* key, float fallback);
};

class ComponentRegistry {
public:
    using ApplyFn = std::function<void(Component&, const nlohmann::json&, const TemplateContext&)>;
    using CreateFn = std::function<Component*(GameObject*)>;
    using CopyFn = std::function<Component*(const Component&, GameObject*)>;
    struct ReferenceField {
        std::string name;
        std::function<Object*(const Component&)> get;
        std::function<void(Component&, Object*)> set;
    };
    struct Entry {
        std::string name;
        std::type_index type = typeid(void);
        CreateFn create;
        ApplyFn apply;
        CopyFn copy;
        std::vector<ReferenceField> references;
    };

    template <class T>
    static void Register(
        std::string name,
        std::function<void(T&, const nlohmann::json&, const TemplateContext&)> apply);
    template <class T>
    static void AddReference(std::string_view name, std::string field,
                             std::function<Object*(const T&)> get,
                             std::function<void(T&, Object*)> set);
    template <class T>
    static void SetCopy(std::string_view name, std::function<void(const T&, T&)> copy);

    static const Entry* Find(std::string_view name);
    static const Entry* Find(const std::type_info& type);
    // Names in alphabetical order (error lines list them).
    static std::vector<std::string> Names();

    // Adds the built-in types; called by every lookup, so registration order does not matter.
    static void EnsureBuiltIns();

private:
    static Entry& Put(Entry entry);
    static Entry* FindMutable(std::string_view name);
};

// ---------------------------------------------------------------------------------------

template <class T>
T* TemplateContext::Ref(const nlohmann::json& properties, const char* key) const {
    if (!properties.is_object() || !properties.contains(key)) {
        return nullptr;
    }
    Object* o = Resolve(properties.at(key));
    if (!o) {
        return nullptr;
    }
    if (T* t = dynamic_cast<T*>(o)) {
        return t;
    }
    // A game object stands for its component of the wanted type.
    if constexpr (std::is_base_of_v<Component, T>) {
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            if (T* c = go->GetComponent<T>()) {
                return c;
            }
        }
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* c = dynamic_cast<Component*>(o)) {
            return c->gameObject();
        }
    }
    throw std::runtime_error(std::string("reference '") + key + "' names a " +
                             SimpleTypeName(typeid(*o)) + ", not a " + SimpleTypeName<T>());
}

template <class T>
void ComponentRegistry::Register(
    std::string name,
    std::function<void(T&, const nlohmann::json&, const TemplateContext&)> apply) {
    static_assert(std::is_base_of_v<Component, T>, "Register needs a Component class");
    Entry e;
    e.name = std::move(name);
    e.type = typeid(T);
    e.create = [](GameObject* go) -> Component* {
        if constexpr (std::is_same_v<T, Transform>) {
            return go->transform();
        } else {
            return go->AddComponent<T>();
        }
    };
    if (apply) {
        e.apply = [apply](Component& c, const nlohmann::json& p, const TemplateContext& ctx) {
            apply(static_cast<T&>(c), p, ctx);
        };
    }
    Put(std::move(e));
}

template <class T>
void ComponentRegistry::AddReference(std::string_view name, std::string field,
                                     std::function<Object*(const T&)> get,
                                     std::function<void(T&, Object*)> set) {
    Entry* e = FindMutable(name);
    if (!e || !get || !set) {
        return;
    }
    e->references.push_back(ReferenceField{
        std::move(field),
        [get](const Component& c) -> Object* { return get(static_cast<const T&>(c)); },
        [set](Component& c, Object* o) { set(static_cast<T&>(c), o); }});
}

template <class T>
void ComponentRegistry::SetCopy(std::string_view name, std::function<void(const T&, T&)> copy) {
    Entry* e = FindMutable(name);
    if (!e || !copy) {
        return;
    }
    e->copy = [copy](const Component& from, GameObject* target) -> Component* {
        T* to = target->AddComponent<T>();
        copy(static_cast<const T&>(from), *to);
        return to;
    };
}

}  // namespace engine
