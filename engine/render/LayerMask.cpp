/*
 * Translates between layer names, indices and bit masks through one shared table of 32 strings,
 * built on first use, where an empty string marks an unnamed layer.
 */
#include "engine/render/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    auto& names = Names();
    // If two layers share a name, the lower one wins.
    for (int i = 0; i < 32; ++i) {
        // Skipping unnamed slots makes an empty name give -1 instead of the first free layer, 3.
        if (!names[i].empty() && names[i] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[layer] : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer >= 0) {
            // "Default" and "UI" give 1 << 0 | 1 << 5 = 33.
            mask |= 1 << layer;
        }
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 8 || layer > 31) {
        Log::Error("LayerMask: SetLayerName(): layer " + std::to_string(layer) +
                   " cannot be named (8..31 are free)");
        return false;
    }
    Names()[layer] = std::move(name);
    return true;
}

}  // namespace engine
