/*
 * Runs whole picture analyses on maps drawn in ASCII and checks the resulting model: the pixel
 * grid, line layer, areas, colour groups and texture ownership. A fixture preparer supplies the
 * line art, except in image mode, which takes its pixels directly; the task then runs on the
 * worker and the result is fetched in the completion handler while the main thread pumps frames.
 * Runner, preparer and finder are passed as plain pointers and must outlive the work that uses
 * them. Map rows count from the top, grid rows from the bottom. The last test uses the model types
 * alone.
 */
#include "paint/analysis/TextureProcessTask.h"

#include <gtest/gtest.h>

#include "support/PaintTestSupport.h"
#include "engine/core/Log.h"
#include "paint/painting/PaintColorUtil.h"
#include "paint/analysis/TextureRoomFinder.h"

namespace Tintwork {
namespace {

using Testing::FixturePreparer;
using Testing::ImageFromMap;
using Testing::IndexAt;
using Testing::PumpUntil;

// Four closed boxes of different sizes and a frame around them.
//   box A (cols 1-2, 2x2), box B (cols 4-6, 3x2), box C (cols 8-11, 4x2), box D (col 13, 1x2)
const std::vector<std::string> kBoxes = {
    "###############",
    "#..#...#....#.#",
    "#..#...#....#.#",
    "###############",
};

RoomData Area(int id, int x, int rowFromTop, Color32 c, int valid = 1, int notPaintCol = 0,
              int pr = 1) {
    RoomData r;
    r.id = id;
    r.valid = valid;
    r.notPaintCol = notPaintCol;
    r.px = x;
    // Turns a row counted from the top into the grid's upward y: in the four-row map, row 1
    // becomes 4 - 1 - 1 = 2.
    r.py = static_cast<int>(kBoxes.size()) - 1 - rowFromTop;
    r.pr = pr;
    r.R = c.r;
    r.G = c.g;
    r.B = c.b;
    return r;
}

class AnalysisTest : public testing::Test {
protected:
    void SetUp() override { runner.OnCreated(); }
    // Must come before the members are destroyed: the finder is declared after the runner and so
    // goes first, while a live worker could still be using it. One test has already called
    // OnDestroyed by this point, so a second call has to be harmless.
    void TearDown() override { runner.OnDestroyed(); }

    std::shared_ptr<TextureProcessTask> MakeTask(
        ImageMetaData meta, FixturePreparer& preparer,
        RoomGroupSortType sort = RoomGroupSortType::LargestAreaFirst) {
        auto data = std::make_shared<ImageData>();
        data->metaData = std::move(meta);
        auto task = std::make_shared<TextureProcessTask>(data, "pic_1", sort);
        task->SetRunner(&runner);
        task->SetPreparer(&preparer);
        task->SetRoomFinder(&finder);
        // Runs for failed tasks too, where GetResult gives null. It writes to the fixture, so the
        // fixture must outlive the task's completion.
        task->onComplete = [this](Task& t) {
            ++completions;
            result = static_cast<TextureProcessTask&>(t).GetResult();
        };
        return task;
    }

    std::shared_ptr<PaintTextureData> Analyse(
        ImageMetaData meta, const std::vector<std::string>& map = kBoxes,
        RoomGroupSortType sort = RoomGroupSortType::LargestAreaFirst) {
        FixturePreparer preparer(ImageFromMap(map));
        auto task = MakeTask(std::move(meta), preparer, sort);
        task->Start();
        // EXPECT rather than ASSERT, since the fatal form can only be used in functions returning
        // void; callers check the returned model instead.
        EXPECT_TRUE(PumpUntil(runner, [&] { return task->IsCompleted(); }));
        EXPECT_FALSE(task->IsFailed()) << task->FailureMessage();
        // The model outlives the disposed task because the handler has stored a shared pointer to
        // it in the fixture.
        task->Dispose();
        return result;
    }

