/*
 * Writes the stored threshold into the text's vertices at each mesh rebuild, replacing the whole
 * tangent, so a new threshold shows after the next rebuild.
 */
#include "NumberMeshEffect.h"

namespace Tintwork {

void NumberMeshEffect::ModifyMesh(engine::VertexHelper& mesh) {
    if (!enabled()) {
        return;
    }
    for (engine::UIVertex& v : mesh.vertices()) {
        v.tangent = engine::Vector4(0, 0, 0, m_Threshold);
    }
}

engine::Component* NumberMeshEffect::CloneInto(engine::GameObject* target) const {
    auto* copy = target->AddComponent<NumberMeshEffect>();
    copy->m_Threshold = m_Threshold;
    return copy;
}

}  // namespace Tintwork
