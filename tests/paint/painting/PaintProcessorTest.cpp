/*
 * Runs a PaintProcessor over a small fixture picture and checks the bytes it leaves in its paint
 * buffer and special mask, then checks the buffer classes by themselves. Create builds the buffers
 * from the picture, painting and highlighting write to their arrays and mark them dirty, and Tick
 * uploads what is dirty and reports whether there was anything. The tests read the arrays by
 * reference, so a write shows before any upload. Picture flags have to be set before Create, which
 * chooses the 32-bit or the 8-bit paint buffer from them.
 */
#include "paint/painting/PaintProcessor.h"

#include <gtest/gtest.h>

#include <functional>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "paint/painting/PaintTextureBuffers.h"
#include "support/EngineFixture.h"
#include "support/PaintFixturePicture.h"

namespace Tintwork {
namespace {

using Testing::CellIndex;
using Testing::FixtureArea;
using Testing::MakePicture;

// a (group 1), b (group 2), c (group 1), d not valid, e in no group.
const std::vector<std::string> kMap = {
    "aaa#bbb#dd",
    "aaa#bbb#ee",
    "####ccc#..",
};
// An entry holds id, group, colour and, where given, the valid flag. Areas 0 and 2 lie apart but
// share group 1, so a highlight of that group has to reach both.
const std::map<char, FixtureArea> kAreas = {
    {'a', {0, 1, {200, 10, 10, 255}}}, {'b', {1, 2, {10, 200, 10, 255}}},
    {'c', {2, 1, {200, 10, 10, 255}}}, {'d', {3, 3, {5, 5, 5, 255}, false}},
    {'e', {4, -1, {6, 6, 6, 255}}},
};

constexpr Color32 kClear{0, 0, 0, 0};
constexpr Color32 kLine{0, 0, 0, 255};

class ProcessorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        picture = MakePicture(kMap, kAreas);
    }
    int At(int x, int row) const { return CellIndex(kMap, x, row); }
    const Room* RoomOf(int id) const { return picture->GetRoom(id).get(); }
    // Two bytes per pixel: B and A are the high and low half of the first, R and G of the second.
    // Callable only while the processor has its buffers.
    const std::vector<uint8_t>& Mask() {
        return processor.specialMaskBuffer()->GetRawDataReference();
    }

    std::shared_ptr<PaintTextureData> picture;
    PaintProcessor processor;
};

TEST_F(ProcessorTest, InitialContentsAndFillsOf32BitPictures) {
    processor.Create(picture);
    ASSERT_NE(processor.paintBuffer(), nullptr);
    EXPECT_EQ(processor.paint8BitBuffer(), nullptr);
    const auto& px = processor.paintBuffer()->GetPixelsReference();
    EXPECT_EQ(px[At(3, 0)], kLine);   // line
    EXPECT_EQ(px[At(0, 0)], kClear);  // unpainted
    EXPECT_EQ(px[At(8, 0)], kLine);   // area that is not valid
    EXPECT_EQ(px[At(8, 2)], kClear);  // gap
    EXPECT_EQ(px[At(8, 1)], kClear);  // valid area in no group: unpainted for ever

    processor.PaintRoom(RoomOf(0));
    for (int index : RoomOf(0)->grids) {
        EXPECT_EQ(px[index], (Color32{200, 10, 10, 255}));
    }
    EXPECT_EQ(px[At(4, 0)], kClear);  // neighbour untouched
    EXPECT_EQ(processor.GetPaintTexture(), processor.paintBuffer()->GetTexture());
}