    PaintTaskManager runner;
    TextureRoomFinder finder;
    int completions = 0;
    std::shared_ptr<PaintTextureData> result;
};

ImageMetaData BoxesMeta(int colorDiff = 0) {
    ImageMetaData meta;
    meta.colorDiff = colorDiff;
    meta.lineFactorDiff = 127;
    // Each id equals its index in this list, which lets the tests change an area with
    // roomDatas[id].
    meta.roomDatas = {
        Area(0, 1, 1, {10, 10, 10}),   // A: 4 pixels
        Area(1, 4, 1, {20, 20, 20}),   // B: 6 pixels
        Area(2, 8, 1, {10, 10, 10}),   // C: 8 pixels, same colour as A
        Area(3, 13, 1, {30, 30, 30}),  // D: 2 pixels
    };
    return meta;
}

TEST_F(AnalysisTest, BuildsGridRoomsAndGroupsFromTheMetadata) {
    ImageMetaData meta = BoxesMeta();
    meta.roomDatas[1].pr = 7;
    auto data = Analyse(meta);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(data->picNameID, "pic_1");
    EXPECT_EQ(data->width, 15);
    EXPECT_EQ(data->height, 4);
    ASSERT_EQ(data->rooms.size(), 4u);
    const GridCoreData& grid = *data->gridData;
    // 15 x 4 = 60 cells, of which the boxes take 4 + 6 + 8 + 2 = 20, leaving 40 line pixels.
    EXPECT_EQ(grid.length, 60);
    // Line pixels: the frame and the walls, in ascending order.
    EXPECT_EQ(data->lineLayer->grids.size(), 60u - 20u);
    EXPECT_TRUE(std::is_sorted(data->lineLayer->grids.begin(), data->lineLayer->grids.end()));
    EXPECT_EQ(grid.roomIDs[IndexAt(kBoxes, 0, 0)], GridCoreData::kNoRoom);
    EXPECT_EQ(grid.roomIDs[IndexAt(kBoxes, 5, 2)], 1);
    auto b = data->GetRoom(1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->grids.size(), 6u);
    // With metadata the centre is the seed itself and the radius is its pr value; neither is
    // computed from the box. The seed of B is (4, 2), so index 4 + 2 * 15 = 34.
    EXPECT_EQ(b->centerGrid, IndexAt(kBoxes, 4, 1));
    EXPECT_EQ(b->centerGridRadius, 7);
    EXPECT_TRUE(b->isValid);
    // Room pixel tests read the published grid.
    EXPECT_EQ(GridCoreData::Current(), data->gridData);
    EXPECT_TRUE(b->Contains(IndexAt(kBoxes, 6, 2)));
    EXPECT_FALSE(b->Contains(IndexAt(kBoxes, 7, 2)));  // a line pixel: id 65535
    // Positions outside the picture must answer false instead of reading beyond the grid.
    EXPECT_FALSE(b->Contains(-1));
    EXPECT_FALSE(b->Contains(99, 0));
    // The two-argument form takes y from the bottom, so (5, 1) is the lower row of box B.
    EXPECT_TRUE(b->ContainsAndValid(5, 1));
    // A and C share a colour: three groups, largest total first: {C, A} 12, B 6, D 2.
    ASSERT_EQ(data->roomGroups.size(), 3u);
    EXPECT_EQ(data->roomGroups[0]->rooms.front()->roomID, 2);  // the higher id starts the group
    EXPECT_EQ(data->roomGroups[0]->rooms.back()->roomID, 0);
    // A group's number is its place after sorting, starting at 1, and is written back to each
    // member area.
    EXPECT_EQ(data->GetRoom(0)->groupID, 1);
    EXPECT_EQ(data->GetRoom(1)->groupID, 2);
    EXPECT_EQ(data->GetRoom(3)->groupID, 3);
}

TEST_F(AnalysisTest, LineThresholdFollowsLineFactorDiff) {
    // Alphas 0, 1..9 and 255 in one row.
    const std::vector<std::string> ramp = {"#123456789.#"};
    struct Case {
        int lineFactorDiff;
        size_t linePixels;
    };
    // A pixel counts as line when its alpha is at least 255 - lineFactorDiff. At 0 only the two
    // 255s pass; at 250 the limit is 5, which adds 5..9 for 7 pixels; at 254 the limit is 1,
    // giving 11; at 255 even alpha 0 passes, so all 12 are line.
    for (const Case& c : {Case{0, 2}, Case{250, 7}, Case{254, 11}, Case{255, 12}}) {
        SCOPED_TRACE(c.lineFactorDiff);
        ImageMetaData meta;
        meta.lineFactorDiff = c.lineFactorDiff;
        auto data = Analyse(meta, ramp);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->lineLayer->grids.size(), c.linePixels);
        // The stored factor is the raw alpha, whatever the threshold decided about the pixel.
        EXPECT_EQ(data->gridData->lineFactors[3], 3);
    }
}

// Areas are visited from the highest id down. Each joins a group whose starter differs by at most
// colorDiff in every channel, or else starts a group; later members are never used for the
// comparison. The numbers then follow the area count, with ties in order of creation.
TEST_F(AnalysisTest, GroupingComparesWithTheStarterInclusively) {
    struct Case {
        const char* name;
        int colorDiff;
        std::vector<Color32> colours;  // ids 0..3 = boxes A..D
        std::vector<int> groupOfId;    // group numbers, most areas first
    };
    // In the inclusive case D starts at 200 and C starts at (6, 0, 0). B differs from C by 1, 5
    // and 5, so it joins; A differs by 6 in red and stands alone. {C, B} has two areas and becomes
    // group 1, then D is 2 and A is 3, as D's group was created earlier.
    const std::vector<Case> cases = {
        // D (id 3) starts: 100; A at 97 and C at 103 join though they are 6 apart.
        {"chain through the starter",
         3,
         {{97, 0, 0}, {50, 50, 50}, {103, 0, 0}, {100, 0, 0}},
         {1, 2, 1, 1}},
        // D starts at 100; C at 103 joins; A at 106 is 6 from the starter and starts its own.
        {"no transitivity", 3, {{106, 0, 0}, {50, 50, 50}, {103, 0, 0}, {100, 0, 0}}, {3, 2, 1, 1}},
        {"tolerance is inclusive", 5, {{0, 0, 0}, {5, 5, 5}, {6, 0, 0}, {200, 0, 0}}, {3, 1, 1, 2}},
        {"diff 0 needs equal colours",
         0,
         {{1, 1, 1}, {1, 1, 1}, {1, 1, 2}, {1, 1, 1}},
         {1, 1, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageMetaData meta = BoxesMeta(c.colorDiff);
        for (int i = 0; i < 4; ++i) {
            meta.roomDatas[i].R = c.colours[i].r;
            meta.roomDatas[i].G = c.colours[i].g;
            meta.roomDatas[i].B = c.colours[i].b;
        }
        auto data = Analyse(meta, kBoxes, RoomGroupSortType::MostAreasFirst);
        ASSERT_NE(data, nullptr);
        for (int id = 0; id < 4; ++id) {
            EXPECT_EQ(data->GetRoom(id)->groupID, c.groupOfId[id]) << "id " << id;
        }
        // Every member shows its group's (the starter's) colour.
        for (const RoomGroupPtr& g : data->roomGroups) {
            for (const RoomPtr& r : g->rooms) {
                EXPECT_EQ(r->color, g->rooms.front()->color);
            }
        }
    }
}

TEST_F(AnalysisTest, SortTypesOrderAndNumberTheGroups) {
    // Colours: A and D share one group (2 areas, 6 px), B alone (6 px), C alone (8 px).
    ImageMetaData meta = BoxesMeta();
    auto paint = [&](int id, int v) {
        meta.roomDatas[id].R = meta.roomDatas[id].G = meta.roomDatas[id].B = v;
    };
    paint(0, 77);
    paint(3, 77);
    paint(1, 88);
    paint(2, 99);
    struct Case {
        RoomGroupSortType sort;
        // LargestAreaFirst compares pixel totals: C leads with 8, then {D, A} and B tie at 6 and
        // keep creation order, giving starters 2, 3, 1. The other two sorts count areas, where C
        // and B tie at one each and C stays ahead. An unstable sort could break these
        // expectations.
        std::vector<int> starterByNumber;  // the starting area id of group 1, 2, 3
    };
    // Creation order is by descending starter id: {D,A}, C, B. Ties keep that order.
    for (const Case& c : {Case{RoomGroupSortType::LargestAreaFirst, {2, 3, 1}},
                          Case{RoomGroupSortType::FewestAreasFirst, {2, 1, 3}},
                          Case{RoomGroupSortType::MostAreasFirst, {3, 2, 1}}}) {
        SCOPED_TRACE(static_cast<int>(c.sort));
        auto data = Analyse(meta, kBoxes, c.sort);
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(data->roomGroups.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(data->roomGroups[i]->groupID, static_cast<int>(i) + 1);
            EXPECT_EQ(data->roomGroups[i]->rooms.front()->roomID, c.starterByNumber[i]);
        }
    }
}

TEST_F(AnalysisTest, InvalidAndNotPaintedAreasBelongToNoGroup) {
    ImageMetaData meta = BoxesMeta();
    meta.roomDatas[1].valid = 0;        // B: filled, never painted
    meta.roomDatas[3].notPaintCol = 1;  // D: not filled at all
    auto data = Analyse(meta);
    ASSERT_NE(data, nullptr);
    // B keeps its room and its ids in the grid but gets no group. D gets neither room nor ids, so
    // three rooms remain and a lookup of id 3 gives null.
    ASSERT_EQ(data->rooms.size(), 3u);
    EXPECT_EQ(data->GetRoom(1)->groupID, -1);
    EXPECT_FALSE(data->GetRoom(1)->CanPaint());
    EXPECT_EQ(data->gridData->roomIDs[IndexAt(kBoxes, 5, 1)], 1);
    EXPECT_EQ(data->GetRoom(3), nullptr);
    EXPECT_EQ(data->gridData->roomIDs[IndexAt(kBoxes, 13, 1)], GridCoreData::kNoRoom);
    // A and C have equal colours, which leaves a single group of two.
    ASSERT_EQ(data->roomGroups.size(), 1u);
    EXPECT_EQ(data->roomGroups[0]->rooms.size(), 2u);
}

TEST_F(AnalysisTest, BadSeedsAndIdsAreSkippedWithAnErrorLine) {
    ImageMetaData meta = BoxesMeta();
    meta.roomDatas[0].px = 15;     // right of the picture
    meta.roomDatas[1].py = -1;     // below it
    meta.roomDatas[2].id = 65535;  // the no-area marker
    RoomData repeated = meta.roomDatas[3];
    // The first entry with an id wins. Box A has lost its own seed above, so its pixels staying
    // without an area shows that the repeated entry filled nothing.
    repeated.px = 1;  // the same id again, in box A
    meta.roomDatas.push_back(repeated);
    RoomData negative = meta.roomDatas[3];
    negative.id = -4;
    meta.roomDatas.push_back(negative);
    engine::LogCapture cap;
    auto data = Analyse(meta);
    ASSERT_NE(data, nullptr);
    // Of the six entries only the original D survives; a bad entry costs that area alone and does
    // not fail the analysis.
    ASSERT_EQ(data->rooms.size(), 1u);
    EXPECT_EQ(data->rooms[0]->roomID, 3);
    EXPECT_EQ(data->rooms[0]->grids.size(), 2u);
    EXPECT_EQ(data->gridData->roomIDs[IndexAt(kBoxes, 1, 1)], GridCoreData::kNoRoom);
    // Columns run 0..14, so x = 15 is the first one outside.
    EXPECT_TRUE(
        cap.Contains(engine::LogType::Error, "seed (15, 2) of area 0 is outside the 15x4 picture"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "seed (4, -1) of area 1 is outside"));
    // Ids are stored in 16 bits and 65535 marks a cell without an area, which makes 65534 the
    // highest usable id.
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "area id 65535 is outside 0..65534"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "area id -4 is outside 0..65534"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "area id 3 is repeated"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Log, "rooms from find room"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Log, "TextureRoomFinder: thread count: 2"));
}

TEST_F(AnalysisTest, OriginalLineColoursGiveLineFactorsFromRgbaAndKeepThePixels) {
    ImageMetaData meta = BoxesMeta();
    meta.useOriginLineColor = 1;
    meta.useOriginPicColor = 1;
    FixturePreparer preparer(ImageFromMap(kBoxes));
    auto task = MakeTask(meta, preparer);
    task->Start();
    ASSERT_TRUE(PumpUntil(runner, [&] { return task->IsCompleted(); }));
    // Disposed before the counters are read: a task that still owned the textures would release
    // them here.
    task->Dispose();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->useOriginalLineTexColors);
    EXPECT_EQ(result->lineTextureColors.size(), 60u);
    EXPECT_EQ(result->rooms.size(), 4u);
    EXPECT_EQ(result->originalColorTex, preparer.colorTexture);
    // The model owns the textures now; the task gave nothing back.
    EXPECT_EQ(preparer.lineTexture->releases, 0);
    result->Dispose();
    EXPECT_EQ(preparer.lineTexture->releases, 1);
    // The model releases its textures without the instant flag, whereas a task disposing of
    // textures it still owns sets it.
    EXPECT_FALSE(preparer.lineTexture->lastInstant);
    EXPECT_EQ(preparer.colorTexture->releases, 1);
    // A second Dispose must not release the textures again.
    result->Dispose();
    EXPECT_EQ(preparer.lineTexture->releases, 1);
}

