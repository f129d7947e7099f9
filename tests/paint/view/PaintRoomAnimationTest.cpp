// The fill reveal headless: the tween mask as the GPU draws it, channel by channel, the timing
// and radii of a reveal, a one-pixel-wide area, the paint controller's finish waiting for the
// reveals, and the picture shader mid-reveal.

#include "paint/view/PaintRoomAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "support/PaintFixturePicture.h"
#include "support/PaintTestSupport.h"
#include "support/TempFolder.h"
#include "game/common/GameResponse.h"
#include "paint/analysis/EnginePaintTexture.h"
#include "paint/painting/PaintController.h"
#include "paint/painting/PaintPictureMaterials.h"
#include "paint/painting/PaintProcessor.h"
#include "paint/painting/PaintSceneBuilder.h"
#include "paint/analysis/PaintSetting.h"
#include "paint/painting/TextureHelper.h"
#include "support/RenderFixture.h"

namespace Tintwork {
namespace {

using render_tests::Near;
using Testing::FixtureArea;
using Testing::MakePicture;

// The tween mask is 512 wide, so one grid cell covers 16 x 16 of its texels. The picture tests
// draw at 256, which makes a cell 8 x 8 pixels there.
constexpr int kSize = 32;
constexpr float kDt = 1.0f / 60.0f;

// 32 x 32: three 14 x 14 boxes a (bottom-left), b (bottom-right), c (top-left), and in the
// top-right quarter e, a column one pixel wide and 14 high, everything else line.
std::vector<std::string> Shapes() {
    // Everything starts as line, so any cell a box does not overwrite separates the areas. Rows
    // count from the top while grid cells count from the bottom: row r is grid row 31 - r.
    std::vector<std::string> rows(kSize, std::string(kSize, '#'));
    // The height is fixed at 14, only the width varies. x0 and r0 name the top-left cell, and a
    // later box would overwrite an earlier one where they overlap.
    auto box = [&](int x0, int r0, int w, char c) {
        for (int r = r0; r < r0 + 14; ++r)
            for (int x = x0; x < x0 + w; ++x)
                rows[r][x] = c;
    };
    box(1, 17, 14, 'a');  // rows from the top 17..30: grid rows 1..14
    box(17, 17, 14, 'b');
    box(1, 1, 14, 'c');
    box(24, 1, 1, 'e');  // column 24, grid rows 17..30
    return rows;
}
// The first number is the id that RoomOf takes, so 0, 1, 2, 3 give a, b, c, e. Areas a and e share
// their second number and their red, which is why both are checked for r = 220 in the paint
// buffer.
const std::map<char, FixtureArea> kAreas = {
    {'a', {0, 1, {220, 30, 30, 255}}},
    {'b', {1, 2, {30, 200, 40, 255}}},
    {'c', {2, 3, {40, 60, 220, 255}}},
    {'e', {3, 1, {220, 30, 30, 255}}},
};

// The folder lies below the directory the test was started in. Creating it again when it already
// exists is harmless.
std::string OutDir() {
    const std::string dir = std::filesystem::current_path().string() + "/paint_renders";
    std::filesystem::create_directories(dir);
    return dir;
}

// MakePicture gives the areas and grid data; the line texture is added here because the picture
// material needs one to draw. It is filled from lineFactors, one Alpha8 byte per cell, so the data
// must hold 32 x 32 = 1024 bytes.
std::shared_ptr<PaintTextureData> MakeFixture() {
    auto picture = MakePicture(Shapes(), kAreas);
    engine::Texture2D* line =
        engine::Texture2D::Create(kSize, kSize, engine::TextureFormat::Alpha8, false, "line");
    line->LoadRawTextureData(picture->gridData->lineFactors);
    line->Apply(false, false);
    line->SetWrapMode(engine::TextureWrapMode::Clamp);
    picture->lineTexture = std::make_shared<EnginePaintTexture>(line, true);
    picture->isNewLineTex = true;
    return picture;
}

// A room that is only a box (Prepare reads nothing else).
Room BoxRoom(int left, int down, int width, int height) {
    Room room;
    room.bounds.left = left;
    // Bounds are inclusive, hence the -1: BoxRoom(10, 6, 2, 2) ends at right 11 and up 7. A box
    // one cell wide has left equal to right.
    room.bounds.right = left + width - 1;
    room.bounds.down = down;
    room.bounds.up = down + height - 1;
    return room;
}

// Drives the reveal component directly, without a paint controller. PlayPaintRoom writes colour
// and mark into the processor's buffers, Step advances both objects, and the helpers read the
// result from two sides: TweenAt and Revealed from the rendered mask, MaskNibble from the raw mark
// buffer.
class PaintRoomAnimationTest : public render_tests::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The switch is static and outlives the test, so TearDown puts the default back.
        PaintSetting::AllowPaintTween = true;
        picture = MakeFixture();
        processor.Create(picture);
        processor.Tick();
        // ResetData comes last in the set-up, and the first test expects the tween mask texture
        // and the free channels to be there right after it.
        anim = engine::GameObject::Create("reveal")->AddComponent<PaintRoomAnimation>();
        anim->ResetData();
    }
    void TearDown() override {
        PaintSetting::AllowPaintTween = PaintSetting::kPaintTween;
        RenderTest::TearDown();
    }
    // The raw pointer is borrowed from the picture, so it must not be kept longer than the
    // fixture's picture.
    const Room* RoomOf(int id) const { return picture->GetRoom(id).get(); }