TEST_F(ProcessorTest, KeptLineColoursShowUnderTheInitialContents) {
    picture->useOriginalLineTexColors = true;
    // The alpha of 200 must not survive: Create keeps the RGB and sets alpha itself, so {9, 8, 7,
    // 200} becomes {9, 8, 7, 0} on an unpainted area and {9, 8, 7, 255} on a line.
    picture->lineTextureColors.assign(picture->width * picture->height, Color32{9, 8, 7, 200});
    processor.Create(picture);
    const auto& px = processor.paintBuffer()->GetPixelsReference();
    EXPECT_EQ(px[At(0, 0)], (Color32{9, 8, 7, 0}));
    EXPECT_EQ(px[At(3, 0)], (Color32{9, 8, 7, 255}));
    EXPECT_EQ(px[At(8, 0)], (Color32{9, 8, 7, 255}));
}

TEST_F(ProcessorTest, OriginalColourPicturesUseTheEightBitRevealMask) {
    picture->useOriginalPicColors = true;
    processor.Create(picture);
    ASSERT_NE(processor.paint8BitBuffer(), nullptr);
    EXPECT_EQ(processor.paintBuffer(), nullptr);
    // No area colour is stored in this mode, just 0 for hidden and 255 for shown, so area 1 fills
    // with 255 and not with its green.
    const auto& bytes = processor.paint8BitBuffer()->GetRawDataReference();
    EXPECT_EQ(bytes[At(0, 0)], 0);
    EXPECT_EQ(bytes[At(3, 0)], 255);
    EXPECT_EQ(bytes[At(8, 0)], 255);
    processor.PaintRoom(RoomOf(1));
    for (int index : RoomOf(1)->grids) {
        EXPECT_EQ(bytes[index], 255);
    }
    EXPECT_EQ(processor.GetPaintTexture(), processor.paint8BitBuffer()->GetTexture());
}

TEST_F(ProcessorTest, MaskChannelsAreSetAndClearedWithoutTouchingTheOthers) {
    processor.Create(picture);
    processor._ShowHighlightRoomGroup(2, {});  // area 1: R set, bytes 0x00, 0xF0
    const int i = RoomOf(1)->grids[0];
    EXPECT_EQ(Mask()[2 * i], 0x00);
    EXPECT_EQ(Mask()[2 * i + 1], 0xF0);
    // One call does two things: it fills the area's colour in the paint buffer and sets G beside
    // the R already there, so 0xF0 becomes 0xFF.
    processor.PaintRoomAndPaintMaskWithChannel(RoomOf(1), 255, ColorChannel::G);
    EXPECT_EQ(Mask()[2 * i], 0x00);
    EXPECT_EQ(Mask()[2 * i + 1], 0xFF);
    EXPECT_EQ(processor.paintBuffer()->GetPixelsReference()[i], (Color32{10, 200, 10, 255}));
    processor.ClearRoomMaskWithChannel(RoomOf(1), ColorChannel::G);
    EXPECT_EQ(Mask()[2 * i + 1], 0xF0);

    // Only the low four bits of the value count: 0x1F puts 0xF in the low half of the first byte,
    // then 0x0C puts 0xC in the high half, giving 0xCF.
    processor.PaintRoomAndPaintMaskWithChannel(RoomOf(1), 0x1F, ColorChannel::A);
    processor.PaintRoomAndPaintMaskWithChannel(RoomOf(1), 0x0C, ColorChannel::B);
    EXPECT_EQ(Mask()[2 * i], 0xCF);
    processor.FillHighlightInitColors();  // only R goes
    EXPECT_EQ(Mask()[2 * i], 0xCF);
    EXPECT_EQ(Mask()[2 * i + 1], 0x00);
}

