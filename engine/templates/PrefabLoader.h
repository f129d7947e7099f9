#pragma once
// Window and widget templates: JSON files under the package folder's UI/Prefabs/, one file per
// template, named as the template path names it: "UI/Prefabs/Common/UI Root" is the file
// <package>/UI/Prefabs/Common/UI Root.json.
//
// File format (one object node at the top; every key optional except where noted):
//   {
//     "name": "UI Root",            // the top node always takes the file's name instead
//     "id": "root",                 // for references; unique within the file
//     "active": true,               // own active flag, default true
//     "layer": 5 | "UI",            // number or layer name, default 0
//     "tag": "Untagged",
//     "components": [
//       { "type": "Transform",      // a name known to ComponentRegistry (required)
//         "id": "rootTransform",    // for references
//         "enabled": true,
//         "properties": { "localPosition": [0, 0, 0] } },
//       { "type": "Camera", "properties": { "orthographic": true, "target": {"ref": "panel"} } }
//     ],
//     "children": [ { "name": "Panel", "id": "panel", ... } ]
//   }
// A property that refers to an object or component of the same file is written
// {"ref": "<id>"}; it is resolved when the file is loaded, after every object and component
// exists, and Instantiate points it at the copy (fields declared with
// ComponentRegistry::AddReference).
//
// Loading builds the template's object tree once and keeps it under an inactive holder
// object ("[Templates]", hidden), so the template itself never runs callbacks; its own active
// flag is kept, and a copy is active when the template is. Instantiate copies it with
// engine::Instantiate: the copy is a new root object named "<template>(Clone)" (or placed
// under the given parent), with references inside the tree remapped.
//
// Errors (missing file, malformed JSON, a wrong shape, an unknown component type, an unknown
// or duplicate id, a property its type refuses) give one error line
//   PrefabLoader: cannot load template "<path>": <reason>
// and none as the result; nothing of the half-built tree is left in the scene.

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {

class PrefabLoader {
public:
    // The loaded template (cached by path until the scene is reset), or none.
    static GameObject* Load(std::string_view path);
    // A new copy of the template at `path`; none when it cannot be loaded.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    // A new copy of a loaded template (or any object tree); with a parent, placed under it
    // keeping its local values.
    static GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
    // Builds a template from JSON text; `name` is used for the top node and in error lines.
    // Not cached.
    static GameObject* LoadFromText(std::string_view text, std::string_view name);
    // A descendant by path "a/b/c" below `root` (not including root's own name), or none.
    static GameObject* FindChild(const GameObject* root, std::string_view path);
    // Forgets every loaded template (destroying their trees).
    static void ClearCache();
};

}  // namespace engine
