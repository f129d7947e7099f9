/*
 * Keeps one heap-allocated device state and builds, shares and tears down what is in it. Both init
 * functions end in FinishInit, which makes the offscreen target when headless, then the streaming
 * buffers and default textures, and marks the state ready. Draw helpers and queries reach the
 * state through a global pointer and do nothing or return an empty value when it is null. Shutdown
 * frees the contents while the context is still current and then deletes the state, so a later
 * init starts from scratch.
 */
#include "engine/render/GraphicsDevice.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Shell.h"
#include "engine/render/RenderInternal.h"

namespace engine {
namespace {

// Everything that lives as long as one device. The state can exist without a usable device,
// because registering a hook or an object creates it too; only `ready` says that GL may be used.
struct DeviceState {
    bool ready = false;
    bool headless = false;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    int width = 0;
    int height = 0;
    // Stays 0 for a window, which is also GL's name for the window's own framebuffer, so
    // screenFramebuffer() and BindTarget need no separate case for the two modes.
    GLuint screenFbo = 0;
    GLuint screenColor = 0;
    GLuint screenDepth = 0;
    GLuint streamVao = 0;
    GLuint streamVbo = 0;
    GLuint streamIbo = 0;  // element buffer of the streaming VAO
    // Indexed by DefaultTex cast to int, so the order of the pixel table in CreateSharedObjects
    // has to match that enum.
    GLuint defaults[5] = {};
    std::vector<std::function<void()>> shutdownHooks;
    // Keyed by the raw pointer so that Bury can find the owning entry from the object alone.
    std::unordered_map<Object*, std::unique_ptr<Object>> owned;
    int liveTextures = 0;
    int liveFramebuffers = 0;
};

// Plain pointer on purpose: objects freed during static destruction (the scene's graveyard)
// can still ask whether a device exists after the state is gone.
DeviceState* g_state = nullptr;

// Creates the state on first use, which lets hooks and objects be registered before a device is
// initialised. Code that must not bring a deleted state back tests g_state directly instead.
DeviceState& State() {
    if (!g_state) {
        g_state = new DeviceState();
    }
    return *g_state;
}

// The three names are made together, so screenFbo alone tells whether there is something to free.
// Zeroing them makes a second call do nothing.
void DestroyScreenTarget(DeviceState& s) {
    if (s.screenFbo) {
        glDeleteFramebuffers(1, &s.screenFbo);
        glDeleteRenderbuffers(1, &s.screenColor);
        glDeleteRenderbuffers(1, &s.screenDepth);
        s.screenFbo = s.screenColor = s.screenDepth = 0;
    }
}

// Builds the target at the size already stored in the state, so callers set width and height
// first. The old target is dropped, and the new framebuffer is left bound.
bool CreateScreenTarget(DeviceState& s) {
    DestroyScreenTarget(s);
    glGenFramebuffers(1, &s.screenFbo);
    glGenRenderbuffers(1, &s.screenColor);
    glGenRenderbuffers(1, &s.screenDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, s.screenColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, s.width, s.height);
    glBindRenderbuffer(GL_RENDERBUFFER, s.screenDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, s.width, s.height);
    glBindFramebuffer(GL_FRAMEBUFFER, s.screenFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.screenColor);
    // One packed renderbuffer serves both depth and stencil.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              s.screenDepth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("GraphicsDevice: offscreen screen target " + std::to_string(s.width) + "x" +
                   std::to_string(s.height) + " is incomplete (status " + std::to_string(status) +
                   ")");
        return false;
    }
    return true;
}