    // One late-frame step in the controller's order.
    void Step(float dt) {
        // PreTick retires what ended in an earlier step, before Tick advances time. A reveal that
        // finishes in this Tick therefore stays in runningRenderers until the next Step, and the
        // tests rely on that to inspect it once more.
        anim->PreTick(processor);
        processor.Tick();
        anim->Tick(dt);
    }
    // The tween mask at the centre of a grid cell.
    engine::Color32 TweenAt(int gx, int gy) {
        // The mask is read back once and then served from this copy, as a readback for each cell
        // would be slow. An empty vector means not read yet; after a Step the caller must call
        // Invalidate or it sees the old frame.
        if (tweenPixels.empty())
            tweenPixels = ReadBack(anim->GetTweenMaskTexture());
        const int size = anim->GetTweenMaskTexture()->width();
        // Doubling keeps the half cell in whole numbers. For gx = 1 this is 3 * 512 / 64 = 24, the
        // middle of texels 16 to 31.
        const int x = (2 * gx + 1) * size / (2 * kSize);
        const int y = (2 * gy + 1) * size / (2 * kSize);
        return tweenPixels[static_cast<size_t>(x + y * size)];
    }
    void Invalidate() { tweenPixels.clear(); }
    // Cells of an area whose tween channel is at least half revealed.
    int Revealed(const Room& room, int channel) {
        int n = 0;
        for (int index : room.grids) {
            const engine::Color32 c = TweenAt(index % kSize, index / kSize);
            // Channel numbers follow this order: 0 is R, 1 is G, 2 is B, 3 is A. The calls below
            // pass 1 for a reveal on G.
            const uint8_t v[4] = {c.r, c.g, c.b, c.a};
            n += v[channel] >= 128;
        }
        return n;
    }
    // The mask buffer's nibble of a channel at a pixel (R high of r4g4, G low; B high of b4a4).
    uint8_t MaskNibble(int index, ColorChannel channel) {
        const auto& raw = processor.specialMaskBuffer()->GetRawDataReference();
        // Two bytes a pixel, with B and A in the first and R and G in the second. A full mark of
        // 15 in G alone reads as 0 and then 15.
        const uint8_t ba = raw[static_cast<size_t>(index) * 2];
        const uint8_t rg = raw[static_cast<size_t>(index) * 2 + 1];
        switch (channel) {
            case ColorChannel::R:
                return rg >> 4;
            case ColorChannel::G:
                return rg & 15;
            case ColorChannel::B:
                return ba >> 4;
            case ColorChannel::A:
                return ba & 15;
        }
        // Reached only by a value outside the four channels; the switch returns for each of those.
        return 0;
    }

    std::shared_ptr<PaintTextureData> picture;
    PaintProcessor processor;
    PaintRoomAnimation* anim = nullptr;
    std::vector<engine::Color32> tweenPixels;
};

