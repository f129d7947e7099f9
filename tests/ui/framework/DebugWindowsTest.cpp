// The developer windows on the shipped interface root at the desktop window's size: the log
// viewer over MyDebug, the developer test window with its entries, and the two overlays of
// the debug GUI. Pictures of each go to $HUEBERRY_UI_FRAMES_DIR (default: a temp folder).

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "engine/core/Time.h"
#include "engine/debug/DebugGui.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIText.h"
#include "game/common/GameResponse.h"
#include "game/common/GlobalData.h"
#include "ui/framework/FPS.h"
#include "ui/framework/MyDebug.h"
#include "ui/framework/Panel_Debug.h"
#include "ui/framework/Panel_Test.h"
#include "ui/framework/UILook.h"
#include "ui/framework/VisualDebugger.h"

namespace window_tests {
namespace {

using engine::Color32;
using Game::UI::Panel_Debug;
using Tintwork::UI::_Test::Panel_Test;
using Tintwork::UI::_Test::TestEntries;

// Drives the developer windows without a visible screen: the fixture sets up a headless 648 x 1152
// device with the shipped resources, then the tests step frames, raise buttons or inject pointer
// input and compare what the windows report. Three derived fixtures add helpers for the log
// viewer, the test window and the debug GUI overlays. The log, the registered test entries and the
// GUI installation are static state shared by tests in one process, so set-up and teardown must
// put them back. Most checks read window state; pictures are written for people to look at and are
// not compared.
class DebugWindowsTest : public WindowTest {
protected:
    static constexpr int kW = 648;
    static constexpr int kH = 1152;

    void SetUp() override {
        WindowTest::SetUp();
        engine::Application::SetScreenSize(kW, kH);
        // A fatal assertion here makes the test framework skip the test body, so no test goes on
        // to draw without a device.
        ASSERT_TRUE(engine::GraphicsDevice::InitHeadless(kW, kH));
        engine::Paths::SetPackagePath(HUEBERRY_DEFAULT_RESOURCES_DIR);
        Game::UI::UILook::Register();  // the templates name the look's colours
        // The tests count log entries and address them by index, so only the lines they write
        // themselves may be in the log. The clear after this drops what an earlier test in the
        // same process left behind.
        MyDebug::SetIsListenSystemLog(false);
        MyDebug::ClearAllLog();
        ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
    }
    void TearDown() override {
        // Only the overlay fixture installs the GUI in its set-up. The check lets this one
        // teardown serve the other fixtures too.
        if (engine::DebugGui::installed()) {
            engine::DebugGui::Uninstall();
        }
        MyDebug::ClearAllLog();
        WindowTest::TearDown();
    }

    // Checks only that the picture could be written, never what it shows, so a changed look does
    // not fail a test.
    static void Shot(const std::string& name) {
        const char* env = std::getenv("HUEBERRY_UI_FRAMES_DIR");
        const std::filesystem::path dir =
            env ? std::filesystem::path(env)
                : std::filesystem::temp_directory_path() / "hueberry_ui_frames";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::Screenshot::CaptureToPng((dir / (name + ".png")).string()));
    }

    // Reads the rendered screen back as kW * kH colours, row by row from the bottom: row 0 is the
    // lowest line and row kH - 1 the top one. The pixels are held in a vector of their own, so the
    // temporary texture can go before they are returned.
    static std::vector<Color32> ReadScreen() {
        auto* tex = engine::Texture2D::Create(kW, kH, engine::TextureFormat::RGBA32, false);
        engine::RenderTexture::SetActive(nullptr);
        tex->ReadPixels(engine::Rect(0, 0, kW, kH), 0, 0);
        std::vector<Color32> px = tex->GetPixels32();
        engine::DestroyImmediate(tex);
        return px;
    }

    // Raises the button's event directly, so neither the button's place on the screen nor anything
    // covering it matters. The assertion leaves only this helper; the calling test runs on after a
    // failure.
    static void Click(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        go->GetComponent<engine::Button>()->onClick().Raise();
    }

    UIManager* ui = nullptr;
};

// ---- the log viewer ---------------------------------------------------------------------

class LogViewerTest : public DebugWindowsTest {
protected:
    Panel_Debug* Open() {
        auto* w = ui->ShowWindow<Panel_Debug>(false);
        // An expectation and not an assertion, because a fatal assertion can only be used in a
        // function that returns void.
        EXPECT_NE(w, nullptr);
        Frames(1);
        Click(w->transform()->Find("DebugBtn")->gameObject());  // show the list
        Frames(1);
        return w;
    }

