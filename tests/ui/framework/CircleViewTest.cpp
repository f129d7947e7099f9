// The wrap-around strip: cells moved from one end to the other as the content scrolls, each
// move reported with its old and new item, at every position and under a finger.

#include <gtest/gtest.h>

#include "ListViewTestSupport.h"

namespace list_tests {
namespace {

using Game::UI::ChangeItemArgs;
using Game::UI::CircleView;

class CircleViewTest : public ListViewTest {
protected:
    // A sideways strip, 590 wide and 200 tall, of 100-wide cells 20 apart (one every 120):
    // six cells reach past the viewport. Filled the way the gallery rows fill theirs; the
    // owner's change handler shows the new item in a moved cell.
    CircleView* MakeStrip(int count, bool vertical = false) {
        const Vector2 size = vertical ? Vector2{200, 590} : Vector2{590, 200};
        CircleView* strip =
            MakeView<CircleView>(canvas->transform(), "Strip", {0, 0}, size, vertical);
        strip->SetSpace({20, 20});
        strip->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
        strip->Init();
        cell = MakeTemplate<TestStripCell>("Cell", {100, 100});
        strip->OnChangeItem.Add([this, strip](const ChangeItemArgs& a) {
            moves.push_back(a);
            if (a.curIndex < strip->capacity()) {
                a.item->GetComponent<TestStripCell>()->RefreshData(a.curIndex, {});
            }
        });
        Fill(strip, count);
        Frames(1);
        return strip;
    }
    void Fill(CircleView* strip, int count) {
        strip->ClearAllItem();
        strip->ResetPos();
        strip->SetCapacity(count);
        for (int i = 0; i < strip->capacity() && strip->IsCanAddChild(); ++i) {
            strip->AddChild(cell, {}, true);
        }
        strip->InitAllItemPos();
    }
    static void MoveTo(CircleView* strip, float along) {
        strip->content()->SetAnchoredPosition(strip->horizontal() ? Vector2{along, 0}
                                                                  : Vector2{0, along});
        Frames(1);
    }
    // Cells in order show consecutive items from the first index and stand 120 apart.
    static void ExpectCellsTrue(CircleView* strip) {
        const int f = strip->firstChildLogicIndex();
        for (int k = 0; k < strip->childCount(); ++k) {
            SCOPED_TRACE("cell " + std::to_string(k));
            RectTransform* rt = strip->ChildAt(k);
            EXPECT_EQ(rt->GetComponent<TestStripCell>()->shown, f + k);
            const float along = 120.0f * static_cast<float>(f + k);
            if (strip->horizontal()) {
                EXPECT_FLOAT_EQ(rt->anchoredPosition().x, along);
            } else {
                EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -along);
            }
        }
        // Every item that reaches into the viewport has a cell.
        const float pos = strip->horizontal() ? -strip->content()->anchoredPosition().x
                                              : strip->content()->anchoredPosition().y;
        for (int j = 0; j < strip->capacity(); ++j) {
            const float start = 120.0f * static_cast<float>(j);
            if (start + 100 > pos && start < pos + 590) {
                EXPECT_TRUE(j >= f && j < f + strip->childCount())
                    << "item " << j << " is in view without a cell";
            }
        }
    }

    GameObject* cell = nullptr;
    std::vector<ChangeItemArgs> moves;
};

TEST_F(CircleViewTest, EveryPositionShowsTheItemsInView) {
    for (bool vertical : {false, true}) {
        SCOPED_TRACE(vertical ? "vertical" : "sideways");
        CircleView* strip = MakeStrip(30, vertical);
        ASSERT_EQ(strip->childCount(), 6);
        // Distances scrolled towards later items, in order.
        struct Case {
            const char* what;
            float scrolled;
            int first;
        };
        const Case cases[] = {
            {"at the start", 0, 0},
            {"the first cell just inside", 100, 0},
            {"the first cell gone", 101, 1},
            {"three cells passed in one change", 460, 3},
            {"a little back", 300, 2},
            {"far past the end: 6 cells end at item 29", 99999, 24},
            {"back to the start in one change", 0, 0},
            {"to the end and flung back beyond the start", 99999, 24},
            {"beyond the start", -150, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            MoveTo(strip, vertical ? c.scrolled : -c.scrolled);
            EXPECT_EQ(strip->firstChildLogicIndex(), c.first);
            ExpectCellsTrue(strip);
        }
        engine::DestroyImmediate(strip->gameObject());
    }
}

TEST_F(CircleViewTest, EachMovedCellIsReportedWithItsOldAndNewItem) {
    CircleView* strip = MakeStrip(30);
    moves.clear();
    MoveTo(strip, -460);  // three cells pass in one change
    ASSERT_EQ(moves.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(moves[i].preIndex, i);
        EXPECT_EQ(moves[i].curIndex, i + 6);
        EXPECT_EQ(moves[i].firstLogicIndex, i + 1);
    }
    moves.clear();
    MoveTo(strip, -300);
    ASSERT_FALSE(moves.empty());
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].preIndex, 8);
    EXPECT_EQ(moves[0].curIndex, 2);
    EXPECT_EQ(moves[0].firstLogicIndex, 2);
}

TEST_F(CircleViewTest, AFingerDragsAndFlingsTheStripBothWays) {
    CircleView* strip = MakeStrip(40);
    strip->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    const Vector2 centre = ScreenCentre(strip->viewport());
    for (int n = 0; n < 3; ++n) {
        Drag(centre + Vector2{250, 0}, centre - Vector2{250, 0}, 4);
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            ExpectCellsTrue(strip);
        }
    }
    EXPECT_GT(strip->firstChildLogicIndex(), 5);
    // Flung back hard past the start: it springs back with the first items in their cells.
    for (int n = 0; n < 40 && strip->content()->anchoredPosition().x < 0; ++n) {
        Drag(centre - Vector2{250, 0}, centre + Vector2{250, 0}, 3);
        Frames(3);
        ExpectCellsTrue(strip);
    }
    Frames(300);
    EXPECT_NEAR(strip->content()->anchoredPosition().x, 0, 0.5f);
    EXPECT_EQ(strip->firstChildLogicIndex(), 0);
    ExpectCellsTrue(strip);
}

TEST_F(CircleViewTest, EmptyAndShortStrips) {
    CircleView* strip = MakeStrip(0);
    EXPECT_EQ(strip->childCount(), 0);
    MoveTo(strip, -500);
    MoveTo(strip, 300);
    EXPECT_TRUE(moves.empty());

    Fill(strip, 3);  // fewer items than fit: three cells, nothing to move
    EXPECT_EQ(strip->childCount(), 3);
    MoveTo(strip, -500);
    EXPECT_TRUE(moves.empty());
    EXPECT_FLOAT_EQ(strip->content()->width(), 3 * 100 + 2 * 20);

    Fill(strip, 30);  // refilled after scrolling: from the start again
    EXPECT_EQ(strip->firstChildLogicIndex(), 0);
    EXPECT_EQ(strip->childCount(), 6);
    ExpectCellsTrue(strip);

    strip->SetCapacity(4);
    strip->ClearRedundantChilds();
    EXPECT_EQ(strip->childCount(), 4);
}

TEST_F(CircleViewTest, AnEmptyStripCanTakeACellEvenWithoutASize) {
    CircleView* strip = MakeView<CircleView>(canvas->transform(), "Strip", {0, 0}, {0, 0}, false);
    strip->Init();
    EXPECT_TRUE(strip->IsCanAddChild());
}

}  // namespace
}  // namespace list_tests