void CreateSharedObjects(DeviceState& s) {
    glGenVertexArrays(1, &s.streamVao);
    glGenBuffers(1, &s.streamVbo);
    glGenBuffers(1, &s.streamIbo);
    // The VAO must be bound first because it records the element buffer binding and the attribute
    // pointers. The pointers in turn remember whichever array buffer is bound when they are set,
    // so streamVbo has to be bound before SetVertexLayout.
    glBindVertexArray(s.streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.streamVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.streamIbo);
    render_internal::SetVertexLayout();
    glBindVertexArray(0);

    const uint8_t pixels[5][4] = {{255, 255, 255, 255},
                                  {0, 0, 0, 255},
                                  {0, 0, 0, 0},
                                  {128, 128, 128, 255},
                                  {128, 128, 255, 255}};
    glGenTextures(5, s.defaults);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < 5; ++i) {
        glBindTexture(GL_TEXTURE_2D, s.defaults[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels[i]);
        // GL's default minifying filter expects mipmaps. With only level 0 present the texture
        // would count as incomplete and would not sample its texel.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Common end of both init paths, run with the context current. `ready` is set only after the
// shared objects exist, because the draw helpers take it as leave to use them.
bool FinishInit(DeviceState& s, int width, int height, bool headless) {
    s.width = width;
    s.height = height;
    s.headless = headless;
    if (headless && !CreateScreenTarget(s)) {
        return false;
    }
    CreateSharedObjects(s);
    s.ready = true;
    Application::SetScreenSize(width, height);
    // Rows are tightly packed from here on. With GL's default alignment of 4, a row of three RGB
    // pixels would be taken as 12 bytes instead of 9.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    render_internal::BindTarget(s.screenFbo, width, height);
    // The static initialiser runs once per process, so initialising again after a Shutdown does
    // not add the render callback twice. The exit handler does nothing if the device was already
    // shut down.
    static bool once = [] {
        Application::onRender().Add(&render_internal::RenderAllCameras);
        std::atexit([] { GraphicsDevice::Shutdown(); });
        return true;
    }();
    (void)once;
    return true;
}

const char* EglErrorText(EGLint e) {
    switch (e) {
        case EGL_NOT_INITIALIZED:
            return "EGL_NOT_INITIALIZED";
        case EGL_BAD_ALLOC:
            return "EGL_BAD_ALLOC";
        case EGL_BAD_ATTRIBUTE:
            return "EGL_BAD_ATTRIBUTE";
        case EGL_BAD_CONFIG:
            return "EGL_BAD_CONFIG";
        case EGL_BAD_CONTEXT:
            return "EGL_BAD_CONTEXT";
        case EGL_BAD_DISPLAY:
            return "EGL_BAD_DISPLAY";
        case EGL_BAD_MATCH:
            return "EGL_BAD_MATCH";
        // Codes not listed end here, EGL_SUCCESS included.
        default:
            return "EGL error";
    }
}

}  // namespace

namespace render_internal {

// Works before init as well. Shutdown of a ready device runs the hooks once, in the order they
// were added, and drops them, so a device initialised later needs them added again.
void AddShutdownHook(std::function<void()> hook) {
    State().shutdownHooks.push_back(std::move(hook));
}

// Gives 0, GL's "no texture", while there is no state or its textures have not been made yet.
GLuint DefaultTexture(DefaultTex kind) {
    return g_state ? g_state->defaults[static_cast<int>(kind)] : 0;
}

// Describes Vertex to the VAO and array buffer that are bound at the time of the call, so the
// caller binds both first. Shader inputs have to use the same locations 0 to 3.
void SetVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so the shader sees 0..255 as 0.0..1.0: 255 arrives as 1.0 and
    // 51 as 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, tx)));
}

// Count is in vertices, three to a triangle. The program and render state must already be set, for
// example by Material::SetPass.
void DrawTriangles(const Vertex* vertices, int count) {
    if (!g_state || !g_state->ready || count <= 0) {
        return;
    }
    glBindVertexArray(g_state->streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, g_state->streamVbo);
    // Orphan the store each time so a draw never waits for the previous one to finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices,
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, count);
    glBindVertexArray(0);
}

// Fills the stream once so that several DrawStreamRange calls can draw parts of it. The data lasts
// until the next upload; DrawTriangles also replaces the vertices, since it shares streamVbo.
void UploadIndexedStream(const Vertex* vertices, int vertexCount, const uint32_t* indices,
                         int indexCount) {
    if (!g_state || !g_state->ready || vertexCount <= 0 || indexCount <= 0) {
        return;
    }
    glBindVertexArray(g_state->streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, g_state->streamVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(Vertex)), vertices,
                 GL_STREAM_DRAW);
    // The element buffer belongs to the VAO, so it is bound with it.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint32_t)),
                 indices, GL_STREAM_DRAW);
    glBindVertexArray(0);
}

