#pragma once
// A font family: a regular face and, when given, dedicated bold, italic and bold-italic faces
// (TrueType or OpenType, from bytes or a file). A style without its own face is drawn from the
// nearest face the family has, made bold by widening the outlines and italic by slanting them.
//
// Shaping runs through HarfBuzz on the face's own tables; rasterising runs through FreeType into
// the family's glyph atlas, on demand, once per (face, glyph, pixel size). Sizes are whole
// pixels from 1 to kMaxPixelSize.
//
// Fallback chain: a font may name further faces to draw the characters its own faces lack, in
// an order chosen per writing system (code point ranges map to a script, each script lists the
// faces to try first to last; characters outside every range use the default list). The family
// itself stands in those lists under the file name it was loaded from. A fallback face is read
// the first time a character needs it, so a font whose text never leaves the family's coverage
// never loads one. Shaping splits a run into sub-runs by face (combining marks stay with their
// base; spaces and punctuation stay with the face around them when it has them), and each
// shaped glyph names its face so that GetGlyph rasterises from that face into the one atlas.
// Fallback faces are drawn synthetically bold and italic. Vertical metrics (GetMetrics, line
// height, ascender, descender) are always the family's own, whatever faces a line draws from,
// so mixing scripts does not make lines jump.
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

// One shaped glyph: its index in its face and where the pen goes, in pixels. face is 0 for
// the family's own faces and 1.. for the faces of the fallback chain.
struct ShapedGlyph {
    uint32_t glyphIndex = 0;
    uint16_t face = 0;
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

    // Sets the fallback chain from its JSON description (see resources/Fonts/fallback.json:
    // "default": [files], "scripts": {name: [files]}, "ranges": [{script, first, last}]).
    // Files are plain file names inside `folder`; `familyFile` is the name that stands for this
    // family. False with an error line when the description cannot be used; the font then keeps
    // its previous chain. Clears the atlas.
    bool SetFallbackChain(std::string_view json, const std::filesystem::path& folder,
                          std::string_view familyFile);
    bool LoadFallbackChain(const std::filesystem::path& jsonFile, std::string_view familyFile);
    // 1 (the family) plus the fallback faces the chain names.
    int faceCount() const;
    // Whether a face has been read (the family always is; a fallback face once a character
    // needed it). A fallback file that cannot be read counts as loaded, with no characters.
    bool IsFaceLoaded(int face) const;
    // The file name of a fallback face, the font's name for face 0.
    std::string faceName(int face) const;
    // The face that draws the character: the first in its script's list that has it; -1 when
    // no face of the chain has it (it is drawn as the family's missing-glyph box).
    int FaceForCharacter(char32_t ch) const;

    FontMetrics GetMetrics(int pixelSize, FontStyle style = FontStyle::Normal) const;
    // True when the regular face or a face of the fallback chain maps the character to a glyph
    // of its own (may load fallback faces).
    bool HasCharacter(char32_t ch) const;
    // Extra advance a synthetic bold glyph takes at the size (0 when the style has its own face).
    float SyntheticBoldAdvance(int pixelSize, FontStyle style, int face = 0) const;

    // Shapes UTF-8 text (one line, one style). Invalid UTF-8 becomes replacement characters.
    // Characters no face of the chain has come back as glyph 0 of face 0, drawn as a box.
    std::vector<ShapedGlyph> Shape(std::string_view utf8, int pixelSize, FontStyle style,
                                   ShapeOptions options = {}) const;
    // The same into `out` (emptied first; its storage is kept for the next text).
    void Shape(std::string_view utf8, int pixelSize, FontStyle style, ShapeOptions options,
               std::vector<ShapedGlyph>& out) const;

    // Rasterises on demand. Null only when the glyph cannot be placed even in an emptied atlas
    // (larger than a page); the atlas may be cleared to make room, see above.
    const GlyphBitmap* GetGlyph(uint32_t glyphIndex, int pixelSize, FontStyle style, int face = 0);

    GlyphAtlas& atlas();
    const GlyphAtlas& atlas() const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
