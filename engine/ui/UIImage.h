#pragma once
// UIImage (the interface image; engine::Image is the codec's pixel buffer): draws a sprite (or a
// plain colour without one) over its rectangle.
//   Simple  - the sprite stretched over the rectangle (preserveAspect fits it inside).
//   Sliced  - nine-slice by the sprite's border: corners keep their pixel size (shrunk in
//             proportion when the rectangle is smaller than the borders), edges stretch along
//             one axis, the centre (unless fillCenter is off) along both.
//   Filled  - a part of the simple image: Horizontal / Vertical crop from the fill origin
//             (0 = left / bottom, 1 = right / top), Radial360 a sector from the origin
//             (0 bottom, 1 right, 2 top, 3 left), clockwise or not, of fillAmount * 360 degrees.
// UIRawImage (engine::RawImage is the codec seam's buffer): draws a texture over its rectangle
// through a UV rectangle.

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class UIImage : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return m_type; }
    void SetType(Type t);
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on);
    bool fillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool on);
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m);
    int fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin);
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool on);

    // Sizes the rectangle to the sprite's pixel size (nothing without a sprite).
    void SetNativeSize();

    Texture* mainTexture() const override;
    // The settings copied by CloneInto and read from templates.
    static const ComponentFields<UIImage>& Fields();
    Component* CloneInto(GameObject* target) const override;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    void Simple(VertexHelper& mesh, Rect r, Rect uv, Color32 c);
    void Sliced(VertexHelper& mesh, Rect r, Rect uv, Color32 c);
    void Filled(VertexHelper& mesh, Rect r, Rect uv, Color32 c);

    std::shared_ptr<Sprite> m_sprite;
    Type m_type = Type::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
};

class UIRawImage : public Graphic {
public:
    Texture* texture() const { return m_texture.Get(); }
    void SetTexture(Texture* texture);
    Rect uvRect() const { return m_uvRect; }
    void SetUVRect(Rect r);
    // Sizes the rectangle to the texture's pixels times the UV rectangle's size.
    void SetNativeSize();

    Texture* mainTexture() const override { return m_texture.Get(); }
    // The settings copied by CloneInto and read from templates.
    static const ComponentFields<UIRawImage>& Fields();
    Component* CloneInto(GameObject* target) const override;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    WeakRef<Texture> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};

}  // namespace engine