    // The content's y grows as the list scrolls down, while labels have negative y inside the
    // content. The sum of the two is a label's top relative to the viewport's top: with the
    // content at 300, a label at -320 starts 20 units below the top edge.
    static float ContentY(Panel_Debug* w) { return w->scroll()->content()->anchoredPosition().y; }
    static float ViewHeight(Panel_Debug* w) { return w->scroll()->viewport()->height(); }

    static void ScrollTo(Panel_Debug* w, float y) {
        // Unrestricted movement lets the content rest at whatever y a test picks, even beyond the
        // last entry. The frame afterwards lets the window place its labels for the new position
        // before anything is checked.
        w->scroll()->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
        w->scroll()->content()->SetAnchoredPosition({0, y});
        Frames(1);
    }

    // The labels are consecutive entries with their own texts, spaced by the window's gap,
    // and they cover the viewport unless the log ends first.
    static void ExpectTiled(Panel_Debug* w, const std::string& where) {
        // Adds the scroll position to each failure message, since this check runs many times
        // within one test.
        SCOPED_TRACE(where);
        const auto& items = w->items();
        ASSERT_FALSE(items.empty());
        const float c = ContentY(w);
        for (size_t k = 0; k < items.size(); ++k) {
            // Labels are matched to the log by position: with a first index of 7, the third label
            // must be named "9" and carry the text of entry 9.
            const int index = w->firstIndex() + static_cast<int>(k);
            auto* rt = items[k]->gameObject()->GetComponent<engine::RectTransform>();
            EXPECT_EQ(items[k]->gameObject()->GetName(), std::to_string(index));
            EXPECT_EQ(items[k]->text(), MyDebug::GetLogText(index));
            EXPECT_NEAR(rt->sizeDelta().y, items[k]->preferredHeight(), 0.01f);
            if (k > 0) {
                auto* above = items[k - 1]->gameObject()->GetComponent<engine::RectTransform>();
                // A label's bottom is its y minus its height, as y falls going down. With a gap of
                // 5, a label at -40 that is 30 high ends at -70, so the next one must start at
                // -75.
                EXPECT_NEAR(
                    above->anchoredPosition().y - above->sizeDelta().y - rt->anchoredPosition().y,
                    static_cast<float>(w->spaceYUnits()), 0.01f)
                    << "gap above entry " << index;
            }
        }
        // The last index is inclusive: five labels starting at entry 12 end at entry 16.
        EXPECT_EQ(w->lastIndex(), w->firstIndex() + static_cast<int>(items.size()) - 1);
        auto* first = items.front()->gameObject()->GetComponent<engine::RectTransform>();
        auto* last = items.back()->gameObject()->GetComponent<engine::RectTransform>();
        // The viewport's top may sit in the gap above the first label, never further down.
        const float gap = static_cast<float>(w->spaceYUnits());
        // Above entry 0 there is nothing that could fill the space, so the top is checked only
        // when earlier entries exist. With a gap of 5 and the content at 100, a first label at
        // -104 starts 4 below the edge and passes; one at -106 fails.
        if (w->firstIndex() > 0) {
            EXPECT_GE(c + first->anchoredPosition().y, -gap - 0.01f) << "a gap at the top";
        }
        // A label at either end may lie in the gap's reach outside the viewport, no further.
        EXPECT_LT(c + first->anchoredPosition().y - first->sizeDelta().y, gap + 0.01f)
            << "the first label is above the viewport";
        // Blank space below is right once the log's last entry is shown. Otherwise the lowest
        // label must reach the viewport's bottom to within one gap: with a view 800 high and a gap
        // of 5, its lower edge must be at -795 or below.
        if (w->lastIndex() < MyDebug::LogCount() - 1) {
            EXPECT_LE(c + last->anchoredPosition().y - last->sizeDelta().y,
                      -ViewHeight(w) + gap + 0.01f)
                << "a gap at the bottom";
        }
        EXPECT_GT(c + last->anchoredPosition().y, -ViewHeight(w) - gap - 0.01f)
            << "the last label is below the viewport";
    }