TEST_F(AnalysisTest, ForceStopWhileTheLineArtLoadsSkipsQueueingAndDisposeGivesTexturesBack) {
    ImageMetaData meta = BoxesMeta();
    meta.useOriginPicColor = 1;
    FixturePreparer preparer(ImageFromMap(kBoxes), /*deferred=*/true);
    auto task = MakeTask(meta, preparer);
    // The deferred preparer holds its answer back, so the task is still waiting for its line art
    // and has not been queued when the stop arrives.
    task->Start();
    task->ForceStop();
    preparer.Answer();  // the texture still arrives
    // Several frames give a task queued by mistake the chance to show itself before the checks.
    for (int i = 0; i < 10; ++i) {
        runner.FrameStep();
    }
    EXPECT_FALSE(runner.IsWorkerStarted());
    EXPECT_FALSE(task->IsCompleted());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(task->GetResult(), nullptr);
    EXPECT_EQ(preparer.lineTexture->releases, 0);
    // No model was built to take over the textures, so they belong to the task until Dispose hands
    // them back. Leaving out this call would leak both.
    task->Dispose();
    EXPECT_EQ(preparer.lineTexture->releases, 1);
    EXPECT_TRUE(preparer.lineTexture->lastInstant);
    EXPECT_EQ(preparer.colorTexture->releases, 1);
}

