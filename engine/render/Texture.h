#pragma once
// Base of sampled textures (Texture2D, RenderTexture): size, sampling state and the GL name.
// Filter: Point = nearest; Bilinear = linear, and nearest-mip-less; Trilinear = linear between
// mip levels (only with mipmaps). Colour sampling is never sRGB-decoded.

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

class Texture : public Object {
public:
    ~Texture() override;
    int width() const { return m_width; }
    int height() const { return m_height; }
    FilterMode filterMode() const { return m_filter; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return m_wrap; }
    void SetWrapMode(TextureWrapMode mode);
    bool hasMipmaps() const { return m_mipmaps; }
    int mipmapCount() const;
    // (1/width, 1/height, width, height), as shaders get it in "<name>_TexelSize".
    Vector4 texelSize() const;
    // The GL texture name (0 once destroyed).
    unsigned nativeHandle() const { return m_glTexture; }

protected:
    Texture() = default;
    void CreateGLTexture();
    void DeleteGLTexture();
    // Pushes filter and wrap to the GL texture (bound to GL_TEXTURE_2D by the caller).
    void ApplySamplerState() const;

    int m_width = 0;
    int m_height = 0;
    bool m_mipmaps = false;
    bool m_mipsGenerated = false;
    FilterMode m_filter = FilterMode::Bilinear;
    TextureWrapMode m_wrap = TextureWrapMode::Repeat;
    unsigned m_glTexture = 0;
};

}  // namespace engine