    // Mixes short and wrapping lines, so labels have different heights and a placement that
    // assumed one fixed height would fail the tiling check.
    static void FillLog(int count) {
        for (int i = 0; i < count; ++i) {
            std::string text = "line " + std::to_string(i);
            // Every fifth entry wraps onto more lines.
            if (i % 5 == 0) {
                text +=
                    ": a long entry that wraps, because a log line may carry a whole "
                    "message with its details";
            }
            MyDebug::Log(text);
        }
    }
};

TEST_F(LogViewerTest, OpensOnTheDebugLayerWithItsListHiddenAndTheButtonTogglesIt) {
    FillLog(3);
    auto* w = ui->ShowWindow<Panel_Debug>(false);
    ASSERT_NE(w, nullptr);
    Frames(1);
    EXPECT_GE(w->MinPanelDepth(), static_cast<int>(UIWindowType::Debug));
    EXPECT_FALSE(w->HasColliderBg());
    EXPECT_FALSE(w->IsListShown());
    // The pool holds the label template and the idle labels, so it has to stay inactive or they
    // would appear on the screen.
    EXPECT_FALSE(w->transform()->Find("Pool")->gameObject()->activeSelf());
    Click(w->transform()->Find("DebugBtn")->gameObject());
    EXPECT_TRUE(w->IsListShown());
    Frames(1);
    ASSERT_EQ(w->items().size(), 3u) << "the view is built from the whole log";
    Shot("debug_log_viewer");
    Click(w->transform()->Find("DebugBtn")->gameObject());
    EXPECT_FALSE(w->IsListShown());
    ui->DestroyWindow<Panel_Debug>();
    Frames(1);
    MyDebug::Log("after the window");  // its handler is gone: nothing touches the old labels
    // The log is static and outlives the window: the three lines from the start plus the one just
    // written.
    EXPECT_EQ(MyDebug::LogCount(), 4);
}

TEST_F(LogViewerTest, ScrollingALongLogShowsEveryEntryInOrderWithTheSameGap) {
    FillLog(200);
    Panel_Debug* w = Open();
    ASSERT_EQ(w->firstIndex(), 0);
    ExpectTiled(w, "first screen");
    // The scroll position at which the last entry's bottom meets the viewport's bottom. A content
    // height of 5000 in a view of 900 gives 4100.
    const float end = w->contentHeight() - ViewHeight(w);
    ASSERT_GT(end, ViewHeight(w) * 3) << "the log is several screens long";

    std::vector<int> seen;
    // Records an index only when it is greater than the last one recorded, so overlapping screens
    // add no duplicates. With 12 recorded last and entries 10 to 14 on screen, 13 and 14 are
    // added. An entry that was skipped is never filled in later, which leaves the final count
    // short of the log's.
    auto note = [&] {
        for (int i = w->firstIndex(); i <= w->lastIndex(); ++i) {
            if (seen.empty() || i > seen.back()) {
                seen.push_back(i);
            }
        }
    };
    note();
    // Steps much smaller than the screen, so neighbouring positions overlap and every entry has to
    // turn up on the way.
    for (float y = 0; y < end; y += 37) {
        ScrollTo(w, y);
        ExpectTiled(w, "down at " + std::to_string(y));
        note();
    }
    // The loop stops short of the end, as its last step is below it, so the end needs a visit of
    // its own.
    ScrollTo(w, end);
    ExpectTiled(w, "the end");
    note();
    EXPECT_EQ(w->lastIndex(), MyDebug::LogCount() - 1);
    ASSERT_EQ(seen.size(), static_cast<size_t>(MyDebug::LogCount()));
    for (size_t i = 0; i < seen.size(); ++i) {
        ASSERT_EQ(seen[i], static_cast<int>(i)) << "every later entry, in order";
    }
    // The way back uses another step length, so labels are added at the top at other offsets than
    // those met going down.
    for (float y = end; y > 0; y -= 53) {
        ScrollTo(w, y);
        ExpectTiled(w, "up at " + std::to_string(y));
    }
    ScrollTo(w, 0);
    ExpectTiled(w, "back at the top");
    EXPECT_EQ(w->firstIndex(), 0);
}

// Each jump is meant to leave no label of the previous place in view, so the window has to find
// the new first entry instead of shifting labels one by one at the edges.
TEST_F(LogViewerTest, AJumpPastEveryLabelFillsTheScreenAtTheNewPlace) {
    FillLog(80);
    Panel_Debug* w = Open();
    const float end = w->contentHeight() - ViewHeight(w);
    struct Jump {
        const char* name;
        float to;
    };
    for (const Jump& j :
         {Jump{"to the end", end}, Jump{"to the top", 0.0f}, Jump{"to the middle", end / 2},
          Jump{"past the end", end + 400}, Jump{"back into the list", end / 3}}) {
        ScrollTo(w, j.to);
        // The tiling check would fail on an empty screen. The jump still matters, because the next
        // one has to recover from a place where no entry is visible.
        if (j.to > end) {
            continue;  // nothing to show beyond the last entry
        }
        ExpectTiled(w, j.name);
    }
}

TEST_F(LogViewerTest, NewTextsGrowTheListAndFillTheScreenFromTheBottom) {
    Panel_Debug* w = Open();
    EXPECT_TRUE(w->items().empty());
    EXPECT_EQ(w->contentHeight(), 0);
    MyDebug::Log("the first");
    // No frame passes between logging and this check: with the list open, the window must add the
    // label during the log call itself.
    ASSERT_EQ(w->items().size(), 1u);
    const float first = w->items()[0]->preferredHeight();
    EXPECT_NEAR(w->contentHeight(), first, 0.01f);
    MyDebug::Log("the second");
    ASSERT_EQ(w->items().size(), 2u);
    // The gap counts only between entries, not after the last. Two labels 30 high with a gap of 5
    // give 65.
    EXPECT_NEAR(w->contentHeight(),
                first + static_cast<float>(w->spaceYUnits()) + w->items()[1]->preferredHeight(),
                0.01f);
    // The scrolled rectangle is 100 units taller than the reported content height, so code that
    // works out the end of the list must use the content height.
    EXPECT_NEAR(w->scroll()->content()->sizeDelta().y, w->contentHeight() + 100, 0.01f)
        << "room below the last entry";
    FillLog(60);
    ExpectTiled(w, "after many");
    // The log holds 62 entries by now, the last with index 61, and the labels must stop before it.
    EXPECT_LT(w->lastIndex(), MyDebug::LogCount() - 1) << "labels only for the screen";
}

TEST_F(LogViewerTest, TheClearButtonEmptiesTheViewAndTheLog) {
    FillLog(40);
    Panel_Debug* w = Open();
    // Scrolls away from the top first, so the later check for a content y of 0 proves that
    // clearing resets the position.
    ScrollTo(w, 300);
    ASSERT_FALSE(w->items().empty());
    Click(w->transform()->Find("ClearBtn")->gameObject());
    EXPECT_EQ(MyDebug::LogCount(), 0);
    EXPECT_TRUE(w->items().empty());
    EXPECT_EQ(w->contentHeight(), 0);
    EXPECT_EQ(ContentY(w), 0);
    engine::Transform* pool = w->transform()->Find("Pool");
    // Walks the children of the pool, where the labels released by the clear now sit.
    for (int i = 0; i < pool->childCount(); ++i) {
        if (pool->GetChild(i)->gameObject()->GetName() == "Item") {
            continue;  // the template, also the measure
        }
        auto* label = pool->GetChild(i)->gameObject()->GetComponent<engine::UIText>();
        EXPECT_EQ(label->text(), "") << "idle labels keep no text";
    }
    // Numbering starts again with the emptied log, so the new entry's label is named "0".
    MyDebug::Log("a new start");
    ASSERT_EQ(w->items().size(), 1u);
    EXPECT_EQ(w->items()[0]->text(), "a new start");
    EXPECT_EQ(w->items()[0]->gameObject()->GetName(), "0");
}

// ---- the developer test window ------------------------------------------------------------

class TestWindowTest : public DebugWindowsTest {
protected:
    void TearDown() override {
        // Entries live in a static registry and would show up in later tests. This runs after each
        // test of the fixture, so removing a name that was never added has to do nothing. It also
        // drops the entry that refers to a test's local counter if that test stops early.
        for (const char* name : {"A test entry", "Zz last", "Broken"}) {
            TestEntries::Remove(name);
        }
        DebugWindowsTest::TearDown();
    }
    // Gives null for a path that does not exist, which Click reports as a test failure.
    static engine::GameObject* Find(Panel_Test* w, const char* path) {
        engine::Transform* t = w->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // Reads the visible label texts in the order of the buttons, so the sorting check covers what
    // a developer sees and not the object names.
    static std::vector<std::string> EntryNames(Panel_Test* w) {
        std::vector<std::string> names;
        for (engine::Button* b : w->entryButtons()) {
            names.push_back(b->transform()
                                ->Find("Label")
                                ->gameObject()
                                ->GetComponent<engine::UIText>()
                                ->text());
        }
        return names;
    }
};

TEST_F(TestWindowTest, ThePaintAllButtonShowsOnlyWhileAPictureIsBeingPainted) {
    auto* w = ui->ShowWindow<Panel_Test>(false);
    ASSERT_NE(w, nullptr);
    Frames(1);
    EXPECT_EQ(w->WindowProperty().windowType, UIWindowType::Bottom);
    EXPECT_FALSE(w->WindowProperty().allowBecomeTopWindow);
    EXPECT_FALSE(Find(w, "Card/btn_ClearVykClientData")->activeSelf());
    EXPECT_TRUE(Find(w, "Card/btn_AddDays")->activeSelf());
    engine::GameObject* paintAll = Find(w, "Card/btn_PaintAll");
    using Tintwork::GameResponse;
    struct Step {
        const char* what;
        std::function<void()> raise;
        bool shown;
    };
    const std::vector<Step> steps = {
        {"at first", [] {}, false},
        {"painting ready", [] { Tintwork::Hub::Raise(GameResponse::Paint::onPaintInitFinish, {}); },
         true},
        {"picture finished",
         [] { Tintwork::Hub::Raise(GameResponse::Paint::onFinishAllPaint, {}); }, false},
        {"ready again", [] { Tintwork::Hub::Raise(GameResponse::Paint::onPaintInitFinish, {}); },
         true},
        {"left the painting", [] { Tintwork::Hub::Raise(GameResponse::Paint::onExitPaint, {}); },
         false},
    };
    // The steps share one window and build on each other: the button has to be shown again before
    // leaving the painting can be seen to hide it.
    for (const Step& s : steps) {
        s.raise();
        EXPECT_EQ(paintAll->activeSelf(), s.shown) << s.what;
    }
    ui->DestroyWindow<Panel_Test>();
    Frames(1);
    Tintwork::Hub::Raise(GameResponse::Paint::onPaintInitFinish, {});  // no handler left
}

TEST_F(TestWindowTest, TheAddDaysButtonAddsOneActiveDay) {
    auto* w = ui->ShowWindow<Panel_Test>(false);
    Frames(1);
    // The day count is static and may start at any value, so only the difference is checked.
    const int before = Game::GlobalData::activeDayCount();
    Click(Find(w, "Card/btn_AddDays"));
    EXPECT_EQ(Game::GlobalData::activeDayCount(), before + 1);
}

TEST_F(TestWindowTest, EntriesAddedWhereTheirWindowsLiveAreButtonsThatOpenThem) {
    int testEntryRuns = 0;
    TestEntries::Add("A test entry", [&testEntryRuns] { ++testEntryRuns; });
    auto* w = ui->ShowWindow<Panel_Test>(false);
    ASSERT_NE(w, nullptr);
    Frames(1);
    // The shipped windows' own entries, with the test's, sorted by name.
    const std::vector<std::string> names = EntryNames(w);
    for (const char* shipped : {"Frame-rate label", "Frame-rate overlay", "Log viewer"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), shipped), names.end()) << shipped;
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Plain string order puts this name before those starting with F or L, and "Zz last" after
    // them, so the two test entries mark both ends of the list.
    EXPECT_EQ(names.front(), "A test entry");
    Shot("debug_test_window");

