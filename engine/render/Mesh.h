#pragma once
// Triangle geometry: positions, texture coordinates, vertex colours and triangle indices.
// Uploaded to the device lazily at the first draw after a change.
// Created through Create (owned by the graphics device, see GraphicsDevice.h).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class Mesh : public Object {
public:
    ~Mesh() override;
    static Mesh* Create(std::string name = "");
    // A quad in the xy plane over rect, uv (0,0) at its bottom-left and (1,1) at its top-right.
    static Mesh* CreateQuad(Rect rect, std::string name = "Quad");

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector2>& uv() const { return m_uv; }
    void SetUVs(std::vector<Vector2> uv);
    const std::vector<Color32>& colors32() const { return m_colors; }
    void SetColors32(std::vector<Color32> colors);
    const std::vector<int>& triangles() const { return m_triangles; }
    // Indices outside the vertices are refused with an error line.
    bool SetTriangles(std::vector<int> triangles);
    // Appends one quad (corners in order around it) with its UVs and a colour.
    void AddQuad(const Vector3 corners[4], const Vector2 uvs[4],
                 Color32 color = {255, 255, 255, 255});
    void Clear();

    // Local bounds of the vertices.
    Bounds bounds() const;

    // Internal: uploads when changed and draws every triangle with the bound program.
    void Draw();

protected:
    Mesh() = default;
    void ReleaseResources() override;

private:
    void FreeGL();

    std::vector<Vector3> m_vertices;
    std::vector<Vector2> m_uv;
    std::vector<Color32> m_colors;
    std::vector<int> m_triangles;
    bool m_dirty = true;
    unsigned m_vao = 0, m_vbo = 0, m_ibo = 0;
    int m_indexCount = 0;
};

}  // namespace engine
