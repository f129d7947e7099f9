#pragma once
// ComponentFields<T>: the settings of a component type, listed once. The list copies them
// (CloneInto, for Instantiate) and reads them from a template's "properties", so a setting
// added to the list reaches both.
//
//   // In the class: static const ComponentFields<CanvasGroup>& Fields();
//   const ComponentFields<CanvasGroup>& CanvasGroup::Fields() {
//       static const auto fields = ComponentFields<CanvasGroup>()
//           .Add("alpha", &CanvasGroup::m_alpha, &CanvasGroup::SetAlpha)
//           .Add("interactable", &CanvasGroup::m_interactable, &CanvasGroup::SetInteractable);
//       return fields;
//   }
//   Component* CanvasGroup::CloneInto(GameObject* target) const {
//       return Fields().Clone(*this, target);
//   }
//   CanvasGroup::Fields().Register("CanvasGroup");  // the template type of that name
//
// - Add(key, member, setter): the copy takes the member as it is; the template value under
//   `key` is read by the member's type (bool, int, float, Vector2, Vector3, Color, Rect) and
//   handed to the setter, so the setter's clamping and dirty marks apply as they do for code.
//   Add(key, member, setter, read) reads the value with `read` instead.
// - Enum(key, member, setter, names): an enum written by its names.
// - Reference(key, member, setter): a WeakRef<X> member, written {"ref": "<id>"}; a copy of
//   a tree that holds what it points at points at its own counterpart (Instantiate).
// - CopyOnly(member): copied, not written in templates (assets and what code sets).
// - ReadOnly<V>(key, setter): read, not copied by the component (the transform's own local
//   values, which Instantiate copies itself).
// - Base(list): the fields of a base class, copied and read before the ones added after.
// - AlsoCopy(step): a copy step for state derived from the settings (not a setting).
// Properties are read in the order of the list; a key the list does not name is ignored.
// A value of the wrong shape throws std::runtime_error (the loader's error line).

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/templates/ComponentRegistry.h"

namespace engine {

namespace component_fields {

// A template value as V; `key` names it in the error.
template <class V>
V Read(const nlohmann::json& v, const std::string& key) {
    if constexpr (std::is_same_v<V, bool>) {
        if (!v.is_boolean()) {
            throw std::runtime_error(key + " must be true or false");
        }
        return v.get<bool>();
    } else if constexpr (std::is_same_v<V, int>) {
        if (!v.is_number_integer()) {
            throw std::runtime_error(key + " must be a whole number");
        }
        return v.get<int>();
    } else if constexpr (std::is_same_v<V, float>) {
        return TemplateJson::ToFloat(v);
    } else if constexpr (std::is_same_v<V, Vector2>) {
        return TemplateJson::ToVector2(v);
    } else if constexpr (std::is_same_v<V, Vector3>) {
        return TemplateJson::ToVector3(v);
    } else if constexpr (std::is_same_v<V, Color>) {
        return TemplateJson::ToColor(v);
    } else if constexpr (std::is_same_v<V, Rect>) {
        return TemplateJson::ToRect(v);
    } else {
        static_assert(!sizeof(V), "no template reader for this type: give one, or use Enum");
    }
}

template <class E>
E ReadEnum(const nlohmann::json& v, const std::map<std::string, E>& names, const std::string& key) {
    if (!v.is_string()) {
        throw std::runtime_error(key + " must be a name");
    }
    auto it = names.find(v.get<std::string>());
    if (it == names.end()) {
        throw std::runtime_error(key + " has no value '" + v.get<std::string>() + "'");
    }
    return it->second;
}

template <class X>
struct WeakTarget;
template <class X>
struct WeakTarget<WeakRef<X>> {
    using type = X;
};

}  // namespace component_fields

template <class T>
class ComponentFields {
public:
    using CopyFn = std::function<void(const T& from, T& to)>;
    // Receives the whole "properties" object: called only when it has the field's key.
    using ReadFn =
        std::function<void(T&, const nlohmann::json& properties, const TemplateContext&)>;

    template <class M, class Set>
    ComponentFields& Add(std::string key, M T::*member, Set set) {
        return Add(std::move(key), member, std::move(set),
                   [key](const nlohmann::json& v) { return component_fields::Read<M>(v, key); });
    }

    template <class M, class Set, class ReadValue>
    ComponentFields& Add(std::string key, M T::*member, Set set, ReadValue read) {
        const std::string k = key;
        Push({std::move(key), CopyMember(member),
              [k, set, read](T& t, const nlohmann::json& p, const TemplateContext&) {
                  std::invoke(set, t, M(read(p.at(k))));
              }});
        return *this;
    }