TEST_F(PaintRoomAnimationTest, RevealGrowsItsChannelAndEndsFullyRevealedAtItsDuration) {
    ASSERT_NE(anim->GetTweenMaskTexture(), nullptr);
    EXPECT_EQ(anim->GetTweenMaskTexture()->width(), 512);
    ASSERT_TRUE(anim->CanPlay());
    const Room& a = *RoomOf(0);
    const int cells = static_cast<int>(a.grids.size());
    // Painting and marking happen inside this call, before any Step, so the mark and the paint
    // buffer can be checked at once.
    anim->PlayPaintRoom(processor, a, 1, 1);  // the box's bottom-left corner
    ASSERT_EQ(anim->runningRenderers().size(), 1u);
    // Refers to the renderer held by the running list. It is last read before the Step that
    // retires it, because the list then lets go of it.
    const PaintRoomAnimRenderer& r = *anim->runningRenderers()[0];
    EXPECT_FLOAT_EQ(r.duration(), 0.2f);  // 14 x 14 is small
    // Reveals take G, B and A in that order; R is not handed out, so three can run side by side.
    EXPECT_EQ(r.maskChannel, ColorChannel::G);
    EXPECT_EQ(MaskNibble(a.grids[0], ColorChannel::G), 15);
    EXPECT_FALSE(anim->IsAllFinish());

    // 0.2 s in steps of 0.04 s: the revealed part grows every step; only G is written and
    // nothing outside the area.
    int previous = -1;
    // Five steps of 0.04 s add up to the 0.2 s duration, so steps 1 to 4 must be partial and step
    // 5 complete. With previous at -1 the first step only has to reveal zero or more cells; the
    // later ones must really grow.
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE(step);
        Step(0.04f);
        Invalidate();
        const int now = Revealed(a, 1);
        EXPECT_GT(now, previous);
        previous = now;
        // The sum of three counts is zero only if R, B and A are all dark in this area.
        EXPECT_EQ(Revealed(a, 0) + Revealed(a, 2) + Revealed(a, 3), 0);
        EXPECT_EQ(TweenAt(20, 5).g, 0) << "box b is not marked";
        EXPECT_EQ(TweenAt(0, 0).g, 0) << "line pixel";
        if (step < 5) {
            EXPECT_LT(now, cells);
            EXPECT_FALSE(r.isFinish());
            EXPECT_GT(TweenAt(1, 1).g, 200) << "the tap point is revealed from the start";
            // Cell (14, 14) lies diagonally opposite the tap at (1, 1), the longest way the disc
            // has to grow, so it is reached last.
            EXPECT_EQ(TweenAt(14, 14).g, 0) << "the far corner is not yet";
        }
    }
    EXPECT_TRUE(r.isFinish());
    EXPECT_EQ(previous, cells) << "fully revealed at its duration";
    EXPECT_FALSE(anim->IsAllFinish()) << "retired only in the next PreTick";

    // This step's PreTick retires the reveal: the G channel is free again, the marks are wiped,
    // and with nothing running the mask is cleared.
    Step(kDt);
    EXPECT_TRUE(anim->IsAllFinish());
    EXPECT_EQ(anim->freeChannelCount(), 3u);
    EXPECT_EQ(MaskNibble(a.grids[0], ColorChannel::G), 0);
    Invalidate();
    EXPECT_TRUE(Near(TweenAt(7, 7), {0, 0, 0, 0}, 0)) << "an idle mask is cleared";
    // the colour is in the paint buffer from the start
    EXPECT_EQ(processor.paintBuffer()->GetPixelsReference()[a.grids[0]].r, 220);
}

