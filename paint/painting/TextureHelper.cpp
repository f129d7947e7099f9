/*
 * Moves pixels between textures, materials and render targets. The functions that produce or fill
 * a Texture2D share one path: get the picture into a render target of the wanted size, make that
 * target active, read it back and apply the result. TargetScope puts the caller's active target
 * back on every return. RenderPattern instead composes two textures directly in a render target.
 */
#include "TextureHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"

namespace Tintwork {

namespace {

// Restores the active render target when it goes out of scope.
class TargetScope {
public:
    TargetScope() : m_previous(engine::RenderTexture::active()) {}
    ~TargetScope() { engine::RenderTexture::SetActive(m_previous.Get()); }

private:
    // A weak reference, so a target destroyed in the meantime is not restored through a dangling
    // pointer.
    engine::WeakRef<engine::RenderTexture> m_previous;
};

// Returns null when the texture cannot be created; callers check for it and own the result.
engine::Texture2D* NewRGBA(int width, int height) {
    engine::Texture2D* tex =
        engine::Texture2D::Create(width, height, engine::TextureFormat::RGBA32, false);
    if (tex != nullptr) {
        tex->SetFilterMode(engine::FilterMode::Bilinear);
    }
    return tex;
}

engine::Rect Whole(int width, int height) {
    return engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
}

}  // namespace

// Reads whichever target is active, so callers set theirs active first and call Apply afterwards.
void TextureHelper::ReadActiveInto(engine::Texture2D* dest, int width, int height) {
    dest->ReadPixels(Whole(width, height), 0, 0, false);
}

void TextureHelper::GPUCopy(engine::Texture* src, engine::Texture2D* dest,
                            bool makeDestNoLongerReadable) {
    if (src == nullptr || dest == nullptr) {
        return;
    }
    TargetScope scope;
    // The temporary target has the destination's size, so the blit does any scaling: a 1024 x 1024
    // source is shrunk to 256 x 256 for a destination of that size, and the read then matches
    // pixel for pixel.
    engine::RenderTexture* tmp = engine::RenderTexture::GetTemporary(dest->width(), dest->height());
    if (tmp == nullptr) {
        return;
    }
    engine::Graphics::Blit(src, tmp);
    engine::RenderTexture::SetActive(tmp);
    ReadActiveInto(dest, dest->width(), dest->height());
    dest->Apply(false, makeDestNoLongerReadable);
    engine::RenderTexture::ReleaseTemporary(tmp);
}

engine::Texture2D* TextureHelper::CreateFrom(engine::Texture* src, int newTexWidth,
                                             int newTexHeight, bool makeDestNoLongerReadable) {
    if (src == nullptr) {
        return nullptr;
    }
    // A new texture belongs to the caller. With makeDestNoLongerReadable it can be sampled but its
    // pixels can't be read on the CPU after the copy.
    engine::Texture2D* dest = NewRGBA(newTexWidth, newTexHeight);
    if (dest != nullptr) {
        GPUCopy(src, dest, makeDestNoLongerReadable);
    }
    return dest;
}

engine::Texture2D* TextureHelper::RenderToTexture2D(engine::Material* mat, int width, int height) {
    if (mat == nullptr) {
        return nullptr;
    }
    TargetScope scope;
    engine::RenderTexture* tmp = engine::RenderTexture::GetTemporary(width, height);
    if (tmp == nullptr) {
        return nullptr;
    }
    engine::Texture2D* tex = NewRGBA(width, height);
    // A failed creation skips only the drawing; the temporary target is still released below and
    // null is returned.
    if (tex != nullptr) {
        engine::Graphics::DrawFullTarget(tmp, mat, 0);
        engine::RenderTexture::SetActive(tmp);
        ReadActiveInto(tex, width, height);
        tex->Apply(false, false);
    }
    engine::RenderTexture::ReleaseTemporary(tmp);
    return tex;
}

engine::Texture2D* TextureHelper::CreateFromRT(engine::RenderTexture* src, int expectedWidth,
                                               int expectedHeight) {
    if (src == nullptr) {
        return nullptr;
    }
    TargetScope scope;
    engine::RenderTexture* source = src;
    engine::RenderTexture* scaled = nullptr;
    // A source that already has the expected size is read directly. Otherwise it is blitted to a
    // scaled copy first, as ReadPixels takes a region without resizing it: reading 512 x 512 from
    // a 1024 x 1024 source would give only a quarter of the picture.
    if (src->width() != expectedWidth || src->height() != expectedHeight) {
        scaled = engine::RenderTexture::Create(expectedWidth, expectedHeight, 0);
        if (scaled == nullptr) {
            return nullptr;
        }
        engine::Graphics::Blit(src, scaled);
        source = scaled;
    }
    engine::Texture2D* tex = NewRGBA(expectedWidth, expectedHeight);
    if (tex != nullptr) {
        engine::RenderTexture::SetActive(source);
        ReadActiveInto(tex, expectedWidth, expectedHeight);
        tex->Apply(false, false);
    }
    // Only the scaled copy made here is destroyed; src stays with the caller.
    if (scaled != nullptr) {
        engine::DestroyImmediate(scaled);
    }
    return tex;
}

// Works like CreateFromRT but refills an existing texture, whose own size decides whether scaling
// is needed. The texture object stays the same, so whoever holds it sees the new picture.
void TextureHelper::LoadFromRT(engine::Texture2D* tex, engine::RenderTexture* src) {
    if (tex == nullptr || src == nullptr) {
        return;
    }
    TargetScope scope;
    engine::RenderTexture* source = src;
    engine::RenderTexture* scaled = nullptr;
    if (src->width() != tex->width() || src->height() != tex->height()) {
        scaled = engine::RenderTexture::Create(tex->width(), tex->height(), 0);
        if (scaled == nullptr) {
            return;
        }
        engine::Graphics::Blit(src, scaled);
        source = scaled;
    }
    engine::RenderTexture::SetActive(source);
    ReadActiveInto(tex, tex->width(), tex->height());
    tex->Apply(false, false);
    if (scaled != nullptr) {
        engine::DestroyImmediate(scaled);
    }
}

engine::Material* TextureHelper::PatternMaterial() {
    // One material is shared by all calls. The weak reference turns empty if the engine destroys
    // it, and the next call then creates it again. A missing shader is not remembered, so each
    // call looks it up and logs again.
    static engine::WeakRef<engine::Material> material;
    if (!material) {
        engine::Shader* shader = engine::Shader::Find("Tintwork/Transparent");
        if (shader == nullptr) {
            engine::Log::Error("TextureHelper: PatternMaterial(): no shader Tintwork/Transparent");
            return nullptr;
        }
        material = engine::Material::Create(shader, "_renderPatternMat");
    }
    return material.Get();
}

// Clears target to transparent, draws srcTex over all of it and then patternTex into patternRect,
// which is in target pixels. The order matters because the pattern has to lie on top.
void TextureHelper::RenderPattern(engine::RenderTexture* target, engine::Texture* srcTex,
                                  engine::Texture* patternTex, engine::Rect patternRect) {
    if (target == nullptr || srcTex == nullptr || patternTex == nullptr) {
        return;
    }
    engine::Material* mat = PatternMaterial();
    if (mat == nullptr) {
        return;
    }
    TargetScope scope;
    engine::RenderTexture::SetActive(target);
    engine::GL::Clear(true, true, engine::Color(0, 0, 0, 0));
    engine::GL::PushMatrix();
    engine::GL::LoadOrtho();

    // LoadOrtho makes the target span 0 to 1 on both axes, so corners are given as fractions. The
    // whole texture is stretched over the quad, its (0, 0) corner at (x0, y0).
    auto quad = [](float x0, float y0, float x1, float y1) {
        engine::GL::Begin(engine::GL::QUADS);
        engine::GL::TexCoord2(0, 0);
        engine::GL::Vertex3(x0, y0, 0);
        engine::GL::TexCoord2(0, 1);
        engine::GL::Vertex3(x0, y1, 0);
        engine::GL::TexCoord2(1, 1);
        engine::GL::Vertex3(x1, y1, 0);
        engine::GL::TexCoord2(1, 0);
        engine::GL::Vertex3(x1, y0, 0);
        engine::GL::End();
    };

    mat->SetTexture("_MainTex", srcTex);
    mat->SetTextureScale("_MainTex", engine::Vector2(1, 1));
    mat->SetTextureOffset("_MainTex", engine::Vector2(0, 0));
    // SetPass comes after the texture settings and before the quad, since drawing uses the state
    // it applied; the second texture therefore needs its own SetPass.
    mat->SetPass(0);
    quad(0, 0, 1, 1);

    const float w = static_cast<float>(target->width());
    const float h = static_cast<float>(target->height());
    mat->SetTexture("_MainTex", patternTex);
    mat->SetTextureScale("_MainTex", engine::Vector2(1, 1));
    mat->SetTextureOffset("_MainTex", engine::Vector2(0, 0));
    mat->SetPass(0);
    // Pixels become fractions of the target: on a 200 x 100 target, a rectangle from (50, 25) to
    // (150, 75) covers 0.25 to 0.75 on both axes.
    quad(patternRect.xMin() / w, patternRect.yMin() / h, patternRect.xMax() / w,
         patternRect.yMax() / h);

    engine::GL::PopMatrix();
    // The material outlives this call, so it must not go on referring to the caller's pattern
    // texture.
    mat->SetTexture("_MainTex", nullptr);
}

// Does nothing when either side is null.
void TextureHelper::SafeBlit(engine::Texture* src, engine::RenderTexture* dest) {
    if (src != nullptr && dest != nullptr) {
        engine::Graphics::Blit(src, dest);
    }
}

}  // namespace Tintwork
