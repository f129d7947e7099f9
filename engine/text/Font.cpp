#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"

namespace engine {

namespace {

// One loaded face: the bytes stay alive as long as FreeType and HarfBuzz read from them.
struct Face {
    std::vector<uint8_t> bytes;
    FT_Face ft = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* hbFont = nullptr;
    float unitsPerEm = 1000;

    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
        if (hbFont != nullptr) {
            hb_font_destroy(hbFont);
        }
        if (hbFace != nullptr) {
            hb_face_destroy(hbFace);
        }
        if (blob != nullptr) {
            hb_blob_destroy(blob);
        }
        if (ft != nullptr) {
            FT_Done_Face(ft);
        }
    }
};

// Which face draws a style and what must be synthesised on top of it.
struct Resolved {
    Face* face = nullptr;
    bool synthBold = false;
    bool synthItalic = false;
};

// Slant of synthetic italics (x += kSlant * y), about 12 degrees.
constexpr double kSlant = 0.2;

int ClampSize(int pixelSize) {
    return std::clamp(pixelSize, 1, Font::kMaxPixelSize);
}

uint64_t GlyphKey(uint32_t glyph, int pixelSize, FontStyle style) {
    return static_cast<uint64_t>(glyph) | (static_cast<uint64_t>(pixelSize) << 32) |
           (static_cast<uint64_t>(style) << 48);
}

}  // namespace

struct Font::Impl {
    FT_Library library = nullptr;
    std::array<std::unique_ptr<Face>, 4> faces;  // indexed by FontStyle
    std::string name;
    GlyphAtlas atlas;
    std::unordered_map<uint64_t, GlyphBitmap> glyphs;
    std::vector<uint8_t> scratch;
    bool warnedTooLarge = false;

    explicit Impl(const FontOptions& options)
        : atlas(options.atlasPageSize, options.atlasMaxPages, options.atlasPadding) {}
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        for (auto& face : faces) {
            face.reset();
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }

    std::unique_ptr<Face> OpenFace(std::vector<uint8_t> bytes, const std::string& label) {
        if (bytes.empty()) {
            Log::Error("Font: '" + label + "' is empty");
            return nullptr;
        }
        auto face = std::make_unique<Face>();
        face->bytes = std::move(bytes);
        const FT_Error error = FT_New_Memory_Face(
            library, face->bytes.data(), static_cast<FT_Long>(face->bytes.size()), 0, &face->ft);
        if (error != 0 || face->ft == nullptr) {
            face->ft = nullptr;
            Log::Error("Font: '" + label + "' is not a font that can be read (FreeType error " +
                       std::to_string(error) + ")");
            return nullptr;
        }
        if (!FT_IS_SCALABLE(face->ft) || face->ft->units_per_EM == 0) {
            Log::Error("Font: '" + label + "' has no scalable outlines");
            return nullptr;
        }
        face->unitsPerEm = static_cast<float>(face->ft->units_per_EM);
        face->blob = hb_blob_create(reinterpret_cast<const char*>(face->bytes.data()),
                                    static_cast<unsigned>(face->bytes.size()),
                                    HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        face->hbFace = hb_face_create(face->blob, 0);
        face->hbFont = hb_font_create(face->hbFace);
        if (hb_face_get_glyph_count(face->hbFace) == 0) {
            Log::Error("Font: '" + label + "' has no glyphs");
            return nullptr;
        }
        return face;
    }

    Resolved Resolve(FontStyle style) const {
        const auto at = [this](FontStyle s) { return faces[static_cast<size_t>(s)].get(); };
        if (Face* own = at(style)) {
            return {own, false, false};
        }
        switch (style) {
            case FontStyle::BoldAndItalic:
                if (Face* bold = at(FontStyle::Bold)) {
                    return {bold, false, true};
                }
                if (Face* italic = at(FontStyle::Italic)) {
                    return {italic, true, false};
                }
                return {at(FontStyle::Normal), true, true};
            case FontStyle::Bold:
                return {at(FontStyle::Normal), true, false};
            case FontStyle::Italic:
                return {at(FontStyle::Normal), false, true};
            case FontStyle::Normal:
                break;
        }
        return {at(FontStyle::Normal), false, false};
    }

    void ClearGlyphs() {
        glyphs.clear();
        atlas.Clear();
    }

    // A hollow box for characters the face cannot draw, when its own missing glyph is blank.
    void MakeMissingBox(int pixelSize, GlyphBitmap& out, std::vector<uint8_t>& pixels) const {
        const int width = std::max(3, static_cast<int>(std::lround(pixelSize * 0.5)));
        const int height = std::max(4, static_cast<int>(std::lround(pixelSize * 0.7)));
        const int stroke = std::max(1, pixelSize / 16);
        pixels.assign(static_cast<size_t>(width) * height, 0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool edge =
                    x < stroke || y < stroke || x >= width - stroke || y >= height - stroke;
                pixels[static_cast<size_t>(y) * width + x] = edge ? 255 : 0;
            }
        }
        out.width = width;
        out.height = height;
        out.left = std::round(pixelSize * 0.05f);
        out.top = static_cast<float>(height);
    }

