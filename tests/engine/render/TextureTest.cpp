// Texture formats, row order, CPU pixel access, read-back and the codec seam.

#include <GLES3/gl3.h>

#include "support/RenderFixture.h"
#include "engine/render/TextureCodec.h"

namespace render_tests {
namespace {

using engine::Color32;
using engine::Rect;
using engine::RenderTexture;
using engine::Texture2D;
using engine::TextureFormat;

// One row of the format table. raw has to hold width * height pixels in the given format, or the
// load is refused, and sampled needs one colour per pixel in the same order.
struct FormatCase {
    const char* name;
    TextureFormat format;
    int width, height;
    std::vector<uint8_t> raw;      // level 0, bottom row first
    std::vector<Color32> sampled;  // what a point-sampled copy shows, bottom row first
};

// In the RGBA4444 row, bytes 0x0F, 0xF7 form the word 0xF70F, so R = 15, G = 7, B = 0, A = 15. A
// nibble widens to a byte by multiplying by 17, which gives 255, 119, 0, 255. In the RGB24 row,
// GL's default unpack alignment of 4 would step 12 bytes per row instead of 9 and shift the upper
// row.
const FormatCase kFormats[] = {
    {"RGBA32",
     TextureFormat::RGBA32,
     2,
     2,
     {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 64, 10, 20, 30, 40},
     {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 64}, {10, 20, 30, 40}}},
    {"ARGB32 is the same host layout",
     TextureFormat::ARGB32,
     2,
     1,
     {1, 2, 3, 4, 250, 251, 252, 253},
     {{1, 2, 3, 4}, {250, 251, 252, 253}}},
    // Bytes b4a4, r4g4 per pixel: R<<12|G<<8|B<<4|A read as a little-endian word.
    {"RGBA4444 nibbles",
     TextureFormat::RGBA4444,
     2,
     1,
     {0x0F, 0xF7, 0xEF, 0x01},
     {{255, 119, 0, 255}, {0, 17, 238, 255}}},
    {"Alpha8 samples as (0,0,0,a)",
     TextureFormat::Alpha8,
     3,
     1,
     {0, 200, 255},
     {{0, 0, 0, 0}, {0, 0, 0, 200}, {0, 0, 0, 255}}},
    // Odd width: rows of 9 bytes need an unpack alignment of 1.
    {"RGB24 odd width",
     TextureFormat::RGB24,
     3,
     2,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 100, 110, 120, 130, 140, 150, 160, 170, 180},
     {{1, 2, 3, 255},
      {4, 5, 6, 255},
      {7, 8, 9, 255},
      {100, 110, 120, 255},
      {130, 140, 150, 255},
      {160, 170, 180, 255}}},
};

class TextureTest : public RenderTest {};

// Sends known bytes through the whole path: load into the CPU copy, upload with Apply, draw into a
// render texture of the same size and read that back. It then decodes the CPU copy too, so a
// mistake on one side only shows as a disagreement with the shared table.
TEST_F(TextureTest, EachFormatUploadsAndSamplesRight) {
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.name);
        Texture2D* tex = Texture2D::Create(c.width, c.height, c.format, false, c.name);
        ASSERT_NE(tex, nullptr);
        tex->SetFilterMode(engine::FilterMode::Point);
        ASSERT_TRUE(tex->LoadRawTextureData(c.raw));
        tex->Apply(false);
        RenderTexture* rt = RenderTexture::Create(c.width, c.height);
        // Several cases have partial alpha with full colour, so the copy has to write its source
        // unblended for the values to come back as listed.
        engine::Graphics::Blit(tex, rt);
        std::vector<Color32> px = ReadBack(rt);
        ASSERT_EQ(px.size(), c.sampled.size());
        for (size_t i = 0; i < px.size(); ++i) {
            EXPECT_TRUE(Near(px[i], c.sampled[i])) << "pixel " << i;
        }
        // The CPU view of the same bytes agrees with the GPU.
        std::vector<Color32> cpu = tex->GetPixels32();
        for (size_t i = 0; i < cpu.size(); ++i) {
            Color32 want = c.sampled[i];
            // Tolerance 0: the CPU conversion is integer data in and out, so it has to match
            // exactly, while the GPU check above goes through Near's default tolerance.
            EXPECT_TRUE(Near(cpu[i], want, 0)) << "cpu pixel " << i;
        }
        engine::DestroyImmediate(tex);
        engine::DestroyImmediate(rt);
    }
}