TEST_F(ProcessorTest, HighlightMarksExactlyTheSelectedGroup) {
    processor.Create(picture);
    auto rSet = [&](int index) { return (Mask()[2 * index + 1] & 0xF0) == 0xF0; };
    processor.PaintRoom(RoomOf(0));  // painted areas are marked too
    // Going from group 2 to group 1 must take R off area 1 again, or the loop below would find ids
    // 0, 1 and 2 marked.
    processor._ShowHighlightRoomGroup(2, {});
    processor._ShowHighlightRoomGroup(1, {});
    for (int index = 0; index < picture->width * picture->height; ++index) {
        const uint16_t id = picture->gridData->roomIDs[index];
        EXPECT_EQ(rSet(index), id == 0 || id == 2) << index;
    }
    EXPECT_EQ(processor.highlightGroupID(), 1);
    // The upload clears the dirty flag, so a flag still clear after the repeated call shows that
    // the mask was not written.
    processor.Tick();
    processor._ShowHighlightRoomGroup(1, {});  // the same group again: no change at all
    EXPECT_FALSE(processor.specialMaskBuffer()->isDirty());
    // Hiding clears R everywhere but keeps the last group id, so isHighlight, not the id, tells
    // whether a highlight is on.
    processor.HideHighlightRoomGroup();
    EXPECT_FALSE(processor.isHighlight());
    EXPECT_EQ(processor.highlightGroupID(), 1);
    for (int index = 0; index < picture->width * picture->height; ++index) {
        EXPECT_FALSE(rSet(index));
    }
    processor._ShowHighlightRoomGroup(42, {});  // no such group: nothing marked, still noted
    EXPECT_TRUE(processor.isHighlight());
    EXPECT_EQ(processor.highlightGroupID(), 42);
}

TEST_F(ProcessorTest, FindsOnlyAreasOfColourGroups) {
    processor.Create(picture);
    const struct {
        int x, row;
        int expected;  // -1: none
    } cases[] = {
        {0, 0, 0},
        {5, 1, 1},
        {5, 2, 2},
        {3, 0, -1} /* line */,
        {8, 2, -1} /* gap */,
        {8, 0, -1} /* not valid */,
        {8, 1, -1} /* no group */,
        {-1, 0, -1},
        {10, 0, -1},
    };
    for (const auto& c : cases) {
        const int gx = c.x;
        // The search counts grid rows from the bottom and the table counts from the top: row 0 of
        // three becomes grid row 2.
        const int gy = static_cast<int>(kMap.size()) - 1 - c.row;
        const Room* room = processor.FindPaintTargetRoom(gx, c.x < 0 ? 0 : gy);
        // Id 0 is a real area, so a miss has to be told by the null pointer; -1 stands for it in
        // the table.
        EXPECT_EQ(room ? room->roomID : -1, c.expected) << c.x << "," << c.row;
    }
    EXPECT_EQ(processor.FindPaintTargetRoom(0, 3), nullptr);
    EXPECT_EQ(processor.FindPaintTargetRoom(0, -1), nullptr);
}

TEST_F(ProcessorTest, EachBufferUploadsOnceAFrameWhateverWasWritten) {
    processor.Create(picture);
    EXPECT_TRUE(processor.Tick());  // the new buffers
    EXPECT_FALSE(processor.Tick());
    processor.PaintRoom(RoomOf(0));
    processor.PaintRoom(RoomOf(1));
    processor.PaintRoomAndPaintMaskWithChannel(RoomOf(2), 255, ColorChannel::B);
    processor._ShowHighlightRoomGroup(1, {});
    EXPECT_TRUE(processor.paintBuffer()->isDirty());
    EXPECT_TRUE(processor.Tick());
    EXPECT_FALSE(processor.paintBuffer()->isDirty());
    EXPECT_FALSE(processor.specialMaskBuffer()->isDirty());
    EXPECT_FALSE(processor.Tick());
}

TEST_F(ProcessorTest, ResetDropsTheBuffersAndWritersThenDoNothing) {
    processor.Create(picture);
    // With false the buffers go but the picture data stays; with true the data goes too. The
    // writers and Tick must cope with absent buffers in between, and PaintRoom with a null area.
    processor.Reset(false);
    EXPECT_EQ(processor.GetPaintTexture(), nullptr);
    EXPECT_EQ(processor.GetSpecialMaskTexture(), nullptr);
    EXPECT_NE(processor.GetPaintTextureData(), nullptr);
    processor.PaintRoom(RoomOf(0));
    processor.PaintRoomAndPaintMaskWithChannel(RoomOf(0), 255, ColorChannel::G);
    processor.ClearRoomMaskWithChannel(RoomOf(0), ColorChannel::G);
    processor.PaintRoom(nullptr);
    EXPECT_FALSE(processor.Tick());
    processor.Reset(true);
    EXPECT_EQ(processor.GetPaintTextureData(), nullptr);
    EXPECT_EQ(processor.FindPaintTargetRoom(0, 0), nullptr);
}

