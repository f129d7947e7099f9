// The analysis's line art borrowed from the texture cache: what is shown, what is given back and
// when, and the fall-back to decoding the picture file.
#include "data/cache/CachedLineArtPreparer.h"

#include <gtest/gtest.h>

#include <optional>

#include "data/cache/TextureCache.h"
#include "engine/codec/Png.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "paint/analysis/EnginePaintTexture.h"
#include "paint/file/ImageData.h"
#include "support/RenderFixture.h"

namespace Tintwork {
namespace {

constexpr int kSize = 4;

// Line factor (alpha) of pixel i of the fixture images.
uint8_t AlphaAt(int i, uint8_t salt) {
    return static_cast<uint8_t>(i * 16 + salt);
}

class FakeEntry final : public ITextureCache {
public:
    FakeEntry(engine::Texture2D* texture, std::string id) : m_texture(texture), m_id(id) {}
    const std::string& GetPicNameID() const override { return m_id; }
    PicTextureType GetPicTextureType() const override { return PicTextureType::NoPaint_High; }
    engine::Texture2D* GetTexture() const override { return m_texture.Get(); }
    void Retain() override {}
    void Release() override {}

private:
    engine::WeakRef<engine::Texture2D> m_texture;
    std::string m_id;
};

class CachedLineArtPreparerTest : public render_tests::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The picture file's line art: alphas with salt 1, so a decoded result is told apart
        // from the cached texture's (salt 7).
        std::vector<uint8_t> rgba(kSize * kSize * 4, 0);
        for (int i = 0; i < kSize * kSize; ++i) {
            rgba[i * 4 + 3] = AlphaAt(i, 1);
        }
        auto png = engine::PngCodec::Encode(rgba, kSize, kSize);
        ASSERT_TRUE(png.has_value());
        imageData.imageBytes = *png;
        request.picNameID = "pic";
        request.imageData = &imageData;
        request.isForceStopped = [this] { return stopped; };
    }
    void TearDown() override {
        if (result && result->lineTexture) {
            result->lineTexture->Release(true);
        }
        RenderTest::TearDown();
    }

    // A cached line texture with salt-7 alphas; readable unless told otherwise.
    std::shared_ptr<FakeEntry> CachedEntry(bool readable = true) {
        engine::Texture2D* tex =
            engine::Texture2D::Create(kSize, kSize, engine::TextureFormat::ARGB32, false, "c");
        std::vector<engine::Color32> pixels(kSize * kSize);
        for (int i = 0; i < kSize * kSize; ++i) {
            pixels[i] = {10, 20, 30, AlphaAt(i, 7)};
        }
        tex->SetPixels32(pixels);
        tex->Apply(false, !readable);
        cachedTexture = tex;
        return std::make_shared<FakeEntry>(tex, "pic");
    }

    // Runs the preparer with a loader that answers `entry` (kept until answered by hand when
    // `holdAnswer` is set).
    void Prepare(std::shared_ptr<ITextureCache> entry, bool holdAnswer = false) {
        CachedLineArtPreparer preparer(
            [&, entry](const std::string& id, CachedLineArtPreparer::Answer answer) {
                askedFor = id;
                if (holdAnswer) {
                    held = std::move(answer);
                } else {
                    answer(entry);
                }
            },
            [&](const ITextureCache& e, bool instant) {
                releases.push_back({e.GetPicNameID(), instant});
            });
        preparer.PrepareLineArt(request, [&](LineArtPreparation p) {
            ++answers;
            result = std::move(p);
        });
    }

    struct ReleaseCall {
        std::string id;
        bool instant;
    };
    ImageData imageData;
    ITextureProcessPreparer::Request request;
    bool stopped = false;
    std::string askedFor;
    CachedLineArtPreparer::Answer held;
    std::vector<ReleaseCall> releases;
    int answers = 0;
    std::optional<LineArtPreparation> result;
    engine::WeakRef<engine::Texture2D> cachedTexture;
};

TEST_F(CachedLineArtPreparerTest, ACachedLineTextureIsReadAndGivenBackAtOnce) {
    Prepare(CachedEntry());
    EXPECT_EQ(askedFor, "pic");
    ASSERT_EQ(answers, 1);
    ASSERT_TRUE(result->ok) << result->error;
    ASSERT_EQ(result->line8BitRawDatas.size(), static_cast<size_t>(kSize * kSize));
    for (int i = 0; i < kSize * kSize; ++i) {
        EXPECT_EQ(result->line8BitRawDatas[i], AlphaAt(i, 7)) << i;
    }
    // The picture shows a new one-channel texture; the cached one went back, instantly, once,
    // and is still alive for the cache to keep or drop.
    EXPECT_TRUE(result->isNewLineTex);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_TRUE(releases[0].instant);
    EXPECT_NE(cachedTexture.Get(), nullptr);
    EXPECT_NE(EngineTextureOf(result->lineTexture), cachedTexture.Get());
}

TEST_F(CachedLineArtPreparerTest, KeptLineColoursShowTheCachedTextureUntilThePictureGivesItBack) {
    request.useOriginalLineColors = true;
    Prepare(CachedEntry());
    ASSERT_TRUE(result->ok) << result->error;
    EXPECT_FALSE(result->isNewLineTex);
    EXPECT_EQ(result->lineColors.at(5).a, AlphaAt(5, 7));
    EXPECT_EQ(EngineTextureOf(result->lineTexture), cachedTexture.Get());
    EXPECT_TRUE(releases.empty());
    result->lineTexture->Release(false);
    result->lineTexture->Release(true);  // a second give-back is nothing
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_FALSE(releases[0].instant);
    EXPECT_NE(cachedTexture.Get(), nullptr);  // never destroyed by the picture
}

TEST_F(CachedLineArtPreparerTest, WithoutAUsableCachedTextureTheFileIsDecodedWithAnErrorLine) {
    struct Case {
        const char* name;
        bool answer;
        bool readable;
        size_t releases;
    };
    const Case cases[] = {
        {"no entry", false, true, 0},
        {"entry not readable", true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        releases.clear();
        answers = 0;
        engine::LogCapture log;
        Prepare(c.answer ? CachedEntry(c.readable) : nullptr);
        ASSERT_EQ(answers, 1);
        ASSERT_TRUE(result->ok) << result->error;
        EXPECT_EQ(result->line8BitRawDatas.at(3), AlphaAt(3, 1));
        EXPECT_EQ(releases.size(), c.releases);
        EXPECT_TRUE(log.Contains(engine::LogType::Error,
                                 "TextureProcessTask: InitDataFromConfig(): LoadPicture failed! "
                                 "picNameID = pic, so create a new LineTex"));
        result->lineTexture->Release(true);
        result.reset();
    }
}

TEST_F(CachedLineArtPreparerTest, AnAnswerAfterAForceStopIsGivenBackAndNothingIsMade) {
    Prepare(CachedEntry(), /*holdAnswer=*/true);
    EXPECT_EQ(answers, 0);  // waits for the cache
    stopped = true;
    held(CachedEntry());
    ASSERT_EQ(answers, 1);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->lineTexture, nullptr);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_TRUE(releases[0].instant);
}

}  // namespace
}  // namespace Tintwork
