// The category page over the packaged catalogue: its opening guard, its grid of one
// category, redrawing the same category, the start view of a picture entered from it, and
// the way back.
#include <gtest/gtest.h>

#include "HomeTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"
#include "ui/home/Panel_Gallery.h"
#include "ui/home/Panel_PictureTypeList.h"
#include "ui/home/PictureItem.h"
#include "ui/home/PictureList.h"

namespace home_tests {
namespace {

using Tintwork::Panel_MainView;
using Tintwork::Panel_PictureTypeList;
using Tintwork::PictureTypeListItem;

// Opens the home window over loaded data and records each picture entry as one string, so a test
// can compare name, start view and category together.
class CategoryPageTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        ScriptTextures();
        LoadData({});
        home = OpenHome();
        AnswerTextures();
        // Subscribed after the home window is open, so only later entries are recorded. The
        // handler captures this fixture, so its id is kept for TearDown to remove it before the
        // object is gone.
        enterSub =
            Tintwork::UIResponse::onEnterTintwork.Add([this](Tintwork::EnterTintworkArgs& e) {
                entered.push_back(e.nameId + "|" +
                                  std::to_string(static_cast<int>(e.paintStartFrom)) + "|" +
                                  e.picClassName);
            });
    }
    void TearDown() override {
        Tintwork::UIResponse::onEnterTintwork.Remove(enterSub);
        // The probe is static and would otherwise stay in force for the next test.
        Panel_PictureTypeList::SetBusyStateProbe(nullptr);
        HomeTest::TearDown();
    }
    // Goes through the page's real static entry point, guard included. The result is null if the
    // guard refused and the page was never created, so callers check it before use.
    Panel_PictureTypeList* Open(const std::string& name) {
        Panel_PictureTypeList::Show_PictureTypeListPanel(name, true);
        Frames(30);  // the 0.3 s slide
        AnswerTextures();
        Frames(1);
        return Game::UI::UIManager::Instance()->GetWindow<Panel_PictureTypeList>(false, false);
    }
    // Collects the active children in grid order; inactive ones are left out, so the result holds
    // only cells that are on show.
    static std::vector<PictureTypeListItem*> Cells(Panel_PictureTypeList* page) {
        std::vector<PictureTypeListItem*> cells;
        for (int i = 0; i < page->gridView->childCount(); ++i) {
            engine::GameObject* go = page->gridView->ChildAt(i)->gameObject();
            if (go->activeSelf()) {
                cells.push_back(go->GetComponent<PictureTypeListItem>());
            }
        }
        return cells;
    }

    Panel_MainView* home = nullptr;
    std::vector<std::string> entered;
    engine::HandlerId enterSub = 0;
};

TEST_F(CategoryPageTest, ShowsTheCategorysPicturesInOrderAndRedrawsTheSameCategoryInPlace) {
    Panel_PictureTypeList* page = Open("Flowers");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsShown());
    EXPECT_EQ(page->lb_title->text(), "Flowers");
    const auto pictures = Tintwork::DataHelper::GetPicDatas("Flowers");
    ASSERT_TRUE(pictures && !pictures->empty());
    const auto cells = Cells(page);
    ASSERT_FALSE(cells.empty());
    // Cell i must show picture i of the category's list, which checks the order as well as the
    // content.
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->picItem()->picName, (*pictures)[i]->nameID);
        EXPECT_EQ(cells[i]->picClassName(), "Flowers");
    }

    // Back: the page slides out and the home window is reset.
    page->__OnBackBtnClick();
    // The page still counts as shown while it slides, so the frames have to pass before the check.
    Frames(30);
    EXPECT_FALSE(page->IsShown());
    EXPECT_TRUE(home->IsShown());

    // The same category again: the same cells, drawn again.
    Tintwork::DataHelper::ResetClickCoolDownForTests();
    Open("Flowers");
    // Compares pointers, so it proves that the cell objects themselves were kept, not merely that
    // equal pictures are shown.
    EXPECT_EQ(Cells(page), cells);
    // Another category: new cells.
    page->__OnBackBtnClick();
    Frames(30);
    Open("Animals");
    EXPECT_EQ(Cells(page)[0]->picItem()->picName,
              (*Tintwork::DataHelper::GetPicDatas("Animals"))[0]->nameID);
}

