#pragma once
// CPU-side pixel buffers behind the textures of the picture being painted. Every write goes to
// the buffer's array and marks its row dirty; ApplyIfNeed uploads the rows written since the
// last upload, at most once per call (the owner calls it once a frame, after all game logic).
// Pixel (x, y) has the index x + width * y, row 0 the texture's first (bottom) row, the same
// index as the picture grid.
//
// Setters check the element they write and throw std::out_of_range before changing anything.
// Main thread only: the textures are engine objects.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "paint/file/Color32.h"

namespace Tintwork {

// The four channels of the special mask: R the colour-group highlight, G, B and A one fill
// reveal each.
enum class ColorChannel { R = 0, G = 1, B = 2, A = 3 };

// One RGBA4444 pixel as two bytes: blue and alpha, then red and green. Read as a little-endian
// word this is R<<12 | G<<8 | B<<4 | A, the layout the texture format samples.
struct Color16_BARG4444 {
    uint8_t b4a4 = 0;  // blue high nibble, alpha low nibble
    uint8_t r4g4 = 0;  // red high nibble, green low nibble

    // Each 8-bit channel c becomes floor(c * 15 / 255).
    static Color16_BARG4444 FromColor32(Color32 c);
    friend bool operator==(const Color16_BARG4444&, const Color16_BARG4444&) = default;
};

// What the four buffers share: the texture, the size and the dirty and disposed flags.
class PaintTextureBuffer {
public:
    PaintTextureBuffer(const PaintTextureBuffer&) = delete;
    PaintTextureBuffer& operator=(const PaintTextureBuffer&) = delete;
    virtual ~PaintTextureBuffer();

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    // None after Dispose.
    engine::Texture2D* GetTexture() const { return m_TargetTex.Get(); }
    bool isDirty() const { return m_IsDirty; }
    bool isDisposed() const { return m_IsDisposed; }
    // The whole array changed.
    void SetDirty() { SetDirtyRows(0, m_Height - 1); }
    // Only rows firstRow..lastRow (inclusive, row 0 at the bottom) changed; the next upload
    // sends the union of the rows marked since the last one.
    void SetDirtyRows(int firstRow, int lastRow);

    // Uploads the changed rows (at most the whole array) when dirty and not disposed (no
    // mipmaps, texture stays readable); true when it uploaded.
    bool ApplyIfNeed();
    // Destroys the texture at once when the buffer owns it and drops the array.
    virtual void Dispose();

protected:
    PaintTextureBuffer(int width, int height, engine::TextureFormat format,
                       const std::string& name);
    PaintTextureBuffer(engine::Texture2D* existing);
    virtual const uint8_t* RawBytes() const = 0;
    virtual size_t RawSize() const = 0;
    virtual void DropArray() = 0;
    static void CheckIndex(size_t index, size_t length);
    int CheckXY(int x, int y) const;
    // A setter wrote pixel `index`: its row joins the rows the next upload sends.
    void MarkPixelDirty(int index);

    engine::WeakRef<engine::Texture2D> m_TargetTex;
    int m_Width = 0;
    int m_Height = 0;
    bool m_IsDirty = true;
    int m_DirtyFirstRow = 0;
    int m_DirtyLastRow = 1 << 30;  // a new buffer uploads whole
    bool m_IsDisposed = false;
    bool m_OwnsTex = true;
};

// RGBA32 paint colours (bytes r, g, b, a).
class PaintTexture_Color32 final : public PaintTextureBuffer {
public:
    // colors must hold width * height pixels (std::invalid_argument otherwise).
    PaintTexture_Color32(int width, int height, std::vector<Color32> colors,
                         const std::string& name);
    // Wraps an existing texture, which Dispose leaves alive.
    PaintTexture_Color32(engine::Texture2D* texture, std::vector<Color32> colors);

