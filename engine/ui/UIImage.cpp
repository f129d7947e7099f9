/*
 * Turns interface images into vertices for the canvas. Setters store a value and call
 * SetVerticesDirty(), and OnPopulateMesh() later reads the stored fields to build the geometry.
 * UIImage takes its rectangle, optionally shrinks it to the sprite's aspect, then hands rectangle,
 * UVs and colour to the simple, sliced or filled builder. UIRawImage has a single path, one quad
 * with its own UV rectangle. Apart from the radial fan, which writes vertices and triangles
 * itself, the geometry goes through Quad().
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "engine/templates/ComponentFields.h"
#include "engine/ui/UiTemplates.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Adds one axis-aligned quad, given two opposite corners in position and in UV. A quad with no
// width or height is dropped, so callers can pass collapsed strips, such as the cells of a zero
// border in Sliced(), without testing for them.
void Quad(VertexHelper& mesh, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
          float v1, Color32 c) {
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    // Corner order is bottom-left, top-left, top-right, bottom-right, and each position must stay
    // paired with the UV of the same corner, or the picture is mirrored or twisted.
    UIVertex q[4] = {{{x0, y0, 0}, c, {u0, v0}},
                     {{x0, y1, 0}, c, {u0, v1}},
                     {{x1, y1, 0}, c, {u1, v1}},
                     {{x1, y0, 0}, c, {u1, v0}}};
    mesh.AddQuad(q);
}

}  // namespace

void UIImage::SetSprite(std::shared_ptr<Sprite> sprite) {
    m_sprite = std::move(sprite);
    SetVerticesDirty();
}
void UIImage::SetType(Type t) {
    m_type = t;
    SetVerticesDirty();
}
void UIImage::SetPreserveAspect(bool on) {
    m_preserveAspect = on;
    SetVerticesDirty();
}
void UIImage::SetFillCenter(bool on) {
    m_fillCenter = on;
    SetVerticesDirty();
}
void UIImage::SetFillMethod(FillMethod m) {
    m_fillMethod = m;
    SetVerticesDirty();
}
void UIImage::SetFillOrigin(int origin) {
    m_fillOrigin = origin;
    SetVerticesDirty();
}
void UIImage::SetFillAmount(float amount) {
    // Clamped on the way in, so fillAmount() reads back within 0..1: setting 1.4 stores 1.
    m_fillAmount = Clamp01(amount);
    SetVerticesDirty();
}
void UIImage::SetFillClockwise(bool on) {
    m_fillClockwise = on;
    SetVerticesDirty();
}

Texture* UIImage::mainTexture() const {
    return m_sprite ? m_sprite->texture() : nullptr;
}

void UIImage::SetNativeSize() {
    if (!m_sprite || !rectTransform()) {
        return;
    }
    rectTransform()->SetSize({m_sprite->rect().width, m_sprite->rect().height});
}

void UIImage::OnPopulateMesh(VertexHelper& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) {
        return;
    }
    Rect r = rt->rect();
    // Without a sprite the full 0..1 range is used, matching the null mainTexture(); the sliced
    // builder is not reached in that case, because it reads the sprite.
    const Rect uv = m_sprite ? m_sprite->uvRect() : Rect{0, 0, 1, 1};
    const Color32 c = Color32::FromColor(color());
    // Sliced images skip the aspect fit, since their corners keep their size anyway. The height
    // tests keep both divisions below from dividing by zero.
    if (m_preserveAspect && m_sprite && m_type != Type::Sliced && m_sprite->rect().height > 0 &&
        r.height > 0) {
        const float spriteAspect = m_sprite->rect().width / m_sprite->rect().height;
        const float rectAspect = r.width / r.height;
        // The pivot decides where the spare space goes: 0 keeps the fitted image at the left or
        // bottom edge, 1 at the right or top, 0.5 centres it.
        const Vector2 p = rt->pivot();
        if (spriteAspect > rectAspect) {
            const float h = r.width / spriteAspect;
            r.y += (r.height - h) * p.y;
            r.height = h;
        } else {
            // A square sprite in a 200 x 100 rectangle has aspect 1 against 2, so it lands here: w
            // = 100, and with pivot x 0.5 the image moves right by 50.
            const float w = r.height * spriteAspect;
            r.x += (r.width - w) * p.x;
            r.width = w;
        }
    }
    switch (m_type) {
        case Type::Simple:
            Simple(mesh, r, uv, c);
            break;
        case Type::Sliced:
            // Sliced() dereferences m_sprite without a check, so this test is its precondition. A
            // sprite without borders would give a single stretched cell, which Simple() draws
            // directly.
            if (m_sprite && m_sprite->hasBorder()) {
                Sliced(mesh, r, uv, c);
            } else {
                Simple(mesh, r, uv, c);
            }
            break;
        case Type::Filled:
            Filled(mesh, r, uv, c);
            break;
    }
}

void UIImage::Simple(VertexHelper& mesh, Rect r, Rect uv, Color32 c) {
    Quad(mesh, r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax(),
         c);
}

// Cuts the rectangle at four x and four y positions and pairs them with four u and four v
// positions, giving a 3 x 3 grid of quads. Positions use the shrunk borders, UVs the original
// ones, so a squeezed corner still shows its whole piece of the sprite.
void UIImage::Sliced(VertexHelper& mesh, Rect r, Rect uv, Color32 c) {
    const Vector4 b = m_sprite->border();  // left, bottom, right, top (pixels)
    const Texture2D* tex = m_sprite->texture();
    // UVs are fractions of the whole texture, not of the sprite's part of it, so border pixels are
    // divided by the texture size; the sprite's size stands in when there is no texture.
    const float tw = tex ? static_cast<float>(tex->width()) : m_sprite->rect().width;
    const float th = tex ? static_cast<float>(tex->height()) : m_sprite->rect().height;
    float left = b.x, bottom = b.y, right = b.z, top = b.w;
    // Borders wider than the rectangle shrink in proportion.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 30 in a width of 40 give k = 2/3, so each becomes 20 and the middle
        // column has no width left.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // A left border of 10 pixels in a texture 100 wide moves the second u by 0.1 from the sprite's
    // left edge.
    const float us[4] = {uv.xMin(), uv.xMin() + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + b.y / th, uv.yMax() - b.w / th, uv.yMax()};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (!m_fillCenter && x == 1 && y == 1) {
                continue;
            }
            Quad(mesh, xs[x], ys[y], xs[x + 1], ys[y + 1], us[x], vs[y], us[x + 1], vs[y + 1], c);
        }
    }
}

// Linear fills crop positions and UVs by the same fraction, so the visible part keeps its scale
// instead of being squeezed. Radial fills become a triangle fan round the centre.
void UIImage::Filled(VertexHelper& mesh, Rect r, Rect uv, Color32 c) {
    const float f = Clamp01(m_fillAmount);
    if (f <= 0) {
        return;
    }
    if (m_fillMethod == FillMethod::Horizontal || m_fillMethod == FillMethod::Vertical) {
        float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
        float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
        const bool fromFar = m_fillOrigin == 1;
        if (m_fillMethod == FillMethod::Horizontal) {
            if (fromFar) {
                // With width 200 and f = 0.25, the far origin keeps the rightmost 50 units and the
                // rightmost quarter of the UV range.
                x0 = x1 - r.width * f;
                u0 = u1 - uv.width * f;
            } else {
                x1 = x0 + r.width * f;
                u1 = u0 + uv.width * f;
            }
        } else {
            if (fromFar) {
                y0 = y1 - r.height * f;
                v0 = v1 - uv.height * f;
            } else {
                y1 = y0 + r.height * f;
                v1 = v0 + uv.height * f;
            }
        }
        Quad(mesh, x0, y0, x1, y1, u0, v0, u1, v1, c);
        return;
    }
    // Radial: a fan from the centre to points on the border, through the corners passed.
    if (f >= 1.0f) {
        // A full turn is simply the whole rectangle, so one quad replaces the fan.
        Simple(mesh, r, uv, c);
        return;
    }
    const Vector2 center = r.center();
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
    // An empty rectangle has nothing to draw, and uvOf() below divides by its width and height.
    if (hx <= 0 || hy <= 0) {
        return;
    }
    const float startAngles[4] = {-kPi / 2, 0, kPi / 2, kPi};
    // The origin is clamped because SetFillOrigin() stores any integer, and this index must stay
    // within the four angles.
    const float start = startAngles[std::clamp(m_fillOrigin, 0, 3)];
    // Angles grow counter-clockwise with y pointing up, so a clockwise fill walks them downwards.
    const float dir = m_fillClockwise ? -1.0f : 1.0f;
    const float sweep = f * 2 * kPi;
    // Offsets are angles travelled from the start in the fill direction. The two ends of the
    // sector are always present; corners are added only where the sector passes them.
    std::vector<float> offsets{0.0f, sweep};
    const Vector2 corners[4] = {{hx, hy}, {-hx, hy}, {-hx, -hy}, {hx, -hy}};
    for (const Vector2& k : corners) {
        float off = (std::atan2(k.y, k.x) - start) * dir;
        // fmod keeps the sign of its first argument, so the result may be negative and is lifted
        // into 0..2 pi. On a square with origin 0, clockwise, f = 0.25, the sweep is 90 degrees:
        // the bottom-left corner has offset 45 and is kept, the bottom-right one has 315 and is
        // not.
        off = std::fmod(off, 2 * kPi);
        if (off < 0) {
            off += 2 * kPi;
        }
        // Strict bounds leave out a corner that coincides with an end, which would add an empty
        // triangle.
        if (off > 0 && off < sweep) {
            offsets.push_back(off);
        }
    }
    // The fan joins neighbouring offsets, and the corners were found in a fixed order that ignores
    // start and direction, so they must be sorted first.
    std::sort(offsets.begin(), offsets.end());
    auto uvOf = [&](Vector2 p) {
        return Vector2{uv.x + (p.x - r.x) / r.width * uv.width,
                       uv.y + (p.y - r.y) / r.height * uv.height};
    };
    // Follows a ray from the centre until it meets the nearer of the vertical and horizontal
    // sides. With half sizes of 50 and a 45 degree angle both distances are about 70.7, which is
    // the corner itself.
    auto border = [&](float off) {
        const float a = start + dir * off;
        const float dx = std::cos(a), dy = std::sin(a);
        // A ray almost parallel to a side would divide by nearly zero; the huge distance makes
        // min() choose the other side.
        const float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f;
        const float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return Vector2{center.x + dx * t, center.y + dy * t};
    };
    // The helper may already hold vertices, so triangle indices count from the centre vertex added
    // next.
    const int ci = mesh.currentVertCount();
    mesh.AddVert(Vector3(center), c, uvOf(center));
    for (size_t i = 0; i < offsets.size(); ++i) {
        Vector2 p = border(offsets[i]);
        mesh.AddVert(Vector3(p), c, uvOf(p));
    }
    // n border points give n - 1 triangles: offsets 0, 45 and 90 make two.
    for (int i = 0; i + 1 < static_cast<int>(offsets.size()); ++i) {
        mesh.AddTriangle(ci, ci + 1 + i, ci + 2 + i);
    }
}

const ComponentFields<UIImage>& UIImage::Fields() {
    // Built once, on first use, and shared by all instances. A new setting must be added here too,
    // or clones will not carry it.
    static const auto fields =
        ComponentFields<UIImage>()
            .Base(Graphic::Fields())
            .Add("sprite", &UIImage::m_sprite, &UIImage::SetSprite, UiTemplates::ReadSprite)
            .Enum("type", &UIImage::m_type, &UIImage::SetType,
                  {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}})
            .Add("preserveAspect", &UIImage::m_preserveAspect, &UIImage::SetPreserveAspect)
            .Add("fillCenter", &UIImage::m_fillCenter, &UIImage::SetFillCenter)
            .Enum("fillMethod", &UIImage::m_fillMethod, &UIImage::SetFillMethod,
                  {{"Horizontal", FillMethod::Horizontal},
                   {"Vertical", FillMethod::Vertical},
                   {"Radial360", FillMethod::Radial360}})
            .Add("fillOrigin", &UIImage::m_fillOrigin, &UIImage::SetFillOrigin)
            .Add("fillAmount", &UIImage::m_fillAmount, &UIImage::SetFillAmount)
            .Add("fillClockwise", &UIImage::m_fillClockwise, &UIImage::SetFillClockwise);
    return fields;
}

Component* UIImage::CloneInto(GameObject* target) const {
    return Fields().Clone(*this, target);
}

void UIRawImage::SetTexture(Texture* texture) {
    m_texture = WeakRef<Texture>(texture);
    SetVerticesDirty();
}

void UIRawImage::SetUVRect(Rect r) {
    m_uvRect = r;
    SetVerticesDirty();
}

void UIRawImage::SetNativeSize() {
    Texture* t = texture();
    if (!t || !rectTransform()) {
        return;
    }
    // A 256 x 128 texture shown through a UV rectangle 0.5 wide and 1 high gives a size of 128 x
    // 128.
    rectTransform()->SetSize({static_cast<float>(t->width()) * m_uvRect.width,
                              static_cast<float>(t->height()) * m_uvRect.height});
}

void UIRawImage::OnPopulateMesh(VertexHelper& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) {
        return;
    }
    const Rect r = rt->rect();
    // UVs are passed on unclamped, so a UV rectangle may reach outside 0..1.
    Quad(mesh, r.xMin(), r.yMin(), r.xMax(), r.yMax(), m_uvRect.xMin(), m_uvRect.yMin(),
         m_uvRect.xMax(), m_uvRect.yMax(), Color32::FromColor(color()));
}

const ComponentFields<UIRawImage>& UIRawImage::Fields() {
    static const auto fields = ComponentFields<UIRawImage>()
                                   .Base(Graphic::Fields())
                                   .CopyOnly(&UIRawImage::m_texture)
                                   .Add("uvRect", &UIRawImage::m_uvRect, &UIRawImage::SetUVRect);
    return fields;
}

Component* UIRawImage::CloneInto(GameObject* target) const {
    return Fields().Clone(*this, target);
}

}  // namespace engine