    // Finds the button by its object's name and not by its label. An unknown name is reported
    // without ending the test.
    auto tap = [&](const std::string& name) {
        for (engine::Button* b : w->entryButtons()) {
            if (b->gameObject()->GetName() == name) {
                b->onClick().Raise();
                Frames(1);
                return;
            }
        }
        ADD_FAILURE() << "no entry " << name;
    };
    tap("A test entry");
    EXPECT_EQ(testEntryRuns, 1);
    tap("Log viewer");
    EXPECT_TRUE(ui->IsWindowShown<Panel_Debug>());
    // The entry works as a toggle: the second tap hides the window that the first one opened.
    tap("Log viewer");
    EXPECT_FALSE(ui->IsWindowShown<Panel_Debug>());

    // An entry added later shows on the next show; a removed one goes.
    TestEntries::Add("Zz last", [] {});
    TestEntries::Remove("A test entry");
    // The button list is refreshed by showing the window again. Hiding keeps the window object, so
    // the pointer from the first show is still used below.
    ui->HideWindow<Panel_Test>(false);
    ui->ShowWindow<Panel_Test>(false);
    Frames(1);
    const std::vector<std::string> again = EntryNames(w);
    EXPECT_EQ(again.back(), "Zz last");
    EXPECT_EQ(std::find(again.begin(), again.end(), "A test entry"), again.end());
    // The entry buttons sit one below the other without overlapping.
    for (size_t k = 1; k < w->entryButtons().size(); ++k) {
        auto* a = w->entryButtons()[k - 1]->gameObject()->GetComponent<engine::RectTransform>();
        auto* b = w->entryButtons()[k]->gameObject()->GetComponent<engine::RectTransform>();
        // The height has to be scaled before it is compared: a button at -100, 60 high at a scale
        // of 0.5, ends at -130, so the next must start at -130 or lower.
        EXPECT_LE(b->anchoredPosition().y,
                  a->anchoredPosition().y - a->sizeDelta().y * a->localScale().y);
    }
}

TEST_F(TestWindowTest, AFailingEntryIsLoggedAndAnUnknownOneRunsNothing) {
    engine::LogCapture log;
    TestEntries::Add("Broken", [] { throw std::runtime_error("no such window"); });
    // The result tells whether the entry was found, not whether it succeeded. The exception must
    // be caught inside and end up in the error log.
    EXPECT_TRUE(TestEntries::Run("Broken"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no such window"));
    EXPECT_FALSE(TestEntries::Run("Nothing by this name"));
}

// ---- the overlays -------------------------------------------------------------------------

class OverlayTest : public DebugWindowsTest {
protected:
    void SetUp() override {
        DebugWindowsTest::SetUp();
        engine::DebugGui::Install();
        // At scale 1 a GUI unit is a screen pixel, so the tap helper only has to turn the y axis
        // round.
        engine::DebugGui::SetScale(1);
    }
    // A tap at a point in GUI units from the top left.
    static void TapGui(engine::Vector2 at) {
        // GUI points count down from the top, pointer positions up from the bottom: a GUI y of 30
        // becomes 1152 - 30 = 1122.
        const engine::Vector2 p{at.x, static_cast<float>(kH) - at.y};
        // Move, press and release each get a frame of their own, so the GUI meets them as separate
        // events and can recognise a click.
        engine::Input::InjectPointerMove(p);
        Frames(1);
        engine::Input::InjectPointerDown(p);
        Frames(1);
        engine::Input::InjectPointerUp(p);
        Frames(2);
    }
    static engine::Vector2 Centre(const engine::Rect& r) {
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

TEST_F(OverlayTest, TheFrameRateButtonOpensTheDetailWindowAndItsButtonClosesIt) {
    Game::VisualDebugger* overlay = Game::VisualDebugger::Instance();
    ASSERT_NE(overlay, nullptr);
    Frames(40);  // 60 frames a second of real time in tests
    EXPECT_NEAR(overlay->fps(), 60, 0.5f);
    EXPECT_FALSE(overlay->showDetailWindow());
    EXPECT_EQ(overlay->windowRect().width, 100);
    // The 720 x 1280 design fits the 648 x 1152 screen at 0.9.
    EXPECT_NEAR(overlay->viewButtonRect().width, 80 * 0.9f, 0.5f);
    EXPECT_NEAR(overlay->viewButtonRect().height, 30 * 0.9f, 0.5f);
    TapGui(Centre(overlay->viewButtonRect()));
    ASSERT_TRUE(overlay->showDetailWindow());
    EXPECT_EQ(overlay->windowRect().width, 600);
    EXPECT_EQ(overlay->windowRect().height, 360);
    engine::Log::Warning("a warning for the console");
    Frames(2);
    Shot("debug_overlay_detail");
    // The button's rectangle is read again, as it may have moved when the window grew.
    TapGui(Centre(overlay->viewButtonRect()));
    EXPECT_FALSE(overlay->showDetailWindow());
    EXPECT_EQ(overlay->windowRect().width, 100);
    EXPECT_EQ(overlay->windowRect().height, 60);
}

TEST_F(OverlayTest, LogLinesAreKeptWithTheirKindAndTheCountsAndClearStartAgain) {
    Game::VisualDebugger* overlay = Game::VisualDebugger::Instance();
    Frames(1);  // the host collects lines for the event from the frame after it has a listener
    // 13:04:05 as seconds since the epoch in UTC. The expected text goes through local time, so
    // the test holds in any time zone.
    const std::time_t when = 13 * 3600 + 4 * 60 + 5;
    engine::Time::SetWallClock([when] { return std::chrono::system_clock::from_time_t(when); });
    std::tm local{};
    localtime_r(&when, &local);
    char expected[16];
    std::strftime(expected, sizeof expected, "%H:%M:%S", &local);
    struct Line {
        void (*write)(std::string_view);
        const char* kind;
    };
    const Line lines[] = {{&engine::Log::Info, "info"},
                          {&engine::Log::Warning, "warning"},
                          {&engine::Log::Error, "error"},
                          {&engine::Log::Info, "info"}};
    for (const Line& l : lines) {
        // The joined string dies at the end of this statement, a frame before its text is
        // compared, so the log has to keep a copy.
        l.write(std::string("text of ") + l.kind);
    }
    Frames(1);  // log lines reach the main thread's event in the next frame
    // The fixed clock stays until the lines have been delivered, so it does not matter whether the
    // time is taken on writing or on delivery. It is reset before the assertion, which could leave
    // the test early.
    engine::Time::SetWallClock(nullptr);
    ASSERT_EQ(overlay->logDatas().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(overlay->logDatas()[i].type, lines[i].kind);
        EXPECT_EQ(overlay->logDatas()[i].message, std::string("text of ") + lines[i].kind);
        EXPECT_EQ(overlay->logDatas()[i].time, expected);
    }
    EXPECT_EQ(overlay->LogTypeCount("info"), 2);
    EXPECT_EQ(overlay->LogTypeCount("warning"), 1);
    EXPECT_EQ(overlay->LogTypeCount("error"), 1);
    // Selects a line first, so that the later -1 shows the selection being dropped along with the
    // lines.
    overlay->SelectLog(2);
    overlay->ClearLogs();
    EXPECT_TRUE(overlay->logDatas().empty());
    EXPECT_EQ(overlay->selectedLogIndex(), -1);
    for (const char* kind : {"info", "warning", "error"}) {
        EXPECT_EQ(overlay->LogTypeCount(kind), 0) << kind;
    }
    // Disabled, it hears nothing.
    overlay->SetEnabled(false);
    engine::Log::Info("while disabled");
    // Lines arrive a frame after they are written; without this frame the list would be empty even
    // if the overlay were still listening.
    Frames(1);
    EXPECT_TRUE(overlay->logDatas().empty());
}

TEST_F(OverlayTest, TheFrameRateLabelDrawsItsRateInRedAtTheTopRight) {
    engine::GameObject* go = engine::GameObject::Create("fps");
    auto* label = go->AddComponent<Game::FPS>();
    Frames(31);
    EXPECT_EQ(label->Text(), "FPS: 60.0");
    // One more frame, so the text just checked is also what is drawn on the screen.
    Frames(1);
    const std::vector<Color32> px = ReadScreen();
    int red = 0, redOutside = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const Color32 c = px[static_cast<size_t>(y) * kW + static_cast<size_t>(x)];
            // Counts only clearly red pixels; soft letter edges blended with the background may
            // fall outside these limits.
            if (c.r > 200 && c.g < 60 && c.b < 60) {
                // Rows count from the bottom, so the top right corner has large x and large y:
                // here x from 468 and y from 1102.
                const bool inBox = x >= kW - 180 && y >= kH - 50;  // the box and its text's run
                (inBox ? red : redOutside)++;
            }
        }
    }
    EXPECT_GT(red, 50) << "the label's ink in its box";
    EXPECT_EQ(redOutside, 0);
    Shot("debug_fps_label");
}

}  // namespace
}  // namespace window_tests
