/*
 * Converts design lengths to the current screen and applies them to element positions, and picks
 * which side a canvas scaler matches. The stretching functions compare the screen's aspect with
 * the design's and scale only when it falls below. UIAdaptPosFromDesign computes from the position
 * saved in Awake, so repeated calls do not add up.
 */
#include "ui/framework/ScreenAdaptUtil.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/templates/ComponentFields.h"

namespace Game::UI {
namespace {

float ScreenW() {
    return static_cast<float>(engine::Application::screenWidth());
}
float ScreenH() {
    return static_cast<float>(engine::Application::screenHeight());
}
int RoundEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

float ScreenAdaptUtil::LengthFromHeight(float length) {
    const float w = ScreenW();
    const float h = ScreenH();
    if (w <= 0 || h <= 0) {
        return length;  // no screen to compare
    }
    const float design = width_designed / height_designed;
    const float aspect = w / h;
    // On a 1080 x 2400 screen the aspect is 0.45 against 0.5625, so 100 becomes 125; at 0.5625 or
    // above it stays 100.
    return aspect < design ? length * (design / aspect) : length;
}

int ScreenAdaptUtil::LengthFromHeight(int length) {
    return RoundEven(LengthFromHeight(static_cast<float>(length)));
}

float ScreenAdaptUtil::LengthFromWidth(float length) {
    const float w = ScreenW();
    const float h = ScreenH();
    if (w <= 0 || h <= 0) {
        return length;
    }
    const float design = height_designed / width_designed;
    const float aspect = h / w;
    // The ratio here is height over width: a 1440 x 1920 screen has 1.333 against 1.778, so 100
    // becomes about 133.3.
    return aspect < design ? length * (design / aspect) : length;
}

int ScreenAdaptUtil::LengthFromWidth(int length) {
    return RoundEven(LengthFromWidth(static_cast<float>(length)));
}

void UIAdaptPosFromDesign::Awake() {
    // Has to be read before AdaptPos first moves the element, or an adapted position would be
    // taken for the design one.
    const engine::Vector3 p = transform()->localPosition();
    m_DesignPos = {p.x, p.y};
}

void UIAdaptPosFromDesign::AdaptPos() {
    // Starts from the current position, so z and an axis that is switched off keep their values.
    engine::Vector3 p = transform()->localPosition();
    if (adaptX) {
        p.x = ScreenAdaptUtil::LengthFromWidth(m_DesignPos.x);
    }
    if (adaptY) {
        p.y = ScreenAdaptUtil::LengthFromHeight(m_DesignPos.y);
    }
    transform()->SetLocalPosition(p);
}

const engine::ComponentFields<UIAdaptPosFromDesign>& UIAdaptPosFromDesign::Fields() {
    using A = UIAdaptPosFromDesign;
    static const auto fields = engine::ComponentFields<A>()
                                   .Add("adaptX", &A::adaptX, [](A& a, bool on) { a.adaptX = on; })
                                   .Add("adaptY", &A::adaptY, [](A& a, bool on) { a.adaptY = on; });
    return fields;
}

engine::Component* UIAdaptPosFromDesign::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

void UIAdaptor::Awake() {
    m_CanvasScaler = engine::WeakRef<engine::CanvasScaler>(GetComponent<engine::CanvasScaler>());
    Adapt();
}

void UIAdaptor::Update() {
    if (engine::Application::screenWidth() != m_LastScreenWidth ||
        engine::Application::screenHeight() != m_LastScreenHeight) {
        Adapt();
    }
}

void UIAdaptor::Adapt() {
    // Stored before the early return, so a missing scaler does not make Update call Adapt on every
    // frame.
    m_LastScreenWidth = engine::Application::screenWidth();
    m_LastScreenHeight = engine::Application::screenHeight();
    engine::CanvasScaler* scaler = m_CanvasScaler.Get();
    if (scaler == nullptr || m_LastScreenHeight <= 0) {
        return;
    }
    const engine::Vector2 ref = scaler->referenceResolution();
    const float aspect = ScreenW() / ScreenH();
    // With a 1080 x 1920 reference (0.5625), a 1536 x 2048 screen (0.75) matches the height and a
    // 1080 x 2400 one (0.45) the width. A reference without height is not divided by and matches
    // the width.
    scaler->SetMatchWidthOrHeight(ref.y > 0 && ref.x / ref.y <= aspect ? 1.0f : 0.0f);
}

engine::Component* UIAdaptor::CloneInto(engine::GameObject* target) const {
    // There is nothing to copy: the new component finds its own scaler and screen size in Awake.
    return target->AddComponent<UIAdaptor>();
}

}  // namespace Game::UI
