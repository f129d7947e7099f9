/*
 * Keeps the table of component types that templates can name, and turns JSON values into engine
 * values for them. A registration goes through Put into one process-wide Registry, where lookups
 * by name or by class find it; each lookup first makes sure the built-in types are present. The
 * loader calls an entry's apply function, which reads values with the TemplateJson helpers and
 * throws on a wrong shape. During a tree copy, CopyRegistered uses an entry's copy function, and
 * RemapReferences then redirects its reference fields to the copied objects.
 */
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "engine/templates/InstantiateHooks.h"

namespace engine {
namespace {

// Two indexes over the same entries: byName owns them and byType holds plain pointers into it.
// Each entry sits behind a unique_ptr, so its address stays the same while the map changes, and an
// entry must leave byType before byName frees it.
struct Registry {
    std::map<std::string, std::unique_ptr<ComponentRegistry::Entry>, std::less<>> byName;
    std::unordered_map<std::type_index, ComponentRegistry::Entry*> byType;
    bool builtIns = false;
};

// A function-local static is built on first use, so a type can register from another source file's
// static initializer without depending on initialization order.
Registry& Reg() {
    static Registry r;
    return r;
}

// Reads an array of minCount to maxCount numbers, bounds included; integers count as numbers, so
// [1, 0, 0] is accepted. Callers index the result without further checks, relying on the length
// test here.
std::vector<float> Numbers(const nlohmann::json& v, size_t minCount, size_t maxCount,
                           const char* what) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
        throw std::runtime_error(std::string("expected ") + what);
    }
    std::vector<float> out;
    for (const auto& n : v) {
        if (!n.is_number()) {
            throw std::runtime_error(std::string("expected ") + what);
        }
        out.push_back(n.get<float>());
    }
    return out;
}

bool ToBool(const nlohmann::json& v) {
    if (!v.is_boolean()) {
        throw std::runtime_error("expected true or false");
    }
    return v.get<bool>();
}

// Accepts a ready-made integer mask, or layer names that are combined into one. An empty list
// gives 0, and a name repeated in the list changes nothing because its bit is simply set again.
int ToMask(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        return v.get<int>();
    }
    if (v.is_array()) {
        int mask = 0;
        for (const auto& name : v) {
            if (!name.is_string()) {
                throw std::runtime_error("expected a list of layer names");
            }
            const int layer = LayerMask::NameToLayer(name.get<std::string>());
            if (layer < 0) {
                throw std::runtime_error("unknown layer '" + name.get<std::string>() + "'");
            }
            // With names that map to layers 0 and 3, the mask grows from 0 to 1 and then to 1 | 8
            // = 9.
            mask |= 1 << layer;
        }
        return mask;
    }
    throw std::runtime_error("expected a mask number or a list of layer names");
}

// Each property is tested with contains() first, because operator[] on a const json must not be
// used with a missing key. A property that is absent leaves the transform's current value.
void ApplyTransform(Transform& t, const nlohmann::json& p, const TemplateContext&) {
    if (p.contains("localPosition")) {
        t.SetLocalPosition(TemplateJson::ToVector3(p["localPosition"]));
    }
    if (p.contains("localRotation")) {
        t.SetLocalRotation(TemplateJson::ToQuaternion(p["localRotation"]));
    }
    // Read after localRotation, so when a template gives both, the Euler angles are what remains.
    if (p.contains("localEulerAngles")) {
        t.SetLocalEulerAngles(TemplateJson::ToVector3(p["localEulerAngles"]));
    }
    if (p.contains("localScale")) {
        t.SetLocalScale(TemplateJson::ToVector3(p["localScale"]));
    }
}

// Absent keys keep the camera's own defaults. Values are set one by one, so a throw partway leaves
// the earlier ones applied; the loader deals with that by destroying the whole tree.
void ApplyCamera(Camera& c, const nlohmann::json& p, const TemplateContext&) {
    if (p.contains("orthographic"))
        c.SetOrthographic(ToBool(p["orthographic"]));
    if (p.contains("orthographicSize"))
        c.SetOrthographicSize(TemplateJson::ToFloat(p["orthographicSize"]));
    if (p.contains("fieldOfView"))
        c.SetFieldOfView(TemplateJson::ToFloat(p["fieldOfView"]));
    if (p.contains("nearClipPlane"))
        c.SetNearClipPlane(TemplateJson::ToFloat(p["nearClipPlane"]));
    if (p.contains("farClipPlane"))
        c.SetFarClipPlane(TemplateJson::ToFloat(p["farClipPlane"]));
    if (p.contains("depth"))
        c.SetDepth(TemplateJson::ToFloat(p["depth"]));
    if (p.contains("backgroundColor"))
        c.SetBackgroundColor(TemplateJson::ToColor(p["backgroundColor"]));
    if (p.contains("cullingMask"))
        c.SetCullingMask(ToMask(p["cullingMask"]));
    if (p.contains("rect"))
        c.SetRect(TemplateJson::ToRect(p["rect"]));
    if (p.contains("clearFlags")) {
        const auto& f = p["clearFlags"];
        const std::string name = f.is_string() ? f.get<std::string>() : "";
        if (name == "SolidColor") {
            c.SetClearFlags(CameraClearFlags::SolidColor);
        } else if (name == "Depth") {
            c.SetClearFlags(CameraClearFlags::Depth);
        } else if (name == "Nothing") {
            c.SetClearFlags(CameraClearFlags::Nothing);
        } else {
            throw std::runtime_error("clearFlags must be \"SolidColor\", \"Depth\" or \"Nothing\"");
        }
    }
}

