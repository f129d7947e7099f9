#pragma once
// Lays out a label's text inside its rectangle and produces quads for a mesh.
//
// Coordinates: the rectangle's own space, y up (the canvas passes the element's local
// rectangle; with scaleFactor s the glyphs are rasterised at fontSize * s pixels and every
// position is divided by s again, so text stays sharp on a scaled canvas).
//
// Layout rules:
// - "\n" starts a new line; "\r" is dropped and a tab counts as a space.
// - Wrap: a line breaks at the last break opportunity that keeps it within the rectangle's
//   width (LineBreak.h: after spaces, after hyphens, between Chinese and Japanese characters,
//   between Thai words; never inside a Korean word); the spaces at a break are dropped. A word
//   wider than the rectangle is broken between characters (at least one character per line).
// - A line is lineHeight * lineSpacing below the one above; the block is as tall as the first
//   line's height plus the advances of the others. Truncate keeps only the lines that fit the
//   rectangle's height in full (none when even the first does not fit).
// - Alignment places each line left, centred or right by its width without trailing spaces,
//   and the block top, middle or bottom; line starts and baselines sit on whole pixels.
// - Best fit takes the largest size from resizeTextMinSize to resizeTextMaxSize at which the
//   text fits the rectangle (width and height) without breaking a word, found by bisection;
//   the smallest when none fits. fontSize is not used then. Only measuring happens while
//   searching: glyphs are rasterised for the chosen size alone.
// - Rich text: see RichText.h. A tag colour replaces the label colour for its characters; a
//   size tag sets its characters' size (not changed by best fit), and a line is as tall as its
//   tallest run.
// - Characters the font's own faces lack are drawn from its fallback chain (see Font.h); line
//   heights and baselines still come from the font's own metrics.
//
// The mesh: four vertices per drawn glyph (bottom-left, top-left, top-right, bottom-right;
// triangles 0-1-2 and 2-3-0), UVs into the font atlas page named by each vertex, colour per
// quad, tangent zero. The optional meshModifier then may rewrite, drop or add vertices; a
// trailing partial quad it leaves is dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/text/Font.h"
#include "engine/text/TextAnchor.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv;
    Vector4 tangent;
    int page = 0;  // atlas page the UVs refer to
};

using TextMeshModifier = std::function<void(std::vector<TextVertex>&)>;

struct TextSettings {
    std::shared_ptr<Font> font;  // none: nothing is drawn and every size is 0
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::White();
    float lineSpacing = 1;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    Rect rect;  // where the text goes, y up
    float scaleFactor = 1;
    bool kerning = true;
    bool ligatures = false;
    TextMeshModifier meshModifier;
};

struct TextLineInfo {
    size_t startChar = 0;  // byte offset of the line's first character in the text without tags
    float top = 0;         // y of the line's top edge
    float height = 0;
    float width = 0;  // without trailing spaces
};

struct TextMesh {
    std::vector<TextVertex> vertices;
    std::vector<TextLineInfo> lines;  // the lines shown
    int fontSize = 0;                 // the size used (after best fit)
    Rect textBounds;                  // the laid-out block (lines shown) in rect space
    bool truncated = false;           // lines were dropped to fit the height
    uint64_t atlasGeneration = 0;     // rebuild when font->atlas().generation() differs

    size_t quadCount() const { return vertices.size() / 4; }
    // Triangle indices for quadCount() quads in the vertex order above.
    std::vector<uint32_t> Indices() const;
};

class TextGenerator {
public:
    static TextMesh Generate(std::string_view text, const TextSettings& settings);
    // The same into `mesh`, whose arrays keep their storage (labels laid out again and again).
    static void Generate(std::string_view text, const TextSettings& settings, TextMesh& mesh);

    // Width of the text on one line per "\n" (no wrapping, no best fit, at fontSize).
    static float GetPreferredWidth(std::string_view text, const TextSettings& settings);
    // Height of the text wrapped at settings.rect.width (no wrap when it is 0 or wrapping is
    // off; no best fit, no truncation, at fontSize).
    static float GetPreferredHeight(std::string_view text, const TextSettings& settings);

    // The size best fit picks for the rectangle (fontSize when best fit is off).
    static int ResolveFontSize(std::string_view text, const TextSettings& settings);
};

}  // namespace engine
