#pragma once
// Screenshots of what the screen shows: the screen framebuffer read back and written as a PNG
// (atomically, so a half-written picture never stands under the name).

#include <string>

namespace engine {

class Screenshot {
public:
    // Reads the screen as it is now (after the last frame rendered). False with an error
    // line when no device is ready or the file cannot be written.
    static bool CaptureToPng(const std::string& path);
};

}  // namespace engine