// Both arguments count indices, not triangles or bytes. The range has to lie within the last
// upload, which is not checked here.
void DrawStreamRange(int firstIndex, int indexCount) {
    if (!g_state || !g_state->ready || firstIndex < 0 || indexCount <= 0) {
        return;
    }
    glBindVertexArray(g_state->streamVao);
    // With an element buffer bound, GL reads the last argument as a byte offset into it:
    // firstIndex 6 becomes 6 * 4 = 24.
    glDrawElements(
        GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<uintptr_t>(firstIndex) * sizeof(uint32_t)));
    glBindVertexArray(0);
}

void DrawIndexedTriangles(const Vertex* vertices, int vertexCount, const uint32_t* indices,
                          int indexCount) {
    UploadIndexedStream(vertices, vertexCount, indices, indexCount);
    // Without vertices the upload was skipped, and drawing would reuse data from an earlier one.
    // An indexCount of zero or less is turned away by DrawStreamRange itself.
    if (vertexCount > 0) {
        DrawStreamRange(0, indexCount);
    }
}

// The viewport is not part of a framebuffer object, so it is set along with the binding; otherwise
// the size of the previous target would carry over.
void BindTarget(GLuint framebuffer, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
}

}  // namespace render_internal

bool GraphicsDevice::InitHeadless(int width, int height) {
    DeviceState& s = State();
    // A ready device is kept: a headless one is resized if the size differs, while one that
    // adopted a window's context is left as it is.
    if (s.ready) {
        if (s.headless && (width != s.width || height != s.height)) {
            SetScreenSize(width, height);
        }
        return true;
    }
    if (width <= 0 || height <= 0) {
        Log::Error("GraphicsDevice: InitHeadless(): bad screen size " + std::to_string(width) +
                   "x" + std::to_string(height));
        return false;
    }
    // This is an extension entry point, so it is looked up at run time and may be absent.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        Log::Error("GraphicsDevice: InitHeadless(): EGL has no eglGetPlatformDisplayEXT");
        return false;
    }
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        Log::Error(std::string("GraphicsDevice: InitHeadless(): no surfaceless EGL display: ") +
                   EglErrorText(eglGetError()));
        return false;
    }
    // Selects the API that eglCreateContext makes a context for, so it has to come before that
    // call.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        Log::Error("GraphicsDevice: InitHeadless(): EGL cannot bind OpenGL ES");
        eglTerminate(display);
        return false;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                     EGL_NONE};
    // No config is chosen because no EGL surface is created; rendering goes into framebuffer
    // objects.
    EGLContext context =
        eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        Log::Error(std::string("GraphicsDevice: InitHeadless(): no OpenGL ES 3.0 context: ") +
                   EglErrorText(eglGetError()));
        eglTerminate(display);
        return false;
    }
    // GL calls need a current context, so nothing in FinishInit may run before this succeeds. On
    // failure the steps are undone in reverse order.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        Log::Error(std::string("GraphicsDevice: InitHeadless(): context cannot be made current: ") +
                   EglErrorText(eglGetError()));
        eglDestroyContext(display, context);
        eglTerminate(display);
        return false;
    }
    // Stored only once the context is current. The failure branches above clean up after
    // themselves and leave the state's handles empty.
    s.display = display;
    s.context = context;
    return FinishInit(s, width, height, true);
}

bool GraphicsDevice::InitForCurrentContext(int width, int height) {
    DeviceState& s = State();
    if (s.ready) {
        SetScreenSize(width, height);
        return true;
    }
    // glGetString returns null when no context is current, which makes it a simple probe before
    // any object is created. The EGL handles in the state stay empty on this path, so Shutdown
    // does not destroy the window's context.
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        Log::Error("GraphicsDevice: InitForCurrentContext(): no current OpenGL ES context");
        return false;
    }
    return FinishInit(s, width, height, false);
}

