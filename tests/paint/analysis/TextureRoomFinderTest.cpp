#include "paint/analysis/TextureRoomFinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "support/PaintTestSupport.h"

namespace Tintwork {
namespace {

using Testing::ImageFromMap;
using Testing::IndexAt;

// Flags with the line pixels of a map set, as the analysis hands them to the finder.
std::shared_ptr<GridFlags> FlagsFromMap(const std::vector<std::string>& map) {
    const DecodedImage image = ImageFromMap(map);
    auto flags = std::make_shared<GridFlags>(image.width * image.height);
    for (int i = 0; i < flags->Length(); ++i) {
        if (image.pixels[i].a == 255) {
            flags->Set(i);
        }
    }
    return flags;
}

RoomData Seed(int id, const std::vector<std::string>& map, int x, int rowFromTop,
              int notPaintCol = 0) {
    RoomData r;
    r.id = id;
    r.valid = 1;
    r.notPaintCol = notPaintCol;
    r.px = x;
    r.py = static_cast<int>(map.size()) - 1 - rowFromTop;
    return r;
}

std::vector<RoomPtr> RunFinder(TextureRoomFinder& finder, const std::vector<std::string>& map,
                               const std::vector<RoomData>& seeds,
                               std::shared_ptr<GridFlags> flags = nullptr) {
    if (!flags) {
        flags = FlagsFromMap(map);
    }
    finder.WaitForAllFinish();
    finder.ClearAll();
    finder.StartRun(seeds, flags, static_cast<int>(map[0].size()), static_cast<int>(map.size()));
    finder.WaitForAllFinish();
    std::vector<RoomPtr> rooms;
    finder.GetResult(rooms);
    finder.ClearAll();
    return rooms;
}

std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Two closed boxes side by side, sharing the wall in column 3.
const std::vector<std::string> kTwoBoxes = {
    "#######",
    "#..#..#",
    "#..#..#",
    "#######",
};

TEST(TextureRoomFinderTest, FillsFourNeighbourRegionsAndSortsById) {
    TextureRoomFinder finder;
    EXPECT_EQ(finder.GetThreadCount(), 2);
    auto rooms = RunFinder(finder, kTwoBoxes, {Seed(9, kTwoBoxes, 1, 1), Seed(4, kTwoBoxes, 5, 2)});
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[0]->roomID, 4);
    EXPECT_EQ(rooms[1]->roomID, 9);
    EXPECT_EQ(Sorted(rooms[1]->grids),
              Sorted({IndexAt(kTwoBoxes, 1, 1), IndexAt(kTwoBoxes, 2, 1), IndexAt(kTwoBoxes, 1, 2),
                      IndexAt(kTwoBoxes, 2, 2)}));
    EXPECT_EQ(rooms[1]->grids.front(), IndexAt(kTwoBoxes, 1, 1));  // the seed comes first
    EXPECT_EQ(rooms[1]->bounds.left, 1);
    EXPECT_EQ(rooms[1]->bounds.right, 2);
    EXPECT_EQ(rooms[1]->bounds.down, 1);
    EXPECT_EQ(rooms[1]->bounds.up, 2);
}

TEST(TextureRoomFinderTest, DiagonalGapSeparatesButAFourNeighbourGapLeaks) {
    const std::vector<std::string> diagonal = {
        "..#...",
        ".#.#..",  // the wall steps diagonally: tight for a four-neighbour fill
        "#...#.", ".#.#..", "..#...",
    };
    const std::vector<std::string> leaky = {
        "#####",
        "#.#.#",
        "#...#",  // a one-pixel opening under the middle wall joins both halves
        "#####",
    };
    TextureRoomFinder finder;
    auto tight = RunFinder(finder, diagonal, {Seed(1, diagonal, 2, 2)});
    ASSERT_EQ(tight.size(), 1u);
    EXPECT_EQ(tight[0]->grids.size(), 5u);  // the inside of the diamond only
    auto leak = RunFinder(finder, leaky, {Seed(1, leaky, 1, 1)});
    ASSERT_EQ(leak.size(), 1u);
    EXPECT_EQ(leak[0]->grids.size(), 5u);
}

TEST(TextureRoomFinderTest, SecondSeedInOneRegionGetsOnlyItsSeedPixel) {
    const std::vector<RoomData> seeds = {Seed(1, kTwoBoxes, 1, 1), Seed(2, kTwoBoxes, 2, 2)};
    const std::vector<int> box = Sorted({IndexAt(kTwoBoxes, 1, 1), IndexAt(kTwoBoxes, 2, 1),
                                         IndexAt(kTwoBoxes, 1, 2), IndexAt(kTwoBoxes, 2, 2)});
    {
        // One worker: the first seed takes the region, the second area is its seed alone.
        TextureRoomFinder single(1);
        auto rooms = RunFinder(single, kTwoBoxes, seeds);
        ASSERT_EQ(rooms.size(), 2u);
        EXPECT_EQ(Sorted(rooms[0]->grids), box);
        EXPECT_EQ(rooms[1]->grids, std::vector<int>{IndexAt(kTwoBoxes, 2, 2)});
    }
    // Two workers race: the region is split between the two areas, each holds its own seed,
    // and only a seed pixel can be in both (a seed joins its area even when already taken).
    TextureRoomFinder finder;
    for (int attempt = 0; attempt < 20; ++attempt) {
        auto rooms = RunFinder(finder, kTwoBoxes, seeds);
        ASSERT_EQ(rooms.size(), 2u);
        EXPECT_EQ(rooms[0]->grids.front(), IndexAt(kTwoBoxes, 1, 1));
        EXPECT_EQ(rooms[1]->grids.front(), IndexAt(kTwoBoxes, 2, 2));
        std::vector<int> all = rooms[0]->grids;
        all.insert(all.end(), rooms[1]->grids.begin(), rooms[1]->grids.end());
        all = Sorted(all);
        all.erase(std::unique(all.begin(), all.end()), all.end());
        EXPECT_EQ(all, box);
        EXPECT_LE(rooms[0]->grids.size() + rooms[1]->grids.size(), 5u);
    }
}

// The workers write each claimed pixel's area id as they go; the result says whether those ids
// can be trusted (no pixel was claimed twice and no seed lay on a taken pixel) or must be
// rewritten from the pixel lists.
TEST(TextureRoomFinderTest, AreaIdsWrittenDuringTheFillAndTrustedOnlyWhenNoAreasMet) {
    struct Case {
        const char* name;
        std::vector<RoomData> seeds;
        bool trusted;
        bool raceDecides;  // with two workers, whether they ever met depends on timing
    };
    const std::vector<Case> cases = {
        {"apart", {Seed(9, kTwoBoxes, 1, 1), Seed(4, kTwoBoxes, 5, 2)}, true, false},
        {"one region", {Seed(1, kTwoBoxes, 1, 1), Seed(2, kTwoBoxes, 2, 2)}, false, true},
        {"seed on a line", {Seed(5, kTwoBoxes, 3, 1)}, false, false},
    };
    for (int threads : {1, 2}) {
        TextureRoomFinder finder(threads);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(threads) + " threads");
            for (int attempt = 0; attempt < 10; ++attempt) {
                auto flags = FlagsFromMap(kTwoBoxes);
                std::vector<uint16_t> ids(flags->Length(), GridCoreData::kNoRoom);
                finder.WaitForAllFinish();
                finder.ClearAll();
                finder.StartRun(c.seeds, flags, 7, 4, nullptr, ids.data());
                finder.WaitForAllFinish();
                std::vector<RoomPtr> rooms;
                const bool trusted = finder.GetResult(rooms);
                finder.ClearAll();
                if (!(c.raceDecides && threads > 1)) {
                    EXPECT_EQ(trusted, c.trusted);
                }
                if (!trusted) {
                    continue;
                }
                std::vector<uint16_t> expected(ids.size(), GridCoreData::kNoRoom);
                for (const RoomPtr& room : rooms) {
                    for (int p : room->grids) {
                        expected[p] = static_cast<uint16_t>(room->roomID);
                    }
                }
                EXPECT_EQ(ids, expected);
            }
        }
    }
}