    // Rasterises into scratch (top row first); false when FreeType fails.
    bool Rasterise(const Resolved& r, uint32_t glyphIndex, int pixelSize, GlyphBitmap& out) {
        FT_Face ft = r.face->ft;
        if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
            return false;
        }
        if (FT_Load_Glyph(ft, glyphIndex, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) {
            return false;
        }
        FT_GlyphSlot slot = ft->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            if (r.synthItalic) {
                FT_Matrix shear;
                shear.xx = 0x10000;
                shear.xy = static_cast<FT_Fixed>(kSlant * 0x10000);
                shear.yx = 0;
                shear.yy = 0x10000;
                FT_Outline_Transform(&slot->outline, &shear);
            }
            if (r.synthBold) {
                // Widen by the same amount SyntheticBoldAdvance adds to the pen.
                const FT_Pos strength = static_cast<FT_Pos>(std::lround(pixelSize * 64.0 / 24.0));
                FT_Outline_EmboldenXY(&slot->outline, strength, strength);
            }
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
            return false;
        }
        const FT_Bitmap& bitmap = slot->bitmap;
        out.width = static_cast<int>(bitmap.width);
        out.height = static_cast<int>(bitmap.rows);
        out.left = static_cast<float>(slot->bitmap_left);
        out.top = static_cast<float>(slot->bitmap_top);
        scratch.assign(static_cast<size_t>(out.width) * out.height, 0);
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || out.width == 0 || out.height == 0) {
            out.width = out.height = 0;
            return true;
        }
        const int pitch = bitmap.pitch;
        const int absPitch = pitch < 0 ? -pitch : pitch;
        for (int row = 0; row < out.height; ++row) {
            // A negative pitch stores the bottom row first.
            const int srcRow = pitch >= 0 ? row : out.height - 1 - row;
            std::copy_n(bitmap.buffer + static_cast<ptrdiff_t>(srcRow) * absPitch, out.width,
                        scratch.begin() + static_cast<ptrdiff_t>(row) * out.width);
        }
        return true;
    }
};