TEST_F(PaintRoomAnimationTest, ThreeRevealsUseGBAAndLeaveEachOthersChannelsAlone) {
    const Room& a = *RoomOf(0);
    const Room& b = *RoomOf(1);
    const Room& c = *RoomOf(2);
    const Room& e = *RoomOf(3);
    anim->PlayPaintRoom(processor, a, 7, 7);
    // With one reveal already under way, the next two must start from their own beginning and not
    // share its clock.
    Step(0.1f);  // a halfway: its disc is partial when b and c start
    anim->PlayPaintRoom(processor, b, 24, 7);
    anim->PlayPaintRoom(processor, c, 7, 24);
    ASSERT_EQ(anim->runningRenderers().size(), 3u);
    EXPECT_EQ(anim->runningRenderers()[0]->maskChannel, ColorChannel::G);
    EXPECT_EQ(anim->runningRenderers()[1]->maskChannel, ColorChannel::B);
    EXPECT_EQ(anim->runningRenderers()[2]->maskChannel, ColorChannel::A);
    // All three channels are taken, so a caller asking first would choose plain painting.
    EXPECT_FALSE(anim->CanPlay());

    {
        // a fourth tap paints at once, without a mark
        engine::LogCapture cap;
        anim->PlayPaintRoom(processor, e, 24, 24);
        // The message says that the animation channels are full and that the tap is switched to
        // ordinary painting. The text must match the one logged.
        EXPECT_TRUE(cap.Contains(engine::LogType::Log,
                                 "当前动画通道已满，暂不能使用PaintTween，自动换成普通Paint"));
        EXPECT_EQ(anim->runningRenderers().size(), 3u);
        EXPECT_EQ(processor.paintBuffer()->GetPixelsReference()[e.grids[0]].r, 220);
        // Without a mark in any reveal channel, e belongs to no running disc, so no reveal can
        // draw into its cells.
        for (ColorChannel ch : {ColorChannel::G, ColorChannel::B, ColorChannel::A})
            EXPECT_EQ(MaskNibble(e.grids[0], ch), 0);
    }

    Step(0.05f);
    Invalidate();
    struct Case {
        const Room* room;
        int channel;
    };
    // By now a has run 0.15 s, b and c 0.05 s each, so all three discs are partial. Each area may
    // show only its own channel, although all share one texture.
    for (const Case& k : {Case{&a, 1}, Case{&b, 2}, Case{&c, 3}}) {
        SCOPED_TRACE(k.channel);
        EXPECT_GT(Revealed(*k.room, k.channel), 0);
        for (int other = 0; other < 4; ++other) {
            if (other != k.channel) {
                EXPECT_EQ(Revealed(*k.room, other), 0) << "channel " << other;
            }
        }
    }
    // Kept from before a's end, so that a wipe of the whole mask or of all marks would show as a
    // drop in b or c.
    const int bBefore = Revealed(b, 2);
    const int cBefore = Revealed(c, 3);

    // a ends first (0.2 s); retiring it frees G and leaves b's and c's marks and discs
    Step(0.06f);
    // a has reached 0.21 s and is over its 0.2 s; b and c are at 0.11 s and go on.
    ASSERT_TRUE(anim->runningRenderers()[0]->isFinish());
    // Zero seconds: PreTick retires a, while b and c do not move on. Whatever changes in them now
    // comes from the retirement alone.
    Step(0.0f);
    ASSERT_EQ(anim->runningRenderers().size(), 2u);
    EXPECT_EQ(MaskNibble(a.grids[0], ColorChannel::G), 0);
    EXPECT_EQ(MaskNibble(b.grids[0], ColorChannel::B), 15);
    EXPECT_EQ(MaskNibble(c.grids[0], ColorChannel::A), 15);
    Invalidate();
    EXPECT_EQ(Revealed(a, 1), 0);
    EXPECT_GE(Revealed(b, 2), bBefore);
    EXPECT_GE(Revealed(c, 3), cBefore);
    ASSERT_TRUE(anim->CanPlay());
    anim->PlayPaintRoom(processor, a, 7, 7);
    // B and A are still in use, so the freed G is the only channel this reveal can get.
    EXPECT_EQ(anim->runningRenderers().back()->maskChannel, ColorChannel::G);

    // Unlike a reveal that ends by itself, stopping needs no further Step: list and channels are
    // free when the call returns.
    anim->StopAll();
    EXPECT_TRUE(anim->IsAllFinish());
    EXPECT_EQ(anim->freeChannelCount(), 3u);
}

TEST_F(PaintRoomAnimationTest, OnePixelWideAreaRevealsWithoutDividingByZero) {
    const Room& e = *RoomOf(3);
    // Inclusive bounds with equal edges span right - left = 0, the width that would be divided by
    // when the tap point is scaled to the box.
    ASSERT_EQ(e.bounds.left, e.bounds.right);
    anim->PlayPaintRoom(processor, e, 24, 20);
    const PaintRoomAnimRenderer& r = *anim->runningRenderers()[0];
    EXPECT_TRUE(std::isfinite(r.endRadius()));
    EXPECT_TRUE(std::isfinite(r.center().x));
    // With no width to scale by, the tap sits in the middle of the 0 to 1 range.
    EXPECT_FLOAT_EQ(r.center().x, 0.5f);
    // The tap at grid row 20 lies low in rows 17 to 30, so the far end is more than half the
    // scaled height away.
    EXPECT_GT(r.endRadius(), 0.5f);
    Step(0.05f);
    Invalidate();
    const int early = Revealed(e, 1);
    EXPECT_GT(early, 0);
    EXPECT_LT(early, static_cast<int>(e.grids.size()));
    for (int i = 0; i < 3; ++i)
        Step(0.05f);
    // 0.05 s plus three more such steps reach 0.2 s. No PreTick has followed yet, so r is still in
    // the list and the full disc still in the mask.
    ASSERT_TRUE(r.isFinish());
    Invalidate();
    EXPECT_EQ(Revealed(e, 1), static_cast<int>(e.grids.size()));
}