TEST_F(AnalysisTest, ForceStopBeforeTheWorkerRunsCompletesWithoutResultOrHandler) {
    FixturePreparer preparer(ImageFromMap(kBoxes));
    auto task = MakeTask(BoxesMeta(), preparer);
    task->Start();
    // This preparer answers during Start, so the task is already queued. Unlike the deferred case
    // it therefore still completes, but without a handler call or a result.
    task->ForceStop();
    ASSERT_TRUE(PumpUntil(runner, [&] { return task->IsCompleted(); }));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(task->GetResult(), nullptr);
    task->Dispose();
    EXPECT_EQ(preparer.lineTexture->releases, 1);
}

TEST_F(AnalysisTest, FailuresEndTheTaskWithAFailureResult) {
    struct Case {
        const char* name;
        // Alters the otherwise good preparation before the task receives it, so each case breaks
        // one thing.
        std::function<void(LineArtPreparation&)> spoil;
        const char* errorLine;
    };
    const std::vector<Case> cases = {
        {"preparation failed",
         [](LineArtPreparation& p) {
             p.ok = false;
             p.error = "decoder said no";
         },
         "could not be prepared: decoder said no"},
        {"pixels do not match the size",
         [](LineArtPreparation& p) { p.line8BitRawDatas.pop_back(); },
         "line art pixels do not match the picture size"},
        {"no usable size",
         [](LineArtPreparation& p) {
             p.width = 0;
             // Emptied so that the pixel count agrees with 0 x 4 = 0; the failure then has to come
             // from the size check and not from the mismatch check.
             p.line8BitRawDatas.clear();
         },
         "unusable picture size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through the whole loop, so values from the previous case must be
        // cleared or they could hide a missing completion.
        completions = 0;
        result = nullptr;
        FixturePreparer preparer(ImageFromMap(kBoxes));
        preparer.overrideResult = c.spoil;
        auto task = MakeTask(BoxesMeta(), preparer);
        engine::LogCapture cap;
        task->Start();
        ASSERT_TRUE(PumpUntil(runner, [&] { return task->IsCompleted(); }));
        EXPECT_TRUE(task->IsFailed());
        EXPECT_EQ(completions, 1);  // the owner hears of it
        EXPECT_EQ(result, nullptr);
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, c.errorLine));
        task->Dispose();
        // A failed task still owns the prepared texture and gives it back once, on Dispose.
        EXPECT_EQ(preparer.lineTexture->releases, 1);
    }
}