TEST_F(TextureTest, RowZeroIsTheBottomRow) {
    // Geometry drawn in the lower half (y up) lands in rows 0..h/2-1 of the read-back.
    RenderTexture* rt = RenderTexture::Create(4, 4);
    RenderTexture::SetActive(rt);
    engine::GL::Clear(true, true, engine::Color(0, 0, 0, 1));
    engine::Material* mat = MaterialOf("Unlit/VertexColor");
    engine::GL::PushMatrix();
    // The unit square now covers the target with y pointing up, so the quad from y = 0 to 0.5
    // fills the lower two of the four rows.
    engine::GL::LoadOrtho();
    ASSERT_TRUE(mat->SetPass(0));
    engine::GL::Begin(engine::GL::QUADS);
    engine::GL::Color(engine::Color(1, 0, 0, 1));
    engine::GL::Vertex3(0, 0, 0);
    engine::GL::Vertex3(0, 0.5f, 0);
    engine::GL::Vertex3(1, 0.5f, 0);
    engine::GL::Vertex3(1, 0, 0);
    engine::GL::End();
    engine::GL::PopMatrix();
    std::vector<Color32> px = ReadBack(rt);
    for (int y = 0; y < 4; ++y) {
        Color32 want = y < 2 ? Color32{255, 0, 0, 255} : Color32{0, 0, 0, 255};
        EXPECT_TRUE(Near(px[y * 4 + 1], want)) << "row " << y;
    }
    // And a texture's row 0 shows at the bottom when drawn with uv (0,0) at the bottom.
    Texture2D* tex = Texture2D::Create(1, 2, TextureFormat::RGBA32, false);
    tex->SetFilterMode(engine::FilterMode::Point);
    std::vector<Color32> rows = {{0, 0, 255, 255}, {0, 255, 0, 255}};
    ASSERT_TRUE(tex->SetPixels32(rows));
    tex->Apply();
    // The copy covers the whole target, so nothing of the red quad is left to confuse the next
    // checks.
    engine::Graphics::Blit(tex, rt);
    px = ReadBack(rt);
    EXPECT_TRUE(Near(px[0], rows[0]));
    // Index 15 is row 3, column 3, the top right pixel, which shows the texture's second row.
    EXPECT_TRUE(Near(px[15], rows[1]));
}

// Writes and reads the CPU copy alone; Apply is never called, so no upload takes part. Channels a
// format does not store read back as fixed values: alpha 255 for RGB24, and colour 0 for Alpha8.
// RGBA4444 loses precision: 128 becomes nibble 8 and returns as 8 * 17 = 136.
TEST_F(TextureTest, CpuPixelsConvertPerFormat) {
    const Color32 in[2] = {{255, 128, 0, 255}, {16, 17, 254, 34}};
    struct Case {
        TextureFormat format;
        Color32 out[2];
    } cases[] = {
        {TextureFormat::RGBA32, {{255, 128, 0, 255}, {16, 17, 254, 34}}},
        {TextureFormat::RGB24, {{255, 128, 0, 255}, {16, 17, 254, 255}}},
        {TextureFormat::Alpha8, {{0, 0, 0, 255}, {0, 0, 0, 34}}},
        // Nibbles by rounding: 128 -> 8, 16 -> 1, 17 -> 1, 254 -> 15, 34 -> 2.
        {TextureFormat::RGBA4444, {{255, 136, 0, 255}, {17, 17, 255, 34}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        Texture2D* tex = Texture2D::Create(2, 1, c.format, false);
        ASSERT_TRUE(tex->SetPixels32(in));
        std::vector<Color32> out = tex->GetPixels32();
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0], c.out[0]);
        EXPECT_EQ(out[1], c.out[1]);
        // The raw data is tightly packed, with no padding at the end of a row: two RGB24 pixels
        // take 6 bytes, not 8.
        EXPECT_EQ(tex->GetRawTextureData().size(), 2u * engine::BytesPerPixel(c.format));
    }
}