TEST_F(PaintRoomAnimationTest, RadiiAndDurationsFollowTheBoxArea) {
    // Prepare reads only the picture's size from the processor; the boxes may exceed it.
    struct Case {
        int w, h;
        float startFactor;
        float duration;  // negative: not checked
    };
    // The start factor falls with the area: 512 x 512 still has 0.2, one more column gives 0.1,
    // 1024 x 1024 still has 0.1, one more column gives 0. The duration grows linearly with area
    // from 0.2 s at 256 x 256 to 0.5 s at 1024 x 1024. 1024 x 544 is 557056 cells, exactly halfway
    // between 65536 and 1048576, hence 0.2 + 0.5 * 0.3 = 0.35.
    const Case cases[] = {
        {256, 256, 0.2f, 0.2f},   {512, 512, 0.2f, -1},     {513, 512, 0.1f, -1},
        {1024, 1024, 0.1f, 0.5f}, {1025, 1024, 0.0f, 0.5f}, {1024, 544, 0.1f, 0.35f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
        Room room = BoxRoom(0, 0, k.w, k.h);
        PaintRoomAnimRenderer r;
        // 0.5 and 0.2 are the longest and shortest duration. Prepare works without a game object
        // here, so the numbers can be checked with no drawing.
        r.Prepare(processor, {&room}, k.w / 2, k.h / 2, false, nullptr, nullptr, 0.5f, 0.2f,
                  ColorChannel::B);
        EXPECT_GT(r.endRadius(), 0.5f);
        // The start radius is a share of the end radius and not a fixed size, so it depends on the
        // tap point too.
        EXPECT_NEAR(r.startRadius(), k.startFactor * r.endRadius(), 1e-5);
        if (k.duration >= 0) {
            EXPECT_NEAR(r.duration(), k.duration, 1e-5);
        }
    }
    // the exact centre of an odd square box: the half diagonal
    Room square = BoxRoom(3, 3, 5, 5);
    PaintRoomAnimRenderer r;
    r.Prepare(processor, {&square}, 5, 5, false, nullptr, nullptr, 0.5f, 0.2f, ColorChannel::G);
    // Cells 3 to 7 have their centre at 5, which scales to (0.5, 0.5). The corner is then
    // sqrt(0.25 + 0.25), about 0.707, away.
    EXPECT_NEAR(r.endRadius(), std::sqrt(0.5f), 1e-5);
    EXPECT_EQ(PaintRoomAnimRenderer::CalcMaskCol(ColorChannel::A), engine::Vector4(0, 0, 0, 1));
    // the paint pot's many areas: one box enclosing all of them
    Room left = BoxRoom(0, 0, 2, 2);
    Room right = BoxRoom(10, 6, 2, 2);
    // Takes the smallest left and down and the largest right and up. Cells between the two boxes
    // count as inside, although they belong to neither area.
    const RoomBounds box = PaintRoomAnimRenderer::CalcBounds({&left, &right});
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 11);
    EXPECT_EQ(box.up, 7);
}

