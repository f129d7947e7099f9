/*
 * Keeps the GL side of a texture in step with fields that outlive it. Filter and wrap are stored
 * first and pushed to GL only while a GL name exists, so they can be set before the device is up
 * and survive the name being recreated. A zero m_glTexture means there is no GL object, and the
 * create and delete helpers both test it, which makes repeated calls harmless.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderInternal.h"

namespace engine {

Texture::~Texture() {
    DeleteGLTexture();
}

void Texture::CreateGLTexture() {
    if (m_glTexture || !GraphicsDevice::IsReady()) {
        return;
    }
    glGenTextures(1, &m_glTexture);
    GraphicsDevice::NoteTextureCreated(1);
}

// The name is zeroed even when the device is not ready; no GL call is made then, and a later
// CreateGLTexture can start afresh.
void Texture::DeleteGLTexture() {
    if (m_glTexture && GraphicsDevice::IsReady()) {
        glDeleteTextures(1, &m_glTexture);
        GraphicsDevice::NoteTextureCreated(-1);
    }
    m_glTexture = 0;
}

void Texture::SetFilterMode(FilterMode mode) {
    m_filter = mode;
    if (m_glTexture) {
        glBindTexture(GL_TEXTURE_2D, m_glTexture);
        ApplySamplerState();
        // Leaves the active unit with no 2D texture, so a caller that had one bound must bind it
        // again.
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    m_wrap = mode;
    if (m_glTexture) {
        glBindTexture(GL_TEXTURE_2D, m_glTexture);
        ApplySamplerState();
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

// Halves the larger side down to 1: 256x64 gives 9 levels, 5x3 gives 3 (5, 2, 1).
int Texture::mipmapCount() const {
    if (!m_mipmaps) {
        return 1;
    }
    int levels = 1;
    for (int size = std::max(m_width, m_height); size > 1; size /= 2) {
        ++levels;
    }
    return levels;
}

Vector4 Texture::texelSize() const {
    return {m_width ? 1.0f / m_width : 0.0f, m_height ? 1.0f / m_height : 0.0f,
            static_cast<float>(m_width), static_cast<float>(m_height)};
}

void Texture::ApplySamplerState() const {
    GLint minFilter = GL_NEAREST;
    GLint magFilter = GL_NEAREST;
    switch (m_filter) {
        case FilterMode::Point:
            // A mip filter is chosen only with mipmaps; magnification never uses mip levels, so
            // magFilter has no such variant.
            minFilter = m_mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
            break;
        case FilterMode::Bilinear:
            minFilter = m_mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
            magFilter = GL_LINEAR;
            break;
        case FilterMode::Trilinear:
            minFilter = m_mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
            magFilter = GL_LINEAR;
            break;
    }
    GLint wrap = m_wrap == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace engine