// The size errors are tried first, while the texture is still readable, so that they fail for
// their size and not for a missing CPU copy.
TEST_F(TextureTest, NonReadableAndWrongSizesFailWithErrors) {
    engine::LogCapture cap;
    Texture2D* tex = Texture2D::Create(4, 4, TextureFormat::RGBA32, false, "ramp");
    std::vector<uint8_t> tooShort(10);
    EXPECT_FALSE(tex->LoadRawTextureData(tooShort));
    // 4 x 4 pixels at 4 bytes each make 64.
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "needs 64 bytes, got 10"));
    std::vector<Color32> few(3);
    EXPECT_FALSE(tex->SetPixels32(few));
    // The second argument gives up the CPU copy after the upload. From here on the pixel getters
    // return empty vectors and log an error.
    tex->Apply(false, true);
    EXPECT_FALSE(tex->isReadable());
    EXPECT_TRUE(tex->GetPixels32().empty());
    EXPECT_TRUE(tex->GetRawTextureData().empty());
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Texture2D 'ramp' is not readable"));
    EXPECT_NE(tex->nativeHandle(), 0u);  // still usable on the GPU
    // A zero dimension gives no texture at all, so callers of Create have to be ready for null.
    EXPECT_EQ(Texture2D::Create(0, 4), nullptr);
}

TEST_F(TextureTest, MipmapsAreGeneratedOnFirstUpload) {
    // A trilinear texture sampled far smaller than its size reads the mip chain's average.
    Texture2D* tex = Texture2D::Create(8, 8, TextureFormat::RGBA32, true);
    tex->SetFilterMode(engine::FilterMode::Trilinear);
    std::vector<Color32> px(64);
    for (int i = 0; i < 64; ++i) {
        // The width is even, so i % 2 is the same in every row and makes vertical stripes. Any 2 x
        // 2 block holds two black and two white pixels, which makes each smaller level an even mid
        // grey.
        px[i] = (i % 2) ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255};
    }
    tex->SetPixels32(px);
    tex->Apply(false);  // mips are still made: an incomplete texture would sample black
    // The chain goes 8, 4, 2, 1, which is four levels counting the full size one.
    EXPECT_EQ(tex->mipmapCount(), 4);
    RenderTexture* rt = RenderTexture::Create(1, 1);
    engine::Graphics::Blit(tex, rt);
    Color32 c = ReadBack(rt)[0];
    // The average of 0 and 255 is 127.5. The margin of 8 allows for rounding but is far from the 0
    // that an incomplete texture would give.
    EXPECT_NEAR(c.r, 128, 8);
}

