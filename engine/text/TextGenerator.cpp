/*
 * Lays out styled text and builds its mesh of textured quads, and answers how large a text would
 * be. The markup is parsed into runs, the runs are shaped into one flat list of items, the items
 * are cut into lines, and the lines get metrics from the pixel sizes found in them. Measuring, the
 * best-fit search and mesh building share this path, and the search repeats it for each size it
 * tries. The working arrays live in a leased scratch set, so a layout reference holds only until
 * the next layout on that set. Layout runs in scaled pixels with y pointing up; positions and
 * measures are divided by the scale on the way out.
 */
#include "engine/text/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/text/LineBreak.h"
#include "engine/text/RichText.h"

namespace engine {

namespace {

// Slack in pixels for comparing summed floats. A rectangle made exactly as wide as the text's
// preferred width could otherwise wrap because of rounding.
constexpr float kEpsilon = 1e-3f;

// One shaped glyph, or the end of a line ("\n").
struct Item {
    uint32_t glyph = 0;
    uint16_t face = 0;  // face of the font's fallback chain that drew the glyph
    float advance = 0;
    float xOffset = 0;
    float yOffset = 0;
    FontStyle style = FontStyle::Normal;
    Color32 color;
    int px = 0;  // pixel size of its run
    // Byte offset of the glyph's cluster in the tagless text. Glyphs of one cluster share it, and
    // line breaking compares neighbours by it to keep a cluster together.
    size_t textOffset = 0;
    bool space = false;
    bool newline = false;
    bool breakBefore = false;  // a line may start at this glyph
};

// Lines follow each other without gaps: one line's last is the next one's first. A "\n" item
// belongs to the line it ends.
struct Line {
    size_t first = 0;  // items [first, last)
    size_t last = 0;
    float width = 0;  // without trailing spaces
    // A byte offset into the tagless text, not a count of characters.
    size_t startChar = 0;
    // Vertical metrics of the line's tallest run (the label's size for an empty line).
    float height = 0;
    float ascender = 0;
    float descender = 0;
};

struct Layout {
    std::vector<Item> items;
    std::vector<Line> lines;
    // Set when a word was wider than the wrap width and had to be placed cluster by cluster; the
    // best-fit search rejects such a size.
    bool hardBroken = false;
    float maxWidth = 0;
};

// In scaled pixels. x and baseline are whole numbers, while top may carry a fraction from the line
// spacing.
struct PlacedLine {
    float x = 0;
    float top = 0;
    float baseline = 0;
};

// The working arrays of one layout. One set is kept per thread (layout is not bound to one
// thread) and only emptied between texts, so a label laid out again allocates nothing once its
// arrays have grown to its size.
struct Scratch {
    StyledText styled;
    Layout layout;
    std::vector<ShapedGlyph> glyphs;
    std::vector<size_t> breaks;
    std::vector<std::pair<int, FontMetrics>> metrics;  // per pixel size met
    std::vector<PlacedLine> placed;
    // One entry per quad, in step with the mesh's vertices: entry q holds the atlas generation at
    // the time vertices q * 4 to q * 4 + 3 were made.
    std::vector<uint64_t> quadGeneration;
    bool inUse = false;
};

// The thread's scratch, or a fresh one when a layout starts inside another (a mesh modifier
// or a log handler that measures text).
class ScratchLease {
public:
    ScratchLease() {
        static thread_local Scratch shared;
        if (shared.inUse) {
            m_own = std::make_unique<Scratch>();
            m_scratch = m_own.get();
        } else {
            m_scratch = &shared;
        }
        m_scratch->inUse = true;
    }
    // Clearing the flag here covers early returns and exceptions too. The body runs before m_own
    // is destroyed, so m_scratch still points to a live set.
    ~ScratchLease() { m_scratch->inUse = false; }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;

