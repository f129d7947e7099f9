#pragma once
// Shared plumbing of the renderer's sources; not part of the host's public interface.

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <cstdint>
#include <functional>

#include "engine/math/Math.h"

namespace engine::render_internal {

// Runs at the start of GraphicsDevice::Shutdown, while the context is still current.
void AddShutdownHook(std::function<void()> hook);

enum class DefaultTex { White, Black, Clear, Grey, Bump };
// 1x1 textures bound to samplers that have no texture.
GLuint DefaultTexture(DefaultTex kind);

struct Vertex {
    float x, y, z;
    float u, v;
    uint8_t r, g, b, a;
    // Free per-vertex data for shaders that want it (interface meshes carry their tangent).
    float tx = 0, ty = 0, tz = 0, tw = 0;
};
static_assert(sizeof(Vertex) == 40);

// Draws client vertices through the device's streaming buffer (triangles).
void DrawTriangles(const Vertex* vertices, int count);
// The same for shared vertices: every three indices are one triangle.
void DrawIndexedTriangles(const Vertex* vertices, int vertexCount, const uint32_t* indices,
                          int indexCount);
// Fills the streaming buffers with shared vertices and their indices for the draws that follow.
void UploadIndexedStream(const Vertex* vertices, int vertexCount, const uint32_t* indices,
                         int indexCount);
// Draws `indexCount` indices of the uploaded stream from `firstIndex` on (triangles). Valid until
// the next upload or DrawTriangles / DrawIndexedTriangles.
void DrawStreamRange(int firstIndex, int indexCount);
// Sets up the fixed vertex layout on the currently bound VAO/array buffer.
void SetVertexLayout();

// Binds the framebuffer and viewport for a target of the given size.
void BindTarget(GLuint framebuffer, int width, int height);

// Application::onRender handler: every camera, then the overlay hook.
void RenderAllCameras();

}  // namespace engine::render_internal
