// The recycling grid: how many cells it keeps, which items they show at every scroll
// position and after data changes, and a finger scrolling and flinging it.

#include <gtest/gtest.h>

#include <cmath>

#include "ListViewTestSupport.h"
#include "engine/core/Log.h"
#include "engine/templates/PrefabLoader.h"
#include "runtime/IPoolObject.h"
#include "ui/framework/UIFrameworkTemplates.h"
#include "ui/framework/UIPoolSetAgent.h"

namespace list_tests {
namespace {

using Game::UI::GridView;

// Makes a template poolable.
class TestPooled : public Game::ObjPool::PoolObjectBehaviour {
public:
    // The pool settings travel with the copy, so a cell made from the template keeps the
    // template's settings.
    engine::Component* CloneInto(GameObject* target) const override {
        auto* copy = target->AddComponent<TestPooled>();
        CopyPoolSettingsTo(*copy);
        return copy;
    }
};

class GridViewTest : public ListViewTest {
protected:
    // A vertical grid of 180 x 180 cells, 20 apart, in a 600 x 1000 viewport: 3 columns and
    // 7 rows (5.1 rows fit, so 6 plus the spare line), 21 cells; lines are 200 apart.
    GridView* MakeGrid(bool pooled = false) {
        // With a pitch of 200, (600 + 20) / 200 = 3.1 columns fit, and the part column is dropped
        // because the grid does not scroll sideways.
        GridView* grid = MakeView<GridView>(canvas->transform(), "Grid", {0, 0}, {600, 1000}, true);
        // A pooled grid is set up in two places: the agent on the grid here, and TestPooled on the
        // cell template below.
        if (pooled) {
            grid->gameObject()->AddComponent<Game::UI::UIPoolSetAgent>();
        }
        grid->SetSpace({20, 20});
        grid->Init();
        grid->SetCellSize(180, 180);
        cell = MakeTemplate<TestGridCell>("Cell", {180, 180});
        if (pooled) {
            cell->AddComponent<TestPooled>();
        }
        Frames(1);  // the scroll area notes where the content rests before anything moves
        return grid;
    }

    // Moves the content as a scroll would and lets one frame run its value change.
    static void ScrollTo(GridView* grid, float y) {
        // Moving the content is not enough for a check: the frame after it is what lets the grid
        // recycle its lines.
        grid->content()->SetAnchoredPosition({0, y});
        Frames(1);
    }

    // Every cell shows the item of its place and stands where that item goes; cells past the
    // data are hidden; every item that reaches into the viewport has a cell.
    static void ExpectCellsTrue(GridView* grid) {
        // For vertical grids from MakeGrid: the checks below use Column, the y axis and that
        // grid's 1000 viewport and 180 cells as plain numbers. A failed ASSERT leaves this helper
        // but not the calling test.
        const int f = grid->firstChildLogicIndex();
        ASSERT_LE(grid->childCount(), grid->ViewChildCount());
        // The first cell must begin a line, otherwise items would shift sideways between columns.
        EXPECT_EQ(f % grid->Column(), 0);
        for (int k = 0; k < grid->childCount(); ++k) {
            RectTransform* child = grid->ChildAt(k);
            const int index = f + k;
            SCOPED_TRACE("child " + std::to_string(k) + " for item " + std::to_string(index));
            // Happens when the last line is not full: with 100 items and first item 81, the 21
            // cells stand for 81 to 101, so the last two are hidden.
            if (index >= grid->MaxCount()) {
                EXPECT_FALSE(child->gameObject()->activeSelf());
                continue;
            }
            EXPECT_TRUE(child->gameObject()->activeSelf());
            EXPECT_EQ(child->GetComponent<TestGridCell>()->shown, index);
            EXPECT_EQ(child->anchoredPosition(), grid->GetPositionWithIndex(index));
        }
        const float top = grid->content()->anchoredPosition().y;
        for (int i = 0; i < grid->MaxCount(); ++i) {
            // The cell's top edge measured from the viewport's top, negative downwards. With the
            // content at 181, item 0 has its top at 181 and its bottom at 1, out of view, while
            // item 3 has its top at -19 and is in view.
            const float cellTop = top + grid->GetPositionWithIndex(i).y;
            const bool inView = cellTop > -1000 && cellTop - 180 < 0;
            if (inView) {
                // Catches gaps that the loop over cells cannot see: there each cell may be right
                // while an item in view has none.
                EXPECT_TRUE(i >= f && i < f + grid->childCount())
                    << "item " << i << " is in view without a cell (cells " << f << ".."
                    << f + grid->childCount() - 1 << ")";
            }
        }
    }

