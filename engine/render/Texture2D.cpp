/*
 * Holds an image twice, as bytes in m_data and as a GL texture, and moves pixels between them, the
 * framebuffer and image files. Pixel writes touch only m_data; Apply or ApplyRows then sends them
 * to GL, while Create and Reinitialize allocate both copies at once if the device is ready. Unless
 * the readable flag has been cleared, m_data holds exactly width*height*BytesPerPixel bytes for a
 * live texture, and the upload and pixel code index it without further checks. m_mipsGenerated
 * records whether the GL mip levels have been built since the storage was allocated. Loading and
 * encoding go through replaceable codec hooks that see only RawImage.
 */
#include "engine/render/Texture2D.h"

#include "engine/codec/Jpeg.h"
#include "engine/codec/Png.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCodec.h"

namespace engine {
namespace {

// At this limit an RGBA32 image takes 16384 * 16384 * 4 bytes, 1 GiB, for the CPU copy alone.
constexpr int kMaxTextureSize = 16384;

struct GLFormat {
    GLint internalFormat;
    GLenum format;
    GLenum type;
};

// The format and type must describe the byte layout that PixelAt and StorePixel use, because
// m_data is handed to GL unconverted. A new TextureFormat needs matching cases here, in
// BytesPerPixel and in both pixel functions; otherwise it falls through to the four-byte RGBA
// treatment.
GLFormat ToGL(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8:
            return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case TextureFormat::RGB24:
            return {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE};
        case TextureFormat::RGBA4444:
            return {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
            break;
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

// Scales 0..255 to 0..15, rounding to nearest: 8 gives 247 / 255 = 0, 9 gives 262 / 255 = 1, 128
// gives 8. PixelAt expands with * 17, so 128 reads back as 136, while a value that is already a
// multiple of 17 survives the round trip unchanged.
uint8_t ToNibble(uint8_t c) {
    return static_cast<uint8_t>((c * 15 + 127) / 255);
}

std::string Describe(const Texture2D& t) {
    return "Texture2D '" + t.GetName() + "'";
}

}  // namespace

namespace {

// Anything but 4 channels is read as 3 bytes per pixel, so pixels must hold at least width *
// height * 3 bytes. The added alpha is opaque.
std::vector<uint8_t> ToRgba(const RawImage& image) {
    if (image.channels == 4) {
        return image.pixels;
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(image.width) * image.height * 4);
    for (size_t i = 0, n = static_cast<size_t>(image.width) * image.height; i < n; ++i) {
        rgba[i * 4 + 0] = image.pixels[i * 3 + 0];
        rgba[i * 4 + 1] = image.pixels[i * 3 + 1];
        rgba[i * 4 + 2] = image.pixels[i * 3 + 2];
        rgba[i * 4 + 3] = 255;
    }
    return rgba;
}

// The size test comes first because std::equal reads 8 bytes from the span without checking its
// end.
bool LooksLikePng(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 && std::equal(kSignature, kSignature + 8, bytes.begin());
}

// Bytes without the PNG signature all go to the JPEG decoder, which then decides whether they are
// an image at all. The encoders turn a failed result into an empty vector, the failure value the
// hooks promise.
TextureCodecHooks DefaultCodecHooks() {
    TextureCodecHooks hooks;
    hooks.decode = [](std::span<const uint8_t> bytes) -> std::optional<RawImage> {
        std::optional<Image> image =
            LooksLikePng(bytes) ? PngCodec::Decode(bytes) : JpegCodec::Decode(bytes);
        if (!image) {
            return std::nullopt;
        }
        return RawImage{image->width, image->height, 4, std::move(image->rgba)};
    };
    hooks.encodePng = [](const RawImage& image) {
        // The PNG encoder is given four channels in every case, so an RGB24 image is widened here;
        // the JPEG hook instead passes the channel count on as a pixel format.
        auto png = PngCodec::Encode(ToRgba(image), image.width, image.height);
        return png ? std::move(*png) : std::vector<uint8_t>{};
    };
    hooks.encodeJpg = [](const RawImage& image, int quality) {
        auto jpg = JpegCodec::Encode(image.pixels, image.width, image.height,
                                     image.channels == 3 ? JpegPixelFormat::RGB24
                                                         : JpegPixelFormat::RGBA32,
                                     quality);
        return jpg ? std::move(*jpg) : std::vector<uint8_t>{};
    };
    return hooks;
}

}  // namespace

// One set of hooks serves the whole process, built on first use. The reference is mutable, so
// assigning to a member replaces that codec for every later call.
TextureCodecHooks& GetTextureCodecHooks() {
    static TextureCodecHooks hooks = DefaultCodecHooks();
    return hooks;
}

int BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8:
            return 1;
        case TextureFormat::RGBA4444:
            return 2;
        case TextureFormat::RGB24:
            return 3;
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
            break;
    }
    return 4;
}

Texture2D* Texture2D::Create(int width, int height, TextureFormat format, bool mipChain,
                             std::string name) {
    if (width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize) {
        Log::Error("Texture2D: Create(): bad size " + std::to_string(width) + "x" +
                   std::to_string(height) + " for '" + name + "'");
        return nullptr;
    }
    // The constructor is protected, which std::make_unique cannot reach, hence the plain new. The
    // unique_ptr owns the texture until Adopt takes it over, and the caller gets a non-owning
    // pointer.
    std::unique_ptr<Texture2D> t(new Texture2D());
    t->SetName(std::move(name));
    t->m_width = width;
    t->m_height = height;
    t->m_format = format;
    t->m_mipmaps = mipChain;
    t->m_data.assign(static_cast<size_t>(width) * height * BytesPerPixel(format), 0);
    // Does nothing while the device is not ready; the first Apply after that finds no GL name and
    // allocates then.
    t->AllocateGL();
    return GraphicsDevice::Adopt(std::move(t));
}

// Creates the GL name if needed, defines level 0 from m_data and sets all per-texture state. Size,
// format and m_data must already agree, since GL reads the full image from the pointer.
void Texture2D::AllocateGL() {
    if (!GraphicsDevice::IsReady()) {
        return;
    }
    CreateGLTexture();
    GLFormat f = ToGL(m_format);
    glBindTexture(GL_TEXTURE_2D, m_glTexture);
    // Rows in m_data are packed without padding. With GL's default alignment of 4, an RGB24 row of
    // width 5 (15 bytes) would be read as 16 and each following row would shift.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, f.internalFormat, m_width, m_height, 0, f.format, f.type,
                 m_data.empty() ? nullptr : m_data.data());
    if (m_format == TextureFormat::Alpha8) {
        // Shaders read .a for alpha textures, as with the legacy GL_ALPHA format.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ZERO);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ZERO);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ZERO);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    // Without mipmaps the range ends at level 0, so the texture is complete with that single
    // level. 1000 is GL's own default and leaves the chain uncapped.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, m_mipmaps ? 1000 : 0);
    ApplySamplerState();
    // Only level 0 has been defined at this point; clearing the flag makes the next Apply build
    // the other levels even if it is called with updateMipmaps false.
    m_mipsGenerated = false;
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Both copies are freed before the object is handed to Bury. clear alone would keep the vector's
// capacity, so shrink_to_fit asks for the memory back.
void Texture2D::ReleaseResources() {
    DeleteGLTexture();
    m_data.clear();
    m_data.shrink_to_fit();
    GraphicsDevice::Bury(this);
}

// Gate for the calls that need m_data. It logs the reason itself, so callers just return their
// empty or false result. The alive test comes first, and its message does not use the texture's
// name.
bool Texture2D::CheckReadable(const char* call) const {
    if (!IsAlive()) {
        Log::Error(std::string("Texture2D: ") + call + "(): the texture was destroyed");
        return false;
    }
    if (!m_readable) {
        Log::Error(std::string("Texture2D: ") + call + "(): " + Describe(*this) +
                   " is not readable");
        return false;
    }
    return true;
}

// The index is not checked: i must be below width * height and the texture readable. Callers test
// both before getting here.
Color32 Texture2D::PixelAt(size_t i) const {
    const uint8_t* p = m_data.data();
    switch (m_format) {
        case TextureFormat::Alpha8:
            return {0, 0, 0, p[i]};
        case TextureFormat::RGB24:
            return {p[3 * i], p[3 * i + 1], p[3 * i + 2], 255};
        case TextureFormat::RGBA4444: {
            uint8_t lo = p[2 * i];
            uint8_t hi = p[2 * i + 1];
            // The low byte holds blue and alpha, the high byte red and green. Multiplying by 17
            // spreads 0..15 over the full 0..255: bytes 0x0F, 0xF8 give r 255, g 136, b 0, a 255.
            return {static_cast<uint8_t>((hi >> 4) * 17), static_cast<uint8_t>((hi & 15) * 17),
                    static_cast<uint8_t>((lo >> 4) * 17), static_cast<uint8_t>((lo & 15) * 17)};
        }
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
            break;
    }
    return {p[4 * i], p[4 * i + 1], p[4 * i + 2], p[4 * i + 3]};
}

// Inverse of PixelAt with the same index rule. Channels the format lacks are dropped: Alpha8 keeps
// just a, RGB24 loses it.
void Texture2D::StorePixel(size_t i, Color32 c) {
    uint8_t* p = m_data.data();
    switch (m_format) {
        case TextureFormat::Alpha8:
            p[i] = c.a;
            return;
        case TextureFormat::RGB24:
            p[3 * i] = c.r;
            p[3 * i + 1] = c.g;
            p[3 * i + 2] = c.b;
            return;
        case TextureFormat::RGBA4444:
            p[2 * i] = static_cast<uint8_t>(ToNibble(c.b) << 4 | ToNibble(c.a));
            p[2 * i + 1] = static_cast<uint8_t>(ToNibble(c.r) << 4 | ToNibble(c.g));
            return;
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
            break;
    }
    // Relies on Color32 being four bytes in r, g, b, a order, as do the whole-image copies in
    // SetPixels32, GetPixels32 and ReadPixels.
    std::memcpy(p + 4 * i, &c, 4);
}

bool Texture2D::SetPixels32(std::span<const Color32> colors) {
    if (!CheckReadable("SetPixels32")) {
        return false;
    }
    const size_t count = static_cast<size_t>(m_width) * m_height;
    // A span of the wrong length is refused before anything is written, so a failed call leaves
    // the old pixels intact.
    if (colors.size() != count) {
        Log::Error("Texture2D: SetPixels32(): " + Describe(*this) + " needs " +
                   std::to_string(count) + " colours, got " + std::to_string(colors.size()));
        return false;
    }
    if (m_format == TextureFormat::RGBA32 || m_format == TextureFormat::ARGB32) {
        std::memcpy(m_data.data(), colors.data(), count * 4);
        return true;
    }
    for (size_t i = 0; i < count; ++i) {
        StorePixel(i, colors[i]);
    }
    return true;
}

std::vector<Color32> Texture2D::GetPixels32() const {
    if (!CheckReadable("GetPixels32")) {
        return {};
    }
    const size_t count = static_cast<size_t>(m_width) * m_height;
    std::vector<Color32> out(count);
    if (m_format == TextureFormat::RGBA32 || m_format == TextureFormat::ARGB32) {
        std::memcpy(out.data(), m_data.data(), count * 4);
        return out;
    }
    for (size_t i = 0; i < count; ++i) {
        out[i] = PixelAt(i);
    }
    return out;
}

// Changes the CPU copy alone, so many pixels can be set for the price of one Apply. Unlike
// GetPixel, which clamps, coordinates outside the image are an error here.
bool Texture2D::SetPixel(int x, int y, Color color) {
    if (!CheckReadable("SetPixel")) {
        return false;
    }
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        Log::Error("Texture2D: SetPixel(): (" + std::to_string(x) + ", " + std::to_string(y) +
                   ") is outside " + Describe(*this));
        return false;
    }
    StorePixel(static_cast<size_t>(y) * m_width + x, Color32::FromColor(color));
    return true;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (!CheckReadable("GetPixel")) {
        return Color::Clear();
    }
    // Clamped, as a clamped sampler would read it.
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    return PixelAt(static_cast<size_t>(y) * m_width + x).ToColor();
}

bool Texture2D::LoadRawTextureData(std::span<const uint8_t> bytes) {
    if (!IsAlive()) {
        Log::Error("Texture2D: LoadRawTextureData(): the texture was destroyed");
        return false;
    }
    // For a 100x50 RGB24 texture this is 100 * 50 * 3 = 15000 bytes; both shorter and longer input
    // is refused.
    const size_t expected = static_cast<size_t>(m_width) * m_height * BytesPerPixel(m_format);
    if (bytes.size() != expected) {
        Log::Error("Texture2D: LoadRawTextureData(): " + Describe(*this) + " needs " +
                   std::to_string(expected) + " bytes, got " + std::to_string(bytes.size()));
        return false;
    }
    // Loading raw data makes the texture readable again, with these bytes as its copy.
    m_data.assign(bytes.begin(), bytes.end());
    // CheckReadable is not used above because the old bytes are not needed: the full replacement
    // restores the invariant that a readable texture has a complete m_data. The GL copy stays as
    // it was until Apply.
    m_readable = true;
    return true;
}

std::span<uint8_t> Texture2D::GetRawTextureData() {
    if (!CheckReadable("GetRawTextureData")) {
        return {};
    }
    // The span points straight into m_data. Fetch it again after Reinitialize, LoadImage or an
    // Apply that drops the CPU copy, since these replace or free the storage.
    return m_data;
}

void Texture2D::ApplyRows(int firstRow, int rowCount) {
    // Apply handles each of these cases: it logs the destroyed, unreadable and no-device ones, and
    // allocates and uploads everything when there is no GL name yet.
    if (!IsAlive() || !m_readable || !GraphicsDevice::IsReady() || !m_glTexture) {
        Apply(false, false);
        return;
    }
    firstRow = std::clamp(firstRow, 0, m_height);
    // Limited by the clamped firstRow, so the upload cannot run past the last row: height 64,
    // firstRow 60, rowCount 10 uploads 4 rows. A firstRow at or beyond the height leaves 0 and
    // returns.
    rowCount = std::clamp(rowCount, 0, m_height - firstRow);
    if (rowCount == 0) {
        return;
    }
    const GLFormat f = ToGL(m_format);
    const size_t rowBytes = static_cast<size_t>(m_width) * BytesPerPixel(m_format);
    glBindTexture(GL_TEXTURE_2D, m_glTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The source pointer skips firstRow whole rows, because GL reads the sub-image from the start
    // of the memory it is given.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, m_width, rowCount, f.format, f.type,
                    m_data.data() + rowBytes * static_cast<size_t>(firstRow));
    glBindTexture(GL_TEXTURE_2D, 0);
}

std::span<const uint8_t> Texture2D::GetRawTextureData() const {
    if (!CheckReadable("GetRawTextureData")) {
        return {};
    }
    return m_data;
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    if (!IsAlive()) {
        Log::Error("Texture2D: Apply(): the texture was destroyed");
        return;
    }
    if (!m_readable) {
        Log::Error("Texture2D: Apply(): " + Describe(*this) + " is not readable");
        return;
    }
    if (GraphicsDevice::IsReady()) {
        if (!m_glTexture) {
            // AllocateGL uploads m_data as it defines the storage, so no second upload is needed
            // on this path.
            AllocateGL();
        } else {
            GLFormat f = ToGL(m_format);
            glBindTexture(GL_TEXTURE_2D, m_glTexture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // Reuses the existing storage, which fits because Reinitialize, the one place that
            // changes size or format, recreates the GL texture itself.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, m_height, f.format, f.type,
                            m_data.data());
        }
        if (m_mipmaps && (updateMipmaps || !m_mipsGenerated)) {
            // Bound again because AllocateGL unbinds the texture before it returns.
            glBindTexture(GL_TEXTURE_2D, m_glTexture);
            glGenerateMipmap(GL_TEXTURE_2D);
            m_mipsGenerated = true;
        }
        glBindTexture(GL_TEXTURE_2D, 0);
    } else {
        Log::Warning("Texture2D: Apply(): no graphics device; " + Describe(*this) +
                     " keeps its pixels on the CPU only");
    }
    // Must follow the upload, which reads m_data. From here on CheckReadable fails until
    // LoadRawTextureData, Reinitialize or LoadImage supplies a new CPU copy.
    if (makeNoLongerReadable) {
        m_readable = false;
        m_data.clear();
        m_data.shrink_to_fit();
    }
}

void Texture2D::ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps) {
    if (!CheckReadable("ReadPixels")) {
        return;
    }
    if (!GraphicsDevice::IsReady()) {
        Log::Error("Texture2D: ReadPixels(): no graphics device");
        return;
    }
    RenderTexture* active = RenderTexture::active();
    // The active target supplies just the bounds for clipping; glReadPixels itself reads from
    // whichever framebuffer is bound.
    const int targetW = active ? active->width() : GraphicsDevice::screenWidth();
    const int targetH = active ? active->height() : GraphicsDevice::screenHeight();
    int sx = static_cast<int>(std::lround(source.x));
    int sy = static_cast<int>(std::lround(source.y));
    int w = static_cast<int>(std::lround(source.width));
    int h = static_cast<int>(std::lround(source.height));
    // Clip against the target and the texture; whatever falls outside is not read.
    int x0 = std::max({sx, 0, sx - destX});
    // The last term moves the start past rows that would land below the texture: with destY = -3
    // and sy = 5, reading starts at 8, which lands on row 0.
    int y0 = std::max({sy, 0, sy - destY});
    int x1 = std::min({sx + w, targetW, sx + (m_width - destX)});
    int y1 = std::min({sy + h, targetH, sy + (m_height - destY)});
    // The message does not end the call: the part that is left after clipping is still copied.
    if (x0 != sx || y0 != sy || x1 != sx + w || y1 != sy + h) {
        Log::Error("Texture2D: ReadPixels(): the rectangle (" + std::to_string(sx) + ", " +
                   std::to_string(sy) + ", " + std::to_string(w) + ", " + std::to_string(h) +
                   ") at (" + std::to_string(destX) + ", " + std::to_string(destY) +
                   ") reaches outside the target or " + Describe(*this));
    }
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    const int rw = x1 - x0;
    const int rh = y1 - y0;
    std::vector<Color32> rgba(static_cast<size_t>(rw) * rh);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GLES guarantees RGBA / UNSIGNED_BYTE reads only; other formats are converted here.
    glReadPixels(x0, y0, rw, rh, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Shifts the destination by as much as clipping moved the source start. With sx = -2, w = 10
    // and destX = 0, in a large enough target and texture, x0 is 0 and x1 is 8, so 8 columns land
    // at texture columns 2 to 9.
    const int dx0 = destX + (x0 - sx);
    const int dy0 = destY + (y0 - sy);
    const bool direct = m_format == TextureFormat::RGBA32 || m_format == TextureFormat::ARGB32;
    for (int row = 0; row < rh; ++row) {
        // Index of the row's first pixel in the texture. Source rows are rw wide and texture rows
        // m_width, so the two advance separately; both run bottom to top, and no flip is needed.
        size_t dst = static_cast<size_t>(dy0 + row) * m_width + dx0;
        const Color32* src = rgba.data() + static_cast<size_t>(row) * rw;
        if (direct) {
            std::memcpy(m_data.data() + dst * 4, src, static_cast<size_t>(rw) * 4);
        } else {
            for (int col = 0; col < rw; ++col) {
                StorePixel(dst + col, src[col]);
            }
        }
    }
    if (recalculateMipMaps && m_mipmaps) {
        // No mip level is built here. The cleared flag makes the next Apply rebuild them after its
        // upload, even when that call passes updateMipmaps false.
        m_mipsGenerated = false;
    }
}

bool Texture2D::Reinitialize(int width, int height) {
    return Reinitialize(width, height, m_format, m_mipmaps);
}

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    if (!IsAlive()) {
        Log::Error("Texture2D: Reinitialize(): the texture was destroyed");
        return false;
    }
    // Checked before any member changes, so a refused size leaves the texture as it was.
    if (width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize) {
        Log::Error("Texture2D: Reinitialize(): bad size " + std::to_string(width) + "x" +
                   std::to_string(height) + " for " + Describe(*this));
        return false;
    }
    m_width = width;
    m_height = height;
    m_format = format;
    m_mipmaps = mipChain;
    // A texture whose CPU copy was dropped becomes readable again, as m_data is refilled just
    // below.
    m_readable = true;
    m_data.assign(static_cast<size_t>(width) * height * BytesPerPixel(format), 0);
    // The old GL name is deleted, not reused, so a handle obtained earlier from nativeHandle is
    // stale. AllocateGL then applies the stored filter and wrap to the new one.
    DeleteGLTexture();
    AllocateGL();
    return true;
}