// ---- the buffers themselves --------------------------------------------------------------

TEST_F(ProcessorTest, BufferDirtyProtocolAndDispose) {
    PaintTexture_Alpha8 buffer(4, 2, std::vector<uint8_t>(8), "t");
    EXPECT_TRUE(buffer.ApplyIfNeed());
    EXPECT_FALSE(buffer.ApplyIfNeed());
    buffer.SetAlpha(3, 1, 7);
    EXPECT_EQ(buffer.GetRawDataReference()[7], 7);
    EXPECT_TRUE(buffer.ApplyIfNeed());
    // Marking the buffer dirty right before Dispose makes sure that the false below comes from the
    // disposal and not from a clear flag.
    buffer.SetDirty();
    buffer.Dispose();
    EXPECT_FALSE(buffer.ApplyIfNeed());
    EXPECT_EQ(buffer.GetTexture(), nullptr);
}

TEST_F(ProcessorTest, OnePixelWrittenAfterTheFirstUploadReachesTheTexture) {
    // A 3 x 4 buffer of each kind: after the whole first upload, one pixel of row 2 is written;
    // the next upload must carry it into the texture.
    PaintTexture_Alpha8 alpha(3, 4, std::vector<uint8_t>(12), "a");
    PaintTexture_Color32 colors(3, 4, std::vector<Color32>(12), "c");
    PaintTexture_Color16 mask(3, 4, "m");
    PaintTexture_ColorRGB24 rgb(3, 4, "rgb");
    // This is pixel 7. The byte column multiplies it by the pixel size of each format: 7 * 1, 7 *
    // 4, 7 * 2 and 7 * 3.
    const int index = 1 + 3 * 2;
    const struct {
        const char* name;
        PaintTextureBuffer* buffer;
        std::function<void()> write;
        size_t byte;  // the first byte of the pixel in the texture's array
        uint8_t value;
    } cases[] = {
        {"alpha8", &alpha, [&] { alpha.SetAlpha(index, 200); }, 7, 200},
        {"color32", &colors, [&] { colors.SetPixel32WithChannel_R(index, 201); }, 28, 201},
        {"color16", &mask,
         [&] {
             mask.SetPixel16(index, {0xAB, 0xCD});
         },
         14, 0xAB},
        {"rgb24", &rgb, [&] { rgb.SetPixel24(index, 202, 0, 0); }, 21, 202},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new buffer starts dirty. Without this first upload the written pixel would travel with
        // the whole texture, and a fault in a later, smaller upload would stay hidden.
        ASSERT_TRUE(c.buffer->ApplyIfNeed());
        c.write();
        EXPECT_TRUE(c.buffer->ApplyIfNeed());
        EXPECT_EQ(c.buffer->GetTexture()->GetRawTextureData()[c.byte], c.value);
        EXPECT_FALSE(c.buffer->ApplyIfNeed());
    }
}

