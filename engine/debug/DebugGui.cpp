#include "engine/debug/DebugGui.h"

#include <imgui.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/debug/ImGuiRenderer.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

struct GuiState {
    ImGuiContext* context = nullptr;
    ImGuiRenderer renderer;
    Event<> onGui;
    HandlerId inputHook = 0;
    HandlerId endHook = 0;
    float scale = 1.0f;
    bool inFrame = false;
    bool releasePending = false;
    int frames = 0;
};

GuiState& G() {
    static GuiState* g = new GuiState();  // outlives every static destructor
    return *g;
}

void FeedInput() {
    GuiState& g = G();
    ImGui::SetCurrentContext(g.context);
    ImGuiIO& io = ImGui::GetIO();
    const float w = static_cast<float>(Application::screenWidth());
    const float h = static_cast<float>(Application::screenHeight());
    io.DisplaySize = ImVec2(w / g.scale, h / g.scale);
    io.DisplayFramebufferScale = ImVec2(g.scale, g.scale);
    const float dt = Time::unscaledDeltaTime();
    io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    // Input's pixels have a bottom-left origin; ImGui's a top-left one.
    const Vector2 p = Input::pointerPosition();
    io.MousePos = ImVec2(p.x / g.scale, (h - p.y) / g.scale);
    if (g.releasePending) {
        // The release of a tap that went down and up inside one frame.
        io.MouseDown[0] = false;
        g.releasePending = false;
    } else if (Input::GetPointerDown() && !Input::GetPointer()) {
        io.MouseDown[0] = true;
        g.releasePending = true;
    } else {
        io.MouseDown[0] = Input::GetPointer();
    }
    io.MouseWheel = Input::mouseWheelDelta();
    struct KeyMap {
        Key key;
        ImGuiKey imgui;
    };
    static const KeyMap keys[] = {
        {Key::Tab, ImGuiKey_Tab},          {Key::Left, ImGuiKey_LeftArrow},
        {Key::Right, ImGuiKey_RightArrow}, {Key::Up, ImGuiKey_UpArrow},
        {Key::Down, ImGuiKey_DownArrow},   {Key::Backspace, ImGuiKey_Backspace},
        {Key::Delete, ImGuiKey_Delete},    {Key::Return, ImGuiKey_Enter},
        {Key::Escape, ImGuiKey_Escape},    {Key::Space, ImGuiKey_Space},
    };
    for (const KeyMap& k : keys) {
        // ImGui's key map points each named key at a slot of KeysDown: the host key's number.
        const int slot = static_cast<int>(k.key);
        io.KeyMap[k.imgui] = slot;
        io.KeysDown[slot] = Input::GetKey(k.key);
    }
}

void BeginGuiFrame() {
    GuiState& g = G();
    if (!g.context) {
        return;
    }
    if (g.inFrame) {
        ImGui::EndFrame();  // a frame that never reached its end (tests stepping oddly)
        g.inFrame = false;
    }
    FeedInput();
    ImGui::NewFrame();
    g.inFrame = true;
}

void EndGuiFrame() {
    GuiState& g = G();
    if (!g.context || !g.inFrame) {
        return;
    }
    ImGui::SetCurrentContext(g.context);
    g.onGui.Raise();
    ImGui::Render();
    g.inFrame = false;
    g.renderer.Render(ImGui::GetDrawData());
    ++g.frames;
}

}  // namespace

void DebugGui::Install() {
    GuiState& g = G();
    if (g.context) {
        return;
    }
    IMGUI_CHECKVERSION();
    g.context = ImGui::CreateContext();
    ImGui::SetCurrentContext(g.context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no settings file written next to the game
    io.LogFilename = nullptr;
    io.BackendRendererName = "hueberry-gles3";
    io.BackendPlatformName = "hueberry-input";
    ImGui::StyleColorsDark();
    // The font atlas must exist before the first frame, even with no device to upload it to.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // After Input's own snapshot (installed before any game code runs).
    g.inputHook = Application::onInput().Add(&BeginGuiFrame);
    g.endHook = Application::onEndOfFrame().Add(&EndGuiFrame);
}

void DebugGui::Uninstall() {
    GuiState& g = G();
    if (!g.context) {
        return;
    }
    Application::onInput().Remove(g.inputHook);
    Application::onEndOfFrame().Remove(g.endHook);
    ImGui::SetCurrentContext(g.context);
    if (g.inFrame) {
        ImGui::EndFrame();
        g.inFrame = false;
    }
    g.renderer.Shutdown();
    g.onGui.Clear();
    ImGui::DestroyContext(g.context);
    g.context = nullptr;
    g.frames = 0;
}

bool DebugGui::installed() {
    return G().context != nullptr;
}

Event<>& DebugGui::onGui() {
    return G().onGui;
}

float DebugGui::scale() {
    return G().scale;
}

void DebugGui::SetScale(float scale) {
    G().scale = scale > 0.1f ? scale : 0.1f;
}

bool DebugGui::wantsPointer() {
    GuiState& g = G();
    if (!g.context) {
        return false;
    }
    ImGui::SetCurrentContext(g.context);
    return ImGui::GetIO().WantCaptureMouse;
}

int DebugGui::frameCount() {
    return G().frames;
}

}  // namespace engine