void GraphicsDevice::Shutdown() {
    if (!g_state) {
        return;
    }
    DeviceState& s = *g_state;
    if (s.ready) {
        // The hooks run from a local list, so one that adds another hook does not change the
        // vector being walked.
        auto hooks = std::move(s.shutdownHooks);
        s.shutdownHooks.clear();
        for (auto& hook : hooks) {
            hook();
        }
        // Destructors free their GL objects while the context is still current.
        auto owned = std::move(s.owned);
        // Destruction also works from a local map: a destructor that calls Bury then finds an
        // empty registry instead of altering the one being cleared.
        s.owned.clear();
        owned.clear();
        glDeleteTextures(5, s.defaults);
        glDeleteBuffers(1, &s.streamVbo);
        glDeleteBuffers(1, &s.streamIbo);
        glDeleteVertexArrays(1, &s.streamVao);
        DestroyScreenTarget(s);
        s.ready = false;
    }
    // Set only by InitHeadless. An adopted context belongs to whoever made it.
    if (s.context != EGL_NO_CONTEXT) {
        eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(s.display, s.context);
        // The display is left initialised: terminating it unloads the driver, after which
        // the leak checker can no longer attribute the driver's own exit-time allocations.
    }
    // From here IsReady() is false, sizes and counts read 0, and the next init builds a new state.
    delete g_state;
    g_state = nullptr;
}

bool GraphicsDevice::IsReady() {
    return g_state && g_state->ready;
}
bool GraphicsDevice::IsHeadless() {
    return g_state && g_state->headless;
}

// Wraps the hooks already installed, copying them into the new lambdas before they are
// overwritten. On start the device comes first, so the earlier hook can already use it; on stop
// the earlier hook runs first, while the device still exists.
void GraphicsDevice::AttachToShell() {
    ShellHooks& hooks = GetShellHooks();
    auto previousStart = hooks.onStarted;
    hooks.onStarted = [previousStart] {
        InitForCurrentContext(Application::screenWidth(), Application::screenHeight());
        if (previousStart) {
            previousStart();
        }
    };
    auto previousStop = hooks.onStopping;
    hooks.onStopping = [previousStop] {
        if (previousStop) {
            previousStop();
        }
        Shutdown();
    };
}

int GraphicsDevice::screenWidth() {
    return g_state ? g_state->width : 0;
}
int GraphicsDevice::screenHeight() {
    return g_state ? g_state->height : 0;
}

void GraphicsDevice::SetScreenSize(int width, int height) {
    if (!g_state || width <= 0 || height <= 0) {
        return;
    }
    DeviceState& s = *g_state;
    // Returning on an equal size spares a headless device from rebuilding its target.
    if (width == s.width && height == s.height) {
        return;
    }
    // Stored before CreateScreenTarget, which reads the size from the state. The framebuffer is
    // re-created there, so a name obtained earlier from screenFramebuffer() should be fetched
    // again.
    s.width = width;
    s.height = height;
    if (s.headless) {
        CreateScreenTarget(s);
    }
    Application::SetScreenSize(width, height);
}

unsigned GraphicsDevice::screenFramebuffer() {
    return g_state ? g_state->screenFbo : 0;
}

void GraphicsDevice::Finish() {
    if (IsReady()) {
        glFinish();
    }
}

std::string GraphicsDevice::rendererName() {
    if (!IsReady()) {
        return {};
    }
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

int GraphicsDevice::liveTextureCount() {
    return g_state ? g_state->liveTextures : 0;
}
int GraphicsDevice::liveFramebufferCount() {
    return g_state ? g_state->liveFramebuffers : 0;
}
// The delta is added to the count, so a negative value records a deletion. Without a state there
// is nothing to count and the call is ignored.
void GraphicsDevice::NoteTextureCreated(int delta) {
    if (g_state) {
        g_state->liveTextures += delta;
    }
}
void GraphicsDevice::NoteFramebufferCreated(int delta) {
    if (g_state) {
        g_state->liveFramebuffers += delta;
    }
}

void GraphicsDevice::AdoptObject(std::unique_ptr<Object> object) {
    Object* raw = object.get();
    State().owned.emplace(raw, std::move(object));
}

// Passes ownership on without destroying the object here. An object that was not adopted, or was
// buried already, is not found, so a repeated call has no effect.
void GraphicsDevice::Bury(Object* object) {
    if (!g_state) {
        return;
    }
    auto it = g_state->owned.find(object);
    if (it == g_state->owned.end()) {
        return;
    }
    // The pointer is taken out before the erase, which would otherwise destroy the object along
    // with its entry.
    std::unique_ptr<Object> owned = std::move(it->second);
    g_state->owned.erase(it);
    Scene::Bury(std::move(owned));
}

int GraphicsDevice::ownedObjectCount() {
    return g_state ? static_cast<int>(g_state->owned.size()) : 0;
}

}  // namespace engine