    template <class E, class Set>
    ComponentFields& Enum(std::string key, E T::*member, Set set, std::map<std::string, E> names) {
        static_assert(std::is_enum_v<E>, "Enum takes an enum member");
        const std::string k = key;
        return Add(std::move(key), member, std::move(set),
                   [k, names = std::move(names)](const nlohmann::json& v) {
                       return component_fields::ReadEnum<E>(v, names, k);
                   });
    }

    template <class W, class Set>
    ComponentFields& Reference(std::string key, W T::*member, Set set) {
        using X = typename component_fields::WeakTarget<W>::type;
        const std::string k = key;
        Field& f = Push({std::move(key), CopyMember(member),
                         [k, set](T& t, const nlohmann::json& p, const TemplateContext& ctx) {
                             if (X* x = ctx.Ref<X>(p, k.c_str())) {
                                 std::invoke(set, t, x);
                             }
                         }});
        f.refGet = [member](const T& t) -> Object* { return (t.*member).Get(); };
        f.refSet = [set](T& t, Object* o) { std::invoke(set, t, dynamic_cast<X*>(o)); };
        return *this;
    }

    template <class M>
    ComponentFields& CopyOnly(M T::*member) {
        Push({std::string(), CopyMember(member), nullptr});
        return *this;
    }

    template <class V, class Set>
    ComponentFields& ReadOnly(std::string key, Set set) {
        const std::string k = key;
        Push({std::move(key), nullptr,
              [k, set](T& t, const nlohmann::json& p, const TemplateContext&) {
                  std::invoke(set, t, component_fields::Read<V>(p.at(k), k));
              }});
        return *this;
    }

    template <class B>
    ComponentFields& Base(const ComponentFields<B>& base) {
        static_assert(std::is_base_of_v<B, T>, "Base takes the list of a base class");
        for (const auto& f : base.fields()) {
            CopyFn copy;
            if (f.copy) {
                copy = [c = f.copy](const T& from, T& to) {
                    c(static_cast<const B&>(from), static_cast<B&>(to));
                };
            }
            ReadFn read;
            if (f.read) {
                read = [r = f.read](T& t, const nlohmann::json& p, const TemplateContext& ctx) {
                    r(static_cast<B&>(t), p, ctx);
                };
            }
            Field& field = Push({f.key, std::move(copy), std::move(read)});
            if (f.refGet) {
                field.refGet = [g = f.refGet](const T& t) { return g(static_cast<const B&>(t)); };
                field.refSet = [r = f.refSet](T& t, Object* o) { r(static_cast<B&>(t), o); };
            }
        }
        return *this;
    }

    ComponentFields& AlsoCopy(CopyFn step) {
        Push({std::string(), std::move(step), nullptr});
        return *this;
    }

    void CopyInto(const T& from, T& to) const {
        for (const auto& f : m_fields) {
            if (f.copy) {
                f.copy(from, to);
            }
        }
    }

    // A new T on `target` with the settings of `from`.
    T* Clone(const T& from, GameObject* target) const {
        T* to = target->AddComponent<T>();
        CopyInto(from, *to);
        return to;
    }

    void Apply(T& t, const nlohmann::json& properties, const TemplateContext& ctx) const {
        if (!properties.is_object()) {
            return;
        }
        for (const auto& f : m_fields) {
            if (f.read && properties.contains(f.key)) {
                f.read(t, properties, ctx);
            }
        }
    }

    // Makes `name` a template type whose properties are read by this list (which must live
    // as long as the registry: a function-local static, as above).
    void Register(const std::string& name) const {
        ComponentRegistry::Register<T>(
            name, [this](T& t, const nlohmann::json& p, const TemplateContext& ctx) {
                Apply(t, p, ctx);
            });
        for (const auto& f : m_fields) {
            if (f.refGet) {
                ComponentRegistry::AddReference<T>(name, f.key, f.refGet, f.refSet);
            }
        }
    }

    struct Field {
        std::string key;  // empty: not written in templates
        CopyFn copy;      // none: not copied by the component
        ReadFn read;      // none: not read from templates
        // A reference field: what it points at, and how a copy is pointed elsewhere.
        std::function<Object*(const T&)> refGet;
        std::function<void(T&, Object*)> refSet;
    };
    const std::vector<Field>& fields() const { return m_fields; }

private:
    struct Parts {
        std::string key;
        CopyFn copy;
        ReadFn read;
    };
    Field& Push(Parts parts) {
        Field& f = m_fields.emplace_back();
        f.key = std::move(parts.key);
        f.copy = std::move(parts.copy);
        f.read = std::move(parts.read);
        return f;
    }

    template <class M>
    static CopyFn CopyMember(M T::*member) {
        return [member](const T& from, T& to) { to.*member = from.*member; };
    }

    std::vector<Field> m_fields;
};

}  // namespace engine
