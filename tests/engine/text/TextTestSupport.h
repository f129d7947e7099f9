#pragma once
// Shared helpers of the text tests: the shipped fonts and small measurements of meshes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/TextGenerator.h"

namespace text_test {

inline std::filesystem::path FontsDir() {
    return std::filesystem::path(HUEBERRY_DEFAULT_RESOURCES_DIR) / "Fonts";
}

// The regular face only, so bold and italic are synthetic.
inline std::shared_ptr<engine::Font> RegularOnly(engine::FontOptions options = {}) {
    return engine::Font::LoadFromFile(FontsDir() / "DejaVuSans.ttf", options);
}

inline engine::TextSettings Settings(std::shared_ptr<engine::Font> font, float width, float height,
                                     int size = 20) {
    engine::TextSettings s;
    s.font = std::move(font);
    s.fontSize = size;
    s.rect = engine::Rect(0, 0, width, height);
    return s;
}

// Bounding box of every vertex (zero rect when there are none).
inline engine::Rect VertexBounds(const engine::TextMesh& mesh) {
    if (mesh.vertices.empty()) {
        return {};
    }
    float x0 = mesh.vertices[0].position.x, x1 = x0;
    float y0 = mesh.vertices[0].position.y, y1 = y0;
    for (const auto& v : mesh.vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The atlas alpha of a rasterised glyph, row by row (none when it has no bitmap).
inline std::vector<uint8_t> GlyphPixels(const engine::Font& font, const engine::GlyphBitmap& g) {
    std::vector<uint8_t> out;
    if (!g.hasBitmap) {
        return out;
    }
    const auto& page = font.atlas().page(g.region.page);
    for (int y = 0; y < g.region.rect.height; ++y) {
        for (int x = 0; x < g.region.rect.width; ++x) {
            out.push_back(page.At(g.region.rect.x + x, g.region.rect.y + y));
        }
    }
    return out;
}

// Sum of a glyph's atlas alpha (0 when it has no bitmap).
inline long Ink(const engine::Font& font, const engine::GlyphBitmap& g) {
    long ink = 0;
    for (uint8_t a : GlyphPixels(font, g)) {
        ink += a;
    }
    return ink;
}

// Sum of the atlas alpha under a quad's UV rectangle.
inline long InkUnderQuad(const engine::Font& font, const engine::TextMesh& mesh, size_t quad) {
    const auto& bl = mesh.vertices[quad * 4];
    const auto& tr = mesh.vertices[quad * 4 + 2];
    const auto& page = font.atlas().page(bl.page);
    const int x0 = static_cast<int>(std::lround(bl.uv.x * page.width));
    const int x1 = static_cast<int>(std::lround(tr.uv.x * page.width));
    const int y0 = static_cast<int>(std::lround(bl.uv.y * page.height));
    const int y1 = static_cast<int>(std::lround(tr.uv.y * page.height));
    long ink = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            ink += page.At(x, y);
        }
    }
    return ink;
}

}  // namespace text_test