TEST_F(AnalysisTest, MissingRunnerOrPreparerIsAFailureNotAHang) {
    auto data = std::make_shared<ImageData>();
    auto task =
        std::make_shared<TextureProcessTask>(data, "pic_2", RoomGroupSortType::LargestAreaFirst);
    task->SetRoomFinder(&finder);
    bool failed = false;
    task->onComplete = [&](Task& t) { failed = t.IsFailed(); };
    engine::LogCapture cap;
    runner.OnDestroyed();  // no PaintTaskManager instance any more
    ASSERT_EQ(PaintTaskManager::Instance(), nullptr);
    task->Start();  // and no preparer either
    // With no runner there are no frames to wait for, so the failure and the handler call must
    // both happen inside Start.
    EXPECT_TRUE(task->IsCompleted());
    EXPECT_TRUE(failed);

    FixturePreparer preparer(ImageFromMap(kBoxes));
    auto second =
        std::make_shared<TextureProcessTask>(data, "pic_3", RoomGroupSortType::LargestAreaFirst);
    // This task gets its line art but was given no runner, so it fails one step later, when it
    // looks for one to queue itself on.
    second->SetPreparer(&preparer);
    second->SetRoomFinder(&finder);
    failed = false;
    second->onComplete = [&](Task& t) { failed = t.IsFailed(); };
    second->Start();
    EXPECT_TRUE(second->IsCompleted());
    EXPECT_TRUE(failed);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "no paint task runner exists"));
}

