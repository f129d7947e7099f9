/*
 * Turns an ImGui frame's draw lists into GL draw calls on the screen framebuffer. Render builds
 * the GL objects through Init when there are none, streams each list into one shared pair of
 * buffers and issues one indexed draw per visible command. Init and Render both wrap their binding
 * changes in SavedState. A non-zero program name marks the renderer ready; Shutdown zeroes it, and
 * the next Render starts over.
 */
#include "engine/debug/ImGuiRenderer.h"

#include <GLES3/gl3.h>
#include <imgui.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderInternal.h"

namespace engine {

namespace {

// GLSL wants #version first, so the raw string opens right at it, with no line break. Locations 0
// to 2 must match the attribute setup in Init.
const char* kVertex = R"(#version 300 es
uniform mat4 uProj;
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// The output is straight alpha, not premultiplied, which the blend function in Render expects.
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
in vec2 vUV;
in vec4 vColor;
out vec4 outColor;
void main() {
    outColor = vColor * texture(uTex, vUV);
}
)";

// Returns 0 after logging a failure. GL ignores the deletion of shader 0, so Init can delete both
// results without asking which one failed.
GLuint Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetShaderInfoLog(s, sizeof(info), nullptr, info);
        Log::Error(std::string("Debug GUI shader failed: ") + info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The GL state a draw changes, read before and written back after.
struct SavedState {
    GLint program, texture, activeTexture, arrayBuffer, elementBuffer, vao, framebuffer;
    GLint viewport[4], scissorBox[4];
    GLint blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha, blendEqRgb, blendEqAlpha;
    GLboolean blend, cull, depth, stencil, scissor;
    GLboolean colorMask[4];

    // The active unit has to be read before unit 0 is selected. The 2D texture binding is per
    // unit, and the one saved here is unit 0's. Unit 0 stays active afterwards, which Restore
    // counts on.
    void Save() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqAlpha);
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
        blend = glIsEnabled(GL_BLEND);
        cull = glIsEnabled(GL_CULL_FACE);
        depth = glIsEnabled(GL_DEPTH_TEST);
        stencil = glIsEnabled(GL_STENCIL_TEST);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
    }
    static void Toggle(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }
    // Expects unit 0 to be active still: the texture goes back there first, and only then is the
    // caller's unit selected. The other way round, the texture would land on the wrong unit.
    void Restore() const {
        glUseProgram(static_cast<GLuint>(program));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glBindVertexArray(static_cast<GLuint>(vao));
        // The element buffer belongs to the vertex array just bound back.
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
        glBlendEquationSeparate(static_cast<GLenum>(blendEqRgb), static_cast<GLenum>(blendEqAlpha));
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
        Toggle(GL_BLEND, blend);
        Toggle(GL_CULL_FACE, cull);
        Toggle(GL_DEPTH_TEST, depth);
        Toggle(GL_STENCIL_TEST, stencil);
        Toggle(GL_SCISSOR_TEST, scissor);
    }
};

}  // namespace

bool ImGuiRenderer::Init() {
    if (ready()) {
        return true;
    }
    if (!GraphicsDevice::IsReady()) {
        Log::Error("Debug GUI: no graphics device");
        return false;
    }
    // GL names die with the context; forget them so the next draw makes new ones. The hooks
    // go with the device, so every fresh device gets one.
    render_internal::AddShutdownHook([self = WeakRef<ImGuiRenderer>(this)] {
        // The weak reference covers a renderer destroyed before the device shuts down: Get then
        // gives null and nothing happens.
        if (ImGuiRenderer* renderer = self.Get()) {
            renderer->Shutdown();
        }
    });
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return false;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    glLinkProgram(prog);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("Debug GUI shader did not link");
        glDeleteProgram(prog);
        return false;
    }
    // Set only after a successful link, as ready() looks at nothing else.
    m_program = prog;
    m_locProj = glGetUniformLocation(prog, "uProj");
    m_locTex = glGetUniformLocation(prog, "uTex");

    SavedState saved;
    saved.Save();
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ebo);
    // The vertex array must be bound first: the element buffer binding and the attribute pointers
    // that follow are recorded in it, so Render only has to bind it again.
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ebo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // Normalised, so colour bytes 0 to 255 reach the shader as 0.0 to 1.0; 51 becomes 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));

    // Font atlas.
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    glGenTextures(1, &m_font);
    glBindTexture(GL_TEXTURE_2D, m_font);
    // No mipmaps are uploaded. GL's default minifying filter needs them, and without this line the
    // texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // ImGui carries this id in its draw commands and Render casts it back, so it must hold the GL
    // name itself.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(m_font)));
    saved.Restore();
    return true;
}

