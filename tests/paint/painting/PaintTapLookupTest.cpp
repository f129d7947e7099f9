/*
 * Checks how a screen position becomes a verdict about a picture area, and how a tap that misses
 * searches its surroundings. The fixture places a small picture before an orthographic camera and
 * connects processor, runtime data and camera to one lookup. The tests feed screen points straight
 * into that lookup, without input events, and read back verdict, area, grid cell and number of
 * checks. The chosen colour group is a fixture member that the lookup reads through a callback, so
 * a test changes colour by assigning it.
 */
#include "paint/painting/PaintTapLookup.h"

#include <gtest/gtest.h>

#include <random>

#include "support/PaintFixturePicture.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "paint/painting/PaintProcessor.h"
#include "paint/painting/PaintRuntimeData.h"
#include "support/EngineFixture.h"

namespace Tintwork {
namespace {

using Result = PaintCheckResult::Result;
using Testing::FixtureArea;
using Testing::MakePicture;

// 20 x 20 cells on a 200 x 200 screen: one cell is 10 x 10 pixels. Rows top first.
// a group 1 (left), b group 2, c group 1 (a small area far right), all others lines.
std::vector<std::string> Map() {
    // Column 9 stays '#' and forms the line between a and b; columns 16 and 17 keep b apart from
    // c.
    std::vector<std::string> rows(20, std::string(20, '#'));
    for (int r = 2; r < 18; ++r) {
        for (int x = 1; x < 9; ++x)
            rows[r][x] = 'a';
        for (int x = 10; x < 16; ++x)
            rows[r][x] = 'b';
    }
    // Rows are listed from the top, so index 10 is row 19 - 10 = 9 counted from the bottom; the
    // tests reach this area as Cell(18, 9).
    rows[10][18] = 'c';
    return rows;
}
const std::map<char, FixtureArea> kAreas = {
    {'a', {1, 1, {200, 0, 0, 255}}},
    {'b', {2, 2, {0, 200, 0, 255}}},
    {'c', {3, 1, {200, 0, 0, 255}}},
};

class TapLookupTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetScreenSize(200, 200);
        engine::GameObject* camGo = engine::GameObject::Create("cam");
        camGo->transform()->SetLocalPosition({0, 0, -10});
        camera = camGo->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        // A half height of 5 makes 10 world units fill 200 pixels, so a cell of half a unit covers
        // 10 pixels.
        camera->SetOrthographicSize(5);
        pictureGo = engine::GameObject::Create("picture");
        picture = MakePicture(Map(), kAreas);
        processor.Create(picture);
        runtime.Initialize(*picture);
        lookup.SetCamera(camera);
        lookup.SetPicture(pictureGo->transform());
        lookup.SetSelectedGroupSource([this] { return selected; });
    }
    // Screen centre of a cell (column, row from the bottom).
    static engine::Vector2 Cell(int gx, int gy) { return {gx * 10.0f + 5, gy * 10.0f + 5}; }

    engine::Camera* camera = nullptr;
    engine::GameObject* pictureGo = nullptr;
    std::shared_ptr<PaintTextureData> picture;
    PaintProcessor processor;
    PaintRuntimeData runtime;
    // Built from the two members above, so it has to stay declared after them.
    PaintTapLookup lookup{processor, runtime};
    int selected = 1;
};

TEST_F(TapLookupTest, EveryVerdictOfOnePosition) {
    // Area 3 is painted up front, so that a tap on it with its own colour can answer AlreadyPaint.
    runtime.OnPaintRoom(*picture->GetRoom(3), PaintResultType::Success, {}, false);
    // The grid cell is expected even where no area is returned; in these rows just NotHit leaves
    // it at -1. The last row sits on the border: y = 200 still counts as on the screen but gives
    // row 200 / 10 = 20, one past the last row 19.
    const struct {
        const char* name;
        int selectedGroup;
        engine::Vector2 pos;
        Result expected;
        int roomID;  // -1: none
        int gx, gy;
    } cases[] = {
        {"off screen", 1, {-1, 50}, Result::NotHit, -1, -1, -1},
        {"beyond the top", 1, {50, 201}, Result::NotHit, -1, -1, -1},
        {"no colour", -1, Cell(3, 5), Result::NoSelectedGroup, -1, 3, 5},
        {"line", 1, Cell(9, 5), Result::NotFindRoom, -1, 9, 5},
        {"already painted", 1, Cell(18, 9), Result::AlreadyPaint, 3, 18, 9},
        {"wrong colour", 1, Cell(12, 5), Result::WrongColor, 2, 12, 5},
        {"success", 1, Cell(3, 5), Result::Success, 1, 3, 5},
        {"top edge is outside the grid", 1, {50, 200}, Result::NotFindRoom, -1, 5, 20},
    };
    for (const auto& c : cases) {
        selected = c.selectedGroup;
        const PaintCheckResult r = lookup.CheckPaintPos(c.pos);
        EXPECT_EQ(r.result, c.expected) << c.name;
        EXPECT_EQ(r.room ? r.room->roomID : -1, c.roomID) << c.name;
        EXPECT_EQ(r.gx, c.gx) << c.name;
        EXPECT_EQ(r.gy, c.gy) << c.name;
    }
    // The argument decides whether an area that is already painted still counts as correct: false
    // accepts it, true does not.
    EXPECT_TRUE(PaintCheckResult(nullptr, 0, 0, Result::AlreadyPaint).IsCorrect(false));
    EXPECT_FALSE(PaintCheckResult(nullptr, 0, 0, Result::AlreadyPaint).IsCorrect(true));
    EXPECT_EQ(lookup.__CheckPaintRoom(picture->GetRoom(3).get(), 0, 0).result,
              Result::AlreadyPaint);
    // selected is still 1 from the last row while area 2 belongs to group 2, yet Success is
    // expected: this check does not compare colours.
    EXPECT_EQ(lookup.__CheckPaintRoom(picture->GetRoom(2).get(), 0, 0).result, Result::Success);
}

