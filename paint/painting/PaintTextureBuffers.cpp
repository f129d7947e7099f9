/*
 * Keeps pixel data in memory beside a GPU texture and uploads the rows that changed. Setters of
 * the format classes write to their own array and mark the row dirty; nothing reaches the texture
 * until ApplyIfNeed copies the dirty range and clears the mark. The base class handles texture
 * ownership, dirty rows and disposal, while the derived classes supply the bytes. RenderBufferInfo
 * is separate: it manages one or two render targets that can be swapped.
 */
#include "PaintTextureBuffers.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"

namespace Tintwork {

// Scales 0..255 down to 0..15, rounding down: 255 gives 15, 128 gives 7 and 16 gives 0. Two
// channels share a byte, the first in the high four bits, so r 255, g 128, b 0, a 255 becomes b4a4
// 0x0F and r4g4 0xF7.
Color16_BARG4444 Color16_BARG4444::FromColor32(Color32 c) {
    auto q = [](uint8_t v) { return static_cast<uint8_t>(v * 15 / 255); };
    Color16_BARG4444 out;
    out.b4a4 = static_cast<uint8_t>(q(c.b) << 4 | q(c.a));
    out.r4g4 = static_cast<uint8_t>(q(c.r) << 4 | q(c.g));
    return out;
}

// ---- PaintTextureBuffer ---------------------------------------------------------------------

PaintTextureBuffer::PaintTextureBuffer(int width, int height, engine::TextureFormat format,
                                       const std::string& name)
    : m_Width(width), m_Height(height) {
    engine::Texture2D* tex = engine::Texture2D::Create(width, height, format, false, name);
    // Throwing here ends construction before the derived class takes over its pixels, so no buffer
    // exists without a texture.
    if (tex == nullptr) {
        throw std::invalid_argument("paint texture " + name + ": cannot create a texture of " +
                                    std::to_string(width) + "x" + std::to_string(height));
    }
    tex->SetFilterMode(engine::FilterMode::Bilinear);
    tex->SetWrapMode(engine::TextureWrapMode::Clamp);
    m_TargetTex = tex;
}

// Wraps a texture that belongs to someone else: neither Dispose nor the destructor destroys it. A
// null texture gives a 0 x 0 buffer.
PaintTextureBuffer::PaintTextureBuffer(engine::Texture2D* existing)
    : m_TargetTex(existing),
      m_Width(existing ? existing->width() : 0),
      m_Height(existing ? existing->height() : 0),
      m_OwnsTex(false) {}

PaintTextureBuffer::~PaintTextureBuffer() {
    // A buffer that was never disposed still gives its texture back.
    if (m_OwnsTex && m_TargetTex) {
        engine::DestroyImmediate(m_TargetTex.Get());
    }
}

// Uploads pending changes. The result tells whether a dirty mark was consumed; a clean or disposed
// buffer, or one whose texture is gone, returns false.
bool PaintTextureBuffer::ApplyIfNeed() {
    engine::Texture2D* tex = m_TargetTex.Get();
    if (m_IsDisposed || !m_IsDirty || tex == nullptr) {
        return false;
    }
    m_IsDirty = false;
    // SetDirtyRows stores rows as given, so they are limited to the texture here, before they
    // become byte offsets.
    const int first = std::max(0, m_DirtyFirstRow);
    const int last = std::min(m_Height - 1, m_DirtyLastRow);
    // 0 and -1 describe an empty range, ready for the next round of changes.
    m_DirtyFirstRow = 0;
    m_DirtyLastRow = -1;
    std::span<uint8_t> dest = tex->GetRawTextureData();
    // When the texture's memory differs in size from the array, row offsets would not line up, so
    // the whole array goes through the loading call instead.
    if (dest.size() != RawSize()) {
        tex->LoadRawTextureData(std::span<const uint8_t>(RawBytes(), RawSize()));
        tex->Apply(false, false);
        return true;
    }
    if (first == 0 && last == m_Height - 1) {
        std::memcpy(dest.data(), RawBytes(), RawSize());
        tex->Apply(false, false);
        return true;
    }
    // The marked rows lay wholly outside the texture, so there is nothing to copy, yet the mark
    // has been consumed.
    if (last < first) {
        return true;
    }
    // For 100 x 50 pixels of four bytes a row has 400 bytes, so dirty rows 10 to 12 copy 1200
    // bytes from offset 4000. The height is raised to at least 1 to avoid dividing by zero.
    const size_t rowBytes = RawSize() / static_cast<size_t>(std::max(1, m_Height));
    const size_t offset = rowBytes * static_cast<size_t>(first);
    std::memcpy(dest.data() + offset, RawBytes() + offset,
                rowBytes * static_cast<size_t>(last - first + 1));
    tex->ApplyRows(first, last - first + 1);
    return true;
}

void PaintTextureBuffer::SetDirtyRows(int firstRow, int lastRow) {
    if (lastRow < firstRow) {
        return;
    }
    // The first mark replaces the stored range instead of merging, because the minimum with the
    // resting value 0 would stretch every range to row 0.
    if (!m_IsDirty) {
        m_IsDirty = true;
        m_DirtyFirstRow = firstRow;
        m_DirtyLastRow = lastRow;
        return;
    }
    // One range covers all changes, so marking rows 2 and 40 uploads the untouched rows between
    // them as well.
    m_DirtyFirstRow = std::min(m_DirtyFirstRow, firstRow);
    m_DirtyLastRow = std::max(m_DirtyLastRow, lastRow);
}

void PaintTextureBuffer::MarkPixelDirty(int index) {
    // Pixels are stored row by row: with a width of 100, index 250 lies in row 2.
    const int row = index / std::max(1, m_Width);
    SetDirtyRows(row, row);
}

void PaintTextureBuffer::Dispose() {
    if (m_OwnsTex && m_TargetTex) {
        engine::DestroyImmediate(m_TargetTex.Get());
    }
    // Dropping the reference lets a second Dispose, or the destructor afterwards, skip the texture
    // instead of destroying it twice.
    m_TargetTex.Reset();
    DropArray();
    m_IsDisposed = true;
}

// The setters cast their int index to size_t, so -1 becomes a huge value and fails this same test.
void PaintTextureBuffer::CheckIndex(size_t index, size_t length) {
    if (index >= length) {
        throw std::out_of_range("paint texture: index " + std::to_string(index) +
                                " outside the buffer of " + std::to_string(length));
    }
}

int PaintTextureBuffer::CheckXY(int x, int y) const {
    // Row-major index: x 3, y 2 in a width of 10 gives 23. The range is not tested here; the
    // setters do that with CheckIndex.
    return x + m_Width * y;
}

// ---- PaintTexture_Color32 -------------------------------------------------------------------

PaintTexture_Color32::PaintTexture_Color32(int width, int height, std::vector<Color32> colors,
                                           const std::string& name)
    : PaintTextureBuffer(width, height, engine::TextureFormat::RGBA32, name),
      m_Colors(std::move(colors)) {
    // The base class has already made the texture at this point. Throwing from this body still
    // runs the base destructor, which destroys it.
    if (m_Colors.size() != static_cast<size_t>(width) * height) {
        throw std::invalid_argument("paint texture " + name + ": wrong number of pixels");
    }
}

PaintTexture_Color32::PaintTexture_Color32(engine::Texture2D* texture, std::vector<Color32> colors)
    : PaintTextureBuffer(texture), m_Colors(std::move(colors)) {
    // The size comes from the wrapped texture, so the colours must match its dimensions; for a
    // null texture only an empty vector passes.
    if (m_Colors.size() != static_cast<size_t>(m_Width) * m_Height) {
        throw std::invalid_argument("paint texture: wrong number of pixels");
    }
}

const uint8_t* PaintTexture_Color32::RawBytes() const {
    // The upload copies these bytes as they lie in memory, so the layout of Color32 has to match
    // the RGBA32 texture format.
    return reinterpret_cast<const uint8_t*>(m_Colors.data());
}

void PaintTexture_Color32::SetPixel32(int index, Color32 color) {
    // The check comes before the write, so a bad index throws without touching the array or the
    // dirty range.
    CheckIndex(static_cast<size_t>(index), m_Colors.size());
    m_Colors[index] = color;
    MarkPixelDirty(index);
}
void PaintTexture_Color32::SetPixel32WithChannel_R(int index, uint8_t value) {
    CheckIndex(static_cast<size_t>(index), m_Colors.size());
    m_Colors[index].r = value;
    MarkPixelDirty(index);
}
void PaintTexture_Color32::SetPixel32WithChannel_G(int index, uint8_t value) {
    CheckIndex(static_cast<size_t>(index), m_Colors.size());
    m_Colors[index].g = value;
    MarkPixelDirty(index);
}
void PaintTexture_Color32::SetPixel32WithChannel_B(int index, uint8_t value) {
    CheckIndex(static_cast<size_t>(index), m_Colors.size());
    m_Colors[index].b = value;
    MarkPixelDirty(index);
}
void PaintTexture_Color32::SetPixel32WithChannel_A(int index, uint8_t value) {
    CheckIndex(static_cast<size_t>(index), m_Colors.size());
    m_Colors[index].a = value;
    MarkPixelDirty(index);
}

void PaintTexture_Color32::Dispose() {
    PaintTextureBuffer::Dispose();
}

// ---- PaintTexture_Alpha8 --------------------------------------------------------------------

PaintTexture_Alpha8::PaintTexture_Alpha8(int width, int height, std::vector<uint8_t> bytes,
                                         const std::string& name)
    : PaintTextureBuffer(width, height, engine::TextureFormat::Alpha8, name),
      m_RawTexDatas(std::move(bytes)) {
    if (m_RawTexDatas.size() != static_cast<size_t>(width) * height) {
        throw std::invalid_argument("paint texture " + name + ": wrong number of pixels");
    }
}

void PaintTexture_Alpha8::SetAlpha(int index, uint8_t a) {
    // One byte per pixel, so the pixel index is also the byte offset.
    CheckIndex(static_cast<size_t>(index), m_RawTexDatas.size());
    m_RawTexDatas[index] = a;
    MarkPixelDirty(index);
}

// ---- PaintTexture_Color16 -------------------------------------------------------------------

PaintTexture_Color16::PaintTexture_Color16(int width, int height, const std::string& name)
    : PaintTextureBuffer(width, height, engine::TextureFormat::RGBA4444, name),
      m_RawDatas(static_cast<size_t>(width) * height * 2, 0) {}

void PaintTexture_Color16::SetPixel16(int index, Color16_BARG4444 c) {
    // A pixel takes two bytes, blue and alpha first, red and green second. The array length is
    // even, so checking the first byte covers the second too.
    const size_t i = static_cast<size_t>(index) * 2;
    CheckIndex(i, m_RawDatas.size());
    m_RawDatas[i] = c.b4a4;
    m_RawDatas[i + 1] = c.r4g4;
    MarkPixelDirty(index);
}

void PaintTexture_Color16::SetPixel16WithChannel_R(int index, uint8_t value) {
    const size_t i = static_cast<size_t>(index) * 2 + 1;
    CheckIndex(i - 1, m_RawDatas.size());
    // Red is the high half of the second byte, and the mask keeps green: 0xA7 with value 3 becomes
    // 0x37. The value is expected in 0..15, since its upper four bits are cut off.
    m_RawDatas[i] = static_cast<uint8_t>((m_RawDatas[i] & 0x0F) | ((value & 0x0F) << 4));
    MarkPixelDirty(index);
}
void PaintTexture_Color16::SetPixel16WithChannel_G(int index, uint8_t value) {
    const size_t i = static_cast<size_t>(index) * 2 + 1;
    CheckIndex(i - 1, m_RawDatas.size());
    // Green is the low half of the same byte, so 0xA7 with value 3 becomes 0xA3 and red survives.
    m_RawDatas[i] = static_cast<uint8_t>((m_RawDatas[i] & 0xF0) | (value & 0x0F));
    MarkPixelDirty(index);
}
void PaintTexture_Color16::SetPixel16WithChannel_B(int index, uint8_t value) {
    const size_t i = static_cast<size_t>(index) * 2;
    CheckIndex(i, m_RawDatas.size());
    // Blue sits in the high half of the first byte; the mask preserves alpha.
    m_RawDatas[i] = static_cast<uint8_t>((m_RawDatas[i] & 0x0F) | ((value & 0x0F) << 4));
    MarkPixelDirty(index);
}
void PaintTexture_Color16::SetPixel16WithChannel_A(int index, uint8_t value) {
    const size_t i = static_cast<size_t>(index) * 2;
    CheckIndex(i, m_RawDatas.size());
    // Alpha sits in the low half of the first byte; the mask preserves blue.
    m_RawDatas[i] = static_cast<uint8_t>((m_RawDatas[i] & 0xF0) | (value & 0x0F));
    MarkPixelDirty(index);
}

// ---- PaintTexture_ColorRGB24 ----------------------------------------------------------------

PaintTexture_ColorRGB24::PaintTexture_ColorRGB24(int width, int height, const std::string& name)
    : PaintTextureBuffer(width, height, engine::TextureFormat::RGB24, name),
      m_RawDatas(static_cast<size_t>(width) * height * 3, 0) {}

void PaintTexture_ColorRGB24::SetPixel24(int index, uint8_t r, uint8_t g, uint8_t b) {
    // Three bytes per pixel, so index 5 covers bytes 15 to 17. The array length is a multiple of
    // three, so checking the first byte covers the whole pixel.
    const size_t i = static_cast<size_t>(index) * 3;
    CheckIndex(i, m_RawDatas.size());
    m_RawDatas[i] = r;
    m_RawDatas[i + 1] = g;
    m_RawDatas[i + 2] = b;
    MarkPixelDirty(index);
}
void PaintTexture_ColorRGB24::SetPixel24WithChannel_R(int index, uint8_t value) {
    const size_t i = static_cast<size_t>(index) * 3;
    CheckIndex(i, m_RawDatas.size());
    m_RawDatas[i] = value;
    MarkPixelDirty(index);
}
void PaintTexture_ColorRGB24::SetPixel24WithChannel_G(int index, uint8_t value) {
    const size_t i = static_cast<size_t>(index) * 3;
    CheckIndex(i, m_RawDatas.size());
    // The check used the pixel's first byte; green lies one byte after it.
    m_RawDatas[i + 1] = value;
    MarkPixelDirty(index);
}
void PaintTexture_ColorRGB24::SetPixel24WithChannel_B(int index, uint8_t value) {
    const size_t i = static_cast<size_t>(index) * 3;
    CheckIndex(i, m_RawDatas.size());
    m_RawDatas[i + 2] = value;
    MarkPixelDirty(index);
}

// ---- RenderBufferInfo -----------------------------------------------------------------------

namespace {
engine::RenderTexture* MakeBuffer(int width, int height, engine::RenderTextureFormat format) {
    engine::RenderTexture* rt = engine::RenderTexture::Create(width, height, 0, format);
    // A failed creation is passed on as null, which ClearBuffer and Destroy skip.
    if (rt != nullptr) {
        rt->SetFilterMode(engine::FilterMode::Bilinear);
        rt->SetWrapMode(engine::TextureWrapMode::Clamp);
    }
    return rt;
}
}  // namespace

void RenderBufferInfo::Create(int width, int height, engine::RenderTextureFormat format,
                              bool doubleBuffer) {
    m_BufferWidth = width;
    m_BufferHeight = height;
    m_DoubleBuffer = doubleBuffer;
    m_FrontBuffer = MakeBuffer(width, height, format);
    if (doubleBuffer) {
        m_BackBuffer = MakeBuffer(width, height, format);
    }
}

void RenderBufferInfo::SwapBuffer() {
    if (m_DoubleBuffer) {
        // Only the references trade places; no pixels are copied. With a single buffer the front
        // stays where it is.
        std::swap(m_FrontBuffer, m_BackBuffer);
    }
}

void RenderBufferInfo::ClearBuffer(engine::Color color) {
    // Clearing acts on the active target, so each buffer is made active in turn and the previous
    // target is restored at the end, leaving later drawing unaffected.
    engine::RenderTexture* previous = engine::RenderTexture::active();
    for (engine::RenderTexture* buffer : {m_FrontBuffer.Get(), m_BackBuffer.Get()}) {
        if (buffer != nullptr) {
            engine::RenderTexture::SetActive(buffer);
            engine::GL::Clear(true, true, color);
        }
    }
    engine::RenderTexture::SetActive(previous);
}

void RenderBufferInfo::Destroy() {
    for (engine::RenderTexture* buffer : {m_FrontBuffer.Get(), m_BackBuffer.Get()}) {
        if (buffer != nullptr) {
            engine::Destroy(buffer);
        }
    }
    // With the references reset, a repeated Destroy finds nothing to do. The stored size and
    // double-buffer flag keep their values.
    m_FrontBuffer.Reset();
    m_BackBuffer.Reset();
}

}  // namespace Tintwork