TEST_F(PaintRoomAnimationTest, NoiseAndBlurStillRevealOnlyTheAreaAndReleaseTheirTextures) {
    // Both switches are set before the reveal starts, because the noise keyword is checked on its
    // material straight after PlayPaintRoom.
    anim->useNoise = true;
    anim->blurPass.enable = true;
    const Room& a = *RoomOf(0);
    anim->PlayPaintRoom(processor, a, 1, 1);
    const PaintRoomAnimRenderer& r = *anim->runningRenderers()[0];
    ASSERT_NE(r.material(), nullptr);
    EXPECT_TRUE(r.material()->IsKeywordEnabled("USE_NOISE"));
    EXPECT_NE(r.material()->GetTexture("_NoiseTex"), nullptr) << "the packed noise texture";
    // Counted after the start and before the step. Temporary targets taken while drawing must be
    // given back within the same step, or the count would climb with each frame.
    const int inUse = engine::RenderTexture::temporaryInUseCount();
    Step(0.1f);
    EXPECT_EQ(engine::RenderTexture::temporaryInUseCount(), inUse);
    Invalidate();
    const int mid = Revealed(a, 1);
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, static_cast<int>(a.grids.size()));
    // Blur spreads light over the neighbouring texels, so b at (20, 5) and c at (7, 20) are
    // checked to stay dark.
    EXPECT_EQ(TweenAt(20, 5).g, 0);
    EXPECT_EQ(TweenAt(7, 20).g, 0);
    Step(0.1f);
    ASSERT_TRUE(r.isFinish());
    Invalidate();
    // Inner cells only, and half brightness is enough near the far corner; the plain reveal's
    // demand that all cells count as revealed is not repeated with noise and blur on.
    EXPECT_GT(TweenAt(7, 7).g, 200);
    EXPECT_GT(TweenAt(13, 13).g, 128);
}

TEST_F(PaintRoomAnimationTest, SwitchedOffItPaintsAtOnceAndNeverPlays) {
    // The component's own switch, separate from the static setting that SetUp turned on.
    // PlayPaintRoom must still paint when it cannot animate, or the tap would be lost.
    anim->allowAnim = false;
    EXPECT_FALSE(anim->CanPlay());
    anim->PlayPaintRoom(processor, *RoomOf(0), 7, 7);
    EXPECT_TRUE(anim->IsAllFinish());
    EXPECT_EQ(processor.paintBuffer()->GetPixelsReference()[RoomOf(0)->grids[0]].r, 220);
    EXPECT_EQ(MaskNibble(RoomOf(0)->grids[0], ColorChannel::G), 0);
}

TEST_F(PaintRoomAnimationTest, PictureMidRevealShowsTheAreaPartlyPainted) {
    engine::Material* mat = MaterialOf("Tintwork/PicPaint");
    ASSERT_NE(mat, nullptr);
    // Bound once, before the reveal starts. The reveal draws into this same texture, so both draws
    // below use the material without binding again.
    PaintPictureMaterials::BindPictureMaterial(mat, processor, picture.get(),
                                               anim->GetTweenMaskTexture(), true);
    anim->PlayPaintRoom(processor, *RoomOf(0), 1, 1);
    Step(0.1f);  // halfway
    engine::RenderTexture* rt = engine::RenderTexture::Create(256, 256);
    engine::Graphics::DrawFullTarget(rt, mat, 0);
    const auto px = ReadBack(rt);
    auto at = [&](int gx, int gy) {
        // Eight pixels to a cell, plus four for its middle: cell 2 is read at pixel 20, away from
        // the blending at cell edges.
        return px[static_cast<size_t>((gx * 8 + 4) + (gy * 8 + 4) * 256)];
    };
    EXPECT_TRUE(Near(at(2, 2), {220, 30, 30, 255}, 3)) << "near the tap";
    // The paint buffer already holds red for this cell, so white here proves that the shader holds
    // the colour back until the mask reveals it.
    EXPECT_TRUE(Near(at(13, 13), {255, 255, 255, 255}, 3)) << "the far corner still paper";
    // The image is written for looking at; no expectation depends on it.
    engine::Texture2D* shot = TextureHelper::CreateFromRT(rt, 256, 256);
    const std::vector<uint8_t> png = shot->EncodeToPNG();
    std::ofstream(OutDir() + "/reveal_mid.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    // once the reveal has ended and retired, the whole area shows its colour
    for (int i = 0; i < 4; ++i)
        Step(0.05f);
    // The reveal has 0.1 s left, which two of the four steps use up; the third retires it. The
    // mask is cleared by then, so the colour must come from the paint buffer without the mask's
    // help.
    engine::Graphics::DrawFullTarget(rt, mat, 0);
    const auto done = ReadBack(rt);
    EXPECT_TRUE(Near(done[(13 * 8 + 4) + (13 * 8 + 4) * 256], {220, 30, 30, 255}, 3));
}

// The real reveal beside the paint controller: the finish waits until every reveal retired.
class PaintRoomAnimationControllerTest : public render_tests::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        PaintSetting::AllowPaintTween = true;
        engine::Application::SetScreenSize(648, 1152);
        // What the controller saves goes to a temporary folder, so runs do not see each other's
        // pictures.
        Testing::UseStorageFolder(folder.Path());
    }
    void TearDown() override {
        // The handlers refer to local variables of the test. They are removed before the base
        // class takes the scene down, so nothing raised during that can call them, and removal
        // here also happens when an ASSERT leaves the test early.
        for (auto& remove : unsubscribe)
            remove();
        RenderTest::TearDown();
    }
    engine_test::TempFolder folder;
    std::vector<std::function<void()>> unsubscribe;
};