TEST_F(CategoryPageTest, TheGuardRefusesWhileAPictureIsEnteredWithTheStateInItsLine) {
    // Created before the guard runs, so that the error line is caught.
    engine::LogCapture log;
    Panel_PictureTypeList::SetBusyStateProbe(
        [] { return std::optional<std::string>("LoadingImageData"); });
    EXPECT_FALSE(Panel_PictureTypeList::_CheckCanShow());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GameStatus.state=LoadingImageData"));
    // Tries the full opening path as well as the bare check. It relies on no page having been
    // opened earlier in this test.
    EXPECT_EQ(Open("Flowers"), nullptr) << "never created";
    // An empty optional means that no picture is being entered, so the guard lets the page open
    // again.
    Panel_PictureTypeList::SetBusyStateProbe([] { return std::optional<std::string>(); });
    EXPECT_TRUE(Panel_PictureTypeList::_CheckCanShow());
}

TEST_F(CategoryPageTest, APictureEnteredHereReportsItsStartViewAndComesBackToThisPage) {
    struct Case {
        const char* category;
        int startFrom;  // PaintStartFrom
    };
    // The packaged catalogue's themes are their own categories.
    std::string theme;
    // There is no break, so the last theme with at least one picture is used. If none has any, the
    // name stays empty and only the Animals case runs.
    for (const Tintwork::PictureClass& c : *Tintwork::DataHelper::GetAllPicClass()) {
        if (Tintwork::DataHelper::IsThemeType(c.name) &&
            Tintwork::DataHelper::GetPicDatas(c.name) &&
            !Tintwork::DataHelper::GetPicDatas(c.name)->empty()) {
            theme = c.name;
        }
    }
    std::vector<Case> cases = {{"Animals", static_cast<int>(Tintwork::PaintStartFrom::Library)}};
    if (!theme.empty()) {
        // The case points into the string's own buffer, so the theme must not change and must
        // outlive the cases.
        cases.push_back({theme.c_str(), static_cast<int>(Tintwork::PaintStartFrom::Theme)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        // The later check expects exactly one entry, so the one from the previous case has to go.
        entered.clear();
        Tintwork::DataHelper::ResetClickCoolDownForTests();
        Panel_PictureTypeList* page = Open(c.category);
        ASSERT_NE(page, nullptr);
        // The first cell whose picture needs no unlocking.
        Tintwork::PictureItem* item = nullptr;
        for (PictureTypeListItem* cell : Cells(page)) {
            auto record = Tintwork::DataHelper::GetPicData(cell->picItem()->picName);
            // Skips a cell without a record as well as one that must be paid for, so the click
            // below can enter the picture directly.
            if (record && !record->NeedPay()) {
                item = cell->picItem();
                break;
            }
        }
        ASSERT_NE(item, nullptr);
        item->__OnBtnClick();
        // No frame runs between the click and these checks, so the event and the hiding of both
        // windows must happen within the click itself. An Animals entry reads as the picture's
        // name, the number of PaintStartFrom::Library and "Animals", joined by bars.
        EXPECT_EQ(entered,
                  std::vector<std::string>{item->picName + "|" + std::to_string(c.startFrom) + "|" +
                                           c.category});
        EXPECT_FALSE(page->IsShown());
        EXPECT_FALSE(home->IsShown());
        // Entering the picture must have left a way back; running it has to show the home window
        // and this page again, with its category kept.
        ASSERT_TRUE(Tintwork::HomeRoad::RunBackToWindowHandler());
        Frames(1);
        EXPECT_TRUE(home->IsShown());
        EXPECT_TRUE(page->IsShown());
        EXPECT_EQ(page->picClassName(), c.category);
        // Closes the page so that the next case starts from the home window again.
        page->__OnBackBtnClick();
        Frames(30);
    }
}

TEST_F(CategoryPageTest, MoreOnAGalleryRowOpensItsCategory) {
    Tintwork::Panel_Gallery* gallery = home->panel_Gallery();
    // The cast gives null if the third row is another kind of row, and the assertion then stops
    // the test before the click.
    auto* row = dynamic_cast<Tintwork::CommonPictureList*>(gallery->rows()[2].Get());
    ASSERT_NE(row, nullptr);
    row->__OnBtnMoreClick();
    Frames(30);
    // The button opened the page here, not Open(), so the window is fetched directly. Textures are
    // left unanswered, since only visibility and category are checked.
    auto* page = Game::UI::UIManager::Instance()->GetWindow<Panel_PictureTypeList>(false, false);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsShown());
    EXPECT_EQ(page->picClassName(), row->title());
}

}  // namespace
}  // namespace home_tests