TEST_F(TapLookupTest, AMovedPictureMapsThroughItsTransform) {
    pictureGo->transform()->SetLocalScale({2, 2, 1});
    // The left edge of cell 0 is at local x = -5; doubled and moved by 10 it lands on world 0,
    // which the camera shows at pixel 100.
    pictureGo->transform()->SetLocalPosition({10, 0, 0});  // cell (0, 10) now at screen centre
    const PaintCheckResult r = lookup.CheckPaintPos({100, 100});
    EXPECT_EQ(r.gx, 0);
    EXPECT_EQ(r.gy, 10);
    // Grid positions stand for the lower left corner of a cell, not its centre: (10, 10) is local
    // (0, 0), which the transform puts at (10, 0).
    const engine::Vector3 w = lookup.GridPosToWorldPos(10, 10);
    EXPECT_FLOAT_EQ(w.x, 10);
    EXPECT_FLOAT_EQ(w.y, 0);
    const engine::Vector2 s = lookup.GridPosToScreenPos(0, 10);
    EXPECT_NEAR(s.x, 100, 1e-3);
    EXPECT_NEAR(s.y, 100, 1e-3);
    EXPECT_FLOAT_EQ(lookup.GridLengthToWorldLength(3), 2 * 10.0f / 20 * 3);
}

TEST_F(TapLookupTest, SearchFindsTheSelectedColourOnTheFirstRingLeftBeforeRight) {
    // screen 200 wide: radius 18, rings at 3..18. A line cell at column 9 between a (group 1,
    // left) and b (group 2, right); from x = 92 the first ring offset (-1,-1) reaches a.
    const PaintCheckResult direct = lookup._PreClickToPaint(Cell(3, 5));
    EXPECT_EQ(direct.result, Result::Success);
    // The tapped point itself is the first check, so a direct hit ends the search at one.
    EXPECT_EQ(lookup.lastCheckCount(), 1);

    const PaintCheckResult r = lookup._PreClickToPaint({92, 55});
    EXPECT_EQ(r.result, Result::Success);
    EXPECT_EQ(r.room->roomID, 1);
    EXPECT_EQ(r.gx, 8);
    EXPECT_EQ(lookup.lastCheckCount(), 2);

    selected = 2;
    // Three pixels to the right of 98 is 101, in column 10 and so in b; three to the left is 95,
    // still on the line.
    const PaintCheckResult right = lookup._PreClickToPaint({98, 55});
    EXPECT_EQ(right.room->roomID, 2);
}

TEST_F(TapLookupTest, RandomTriesUseTheGivenGeneratorAndAMissKeepsTheFirstVerdict) {
    EXPECT_EQ(PaintTapLookup::SearchRadius(720), 68);  // rings run to step 66
    EXPECT_EQ(PaintTapLookup::SearchRadius(1080), 102);
    EXPECT_EQ(PaintTapLookup::SearchRadius(2000), 102);

    // Group 1 has area c alone on the right; from the middle of b nothing is near.
    std::mt19937 seeded(7);
    std::vector<std::pair<int, int>> draws;
    lookup.SetRandom([&](int lo, int hi) {
        const int v = std::uniform_int_distribution<int>(lo, hi)(seeded);
        draws.push_back({lo, hi});
        return v;
    });
    // From x = 125 a radius of 18 covers 107 to 143, while a ends at 90 and c begins at 180.
    const PaintCheckResult miss = lookup._PreClickToPaint(Cell(12, 5));
    EXPECT_EQ(miss.result, Result::WrongColor);
    EXPECT_EQ(miss.room->roomID, 2);
    // One check at the tap, eight directions on six rings, then 70 random tries make 119. Each try
    // draws two offsets, hence the 140 draws below.
    EXPECT_EQ(lookup.lastCheckCount(), 1 + 8 * 6 + 70);
    ASSERT_EQ(draws.size(), 140u);
    EXPECT_EQ(draws[0], (std::pair<int, int>{-18, 18}));

    // From (165, 85), on a line, no ring offset reaches area c (cell 18, 9); a scripted
    // generator's second try (+16, +10) does.
    int call = 0;
    // The first pair leads to (147, 67), in b and so the wrong colour; the second leads to (181,
    // 95), inside c. Holding the index at 3 repeats the last value instead of reading past the
    // array.
    lookup.SetRandom([&](int, int) {
        const int values[] = {-18, -18, 16, 10};
        return values[std::min(call++, 3)];
    });
    selected = 1;
    const PaintCheckResult hit = lookup._PreClickToPaint({165, 85});
    EXPECT_EQ(hit.result, Result::Success);
    EXPECT_EQ(hit.room->roomID, 3);
    EXPECT_EQ(lookup.lastCheckCount(), 1 + 8 * 6 + 2);

    selected = -1;
    const PaintCheckResult none = lookup._PreClickToPaint(Cell(3, 5));
    EXPECT_EQ(none.result, Result::NoSelectedGroup);
    EXPECT_EQ(none.room, nullptr);
}

}  // namespace
}  // namespace Tintwork
