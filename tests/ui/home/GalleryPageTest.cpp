// The gallery page over the packaged catalogue: one row per category in catalogue order, rows
// coming into view, the pull-down tip, the "more" button and the reload without the feature
// row.
#include <gtest/gtest.h>

#include "HomeTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"
#include "runtime/ResourceManager.h"
#include "ui/home/CommonPictureItem.h"
#include "ui/home/CoverRows.h"
#include "ui/home/Panel_Gallery.h"
#include "ui/home/Panel_PictureTypeList.h"
#include "ui/home/PictureItem.h"
#include "ui/home/PictureList.h"
#include "ui/home/PrefabManager.h"

namespace home_tests {
namespace {

using Tintwork::CommonPictureList;
using Tintwork::Panel_Gallery;
using Tintwork::PictureList;

class GalleryPageTest : public HomeTest {
protected:
    Panel_Gallery* OpenGallery() {
        // The scripted loader goes in before the window opens, so the thumbnail loads that opening
        // starts wait in the queue. They are answered in one go, and one more frame lets the page
        // take them in.
        ScriptTextures();
        LoadData({});
        Tintwork::Panel_MainView* home = OpenHome();
        // A fatal assertion cannot be used in a function that returns a value, so a missing window
        // is recorded here and comes back as null for the caller to check.
        EXPECT_NE(home, nullptr);
        AnswerTextures();
        Frames(1);
        return home != nullptr ? home->panel_Gallery() : nullptr;
    }
    static engine::RectTransform* Content(Panel_Gallery* page) {
        return page->scrollView->content();
    }
    // Moves the list without a drag and keeps its x. A negative y is a list pulled down past its
    // top, a positive one a list scrolled on.
    static void SetContentY(Panel_Gallery* page, float y) {
        engine::RectTransform* c = Content(page);
        c->SetAnchoredPosition({c->anchoredPosition().x, y});
    }
};

TEST_F(GalleryPageTest, OneRowPerCategoryInCatalogueOrderWithItsPictures) {
    Panel_Gallery* page = OpenGallery();
    ASSERT_NE(page, nullptr);
    std::vector<std::string> want;
    for (const Tintwork::PictureClass& c : *Tintwork::DataHelper::GetAllPicClass()) {
        want.push_back(c.name);
    }
    ASSERT_FALSE(want.empty());
    std::vector<std::string> titles;
    for (const auto& ref : page->rows()) {
        titles.push_back(ref->title());
    }
    EXPECT_EQ(titles, want);
    // An ordinary row's cells show its category's first pictures, in order.
    for (const auto& ref : page->rows()) {
        // Rows come in several kinds, and the cast gives null for those that are not common rows.
        auto* row = dynamic_cast<CommonPictureList*>(ref.Get());
        if (row == nullptr || row->title() != "Animals") {
            continue;
        }
        const auto pictures = Tintwork::DataHelper::GetPicDatas(row->title());
        if (!pictures || pictures->empty()) {
            continue;
        }
        // Without this check a row with no cells would skip the loop below and pass unchecked.
        ASSERT_FALSE(row->items().empty());
        for (size_t i = 0; i < row->items().size(); ++i) {
            EXPECT_EQ(row->items()[i]->picItem()->picName, (*pictures)[i]->nameID);
            EXPECT_EQ(row->items()[i]->picUIClassName(), "Animals");
        }
    }
}

TEST_F(GalleryPageTest, RowsComeIntoViewOnSteadyMovesAndReplayWhenTheyReEnter) {
    Panel_Gallery* page = OpenGallery();
    ASSERT_GE(page->rows().size(), 4u);
    PictureList* first = page->rows()[0].Get();
    PictureList* last = page->rows().back().Get();
    const float firstY = first->rectTransform()->anchoredPosition().y;

    // A move under 2 units changes no row.
    page->__OnValueChanged({0, 0}, {0, 1.5f});
    EXPECT_FALSE(first->isView());

    // The first row sits just under the header: in view; the last one far below: not.
    page->__OnValueChanged({0, 0}, {0, 3});
    EXPECT_TRUE(first->isView());
    EXPECT_FALSE(last->isView());

    // Its top within 34 units of the frame's top: out of view again.
    SetContentY(page, -firstY - 33.0f);
    page->__OnValueChanged({0, 0}, {0, 10});
    EXPECT_FALSE(first->isView());
    SetContentY(page, -firstY - 34.0f);
    page->__OnValueChanged({0, 0}, {0, 20});
    EXPECT_TRUE(first->isView());
}

TEST_F(GalleryPageTest, PullingDownAt140ShowsOneTipUntilItsAnimationEnds) {
    Panel_Gallery* page = OpenGallery();
    struct Case {
        float y;
        bool shows;
    };
    // The case just short of the limit runs first, because the second one leaves the tip showing
    // and the steps below build on that. -140 itself counts as pulled far enough.
    for (const Case& c : {Case{-139.9f, false}, Case{-140.0f, true}}) {
        SCOPED_TRACE(c.y);
        SetContentY(page, c.y);
        page->__OnScrollEnd();
        EXPECT_EQ(page->isTipShowing(), c.shows);
        EXPECT_EQ(page->m_tipSwitchObj->activeSelf(), c.shows);
    }
    const std::string text = page->lb_tip->text();
    EXPECT_FALSE(text.empty());
    // The page may pick any of its texts, so the test asks just that the shown one is in the list.
    bool known = false;
    for (const char* t : Panel_Gallery::tipText()) {
        known = known || text == t;
    }
    EXPECT_TRUE(known) << text;

    // A second pull while it shows keeps the text; the list stays pulled down meanwhile.
    for (int i = 0; i < 20; ++i) {
        page->lb_tip->SetText(text);
        SetContentY(page, -150);
        page->__OnScrollEnd();
        EXPECT_EQ(page->lb_tip->text(), text);
    }
    page->__OnValueChanged({0, -130}, {0, -100});
    EXPECT_FALSE(page->scrollView->enabled()) << "frozen while the tip plays";

    // The scroll-back point brings the list to the top in 0.2 s; the end resets the tip.
    SetContentY(page, -100);
    // The test calls the animation's two callbacks itself, in playing order. Six frames catch the
    // move part way, and ten more take it past its end.
    page->OnTipScrollback();
    Frames(6);
    EXPECT_LT(Content(page)->anchoredPosition().y, 0.0f);
    Frames(10);
    EXPECT_NEAR(Content(page)->anchoredPosition().y, 0.0f, 0.01f);
    // This call hides the tip and lets the list scroll again; until then the list stays frozen.
    page->OnTipAnimationEnd();
    EXPECT_FALSE(page->isTipShowing());
    EXPECT_FALSE(page->m_tipSwitchObj->activeSelf());
    EXPECT_TRUE(page->scrollView->enabled());
}

TEST_F(GalleryPageTest, MoreOpensTheCategoryOnceWithinTheCoolDown) {
    Panel_Gallery* page = OpenGallery();
    std::vector<std::string> clicked;
    const auto sub = Tintwork::UIResponse_KW::onPicClassItemClick.Add(
        [&](Tintwork::PicClassItemClickArgs& a) { clicked.push_back(a.picClassName); });
    auto* row = dynamic_cast<CommonPictureList*>(page->rows()[2].Get());
    ASSERT_NE(row, nullptr);
    // Both clicks fall in the same frame, so the second is inside the cool-down and must not raise
    // the event again.
    row->__OnBtnMoreClick();
    row->__OnBtnMoreClick();
    EXPECT_EQ(clicked, std::vector<std::string>{row->title()});
    Frames(35);  // past the 0.5 s cool-down
    row->__OnBtnMoreClick();
    EXPECT_EQ(clicked.size(), 2u);
    // The handler holds clicked by reference while the event is static, so it has to come off
    // before clicked goes out of scope.
    Tintwork::UIResponse_KW::onPicClassItemClick.Remove(sub);
}

TEST_F(GalleryPageTest, ReloadWithoutFeatureKeepsOnlyTheFeatureRowsCells) {
    Panel_Gallery* page = OpenGallery();
    const std::string feature = Tintwork::DynamicDataHelper::GetSpecialClassName();
    // The first cell object of each row's strip (a reload replaces the cells).
    auto firstCell = [](PictureList* row) -> engine::GameObject* {
        Game::UI::CircleView* strip = row->circleView.Get();
        return strip != nullptr && strip->childCount() > 0 ? strip->ChildAt(0)->gameObject()
                                                           : nullptr;
    };
    std::vector<engine::GameObject*> before;
    bool hasFeature = false;
    for (const auto& ref : page->rows()) {
        hasFeature = hasFeature || ref->title() == feature;
        before.push_back(firstCell(ref.Get()));
    }
    // With no feature row the comparison below would test just the replaced cells and miss the
    // half about keeping them.
    ASSERT_TRUE(hasFeature) << "the packaged catalogue has a feature row";
    page->ReLoadDataWithOutFeature();
    AnswerTextures();
    Frames(1);
    for (size_t i = 0; i < page->rows().size(); ++i) {
        PictureList* row = page->rows()[i].Get();
        // A row that had no cell before the reload has nothing to compare.
        if (before[i] == nullptr) {
            continue;
        }
        SCOPED_TRACE(row->title());
        // This checks both directions at once: the feature row must still have the same cell
        // object, and a row with another title must have a different one.
        EXPECT_EQ(firstCell(row) == before[i], row->title() == feature);
    }
}

TEST_F(GalleryPageTest, ThemeAndPacksGetTheirOwnRowKindWhateverTheirPlace) {
    // The page itself is not used here; opening it brings up the home window and its data before
    // the templates are looked up.
    OpenGallery();
    Tintwork::PrefabManager* prefabs = Tintwork::PrefabManager::Instance();
    struct Case {
        const char* category;
        const char* row;
    };
    // The empty name stands for a category without a row kind of its own and falls back to the
    // common row.
    const Case cases[] = {
        {"Theme", "Row_ThemePicList"},      {"Packs", "Row_PacksPicList"},
        {"Features", "Row_FeaturePicList"}, {"Animals", "Row_CommonPicList"},
        {"", "Row_CommonPicList"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        const std::string path = prefabs->GetPictureListPrefab(c.category);
        // Compares the last part of the path. Without a slash, npos + 1 wraps to 0 and the whole
        // path is compared.
        EXPECT_EQ(path.substr(path.find_last_of('/') + 1), c.row);
        engine::GameObject* prefab =
            Game::ResourceManager::Instance()->Load<engine::GameObject>(path);
        ASSERT_NE(prefab, nullptr) << "the row template loads";
        EXPECT_NE(prefab->GetComponent<PictureList>(), nullptr);
    }
}

}  // namespace
}  // namespace home_tests
