#pragma once
// NumberMeshEffect: the mesh effect of a number label's text. Every vertex of the text mesh
// carries the label's fade threshold in the fourth component of its tangent, which the label
// shader compares with the current zoom. Runs whenever the text's mesh is rebuilt; a disabled
// effect leaves the mesh alone.

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Tintwork {

class NumberMeshEffect : public engine::Component, public engine::IMeshModifier {
public:
    // Stores the threshold; the text must be marked dirty for the mesh to take it.
    void SetThreshold(float threshold) { m_Threshold = threshold; }
    float threshold() const { return m_Threshold; }

    void ModifyMesh(engine::VertexHelper& mesh) override;
    engine::Component* CloneInto(engine::GameObject* target) const override;

private:
    float m_Threshold = 0;
};

}  // namespace Tintwork
