/*
 * Decides when a mask is in force and limits touches to its rectangle, accepting every point while
 * it is off.
 */
#include "engine/ui/Mask.h"

namespace engine {

bool Mask::MaskEnabled() const {
    Graphic* g = graphic();
    return enabled() && gameObject() && gameObject()->activeInHierarchy() && g && g->enabled();
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!MaskEnabled()) {
        return true;
    }
    auto* rt = dynamic_cast<RectTransform*>(transform());
    // Without a RectTransform there is no rectangle to test, so the point is accepted.
    return !rt || RectTransform::RectangleContainsScreenPoint(rt, screenPoint, eventCamera);
}

Component* Mask::CloneInto(GameObject* target) const {
    auto* m = target->AddComponent<Mask>();
    m->m_show = m_show;
    return m;
}

}  // namespace engine
