#pragma once
// ParticleSystem: 2D particles drawn among the canvases by their sorting order.
//
// Emission: `rateOverTime` particles per second plus bursts at given times of the emitter's
// cycle; a cycle lasts `duration` seconds and repeats when `looping`. Each particle starts
// at the system's origin (or a random point in a disc of `shapeRadius`) and moves in a
// random direction within `shapeAngle` degrees around the system's up axis (360: every
// direction) at startSpeed, pulled down by `gravity` (units per second squared); it lives
// startLifetime seconds. Start values are picked between two bounds; startColor between two
// colours. Over its life a particle's colour is multiplied by colorOverLifetime and its size
// by the size-over-life line, when those are switched on.
//
// Positions are in the system's local space (units of the canvas it lives in): particles
// follow the system when it moves. Time is the scaled game time unless useUnscaledTime.
//
// Drawing: the system is its own canvas sorting group with `sortingOrder`, so it draws above
// or below whole canvases and windows (see Canvas.h); it draws textured quads (a soft dot
// when no texture is set) through its material (the interface default when none is set).
//
// Play / Pause / Stop / Clear / IsAlive act on the systems of child objects as well when
// withChildren is on.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"

namespace engine {

// A value picked between two bounds (equal bounds: a constant).
struct MinMax {
    float min = 0, max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}
    constexpr MinMax(float a, float b) : min(a), max(b) {}
};

// Colour and alpha keys over 0..1, blended linearly; no keys means white / opaque.
class Gradient {
public:
    struct ColorKey {
        float time;
        Color color;
    };
    struct AlphaKey {
        float time;
        float alpha;
    };
    Gradient() = default;
    Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
    static Gradient FromTo(Color a, Color b);
    Color Evaluate(float t) const;

private:
    std::vector<ColorKey> m_colors;
    std::vector<AlphaKey> m_alphas;
};

class ParticleSystem : public Component, public ICanvasOrderedRenderer {
public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct Burst {
        float time = 0;
        int count = 0;
    };
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color = Color::White();
    };

    // ---- Main settings
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    MinMax startLifetime{1.0f};
    MinMax startSpeed{50.0f};
    MinMax startSize{10.0f};
    Color startColorMin = Color::White();
    Color startColorMax = Color::White();
    float gravity = 0.0f;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    // ---- Emission and shape
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;
    float shapeAngle = 25.0f;
    float shapeRadius = 0.0f;
    // ---- Over lifetime
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    bool sizeOverLifetimeEnabled = false;
    float sizeAtStart = 1.0f;
    float sizeAtEnd = 1.0f;

    void SetStartColor(Color c) { startColorMin = startColorMax = c; }
    void SetStartColor(Color a, Color b) {
        startColorMin = a;
        startColorMax = b;
    }

    // ---- Renderer
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    Texture* texture() const { return m_texture.Get(); }
    void SetTexture(Texture* t) { m_texture = WeakRef<Texture>(t); }
    Material* material() const;
    void SetMaterial(Material* m) { m_material = WeakRef<Material>(m); }

    // ---- Control
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emitting, or particles still alive (here or, with children, below).
    bool IsAlive(bool withChildren = true) const;
    // Emits particles at once (also while stopped).
    void Emit(int count);
    bool isPlaying() const { return m_playing && !m_paused; }
    bool isPaused() const { return m_paused; }
    bool isStopped() const { return !m_playing && !m_paused && m_particles.empty(); }
    bool isEmitting() const { return m_playing && !m_paused && m_emitting; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    // Seconds into the current cycle.
    float time() const { return m_time; }
    void SetRandomSeed(uint32_t seed) { m_random.seed(seed); }

    // Advances by dt seconds as a frame would.
    void Simulate(float dt);

    int canvasSortingOrder() const override { return m_sortingOrder; }
    void DrawInCanvas(const Matrix4x4& view, const Matrix4x4& projection) override;
    Component* CloneInto(GameObject* target) const override;

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<ParticleSystem*> Family(bool withChildren) const;
    void SpawnOne();
    float Pick(MinMax m);

    int m_sortingOrder = 0;
    WeakRef<Texture> m_texture;
    WeakRef<Material> m_material;
    bool m_playing = false;
    bool m_paused = false;
    bool m_emitting = false;
    float m_time = 0;  // in the cycle, after the start delay
    float m_delayLeft = 0;
    float m_emitCarry = 0;
    size_t m_nextBurst = 0;
    bool m_started = false;
    std::vector<Particle> m_particles;
    std::mt19937 m_random{12345u};
};

}  // namespace engine
