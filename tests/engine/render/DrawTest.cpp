// Blits, material passes and blend state, keyword variants, globals, immediate mode,
// temporaries and shader lookup errors.

#include "support/RenderFixture.h"

namespace render_tests {
namespace {

using engine::Color;
using engine::Color32;
using engine::GL;
using engine::Graphics;
using engine::Material;
using engine::RenderTexture;
using engine::Shader;
using engine::Texture2D;
using engine::TextureFormat;

// The tests share a pattern: draw into a small render texture, read it back and look at single
// pixels. A pixel's index is row * width + column, with row 0 at the bottom.
class DrawTest : public RenderTest {};

TEST_F(DrawTest, BlitScalesAndLeavesDestinationActive) {
    Texture2D* src = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
    // Point filtering keeps the block edges hard when 2 x 2 is stretched to 4 x 4; blended colours
    // would not match the source pixels.
    src->SetFilterMode(engine::FilterMode::Point);
    std::vector<Color32> px = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    src->SetPixels32(px);
    src->Apply();
    RenderTexture* dst = RenderTexture::Create(4, 4);
    Graphics::Blit(src, dst);
    EXPECT_EQ(RenderTexture::active(), dst);
    std::vector<Color32> out = ReadBack(dst);
    // Each source pixel covers a 2x2 block.
    EXPECT_TRUE(Near(out[0 * 4 + 0], px[0]));
    // Row 1, column 3 lies in the lower right block, so it shows source pixel 1.
    EXPECT_TRUE(Near(out[1 * 4 + 3], px[1]));
    EXPECT_TRUE(Near(out[3 * 4 + 0], px[2]));
    EXPECT_TRUE(Near(out[2 * 4 + 2], px[3]));
    // Render texture to render texture.
    RenderTexture* copy = RenderTexture::Create(4, 4);
    Graphics::Blit(dst, copy);
    // The sizes match, so each target pixel samples the exact centre of one source pixel, and the
    // comparison can be exact instead of using Near.
    EXPECT_EQ(ReadBack(copy), out);
}

// The steps build on each other: the target is cleared once and every pass blends over what the
// last one left. Reordering or removing a step changes the expected colours of those after it.
TEST_F(DrawTest, MaterialPassesApplyTheirBlendAndMaskState) {
    RenderTexture* rt = RenderTexture::Create(2, 2);
    Material* mat = MaterialOf("Test/Passes");
    ASSERT_EQ(mat->passCount(), 3);
    EXPECT_EQ(mat->shader()->FindPass("Add"), 1);
    // expected is the accumulated content of the target after the step, not the output of that
    // pass alone. The second additive step, for example, adds 0.25 * 255, about 64, to the 128
    // already there and gets 191.
    struct Step {
        const char* name;
        int pass;
        Color add;
        Color32 expected;
    } steps[] = {
        {"colour mask G writes only green", 0, {}, {0, 255, 0, 0}},
        {"additive adds", 1, {0.5f, 0, 0, 0.5f}, {128, 255, 0, 128}},
        {"additive again", 1, {0.25f, 0, 0, 0}, {191, 255, 0, 128}},
        {"max keeps the larger", 2, {0.1f, 0.2f, 1.0f, 1.0f}, {191, 255, 255, 255}},
    };
    RenderTexture::SetActive(rt);
    GL::Clear(true, true, Color::Clear());
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        mat->SetColor("_Add", s.add);
        // There is no source texture; the passes get their colour from _Add. Only the pass given
        // by its index runs.
        Graphics::Blit(nullptr, rt, mat, s.pass);
        EXPECT_TRUE(Near(ReadBack(rt)[3], s.expected));
    }
    // Pass -1 draws every pass in order: green, plus a quarter red, then max with the same.
    RenderTexture::SetActive(rt);
    GL::Clear(true, true, Color::Clear());
    mat->SetColor("_Add", Color(0.25f, 0, 0, 0.25f));
    Graphics::DrawFullTarget(rt, mat, -1);
    // Red and alpha are 0.25 * 255, about 64. They stay at 64 because the last pass takes the
    // larger value; had it added as well, they would reach 128.
    EXPECT_TRUE(Near(ReadBack(rt)[0], Color32{64, 255, 0, 64}));
}

TEST_F(DrawTest, BlitBindsSourceAsMainTexWithScaleAndOffset) {
    Texture2D* src = Texture2D::Create(2, 1, TextureFormat::RGBA32, false);
    src->SetFilterMode(engine::FilterMode::Point);
    std::vector<Color32> px = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    src->SetPixels32(px);
    src->Apply();
    Material* mat = MaterialOf("Unlit/Texture");
    // Offset by half a texture width: the left half of the target now reads the right pixel.
    mat->SetTextureOffset("_MainTex", {0.5f, 0});
    // The lookup is uv * 0.5 + 0.5. The two target pixels have centres at 0.25 and 0.75, which map
    // to 0.625 and 0.875, both inside the right source pixel. Without the scale the second one
    // would land at 1.25, outside the texture.
    mat->SetTextureScale("_MainTex", {0.5f, 1});
    RenderTexture* rt = RenderTexture::Create(2, 1);
    Graphics::Blit(src, rt, mat, 0);
    // Blit leaves its source set on the material, so the binding is still visible after the draw.
    EXPECT_EQ(mat->GetTexture("_MainTex"), src);
    std::vector<Color32> out = ReadBack(rt);
    EXPECT_TRUE(Near(out[0], px[1]));
    EXPECT_TRUE(Near(out[1], px[1]));
    // A destroyed texture reads as none: the shader's default (white) is sampled.
    engine::DestroyImmediate(src);
    EXPECT_EQ(mat->GetTexture("_MainTex"), nullptr);
    mat->SetTextureOffset("_MainTex", {0, 0});
    // This call takes no source, so _MainTex stays as the material has it, pointing at the
    // destroyed texture.
    Graphics::DrawFullTarget(rt, mat, 0);
    EXPECT_TRUE(Near(ReadBack(rt)[0], Color32{255, 255, 255, 255}));
}

// Two keywords give four combinations. The first four cases compile one variant each, and the
// fifth returns to a combination already built, so the count stays at 4.
TEST_F(DrawTest, KeywordsSelectVariantsCompiledOnceEach) {
    Material* mat = MaterialOf("Test/Keywords");
    RenderTexture* rt = RenderTexture::Create(1, 1);
    struct Case {
        const char* name;
        bool red, globalGreen;
        Color32 expected;
    } cases[] = {
        {"none", false, false, {0, 0, 0, 255}},
        {"material keyword", true, false, {255, 0, 0, 255}},
        {"material and global keyword", true, true, {255, 255, 0, 255}},
        {"global keyword only", false, true, {0, 255, 0, 255}},
        {"none again reuses its variant", false, false, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mat->SetKeyword("RED_ON", c.red);
        // Both keywords are set explicitly in every case, so nothing carries over from the one
        // before. The last case turns GREEN_ON off, which matters because a global keyword is not
        // tied to this material.
        c.globalGreen ? Shader::EnableKeyword("GREEN_ON") : Shader::DisableKeyword("GREEN_ON");
        Graphics::DrawFullTarget(rt, mat, 0);
        EXPECT_TRUE(Near(ReadBack(rt)[0], c.expected));
    }
    EXPECT_EQ(mat->shader()->compiledVariantCount(), 4);
    // Keywords the shader does not declare do not make new variants.
    mat->EnableKeyword("SOMETHING_ELSE");
    Graphics::DrawFullTarget(rt, mat, 0);
    EXPECT_EQ(mat->shader()->compiledVariantCount(), 4);
}

TEST_F(DrawTest, GlobalMatrixDefaultsToIdentityAndMaterialValuesWin) {
    Material* mat = MaterialOf("Test/MoveMatrix");
    RenderTexture* rt = RenderTexture::Create(4, 1);
    // Clears before each draw, so a pixel the moved geometry does not reach reads as transparent
    // black and not as the previous result.
    auto draw = [&] {
        RenderTexture::SetActive(rt);
        GL::Clear(true, true, Color::Clear());
        Graphics::DrawFullTarget(rt, mat, 0);
        return ReadBack(rt);
    };
    // The default has to be read before the test sets this global further down.
    EXPECT_EQ(Shader::GetGlobalMatrix("_TestMoveMatrix"), engine::Matrix4x4::Identity());
    std::vector<Color32> px = draw();
    EXPECT_TRUE(Near(px[0], Color32{255, 255, 255, 255})) << "a zero default would draw nothing";
    EXPECT_TRUE(Near(px[3], Color32{255, 255, 255, 255}));
    // Moved right by half the unit square: the left half stays empty.
    Shader::SetGlobalMatrix("_TestMoveMatrix", engine::Matrix4x4::Translate({0.5f, 0, 0}));
    px = draw();
    // The target is 4 pixels wide, so a shift of 0.5 leaves pixels 0 and 1 uncovered while 2 and 3
    // are still drawn.
    EXPECT_TRUE(Near(px[0], Color32{0, 0, 0, 0}));
    EXPECT_TRUE(Near(px[3], Color32{255, 255, 255, 255}));
    // The global still holds the shift here. Pixel 0 being filled again shows that the material's
    // own value is the one used.
    mat->SetMatrix("_TestMoveMatrix", engine::Matrix4x4::Identity());
    px = draw();
    EXPECT_TRUE(Near(px[0], Color32{255, 255, 255, 255}));
}

TEST_F(DrawTest, ImmediateQuadsUnderLoadOrthoWithUVs) {
    Texture2D* pattern = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
    pattern->SetFilterMode(engine::FilterMode::Point);
    std::vector<Color32> px = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    pattern->SetPixels32(px);
    pattern->Apply();
    RenderTexture* rt = RenderTexture::Create(8, 8);
    Material* mat = MaterialOf("Unlit/VertexColor");
    mat->SetTexture("_MainTex", pattern);
    // Immediate drawing goes to the active target, so the old one is remembered and put back once
    // the quad is done.
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(rt);
    GL::Clear(true, true, Color(0, 0, 0, 1));
    GL::PushMatrix();
    // Maps the unit square to the whole target, so 0.5 to 1 covers pixels 4 to 7 of 8. The push
    // and pop around it keep this projection from leaking into later drawing.
    GL::LoadOrtho();
    // The pass has to be set before Begin, because it supplies the shader and state the quad is
    // drawn with.
    ASSERT_TRUE(mat->SetPass(0));
    // A quad over pixels 4..7 x 4..7 with uv (0,0),(0,1),(1,1),(1,0) at its corners.
    const float corners[4][2] = {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}};
    const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    GL::Begin(GL::QUADS);
    GL::Color(Color::White());
    for (int i = 0; i < 4; ++i) {
        // The texture coordinate comes before its vertex, since Vertex3 takes whatever coordinate
        // and colour are current. The colour is set once above and holds for all four corners.
        GL::TexCoord2(uvs[i][0], uvs[i][1]);
        GL::Vertex3(corners[i][0], corners[i][1], 0);
    }
    GL::End();
    GL::PopMatrix();
    RenderTexture::SetActive(previous);
    std::vector<Color32> out = ReadBack(rt);
    EXPECT_TRUE(Near(out[1 * 8 + 1], Color32{0, 0, 0, 255}));
    EXPECT_TRUE(Near(out[4 * 8 + 4], px[0]));
    // Column 7, row 4 has uv of about (0.875, 0.125), the lower right texel. If u and v were
    // swapped, this check and the next would see each other's colours.
    EXPECT_TRUE(Near(out[4 * 8 + 7], px[1]));
    EXPECT_TRUE(Near(out[7 * 8 + 4], px[2]));
    EXPECT_TRUE(Near(out[7 * 8 + 7], px[3]));
}

// Follows the pool through its life: a released texture is handed out again for the same size, and
// one left idle for long enough is destroyed. The counts are absolute, so the pool has to be empty
// when the test starts.
TEST_F(DrawTest, TemporariesAreReusedThenFreed) {
    RenderTexture* a = RenderTexture::GetTemporary(16, 16);
    RenderTexture* b = RenderTexture::GetTemporary(16, 16);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(RenderTexture::temporaryInUseCount(), 2);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::GetTemporary(16, 16), a);
    EXPECT_NE(RenderTexture::GetTemporary(8, 8), a);  // another size is another texture
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(b);
    // A weak reference lets the test ask whether the texture is gone without touching the raw
    // pointer after it is freed.
    engine::WeakRef<RenderTexture> handle(a);
    // Taken after the releases but with both textures still alive, since a release only returns
    // them to the pool. Freeing both is then a drop of exactly 2.
    const int live = engine::GraphicsDevice::liveFramebufferCount();
    Frames(30);
    EXPECT_FALSE(handle);
    EXPECT_EQ(RenderTexture::temporaryFreeCount(), 0);
    EXPECT_EQ(RenderTexture::temporaryInUseCount(), 1);  // the 8x8 one is still handed out
    EXPECT_EQ(engine::GraphicsDevice::liveFramebufferCount(), live - 2);
    engine::LogCapture cap;
    RenderTexture* plain =
        RenderTexture::Create(4, 4, 0, engine::RenderTextureFormat::ARGB32, "plain");
    // Only textures from GetTemporary may be released this way; one made with Create is turned
    // down with an error that names it.
    RenderTexture::ReleaseTemporary(plain);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "'plain' is not a temporary texture"));
}

