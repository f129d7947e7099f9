#pragma once
// Picks an area's colour from its pixels (image-mode analysis): pixels within 2 per channel of
// a bucket's first colour share the bucket; the largest bucket's mean wins.

#include <vector>

#include "paint/file/Color32.h"

namespace Tintwork {

class RoomColorCalculator {
public:
    struct ColorGroup {
        Color32 baseColor{};
        std::vector<Color32> colorList;
    };

    void AddColor(Color32 color);
    // False, with opaque black, when no colour was added.
    bool TryCalcColor(Color32& color) const;

    std::vector<ColorGroup> m_ColorGroupList;
};

}  // namespace Tintwork
