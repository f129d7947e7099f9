// The page view: instant changes and 0.2 s slides between full-size pages, with the page
// hooks in order, the page reported before and after, and requests during a slide dropped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListViewTestSupport.h"
#include "engine/core/Log.h"
#include "ui/framework/PageView.h"

namespace list_tests {
namespace {

using Game::UI::PageView;
using Game::UI::PageViewItem;
using Game::UI::ScrollToPageArgs;

// One list shared by all pages, so the order of hooks across pages can be checked. It outlives a
// test and has to be emptied between them.
std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

class TestPage : public PageViewItem {
public:
    // The index is read when the hook runs, so page 2 being shown adds "2.Show".
    void Note(const char* hook) { HookLog().push_back(std::to_string(pageIndex()) + hook); }
    void OnBeforeShow() override { Note(".BeforeShow"); }
    void OnShow() override { Note(".Show"); }
    void OnAfterShow() override { Note(".AfterShow"); }
    void OnBeforeHide() override { Note(".BeforeHide"); }
    void OnHide() override { Note(".Hide"); }
    void OnAfterHide() override { Note(".AfterHide"); }
};

class PageViewTest : public ListViewTest {
protected:
    // Three pages in a 600 x 1000 viewport.
    void SetUp() override {
        ListViewTest::SetUp();
        RectTransform* viewport = MakeRect(canvas->transform(), "Pages", {0, 0}, {600, 1000});
        view = viewport->gameObject()->AddComponent<PageView>();
        RectTransform* content = MakeRect(viewport, "Content", {0, 0}, {10, 10});
        view->SetViewport(viewport);
        view->SetContent(content);
        for (int i = 0; i < 3; ++i) {
            // The pages start with a wrong offset and size, so the layout test passes only if Init
            // places them.
            RectTransform* page = MakeRect(content, "Page", {40, 40}, {10, 10});
            pages.push_back(page->gameObject()->AddComponent<TestPage>());
        }
        view->Init();
        view->OnBeforeScrollToPage.Add(
            [this](const ScrollToPageArgs& a) { events.push_back("before " + Name(a)); });
        view->OnAfterScrollToPage.Add(
            [this](const ScrollToPageArgs& a) { events.push_back("after " + Name(a)); });
        HookLog().clear();
    }
    // Writes the last, current and next page as one character each, with "-" for null. "before
    // -02" means no last page, current page 0 and next page 2; once the slide ends, "after 02-"
    // means last page 0, current page 2 and no next page.
    static std::string Name(const ScrollToPageArgs& a) {
        auto n = [](PageViewItem* p) { return p ? std::to_string(p->pageIndex()) : "-"; };
        return n(a.lastItem) + n(a.curItem) + n(a.nextItem);
    }
    // Taking empties the log, so each check sees only the hooks run since the previous take.
    static std::vector<std::string> TakeHooks() {
        std::vector<std::string> out = HookLog();
        HookLog().clear();
        return out;
    }
    float X(int page) const {
        return pages[static_cast<size_t>(page)]->rectTransform()->anchoredPosition().x;
    }
    bool Active(int page) const {
        return pages[static_cast<size_t>(page)]->gameObject()->activeSelf();
    }

