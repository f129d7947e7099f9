/*
 * Keeps triangle geometry in CPU vectors and copies it into GL buffers at the first draw after a
 * change. An accepted edit only replaces or extends the vectors and marks the mesh dirty; Draw
 * then interleaves the streams, uploads them and clears the mark, so many edits between two draws
 * cost one upload. Editing needs no device, since GL is touched only in Draw and FreeGL.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderInternal.h"

namespace engine {

Mesh* Mesh::Create(std::string name) {
    std::unique_ptr<Mesh> m(new Mesh());
    m->SetName(std::move(name));
    return GraphicsDevice::Adopt(std::move(m));
}

Mesh* Mesh::CreateQuad(Rect r, std::string name) {
    Mesh* m = Create(std::move(name));
    const Vector3 corners[4] = {{r.xMin(), r.yMin(), 0},
                                {r.xMin(), r.yMax(), 0},
                                {r.xMax(), r.yMax(), 0},
                                {r.xMax(), r.yMin(), 0}};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->AddQuad(corners, uvs);
    return m;
}

Mesh::~Mesh() {
    FreeGL();
}

// Without a ready device the names are just forgotten. Zeroing them makes a second call harmless,
// which matters because ReleaseResources and the destructor both come here; the dirty mark makes a
// later Draw create and fill new buffers.
void Mesh::FreeGL() {
    if (GraphicsDevice::IsReady()) {
        if (m_vao) {
            glDeleteVertexArrays(1, &m_vao);
        }
        if (m_vbo) {
            glDeleteBuffers(1, &m_vbo);
        }
        if (m_ibo) {
            glDeleteBuffers(1, &m_ibo);
        }
    }
    m_vao = m_vbo = m_ibo = 0;
    m_dirty = true;
}

void Mesh::ReleaseResources() {
    FreeGL();
    GraphicsDevice::Bury(this);
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    m_vertices = std::move(vertices);
    m_dirty = true;
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
    m_uv = std::move(uv);
    m_dirty = true;
}
void Mesh::SetColors32(std::vector<Color32> colors) {
    m_colors = std::move(colors);
    m_dirty = true;
}

// Every index is checked before the list is stored, so a refused list leaves the old triangles in
// place. Vertices must be set first: with 4 vertices, indices 0 to 3 pass and 4 is refused.
bool Mesh::SetTriangles(std::vector<int> triangles) {
    for (int i : triangles) {
        if (i < 0 || static_cast<size_t>(i) >= m_vertices.size()) {
            Log::Error("Mesh: SetTriangles(): index " + std::to_string(i) + " is outside the " +
                       std::to_string(m_vertices.size()) + " vertices of '" + GetName() + "'");
            return false;
        }
    }
    m_triangles = std::move(triangles);
    m_dirty = true;
    return true;
}

void Mesh::AddQuad(const Vector3 corners[4], const Vector2 uvs[4], Color32 color) {
    // Keep the optional streams as long as the positions before adding.
    m_uv.resize(m_vertices.size());
    m_colors.resize(m_vertices.size(), Color32{255, 255, 255, 255});
    // New indices start after the existing vertices: with 4 already there, base is 4 and the
    // triangles are 4,5,6 and 4,6,7, sharing the edge from corner 0 to corner 2.
    const int base = static_cast<int>(m_vertices.size());
    for (int i = 0; i < 4; ++i) {
        m_vertices.push_back(corners[i]);
        m_uv.push_back(uvs[i]);
        m_colors.push_back(color);
    }
    m_triangles.insert(m_triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    m_dirty = true;
}

void Mesh::Clear() {
    m_vertices.clear();
    m_uv.clear();
    m_colors.clear();
    m_triangles.clear();
    m_dirty = true;
}

Bounds Mesh::bounds() const {
    if (m_vertices.empty()) {
        return {};
    }
    Vector3 lo = m_vertices[0], hi = m_vertices[0];
    for (const Vector3& v : m_vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    // Centre and half-size: x running from 1 to 5 gives centre 3 and extent 2.
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::Draw() {
    if (!GraphicsDevice::IsReady() || m_vertices.empty() || m_triangles.empty()) {
        return;
    }
    if (m_dirty) {
        if (!m_vao) {
            glGenVertexArrays(1, &m_vao);
            glGenBuffers(1, &m_vbo);
            glGenBuffers(1, &m_ibo);
        }
        std::vector<render_internal::Vertex> data(m_vertices.size());
        for (size_t i = 0; i < m_vertices.size(); ++i) {
            const Vector3& p = m_vertices[i];
            // Streams shorter than the positions are padded here, with zero coordinates and white.
            Vector2 t = i < m_uv.size() ? m_uv[i] : Vector2{};
            Color32 c = i < m_colors.size() ? m_colors[i] : Color32{255, 255, 255, 255};
            data[i] = {p.x, p.y, p.z, t.x, t.y, c.r, c.g, c.b, c.a};
        }
        std::vector<uint32_t> indices(m_triangles.begin(), m_triangles.end());
        glBindVertexArray(m_vao);
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(data[0])),
                     data.data(), GL_STATIC_DRAW);
        render_internal::SetVertexLayout();
        // The vertex array records the element buffer binding, so this must happen while m_vao is
        // bound; the draw below then needs only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                     indices.data(), GL_STATIC_DRAW);
        m_indexCount = static_cast<int>(indices.size());
        m_dirty = false;
    }
    glBindVertexArray(m_vao);
    glDrawElements(GL_TRIANGLES, m_indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace engine
