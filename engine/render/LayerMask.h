#pragma once
// Named render layers (0..31) for GameObject::layer() and camera culling masks.
// Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
// The game may name the free ones with SetLayerName.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or one outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers (unknown names add nothing).
    static int GetMask(std::initializer_list<std::string_view> names);
    // False (with an error line) outside 8..31: the built-in layers keep their names.
    static bool SetLayerName(int layer, std::string name);
};

}  // namespace engine