    Scratch& operator*() const { return *m_scratch; }

private:
    // Not an owner: it points to the thread's set or to the one held by m_own.
    Scratch* m_scratch = nullptr;
    std::unique_ptr<Scratch> m_own;
};

// Rounds to the nearest whole pixel, halves upward: size 15 at scale 1.5 is 22.5 and gives 23. The
// lower clamp keeps tiny scales from reaching size 0.
int PixelSize(int size, float scale) {
    const float s = scale > 0 ? scale : 1.0f;
    return std::clamp(static_cast<int>(std::lround(size * s)), 1, Font::kMaxPixelSize);
}

// The result is above zero for a zero or negative setting too, so callers can divide by it.
float Scale(const TextSettings& settings) {
    return settings.scaleFactor > 0 ? settings.scaleFactor : 1.0f;
}

// The returned reference points into the scratch set and is overwritten by the next Prepare on the
// same set.
const StyledText& Prepare(std::string_view text, const TextSettings& settings, Scratch& scratch) {
    StyledText& styled = scratch.styled;
    RichText::Parse(text, settings.fontStyle, Color32::FromColor(settings.color), settings.richText,
                    styled);
    // One byte replaces one byte, so the run offsets stay valid. Tabs thereby also count as spaces
    // when lines are broken.
    std::replace(styled.text.begin(), styled.text.end(), '\t', ' ');
    return styled;
}

// Shapes each run in pieces cut at line ends, so no shaping reaches across a run border or a line
// end. Runs with a size of their own ignore the base pixel size, which is why a best-fit search
// does not shrink them.
void ShapeAll(const StyledText& styled, const Font& font, int basePixelSize, float scale,
              const ShapeOptions& options, Scratch& scratch) {
    std::vector<Item>& items = scratch.layout.items;
    items.clear();
    items.reserve(styled.text.size() + 1);
    const std::string_view text = styled.text;
    for (const TextRun& run : styled.runs) {
        const int pixelSize = run.size > 0 ? PixelSize(run.size, scale) : basePixelSize;
        size_t pieceStart = run.begin;
        // When a line end is the run's last byte, pieceStart reaches run.end; one empty piece is
        // then handled and the check below leaves the loop.
        while (pieceStart <= run.end) {
            size_t pieceEnd = pieceStart;
            while (pieceEnd < run.end && text[pieceEnd] != '\n' && text[pieceEnd] != '\r') {
                ++pieceEnd;
            }
            const std::string_view piece = text.substr(pieceStart, pieceEnd - pieceStart);
            font.Shape(piece, pixelSize, run.style, options, scratch.glyphs);
            for (const ShapedGlyph& g : scratch.glyphs) {
                Item item;
                item.glyph = g.glyphIndex;
                item.face = g.face;
                item.advance = g.xAdvance;
                item.xOffset = g.xOffset;
                item.yOffset = g.yOffset;
                item.style = run.style;
                item.color = run.color;
                item.px = pixelSize;
                // The cluster counts from the start of the piece; adding pieceStart makes it an
                // offset into the whole text, as break offsets are.
                item.textOffset = pieceStart + g.cluster;
                item.space = item.textOffset < text.size() && text[item.textOffset] == ' ';
                items.push_back(item);
            }
            if (pieceEnd >= run.end) {
                break;
            }
            // '\r' ends a piece but adds no item, so "\r\n" makes one line end. The "\n" item
            // keeps its run's pixel size, which gives a blank line its height.
            if (text[pieceEnd] == '\n') {
                Item item;
                item.newline = true;
                item.px = pixelSize;
                item.textOffset = pieceEnd;
                items.push_back(item);
            }
            pieceStart = pieceEnd + 1;
        }
    }
}

// Marks the glyphs a line may start at: the first glyph of a cluster at a break opportunity.
void MarkBreaks(std::vector<Item>& items, std::string_view text, std::vector<size_t>& breaks) {
    LineBreak::Opportunities(text, breaks);
    for (size_t k = 0; k < items.size(); ++k) {
        const size_t offset = items[k].textOffset;
        // The break list is ascending, as the binary search requires. Later glyphs of the same
        // cluster stay unmarked, so a line cannot start inside it.
        items[k].breakBefore = (k == 0 || items[k - 1].textOffset != offset) &&
                               std::binary_search(breaks.begin(), breaks.end(), offset);
    }
}

// Greedy line breaking; wrapWidth <= 0 breaks only at "\n".
void BreakLines(Layout& layout, float wrapWidth, size_t textSize) {
    // Spaces add to lineWidth only, and a word then copies lineWidth into line.width; inner spaces
    // are thus counted and trailing ones are not. With a wrap width of 100, words of 60 and 50 and
    // a space of 5, the second word would reach 115, so the first line closes with width 60 and
    // the word starts the next line at 0.
    const std::vector<Item>& items = layout.items;
    layout.lines.clear();
    layout.hardBroken = false;
    layout.maxWidth = 0;
    // Empty text has no lines. Text that has bytes but gave no items still gets one empty line
    // from the last call below.
    if (items.empty() && textSize == 0) {
        return;
    }
    const bool wrap = wrapWidth > 0;

    Line line;
    float lineWidth = 0;  // everything placed so far, inner and trailing spaces included
    bool hasContent = false;
    const auto startOf = [&](size_t index) {
        return index < items.size() ? items[index].textOffset : textSize;
    };
    // Closes the current line before item `last` and starts the next one there, resetting the
    // running width. Past the final item, the new line's startChar is the text's length.
    const auto finish = [&](size_t last) {
        line.last = last;
        layout.maxWidth = std::max(layout.maxWidth, line.width);
        layout.lines.push_back(line);
        line = Line{};
        line.first = last;
        line.startChar = startOf(last);
        lineWidth = 0;
        hasContent = false;
    };
    line.startChar = startOf(0);

    size_t i = 0;
    while (i < items.size()) {
        const Item& item = items[i];
        if (item.newline) {
            finish(i + 1);
            ++i;
            continue;
        }
        if (item.space) {
            lineWidth += item.advance;
            ++i;
            continue;
        }
        // A word runs to the next space, line end or break opportunity.
        size_t end = i;
        float wordWidth = 0;
        // The first item is let through even when it carries a break mark; without that exception
        // the loop would stop at once and i would not move on.
        while (end < items.size() && !items[end].space && !items[end].newline &&
               (end == i || !items[end].breakBefore)) {
            wordWidth += items[end].advance;
            ++end;
        }
        // Without a word on the line there is nothing to wrap away from, so a word that is too
        // wide does not leave an empty line before it.
        if (wrap && hasContent && lineWidth + wordWidth > wrapWidth + kEpsilon) {
            // The spaces before the word stay behind as the old line's trailing spaces.
            finish(i);
        }
        // Reached with the word already on a line without other words, so moving it would not help
        // and it is split between clusters.
        if (wrap && lineWidth + wordWidth > wrapWidth + kEpsilon) {
            layout.hardBroken = true;
            for (size_t k = i; k < end; ++k) {
                // The test for line.first comes first, so the item before the list's start is not
                // read. The same bound below puts at least one item on each line, even when the
                // wrap width is narrower than a glyph. With glyphs of 10 and a width of 25, the
                // third would reach 30 and starts a new line.
                const bool newCluster =
                    k == line.first || items[k].textOffset != items[k - 1].textOffset;
                if (k > line.first && newCluster &&
                    lineWidth + items[k].advance > wrapWidth + kEpsilon) {
                    finish(k);
                }
                lineWidth += items[k].advance;
                line.width = lineWidth;
                hasContent = true;
            }
        } else {
            lineWidth += wordWidth;
            line.width = lineWidth;
            hasContent = true;
        }
        i = end;
    }
    // The line still open is closed here, so text ending in "\n" gets one more, empty line.
    finish(items.size());
}

// Lays out into scratch.layout (the previous layout there is replaced).
const Layout& LayoutAt(const StyledText& styled, const TextSettings& settings, int pixelSize,
                       float wrapWidth, Scratch& scratch) {
    Layout& layout = scratch.layout;
    const float scale = Scale(settings);
    ShapeAll(styled, *settings.font, pixelSize, scale,
             ShapeOptions{settings.kerning, settings.ligatures}, scratch);
    // Without wrapping the break marks change no line, so the search for opportunities is skipped.
    if (wrapWidth > 0) {
        MarkBreaks(layout.items, styled.text, scratch.breaks);
    }
    BreakLines(layout, wrapWidth, styled.text.size());
    // Metrics per pixel size met; a label rarely has more than two or three.
    std::vector<std::pair<int, FontMetrics>>& known = scratch.metrics;
    // The scratch set outlives this call, while the cached metrics hold only for this font and
    // style.
    known.clear();
    // Returns a copy, so a later emplace_back that moves the vector's storage cannot invalidate a
    // result.
    const auto metricsAt = [&](int px) {
        for (const auto& [size, m] : known) {
            if (size == px) {
                return m;
            }
        }
        known.emplace_back(px, settings.font->GetMetrics(px, settings.fontStyle));
        return known.back().second;
    };
    for (Line& line : layout.lines) {
        bool any = false;
        for (size_t k = line.first; k < line.last; ++k) {
            const int px = layout.items[k].px;
            // Only a change of pixel size needs a lookup; a line's first item is looked up
            // regardless of its neighbour.
            if (k > line.first && px == layout.items[k - 1].px) {
                continue;
            }
            const FontMetrics m = metricsAt(px);
            line.height = any ? std::max(line.height, m.lineHeight) : m.lineHeight;
            line.ascender = any ? std::max(line.ascender, m.ascender) : m.ascender;
            // Descenders point down as negative numbers, so the deepest is the minimum.
            line.descender = any ? std::min(line.descender, m.descender) : m.descender;
            any = true;
        }
        // Only a line without items gets here, such as the one after a final "\n"; a blank line in
        // the middle has its "\n" item to take a size from.
        if (!any) {
            const FontMetrics m = metricsAt(pixelSize);
            line.height = m.lineHeight;
            line.ascender = m.ascender;
            line.descender = m.descender;
        }
    }
    return layout;
}

// Each line but the last advances by its height times the spacing; the last adds its height.
float BlockHeight(const std::vector<Line>& lines, size_t lineCount, float lineSpacing) {
    if (lineCount == 0) {
        return 0;
    }
    // Three lines of height 20 at spacing 1.5 give 30 + 30 + 20 = 80.
    float h = 0;
    for (size_t l = 0; l + 1 < lineCount; ++l) {
        h += lines[l].height * lineSpacing;
    }
    // A negative spacing could push the sum below zero, hence the floor.
    return std::max(0.0f, h + lines[lineCount - 1].height);
}

// Returns 0 for no wrapping, the value the line breaker reads that way; a rectangle without width
// therefore does not wrap either.
float WrapWidth(const TextSettings& settings, float scale) {
    if (settings.horizontalOverflow != HorizontalWrapMode::Wrap || settings.rect.width <= 0) {
        return 0;
    }
    return settings.rect.width * scale;
}

// Runs a whole layout at the trial size and replaces the one in scratch. The styled text is a
// separate member and survives, so it is parsed once for the whole search.
bool Fits(const StyledText& styled, const TextSettings& settings, int size, Scratch& scratch) {
    const float scale = Scale(settings);
    const int px = PixelSize(size, scale);
    const float wrapWidth = WrapWidth(settings, scale);
    const Layout& layout = LayoutAt(styled, settings, px, wrapWidth, scratch);
    if (layout.hardBroken) {
        return false;
    }
    // Catches lines that are too long when wrapping is off, where hardBroken stays false.
    if (layout.maxWidth > settings.rect.width * scale + kEpsilon) {
        return false;
    }
    return BlockHeight(layout.lines, layout.lines.size(), settings.lineSpacing) <=
           settings.rect.height * scale + kEpsilon;
}

// Returns a size in the label's units, before scaling. The search takes it that when one size
// fits, the smaller ones fit too.
int ResolveSize(const StyledText& styled, const TextSettings& settings, Scratch& scratch) {
    if (!settings.resizeTextForBestFit) {
        return std::max(1, settings.fontSize);
    }
    // A minimum above the maximum collapses the range to the maximum: 30 and 20 give 20 for both
    // ends.
    const int low = std::max(1, std::min(settings.resizeTextMinSize, settings.resizeTextMaxSize));
    const int high = std::max(low, settings.resizeTextMaxSize);
    // The largest size is tried first, so text with enough room costs a single trial layout.
    if (Fits(styled, settings, high, scratch)) {
        return high;
    }
    // The lowest size is the answer when nothing larger fits, without being tested itself; text
    // may still overflow at it. For a range of 10 to 40 the search covers 11 to 39 and starts at
    // 25.
    int best = low;
    int lo = low + 1;
    int hi = high - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (Fits(styled, settings, mid, scratch)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace

// Each quad becomes two triangles that share the diagonal from corner 0 to corner 2. Quad 1 gives
// 4, 5, 6, 6, 7, 4.
std::vector<uint32_t> TextMesh::Indices() const {
    std::vector<uint32_t> indices;
    const size_t quads = quadCount();
    indices.reserve(quads * 6);
    for (size_t q = 0; q < quads; ++q) {
        const auto base = static_cast<uint32_t>(q * 4);
        for (uint32_t offset : {0u, 1u, 2u, 2u, 3u, 0u}) {
            indices.push_back(base + offset);
        }
    }
    return indices;
}

int TextGenerator::ResolveFontSize(std::string_view text, const TextSettings& settings) {
    if (!settings.font) {
        return std::max(1, settings.fontSize);
    }
    // The lease must outlive the styled text and layout made from it, since both are references
    // into its set.
    const ScratchLease scratch;
    return ResolveSize(Prepare(text, settings, *scratch), settings, *scratch);
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextSettings& settings) {
    if (!settings.font) {
        return 0;
    }
    const float scale = Scale(settings);
    const ScratchLease scratch;
    // A wrap width of 0 leaves "\n" as the only line end, so the result is the widest line as
    // written. The configured font size is used, not the best-fit one.
    const Layout& layout = LayoutAt(Prepare(text, settings, *scratch), settings,
                                    PixelSize(settings.fontSize, scale), 0, *scratch);
    return layout.maxWidth / scale;
}

// Depends on the rectangle's width when wrapping is on, so the width has to be settled before the
// height is asked for. Two lines of 24 pixels at scale 2 and spacing 1 give 24.
float TextGenerator::GetPreferredHeight(std::string_view text, const TextSettings& settings) {
    if (!settings.font) {
        return 0;
    }
    const float scale = Scale(settings);
    const int px = PixelSize(settings.fontSize, scale);
    const ScratchLease scratch;
    const Layout& layout = LayoutAt(Prepare(text, settings, *scratch), settings, px,
                                    WrapWidth(settings, scale), *scratch);
    return BlockHeight(layout.lines, layout.lines.size(), settings.lineSpacing) / scale;
}

TextMesh TextGenerator::Generate(std::string_view text, const TextSettings& settings) {
    TextMesh mesh;
    Generate(text, settings, mesh);
    return mesh;
}

// The mesh is reset before the font is checked, so a call without a font leaves it empty and not
// with the previous text.
void TextGenerator::Generate(std::string_view text, const TextSettings& settings, TextMesh& mesh) {
    // Emptied, not freed: a label laid out again reuses its arrays.
    mesh.vertices.clear();
    mesh.lines.clear();
    mesh.fontSize = 0;
    mesh.textBounds = Rect();
    mesh.truncated = false;
    mesh.atlasGeneration = 0;
    if (!settings.font) {
        return;
    }
    Font& font = *settings.font;
    const float scale = Scale(settings);
    const ScratchLease lease;
    Scratch& scratch = *lease;
    const StyledText& styled = Prepare(text, settings, scratch);
    mesh.fontSize = ResolveSize(styled, settings, scratch);
    const int px = PixelSize(mesh.fontSize, scale);
    // The size search leaves the layout of its last trial in scratch, which need not be the chosen
    // size, so the text is laid out once more.
    const Layout& layout = LayoutAt(styled, settings, px, WrapWidth(settings, scale), scratch);

    size_t shown = layout.lines.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        const float room = settings.rect.height * scale + kEpsilon;
        // Whole lines are dropped from the bottom, down to none if even the first is too tall. The
        // height is computed anew each time because the last line counts without spacing.
        while (shown > 0 && BlockHeight(layout.lines, shown, settings.lineSpacing) > room) {
            --shown;
        }
        mesh.truncated = shown < layout.lines.size();
    }
    const float blockHeight = BlockHeight(layout.lines, shown, settings.lineSpacing);

    const Rect r(settings.rect.x * scale, settings.rect.y * scale, settings.rect.width * scale,
                 settings.rect.height * scale);
    // y points up, so the block hangs from its top edge. In a rectangle from 0 to 100 a block of
    // 40 starts at 100 for the upper row, 70 for the middle and 40 for the lower.
    float blockTop = r.yMax();
    if (AlignRow(settings.alignment) == 1) {
        blockTop = r.y + r.height / 2 + blockHeight / 2;
    } else if (AlignRow(settings.alignment) == 2) {
        blockTop = r.y + blockHeight;
    }
    // Starting on a whole pixel keeps the glyph bitmaps in step with the pixel grid.
    blockTop = std::round(blockTop);

    std::vector<PlacedLine>& placed = scratch.placed;
    placed.assign(shown, PlacedLine{});
    float boundsLeft = 0;
    float boundsRight = 0;
    float top = blockTop;
    for (size_t l = 0; l < shown; ++l) {
        const Line& line = layout.lines[l];
        float x = r.x;
        if (AlignColumn(settings.alignment) == 1) {
            x = r.x + (r.width - line.width) / 2;
        } else if (AlignColumn(settings.alignment) == 2) {
            x = r.xMax() - line.width;
        }
        x = std::round(x);
        if (l > 0) {
            top -= layout.lines[l - 1].height * settings.lineSpacing;
        }
        // The gap of a face whose line is taller than its glyphs is split above and below.
        const float gap = std::max(0.0f, line.height - (line.ascender - line.descender));
        // With top 70, height 24, ascender 15 and descender -5 the gap is 4, so the baseline lies
        // at 70 - 2 - 15 = 53.
        placed[l] = {x, top, std::round(top - gap / 2 - line.ascender)};
        // The first line sets the bounds outright; merging it with the initial zeros would stretch
        // the box to the origin.
        boundsLeft = l == 0 ? x : std::min(boundsLeft, x);
        boundsRight = l == 0 ? x + line.width : std::max(boundsRight, x + line.width);

        TextLineInfo info;
        info.startChar = line.startChar;
        info.top = top / scale;
        info.height = line.height / scale;
        info.width = line.width / scale;
        mesh.lines.push_back(info);
    }
    // Built from line widths and heights, not from glyph pixels, so a glyph that reaches beyond
    // its advance may stick out.
    mesh.textBounds = Rect(boundsLeft / scale, (blockTop - blockHeight) / scale,
                           (boundsRight - boundsLeft) / scale, blockHeight / scale);

    // Rasterising may clear a full atlas; the quads made before that point would then be void,
    // so the glyphs are placed again once on the fresh atlas.
    std::vector<uint64_t>& quadGeneration = scratch.quadGeneration;
    for (int attempt = 0; attempt < 2; ++attempt) {
        mesh.vertices.clear();
        quadGeneration.clear();
        // Must be read before the first glyph is fetched: a different value after the pass shows
        // that the atlas was cleared on the way.
        const uint64_t generation = font.atlas().generation();
        for (size_t l = 0; l < shown; ++l) {
            const Line& line = layout.lines[l];
            float pen = placed[l].x;
            for (size_t k = line.first; k < line.last; ++k) {
                const Item& item = layout.items[k];
                if (item.newline) {
                    continue;
                }
                const GlyphBitmap* glyph =
                    font.GetGlyph(item.glyph, item.px, item.style, item.face);
                if (glyph != nullptr && glyph->hasBitmap) {
                    // Only the drawn position is rounded. The pen keeps its fraction, so rounding
                    // errors do not add up along the line.
                    const float x0 = std::round(pen + item.xOffset) + glyph->left;
                    const float y1 = placed[l].baseline + std::round(item.yOffset) + glyph->top;
                    const float x1 = x0 + static_cast<float>(glyph->width);
                    const float y0 = y1 - static_cast<float>(glyph->height);
                    const Rect& uv = glyph->region.uv;
                    const int page = glyph->region.page;
                    const auto vertex = [&](float x, float y, float u, float v) {
                        TextVertex tv;
                        tv.position = Vector3(x / scale, y / scale, 0);
                        tv.color = item.color;
                        tv.uv = Vector2(u, v);
                        tv.page = page;
                        mesh.vertices.push_back(tv);
                    };
                    // The order is bottom left, top left, top right, bottom right; the index
                    // pattern in Indices relies on it.
                    vertex(x0, y0, uv.xMin(), uv.yMin());
                    vertex(x0, y1, uv.xMin(), uv.yMax());
                    vertex(x1, y1, uv.xMax(), uv.yMax());
                    vertex(x1, y0, uv.xMax(), uv.yMin());
                    // Read after the glyph was fetched, so a quad whose own glyph caused the
                    // clearing carries the new generation.
                    quadGeneration.push_back(font.atlas().generation());
                }
                // Glyphs without a bitmap make no quad but still move the pen.
                pen += item.advance;
            }
        }
        mesh.atlasGeneration = font.atlas().generation();
        // An unchanged generation means every quad of this pass still points to valid atlas
        // regions, so no second pass is needed.
        if (mesh.atlasGeneration == generation) {
            break;
        }
        if (attempt == 1) {
            // Only the glyphs placed since the last restart are in the atlas.
            Log::Warning("Text: '" + font.name() +
                         "' atlas is too small for one label's glyphs; some glyphs are missing");
            std::vector<TextVertex> kept;
            // With quads marked 7, 7, 8, 8 and the atlas now at 8, the last two are kept, which
            // are vertices 8 to 15.
            for (size_t q = 0; q < quadGeneration.size(); ++q) {
                if (quadGeneration[q] == mesh.atlasGeneration) {
                    kept.insert(kept.end(), mesh.vertices.begin() + static_cast<ptrdiff_t>(q * 4),
                                mesh.vertices.begin() + static_cast<ptrdiff_t>(q * 4 + 4));
                }
            }
            mesh.vertices = std::move(kept);
        }
    }

    // Runs last, on the final quads. Changes made here do not reach the line records or
    // textBounds, which are already filled in.
    if (settings.meshModifier) {
        settings.meshModifier(mesh.vertices);
        // The whole-number division drops an incomplete quad: 10 vertices become 8.
        mesh.vertices.resize(mesh.vertices.size() / 4 * 4);
    }
}

}  // namespace engine
