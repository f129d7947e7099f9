#pragma once
// Graphic: the base of everything a canvas draws (images, raw images, text labels).
//
// A graphic emits a mesh in its RectTransform's local space (OnPopulateMesh; the graphic's
// colour is baked into the vertex colours). Components on the same object that implement
// IMeshModifier then change it in component order, so a component can fill the mesh with its
// own geometry or empty it (an empty graphic draws nothing but still takes touches over its
// rectangle). The mesh is rebuilt when marked dirty and whenever the rectangle changes.
//
// Drawing multiplies the vertex colours by the renderer colour (see CrossFadeColor) and by
// the alpha of the enclosing CanvasGroups. The material is the one set here, or the
// graphic's default interface material when none is set; the texture is mainTexture().
//
// Raycasts: a graphic takes part when raycastTarget is on, its object is active, it is
// enabled and no enclosing CanvasGroup blocks raycasts; it is hit when the point lies inside
// its rectangle, inside every enabled RectClip above it, and IsRaycastLocationValid (and
// every ICanvasRaycastFilter on its object and ancestors up to the canvas) accepts it.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
template <class T>
class ComponentFields;

// Changes a graphic's mesh after the graphic made it.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& mesh) = 0;
};

// Decides whether a screen point that lies on an element counts as a hit.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

// The shared material of an interface shader ("UI/Default", "UI/Text"), made on first use
// and again after the device was shut down; none when the shader is missing.
Material* UIDefaultMaterial(const char* shaderName);

class Graphic : public Component {
public:
    Color color() const { return m_color; }
    void SetColor(Color c);

    // The material set here, else defaultMaterial().
    Material* material() const;
    // None goes back to the default.
    void SetMaterial(Material* material);
    Material* materialOverride() const { return m_material.Get(); }
    // The shared "UI/Default" material (texture times vertex colour, alpha blended).
    virtual Material* defaultMaterial() const;
    // The texture drawn; none samples white.
    virtual Texture* mainTexture() const { return nullptr; }

    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas on this object or above it.
    Canvas* canvas() const;

    // Hit filter for raycasts; the default takes every point over the rectangle.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
        return true;
    }

    // Colour the canvas multiplies with the vertex colours. CrossFadeColor moves it to
    // `target` over `duration` seconds of scaled time, or of real time with ignoreTimeScale;
    // without useAlpha the alpha stays. A duration of 0 sets it at once.
    Color rendererColor() const;
    void SetRendererColor(Color c);
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // Asks for a new mesh before the next draw or layout read.
    void SetVerticesDirty() { m_meshDirty = true; }
    void SetAllDirty() { m_meshDirty = true; }

    // The current local-space mesh (rebuilt here when dirty or when the rectangle changed).
    const VertexHelper& GetMesh();
    // Local-space bounds of the current mesh (empty rect for an empty mesh).
    Rect meshBounds();
    // Changes with every mesh rebuild and is never the same for two meshes of any graphics
    // (the canvas notices rebuilt meshes by it and keeps batches of unchanged ones).
    uint64_t meshVersion() const { return m_meshVersion; }

    // Called by the canvas once the meshes of a draw are built and before they are drawn
    // (a label uploads its glyph atlas here).
    virtual void PrepareDraw() {}

    // The settings every graphic has; each graphic type's own list starts with them.
    static const ComponentFields<Graphic>& Fields();

protected:
    // Default: one quad over the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& mesh);
    // True when the mesh must be built again for reasons the graphic tracks itself.
    virtual bool MeshOutdated() const { return false; }
    void OnEnable() override { m_meshDirty = true; }

private:
    void Rebuild();

    Color m_color = Color::White();
    WeakRef<Material> m_material;
    bool m_raycastTarget = true;
    bool m_meshDirty = true;
    Rect m_meshRect{0, 0, -1, -1};
    Rect m_bounds;
    VertexHelper m_mesh;
    uint64_t m_meshVersion = 0;

    // Renderer colour cross-fade.
    Color m_fadeFrom = Color::White();
    Color m_fadeTo = Color::White();
    double m_fadeStart = 0;
    float m_fadeDuration = 0;
    bool m_fadeRealtime = false;
};

}  // namespace engine