// Copies through the public getters and setters. A new camera setting has to be added here as well
// as in ApplyCamera, or copies will lose it.
void CopyCamera(const Camera& from, Camera& to) {
    to.SetOrthographic(from.orthographic());
    to.SetOrthographicSize(from.orthographicSize());
    to.SetFieldOfView(from.fieldOfView());
    to.SetNearClipPlane(from.nearClipPlane());
    to.SetFarClipPlane(from.farClipPlane());
    to.SetDepth(from.depth());
    to.SetClearFlags(from.clearFlags());
    to.SetBackgroundColor(from.backgroundColor());
    to.SetCullingMask(from.cullingMask());
    // No template key exists for the target texture, so this copy is how a texture assigned by
    // code reaches an instantiated camera.
    to.SetTargetTexture(from.targetTexture());
    to.SetRect(from.rect());
}

void ApplyMeshRenderer(MeshRenderer& r, const nlohmann::json& p, const TemplateContext&) {
    if (p.contains("sortingOrder")) {
        if (!p["sortingOrder"].is_number_integer()) {
            throw std::runtime_error("expected a whole number");
        }
        r.SetSortingOrder(p["sortingOrder"].get<int>());
    }
}

// Mesh and material are set by code, not read by ApplyMeshRenderer, so they have to be carried
// over here.
void CopyMeshRenderer(const MeshRenderer& from, MeshRenderer& to) {
    to.SetSortingOrder(from.sortingOrder());
    to.SetMesh(from.mesh());
    to.SetMaterial(from.material());
}

}  // namespace

// ---------------------------------------------------------------------------------------

Object* TemplateContext::Resolve(const nlohmann::json& value) const {
    // An explicit null means "no reference" and is not an error, unlike an id that is not in the
    // table.
    if (value.is_null()) {
        return nullptr;
    }
    if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) {
        throw std::runtime_error("expected a reference {\"ref\": \"<id>\"}");
    }
    const std::string id = value["ref"].get<std::string>();
    // The loader fills m_ids for the whole file before it applies any properties, so a reference
    // may name something declared further down.
    auto it = m_ids.find(id);
    if (it == m_ids.end()) {
        throw std::runtime_error("unknown id '" + id + "'");
    }
    return it->second;
}

float TemplateJson::ToFloat(const nlohmann::json& v) {
    if (!v.is_number()) {
        throw std::runtime_error("expected a number");
    }
    return v.get<float>();
}

// The fallback covers a missing key only. A key that is present with another type, null included,
// throws.
bool TemplateJson::Bool(const nlohmann::json& p, const char* key, bool fallback) {
    if (!p.contains(key)) {
        return fallback;
    }
    if (!p[key].is_boolean()) {
        throw std::runtime_error(std::string(key) + " must be true or false");
    }
    return p[key].get<bool>();
}

float TemplateJson::Float(const nlohmann::json& p, const char* key, float fallback) {
    return p.contains(key) ? ToFloat(p[key]) : fallback;
}

Vector2 TemplateJson::ToVector2(const nlohmann::json& v) {
    auto n = Numbers(v, 2, 2, "[x, y]");
    return {n[0], n[1]};
}

Vector3 TemplateJson::ToVector3(const nlohmann::json& v) {
    auto n = Numbers(v, 3, 3, "[x, y, z]");
    return {n[0], n[1], n[2]};
}

Quaternion TemplateJson::ToQuaternion(const nlohmann::json& v) {
    auto n = Numbers(v, 4, 4, "[x, y, z, w]");
    return {n[0], n[1], n[2], n[3]};
}

namespace {
// Holds an empty function until SetColorNames is called; ToColor tests for that before calling it.
TemplateJson::ColorNames& ColorNameTable() {
    static TemplateJson::ColorNames names;
    return names;
}
}  // namespace

void TemplateJson::SetColorNames(ColorNames names) {
    ColorNameTable() = std::move(names);
}

