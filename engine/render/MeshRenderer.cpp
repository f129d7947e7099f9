/*
 * Turns a mesh's local box into a world-space axis-aligned box by transforming its eight corners;
 * without vertices the result is a zero-size box at the object's position.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

Bounds MeshRenderer::bounds() const {
    Mesh* m = mesh();
    if (!m || m->vertices().empty()) {
        return {transform()->position(), {}};
    }
    Bounds local = m->bounds();
    Matrix4x4 world = transform()->localToWorldMatrix();
    Vector3 lo, hi;
    for (int i = 0; i < 8; ++i) {
        // Bits of i pick the signs: i = 5 gives +x, -y, +z.
        Vector3 corner = local.center + Vector3{(i & 1) ? local.extents.x : -local.extents.x,
                                                (i & 2) ? local.extents.y : -local.extents.y,
                                                (i & 4) ? local.extents.z : -local.extents.z};
        Vector3 w = world.MultiplyPoint3x4(corner);
        // The first corner seeds both ends, so the world origin is not drawn into the box.
        if (i == 0) {
            lo = hi = w;
        }
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