bool Texture2D::LoadImage(std::span<const uint8_t> fileBytes, bool markNonReadable) {
    const auto& hooks = GetTextureCodecHooks();
    if (!hooks.decode) {
        Log::Error("Texture2D: LoadImage(): no image decoder is installed");
        return false;
    }
    std::optional<RawImage> image = hooks.decode(fileBytes);
    // The decoder is replaceable, so its result is verified: the pixels are moved into m_data as
    // they are, and their count must match the RGBA32 layout exactly.
    if (!image || image->channels != 4 || image->width < 1 || image->height < 1 ||
        image->pixels.size() != static_cast<size_t>(image->width) * image->height * 4) {
        Log::Error("Texture2D: LoadImage(): " + std::to_string(fileBytes.size()) +
                   " bytes are not a readable image for " + Describe(*this));
        return false;
    }
    // Also rejects destroyed textures and images over the size limit, before anything is altered.
    // The mipmap setting is carried over.
    if (!Reinitialize(image->width, image->height, TextureFormat::RGBA32, m_mipmaps)) {
        return false;
    }
    // Replaces the zeros Reinitialize stored and uploaded; the Apply that follows sends the real
    // pixels and builds the mip levels. Reinitialize has set the readable flag, so this works even
    // on a texture that had dropped its CPU copy.
    m_data = std::move(image->pixels);
    Apply(true, markNonReadable);
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    const auto& hooks = GetTextureCodecHooks();
    if (!hooks.encodePng) {
        Log::Error("Texture2D: EncodeToPNG(): no PNG encoder is installed");
        return {};
    }
    if (!CheckReadable("EncodeToPNG")) {
        return {};
    }
    RawImage image;
    image.width = m_width;
    image.height = m_height;
    // RGB24 bytes already have the 3-channel RawImage layout and are copied as they are; other
    // formats are expanded to four channels, so Alpha8 is written as black with its alpha kept.
    if (m_format == TextureFormat::RGB24) {
        image.channels = 3;
        image.pixels = m_data;
    } else {
        std::vector<Color32> px = GetPixels32();
        image.pixels.resize(px.size() * 4);
        std::memcpy(image.pixels.data(), px.data(), image.pixels.size());
    }
    return hooks.encodePng(image);
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
    const auto& hooks = GetTextureCodecHooks();
    if (!hooks.encodeJpg) {
        Log::Error("Texture2D: EncodeToJPG(): no JPEG encoder is installed");
        return {};
    }
    if (!CheckReadable("EncodeToJPG")) {
        return {};
    }
    RawImage image;
    image.width = m_width;
    image.height = m_height;
    // JPEG has no alpha, so three channels are passed for every format. Color is not multiplied by
    // alpha, and an Alpha8 texture comes out entirely black.
    image.channels = 3;
    if (m_format == TextureFormat::RGB24) {
        image.pixels = m_data;
    } else {
        std::vector<Color32> px = GetPixels32();
        image.pixels.reserve(px.size() * 3);
        for (const Color32& c : px) {
            image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b});
        }
    }
    // Out-of-range quality is pulled to the nearest limit, not refused: 0 becomes 1 and 150
    // becomes 100.
    return hooks.encodeJpg(image, std::clamp(quality, 1, 100));
}

}  // namespace engine