TEST(TextureRoomFinderTest, SeedOnALineMergesBothSidesAndKeepsTheLinePixel) {
    TextureRoomFinder finder;
    const int seedIndex = IndexAt(kTwoBoxes, 3, 1);  // on the middle wall
    auto rooms = RunFinder(finder, kTwoBoxes, {Seed(5, kTwoBoxes, 3, 1)});
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0]->grids.front(), seedIndex);
    EXPECT_EQ(rooms[0]->grids.size(), 9u);  // the seed plus both boxes
}

TEST(TextureRoomFinderTest, NotPaintedSeedsAndUnreachedPixelsStayUntouched) {
    TextureRoomFinder finder;
    auto flags = FlagsFromMap(kTwoBoxes);
    auto rooms = RunFinder(finder, kTwoBoxes,
                           {Seed(1, kTwoBoxes, 1, 1, 1), Seed(2, kTwoBoxes, 5, 1, 1)}, flags);
    EXPECT_TRUE(rooms.empty());
    EXPECT_TRUE(finder.IsAllFinish());
    for (int x : {1, 2, 4, 5}) {
        EXPECT_FALSE(flags->IsSet(IndexAt(kTwoBoxes, x, 1)));
    }
    // One box filled; the other box, reached by no seed, keeps its flags clear.
    flags = FlagsFromMap(kTwoBoxes);
    rooms = RunFinder(finder, kTwoBoxes, {Seed(1, kTwoBoxes, 1, 1)}, flags);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_TRUE(flags->IsSet(IndexAt(kTwoBoxes, 2, 2)));
    EXPECT_FALSE(flags->IsSet(IndexAt(kTwoBoxes, 4, 1)));
}

