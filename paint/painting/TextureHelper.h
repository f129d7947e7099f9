#pragma once
// Texture copies and renders through the graphics device. Every routine restores the render
// target that was active before it, and does nothing (or gives none) when a texture or
// material it needs is missing. Main thread only.

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Tintwork {

class TextureHelper {
public:
    // src scaled into dest (whole), uploaded without mipmaps.
    static void GPUCopy(engine::Texture* src, engine::Texture2D* dest,
                        bool makeDestNoLongerReadable);
    // A new RGBA32 texture of the size (no mipmaps, bilinear) holding src scaled.
    static engine::Texture2D* CreateFrom(engine::Texture* src, int newTexWidth, int newTexHeight,
                                         bool makeDestNoLongerReadable);
    // The material drawn over a whole temporary target of the size, read back into a new
    // RGBA32 texture.
    static engine::Texture2D* RenderToTexture2D(engine::Material* mat, int width, int height);
    // The render texture's pixels in a new RGBA32 texture of the expected size (scaled first
    // when the sizes differ).
    static engine::Texture2D* CreateFromRT(engine::RenderTexture* src, int expectedWidth,
                                           int expectedHeight);
    // The same into an existing texture, which stays readable.
    static void LoadFromRT(engine::Texture2D* tex, engine::RenderTexture* src);
    // Draws srcTex over the whole target and patternTex into a pixel rectangle of it. The
    // target is cleared first: a temporary target's contents are undefined.
    static void RenderPattern(engine::RenderTexture* target, engine::Texture* srcTex,
                              engine::Texture* patternTex, engine::Rect patternRect);
    static void SafeBlit(engine::Texture* src, engine::RenderTexture* dest);

    // The pattern material ("Tintwork/Transparent"), made on first use and kept.
    static engine::Material* PatternMaterial();

private:
    static void ReadActiveInto(engine::Texture2D* dest, int width, int height);
};

}  // namespace Tintwork
