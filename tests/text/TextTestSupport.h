#pragma once
// Shared helpers of the text tests: the shipped fonts and small measurements of meshes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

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
