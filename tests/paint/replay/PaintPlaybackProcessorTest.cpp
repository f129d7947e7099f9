// The replay's paint buffer against the painting's own: the same start for every kind of
// picture, whole-area writes, and at most one upload per change.

#include <gtest/gtest.h>

#include "support/PaintFixturePicture.h"
#include "paint/replay/PaintPlaybackProcessor.h"
#include "paint/painting/PaintProcessor.h"
#include "support/RenderFixture.h"

namespace Tintwork {
namespace {

// Seven pixels wide and four high: a covers four pixels, b three, and x the one pixel that b's
// block lacks. With b's alpha of 77, a difference in how alpha is written would show too.
const std::vector<std::string> kMap = {"#######", "#aa#bb#", "#aa#xb#", "#######"};

std::shared_ptr<PaintTextureData> Picture(bool keepLine, bool ownColours) {
    auto data = Testing::MakePicture(kMap, {{'a', {1, 1, {200, 10, 10, 255}}},
                                            {'b', {2, 2, {10, 200, 10, 77}}},
                                            {'x', {3, -1, {1, 2, 3, 255}, false}}});
    data->useOriginalLineTexColors = keepLine;
    data->useOriginalPicColors = ownColours;
    if (keepLine) {
        // One entry per pixel, 28 for this map. The colour is partly transparent and occurs
        // nowhere else in the picture, so line pixels taken from it can be told apart.
        data->lineTextureColors.assign(static_cast<size_t>(data->width * data->height),
                                       Color32{9, 8, 7, 100});
    }
    return data;
}

class PaintPlaybackProcessorTest : public render_tests::RenderTest {};

TEST_F(PaintPlaybackProcessorTest, StartsFromTheSamePictureAsANewPainting) {
    struct Case {
        bool keepLine, ownColours;
    };
    // Each flag is tried alone and both off; the pair with both on is not covered. Both processors
    // are built from the same data, and the painting's buffer serves as the expected result, so no
    // pixel values are written down here.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << c.keepLine << c.ownColours);
        auto data = Picture(c.keepLine, c.ownColours);
        PaintPlaybackProcessor replay;
        replay.Create(data);
        PaintProcessor painting;
        painting.Create(data);
        // The picture's own colours select the 8-bit buffer. Just one of the two buffers exists at
        // a time, so code that uses a processor has to ask which kind it has.
        ASSERT_EQ(replay.use8BitPaintTex(), c.ownColours);
        if (c.ownColours) {
            ASSERT_EQ(replay.paintBuffer(), nullptr);
            ASSERT_NE(replay.paint8BitBuffer(), nullptr);
            EXPECT_EQ(replay.GetPaintTexture(), replay.paint8BitBuffer()->GetTexture());
            EXPECT_EQ(replay.GetPaintTexture()->GetName(), "playbackPaintTex(8bit)");
            EXPECT_EQ(replay.paint8BitBuffer()->GetRawDataReference(),
                      painting.paint8BitBuffer()->GetRawDataReference());
        } else {
            ASSERT_EQ(replay.paint8BitBuffer(), nullptr);
            EXPECT_EQ(replay.GetPaintTexture()->GetName(), "playbackPaintTex");
            EXPECT_EQ(replay.paintBuffer()->GetPixelsReference(),
                      painting.paintBuffer()->GetPixelsReference());
        }
        // Painting every area gives what the painting writes for them.
        for (const RoomPtr& room : data->rooms) {
            // Invalid areas are skipped for both, and the order is the same for both, so the
            // buffers stay comparable.
            if (room->isValid) {
                replay.PaintRoom(room.get());
                painting.PaintRoom(room.get());
            }
        }
        if (c.ownColours) {
            EXPECT_EQ(replay.paint8BitBuffer()->GetRawDataReference(),
                      painting.paint8BitBuffer()->GetRawDataReference());
        } else {
            EXPECT_EQ(replay.paintBuffer()->GetPixelsReference(),
                      painting.paintBuffer()->GetPixelsReference());
        }
    }
}

TEST_F(PaintPlaybackProcessorTest, UploadsOncePerChangeAndPaintsWholeAreas) {
    auto data = Picture(false, false);
    PaintPlaybackProcessor p;
    EXPECT_TRUE(p.isClear());
    // The call must also leave no mark behind, or the Tick below would report an upload without a
    // buffer.
    p.PaintRoom(data->GetRoom(1).get());  // before Create: nothing
    EXPECT_FALSE(p.Tick());
    p.Create(data);
    EXPECT_FALSE(p.isClear());
    // Creating counts as a change, so the first Tick uploads the starting picture. The second
    // finds nothing new.
    EXPECT_TRUE(p.Tick());
    EXPECT_FALSE(p.Tick());
    p.PaintRoom(nullptr);
    EXPECT_FALSE(p.Tick());
    const Room& a = *data->GetRoom(1);
    p.PaintRoom(&a);
    const std::vector<Color32> once = p.paintBuffer()->GetPixelsReference();
    // Painting the same area again must not alter the pixels. The two calls together still lead to
    // a single upload.
    p.PaintRoom(&a);
    EXPECT_EQ(p.paintBuffer()->GetPixelsReference(), once);
    for (int index : a.grids) {
        EXPECT_EQ(once[static_cast<size_t>(index)], a.color);
    }
    // Painting changes the buffer alone; the texture follows in Tick. That is why the texture is
    // read after this line.
    EXPECT_TRUE(p.Tick());
    // The uploaded texture holds the painted area.
    const auto px = p.GetPaintTexture()->GetPixels32();
    EXPECT_EQ(px[static_cast<size_t>(a.grids.front())].r, 200);
    p.Reset();
    EXPECT_TRUE(p.isClear());
    EXPECT_EQ(p.GetPaintTexture(), nullptr);
    EXPECT_EQ(p.paintTextureData(), nullptr);
    EXPECT_FALSE(data->rooms.empty());  // borrowed: not disposed
}

}  // namespace
}  // namespace Tintwork
