#pragma once
// Draws Dear ImGui's draw lists with OpenGL ES 3.0 into the screen framebuffer.
//
// Owns one shader program, one vertex array with its vertex and index buffers, and the font
// atlas texture of the current ImGui context. Every GL state it changes is put back after a
// draw, so the host renderer's own state tracking stays right. The GL objects are dropped
// when the device shuts down and made again on the next draw.

#include "engine/core/Object.h"

struct ImDrawData;

namespace engine {

class ImGuiRenderer : public Lifetime {
public:
    ImGuiRenderer();
    ~ImGuiRenderer();

    // Makes the GL objects and uploads the font atlas of the current ImGui context; false
    // (with an error line) when the device is not ready or the shader does not build.
    bool Init();
    void Shutdown();
    bool ready() const { return m_program != 0; }
    // Draws into the screen framebuffer (headless: the offscreen screen).
    void Render(const ImDrawData* data);

private:
    unsigned m_program = 0;
    unsigned m_vao = 0;
    unsigned m_vbo = 0;
    unsigned m_ebo = 0;
    unsigned m_font = 0;
    int m_locProj = -1;
    int m_locTex = -1;
};

}  // namespace engine
