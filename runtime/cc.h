#pragma once
// cc: on a camera, widens a too-narrow orthographic view so that at least 6.4 world units of
// width are visible, once, when the object starts.
#include "engine/core/GameObject.h"

namespace Game {

class cc : public engine::Component {
public:
    float devHeight = 9.6f;  // kept for the scene; not read
    float devWidth = 6.4f;   // kept for the scene; not read

    static constexpr float kMinVisibleWidth = 6.4f;

    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Start() override;
};

}  // namespace Game
