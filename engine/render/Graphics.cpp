/*
 * Offers immediate-mode drawing and full-target copies on top of the shared current matrices.
 * Begin opens a batch, Vertex3 adds vertices carrying the latest colour and texture coordinate,
 * and End turns them into triangles for the current program, so a material pass must be bound
 * before End. Blit makes the destination active, saves the matrices, draws a unit quad once per
 * bound pass and restores them. The batch, the matrix stack and the cached copy material live in a
 * single state object.
 */
#include "engine/render/Graphics.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderInternal.h"

namespace engine {
namespace {

struct Immediate {
    std::vector<render_internal::DrawMatrices> stack;
    // -1 means that no batch is open.
    int mode = -1;
    // Texture coordinate and colour persist here across vertices and batches until set again; they
    // start at (0,0) and opaque white.
    render_internal::Vertex current{0, 0, 0, 0, 0, 255, 255, 255, 255};
    std::vector<render_internal::Vertex> vertices;
    Material* blitMaterial = nullptr;
};
Immediate& I() {
    // Allocated and never deleted, so no destructor runs at exit and late callers such as the
    // shutdown hook can still use it.
    static Immediate* state = new Immediate();
    return *state;
}

// Two triangles covering 0 to 1 with texture coordinates equal to positions; under LoadOrtho they
// fill the viewport.
void DrawUnitQuad() {
    using render_internal::Vertex;
    const Vertex v[6] = {{0, 0, 0, 0, 0, 255, 255, 255, 255}, {1, 0, 0, 1, 0, 255, 255, 255, 255},
                         {1, 1, 0, 1, 1, 255, 255, 255, 255}, {0, 0, 0, 0, 0, 255, 255, 255, 255},
                         {1, 1, 0, 1, 1, 255, 255, 255, 255}, {0, 1, 0, 0, 1, 255, 255, 255, 255}};
    render_internal::DrawTriangles(v, 6);
}

Material* BlitMaterial() {
    Immediate& s = I();
    // Rebuilds the material if it was destroyed in the meantime. When the shader is not found the
    // result is null and the next call looks again.
    if (!s.blitMaterial || !s.blitMaterial->IsAlive()) {
        Shader* shader = Shader::Find("Hidden/BlitCopy");
        s.blitMaterial = shader ? Material::Create(shader, "Hidden/BlitCopy") : nullptr;
        if (s.blitMaterial) {
            render_internal::AddShutdownHook([] { I().blitMaterial = nullptr; });
        }
    }
    return s.blitMaterial;
}

}  // namespace

// Opens the write masks and turns the scissor off because glClear obeys both; they stay that way
// afterwards. Clearing depth clears the stencil too.
void GL::Clear(bool clearDepth, bool clearColor, engine::Color color, float depth) {
    if (!GraphicsDevice::IsReady()) {
        return;
    }
    GLbitfield bits = 0;
    if (clearColor) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(color.r, color.g, color.b, color.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (clearDepth) {
        glDepthMask(GL_TRUE);
        glClearDepthf(depth);
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    glDisable(GL_SCISSOR_TEST);
    glClear(bits);
}

// Saves projection, view and model together, so one PopMatrix also undoes a projection change.
void GL::PushMatrix() {
    I().stack.push_back(render_internal::CurrentMatrices());
}

void GL::PopMatrix() {
    Immediate& s = I();
    if (s.stack.empty()) {
        Log::Error("GL: PopMatrix(): the matrix stack is empty");
        return;
    }
    render_internal::CurrentMatrices() = s.stack.back();
    s.stack.pop_back();
}

void GL::LoadOrtho() {
    auto& m = render_internal::CurrentMatrices();
    m.projection = Matrix4x4::Ortho(0, 1, 0, 1, -1, 100);
    m.view = Matrix4x4::Identity();
    m.model = Matrix4x4::Identity();
}

// Maps one unit to one pixel with the origin at the bottom left. The size is read from the target
// active now, so call it after switching targets.
void GL::LoadPixelMatrix() {
    RenderTexture* rt = RenderTexture::active();
    float w = static_cast<float>(rt ? rt->width() : GraphicsDevice::screenWidth());
    float h = static_cast<float>(rt ? rt->height() : GraphicsDevice::screenHeight());
    auto& m = render_internal::CurrentMatrices();
    m.projection = Matrix4x4::Ortho(0, w, 0, h, -1, 100);
    m.view = Matrix4x4::Identity();
    m.model = Matrix4x4::Identity();
}

void GL::LoadIdentity() {
    auto& m = render_internal::CurrentMatrices();
    m.view = Matrix4x4::Identity();
    m.model = Matrix4x4::Identity();
}

void GL::LoadProjectionMatrix(const Matrix4x4& projection) {
    render_internal::CurrentMatrices().projection = projection;
}

// Multiplies on the right, so m acts on the vertices before the model matrix that was already
// there.
void GL::MultMatrix(const Matrix4x4& m) {
    auto& c = render_internal::CurrentMatrices();
    c.model = c.model * m;
}

Matrix4x4 GL::modelview() {
    const auto& c = render_internal::CurrentMatrices();
    return c.view * c.model;
}

// Puts the whole product in the model matrix and resets the view, so that modelview() returns m
// again.
void GL::SetModelview(const Matrix4x4& m) {
    auto& c = render_internal::CurrentMatrices();
    c.view = Matrix4x4::Identity();
    c.model = m;
}

void GL::Viewport(Rect r) {
    if (GraphicsDevice::IsReady()) {
        glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
                   static_cast<GLsizei>(r.height));
    }
}

void GL::Begin(int mode) {
    Immediate& s = I();
    if (mode != TRIANGLES && mode != QUADS) {
        Log::Error("GL: Begin(): unsupported mode " + std::to_string(mode));
        // Leaves the batch closed, so the matching End reports an error and draws nothing;
        // vertices added meanwhile are dropped by the next valid Begin.
        s.mode = -1;
        return;
    }
    s.mode = mode;
    s.vertices.clear();
}

void GL::TexCoord2(float u, float v) {
    I().current.u = u;
    I().current.v = v;
}

void GL::Color(engine::Color c) {
    Color32 b = Color32::FromColor(c);
    auto& cur = I().current;
    cur.r = b.r;
    cur.g = b.g;
    cur.b = b.b;
    cur.a = b.a;
}

// Copies the current vertex into the batch, so TexCoord2 and Color must be called before the
// vertex they apply to.
void GL::Vertex3(float x, float y, float z) {
    Immediate& s = I();
    s.current.x = x;
    s.current.y = y;
    s.current.z = z;
    s.vertices.push_back(s.current);
}

void GL::End() {
    Immediate& s = I();
    const int mode = s.mode;
    // Closed before the checks, so the early returns also leave no batch open.
    s.mode = -1;
    if (mode < 0) {
        Log::Error("GL: End() without Begin()");
        return;
    }
    ShaderProgram* program = render_internal::CurrentProgram();
    if (!program || !GraphicsDevice::IsReady()) {
        Log::Error("GL: End(): no material pass is set");
        s.vertices.clear();
        return;
    }
    std::vector<render_internal::Vertex> tris;
    if (mode == QUADS) {
        // Each quad becomes triangles 0-1-2 and 0-2-3, and leftover vertices are dropped: 10
        // vertices make 2 quads and 12 output vertices. The triangle branch likewise cuts 8
        // vertices to 6.
        const size_t quads = s.vertices.size() / 4;
        tris.reserve(quads * 6);
        for (size_t q = 0; q < quads; ++q) {
            const auto* v = &s.vertices[q * 4];
            tris.insert(tris.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
        }
    } else {
        tris.assign(s.vertices.begin(), s.vertices.begin() + (s.vertices.size() / 3) * 3);
    }
    s.vertices.clear();
    glUseProgram(program->program);
    // The matrices are those of the draw, not of SetPass (as with a fixed-function stack).
    render_internal::UploadMatrices(*program);
    render_internal::DrawTriangles(tris.data(), static_cast<int>(tris.size()));
}

void Graphics::Blit(Texture* source, RenderTexture* dest) {
    Material* m = BlitMaterial();
    if (!m) {
        Log::Error("Graphics: Blit(): the copy shader 'Hidden/BlitCopy' is missing");
        return;
    }
    Blit(source, dest, m, 0);
}

// A negative pass draws all passes in order, so -1 with three passes runs 0 to 2. The destination
// stays the active target afterwards, and the source stays set on the material.
void Graphics::Blit(Texture* source, RenderTexture* dest, Material* material, int pass) {
    if (!material) {
        Log::Error("Graphics: Blit(): no material");
        return;
    }
    if (!GraphicsDevice::IsReady()) {
        Log::Error("Graphics: Blit(): no graphics device");
        return;
    }
    if (pass >= material->passCount()) {
        Log::Error("Graphics: Blit(): '" + material->GetName() + "' has no pass " +
                   std::to_string(pass));
        return;
    }
    // Without a source the material keeps the texture it already has, which DrawFullTarget relies
    // on.
    if (source) {
        material->SetTexture("_MainTex", source);
    }
    RenderTexture::SetActive(dest);
    GL::PushMatrix();
    GL::LoadOrtho();
    const int first = pass < 0 ? 0 : pass;
    const int last = pass < 0 ? material->passCount() - 1 : pass;
    for (int p = first; p <= last; ++p) {
        if (material->BindPass(p)) {
            DrawUnitQuad();
        }
    }
    GL::PopMatrix();
}

void Graphics::DrawFullTarget(RenderTexture* dest, Material* material, int pass) {
    Blit(nullptr, dest, material, pass);
}

}  // namespace engine