    void SetPixel32(int index, Color32 color);
    void SetPixel32(int x, int y, Color32 color) { SetPixel32(CheckXY(x, y), color); }
    void SetPixel32WithChannel_R(int index, uint8_t value);
    void SetPixel32WithChannel_G(int index, uint8_t value);
    void SetPixel32WithChannel_B(int index, uint8_t value);
    void SetPixel32WithChannel_A(int index, uint8_t value);
    // The live array; call SetDirty after writing into it.
    std::vector<Color32>& GetPixelsReference() { return m_Colors; }
    bool needDestroyTex() const { return m_OwnsTex; }
    void Dispose() override;

private:
    const uint8_t* RawBytes() const override;
    size_t RawSize() const override { return m_Colors.size() * 4; }
    void DropArray() override { m_Colors = {}; }
    std::vector<Color32> m_Colors;
};

// One byte per pixel (Alpha8): the 8-bit paint buffer of pictures shown in their own colours.
class PaintTexture_Alpha8 final : public PaintTextureBuffer {
public:
    PaintTexture_Alpha8(int width, int height, std::vector<uint8_t> bytes, const std::string& name);
    void SetAlpha(int index, uint8_t a);
    void SetAlpha(int x, int y, uint8_t a) { SetAlpha(CheckXY(x, y), a); }
    std::vector<uint8_t>& GetRawDataReference() { return m_RawTexDatas; }

private:
    const uint8_t* RawBytes() const override { return m_RawTexDatas.data(); }
    size_t RawSize() const override { return m_RawTexDatas.size(); }
    void DropArray() override { m_RawTexDatas = {}; }
    std::vector<uint8_t> m_RawTexDatas;
};

// RGBA4444, two bytes per pixel (Color16_BARG4444), zeroed at construction: the special mask.
class PaintTexture_Color16 final : public PaintTextureBuffer {
public:
    PaintTexture_Color16(int width, int height, const std::string& name);
    void SetPixel16(int index, Color16_BARG4444 c);
    void SetPixel16(int x, int y, Color16_BARG4444 c) { SetPixel16(CheckXY(x, y), c); }
    // Only the low four bits of value count.
    void SetPixel16WithChannel_R(int index, uint8_t value);
    void SetPixel16WithChannel_G(int index, uint8_t value);
    void SetPixel16WithChannel_B(int index, uint8_t value);
    void SetPixel16WithChannel_A(int index, uint8_t value);
    std::vector<uint8_t>& GetRawDataReference() { return m_RawDatas; }

private:
    const uint8_t* RawBytes() const override { return m_RawDatas.data(); }
    size_t RawSize() const override { return m_RawDatas.size(); }
    void DropArray() override { m_RawDatas = {}; }
    std::vector<uint8_t> m_RawDatas;
};

// RGB24, three bytes per pixel, zeroed at construction.
class PaintTexture_ColorRGB24 final : public PaintTextureBuffer {
public:
    PaintTexture_ColorRGB24(int width, int height, const std::string& name);
    void SetPixel24(int index, uint8_t r, uint8_t g, uint8_t b);
    void SetPixel24(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        SetPixel24(CheckXY(x, y), r, g, b);
    }
    void SetPixel24WithChannel_R(int index, uint8_t value);
    void SetPixel24WithChannel_G(int index, uint8_t value);
    void SetPixel24WithChannel_B(int index, uint8_t value);
    std::vector<uint8_t>& GetRawDataReference() { return m_RawDatas; }

private:
    const uint8_t* RawBytes() const override { return m_RawDatas.data(); }
    size_t RawSize() const override { return m_RawDatas.size(); }
    void DropArray() override { m_RawDatas = {}; }
    std::vector<uint8_t> m_RawDatas;
};

// A single or double render-texture buffer (the fill reveal's mask).
class RenderBufferInfo {
public:
    RenderBufferInfo() = default;
    RenderBufferInfo(const RenderBufferInfo&) = delete;
    RenderBufferInfo& operator=(const RenderBufferInfo&) = delete;

    void Create(int width, int height, engine::RenderTextureFormat format, bool doubleBuffer);
    engine::RenderTexture* frontBuffer() const { return m_FrontBuffer.Get(); }
    engine::RenderTexture* backBuffer() const { return m_BackBuffer.Get(); }
    int bufferWidth() const { return m_BufferWidth; }
    int bufferHeight() const { return m_BufferHeight; }
    // Exchanges front and back when double-buffered.
    void SwapBuffer();
    // Clears colour and depth of each buffer; the active render target is kept.
    void ClearBuffer(engine::Color color);
    // Destroys both at the end of the frame and forgets them.
    void Destroy();

private:
    engine::WeakRef<engine::RenderTexture> m_FrontBuffer;
    engine::WeakRef<engine::RenderTexture> m_BackBuffer;
    int m_BufferWidth = 0;
    int m_BufferHeight = 0;
    bool m_DoubleBuffer = false;
};

}  // namespace Tintwork