TEST(TextureRoomFinderTest, SeedsOutsideThePictureNeverTouchAPixel) {
    TextureRoomFinder finder;
    auto rooms = RunFinder(finder, kTwoBoxes,
                           {Seed(1, kTwoBoxes, -1, 1), Seed(2, kTwoBoxes, 7, 1),
                            Seed(3, kTwoBoxes, 1, 4), Seed(70000, kTwoBoxes, 1, 1)});
    EXPECT_TRUE(rooms.empty());
}

TEST(TextureRoomFinderTest, ManyAreasAcrossBothWorkersCoverEveryPixelOnce) {
    // A 64x64 picture cut into 8x8 cells by lines; one seed per cell, in shuffled id order.
    std::vector<std::string> map(64, std::string(64, '.'));
    for (int i = 0; i < 64; ++i) {
        for (int j = 0; j < 64; ++j) {
            if (i % 8 == 7 || j % 8 == 7) {
                map[i][j] = '#';
            }
        }
    }
    std::vector<RoomData> seeds;
    for (int cell = 0; cell < 64; ++cell) {
        seeds.push_back(Seed((cell * 37) % 64, map, (cell % 8) * 8 + 3, (cell / 8) * 8 + 3));
    }
    TextureRoomFinder finder;
    auto rooms = RunFinder(finder, map, seeds);
    ASSERT_EQ(rooms.size(), 64u);
    std::vector<int> seen(64 * 64, 0);
    for (size_t i = 0; i < rooms.size(); ++i) {
        EXPECT_EQ(rooms[i]->roomID, static_cast<int>(i));
        EXPECT_EQ(rooms[i]->grids.size(), 49u);
        for (int p : rooms[i]->grids) {
            ++seen[p];
        }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 64 * 49);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 64 * 64 - 64 * 49);
}

TEST(TextureRoomFinderTest, ForceStopEndsTheFillAndBothWorkersFinish) {
    const int side = 2048;
    auto flags = std::make_shared<GridFlags>(side * side);
    std::vector<RoomData> seeds;
    for (int i = 0; i < 4; ++i) {
        RoomData r;
        r.id = i;
        r.px = i * 500;
        r.py = 1000;
        seeds.push_back(r);
    }
    TextureRoomFinder finder;
    finder.StartRun(seeds, flags, side, side, &finder);
    // Stop once the first fill is under way.
    const int firstSeed = seeds[0].px + seeds[0].py * side;
    while (!flags->IsSet(firstSeed)) {
        std::this_thread::yield();
    }
    finder.ForceStopRun(nullptr);  // a stop for nobody's run changes nothing
    finder.ForceStopRun(&finder);
    finder.WaitForAllFinish();
    std::vector<RoomPtr> rooms;
    finder.GetResult(rooms);
    size_t claimed = 0;
    for (const RoomPtr& r : rooms) {
        claimed += r->grids.size();
    }
    EXPECT_LT(claimed, static_cast<size_t>(side) * side);

    // A stop left over from the abandoned run must not end the next one early.
    auto small = FlagsFromMap(kTwoBoxes);
    auto next =
        RunFinder(finder, kTwoBoxes, {Seed(1, kTwoBoxes, 1, 1), Seed(2, kTwoBoxes, 4, 1)}, small);
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0]->grids.size(), 4u);
    EXPECT_EQ(next[1]->grids.size(), 4u);
}

TEST(TextureRoomFinderTest, QuitJoinsTheThreadsAndWaitingReturns) {
    TextureRoomFinder finder;
    finder.OnGameQuit();
    EXPECT_TRUE(finder.IsQuit());
    auto flags = FlagsFromMap(kTwoBoxes);
    finder.StartRun({Seed(1, kTwoBoxes, 1, 1)}, flags, 7, 4);
    finder.WaitForAllFinish();  // must not wait for ever on workers that are gone
    // A poller (the analysis waits in polls) sees the run over, and failed: nothing was filled.
    EXPECT_TRUE(finder.IsAllFinish());
    EXPECT_TRUE(finder.HasRunFailed());
    finder.OnGameQuit();  // a second quit is harmless
}

}  // namespace
}  // namespace Tintwork
