#pragma once
// A font family: a regular face and, when given, dedicated bold, italic and bold-italic faces
// (TrueType or OpenType, from bytes or a file). A style without its own face is drawn from the
// nearest face the family has, made bold by widening the outlines and italic by slanting them.
//
// Shaping runs through HarfBuzz on the face's own tables; rasterising runs through FreeType into
// the family's glyph atlas, on demand, once per (face, glyph, pixel size). Sizes are whole
// pixels from 1 to kMaxPixelSize.
//
// A font is used from one thread at a time (the main thread in the game). Glyph pointers stay
// valid until the atlas is cleared: atlas().generation() changes then, and every mesh built
// against the old generation must be built again.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/GlyphAtlas.h"

namespace engine {

enum class FontStyle : uint8_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

constexpr FontStyle MakeFontStyle(bool bold, bool italic) {
    return static_cast<FontStyle>((bold ? 1 : 0) | (italic ? 2 : 0));
}
constexpr bool IsBold(FontStyle s) {
    return (static_cast<uint8_t>(s) & 1) != 0;
}
constexpr bool IsItalic(FontStyle s) {
    return (static_cast<uint8_t>(s) & 2) != 0;
}

// Vertical metrics at one pixel size, in pixels, y up from the baseline.
struct FontMetrics {
    float ascender = 0;    // above the baseline (positive)
    float descender = 0;   // below the baseline (negative)
    float lineHeight = 0;  // baseline-to-baseline distance at line spacing 1
};

// One shaped glyph: its index in the face and where the pen goes, in pixels.
struct ShapedGlyph {
    uint32_t glyphIndex = 0;
    uint32_t cluster = 0;  // byte offset of its first character in the shaped text
    float xAdvance = 0;
    float xOffset = 0;
    float yOffset = 0;
};

// A rasterised glyph. left/top place the bitmap against the pen on the baseline (top is the
// height of the bitmap's top edge above the baseline). A glyph without ink (a space) has
// hasBitmap false and no atlas region.
struct GlyphBitmap {
    bool hasBitmap = false;
    int width = 0;
    int height = 0;
    float left = 0;
    float top = 0;
    AtlasRegion region;
};

struct FontOptions {
    int atlasPageSize = 1024;
    int atlasMaxPages = 4;
    int atlasPadding = 1;
};

struct ShapeOptions {
    bool kerning = true;
    bool ligatures = false;
};

class Font {
public:
    static constexpr int kMaxPixelSize = 512;

    // None, with an error line, when the bytes are not a font FreeType and HarfBuzz can read.
    static std::shared_ptr<Font> LoadFromMemory(std::vector<uint8_t> bytes, std::string name,
                                                FontOptions options = {});
    static std::shared_ptr<Font> LoadFromFile(const std::filesystem::path& file,
                                              FontOptions options = {});

    // The family shipped in the package folder (Fonts/DejaVuSans*.ttf), loaded once; none with
    // an error line when the files are missing.
    static std::shared_ptr<Font> Default();
    // Forgets the loaded default (tests that change the package folder).
    static void ResetDefault();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Gives a style its own face; false (and the style stays synthetic) when the bytes are not
    // a font. Setting Normal replaces the regular face. Clears the atlas.
    bool SetStyleFace(FontStyle style, std::vector<uint8_t> bytes);
    bool SetStyleFaceFromFile(FontStyle style, const std::filesystem::path& file);
    bool HasStyleFace(FontStyle style) const;

    const std::string& name() const;

    FontMetrics GetMetrics(int pixelSize, FontStyle style = FontStyle::Normal) const;
    // True when the regular face maps the character to a glyph of its own.
    bool HasCharacter(char32_t ch) const;
    // Extra advance a synthetic bold glyph takes at the size (0 when the style has its own face).
    float SyntheticBoldAdvance(int pixelSize, FontStyle style) const;

    // Shapes UTF-8 text (one line, one style). Invalid UTF-8 becomes replacement characters.
    // Characters the face lacks come back as glyph 0, drawn as a box.
    std::vector<ShapedGlyph> Shape(std::string_view utf8, int pixelSize, FontStyle style,
                                   ShapeOptions options = {}) const;

    // Rasterises on demand. Null only when the glyph cannot be placed even in an emptied atlas
    // (larger than a page); the atlas may be cleared to make room, see above.
    const GlyphBitmap* GetGlyph(uint32_t glyphIndex, int pixelSize, FontStyle style);

    GlyphAtlas& atlas();
    const GlyphAtlas& atlas() const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