    PageView* view = nullptr;
    std::vector<TestPage*> pages;
    std::vector<std::string> events;
};

TEST_F(PageViewTest, InitSizesEveryPageToTheViewportAtTheTopLeft) {
    for (int i = 0; i < 3; ++i) {
        RectTransform* rt = pages[static_cast<size_t>(i)]->rectTransform();
        EXPECT_EQ(pages[static_cast<size_t>(i)]->pageIndex(), i);
        EXPECT_EQ(rt->size(), (Vector2{600, 1000}));
        // After Init the pages lie on top of each other; it is a slide that puts them side by
        // side.
        EXPECT_EQ(rt->anchoredPosition(), Vector2{});
        EXPECT_EQ(rt->pivot(), (Vector2{0, 1}));
    }
    EXPECT_EQ(view->content()->size(), (Vector2{600, 1000}));
    EXPECT_EQ(view->itemCount(), 3);
    EXPECT_TRUE(TakeHooks().empty()) << "Init shows or hides nothing";
}

TEST_F(PageViewTest, SwitchShowsOnePageAndHidesTheOthersAtOnce) {
    view->SwitchToPage(1);
    // Hooks run in page order, not hides first, and page 2 gets its hide hooks although it was
    // never shown.
    EXPECT_EQ(TakeHooks(), (std::vector<std::string>{"0.BeforeHide", "0.Hide", "0.AfterHide",
                                                     "1.BeforeShow", "1.Show", "1.AfterShow",
                                                     "2.BeforeHide", "2.Hide", "2.AfterHide"}));
    EXPECT_TRUE(Active(1));
    EXPECT_FALSE(Active(0));
    EXPECT_FALSE(Active(2));
    EXPECT_EQ(view->pageIndex(), 1);
    // The last index is 0 even though no page had been switched to before.
    EXPECT_EQ(view->lastIndex(), 0);
    EXPECT_TRUE(events.empty()) << "no page-change callback";
}

TEST_F(PageViewTest, ASlideMovesBothPagesFor0_2SecondsAndReportsThePage) {
    // Gives the slide a page to leave. The hooks of this switch are discarded so the checks below
    // see the slide's alone.
    view->SwitchToPage(0);
    TakeHooks();
    view->ScrollToPage(2);
    EXPECT_TRUE(view->IsMoving());
    // The incoming page gets Show as the slide starts, while the outgoing one gets only
    // BeforeHide. Hide, AfterHide and AfterShow wait for the end, because both pages stay visible
    // while moving.
    EXPECT_EQ(TakeHooks(), (std::vector<std::string>{"0.BeforeHide", "2.BeforeShow", "2.Show"}));
    EXPECT_EQ(events, (std::vector<std::string>{"before -02"}));
    EXPECT_FLOAT_EQ(X(2), 600) << "the incoming page starts beside the viewport";

    // Dropped while sliding, not queued.
    view->ScrollToPage(1);
    view->SwitchToPage(1);
    view->ScrollToPage(0);

    Frames(6);  // 0.1 s: halfway
    EXPECT_TRUE(view->IsMoving());
    // Only bounds are checked, so the test does not depend on the easing curve.
    EXPECT_GT(X(2), 0);
    EXPECT_LT(X(2), 600);
    EXPECT_LT(X(0), 0);
    EXPECT_TRUE(TakeHooks().empty());
    // With the 6 frames above this makes 13, about 0.217 s. Twelve frames would land on 0.2 s
    // itself, where rounding could decide whether the slide has ended.
    Frames(7);  // past 0.2 s
    EXPECT_FALSE(view->IsMoving());
    EXPECT_FLOAT_EQ(X(2), 0) << "the page snaps exactly into the viewport";
    // The outgoing page stops one viewport width to the left and is then deactivated.
    EXPECT_FLOAT_EQ(X(0), -600);
    EXPECT_EQ(TakeHooks(), (std::vector<std::string>{"2.AfterShow", "0.Hide", "0.AfterHide"}));
    EXPECT_EQ(events, (std::vector<std::string>{"before -02", "after 02-"}));
    EXPECT_EQ(view->pageIndex(), 2);
    EXPECT_EQ(view->lastIndex(), 0);
    EXPECT_FALSE(Active(0));
    EXPECT_TRUE(Active(2));
    EXPECT_EQ(view->curDisplayItem(), pages[2]);

    // Back to an earlier page: it comes in from the left.
    events.clear();
    view->ScrollToPage(1);
    // The side follows the index: page 1 comes before page 2, so it starts at -600 and pushes page
    // 2 out to 600.
    EXPECT_FLOAT_EQ(X(1), -600);
    Frames(13);
    EXPECT_FLOAT_EQ(X(1), 0);
    EXPECT_FLOAT_EQ(X(2), 600);
    EXPECT_EQ(events, (std::vector<std::string>{"before -21", "after 21-"}));
}

TEST_F(PageViewTest, RequestsOutsideThePagesOrForTheShownPage) {
    view->SwitchToPage(0);
    TakeHooks();
    // Valid indices are 0 to 2. Requests outside them run no hooks and keep the current index, for
    // slides and instant switches alike.
    view->ScrollToPage(3);  // equal to the child count
    view->ScrollToPage(-1);
    view->SwitchToPage(3);
    EXPECT_FALSE(view->IsMoving());
    EXPECT_TRUE(TakeHooks().empty());
    EXPECT_EQ(view->pageIndex(), 0);

    // The shown page: changed at once, the other pages' hide hooks included, no callback.
    view->ScrollToPage(0);
    EXPECT_FALSE(view->IsMoving());
    // Three hooks for each of three pages, the same full round that SwitchToPage runs.
    EXPECT_EQ(TakeHooks().size(), 9u);
    EXPECT_TRUE(events.empty());
}

TEST_F(PageViewTest, AVerticalViewLogsAndChangesAtOnceWithTheCallbacks) {
    view->horizontal = false;
    view->vertical = true;
    view->SwitchToPage(0);
    // Capturing starts after the switch to page 0, so the count below covers the two scrolls only.
    engine::LogCapture log;
    for (int target : {1, 2}) {
        view->ScrollToPage(target);
        Frames(1);
        EXPECT_FALSE(view->IsMoving());
        // The index has changed after a single frame, where a horizontal slide takes more than
        // twelve.
        EXPECT_EQ(view->pageIndex(), target);
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, "this guy forget to code, please warning him"));
    // Unlike SwitchToPage, this instant change still reports before and after, and each pair is
    // complete before the next scroll begins.
    EXPECT_EQ(events,
              (std::vector<std::string>{"before -01", "after 01-", "before -12", "after 12-"}));
}

}  // namespace
}  // namespace list_tests