TEST_F(TextureTest, ReadPixelsIntoRgb24DropsAlphaAndClips) {
    RenderTexture* rt = RenderTexture::Create(4, 4);
    // ReadPixels copies from the active render target, so this has to come before it. The clear
    // uses four different channel values so that a swapped or misplaced channel is noticed.
    RenderTexture::SetActive(rt);
    engine::GL::Clear(true, true, Color32{10, 20, 30, 40}.ToColor());
    Texture2D* frame = Texture2D::Create(4, 4, TextureFormat::RGB24, false);
    frame->ReadPixels(Rect(0, 0, 4, 4), 0, 0);
    auto raw = frame->GetRawTextureData();
    // 4 x 4 pixels at 3 bytes make 48. The last byte, index 47, is therefore the blue of the last
    // pixel; a stray alpha byte anywhere would move it.
    ASSERT_EQ(raw.size(), 48u);
    EXPECT_EQ(raw[0], 10);
    EXPECT_EQ(raw[1], 20);
    EXPECT_EQ(raw[2], 30);
    EXPECT_EQ(raw[47], 30);

    // A rectangle reaching outside the target copies the inside part and says so.
    engine::LogCapture cap;
    Texture2D* big = Texture2D::Create(8, 8, TextureFormat::RGBA32, false);
    big->ReadPixels(Rect(0, 0, 8, 8), 0, 0);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "reaches outside"));
    std::vector<Color32> px = big->GetPixels32();
    // Only the 4 x 4 target has pixels to give. Index 3 * 8 + 3 is its last corner in the 8 wide
    // texture, and 4 * 8 + 4 is the first spot diagonally outside, which stays zero.
    EXPECT_EQ(px[0], (Color32{10, 20, 30, 40}));
    EXPECT_EQ(px[3 * 8 + 3], (Color32{10, 20, 30, 40}));
    EXPECT_EQ(px[4 * 8 + 4], (Color32{0, 0, 0, 0}));
}

TEST_F(TextureTest, CodecSeamUsesInstalledHooksBottomRowFirst) {
    // The hooks are shared by the whole program, so a copy is kept and put back at the end.
    // Leaving the test's own in place would also leave encodeJpg with references to the locals
    // seen and seenQuality.
    engine::TextureCodecHooks saved = engine::GetTextureCodecHooks();
    Texture2D* tex = Texture2D::Create(2, 2, TextureFormat::RGBA32, false, "pic");
    {
        engine::LogCapture cap;
        // With every hook empty, loading returns false and logs, and encoding returns no bytes.
        engine::GetTextureCodecHooks() = {};
        std::vector<uint8_t> bytes = {1, 2, 3};
        EXPECT_FALSE(tex->LoadImage(bytes));
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, "no image decoder is installed"));
        EXPECT_TRUE(tex->EncodeToPNG().empty());
    }
    // This is a reference to the shared hooks, so assigning its members installs them at once.
    auto& hooks = engine::GetTextureCodecHooks();
    // Stands in for a real decoder: a single byte of any value decodes to a 3 x 1 image with 4
    // channels, and any other length reports failure through nullopt.
    hooks.decode = [](std::span<const uint8_t> bytes) -> std::optional<engine::RawImage> {
        if (bytes.size() != 1) {
            return std::nullopt;
        }
        return engine::RawImage{3, 1, 4, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}};
    };
    engine::RawImage seen;
    int seenQuality = 0;
    hooks.encodeJpg = [&](const engine::RawImage& img, int q) {
        seen = img;
        seenQuality = q;
        return std::vector<uint8_t>{0xFF, 0xD8};
    };
    const std::vector<uint8_t> one = {7};
    ASSERT_TRUE(tex->LoadImage(one));
    // The texture was made 2 x 2; a successful load gives it the size of the decoded image.
    EXPECT_EQ(tex->width(), 3);
    EXPECT_EQ(tex->height(), 1);
    EXPECT_EQ(tex->GetPixels32()[2], (Color32{3, 3, 3, 3}));
    const std::vector<uint8_t> two = {7, 8};
    EXPECT_FALSE(tex->LoadImage(two));
    EXPECT_EQ(tex->width(), 3);  // unchanged by the failed load
    EXPECT_EQ(tex->EncodeToJPG().size(), 2u);
    // EncodeToJPG was called without a quality, so 75 is the default it passes on.
    EXPECT_EQ(seenQuality, 75);
    EXPECT_EQ(seen.channels, 3);
    // The encoder gets 3 channels although the texture has 4: alpha is dropped before the hook is
    // called, leaving three bytes per pixel.
    EXPECT_EQ(seen.pixels, (std::vector<uint8_t>{1, 1, 1, 2, 2, 2, 3, 3, 3}));
    engine::GetTextureCodecHooks() = saved;
}

