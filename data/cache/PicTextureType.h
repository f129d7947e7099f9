#pragma once
#include <cstdint>

namespace Tintwork {

// The kinds of picture image that loaders, caches and paths key by.
enum class PicTextureType : int32_t {
    NoPaint_Low = 0,     // unpainted thumbnail
    Paint_Low = 1,       // painted image, 256 pixels
    NoPaint_Middle = 2,  // line art scaled to 1024
    NoPaint_High = 3,    // full line art
    Paint_High = 4,      // painted image, 1024 pixels
    NetImageIcon = 5,    // downloaded cover icon
};

}  // namespace Tintwork