// Reads two hex digits per channel in either letter case. "#FF8000" gives 255, 128 and 0, so about
// (1, 0.502, 0), with alpha left at 1.
std::optional<Color> TemplateJson::ParseHexColor(std::string_view text) {
    // The length test comes first, so text[0] is read only when there is text. The two accepted
    // lengths are '#' plus six or eight digits, which also keeps the loop below from reading past
    // the end or writing beyond four channels.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 1 because the six-digit form fills just the first three channels.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int value = 0;
        for (size_t k = i; k < i + 2; ++k) {
            const char ch = text[k];
            const int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                              : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                              : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                       : -1;
            if (digit < 0) {
                return std::nullopt;
            }
            // For "80" the value goes from 0 to 8 and then to 8 * 16 + 0 = 128.
            value = value * 16 + digit;
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Strings are either table names or hex text; everything else must be an array of three or four
// numbers. Array channels are passed on as written, without clamping to 0..1.
Color TemplateJson::ToColor(const nlohmann::json& v) {
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        if (text.size() > 1 && text[0] == '@') {
            const auto& names = ColorNameTable();
            // With no table set, every "@name" ends in the error below. A lone "@" does not reach
            // this branch and is rejected by the hex parser.
            if (auto c = names ? names(std::string_view(text).substr(1)) : std::nullopt) {
                return *c;
            }
            throw std::runtime_error("unknown colour name '" + text + "'");
        }
        if (auto c = ParseHexColor(text)) {
            return *c;
        }
        throw std::runtime_error("a colour is [r, g, b(, a)], \"#RRGGBB(AA)\" or \"@name\", not '" +
                                 text + "'");
    }
    auto n = Numbers(v, 3, 4, "[r, g, b] or [r, g, b, a]");
    return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

Rect TemplateJson::ToRect(const nlohmann::json& v) {
    auto n = Numbers(v, 4, 4, "[x, y, width, height]");
    return {n[0], n[1], n[2], n[3]};
}

// ---------------------------------------------------------------------------------------

ComponentRegistry::Entry& ComponentRegistry::Put(Entry entry) {
    Registry& r = Reg();
    // Replacing a name discards the whole old entry, including its copy function and reference
    // fields, so SetCopy and AddReference must be called again after a second Register. Entry
    // pointers obtained earlier for that name become invalid.
    auto old = r.byName.find(entry.name);
    if (old != r.byName.end()) {
        // Must come before the erase from byName, which frees the entry that the type is read
        // from.
        r.byType.erase(old->second->type);
        r.byName.erase(old);
    }
    auto owned = std::make_unique<Entry>(std::move(entry));
    Entry* raw = owned.get();
    r.byType[raw->type] = raw;
    r.byName.emplace(raw->name, std::move(owned));
    return *raw;
}

ComponentRegistry::Entry* ComponentRegistry::FindMutable(std::string_view name) {
    EnsureBuiltIns();
    auto it = Reg().byName.find(name);
    return it == Reg().byName.end() ? nullptr : it->second.get();
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    return FindMutable(name);
}

// Matches the exact class. An unregistered subclass of a registered type finds nothing; it does
// not fall back to its base.
const ComponentRegistry::Entry* ComponentRegistry::Find(const std::type_info& type) {
    EnsureBuiltIns();
    auto it = Reg().byType.find(std::type_index(type));
    return it == Reg().byType.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    EnsureBuiltIns();
    std::vector<std::string> out;
    for (const auto& [name, entry] : Reg().byName) {
        out.push_back(name);
    }
    return out;
}

void ComponentRegistry::EnsureBuiltIns() {
    Registry& r = Reg();
    if (r.builtIns) {
        return;
    }
    // Set before registering, not after: SetCopy looks its entry up through FindMutable, which
    // calls this function again. With the flag still false, that would recurse without end.
    r.builtIns = true;
    // No copy function is set for Transform, so CopyRegistered returns null for it.
    Register<Transform>("Transform", ApplyTransform);
    Register<Camera>("Camera", ApplyCamera);
    SetCopy<Camera>("Camera", CopyCamera);
    Register<MeshRenderer>("MeshRenderer", ApplyMeshRenderer);
    SetCopy<MeshRenderer>("MeshRenderer", CopyMeshRenderer);
}

// ---------------------------------------------------------------------------------------

namespace instantiate_hooks {

Component* CopyRegistered(const Component& source, GameObject* target) {
    // typeid on a reference gives the object's dynamic class, so a subclass is not copied as if it
    // were its registered base, which would drop its own state.
    const ComponentRegistry::Entry* e = ComponentRegistry::Find(typeid(source));
    if (!e || !e->copy) {
        return nullptr;
    }
    return e->copy(source, target);
}

// Runs over finished pairs, so the map has to hold the complete tree: a target whose copy is
// missing from it is treated as lying outside.
void RemapReferences(const std::unordered_map<const Object*, Object*>& copies) {
    for (const auto& [original, copy] : copies) {
        const auto* from = dynamic_cast<const Component*>(original);
        auto* to = dynamic_cast<Component*>(copy);
        // Game objects are in the map too, as possible targets, but have no reference fields of
        // their own.
        if (!from || !to) {
            continue;
        }
        const ComponentRegistry::Entry* e = ComponentRegistry::Find(typeid(*to));
        if (!e) {
            continue;
        }
        for (const auto& field : e->references) {
            // Read from the original: the copy may not have copied the reference at all.
            Object* target = field.get(*from);
            // If the original points at A and the map holds A -> A2, the copy is pointed at A2.
            // For a null target or one outside the tree, set is not called, and the copy keeps
            // what its copy step gave it.
            auto it = target ? copies.find(target) : copies.end();
            if (it != copies.end()) {
                field.set(*to, it->second);
            }
        }
    }
}

}  // namespace instantiate_hooks
}  // namespace engine
