#pragma once
// The developer overlay's immediate-mode GUI (Dear ImGui), fed by engine::Input and drawn
// over everything else at the end of the frame.
//
// Frame flow once installed:
//   input phase - the pointer (position, held, wheel), a few editing keys and the screen
//                 size go to ImGui, and a new ImGui frame starts; code running in Update or
//                 LateUpdate may call ImGui functions from here on;
//   end of frame - onGui is raised (overlay windows are built there), the frame is closed
//                 and its draw lists are drawn into the screen.
// `scale` is the GUI transform: the GUI is laid out for screen / scale and drawn scaled up,
// so one layout reads well on screens of any density.
// wantsPointer() tells the game that the pointer is over a debug window (or dragging one)
// so it can leave that touch alone.
//
// Debug builds only; main thread only. Include <imgui.h> (or <imgui/imgui.h>) to build windows.

#include "engine/core/Event.h"

namespace engine {

class DebugGui {
public:
    // Creates the ImGui context and hooks the frame (idempotent).
    static void Install();
    // Unhooks, drops the onGui handlers and destroys the context and GL objects (tests).
    static void Uninstall();
    static bool installed();

    static Event<>& onGui();

    static float scale();
    static void SetScale(float scale);
    static bool wantsPointer();
    // ImGui frames drawn so far.
    static int frameCount();
};

}  // namespace engine