    // The template made by MakeGrid; null until that has run.
    GameObject* cell = nullptr;
};

TEST_F(GridViewTest, GridCountKeepsOneSpareLineOnTheScrollingAxis) {
    struct Case {
        const char* what;
        Vector2 viewport;
        bool vertical;
        Vector2 cellSize;
        Vector2 space;
        int rows, columns;
    };
    // Across the scrolling axis whole cells count; along it a part cell counts as one and a spare
    // is added. For the phone gallery, (1080 + 20) / 360 = 3.05 gives 3 and (1500 + 20) / 360 =
    // 4.2 gives 5 + 1 = 6. In the last case (100 + 20) / 200 = 0.6 gives 0, so the grid keeps no
    // cells.
    const Case cases[] = {
        {"the phone gallery: 3 across, 6 down", {1080, 1500}, true, {340, 340}, {20, 20}, 6, 3},
        {"a sideways grid: rows fit whole, columns get a spare",
         {1000, 400},
         false,
         {180, 180},
         {20, 20},
         2,
         7},
        {"no cell size: one cell", {600, 1000}, true, {0, 0}, {20, 20}, 1, 1},
        {"cells wider than the view: none across is still kept as 0",
         {100, 1000},
         true,
         {180, 180},
         {20, 20},
         7,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridView* grid =
            MakeView<GridView>(canvas->transform(), "Grid", {0, 0}, c.viewport, c.vertical);
        grid->SetSpace(c.space);
        grid->Init();
        grid->SetCellSize(c.cellSize);
        EXPECT_EQ(grid->Row(), c.rows);
        EXPECT_EQ(grid->Column(), c.columns);
        EXPECT_EQ(grid->ViewChildCount(), c.rows * c.columns);
    }
}

TEST_F(GridViewTest, AViewportWithNoRoomLogsAndKeepsOneLine) {
    engine::LogCapture log;
    GridView* grid = MakeView<GridView>(canvas->transform(), "Grid", {0, 0}, {0, 1000}, true);
    grid->Init();
    grid->SetCellSize(180, 180);
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, "GridView => AutoCalculateGridCount, viewWidth = "));
    // Unlike a narrow viewport, which yields 0 columns in the table above, a width of zero falls
    // back to 1.
    EXPECT_EQ(grid->Column(), 1);
}

TEST_F(GridViewTest, SmallListsMakeOnlyTheirCellsAndTheSpareLineIsRecycledOnce) {
    // The phone gallery geometry: 3 columns, 6 rows, 18 cells.
    GridView* grid = MakeView<GridView>(canvas->transform(), "Grid", {0, 0}, {1080, 1500}, true);
    grid->SetSpace({20, 20});
    grid->Init();
    grid->SetCellSize(340, 340);
    GameObject* tpl = MakeTemplate<TestGridCell>("Cell", {340, 340});
    Frames(1);

    // Fewer items than the 18 the view could hold, so the item count decides how many cells are
    // made.
    grid->CreateItems(10, tpl, {});
    EXPECT_EQ(grid->childCount(), 10);
    EXPECT_EQ(grid->MaxRow(), 4);
    ScrollTo(grid, 700);
    EXPECT_EQ(grid->FirstRowIndex(), 0) << "4 rows of data never recycle a line";

    grid->CreateItems(20, tpl, {});
    EXPECT_EQ(grid->childCount(), 18);
    EXPECT_EQ(grid->MaxRow(), 7);
    // 1500 is more than four lines of 360, yet the first row moves by one: 7 rows of data less the
    // 6 kept leave one line to recycle.
    ScrollTo(grid, 1500);
    EXPECT_EQ(grid->FirstRowIndex(), 1) << "1 + 6 >= 7 stops after one line";
    EXPECT_EQ(grid->ChildAt(15)->GetComponent<TestGridCell>()->shown, 18);
    EXPECT_EQ(grid->ChildAt(16)->GetComponent<TestGridCell>()->shown, 19);
    EXPECT_FALSE(grid->ChildAt(17)->gameObject()->activeSelf()) << "item 20 does not exist";

    // On the way back the hidden last cell must be switched on again, this time for item 17.
    ScrollTo(grid, 0);
    EXPECT_EQ(grid->FirstRowIndex(), 0);
    for (int k = 0; k < 18; ++k) {
        EXPECT_TRUE(grid->ChildAt(k)->gameObject()->activeSelf()) << k;
        EXPECT_EQ(grid->ChildAt(k)->GetComponent<TestGridCell>()->shown, k);
    }
}

TEST_F(GridViewTest, EveryScrollPositionShowsTheItemsInView) {
    GridView* grid = MakeGrid();
    grid->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    // 100 items in threes make 34 rows, and 34 - 7 = 27.
    grid->CreateItems(100, cell, {});  // 34 rows; the first line can reach row 27
    ASSERT_EQ(grid->childCount(), 21);
    struct Case {
        const char* what;
        float y;
        int firstRow;
    };
    // In order, each from where the one before left the grid.
    const Case cases[] = {
        {"at the top", 0, 0},
        {"the first line just not gone", 180, 0},
        {"the first line gone", 181, 1},
        {"five lines passed in one change", 1000, 5},  // a fling's single frame
        {"a little back", 900, 3},                     // down needs the last line below the view
        {"far past the end", 99999, 27},
        {"back to the top in one change", 0, 0},
        {"to the end exactly", 27 * 200 + 181, 27},
        {"above the top (pulled down)", -300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollTo(grid, c.y);
        EXPECT_EQ(grid->FirstRowIndex(), c.firstRow);
        EXPECT_EQ(grid->firstChildLogicIndex(), c.firstRow * 3);
        ExpectCellsTrue(grid);
    }
}

TEST_F(GridViewTest, AFingerScrollsAndFlingsWithoutEverShowingAnOldLine) {
    // The movement type is left as MakeGrid has it, not set to Unrestricted as in other tests,
    // because the last part needs the content to spring back.
    GridView* grid = MakeGrid();
    grid->CreateItems(200, cell, {});
    int changes = 0;
    grid->OnItemChanged.Add([&](const Game::UI::ItemChangedArgs& a) {
        changes += static_cast<int>(a.changedItems.size());
    });
    const Vector2 centre = ScreenCentre(grid->viewport());

    // A slow drag up by 600 in steps of 20: the first step starts the drag, and the content
    // follows the finger from there on.
    Drag(centre - Vector2{0, 300}, centre + Vector2{0, 300}, 30, 10, false);
    EXPECT_NEAR(grid->content()->anchoredPosition().y, 580, 1);
    EXPECT_EQ(grid->FirstRowIndex(), 2);
    ExpectCellsTrue(grid);
    // The drag above left finger 0 pressed; it has to be lifted before the next drag presses it
    // again.
    engine::Input::InjectFingerUp(0, centre + Vector2{0, 300});
    Frames(1);

    // A quick flick up: the content keeps going after the release and slows down; every
    // frame on the way shows the right items.
    Drag(centre - Vector2{0, 300}, centre + Vector2{0, 300}, 4);
    const float released = grid->content()->anchoredPosition().y;
    // The limit of 600 frames keeps a fling that does not settle from hanging the test; the
    // velocity check after the loop then fails instead.
    for (int i = 0; i < 600 && grid->velocity() != Vector2{}; ++i) {
        Frames(1);
        ExpectCellsTrue(grid);
    }
    EXPECT_EQ(grid->velocity(), Vector2{});
    EXPECT_GT(grid->content()->anchoredPosition().y, released + 500) << "the fling carried on";
    EXPECT_GT(changes, 0);
    EXPECT_LE(grid->childCount(), 21);

    // Flung back down past the top: it springs back to the first line.
    for (int n = 0; n < 12; ++n) {
        Drag(centre + Vector2{0, 300}, centre - Vector2{0, 300}, 3);
    }
    // Time for the last pull to slow down and the spring to bring the content to rest.
    Frames(240);
    EXPECT_NEAR(grid->content()->anchoredPosition().y, 0, 0.5f);
    EXPECT_EQ(grid->FirstRowIndex(), 0);
    ExpectCellsTrue(grid);
}

TEST_F(GridViewTest, EmptyingAndRefillingReusesPooledCellsAndShowsTheNewData) {
    GridView* grid = MakeGrid(true);
    auto* agent = grid->GetComponent<Game::UI::UIPoolSetAgent>();
    grid->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);

    grid->CreateItems(100, cell, {});
    // Scrolled away from the top first, so that the first refill below has a position to reset.
    ScrollTo(grid, 3000);
    ASSERT_GT(grid->FirstRowIndex(), 10);
    auto* pool = agent->poolSet().FindPool(cell);
    ASSERT_NE(pool, nullptr);
    // Count covers cells in use and cells at rest: it is 21 here with all of them showing, and
    // must stay 21 below when the grid holds none.
    EXPECT_EQ(pool->Count(), 21);

    struct Case {
        const char* what;
        int count;
        int cells;
    };
    const Case cases[] = {
        {"emptied after it was full", 0, 0},
        {"a few items", 5, 5},
        {"full again", 100, 21},
        {"one line", 3, 3},
        {"empty again", 0, 0},
    };
    // Run in order on one grid, so that it shrinks, grows and empties from the state the previous
    // case left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid->CreateItems(c.count, cell, {});
        EXPECT_EQ(grid->childCount(), c.cells);
        EXPECT_EQ(grid->MaxCount(), c.count);
        EXPECT_EQ(grid->content()->anchoredPosition(), Vector2{}) << "back at the top";
        EXPECT_EQ(pool->Count(), 21) << "no cell made beyond the first fill";
        if (c.count == 0) {
            EXPECT_FLOAT_EQ(grid->content()->height(), 0) << "an empty grid is only padding";
        }
        ExpectCellsTrue(grid);
        // A scroll on the new data still shows what it should.
        ScrollTo(grid, 700);
        ExpectCellsTrue(grid);
        ScrollTo(grid, 0);
    }
}

