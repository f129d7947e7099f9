#pragma once
// A texture the GPU draws into: an FBO with one RGBA8 colour texture (and, when asked,
// a 24-bit depth buffer). Created on the device at once, bilinear, clamped, no mipmaps.
//
// The active render target is where clears, draws and ReadPixels go. nullptr means the
// screen (the window's framebuffer, or the headless offscreen one). SetActive binds the
// target and sets the viewport to the whole of it. A destroyed target that was active
// leaves the screen active.
//
// Temporaries: GetTemporary hands out a pooled texture of the size (contents undefined);
// ReleaseTemporary gives it back. Released textures that are not asked for again within a
// few frames are destroyed at the end of a frame.

#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32 = 0, Default = 7 };

class RenderTexture : public Texture {
public:
    ~RenderTexture() override;
    // nullptr (with an error line) for a size outside 1..16384 or without a device.
    static RenderTexture* Create(int width, int height, int depthBits = 0,
                                 RenderTextureFormat format = RenderTextureFormat::ARGB32,
                                 std::string name = "");

    static RenderTexture* GetTemporary(int width, int height, int depthBits = 0,
                                       RenderTextureFormat format = RenderTextureFormat::ARGB32);
    static void ReleaseTemporary(RenderTexture* texture);
    // Pooled textures now free / handed out (tests).
    static int temporaryFreeCount();
    static int temporaryInUseCount();

    static RenderTexture* active();
    static void SetActive(RenderTexture* target);

    int depth() const { return m_depthBits; }
    RenderTextureFormat format() const { return m_format; }
    bool IsCreated() const { return m_fbo != 0; }
    // Tells the driver the contents are not needed any more (glInvalidateFramebuffer).
    void DiscardContents();
    unsigned framebuffer() const { return m_fbo; }

    // Binds this target's framebuffer (internal; use SetActive).
    void Bind() const;

protected:
    RenderTexture() = default;
    void ReleaseResources() override;

private:
    bool CreateGL();
    void DeleteGL();

    int m_depthBits = 0;
    RenderTextureFormat m_format = RenderTextureFormat::ARGB32;
    unsigned m_fbo = 0;
    unsigned m_depthBuffer = 0;
};

}  // namespace engine
