#pragma once
// Draws a mesh with a material for every camera whose culling mask holds the object's
// layer. Within a camera, renderers draw by sorting order, then in creation order; every
// pass of the material is drawn in turn.

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    Material* material() const { return m_material.Get(); }
    void SetMaterial(Material* material) { m_material = WeakRef<Material>(material); }
    Mesh* mesh() const { return m_mesh.Get(); }
    void SetMesh(Mesh* mesh) { m_mesh = WeakRef<Mesh>(mesh); }
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    // World-space axis-aligned box around the mesh (zero without a mesh).
    Bounds bounds() const;

private:
    WeakRef<Material> m_material;
    WeakRef<Mesh> m_mesh;
    int m_sortingOrder = 0;
};

}  // namespace engine
