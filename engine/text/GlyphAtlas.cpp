/*
 * Copies glyph bitmaps into square one-byte-per-pixel pages and reports where each one landed. Add
 * tries the open pages in order through PlaceOnPage and opens another only when none has room, up
 * to the page limit. m_pages holds the pixels and m_packing the shelves, matched by index, so both
 * must grow and empty together. Space is not given back singly: Clear drops everything at once.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// An empty a yields b alone, because its zero origin would otherwise stretch the result to the
// page corner.
AtlasRect Union(const AtlasRect& a, const AtlasRect& b) {
    if (a.empty()) {
        return b;
    }
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages, int padding)
    : m_pageSize(std::clamp(pageSize, 16, 8192)),
      m_maxPages(std::max(maxPages, 1)),
      m_padding(std::clamp(padding, 0, 8)) {}

void GlyphAtlas::OpenPage() {
    AtlasPage page;
    page.width = m_pageSize;
    page.height = m_pageSize;
    page.pixels.assign(static_cast<size_t>(m_pageSize) * m_pageSize, 0);
    // A fresh page must be uploaded whole once, even before anything is drawn into it.
    page.dirty = true;
    page.dirtyRect = {0, 0, m_pageSize, m_pageSize};
    page.version = 1;
    m_pages.push_back(std::move(page));
    PagePacking packing;
    packing.nextShelfY = m_padding;
    m_packing.push_back(packing);
}

std::optional<AtlasRect> GlyphAtlas::PlaceOnPage(size_t pageIndex, int width, int height) {
    PagePacking& packing = m_packing[pageIndex];
    const int limit = m_pageSize - m_padding;

    // Best shelf: the lowest one tall enough with room left, not much taller than the glyph, so
    // small glyphs do not waste tall shelves.
    Shelf* best = nullptr;
    for (Shelf& shelf : packing.shelves) {
        if (shelf.height < height || shelf.cursorX + width > limit) {
            continue;
        }
        // A glyph 10 high accepts shelves up to 24 high here; taller ones are left to the last
        // resort below.
        if (shelf.height > height * 2 + 4) {
            continue;
        }
        if (best == nullptr || shelf.height < best->height) {
            best = &shelf;
        }
    }
    // A new shelf takes exactly this glyph's height and keeps it, so later glyphs must be no
    // taller to share it.
    if (best == nullptr && packing.nextShelfY + height <= limit && m_padding + width <= limit) {
        packing.shelves.push_back({packing.nextShelfY, height, m_padding});
        packing.nextShelfY += height + m_padding;
        best = &packing.shelves.back();
    }
    if (best == nullptr) {
        // Last resort on this page: any shelf with room, however tall.
        for (Shelf& shelf : packing.shelves) {
            if (shelf.height >= height && shelf.cursorX + width <= limit) {
                best = &shelf;
                break;
            }
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    AtlasRect rect{best->cursorX, best->y, width, height};
    best->cursorX += width + m_padding;
    return rect;
}

std::optional<AtlasRegion> GlyphAtlas::Add(int width, int height, const uint8_t* topRowFirst,
                                           int pitch) {
    if (width <= 0 || height <= 0 || topRowFirst == nullptr || pitch < width) {
        return std::nullopt;
    }
    // With a 1024 page and padding 1 the longest side is 1022. Refusing larger bitmaps here keeps
    // them from opening a page that could not hold them either.
    if (width + 2 * m_padding > m_pageSize || height + 2 * m_padding > m_pageSize) {
        return std::nullopt;
    }
    std::optional<AtlasRect> rect;
    size_t pageIndex = 0;
    for (; pageIndex < m_pages.size() && !rect; ++pageIndex) {
        rect = PlaceOnPage(pageIndex, width, height);
    }
    if (rect) {
        // After a hit the loop still steps pageIndex before it tests rect, so the index is one too
        // far.
        --pageIndex;
    } else {
        if (static_cast<int>(m_pages.size()) >= m_maxPages) {
            return std::nullopt;
        }
        OpenPage();
        pageIndex = m_pages.size() - 1;
        rect = PlaceOnPage(pageIndex, width, height);
        if (!rect) {
            return std::nullopt;
        }
    }

    AtlasPage& page = m_pages[pageIndex];
    for (int row = 0; row < height; ++row) {
        // Source row 0 is the bitmap's top: it goes to the highest destination row.
        const uint8_t* src = topRowFirst + static_cast<ptrdiff_t>(row) * pitch;
        // With rect->y 5 and height 3, source rows 0, 1 and 2 land on page rows 7, 6 and 5.
        const int destY = rect->y + height - 1 - row;
        std::memcpy(&page.pixels[static_cast<size_t>(destY) * page.width + rect->x], src,
                    static_cast<size_t>(width));
    }
    page.dirty = true;
    page.dirtyRect = Union(page.dirtyRect, *rect);
    ++page.version;

    AtlasRegion region;
    region.page = static_cast<int>(pageIndex);
    region.rect = *rect;
    const float size = static_cast<float>(m_pageSize);
    region.uv = Rect(rect->x / size, rect->y / size, rect->width / size, rect->height / size);
    return region;
}

// New pages start again at version 1, so a version identifies a page's contents only together with
// the generation, which keeps counting.
void GlyphAtlas::Clear() {
    m_pages.clear();
    m_packing.clear();
    ++m_generation;
}

// Leaves the version as it is; an index outside the open pages is ignored.
void GlyphAtlas::MarkClean(int pageIndex) {
    if (pageIndex < 0 || pageIndex >= pageCount()) {
        return;
    }
    AtlasPage& page = m_pages[static_cast<size_t>(pageIndex)];
    page.dirty = false;
    page.dirtyRect = {};
}

}  // namespace engine