Font::Font(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFromMemory(std::vector<uint8_t> bytes, std::string name,
                                           FontOptions options) {
    auto impl = std::make_unique<Impl>(options);
    if (FT_Init_FreeType(&impl->library) != 0) {
        impl->library = nullptr;
        Log::Error("Font: FreeType could not start");
        return nullptr;
    }
    impl->name = std::move(name);
    impl->faces[0] = impl->OpenFace(std::move(bytes), impl->name);
    if (!impl->faces[0]) {
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(std::move(impl)));
}

std::shared_ptr<Font> Font::LoadFromFile(const std::filesystem::path& file, FontOptions options) {
    auto bytes = Files::ReadAll(file);
    if (!bytes) {
        Log::Error("Font: cannot read " + file.string());
        return nullptr;
    }
    return LoadFromMemory(std::move(*bytes), file.stem().string(), options);
}

namespace {
std::shared_ptr<Font>& DefaultSlot() {
    static std::shared_ptr<Font> font;
    return font;
}
bool& DefaultTried() {
    static bool tried = false;
    return tried;
}
}  // namespace

std::shared_ptr<Font> Font::Default() {
    if (!DefaultTried()) {
        DefaultTried() = true;
        const std::filesystem::path folder = Paths::PackagePath() / "Fonts";
        DefaultSlot() = LoadFromFile(folder / "DejaVuSans.ttf");
        if (DefaultSlot()) {
            DefaultSlot()->SetStyleFaceFromFile(FontStyle::Bold, folder / "DejaVuSans-Bold.ttf");
            DefaultSlot()->SetStyleFaceFromFile(FontStyle::Italic,
                                                folder / "DejaVuSans-Oblique.ttf");
            DefaultSlot()->SetStyleFaceFromFile(FontStyle::BoldAndItalic,
                                                folder / "DejaVuSans-BoldOblique.ttf");
        }
    }
    return DefaultSlot();
}

void Font::ResetDefault() {
    DefaultSlot().reset();
    DefaultTried() = false;
}

bool Font::SetStyleFace(FontStyle style, std::vector<uint8_t> bytes) {
    auto face = m_impl->OpenFace(std::move(bytes), m_impl->name);
    if (!face) {
        return false;
    }
    m_impl->faces[static_cast<size_t>(style)] = std::move(face);
    m_impl->ClearGlyphs();
    return true;
}

bool Font::SetStyleFaceFromFile(FontStyle style, const std::filesystem::path& file) {
    auto bytes = Files::ReadAll(file);
    if (!bytes) {
        Log::Error("Font: cannot read " + file.string());
        return false;
    }
    return SetStyleFace(style, std::move(*bytes));
}

bool Font::HasStyleFace(FontStyle style) const {
    return m_impl->faces[static_cast<size_t>(style)] != nullptr;
}

const std::string& Font::name() const {
    return m_impl->name;
}

FontMetrics Font::GetMetrics(int pixelSize, FontStyle style) const {
    const Resolved r = m_impl->Resolve(style);
    const float scale = static_cast<float>(ClampSize(pixelSize)) / r.face->unitsPerEm;
    FontMetrics m;
    m.ascender = r.face->ft->ascender * scale;
    m.descender = r.face->ft->descender * scale;
    m.lineHeight = r.face->ft->height * scale;
    if (m.lineHeight <= 0) {
        m.lineHeight = m.ascender - m.descender;
    }
    return m;
}

bool Font::HasCharacter(char32_t ch) const {
    return FT_Get_Char_Index(m_impl->faces[0]->ft, static_cast<FT_ULong>(ch)) != 0;
}

float Font::SyntheticBoldAdvance(int pixelSize, FontStyle style) const {
    if (!m_impl->Resolve(style).synthBold) {
        return 0;
    }
    return static_cast<float>(std::lround(ClampSize(pixelSize) * 64.0 / 24.0)) / 64.0f;
}

std::vector<ShapedGlyph> Font::Shape(std::string_view utf8, int pixelSize, FontStyle style,
                                     ShapeOptions options) const {
    std::vector<ShapedGlyph> out;
    if (utf8.empty()) {
        return out;
    }
    const int size = ClampSize(pixelSize);
    const Resolved r = m_impl->Resolve(style);
    hb_font_set_scale(r.face->hbFont, size * 64, size * 64);

    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0,
                       static_cast<int>(utf8.size()));
    hb_buffer_guess_segment_properties(buffer);

    std::array<hb_feature_t, 3> features{};
    const std::array<hb_tag_t, 3> tags{HB_TAG('k', 'e', 'r', 'n'), HB_TAG('l', 'i', 'g', 'a'),
                                       HB_TAG('c', 'l', 'i', 'g')};
    const std::array<bool, 3> on{options.kerning, options.ligatures, options.ligatures};
    for (size_t i = 0; i < features.size(); ++i) {
        features[i].tag = tags[i];
        features[i].value = on[i] ? 1 : 0;
        features[i].start = HB_FEATURE_GLOBAL_START;
        features[i].end = HB_FEATURE_GLOBAL_END;
    }
    hb_shape(r.face->hbFont, buffer, features.data(), static_cast<unsigned>(features.size()));

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const float extra = SyntheticBoldAdvance(size, style);
    out.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph g;
        g.glyphIndex = infos[i].codepoint;
        g.cluster = infos[i].cluster;
        g.xAdvance = positions[i].x_advance / 64.0f;
        if (g.xAdvance != 0) {
            g.xAdvance += extra;
        }
        g.xOffset = positions[i].x_offset / 64.0f;
        g.yOffset = positions[i].y_offset / 64.0f;
        out.push_back(g);
    }
    hb_buffer_destroy(buffer);
    return out;
}

const GlyphBitmap* Font::GetGlyph(uint32_t glyphIndex, int pixelSize, FontStyle style) {
    const int size = ClampSize(pixelSize);
    const uint64_t key = GlyphKey(glyphIndex, size, style);
    if (auto it = m_impl->glyphs.find(key); it != m_impl->glyphs.end()) {
        return &it->second;
    }
    const Resolved r = m_impl->Resolve(style);
    GlyphBitmap glyph;
    if (!m_impl->Rasterise(r, glyphIndex, size, glyph)) {
        glyph = GlyphBitmap{};
    }
    if (glyphIndex == 0 && (glyph.width == 0 || glyph.height == 0)) {
        m_impl->MakeMissingBox(size, glyph, m_impl->scratch);
    }
    if (glyph.width > 0 && glyph.height > 0) {
        auto region =
            m_impl->atlas.Add(glyph.width, glyph.height, m_impl->scratch.data(), glyph.width);
        if (!region) {
            const int room = m_impl->atlas.pageSize() - 2 * m_impl->atlas.padding();
            if (glyph.width > room || glyph.height > room) {
                if (!m_impl->warnedTooLarge) {
                    m_impl->warnedTooLarge = true;
                    Log::Warning("Font: '" + m_impl->name + "' glyph at " + std::to_string(size) +
                                 " px is larger than an atlas page; it is not drawn");
                }
                return nullptr;
            }
            // Every page allowed is full: start again with only what is drawn from now on.
            m_impl->ClearGlyphs();
            region =
                m_impl->atlas.Add(glyph.width, glyph.height, m_impl->scratch.data(), glyph.width);
            if (!region) {
                return nullptr;
            }
        }
        glyph.hasBitmap = true;
        glyph.region = *region;
    } else {
        glyph.width = glyph.height = 0;
    }
    return &m_impl->glyphs.emplace(key, glyph).first->second;
}

GlyphAtlas& Font::atlas() {
    return m_impl->atlas;
}
const GlyphAtlas& Font::atlas() const {
    return m_impl->atlas;
}

}  // namespace engine
