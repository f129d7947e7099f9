/*
 * Runs a two-dimensional particle emitter and draws its particles as textured quads. Play arms the
 * clock, the start delay and the burst index; Update then feeds scaled or unscaled time to
 * Simulate, which ages and removes particles before emitting new ones through Emit and SpawnOne.
 * The playing, emitting and paused flags steer this, and particles outlive emission, so a stopped
 * system can still fade out. DrawInCanvas reads the particle list, applies the colour and size
 * over lifetime, and submits world-space triangles.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/KeyCurve.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderInternal.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// A white dot with a soft edge, made once per device.
Texture* SoftDot() {
    // The weak reference does not own the texture: when it no longer leads to one, the code below
    // builds the dot again.
    static WeakRef<Texture2D> dot;
    if (Texture2D* t = dot.Get()) {
        return t;
    }
    if (!GraphicsDevice::IsReady()) {
        return nullptr;
    }
    constexpr int n = 32;
    Texture2D* t = Texture2D::Create(n, n, TextureFormat::RGBA32, false);
    std::vector<Color32> px(static_cast<size_t>(n * n));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Samples pixel centres on a -1 to 1 square, so the dot is symmetric: column 0 gives
            // 0.5 / 32 * 2 - 1 = -0.96875.
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = Clamp01(1.0f - d);
            // Smoothstep of the distance from the edge, which flattens the falloff at both ends.
            // Halfway out a is 0.5 and the alpha 0.25 * 2 = 0.5; the square's corners lie beyond
            // distance 1 and are fully transparent.
            px[static_cast<size_t>(x + y * n)] = {255, 255, 255,
                                                  Color32::ToByte(a * a * (3 - 2 * a))};
        }
    }
    t->SetPixels32(px);
    t->Apply(false);
    dot = WeakRef<Texture2D>(t);
    return t;
}

}  // namespace

// ---- Gradient

Gradient::Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas)
    : m_colors(std::move(colors)), m_alphas(std::move(alphas)) {
    // Keys may be passed in any order; sorting once here spares Evaluate from doing it per sample.
    // Keys with equal times may change places, since std::sort is not stable.
    std::sort(m_colors.begin(), m_colors.end(),
              [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
    std::sort(m_alphas.begin(), m_alphas.end(),
              [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
}

Gradient Gradient::FromTo(Color a, Color b) {
    // The alphas need keys of their own because Evaluate discards the alpha held in colour keys.
    return Gradient({{0, a}, {1, b}}, {{0, a.a}, {1, b.a}});
}

Color Gradient::Evaluate(float t) const {
    t = Clamp01(t);
    Color c = Color::White();
    if (!m_colors.empty()) {
        c = SampleKeys(
            m_colors, t, [](const ColorKey& k) { return k.color; },
            [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
    }
    if (!m_alphas.empty()) {
        c.a = SampleKeys(
            m_alphas, t, [](const AlphaKey& k) { return k.alpha; },
            [](float a, float b, float f) { return Lerp(a, b, f); });
    } else {
        // Without alpha keys the result is opaque, whatever alpha the colour keys carry.
        c.a = 1.0f;
    }
    return c;
}

// ---- Control

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    if (!withChildren) {
        // The cast lets the const IsAlive share this helper with the methods that change state.
        return {const_cast<ParticleSystem*>(this)};
    }
    return GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        // Tested before m_playing, because a paused system normally still has that flag set and
        // would be skipped by the next check.
        if (p->m_paused) {
            p->m_paused = false;  // a paused system goes on where it was
            p->m_playing = true;
            continue;
        }
        if (p->m_playing) {
            continue;
        }
        // A fresh run resets the clock, delay, carry and burst index but leaves particles from an
        // earlier run alive. m_started tells Start that playback was already requested.
        p->m_playing = true;
        p->m_emitting = true;
        p->m_time = 0;
        p->m_delayLeft = p->startDelay;
        p->m_emitCarry = 0;
        p->m_nextBurst = 0;
        p->m_started = true;
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        if (p->m_playing) {
            p->m_paused = true;
        } else if (!p->m_particles.empty()) {
            p->m_paused = true;  // a stopped system still fading out freezes as well
        }
    }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->m_playing = false;
        // Clearing the pause lets particles that remain after a plain stop age and disappear
        // instead of staying frozen.
        p->m_paused = false;
        p->m_emitting = false;
        p->m_time = 0;
        if (behavior == StopBehavior::StopEmittingAndClear) {
            p->m_particles.clear();
        }
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        // The playing state is untouched, so a running system goes on emitting.
        p->m_particles.clear();
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (ParticleSystem* p : Family(withChildren)) {
        // A system still waiting out its start delay counts as alive, even with no particles.
        if ((p->m_playing && p->m_emitting) || !p->m_particles.empty()) {
            return true;
        }
    }
    return false;
}

float ParticleSystem::Pick(MinMax m) {
    // A fixed value uses up no random number. Below, swapped ends are put in order because the
    // distribution requires its lower bound first.
    if (m.min == m.max) {
        return m.min;
    }
    std::uniform_real_distribution<float> d(std::min(m.min, m.max), std::max(m.min, m.max));
    return d(m_random);
}

void ParticleSystem::SpawnOne() {
    // Particles over the limit are dropped, not saved for later; a negative limit counts as 0.
    if (static_cast<int>(m_particles.size()) >= std::max(0, maxParticles)) {
        return;
    }
    Particle p;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float spread = std::clamp(shapeAngle, 0.0f, 360.0f) * kPi / 180.0f;
    // The cone is centred on straight up, 90 degrees: a shapeAngle of 60 gives directions from 60
    // to 120 degrees.
    const float angle = kPi / 2 + (unit(m_random) - 0.5f) * spread;
    const Vector2 dir{std::cos(angle), std::sin(angle)};
    if (shapeRadius > 0) {
        // The square root spreads points evenly over the disc's area. A random value of 0.25 gives
        // half the radius, whose disc holds a quarter of the area; without it particles would
        // crowd the centre.
        const float r = shapeRadius * std::sqrt(unit(m_random));
        const float a = unit(m_random) * 2 * kPi;
        p.position = {r * std::cos(a), r * std::sin(a)};
    }
    p.velocity = dir * Pick(startSpeed);
    // Kept above 0 because drawing divides the age by the lifetime.
    p.lifetime = std::max(0.001f, Pick(startLifetime));
    p.size = std::max(0.0f, Pick(startSize));
    // One random number drives all channels, so the colour lies on the line between the two ends.
    p.color = Color::Lerp(startColorMin, startColorMax, unit(m_random));
    m_particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        SpawnOne();
    }
}

void ParticleSystem::Start() {
    if (playOnAwake && !m_started) {
        Play(false);
    }
}

void ParticleSystem::Update() {
    if (m_paused) {
        return;
    }
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0 || m_paused) {
        return;
    }
    // Age and move what is there first, so particles born this step start fresh.
    for (Particle& p : m_particles) {
        p.age += dt;
        // Velocity changes before position, so this step already moves at the new speed: upward
        // speed 5, gravity 10 and dt 0.1 give speed 4 and a move of 0.4.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removing the dead before emitting frees their places under maxParticles for this step's
    // births.
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.age >= p.lifetime; }),
                      m_particles.end());
    if (!m_playing || !m_emitting) {
        return;
    }
    // Time left for emission. A delay of 0.3 and a dt of 0.5 leave 0.2, so a long frame does not
    // lose the part after the delay.
    float left = dt;
    if (m_delayLeft > 0) {
        const float used = std::min(m_delayLeft, left);
        m_delayLeft -= used;
        left -= used;
        if (left <= 0) {
            return;
        }
    }
    // With a duration of 0 a looping system would take steps of 0 below and never leave the loop.
    const float cycle = std::max(0.001f, duration);
    // Bursts in time order; a sorted copy only when the list was given out of order.
    const auto earlier = [](const Burst& a, const Burst& b) { return a.time < b.time; };
    std::vector<Burst> sorted;
    const std::vector<Burst>* ordered = &bursts;
    if (!std::is_sorted(bursts.begin(), bursts.end(), earlier)) {
        sorted = bursts;
        std::stable_sort(sorted.begin(), sorted.end(), earlier);
        ordered = &sorted;
    }
    const std::vector<Burst>& order = *ordered;
    // Splits the time at cycle ends: with a cycle of 1, a clock at 0.9 and 0.3 left, it runs 0.1,
    // wraps, then runs 0.2.
    while (left > 0) {
        const float step = std::min(left, cycle - m_time);
        const float end = m_time + step;
        // Bursts whose time falls in [m_time, end] (a burst at 0 fires on the first step).
        while (m_nextBurst < order.size() && order[m_nextBurst].time <= end) {
            Emit(order[m_nextBurst].count);
            ++m_nextBurst;
        }
        // The fraction is carried over so low rates still emit at high frame rates: 10 per second
        // at steps of 0.016 adds 0.16 each time, and the seventh step reaches 1.12, emits one and
        // keeps 0.12. The carry also survives the wrap to a new cycle.
        m_emitCarry += rateOverTime * step;
        const int n = static_cast<int>(std::floor(m_emitCarry));
        m_emitCarry -= static_cast<float>(n);
        Emit(n);
        m_time = end;
        left -= step;
        if (m_time >= cycle) {
            if (!looping) {
                m_emitting = false;
                // Dropping m_playing lets a later Play start a new run; living particles finish
                // their lives through the ageing above.
                m_playing = false;
                m_time = cycle;
                return;
            }
            m_time = 0;
            m_nextBurst = 0;
        }
    }
}

// ---- Drawing

Material* ParticleSystem::material() const {
    if (Material* m = m_material.Get()) {
        return m;
    }
    return UIDefaultMaterial("UI/Default");
}

void ParticleSystem::DrawInCanvas(const Matrix4x4& view, const Matrix4x4& projection) {
    if (m_particles.empty() || !GraphicsDevice::IsReady()) {
        return;
    }
    Material* mat = material();
    if (!mat) {
        return;
    }
    Texture* tex = m_texture.Get();
    if (!tex) {
        tex = SoftDot();
    }
    // Particles are stored in local space and transformed only here, so those already emitted
    // follow the object when it moves.
    const Matrix4x4 m = transform()->localToWorldMatrix();
    // Kept between frames (main thread only) so drawing does not allocate every frame.
    static std::vector<render_internal::Vertex> verts;
    verts.clear();
    verts.reserve(m_particles.size() * 6);
    for (const Particle& p : m_particles) {
        // Simulate has removed every particle that reached its lifetime, so this stays below 1.
        const float life = p.age / p.lifetime;
        Color c = p.color;
        if (colorOverLifetimeEnabled) {
            c = c * colorOverLifetime.Evaluate(life);
        }
        float size = p.size;
        if (sizeOverLifetimeEnabled) {
            // A factor on the particle's own size: 20, going from 1 to 0, is 15 at a quarter of
            // its life.
            size *= Lerp(sizeAtStart, sizeAtEnd, life);
        }
        const float h = size * 0.5f;
        const Color32 c32 = Color32::FromColor(c);
        const Vector3 corners[4] = {m.MultiplyPoint3x4({p.position.x - h, p.position.y - h, 0}),
                                    m.MultiplyPoint3x4({p.position.x - h, p.position.y + h, 0}),
                                    m.MultiplyPoint3x4({p.position.x + h, p.position.y + h, 0}),
                                    m.MultiplyPoint3x4({p.position.x + h, p.position.y - h, 0})};
        const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const int tri[6] = {0, 1, 2, 2, 3, 0};
        for (int i : tri) {
            const Vector3& w = corners[i];
            verts.push_back({w.x, w.y, w.z, uvs[i].x, uvs[i].y, c32.r, c32.g, c32.b, c32.a});
        }
    }
    auto& matrices = render_internal::CurrentMatrices();
    // A copy of the shared matrices, put back at the end so later draws see them unchanged. The
    // model matrix is identity because the vertices are already in world space.
    const render_internal::DrawMatrices saved = matrices;
    matrices.model = Matrix4x4::Identity();
    matrices.view = view;
    matrices.projection = projection;
    static const int mainTex = Shader::PropertyToID("_MainTex");
    // Set on every draw before the passes are bound, since the material may be the shared default
    // one that other systems use with other textures.
    mat->SetTexture(mainTex, tex);
    for (int pass = 0; pass < mat->passCount(); ++pass) {
        if (mat->BindPass(pass)) {
            render_internal::DrawTriangles(verts.data(), static_cast<int>(verts.size()));
        }
    }
    matrices = saved;
}

// Copies settings only. Particles, clock and playback flags stay behind, so the clone begins by
// its own Start or an explicit Play.
Component* ParticleSystem::CloneInto(GameObject* target) const {
    auto* p = target->AddComponent<ParticleSystem>();
    p->duration = duration;
    p->looping = looping;
    p->playOnAwake = playOnAwake;
    p->startDelay = startDelay;
    p->startLifetime = startLifetime;
    p->startSpeed = startSpeed;
    p->startSize = startSize;
    p->startColorMin = startColorMin;
    p->startColorMax = startColorMax;
    p->gravity = gravity;
    p->maxParticles = maxParticles;
    p->useUnscaledTime = useUnscaledTime;
    p->rateOverTime = rateOverTime;
    p->bursts = bursts;
    p->shapeAngle = shapeAngle;
    p->shapeRadius = shapeRadius;
    p->colorOverLifetimeEnabled = colorOverLifetimeEnabled;
    p->colorOverLifetime = colorOverLifetime;
    p->sizeOverLifetimeEnabled = sizeOverLifetimeEnabled;
    p->sizeAtStart = sizeAtStart;
    p->sizeAtEnd = sizeAtEnd;
    p->m_sortingOrder = m_sortingOrder;
    p->m_texture = m_texture;
    p->m_material = m_material;
    return p;
}

}  // namespace engine
