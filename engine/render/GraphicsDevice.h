#pragma once
// The GL device: one OpenGL ES 3.0 context that every texture, render texture, shader and
// draw of the host uses, plus the owner of host graphics objects.
//
// - InitHeadless(w, h): creates an EGL context on Mesa's surfaceless platform (no window,
//   no pbuffer) and an offscreen framebuffer of w x h that stands for the screen, so
//   headless frames render and can be read back exactly like a window's.
// - InitForCurrentContext(w, h): adopts the GLES3 context that is current on this thread
//   (the SDL2 window's); the screen is framebuffer 0 of that size.
// Everything else is the same code path for both. AttachToShell() makes the window shell
// call InitForCurrentContext when its context exists and Shutdown before it goes away.
//
// Ownership: textures, render textures, materials and meshes are created through their
// static Create functions and owned here, the way the scene owns its objects. Callers keep
// raw pointers for a call or WeakRef handles beyond it. engine::Destroy(obj) frees the GL
// objects at the end of the frame, engine::DestroyImmediate(obj) at once; the memory goes
// with the scene's graveyard at the end of the frame. Shutdown frees whatever is left.
//
// Main thread only.

#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class GraphicsDevice {
public:
    // False (with an error line) when no context can be made; idempotent once ready.
    static bool InitHeadless(int width, int height);
    static bool InitForCurrentContext(int width, int height);
    // Frees every host graphics object, the shader programs and (headless) the context.
    static void Shutdown();
    static bool IsReady();
    static bool IsHeadless();
    // Hooks the window shell's start and stop (keeps earlier hooks running).
    static void AttachToShell();

    // The screen's size in pixels (also Application::screenWidth/Height).
    static int screenWidth();
    static int screenHeight();
    // Changes the screen size (window resize; headless re-creates its offscreen target).
    static void SetScreenSize(int width, int height);
    // The GL framebuffer that stands for the screen.
    static unsigned screenFramebuffer();

    // Waits until the GPU has done every command given so far (timing, capture).
    static void Finish();

    // "llvmpipe (...)" and so on; empty before Init.
    static std::string rendererName();

    // Live GL object counts (tests and leak checks).
    static int liveTextureCount();
    static int liveFramebufferCount();

    // Registry of host graphics objects (used by the Create functions).
    template <class T>
    static T* Adopt(std::unique_ptr<T> object) {
        T* raw = object.get();
        AdoptObject(std::unique_ptr<Object>(std::move(object)));
        return raw;
    }
    // Hands an adopted object to the scene's graveyard (freed at the end of the frame).
    static void Bury(Object* object);
    static int ownedObjectCount();

    // Internal: GL object bookkeeping for the counts above.
    static void NoteTextureCreated(int delta);
    static void NoteFramebufferCreated(int delta);

private:
    static void AdoptObject(std::unique_ptr<Object> object);
};

}  // namespace engine
