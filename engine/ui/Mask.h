#pragma once
// Mask: limits what its children draw to the shape of the graphic on its own object, through
// the stencil buffer, so a non-rectangular shape (a rounded or circular image) can clip.
// The mask graphic itself is drawn only with showMaskGraphic. Masks nest: a child shows only
// where every mask above it drew. Touches on children count only inside the mask's
// rectangle. Disabling the component switches the mask off.
//
// The shape is the graphic's mesh (its triangles, not the texture's alpha). Canvases with
// overrideSorting below a mask sort on their own and are not masked.

#include "engine/ui/Graphic.h"

namespace engine {

class Mask : public Component, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic() const { return m_show; }
    void SetShowMaskGraphic(bool on) { m_show = on; }
    Graphic* graphic() const { return GetComponent<Graphic>(); }
    // Enabled, on an active object, with an enabled graphic.
    bool MaskEnabled() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    Component* CloneInto(GameObject* target) const override;

private:
    bool m_show = true;
};

}  // namespace engine
