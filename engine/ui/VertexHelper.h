#pragma once
// The mesh a graphic emits: vertices in the graphic's local space plus triangle indices.

#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv;
    // Free for mesh modifiers to hand data to a shader ("in_Tangent"); zero by default.
    Vector4 tangent = Vector4();
};

class VertexHelper {
public:
    void Clear() {
        m_vertices.clear();
        m_indices.clear();
    }
    int currentVertCount() const { return static_cast<int>(m_vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(m_indices.size()); }
    void AddVert(const UIVertex& v) { m_vertices.push_back(v); }
    void AddVert(Vector3 position, Color32 color, Vector2 uv) {
        m_vertices.push_back({position, color, uv});
    }
    // Indices of vertices already added; out-of-range triangles are dropped when drawn.
    void AddTriangle(int a, int b, int c) {
        m_indices.push_back(a);
        m_indices.push_back(b);
        m_indices.push_back(c);
    }
    // Four corners in order around the quad.
    void AddQuad(const UIVertex quad[4]) {
        const int start = currentVertCount();
        for (int i = 0; i < 4; ++i) {
            AddVert(quad[i]);
        }
        AddTriangle(start, start + 1, start + 2);
        AddTriangle(start + 2, start + 3, start);
    }
    std::vector<UIVertex>& vertices() { return m_vertices; }
    const std::vector<UIVertex>& vertices() const { return m_vertices; }
    std::vector<int>& indices() { return m_indices; }
    const std::vector<int>& indices() const { return m_indices; }

private:
    std::vector<UIVertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace engine