TEST_F(PaintRoomAnimationControllerTest, FinishingSequenceWaitsForTheReveals) {
    PaintController* controller = PaintSceneBuilder::CreatePictureObject();
    ASSERT_NE(controller, nullptr);
    auto* anim = controller->gameObject()->AddComponent<PaintRoomAnimation>();
    // Equal limits make the duration independent of the area's size, so all three reveals last 0.5
    // s, which is 30 frames of 1/60 s.
    anim->maxDuration = anim->minDuration = 0.5f;  // 30 frames
    auto picture = MakeFixture();
    bool ready = false;
    controller->Show();
    controller->StartPaintAnalysed(picture, "reveal_fixture", [&] { ready = true; });
    // The callback may come some frames after the start; five frames are allowed, and ASSERT stops
    // the test if it has not come.
    for (int i = 0; i < 5 && !ready; ++i)
        engine::Application::Frame(kDt);
    ASSERT_TRUE(ready);
    ASSERT_EQ(controller->paintRoomAnimation(), anim);
    ASSERT_NE(anim->GetTweenMaskTexture(), nullptr);
    EXPECT_EQ(controller->pictureMaterial()->GetTexture("_TweenMask"), anim->GetTweenMaskTexture());

    int preFrame = -1, saveFrame = -1;
    bool allFinishAtSave = false;
    bool marksClearAtSave = false;
    auto pre = GameResponse::Paint::onPreFinishAllPaint.Add(
        [&](PreFinishAllPaintArgs&) { preFrame = engine::Time::frameCount(); });
    auto save = GameResponse::Paint::onSavePaintedData.Add([&](SavePaintedDataArgs&) {
        // The state is recorded inside the handler, at the moment of saving. Checked after the
        // loop, it could have changed again.
        saveFrame = engine::Time::frameCount();
        allFinishAtSave = anim->IsAllFinish();
        bool clear = true;
        // A single byte left over means that some pixel still carries a mark in one of its four
        // channels.
        for (uint8_t byte : controller->processor().specialMaskBuffer()->GetRawDataReference())
            clear = clear && byte == 0;
        marksClearAtSave = clear;
    });
    unsubscribe.push_back([pre] { GameResponse::Paint::onPreFinishAllPaint.Remove(pre); });
    unsubscribe.push_back([save] { GameResponse::Paint::onSavePaintedData.Remove(save); });

    // every area by a tap with its reveal; three reveal, the fourth paints at once
    int tweened = 0;
    for (const RoomGroupPtr& group : picture->roomGroups) {
        for (const RoomPtr& room : group->rooms) {
            const int index = room->grids[0];
            // Asked anew before each tap, since the answer turns false once three reveals run. No
            // frame passes in this loop, so none of them can end in between.
            const bool tween = anim->CanPlay();
            tweened += tween;
            controller->PaintRoom(PaintCheckResult(room.get(), index % kSize, index / kSize,
                                                   PaintCheckResult::Result::Success),
                                  tween, true, true, true, true);
        }
    }
    EXPECT_EQ(tweened, 3);
    // No frame has run since the last tap, so the pre-finish event must have been raised inside
    // PaintRoom itself.
    ASSERT_GE(preFrame, 0);
    // 120 frames are 2 s, ample for a 0.5 s reveal; the limit keeps a save that never comes from
    // hanging the test.
    for (int i = 0; i < 120 && saveFrame < 0; ++i)
        engine::Application::Frame(kDt);
    ASSERT_GE(saveFrame, 0);
    EXPECT_GE(saveFrame - preFrame, 30) << "the save waits for the 0.5 s reveals";
    EXPECT_TRUE(allFinishAtSave);
    EXPECT_TRUE(marksClearAtSave);
    EXPECT_EQ(controller->CurrentState(), PaintController::State::Finished);
}

}  // namespace
}  // namespace Tintwork