ImGuiRenderer::ImGuiRenderer() = default;

ImGuiRenderer::~ImGuiRenderer() {
    Shutdown();
}

// May run twice, from the device hook and from the destructor. Without a ready device the names
// are only forgotten, since the objects went with the context.
void ImGuiRenderer::Shutdown() {
    if (m_program && GraphicsDevice::IsReady()) {
        glDeleteProgram(m_program);
        glDeleteVertexArrays(1, &m_vao);
        glDeleteBuffers(1, &m_vbo);
        glDeleteBuffers(1, &m_ebo);
        glDeleteTextures(1, &m_font);
    }
    m_program = m_vao = m_vbo = m_ebo = m_font = 0;
    // The ImGui context may already be gone when the renderer is destroyed.
    if (ImGui::GetCurrentContext()) {
        ImGui::GetIO().Fonts->SetTexID(nullptr);
    }
}

void ImGuiRenderer::Render(const ImDrawData* data) {
    if (!data || data->CmdListsCount == 0 || !GraphicsDevice::IsReady()) {
        return;
    }
    if (!ready() && !Init()) {
        return;
    }
    const float fbScaleX = data->FramebufferScale.x, fbScaleY = data->FramebufferScale.y;
    // Display size is logical while GL wants pixels: 1280 x 720 at scale 2 gives 2560 x 1440. A
    // size of 0, as for a minimised window, draws nothing.
    const int fbW = static_cast<int>(data->DisplaySize.x * fbScaleX);
    const int fbH = static_cast<int>(data->DisplaySize.y * fbScaleY);
    if (fbW <= 0 || fbH <= 0) {
        return;
    }
    SavedState saved;
    saved.Save();
    glBindFramebuffer(GL_FRAMEBUFFER, GraphicsDevice::screenFramebuffer());
    glViewport(0, 0, fbW, fbH);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour blends by source alpha, while the alpha channel accumulates coverage: 0.5 drawn over
    // 0.5 leaves 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // Display coordinates (top-left origin, y down) to clip space.
    const float l = data->DisplayPos.x, r = l + data->DisplaySize.x;
    const float t = data->DisplayPos.y, b = t + data->DisplaySize.y;
    // Stored column by column, as GL expects with transpose off. For a 1280 x 720 display at 0,0,
    // x from 0 to 1280 becomes -1 to 1, and y from 0 to 720 becomes 1 to -1, which turns the
    // downward axis up.
    const float proj[16] = {
        2.0f / (r - l),    0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r),
        (t + b) / (b - t), 0, 1};
    glUseProgram(m_program);
    glUniformMatrix4fv(m_locProj, 1, GL_FALSE, proj);
    glUniform1i(m_locTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ebo);
    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        // Every list overwrites the same two buffers, so its commands must be drawn before the
        // next upload.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->VtxBuffer.Size) *
                         static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->IdxBuffer.Size) *
                         static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (int c = 0; c < list->CmdBuffer.Size; ++c) {
            const ImDrawCmd& cmd = list->CmdBuffer[c];
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value, not a function, and calling
                // it would crash.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) {
                    cmd.UserCallback(list, &cmd);
                }
                continue;
            }
            // Clip rectangle in framebuffer pixels (GL scissor has a bottom-left origin).
            const float x0 = (cmd.ClipRect.x - l) * fbScaleX, y0 = (cmd.ClipRect.y - t) * fbScaleY;
            const float x1 = (cmd.ClipRect.z - l) * fbScaleX, y1 = (cmd.ClipRect.w - t) * fbScaleY;
            // glScissor rejects a negative size and keeps the old box, so the command would be
            // drawn with the previous clip.
            if (x1 <= x0 || y1 <= y0) {
                continue;
            }
            // With a framebuffer 720 high and a clip from y0 = 100 to y1 = 300, the box starts at
            // 720 - 300 = 420 and is 200 high.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(fbH) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D,
                          static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            // IdxOffset counts indices while GL wants bytes: offset 300 with 16-bit indices is
            // byte 600.
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)));
        }
    }
    saved.Restore();
}

}  // namespace engine
