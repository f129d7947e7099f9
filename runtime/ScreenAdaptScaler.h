#pragma once
// ScreenAdaptScaler: shrinks its object on screens narrower than its design aspect, once,
// when the component starts.

#include "engine/core/GameObject.h"

namespace Game {

class ScreenAdaptScaler : public engine::Component {
public:
    int designWidth = 1920;
    int designHeight = 1080;

    // Local scale (a, a, a) with a = screen aspect / design aspect when the screen is as
    // narrow as the design or narrower; (1, 1, 1) otherwise.
    void Adapt();

    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Start() override { Adapt(); }

private:
    int m_LastScreenWidth = 0;
    int m_LastScreenHeight = 0;
};

}  // namespace Game
