/*
 * Fits a rectangle laid out in design units over its parent with one uniform scale. Adapt computes
 * the scale through ScaleFor and records the parent size it used. LateUpdate compares against that
 * record, so the layout is redone only after the parent has changed.
 */
#include "ui/paint/UIDesignSpace.h"

#include <stdexcept>

#include "engine/templates/ComponentFields.h"
#include "engine/ui/RectTransform.h"

namespace Game::UI {

float UIDesignSpace::ScaleFor(engine::Vector2 parentSize, float designWidth, float designHeight) {
    if (parentSize.x <= 0 || parentSize.y <= 0 || designWidth <= 0 || designHeight <= 0) {
        return 1;
    }
    // The smaller of the two ratios wins, so the whole design area fits: a 540 x 1200 parent has
    // aspect 0.45 against 0.5625, giving 540 / 1080 = 0.5.
    const bool wider = parentSize.x / parentSize.y > designWidth / designHeight;
    return wider ? parentSize.y / designHeight : parentSize.x / designWidth;
}

void UIDesignSpace::Adapt() {
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    engine::RectTransform* parent = rt != nullptr ? rt->parentRect() : nullptr;
    if (parent == nullptr) {
        return;
    }
    const engine::Vector2 p = parent->size();
    m_lastParent = p;
    const float s = ScaleFor(p, designWidth, designHeight);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    // With stretched anchors the size is the parent's plus this delta, so it becomes p / s, which
    // the scale brings back to p. For 540 x 1200 at 0.5 the delta is (540, 1200) and the size 1080
    // x 2400.
    rt->SetSizeDelta(p * (1.0f / s) - p);
    rt->SetLocalScale({s, s, 1});
}

void UIDesignSpace::LateUpdate() {
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    engine::RectTransform* parent = rt != nullptr ? rt->parentRect() : nullptr;
    if (parent != nullptr) {
        const engine::Vector2 p = parent->size();
        if (p.x != m_lastParent.x || p.y != m_lastParent.y) {
            Adapt();
        }
    }
}

const engine::ComponentFields<UIDesignSpace>& UIDesignSpace::Fields() {
    using D = UIDesignSpace;
    auto positive = [](float D::*member, const char* name) {
        // Captures by value, since the setters outlive this call in the static table.
        return [member, name](D& d, float v) {
            if (v <= 0) {
                throw std::runtime_error(std::string(name) + " must be positive");
            }
            d.*member = v;
        };
    };
    static const auto fields =
        engine::ComponentFields<D>()
            .Add("designWidth", &D::designWidth, positive(&D::designWidth, "designWidth"))
            .Add("designHeight", &D::designHeight, positive(&D::designHeight, "designHeight"));
    return fields;
}

engine::Component* UIDesignSpace::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

}  // namespace Game::UI