TEST_F(GridViewTest, ACountChangedUnderAScrolledGridHidesAndRefreshesCells) {
    GridView* grid = MakeGrid();
    grid->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    grid->CreateItems(100, cell, {});
    ScrollTo(grid, 2000);  // first row 10: items 30..50
    ASSERT_EQ(grid->firstChildLogicIndex(), 30);

    // No frame runs between the change and the check, so SetCapacity itself must hide the cells.
    // The first item stays 30, which makes child 5 the place of item 35.
    grid->SetCapacity(35);
    ExpectCellsTrue(grid);
    EXPECT_FALSE(grid->ChildAt(5)->gameObject()->activeSelf()) << "item 35 is gone";

    grid->SetCapacity(100);
    ExpectCellsTrue(grid);
    // The last cell was hidden by the smaller count and must be shown and refilled: 30 + 20 = 50.
    EXPECT_EQ(grid->ChildAt(20)->GetComponent<TestGridCell>()->shown, 50);
}

TEST_F(GridViewTest, JumpingToAnItemShowsItsLineAtTheTopInOneStep) {
    GridView* grid = MakeGrid();
    grid->CreateItems(100, cell, {});  // 34 lines, 7 kept
    int reported = 0;
    grid->OnItemChanged.Add([&](const Game::UI::ItemChangedArgs& a) {
        reported += static_cast<int>(a.changedItems.size());
    });
    struct Case {
        const char* what;
        int index;
        int first;
        float y;
    };
    const Case cases[] = {
        {"a middle item: its line at the top", 31, 30, 2000},
        {"back to the first", 0, 0, 0},
        {"the last item: the last screen", 99, 81, 33 * 200 + 180 - 1000},
        {"past the data: the last screen too", 5000, 81, 33 * 200 + 180 - 1000},
        {"before the data: the top", -7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reported = 0;
        // Checked before any frame runs, so the jump has to move the content, the cells and the
        // report by itself.
        grid->JumpToIndex(c.index);
        EXPECT_EQ(grid->firstChildLogicIndex(), c.first);
        EXPECT_FLOAT_EQ(grid->content()->anchoredPosition().y, c.y);
        // On the last screen this is 100 - 81 = 19: the two cells without an item are not
        // reported.
        EXPECT_EQ(reported, std::min(21, 100 - c.first)) << "every cell with an item reports it";
        ExpectCellsTrue(grid);
        Frames(1);  // the scroll area's value change moves nothing more
        EXPECT_EQ(grid->firstChildLogicIndex(), c.first);
        ExpectCellsTrue(grid);
    }
    // A finger takes over from the jumped-to place.
    grid->JumpToIndex(45);
    Frames(1);
    const Vector2 centre = ScreenCentre(grid->viewport());
    Drag(centre, centre + Vector2{0, 300}, 15);
    Frames(120);
    EXPECT_GT(grid->firstChildLogicIndex(), 45);
    ExpectCellsTrue(grid);

    grid->CreateItems(0, cell, {});
    grid->JumpToIndex(10);  // an empty grid stays at the top
    EXPECT_EQ(grid->content()->anchoredPosition(), Vector2{});
}

TEST_F(GridViewTest, RefreshAllNeverReachesPastTheData) {
    std::vector<int> hooks;
    GridView* grid = MakeGrid();
    // Set on the template before the items are created, because CloneInto copies the pointer to
    // the cells.
    cell->GetComponent<TestGridCell>()->hookLog = &hooks;
    grid->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    grid->CreateItems(50, cell, {});  // 17 rows; the first line stops at row 10
    ScrollTo(grid, 99999);
    ASSERT_EQ(grid->firstChildLogicIndex(), 30);
    // Drops the refreshes from creating and scrolling, so the log holds just what RefreshAllItem
    // causes.
    hooks.clear();
    grid->RefreshAllItem(std::any(7));
    // The 21 cells stand for items 30 to 50, and item 50 does not exist, which leaves 20
    // refreshes.
    EXPECT_EQ(hooks.size(), 20u);
    for (int index : hooks) {
        EXPECT_LT(index, 50);
    }
}

TEST_F(GridViewTest, CapacityIsIgnoredBeforeInitAndForTheSameCount) {
    GridView* grid = MakeView<GridView>(canvas->transform(), "Grid", {0, 0}, {600, 1000}, true);
    grid->SetCellSize(180, 180);
    grid->SetCapacity(40);
    EXPECT_EQ(grid->MaxCount(), 0) << "before Init";
    grid->Init();
    // Given again after Init, so that the grid has its three columns before the count is set: 40
    // items then make 14 rows.
    grid->SetCellSize(180, 180);
    grid->SetCapacity(40);
    EXPECT_EQ(grid->MaxRow(), 14);
    // A column count of zero shows whether SetCapacity does any work: the same count must return
    // without touching the rows, while 41 reaches the column check, logs, and leaves the old count
    // of 40 in place.
    grid->SetColumn(0);
    grid->SetCapacity(40);
    EXPECT_EQ(grid->MaxRow(), 14) << "the same count";
    engine::LogCapture log;
    grid->SetCapacity(41);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GridView => SetCapacity, _column = 0"));
    EXPECT_EQ(grid->MaxCount(), 40);
}

TEST_F(GridViewTest, InitDropsTheCellsTheTemplatePlacedInTheContent) {
    GridView* grid = MakeView<GridView>(canvas->transform(), "Grid", {0, 0}, {600, 1000}, true);
    for (int i = 0; i < 3; ++i) {
        MakeRect(grid->content(), "Placed", {0, 0}, {10, 10});
    }
    grid->Init();
    // Read straight after Init with no frame between, so the placed children must already be gone.
    EXPECT_EQ(grid->childCount(), 0);
}

TEST_F(GridViewTest, ASidewaysGridRecyclesColumns) {
    GridView* grid = MakeView<GridView>(canvas->transform(), "Grid", {0, 0}, {600, 400}, false);
    grid->SetSpace({20, 20});
    grid->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    grid->Init();
    grid->SetCellSize(180, 180);  // 2 rows, 5 columns (3.1 fit)
    ASSERT_EQ(grid->Row(), 2);
    ASSERT_EQ(grid->Column(), 5);
    GameObject* tpl = MakeTemplate<TestGridCell>("Cell", {180, 180});
    // Items run down a column before moving to the next, so 40 items in 2 rows make 20 columns.
    grid->CreateItems(40, tpl, {});
    Frames(1);
    // Scrolling sideways moves the content to negative x. Column 4 ends at 980 and has gone, so
    // column 5 is first, and its first item is 5 * 2 = 10.
    grid->content()->SetAnchoredPosition({-1000, 0});
    Frames(1);
    EXPECT_EQ(grid->FirstColumnIndex(), 5);
    EXPECT_EQ(grid->firstChildLogicIndex(), 10);
    for (int k = 0; k < grid->childCount(); ++k) {
        EXPECT_EQ(grid->ChildAt(k)->GetComponent<TestGridCell>()->shown, 10 + k);
        EXPECT_EQ(grid->ChildAt(k)->anchoredPosition(), grid->GetPositionWithIndex(10 + k));
    }
    grid->content()->SetAnchoredPosition({0, 0});
    Frames(1);
    EXPECT_EQ(grid->FirstColumnIndex(), 0);
    EXPECT_EQ(grid->ChildAt(0)->GetComponent<TestGridCell>()->shown, 0);
}

// A grid written in a template: its settings and the controller's reach every copy, and each
// copy scrolls its own content.
TEST_F(GridViewTest, AGridFromATemplateWorksInEveryCopy) {
    // The types must be registered before the text is loaded, because it names GridView and
    // GridViewController as components.
    Game::UI::UIFrameworkTemplates::Register();
    // Emptied here and again at the end, so that no cached prefab passes between this test and
    // others.
    engine::PrefabLoader::ClearCache();
    // The view refers to its content by id, and the spacing and padding are written on the
    // controller, so the test covers both the reference and the hand-over between components.
    const char* text = R"({
      "name": "List",
      "components": [
        {"type": "RectTransform", "properties": {"sizeDelta": [600, 1000]}},
        {"type": "GridView", "properties": {"content": {"ref": "content"}, "horizontal": false,
          "vertical": true, "movementType": "Unrestricted", "cellSize": [180, 180]}},
        {"type": "GridViewController", "properties": {"space": [20, 20],
          "padding": [0, 0, 10, 10]}}
      ],
      "children": [
        {"name": "Content", "id": "content",
         "components": [{"type": "RectTransform", "properties": {"sizeDelta": [600, 100]}}]}
      ]
    })";
    GameObject* tpl = engine::PrefabLoader::LoadFromText(text, "List");
    ASSERT_NE(tpl, nullptr);
    // A second copy, made after the first was filled and scrolled, shows that using one leaves the
    // template as it was.
    for (int copyIndex = 0; copyIndex < 2; ++copyIndex) {
        SCOPED_TRACE(copyIndex);
        GameObject* copy = engine::PrefabLoader::Instantiate(tpl);
        ASSERT_NE(copy, nullptr);
        copy->transform()->SetParent(canvas->transform(), false);
        auto* grid = copy->GetComponent<GridView>();
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(grid->content(), nullptr);
        // The reference must lead to the copy's own child; if it still led to the template's, the
        // copies would move one shared content.
        EXPECT_EQ(grid->content()->transform()->parent(), copy->transform()) << "its own content";
        // Written on the controller in the template but read from the grid, so the value has to
        // have reached it.
        EXPECT_EQ(grid->space(), (Vector2{20, 20}));
        EXPECT_FLOAT_EQ(grid->padding().top, 10);
        grid->Init();
        EXPECT_EQ(grid->Column(), 3);
        GameObject* tplCell = MakeTemplate<TestGridCell>("Cell", {180, 180});
        Frames(1);
        grid->CreateItems(60, tplCell, {});
        grid->content()->SetAnchoredPosition({0, 1000});
        Frames(1);
        EXPECT_EQ(grid->FirstRowIndex(), 5);
        EXPECT_EQ(grid->ChildAt(0)->GetComponent<TestGridCell>()->shown, 15);
    }
    engine::PrefabLoader::ClearCache();
}

}  // namespace
}  // namespace list_tests
