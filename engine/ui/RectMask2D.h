#pragma once
// RectMask2D: the rectangular clip of the canvas layer under the name the interface code
// uses. It clips drawing and raycasts of everything under it to its rectangle; switching the
// component off (SetEnabled(false)) or deactivating its object lets the subtree draw whole.

#include "engine/ui/Canvas.h"

namespace engine {

class RectMask2D : public RectClip {
public:
    // Whether the clip applies now.
    bool isClipping() const {
        return enabled() && gameObject() && gameObject()->activeInHierarchy();
    }
    Component* CloneInto(GameObject* target) const override;
};

}  // namespace engine