// Find reports a failed lookup by returning null and logging. A malformed name gets a different
// message from a well formed name that has no shader.
TEST_F(DrawTest, ShaderLookupErrors) {
    struct Case {
        const char* name;
        const char* error;
    } cases[] = {
        {"Test/Missing", "no shader 'Test/Missing'"},
        {"../Test/Keywords", "is not a valid shader name"},
        {"/etc/passwd", "is not a valid shader name"},
        {"Test/Broken", "code outside #common, #vertex or #fragment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a message from an earlier one cannot satisfy the check.
        engine::LogCapture cap;
        EXPECT_EQ(Shader::Find(c.name), nullptr);
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, c.error));
    }
    engine::LogCapture cap;
    // The shader is found and the material is made although its code cannot compile: that only
    // shows when SetPass needs the variant. The second SetPass fails as well but adds no log
    // entry, because the failure is remembered.
    Material* bad = MaterialOf("Test/NoCompile");
    ASSERT_NE(bad, nullptr);
    EXPECT_FALSE(bad->SetPass(0));
    EXPECT_FALSE(bad->SetPass(0));
    EXPECT_EQ(cap.Count(engine::LogType::Error), 1u) << "a failed variant is reported once";
    EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                             "'Test/NoCompile' pass 0 (fragment) does not compile"));
    // Repeated lookups return the same object, so the pointers can be compared.
    EXPECT_EQ(Shader::Find("Hidden/BlitCopy"), Shader::Find("Hidden/BlitCopy"));
    EXPECT_TRUE(Shader::Find("Unlit/Texture")->HasProperty("_MainTex_ST"));
}

}  // namespace
}  // namespace render_tests
