#pragma once
// Alpha8 atlas pages that hold rasterised glyphs, packed on shelves.
//
// Pixel rows follow the host's texture order: row 0 is the bottom row, so a glyph's top lies at
// higher row numbers and its UV v grows upwards. A page never moves what it already holds: UVs
// handed out stay valid until Clear(). When a page is full a new page of the same size is
// opened; when the page limit is reached Add() reports full and the owner decides (the font
// clears the atlas and rasterises again, which bumps generation()).
//
// Uploading: each page keeps a version counter (bumped on every change), a dirty flag and the
// union of rectangles changed since the last MarkClean(). The renderer uploads the dirty part
// (or the whole page) into its texture and calls MarkClean(page).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const AtlasRect&) const = default;
    constexpr bool empty() const { return width <= 0 || height <= 0; }
};

struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height bytes, row 0 = bottom row
    bool dirty = false;
    AtlasRect dirtyRect;   // changed since the last MarkClean (empty when clean)
    uint64_t version = 0;  // bumped by every change to the pixels

    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Where a bitmap landed: the page, its pixel rectangle and its UVs (u0,v0 bottom-left).
struct AtlasRegion {
    int page = 0;
    AtlasRect rect;
    Rect uv;  // x = u0, y = v0, width = u1 - u0, height = v1 - v0
};

class GlyphAtlas {
public:
    // pageSize is clamped to 16..8192; maxPages to at least 1; padding to 0..8 pixels kept free
    // around every bitmap so bilinear sampling never bleeds a neighbour in.
    explicit GlyphAtlas(int pageSize = 1024, int maxPages = 4, int padding = 1);

    // Copies a bitmap given top row first (as rasterisers produce it; pitch = bytes from one
    // source row to the next, at least width) into a free spot. None when the bitmap is empty,
    // larger than a page, or every page allowed is full.
    std::optional<AtlasRegion> Add(int width, int height, const uint8_t* topRowFirst, int pitch);

    // Drops every page and every placement; the next Add starts on a fresh page.
    void Clear();

    int pageSize() const { return m_pageSize; }
    int maxPages() const { return m_maxPages; }
    int padding() const { return m_padding; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    const AtlasPage& page(int index) const { return m_pages.at(static_cast<size_t>(index)); }
    void MarkClean(int page);

    // Bumped by Clear(): regions handed out before are void, meshes that use them must be built
    // again.
    uint64_t generation() const { return m_generation; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int cursorX = 0;
    };
    struct PagePacking {
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
    };

    std::optional<AtlasRect> PlaceOnPage(size_t page, int width, int height);
    void OpenPage();

    int m_pageSize;
    int m_maxPages;
    int m_padding;
    uint64_t m_generation = 0;
    std::vector<AtlasPage> m_pages;
    std::vector<PagePacking> m_packing;
};

}  // namespace engine
