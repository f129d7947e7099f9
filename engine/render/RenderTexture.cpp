/*
 * Creates framebuffer-backed textures, tracks which one is the active target and recycles
 * temporaries through a pool. The active handle, the pool and a frame counter live in one
 * process-wide state that holds the textures by weak handle, so a destroyed texture drops out by
 * itself. Create builds the GL objects and then registers the pool's end-of-frame and shutdown
 * work. GetTemporary and ReleaseTemporary only flip flags on pool entries; the real destruction
 * happens later in TrimPool.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderInternal.h"

namespace engine {
namespace {

// Released temporaries unused for this many frames are destroyed.
constexpr int kTemporaryKeepFrames = 15;

// One pooled temporary. releasedFrame is compared only while inUse is false.
struct PoolEntry {
    WeakRef<RenderTexture> texture;
    bool inUse = false;
    int releasedFrame = 0;
};

struct TargetState {
    WeakRef<RenderTexture> active;
    std::vector<PoolEntry> pool;
    bool hooked = false;
    int frame = 0;
};

TargetState& T() {
    // Never destroyed: the device's exit-time shutdown still reaches it.
    static TargetState* state = new TargetState();
    return *state;
}

// Advances the pool's frame counter, forgets entries whose texture is gone and destroys free ones
// that are too old, or every free one when all is set. A texture released at count 100 survives
// count 115, as 15 is not more than 15, and goes at 116.
void TrimPool(bool all) {
    TargetState& t = T();
    ++t.frame;
    std::vector<RenderTexture*> doomed;
    std::erase_if(t.pool, [&](PoolEntry& e) {
        if (!e.texture) {
            return true;
        }
        if (!e.inUse && (all || t.frame - e.releasedFrame > kTemporaryKeepFrames)) {
            doomed.push_back(e.texture.Get());
            return true;
        }
        return false;
    });
    // Destroying waits until the erase is finished, so that nothing runs against a half-compacted
    // pool.
    for (RenderTexture* rt : doomed) {
        DestroyImmediate(rt);
    }
}

void HookPool() {
    TargetState& t = T();
    if (t.hooked) {
        return;
    }
    t.hooked = true;
    Application::onEndOfFrame().Add([] { TrimPool(false); });
    render_internal::AddShutdownHook([] {
        TargetState& s = T();
        // TrimPool spares entries in use even when all is set, so the marks are cleared first to
        // let handed-out textures go too.
        for (PoolEntry& e : s.pool) {
            e.inUse = false;
        }
        TrimPool(true);
        s.pool.clear();
        s.active.Reset();
        s.hooked = false;
    });
}

}  // namespace

RenderTexture* RenderTexture::Create(int width, int height, int depthBits,
                                     RenderTextureFormat format, std::string name) {
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        Log::Error("RenderTexture: Create(): bad size " + std::to_string(width) + "x" +
                   std::to_string(height) + " for '" + name + "'");
        return nullptr;
    }
    if (!GraphicsDevice::IsReady()) {
        Log::Error("RenderTexture: Create(): no graphics device for '" + name + "'");
        return nullptr;
    }
    std::unique_ptr<RenderTexture> rt(new RenderTexture());
    rt->SetName(std::move(name));
    rt->m_width = width;
    rt->m_height = height;
    rt->m_depthBits = depthBits;
    rt->m_format = format;
    rt->m_mipmaps = false;
    rt->m_filter = FilterMode::Bilinear;
    rt->m_wrap = TextureWrapMode::Clamp;
    // CreateGL reads the size, depth and sampler fields, so they must be set before this. On
    // failure it has already deleted its GL objects, and the unique_ptr drops the rest.
    if (!rt->CreateGL()) {
        return nullptr;
    }
    HookPool();
    return GraphicsDevice::Adopt(std::move(rt));
}

bool RenderTexture::CreateGL() {
    CreateGLTexture();
    glBindTexture(GL_TEXTURE_2D, m_glTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // Only level 0 has storage; capping the chain there keeps the texture complete whatever the
    // filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    ApplySamplerState();
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &m_fbo);
    GraphicsDevice::NoteFramebufferCreated(1);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_glTexture, 0);
    // Any positive depthBits gets the same 24-bit depth and 8-bit stencil buffer; the number
    // itself matters only for matching in GetTemporary.
    if (m_depthBits > 0) {
        glGenRenderbuffers(1, &m_depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, m_width, m_height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  m_depthBuffer);
    }
    // The check looks at the framebuffer bound now, so it has to come before the previous target
    // is bound again.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Put back whatever target was active.
    RenderTexture* current = active();
    glBindFramebuffer(GL_FRAMEBUFFER,
                      current ? current->m_fbo : GraphicsDevice::screenFramebuffer());
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("RenderTexture: '" + GetName() + "' " + std::to_string(m_width) + "x" +
                   std::to_string(m_height) + " is incomplete (status " + std::to_string(status) +
                   ")");
        DeleteGL();
        return false;
    }
    return true;
}

// Zeroed handles make repeated calls harmless: a failed CreateGL, ReleaseResources and the
// destructor may all run this on one object. The count of -1 balances the +1 noted in CreateGL.
void RenderTexture::DeleteGL() {
    if (GraphicsDevice::IsReady()) {
        if (m_fbo) {
            glDeleteFramebuffers(1, &m_fbo);
            GraphicsDevice::NoteFramebufferCreated(-1);
        }
        if (m_depthBuffer) {
            glDeleteRenderbuffers(1, &m_depthBuffer);
        }
    }
    m_fbo = 0;
    m_depthBuffer = 0;
    DeleteGLTexture();
}

RenderTexture::~RenderTexture() {
    DeleteGL();
}

void RenderTexture::ReleaseResources() {
    // Still active: the screen takes over (the weak handle reads none from now on anyway).
    if (GraphicsDevice::IsReady() && m_fbo) {
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        // GL is asked for the real binding because the weak handle no longer tells. Deleting a
        // bound framebuffer would make GL fall back to framebuffer 0, which need not be the
        // screen's, so the switch comes before DeleteGL.
        if (static_cast<unsigned>(bound) == m_fbo) {
            render_internal::BindTarget(GraphicsDevice::screenFramebuffer(),
                                        GraphicsDevice::screenWidth(),
                                        GraphicsDevice::screenHeight());
        }
    }
    DeleteGL();
    GraphicsDevice::Bury(this);
}

// Reuses a free pool entry only when width, height, depthBits and format all match exactly: a
// request for 16 depth bits does not take a texture made with 24. Otherwise a new texture joins
// the pool, already marked in use.
RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits,
                                           RenderTextureFormat format) {
    TargetState& t = T();
    for (PoolEntry& e : t.pool) {
        RenderTexture* rt = e.texture.Get();
        if (rt && !e.inUse && rt->width() == width && rt->height() == height &&
            rt->depth() == depthBits && rt->format() == format) {
            e.inUse = true;
            return rt;
        }
    }
    RenderTexture* rt = Create(width, height, depthBits, format, "TempBuffer");
    if (rt) {
        t.pool.push_back({WeakRef<RenderTexture>(rt), true, t.frame});
    }
    return rt;
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    if (!texture) {
        return;
    }
    TargetState& t = T();
    for (PoolEntry& e : t.pool) {
        if (e.texture.Get() == texture) {
            if (!e.inUse) {
                Log::Warning("RenderTexture: ReleaseTemporary(): '" + texture->GetName() +
                             "' was released twice");
            }
            // The texture stays alive for reuse; its age for TrimPool counts from this frame.
            e.inUse = false;
            e.releasedFrame = t.frame;
            return;
        }
    }
    Log::Error("RenderTexture: ReleaseTemporary(): '" + texture->GetName() +
               "' is not a temporary texture");
}

int RenderTexture::temporaryFreeCount() {
    int n = 0;
    for (const PoolEntry& e : T().pool) {
        n += (e.texture && !e.inUse) ? 1 : 0;
    }
    return n;
}

int RenderTexture::temporaryInUseCount() {
    int n = 0;
    for (const PoolEntry& e : T().pool) {
        n += (e.texture && e.inUse) ? 1 : 0;
    }
    return n;
}

RenderTexture* RenderTexture::active() {
    return T().active.Get();
}

void RenderTexture::SetActive(RenderTexture* target) {
    if (target && !target->IsCreated()) {
        Log::Error("RenderTexture: SetActive(): '" + target->GetName() + "' is destroyed");
        target = nullptr;
    }
    // The choice is recorded even without a device, so active() still reports it.
    T().active = WeakRef<RenderTexture>(target);
    if (!GraphicsDevice::IsReady()) {
        return;
    }
    if (target) {
        target->Bind();
    } else {
        render_internal::BindTarget(GraphicsDevice::screenFramebuffer(),
                                    GraphicsDevice::screenWidth(), GraphicsDevice::screenHeight());
    }
}

void RenderTexture::Bind() const {
    render_internal::BindTarget(m_fbo, m_width, m_height);
}

void RenderTexture::DiscardContents() {
    if (!m_fbo || !GraphicsDevice::IsReady()) {
        return;
    }
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    // Depth comes last, so a count of 1 leaves it out when there is no depth buffer.
    const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
    glInvalidateFramebuffer(GL_FRAMEBUFFER, m_depthBuffer ? 2 : 1, attachments);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

}  // namespace engine
