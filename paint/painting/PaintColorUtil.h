#pragma once

#include <cstdlib>

#include "paint/file/Color32.h"

namespace Tintwork {

class PaintColorUtil {
public:
    // Each of red, green and blue within diff (inclusive); alpha is ignored.
    static bool IsSameRGB(Color32 a, Color32 b, int diff) {
        return std::abs(a.r - b.r) <= diff && std::abs(a.g - b.g) <= diff &&
               std::abs(a.b - b.b) <= diff;
    }
};

}  // namespace Tintwork
