#pragma once
// A texture with a CPU copy of its pixels (level 0), uploaded by Apply.
//
// Formats (CPU bytes per pixel -> GL):
//   RGBA32 / ARGB32  4: r,g,b,a        GL_RGBA8 (one host format serves both names)
//   RGBA4444         2: little-endian word R<<12|G<<8|B<<4|A, uploaded as the bytes are,
//                      GL_RGBA4 / GL_UNSIGNED_SHORT_4_4_4_4
//   Alpha8           1: a              GL_R8 swizzled so that sampling gives (0,0,0,a)
//   RGB24            3: r,g,b          GL_RGB8
// Row 0 is the bottom row, in the CPU copy, in uploads and in read-back; index x + width*y.
// "Readable" means the CPU copy is kept; Apply(..., makeNoLongerReadable = true) drops it,
// after which pixel access fails with an error line.
//
// Created through Create (owned by the graphics device, see GraphicsDevice.h); destroyed
// through engine::Destroy (end of frame) or engine::DestroyImmediate.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5, RGBA4444 = 13 };

// Bytes per pixel of a format's CPU layout.
int BytesPerPixel(TextureFormat format);

class Texture2D : public Texture {
public:
    // A new texture, zero-filled, created on the device at once when it is ready.
    // Returns nullptr (with an error line) for a size outside 1..16384.
    static Texture2D* Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                             bool mipChain = true, std::string name = "");

    TextureFormat format() const { return m_format; }
    bool isReadable() const { return m_readable; }

    // Whole image, width*height colours, converted to the texture's format.
    bool SetPixels32(std::span<const Color32> colors);
    // Whole image as 8-bit colours (Alpha8 reads as (0,0,0,a); RGB24 as alpha 255).
    std::vector<Color32> GetPixels32() const;
    bool SetPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;
    // Whole level 0 in the format's CPU layout; exactly width*height*BytesPerPixel bytes.
    bool LoadRawTextureData(std::span<const uint8_t> bytes);
    // The live level-0 bytes (empty when not readable). Writes show after the next Apply.
    std::span<uint8_t> GetRawTextureData();
    std::span<const uint8_t> GetRawTextureData() const;

    // Uploads the whole image; regenerates mip levels when asked (and on the first upload of
    // a texture with mipmaps, so that it is never sampled incomplete).
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // Uploads only rows [firstRow, firstRow + rowCount) of level 0, for buffers that change a
    // few rows at a time; the GPU copy still equals the CPU pixels afterwards. Mipmaps are
    // not regenerated. Falls back to Apply(false) before the first upload.
    void ApplyRows(int firstRow, int rowCount);

    // Copies the rectangle of the active render target (RenderTexture::active(), or the
    // screen) into the CPU copy at (destX, destY). Parts outside the target or the texture
    // are left out with an error line. Call Apply to upload.
    void ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps = false);

    // New size (and format); the pixels become zero. Keeps name and sampling state.
    bool Reinitialize(int width, int height);
    bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);

    // Codec calls through TextureCodec.h. LoadImage replaces size and pixels with the image
    // as RGBA32 and uploads it; false (texture unchanged) for bytes that are not an image.
    bool LoadImage(std::span<const uint8_t> fileBytes, bool markNonReadable = false);
    std::vector<uint8_t> EncodeToPNG() const;
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

protected:
    Texture2D() = default;
    void ReleaseResources() override;

private:
    bool CheckReadable(const char* call) const;
    void AllocateGL();
    Color32 PixelAt(size_t index) const;
    void StorePixel(size_t index, Color32 c);

    TextureFormat m_format = TextureFormat::RGBA32;
    bool m_readable = true;
    std::vector<uint8_t> m_data;
};

}  // namespace engine
