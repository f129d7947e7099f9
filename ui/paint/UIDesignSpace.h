#pragma once
// UIDesignSpace: lets a window's template be written in the design resolution (1080 x 1920)
// whatever the canvas units of the interface root. Its rectangle is stretched over its parent
// and scaled so that the design width fits the parent (or the design height, on a screen wider
// in aspect than the design); its own size is the parent's in design units. Adapts when it
// wakes, when enabled, on request and whenever the parent's size changed since the last time.
//
// Template type "UIDesignSpace": designWidth, designHeight (positive numbers).

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {
template <class T>
class ComponentFields;
}

namespace Game::UI {

class UIDesignSpace : public engine::Component {
public:
    float designWidth = 1080;
    float designHeight = 1920;

    void Adapt();
    // The scale for a parent of that size (1 for an empty one).
    static float ScaleFor(engine::Vector2 parentSize, float designWidth, float designHeight);

    static const engine::ComponentFields<UIDesignSpace>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Awake() override { Adapt(); }
    void OnEnable() override { Adapt(); }
    void LateUpdate() override;

private:
    engine::Vector2 m_lastParent;
};

}  // namespace Game::UI
