/*
 * Turns UTF-8 text into positioned glyphs with HarfBuzz and turns single glyphs into atlas bitmaps
 * with FreeType. Shaping picks a face for every code point, cuts the text into runs of one face
 * and shapes them one by one; the glyph index and face number it emits are what the glyph lookup
 * later takes to rasterise and cache a bitmap. Style faces, fallback chain, coverage cache, glyph
 * cache and atlas live together in Impl, so replacing a face or the chain also drops what was
 * derived from it. Fallback files are read when a character first needs them.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"

namespace engine {

namespace {

// One loaded face: the bytes stay alive as long as FreeType and HarfBuzz read from them.
struct Face {
    // FreeType and HarfBuzz are given pointers into this buffer rather than copies, so it must not
    // be resized or reassigned once the face is open.
    std::vector<uint8_t> bytes;
    FT_Face ft = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* hbFont = nullptr;
    float unitsPerEm = 1000;

    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    // The body runs before the members are destroyed, so bytes is still valid while the handles
    // are released. Null checks let a half-opened face from OpenFace be destroyed the same way.
    // The FT_Library must still exist at this point.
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

// Zero and negative sizes become 1. Shaping, metrics and rasterising share this clamp, so an
// out-of-range request gets the same effective size in each of them, and GlyphKey's size field
// cannot overflow.
int ClampSize(int pixelSize) {
    return std::clamp(pixelSize, 1, Font::kMaxPixelSize);
}

// glyph: bits 0-31, pixel size (<= 512): 32-41, style: 42-43, face: 44-59.
uint64_t GlyphKey(uint32_t glyph, int pixelSize, FontStyle style, int face) {
    // The casts come before the shifts because a 32-bit shift by 32 or more would be undefined.
    // Glyph 36 at 16 px with style value 1 on face 2 gives 36 | 16<<32 | 1<<42 | 2<<44. Two
    // different inputs share a key if a field outgrows its bits, so size must already be clamped.
    return static_cast<uint64_t>(glyph) | (static_cast<uint64_t>(pixelSize) << 32) |
           (static_cast<uint64_t>(style) << 42) | (static_cast<uint64_t>(face) << 44);
}

// The most faces a chain may name (the face index travels in 16 bits).
constexpr size_t kMaxFallbackFaces = 64;

// A face of the fallback chain, read on first need.
struct FallbackFace {
    std::string file;
    std::filesystem::path path;
    std::unique_ptr<Face> face;
    // Set on the first attempt, whether or not it succeeds; a null face with tried set means the
    // file could not be used.
    bool tried = false;
};

// Both ends are inclusive. Ranges may overlap: LookUpFace takes the first match in list order.
struct ScriptRange {
    char32_t first = 0;
    char32_t last = 0;
    size_t script = 0;  // index into FallbackChain::orders
};

// Face orders per script, as face indices (0 = the family).
struct FallbackChain {
    // Index 0 is reserved for the family, hence the shift by one; a chain of three files has face
    // numbers 1 to 3.
    std::vector<FallbackFace> faces;  // face index k is faces[k - 1]
    std::vector<std::vector<uint16_t>> orders;
    std::vector<uint16_t> defaultOrder;
    std::vector<ScriptRange> ranges;
};

// How a character joins the sub-runs of a piece of text.
enum class CharKind : uint8_t { Strong, Mark, Neutral };

// Strong characters choose their own face, marks follow the character before them, and neutrals
// try to stay with a neighbour. Whatever the switch does not list, such as letters, digits and
// symbols, counts as strong.
CharKind KindOf(char32_t cp) {
    // Joiners and variation selectors shape with the character they modify.
    if (cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) ||
        (cp >= 0xE0100 && cp <= 0xE01EF)) {
        return CharKind::Mark;
    }
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), cp)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return CharKind::Mark;
        case HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR:
        case HB_UNICODE_GENERAL_CATEGORY_CONTROL:
        case HB_UNICODE_GENERAL_CATEGORY_CONNECT_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_DASH_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_CLOSE_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_FINAL_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_INITIAL_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_OPEN_PUNCTUATION:
            return CharKind::Neutral;
        default:
            return CharKind::Strong;
    }
}

// One code point of a piece: its bytes [begin, end).
struct CodePoint {
    uint32_t begin = 0;
    uint32_t end = 0;
    char32_t cp = 0;
};

// Decodes UTF-8; a byte that does not start a well-formed sequence is one U+FFFD.
void DecodeUtf8(std::string_view s, std::vector<CodePoint>& out) {
    out.clear();
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t n = 1;
        char32_t cp = b;
        // The smallest code point that needs this many bytes. It rejects overlong forms: E0 80 80
        // decodes to 0, which is below 0x800.
        char32_t min = 0;
        if (b >= 0xF0 && b <= 0xF4) {
            n = 4;
            cp = b & 0x07;
            min = 0x10000;
        } else if (b >= 0xE0 && b < 0xF0) {
            n = 3;
            cp = b & 0x0F;
            min = 0x800;
        } else if (b >= 0xC2 && b < 0xE0) {
            n = 2;
            cp = b & 0x1F;
            min = 0x80;
        } else if (b >= 0x80) {
            // Stray continuation bytes, C0, C1 and F5 to FF cannot start a sequence; a length of 0
            // makes the check below fail.
            n = 0;
        }
        bool ok = n > 0 && i + n <= s.size();
        // Each continuation byte adds six bits. For C3 A9, cp starts as 3 and becomes (3 << 6) |
        // 0x29 = 0xE9. The loop stops at the first bad byte, and the bounds test before it keeps
        // s[i + k] inside the text.
        for (size_t k = 1; ok && k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        ok = ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (!ok) {
            // Only one byte is skipped after an error, so decoding can pick up at the very next
            // byte. A text ending in the cut-off sequence E2 82 gives two U+FFFD, one per byte,
            // and the byte ranges still cover the text without gaps.
            n = 1;
            cp = 0xFFFD;
        }
        out.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(i + n), cp});
        i += n;
    }
}

// A file name from the chain description: a plain name inside the fonts folder.
bool IsPlainFileName(const std::string& name) {
    // Refusing separators, colons, "." and ".." keeps the joined path directly inside the fonts
    // folder. An embedded NUL is refused because system calls would cut the name there.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

// Shape is const on Font yet writes the scratch vectors, the shape buffer and the coverage cache
// here, and may open fallback files. Calls on the same Font therefore must not overlap in time.
struct Font::Impl {
    FT_Library library = nullptr;
    // Slot 0, the Normal style, is filled before a Font is handed out and is not emptied
    // afterwards; Resolve relies on that as its last resort. The other slots may be null.
    std::array<std::unique_ptr<Face>, 4> faces;  // indexed by FontStyle
    std::string name;
    GlyphAtlas atlas;
    std::unordered_map<uint64_t, GlyphBitmap> glyphs;
    // Pixels of the glyph being made, one byte each, in rows of exactly the glyph's width.
    // Rasterise or MakeMissingBox fills it and GetGlyph passes it to the atlas.
    std::vector<uint8_t> scratch;
    bool warnedTooLarge = false;
    FallbackChain chain;
    // Face per code point (-1: none has it), filled as characters are met.
    std::array<int16_t, 128> asciiFace{};
    std::unordered_map<char32_t, int16_t> faceOf;
    std::vector<CodePoint> codePoints;   // scratch of Shape
    std::vector<uint16_t> cpFaces;       // scratch of Shape
    hb_buffer_t* shapeBuffer = nullptr;  // of Shape, made on first use and emptied each run

    explicit Impl(const FontOptions& options)
        : atlas(options.atlasPageSize, options.atlasMaxPages, options.atlasPadding) {
        // The array starts zeroed, and 0 would read as "the family draws it"; this marks the
        // entries as not looked up yet.
        ForgetCoverage();
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        if (shapeBuffer != nullptr) {
            hb_buffer_destroy(shapeBuffer);
        }
        // Faces must go before the library, because FT_Done_FreeType destroys the faces still open
        // in it and a later FT_Done_Face would free them twice. Fallback faces belong to the same
        // library, so the chain is emptied here too.
        for (auto& face : faces) {
            face.reset();
        }
        chain.faces.clear();
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }

    // Gives null after logging when the data is empty, unreadable, not scalable or without glyphs.
    // The early returns need no cleanup of their own, since the unique_ptr destroys whatever was
    // opened so far.
    std::unique_ptr<Face> OpenFace(std::vector<uint8_t> bytes, const std::string& label) {
        if (bytes.empty()) {
            Log::Error("Font: '" + label + "' is empty");
            return nullptr;
        }
        auto face = std::make_unique<Face>();
        // The bytes move to their final place before FreeType sees them, as it keeps the pointer
        // it is given.
        face->bytes = std::move(bytes);
        const FT_Error error = FT_New_Memory_Face(
            library, face->bytes.data(), static_cast<FT_Long>(face->bytes.size()), 0, &face->ft);
        if (error != 0 || face->ft == nullptr) {
            face->ft = nullptr;
            Log::Error("Font: '" + label + "' is not a font that can be read (FreeType error " +
                       std::to_string(error) + ")");
            return nullptr;
        }
        // Sizes and synthetic styles work on outlines, so bitmap-only fonts are refused. A zero
        // units_per_EM would make GetMetrics divide by zero.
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
        // HarfBuzz hands back an empty object rather than null when it cannot create a face, so
        // failure shows up here as a glyph count of zero.
        if (hb_face_get_glyph_count(face->hbFace) == 0) {
            Log::Error("Font: '" + label + "' has no glyphs");
            return nullptr;
        }
        return face;
    }

    // The value -2 means "not looked up yet", as distinct from -1, "no face has it". Must run
    // whenever the Normal face or the chain changes, or characters would keep face numbers worked
    // out from the old set.
    void ForgetCoverage() {
        asciiFace.fill(static_cast<int16_t>(-2));
        faceOf.clear();
    }

    // The fallback face k (1..), read on first use; null when its file cannot be used.
    Face* Fallback(int k) {
        // Face 0 also gives null here: callers handle the family themselves, and k - 1 would wrap
        // around.
        if (k < 1 || static_cast<size_t>(k) > chain.faces.size()) {
            return nullptr;
        }
        FallbackFace& f = chain.faces[static_cast<size_t>(k) - 1];
        if (!f.tried) {
            // Marked before the read, so a missing or broken file is reported once and not read
            // again for every character that tries it.
            f.tried = true;
            auto bytes = Files::ReadAll(f.path);
            if (!bytes) {
                Log::Error("Font: cannot read fallback face " + f.path.string());
            } else {
                f.face = OpenFace(std::move(*bytes), f.file);
            }
        }
        return f.face.get();
    }

    // For face 0, coverage is judged on the Normal face, whatever style is being drawn. For other
    // faces this may read the file. FreeType returns index 0 for a character the font does not
    // map.
    bool FaceHas(int k, char32_t cp) {
        Face* face = k == 0 ? faces[0].get() : Fallback(k);
        return face != nullptr && FT_Get_Char_Index(face->ft, static_cast<FT_ULong>(cp)) != 0;
    }

    // Walks the order of the first range holding cp, or the default order when none does, and
    // stops at the first face with a glyph. Files later in the order stay unread until a character
    // gets that far. A script's order replaces the default one, so the family is tried there only
    // if the list names it.
    int LookUpFace(char32_t cp) {
        const std::vector<uint16_t>* order = &chain.defaultOrder;
        for (const ScriptRange& range : chain.ranges) {
            if (cp >= range.first && cp <= range.last) {
                order = &chain.orders[range.script];
                break;
            }
        }
        for (uint16_t k : *order) {
            if (FaceHas(k, cp)) {
                return k;
            }
        }
        return -1;
    }

    int FaceFor(char32_t cp) {
        // With no chain there is one face to ask, so the answer is not cached.
        if (chain.faces.empty()) {
            return FaceHas(0, cp) ? 0 : -1;
        }
        if (cp < asciiFace.size()) {
            int16_t& slot = asciiFace[cp];
            // The -1 answer is cached as well, so a character no face covers does not walk the
            // chain again.
            if (slot == -2) {
                slot = static_cast<int16_t>(LookUpFace(cp));
            }
            return slot;
        }
        if (auto it = faceOf.find(cp); it != faceOf.end()) {
            return it->second;
        }
        const int k = LookUpFace(cp);
        faceOf.emplace(cp, static_cast<int16_t>(k));
        return k;
    }

    // Face per code point of codePoints into cpFaces (see the header for the rules).
    void AssignFaces() {
        const size_t n = codePoints.size();
        cpFaces.assign(n, 0);
        // The face of the next strong character after each position (-1: none).
        int nextStrong = -1;
        // Holds positions in codePoints, not face numbers. For a letter, a space and a Han
        // character it becomes 2, 2, -1.
        std::vector<int>& ahead = nextStrongScratch;
        ahead.assign(n, -1);
        kinds.resize(n);
        for (size_t i = n; i-- > 0;) {
            ahead[i] = nextStrong;
            kinds[i] = KindOf(codePoints[i].cp);
            if (kinds[i] == CharKind::Strong) {
                nextStrong = static_cast<int>(i);
            }
        }
        // A character no face covers goes to the family, whose missing glyph or hollow box then
        // shows for it.
        const auto own = [this](char32_t cp) {
            const int k = FaceFor(cp);
            return static_cast<uint16_t>(k < 0 ? 0 : k);
        };
        for (size_t i = 0; i < n; ++i) {
            const char32_t cp = codePoints[i].cp;
            switch (kinds[i]) {
                case CharKind::Strong:
                    cpFaces[i] = own(cp);
                    break;
                case CharKind::Mark:
                    // A mark keeps its base character's face even if that face lacks it, because
                    // splitting the run there would stop HarfBuzz from placing the mark on its
                    // base. At the start of the text there is no base, so it picks its own.
                    cpFaces[i] = i > 0 ? cpFaces[i - 1] : own(cp);
                    break;
                case CharKind::Neutral: {
                    // Staying with the left neighbour avoids needless run breaks. With a Latin
                    // letter on face 0, a space and a Han character on face 2, the space stays on
                    // 0 if the family has it, giving faces 0, 0, 2.
                    if (i > 0 && FaceHas(cpFaces[i - 1], cp)) {
                        cpFaces[i] = cpFaces[i - 1];
                        break;
                    }
                    // Next choice is the face of the following strong character, so an opening
                    // quote can share a run with the word it opens.
                    if (ahead[i] >= 0) {
                        const int k = FaceFor(codePoints[static_cast<size_t>(ahead[i])].cp);
                        if (k >= 0 && FaceHas(k, cp)) {
                            cpFaces[i] = static_cast<uint16_t>(k);
                            break;
                        }
                    }
                    cpFaces[i] = own(cp);
                    break;
                }
            }
        }
    }
    std::vector<int> nextStrongScratch;
    std::vector<CharKind> kinds;

    Resolved Resolve(FontStyle style, int face) {
        if (face > 0) {
            if (Face* fallback = Fallback(face)) {
                // A fallback entry is a single file without style variants, so bold and italic are
                // both synthesised. If the file cannot be used, the family's face for the style is
                // returned instead.
                return {fallback, IsBold(style), IsItalic(style)};
            }
        }
        return Resolve(style);
    }

    // Never returns a null face, since the Normal face is there for the whole life of a Font.
    // Synthetic flags are set just for what the chosen file lacks.
    Resolved Resolve(FontStyle style) const {
        const auto at = [this](FontStyle s) { return faces[static_cast<size_t>(s)].get(); };
        if (Face* own = at(style)) {
            return {own, false, false};
        }
        switch (style) {
            case FontStyle::BoldAndItalic:
                // With both files present, the real bold is slanted in preference to emboldening
                // the real italic.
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

    // The cached entries hold regions of the atlas, so the two must be emptied together. Pointers
    // handed out by GetGlyph end here.
    void ClearGlyphs() {
        glyphs.clear();
        atlas.Clear();
    }

    // A hollow box for characters the face cannot draw, when its own missing glyph is blank.
    void MakeMissingBox(int pixelSize, GlyphBitmap& out, std::vector<uint8_t>& pixels) const {
        // At 16 px the box is 8 by 11 with a 1 px stroke, starting 1 px right of the pen. The
        // minimum of 3 by 4 leaves a hole in the middle even at size 1. Since top equals the
        // height, the box stands on the baseline.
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
        // The FT_Face is shared by all sizes and keeps the last one set, so the size is set for
        // each glyph. A width of 0 means the same as the height.
        if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
            return false;
        }
        // Embedded bitmaps are skipped so that the slot holds an outline, which the slant and
        // emboldening below need.
        if (FT_Load_Glyph(ft, glyphIndex, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) {
            return false;
        }
        FT_GlyphSlot slot = ft->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            if (r.synthItalic) {
                FT_Matrix shear;
                shear.xx = 0x10000;
                // FreeType matrices are 16.16 fixed point: 0.2 becomes 13107 of 65536. The shear
                // leaves y alone, so points on the baseline stay put and higher ones move right.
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
        // A glyph without pixels, such as a space, is a success with zero size and not a failure.
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || out.width == 0 || out.height == 0) {
            out.width = out.height = 0;
            return true;
        }
        const int pitch = bitmap.pitch;
        const int absPitch = pitch < 0 ? -pitch : pitch;
        for (int row = 0; row < out.height; ++row) {
            // A negative pitch stores the bottom row first.
            const int srcRow = pitch >= 0 ? row : out.height - 1 - row;
            // FreeType may pad its rows, so they are copied one at a time into tightly packed
            // ones; GetGlyph gives the atlas the glyph width as the row stride.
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
    // The library has to exist before OpenFace can use it. On failure the pointer is set back to
    // null so that the Impl destructor does not try to close it.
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
    // The file name without its extension becomes the font's name, as used in log lines and by
    // faceName.
    return LoadFromMemory(std::move(*bytes), file.stem().string(), options);
}

namespace {
std::shared_ptr<Font>& DefaultSlot() {
    static std::shared_ptr<Font> font;
    return font;
}
// Kept apart from the slot because a null font can also mean that loading failed; Default does not
// repeat a failed attempt until ResetDefault.
bool& DefaultTried() {
    static bool tried = false;
    return tried;
}
}  // namespace

namespace {
// The faces of the package's default family: the "family" entry of Fonts/fallback.json
// ({"regular": file, "bold": file, "italic": file, "boldItalic": file}; plain file names in
// that folder), else the DejaVu Sans set. A style without a file is drawn synthetically.
std::array<std::string, 4> DefaultFamilyFiles(const std::filesystem::path& description) {
    // The order matches the faces array: regular, bold, italic, bold italic. Default relies on it
    // when it pairs entries 1 to 3 with styles.
    std::array<std::string, 4> files = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                        "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
    auto text = Files::ReadText(description);
    if (!text) {
        return files;
    }
    // The last argument turns off exceptions, so malformed text yields a discarded value that the
    // next test catches.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("family")) {
        return files;
    }
    const nlohmann::json& family = doc["family"];
    const char* keys[4] = {"regular", "bold", "italic", "boldItalic"};
    // Collected separately so that a bad entry drops the whole named family; a mix of two families
    // is not returned. Styles that are simply absent stay empty strings, which Default skips.
    std::array<std::string, 4> named;
    for (size_t i = 0; i < 4; ++i) {
        if (!family.is_object() || !family.contains(keys[i])) {
            continue;
        }
        const nlohmann::json& v = family[keys[i]];
        if (!v.is_string() || !IsPlainFileName(v.get<std::string>())) {
            Log::Error(std::string("Font: the default family's '") + keys[i] +
                       "' is not a plain file name; DejaVu Sans is used");
            return files;
        }
        named[i] = v.get<std::string>();
    }
    if (named[0].empty()) {
        Log::Error("Font: the default family names no 'regular' face; DejaVu Sans is used");
        return files;
    }
    return named;
}
}  // namespace

// Loads on the first call and returns the same font afterwards; the result is null when neither
// the named family nor DejaVu Sans can be read. Missing style files are not fatal, as Resolve
// synthesises them.
std::shared_ptr<Font> Font::Default() {
    if (!DefaultTried()) {
        DefaultTried() = true;
        const std::filesystem::path folder = Paths::PackagePath() / "Fonts";
        std::array<std::string, 4> files = DefaultFamilyFiles(folder / "fallback.json");
        DefaultSlot() = LoadFromFile(folder / files[0]);
        // The retry is skipped when the file that failed was DejaVu Sans itself.
        if (!DefaultSlot() && files[0] != "DejaVuSans.ttf") {
            // A missing family file must not leave the game without text.
            files = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                     "DejaVuSans-BoldOblique.ttf"};
            DefaultSlot() = LoadFromFile(folder / files[0]);
        }
        if (DefaultSlot()) {
            const FontStyle styles[3] = {FontStyle::Bold, FontStyle::Italic,
                                         FontStyle::BoldAndItalic};
            for (size_t i = 1; i < 4; ++i) {
                if (!files[i].empty()) {
                    DefaultSlot()->SetStyleFaceFromFile(styles[i - 1], folder / files[i]);
                }
            }
            // Without the list the family still draws what it covers.
            DefaultSlot()->LoadFallbackChain(folder / "fallback.json", files[0]);
        }
    }
    return DefaultSlot();
}

// Fonts already handed out stay alive through their shared_ptr. The next Default call reads the
// files again and may give a different object.
void Font::ResetDefault() {
    DefaultSlot().reset();
    DefaultTried() = false;
}

// A face that cannot be opened leaves the font as it was. On success, glyph indices shaped earlier
// for this style belong to the replaced file, so text has to be shaped again.
bool Font::SetStyleFace(FontStyle style, std::vector<uint8_t> bytes) {
    auto face = m_impl->OpenFace(std::move(bytes), m_impl->name);
    if (!face) {
        return false;
    }
    m_impl->faces[static_cast<size_t>(style)] = std::move(face);
    // Coverage is judged on the Normal face alone, so changing another style does not affect it.
    if (style == FontStyle::Normal) {
        m_impl->ForgetCoverage();
    }
    // Cache keys hold the style but not the file, so old bitmaps would otherwise be found under
    // the same keys.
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

// Everything is parsed into a local chain and moved into the font at the very end, so a list
// refused at any step leaves the current chain in use. The fallback files themselves are not
// opened here; a missing one is noticed when a character needs it.
bool Font::SetFallbackChain(std::string_view json, const std::filesystem::path& folder,
                            std::string_view familyFile) {
    const auto fail = [this](const std::string& why) {
        Log::Error("Font: '" + m_impl->name + "' fallback list not used: " + why);
        return false;
    };
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return fail("not a JSON object");
    }
    FallbackChain chain;
    // Shared by all lists, so a file named in several of them has one index and is opened once.
    std::unordered_map<std::string, uint16_t> indexOf;
    std::string error;
    // A list of file names as face indices; the family's own file is face 0.
    const auto readOrder = [&](const nlohmann::json& list, const std::string& what,
                               std::vector<uint16_t>& out) {
        if (!list.is_array()) {
            error = what + " is not a list of file names";
            return false;
        }
        for (const auto& entry : list) {
            if (!entry.is_string() || !IsPlainFileName(entry.get<std::string>())) {
                error = what + " holds an entry that is not a plain file name";
                return false;
            }
            const std::string file = entry.get<std::string>();
            uint16_t k = 0;
            // With family A.ttf, a default list of A.ttf, B.ttf and a script list of C.ttf, B.ttf,
            // the orders become 0, 1 and 2, 1.
            if (file != familyFile) {
                auto it = indexOf.find(file);
                if (it == indexOf.end()) {
                    if (chain.faces.size() >= kMaxFallbackFaces) {
                        error = "more than " + std::to_string(kMaxFallbackFaces) + " faces";
                        return false;
                    }
                    FallbackFace face;
                    face.file = file;
                    face.path = folder / file;
                    chain.faces.push_back(std::move(face));
                    // The index is taken after the push, which makes it one-based as Fallback
                    // expects; the first file gets 1.
                    it = indexOf.emplace(file, static_cast<uint16_t>(chain.faces.size())).first;
                }
                k = it->second;
            }
            // A repeated name keeps its first position, since asking the same face twice cannot
            // change the answer.
            if (std::find(out.begin(), out.end(), k) == out.end()) {
                out.push_back(k);
            }
        }
        return true;
    };
    if (!doc.contains("default") || !readOrder(doc["default"], "'default'", chain.defaultOrder)) {
        // An empty error means readOrder was not reached because the key is missing.
        return fail(error.empty() ? "no 'default' list" : error);
    }
    std::unordered_map<std::string, size_t> scriptIndex;
    if (doc.contains("scripts")) {
        if (!doc["scripts"].is_object()) {
            return fail("'scripts' is not an object");
        }
        for (const auto& [script, list] : doc["scripts"].items()) {
            std::vector<uint16_t> order;
            if (!readOrder(list, "script '" + script + "'", order)) {
                return fail(error);
            }
            // Recorded before the push, so the size equals the position the list is about to take
            // in orders.
            scriptIndex.emplace(script, chain.orders.size());
            chain.orders.push_back(std::move(order));
        }
    }
    if (doc.contains("ranges")) {
        if (!doc["ranges"].is_array()) {
            return fail("'ranges' is not a list");
        }
        for (const auto& range : doc["ranges"]) {
            // The unsigned test also turns away negative and fractional numbers. Each contains
            // check precedes the access because operator[] on a const object needs the key to
            // exist.
            if (!range.is_object() || !range.contains("script") || !range["script"].is_string() ||
                !range.contains("first") || !range["first"].is_number_unsigned() ||
                !range.contains("last") || !range["last"].is_number_unsigned()) {
                return fail("a range needs 'script', 'first' and 'last'");
            }
            const auto script = scriptIndex.find(range["script"].get<std::string>());
            if (script == scriptIndex.end()) {
                return fail("a range names the unknown script '" +
                            range["script"].get<std::string>() + "'");
            }
            // Read as 64 bits so that a huge value fails the limit test instead of wrapping into a
            // valid code point when narrowed.
            const uint64_t first = range["first"].get<uint64_t>();
            const uint64_t last = range["last"].get<uint64_t>();
            if (first > last || last > 0x10FFFF) {
                return fail("a range is not a code point interval");
            }
            chain.ranges.push_back(
                {static_cast<char32_t>(first), static_cast<char32_t>(last), script->second});
        }
    }
    // Destroys the old fallback faces. Face numbers from earlier Shape calls refer to the old
    // chain, so text must be shaped again.
    m_impl->chain = std::move(chain);
    m_impl->ForgetCoverage();
    m_impl->ClearGlyphs();
    return true;
}

bool Font::LoadFallbackChain(const std::filesystem::path& jsonFile, std::string_view familyFile) {
    const auto text = Files::ReadText(jsonFile);
    if (!text) {
        Log::Error("Font: cannot read " + jsonFile.string());
        return false;
    }
    return SetFallbackChain(*text, jsonFile.parent_path(), familyFile);
}

// Counts list entries whether or not their files have been read; the family is one face, with its
// styles included.
int Font::faceCount() const {
    return 1 + static_cast<int>(m_impl->chain.faces.size());
}

bool Font::IsFaceLoaded(int face) const {
    if (face == 0) {
        return true;
    }
    if (face < 0 || face >= faceCount()) {
        return false;
    }
    // Reports whether the file has been attempted, so a failed read gives true as well. Asking
    // does not itself read the file.
    return m_impl->chain.faces[static_cast<size_t>(face) - 1].tried;
}

std::string Font::faceName(int face) const {
    // Face 0 and numbers out of range both give the family's name.
    if (face <= 0 || face >= faceCount()) {
        return m_impl->name;
    }
    return m_impl->chain.faces[static_cast<size_t>(face) - 1].file;
}

int Font::FaceForCharacter(char32_t ch) const {
    return m_impl->FaceFor(ch);
}

FontMetrics Font::GetMetrics(int pixelSize, FontStyle style) const {
    // Metrics come from the family's face for the style, so a fallback character in a line does
    // not change its height.
    const Resolved r = m_impl->Resolve(style);
    const float scale = static_cast<float>(ClampSize(pixelSize)) / r.face->unitsPerEm;
    FontMetrics m;
    m.ascender = r.face->ft->ascender * scale;
    m.descender = r.face->ft->descender * scale;
    m.lineHeight = r.face->ft->height * scale;
    // Some fonts give no line height. The descender is negative below the baseline, so subtracting
    // adds: an ascender of 16 and a descender of -4 give 20.
    if (m.lineHeight <= 0) {
        m.lineHeight = m.ascender - m.descender;
    }
    return m;
}

bool Font::HasCharacter(char32_t ch) const {
    return m_impl->FaceFor(ch) >= 0;
}

float Font::SyntheticBoldAdvance(int pixelSize, FontStyle style, int face) const {
    if (!m_impl->Resolve(style, face).synthBold) {
        return 0;
    }
    // Rounded to 1/64 pixel just as Rasterise rounds its strength: 16 px gives 42.67, so 43 / 64 =
    // 0.671875 in both.
    return static_cast<float>(std::lround(ClampSize(pixelSize) * 64.0 / 24.0)) / 64.0f;
}

std::vector<ShapedGlyph> Font::Shape(std::string_view utf8, int pixelSize, FontStyle style,
                                     ShapeOptions options) const {
    std::vector<ShapedGlyph> out;
    Shape(utf8, pixelSize, style, options, out);
    return out;
}

void Font::Shape(std::string_view utf8, int pixelSize, FontStyle style, ShapeOptions options,
                 std::vector<ShapedGlyph>& out) const {
    out.clear();
    if (utf8.empty()) {
        return;
    }
    const int size = ClampSize(pixelSize);
    Impl& impl = *m_impl;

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

    if (impl.shapeBuffer == nullptr) {
        impl.shapeBuffer = hb_buffer_create();
    }
    hb_buffer_t* buffer = impl.shapeBuffer;
    // Shapes bytes [begin, end) on one face; the rest of the text is context, so clusters stay
    // byte offsets into the whole text.
    const auto shapeRun = [&](size_t begin, size_t end, int face) {
        const Resolved r = impl.Resolve(style, face);
        // The scale is size in 1/64 pixel units, hence the division by 64 below. It is set for
        // each run because the hb_font is shared by all sizes.
        hb_font_set_scale(r.face->hbFont, size * 64, size * 64);
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()),
                           static_cast<unsigned>(begin), static_cast<int>(end - begin));
        // Fills in script, direction and language from the run's own text; clearing the buffer
        // first keeps the previous run's values out.
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(r.face->hbFont, buffer, features.data(), static_cast<unsigned>(features.size()));
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        const float extra = SyntheticBoldAdvance(size, style, face);
        out.reserve(out.size() + count);
        for (unsigned i = 0; i < count; ++i) {
            ShapedGlyph g;
            g.glyphIndex = infos[i].codepoint;
            g.face = static_cast<uint16_t>(face);
            g.cluster = infos[i].cluster;
            g.xAdvance = positions[i].x_advance / 64.0f;
            // Glyphs without an advance, such as combining marks, must stay at zero or they would
            // push the following text along.
            if (g.xAdvance != 0) {
                g.xAdvance += extra;
            }
            g.xOffset = positions[i].x_offset / 64.0f;
            g.yOffset = positions[i].y_offset / 64.0f;
            out.push_back(g);
        }
    };

    // ASCII the family draws in full needs no splitting (the common case of game labels).
    bool familyOnly = true;
    if (!impl.chain.faces.empty()) {
        for (const char c : utf8) {
            const auto b = static_cast<unsigned char>(c);
            // A result of -1 leaves the fast path too, and AssignFaces then settles the character.
            if (b >= 0x80 || impl.FaceFor(b) != 0) {
                familyOnly = false;
                break;
            }
        }
    }
    if (familyOnly) {
        shapeRun(0, utf8.size(), 0);
    } else {
        DecodeUtf8(utf8, impl.codePoints);
        impl.AssignFaces();
        size_t first = 0;
        // Runs one step past the end to close the last run. Faces 0, 0, 2 give a run of code
        // points 0 to 1 at i = 2 and one of code point 2 at i = 3.
        for (size_t i = 1; i <= impl.codePoints.size(); ++i) {
            if (i == impl.codePoints.size() || impl.cpFaces[i] != impl.cpFaces[first]) {
                shapeRun(impl.codePoints[first].begin, impl.codePoints[i - 1].end,
                         impl.cpFaces[first]);
                first = i;
            }
        }
    }
    hb_buffer_clear_contents(buffer);
}

// The pointer belongs to the glyph cache and survives later insertions, but ends when the cache is
// cleared: by SetStyleFace, SetFallbackChain or a later GetGlyph that finds the atlas full. Null
// means the bitmap could not be placed in the atlas; a blank glyph is a non-null entry without
// hasBitmap.
const GlyphBitmap* Font::GetGlyph(uint32_t glyphIndex, int pixelSize, FontStyle style, int face) {
    const int size = ClampSize(pixelSize);
    if (face < 0 || face >= faceCount() || (face > 0 && m_impl->Fallback(face) == nullptr)) {
        // A face that cannot be read has nothing to draw but the family's box.
        face = 0;
        // A glyph index has meaning just within its own face, so it cannot be carried over to the
        // family.
        glyphIndex = 0;
    }
    const uint64_t key = GlyphKey(glyphIndex, size, style, face);
    if (auto it = m_impl->glyphs.find(key); it != m_impl->glyphs.end()) {
        return &it->second;
    }
    const Resolved r = m_impl->Resolve(style, face);
    GlyphBitmap glyph;
    if (!m_impl->Rasterise(r, glyphIndex, size, glyph)) {
        glyph = GlyphBitmap{};
    }
    // The box stands in for the missing glyph alone. Other blank glyphs, such as a space, stay
    // blank and are cached without a region.
    if (glyphIndex == 0 && (glyph.width == 0 || glyph.height == 0)) {
        m_impl->MakeMissingBox(size, glyph, m_impl->scratch);
    }
    if (glyph.width > 0 && glyph.height > 0) {
        auto region =
            m_impl->atlas.Add(glyph.width, glyph.height, m_impl->scratch.data(), glyph.width);
        if (!region) {
            // Tells a glyph that can never fit from a full atlas. With 512 px pages and a padding
            // of 1, the limit would be 510 px either way; clearing the atlas would not help beyond
            // that.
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
            // Clearing leaves scratch untouched, so the same pixels can be added again without
            // rasterising. Regions copied from earlier glyphs no longer hold, so users must fetch
            // those glyphs again.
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
