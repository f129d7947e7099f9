/*
 * Reads the screen framebuffer into memory, forces it opaque, encodes it as PNG and hands the
 * bytes to an atomic write; a failure at any of these steps returns false.
 */
#include "engine/render/Screenshot.h"

#include <GLES3/gl3.h>

#include <filesystem>
#include <vector>

#include "engine/codec/Png.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"

namespace engine {

bool Screenshot::CaptureToPng(const std::string& path) {
    if (!GraphicsDevice::IsReady()) {
        Log::Error("Screenshot: CaptureToPng(): no graphics device for " + path);
        return false;
    }
    const int w = GraphicsDevice::screenWidth();
    const int h = GraphicsDevice::screenHeight();
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GraphicsDevice::screenFramebuffer());
    // The buffer has no row padding, so GL must not add any: with a width of 3 a row is 12 bytes,
    // which an alignment of 8 would stretch to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL reads rows bottom-first, which is the host's row order; the encoder flips for the file.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Restored before the error check, so both outcomes leave the caller's read binding in place.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (glGetError() != GL_NO_ERROR) {
        Log::Error("Screenshot: CaptureToPng(): reading the screen failed for " + path);
        return false;
    }
    for (size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;  // the screen is opaque whatever the last blend left in alpha
    }
    auto png = PngCodec::Encode(rgba, w, h);
    if (!png) {
        return false;
    }
    std::filesystem::path target(path);
    if (target.has_parent_path()) {
        std::error_code ec;
        // A failure here does not throw; the write below then decides the result.
        std::filesystem::create_directories(target.parent_path(), ec);
    }
    return Files::WriteAtomic(target, *png);
}

}  // namespace engine
