#pragma once
// Lengths of the 1080 x 1920 design on the real screen, and the components that apply them.
//
// ScreenAdaptUtil stretches a design length on a screen narrower (LengthFromHeight) or wider
// (LengthFromWidth) than the design, in proportion to how far its aspect departs; on a screen
// of the design's aspect or the other way off, a length stays. The int forms round to the
// nearest integer, halves to the even one. The shrinking scaler of a whole object is the
// runtime's ScreenAdaptScaler.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
template <class T>
class ComponentFields;
}

namespace Game::UI {

class ScreenAdaptUtil {
public:
    static constexpr float width_designed = 1080;
    static constexpr float height_designed = 1920;

    static float LengthFromHeight(float length);
    static int LengthFromHeight(int length);
    static float LengthFromWidth(float length);
    static int LengthFromWidth(int length);
};

// Keeps its element's local x and y (each when asked) at the design position adapted to the
// screen: x by LengthFromWidth, y by LengthFromHeight. The design position is the local
// position when the component is created; it adapts whenever it is enabled and on AdaptPos.
class UIAdaptPosFromDesign : public engine::Component {
public:
    bool adaptX = true;
    bool adaptY = true;

    void AdaptPos();
    engine::Vector2 designPos() const { return m_DesignPos; }

    // Template settings: adaptX, adaptY.
    static const engine::ComponentFields<UIAdaptPosFromDesign>& Fields();

    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Awake() override;
    void OnEnable() override { AdaptPos(); }

private:
    engine::Vector2 m_DesignPos;
};

// Beside a canvas scaler: matches the height (1) when the screen is at least as wide, in
// aspect, as the reference resolution, else the width (0); checked every frame against the
// screen size it last saw.
class UIAdaptor : public engine::Component {
public:
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Adapt();

    engine::WeakRef<engine::CanvasScaler> m_CanvasScaler;
    int m_LastScreenWidth = 0;
    int m_LastScreenHeight = 0;
};

}  // namespace Game::UI
