/*
 * Fits an object to narrow screens with one uniform scale, computed from the current screen size.
 */
#include "runtime/ScreenAdaptScaler.h"

#include "engine/core/Application.h"

namespace Game {

void ScreenAdaptScaler::Adapt() {
    int w = engine::Application::screenWidth();
    int h = engine::Application::screenHeight();
    if (h <= 0 || designHeight <= 0 || designWidth <= 0) {
        return;  // no aspect to compare
    }
    float aspect = static_cast<float>(w) / static_cast<float>(h);
    float design = static_cast<float>(designWidth) / static_cast<float>(designHeight);
    // A 1440x1080 screen has aspect 1.333 against the design's 1.778, so the scale is 0.75.
    float s = aspect <= design ? aspect / design : 1.0f;
    transform()->SetLocalScale({s, s, s});
    m_LastScreenWidth = w;
    m_LastScreenHeight = h;
}

// The last screen size is not copied: the clone's own Adapt() records it.
engine::Component* ScreenAdaptScaler::CloneInto(engine::GameObject* target) const {
    auto* c = target->AddComponent<ScreenAdaptScaler>();
    c->designWidth = designWidth;
    c->designHeight = designHeight;
    return c;
}

}  // namespace Game
