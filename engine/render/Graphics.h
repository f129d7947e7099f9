#pragma once
// Drawing without scene objects: clears, blits and immediate-mode geometry.
//
// GL (immediate mode), on the active render target:
//   GL::PushMatrix();  GL::LoadOrtho();          // the unit square covers the whole target
//   material->SetPass(0);                         // program and values applied now
//   GL::Begin(GL::QUADS);
//   GL::TexCoord2(0, 0); GL::Vertex3(0, 0, 0);   // per-vertex UV (and GL::Color)
//   ... four vertices per quad, in order around it ...
//   GL::End();                                    // drawn with the pass last set
//   GL::PopMatrix();
// The matrix stack holds model, view and projection together.
//
// Graphics::Blit(src, dst[, material, pass]): a full-target quad into dst (nullptr: the
// screen) with src bound as "_MainTex" (left set on the material, as a side effect), the
// built-in "Hidden/BlitCopy" shader when no material is given, all passes in order for
// pass -1. src may be nullptr: the material is drawn over the target as it is (a
// full-target pass without a source). Afterwards dst is the active render target.

#include "engine/math/Math.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

class GL {
public:
    static constexpr int TRIANGLES = 4;
    static constexpr int QUADS = 7;

    // Clears the active render target.
    static void Clear(bool clearDepth, bool clearColor, engine::Color color, float depth = 1.0f);

    static void PushMatrix();
    static void PopMatrix();
    // Projection to the unit square (0..1 on x and y), view and model the identity.
    static void LoadOrtho();
    // Projection to pixel coordinates of the active target.
    static void LoadPixelMatrix();
    static void LoadIdentity();  // model and view
    static void LoadProjectionMatrix(const Matrix4x4& projection);
    static void MultMatrix(const Matrix4x4& m);  // model = model * m
    static Matrix4x4 modelview();
    static void SetModelview(const Matrix4x4& m);
    // Pixel rectangle of the active target that draws go to.
    static void Viewport(Rect pixelRect);

    static void Begin(int mode);
    static void TexCoord2(float u, float v);
    static void TexCoord(Vector3 uv) { TexCoord2(uv.x, uv.y); }
    static void Color(engine::Color c);
    static void Vertex3(float x, float y, float z);
    static void Vertex(Vector3 v) { Vertex3(v.x, v.y, v.z); }
    static void End();
};

class Graphics {
public:
    static void Blit(Texture* source, RenderTexture* dest);
    static void Blit(Texture* source, RenderTexture* dest, Material* material, int pass = -1);
    // The material's pass over the whole of dest (nullptr: the screen), no source texture.
    static void DrawFullTarget(RenderTexture* dest, Material* material, int pass = -1);
};

}  // namespace engine