TEST_F(AnalysisTest, ImageModeFindsAreasColoursAndCentres) {
    // A red and a blue box on white; the white outside is never painted.
    const std::vector<std::string> map = {
        "..........", ".########.", ".#...#..#.", ".#...#..#.",
        ".#...#..#.", ".########.", "..........",
    };
    DecodedImage line = ImageFromMap(map);
    std::vector<Color32> colours(line.pixels.size(), Color32{255, 255, 255, 255});
    for (int row = 2; row <= 4; ++row) {
        for (int x = 2; x <= 4; ++x) {
            colours[IndexAt(map, x, row)] = Color32{200, 10, 10, 255};
        }
        colours[IndexAt(map, 6, row)] = Color32{10, 10, 200, 255};
        // The right blue column differs slightly from the left. With three pixels of each, the
        // means are 11, 10.5 and 200.5, which integer division cuts to 11, 10 and 200.
        colours[IndexAt(map, 7, row)] = Color32{12, 11, 201, 255};
    }
    TextureProcessTask::ImageModeInput input;
    input.width = line.width;
    input.height = line.height;
    input.lineColors = line.pixels;
    input.colorColors = colours;
    auto task = std::make_shared<TextureProcessTask>(std::move(input), 2, 0);
    // No preparer and no finder are set: the input already holds both images, and the areas are
    // discovered from the pixels instead of from seeds.
    task->SetRunner(&runner);
    task->onComplete = [this](Task& t) {
        result = static_cast<TextureProcessTask&>(t).GetResult();
    };
    task->Start();
    ASSERT_TRUE(PumpUntil(runner, [&] { return task->IsCompleted(); }));
    ASSERT_NE(result, nullptr);
    // Discovery order from index 0 (bottom-left): the outside, then the red box, then the blue.
    ASSERT_EQ(result->rooms.size(), 3u);
    const RoomPtr& outside = result->rooms[0];
    EXPECT_TRUE(outside->isNotPaintColor);
    const RoomPtr& red = result->rooms[1];
    const RoomPtr& blue = result->rooms[2];
    EXPECT_EQ(red->grids.size(), 9u);
    EXPECT_TRUE(red->CanPaint());
    EXPECT_EQ(red->color, (Color32{200, 10, 10, 255}));
    EXPECT_EQ(blue->color, (Color32{11, 10, 200, 255}));  // integer mean of one bucket
    EXPECT_EQ(red->centerGrid, IndexAt(map, 3, 3));       // the middle of the 3x3 box
    // One open pixel lies on each side of the middle of the 3x3 box.
    EXPECT_EQ(red->centerGridRadius, 1);
    // Red and blue make one group each; the white outside is a room but not a paint colour, so it
    // stays ungrouped.
    EXPECT_EQ(result->roomGroups.size(), 2u);
    EXPECT_EQ(outside->groupID, -1);
}