TEST_F(ProcessorTest, SettersRefuseIndicesOutsideTheBufferBeforeWriting) {
    PaintTexture_Color16 mask(2, 2, "m");
    PaintTexture_ColorRGB24 rgb(2, 2, "rgb");
    PaintTexture_Color32 colors(2, 2, std::vector<Color32>(4), "c");
    // Clears the flag set at construction, so that isDirty below can show that the three refused
    // writes marked nothing.
    mask.ApplyIfNeed();
    EXPECT_THROW(mask.SetPixel16(4, {}), std::out_of_range);
    EXPECT_THROW(mask.SetPixel16WithChannel_R(4, 1), std::out_of_range);
    EXPECT_THROW(mask.SetPixel16WithChannel_A(-1, 1), std::out_of_range);
    EXPECT_FALSE(mask.isDirty());
    EXPECT_THROW(rgb.SetPixel24(4, 1, 2, 3), std::out_of_range);
    EXPECT_THROW(colors.SetPixel32(0, 2, {}), std::out_of_range);
    EXPECT_THROW(PaintTexture_Alpha8(2, 2, std::vector<uint8_t>(3), "short"),
                 std::invalid_argument);
    rgb.SetPixel24(1, 1, 4, 5, 6);
    // Pixel (1, 1) of a buffer 2 wide is number 3, so its three bytes start at 3 * 3 = 9.
    EXPECT_EQ(rgb.GetRawDataReference()[9], 4);
    EXPECT_EQ(rgb.GetRawDataReference()[11], 6);
}

TEST_F(ProcessorTest, SixteenBitChannelsWriteOneNibble) {
    PaintTexture_Color16 mask(1, 1, "m");
    auto& raw = mask.GetRawDataReference();
    const struct {
        void (PaintTexture_Color16::*set)(int, uint8_t);
        uint8_t value;
        uint8_t b0, b1;
    } cases[] = {
        {&PaintTexture_Color16::SetPixel16WithChannel_R, 0xF, 0x12, 0xF4},
        {&PaintTexture_Color16::SetPixel16WithChannel_G, 0xF, 0x12, 0x3F},
        {&PaintTexture_Color16::SetPixel16WithChannel_B, 0xF, 0xF2, 0x34},
        {&PaintTexture_Color16::SetPixel16WithChannel_A, 0x1F, 0x1F, 0x34},
        {&PaintTexture_Color16::SetPixel16WithChannel_R, 255, 0x12, 0xF4},
    };
    for (const auto& c : cases) {
        // Both bytes are reset for each case and hold four different halves, so a write to the
        // wrong one shows. A with 0x1F turns 0x12 into 0x1F: the upper 1 is the old B, not part of
        // the value.
        raw[0] = 0x12;
        raw[1] = 0x34;
        (mask.*c.set)(0, c.value);
        EXPECT_EQ(raw[0], c.b0);
        EXPECT_EQ(raw[1], c.b1);
    }
    // The expected halves match c / 17 rounded down: 128 gives 7, 16 gives 0, 17 gives 1 and 254
    // gives 14. A shift by four bits would give 8 for 128 and 1 for 16, which these cases rule
    // out.
    const struct {
        Color32 in;
        uint8_t b4a4, r4g4;
    } conv[] = {
        {{255, 128, 0, 255}, 0x0F, 0xF7},
        {{16, 17, 254, 255}, 0xEF, 0x01},
        {{0, 0, 0, 0}, 0x00, 0x00},
    };
    for (const auto& c : conv) {
        const Color16_BARG4444 v = Color16_BARG4444::FromColor32(c.in);
        EXPECT_EQ(v.b4a4, c.b4a4);
        EXPECT_EQ(v.r4g4, c.r4g4);
    }
}

TEST_F(ProcessorTest, AWrappedTextureOutlivesItsBuffer) {
    engine::Texture2D* tex = engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, false);
    {
        PaintTexture_Color32 buffer(tex, std::vector<Color32>(4));
        // A buffer built on an existing texture takes its size from it but does not own it.
        // Neither Dispose nor the destructor may destroy it, so the test does that itself.
        EXPECT_FALSE(buffer.needDestroyTex());
        EXPECT_EQ(buffer.width(), 2);
        buffer.Dispose();
    }
    EXPECT_TRUE(tex->IsAlive());
    engine::DestroyImmediate(tex);
}

}  // namespace
}  // namespace Tintwork