TEST_F(TextureTest, PngAndJpegRoundTripThroughTheDefaultCodecs) {
    Texture2D* src = Texture2D::Create(4, 3, TextureFormat::RGBA32, false, "src");
    std::vector<Color32> px(12, Color32{0, 0, 255, 255});
    // Two opposite corners are marked in different colours, so an image flipped in either
    // direction cannot compare equal. The half transparent one also shows whether alpha and full
    // red survive together.
    px[0] = Color32{255, 0, 0, 128};  // bottom-left, half transparent
    px[11] = Color32{0, 255, 0, 255};  // top-right
    src->SetPixels32(px);
    // The CPU copy is kept, because the encoders below work from readable pixels.
    src->Apply(false, false);

    // Starts at 1 x 1 on purpose, so that the size checked below can only come from the loaded
    // image.
    Texture2D* back = Texture2D::Create(1, 1, TextureFormat::RGBA32, false, "back");
    ASSERT_TRUE(back->LoadImage(src->EncodeToPNG()));
    ASSERT_EQ(back->width(), 4);
    ASSERT_EQ(back->height(), 3);
    EXPECT_EQ(back->GetPixels32(), px) << "PNG is lossless and keeps row 0 at the bottom";

    Texture2D* jpg = Texture2D::Create(1, 1, TextureFormat::RGBA32, false, "jpg");
    ASSERT_TRUE(jpg->LoadImage(src->EncodeToJPG()));
    EXPECT_EQ(jpg->width(), 4);
    EXPECT_EQ(jpg->GetPixels32()[5].a, 255) << "JPEG has no alpha";
    // JPEG is lossy, so the colour is checked against a bound and not for equality. Pixel 5 is row
    // 1, column 1, one of the plain blue ones.
    EXPECT_GT(jpg->GetPixels32()[5].b, 200);

    engine::LogCapture cap;
    // The eight byte PNG signature is correct and only the rest is rubbish, so the data is taken
    // for a PNG and fails inside that decoder.
    const std::vector<uint8_t> junk = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3};
    EXPECT_FALSE(back->LoadImage(junk));
    EXPECT_EQ(back->width(), 4) << "a failed load keeps the old pixels";
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "PngCodec"));
}

// Destroy only marks an object: its GL names and weak references stay valid until the frame ends.
// DestroyImmediate does the same work on the spot.
TEST_F(TextureTest, DeferredDestroyFreesGlObjectsAtEndOfFrame) {
    const int texturesBefore = engine::GraphicsDevice::liveTextureCount();
    Texture2D* tex = Texture2D::Create(4, 4);
    RenderTexture* rt = RenderTexture::Create(4, 4);
    // The GL names are copied out now, since neither object may be asked for them once it has been
    // destroyed.
    const GLuint texName = tex->nativeHandle();
    const GLuint fbo = rt->framebuffer();
    engine::WeakRef<Texture2D> handle(tex);
    // Makes the doomed texture the active target, to cover the case where the target in use goes
    // away.
    RenderTexture::SetActive(rt);
    engine::Destroy(tex);
    engine::Destroy(rt);
    EXPECT_TRUE(glIsTexture(texName));
    EXPECT_TRUE(handle);
    Frames(1);
    EXPECT_FALSE(glIsTexture(texName));
    EXPECT_FALSE(glIsFramebuffer(fbo));
    EXPECT_FALSE(handle);
    EXPECT_EQ(RenderTexture::active(), nullptr);  // the screen took over
    // Back to the starting count, so neither the plain texture nor the render texture left a
    // texture behind.
    EXPECT_EQ(engine::GraphicsDevice::liveTextureCount(), texturesBefore);

    Texture2D* now = Texture2D::Create(2, 2);
    const GLuint nowName = now->nativeHandle();
    engine::DestroyImmediate(now);
    EXPECT_FALSE(glIsTexture(nowName));
    engine::Destroy(now);  // a second destroy of a dead object is harmless
    // One more frame gives the deferred destroy above its turn to be processed.
    Frames(1);
}

}  // namespace
}  // namespace render_tests