TEST(PaintModelTest, BoundsColourTestAndRoomsWithoutId) {
    RoomBounds one(7, 5);  // (2, 1)
    // Width and height are differences between the edges, so a single pixel measures 0 and not 1.
    EXPECT_EQ(one.width(), 0);
    EXPECT_EQ(one.height(), 0);
    one.EncapsulateXY(4, 0);
    one.EncapsulateXY(0, 3);
    EXPECT_EQ(one.left, 0);
    EXPECT_EQ(one.right, 4);
    EXPECT_EQ(one.down, 0);
    EXPECT_EQ(one.up, 3);
    EXPECT_EQ(one.centerX(), 2);
    // Integer halving: (0 + 3) / 2 = 1.
    EXPECT_EQ(one.centerY(), 1);

    struct Case {
        Color32 a, b;
        int diff;
        bool same;
    };
    // Alpha is ignored, as the first case shows with 0 against 255. The limit applies to each
    // channel and is inclusive: a difference of 255 fails at 254 and passes at 255.
    for (const Case& c :
         {Case{{1, 2, 3, 0}, {1, 2, 3, 255}, 0, true}, Case{{1, 2, 3, 9}, {1, 2, 4, 9}, 0, false},
          Case{{0, 0, 0, 0}, {255, 0, 0, 0}, 254, false},
          Case{{0, 0, 0, 0}, {255, 0, 0, 0}, 255, true},
          Case{{10, 20, 30, 0}, {7, 23, 27, 0}, 3, true}}) {
        EXPECT_EQ(PaintColorUtil::IsSameRGB(c.a, c.b, c.diff), c.same);
    }

    auto grid = std::make_shared<GridCoreData>();
    grid->width = 2;
    grid->height = 1;
    grid->length = 2;
    grid->lineFactors = {0, 0};
    grid->roomIDs = {GridCoreData::kNoRoom, 0};
    // Its id is -1, which becomes 65535 when cut to 16 bits, the same value that cell 0 holds as
    // its no-area marker. A plain narrowed comparison would match, so an unset id has to be ruled
    // out first.
    Room unset;
    EXPECT_FALSE(unset.ContainsIn(*grid, 0));  // id -1 contains nothing
    Room room;
    room.roomID = 0;
    EXPECT_TRUE(room.ContainsIn(*grid, 1));
    EXPECT_FALSE(room.ContainsIn(*grid, 0));
    // Index 2 equals the grid length, so it is the first index out of range.
    EXPECT_FALSE(room.ContainsIn(*grid, 2));
}

}  // namespace
}  // namespace Tintwork
