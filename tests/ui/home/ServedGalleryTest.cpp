// The gallery over a served configuration with themes and packs, every proxy installed as
// start-up installs it: the rows and their cells follow the catalogue, rows enter and leave
// the view at the right scroll positions, the feature row's groups, refresh and marks, the
// cover taps, and the category page of a large category.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "HomeTestSupport.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"
#include "support/ShotsFolder.h"
#include "ui/home/CommonPictureItem.h"
#include "ui/home/CoverRows.h"
#include "ui/home/FeaturePictureList.h"
#include "ui/home/HomeText.h"
#include "ui/home/Panel_Gallery.h"
#include "ui/home/Panel_PictureTypeList.h"
#include "ui/home/PictureItem.h"
#include "ui/home/PictureList.h"

namespace home_tests {
namespace {

using Tintwork::FeaturePictureList;
using Tintwork::FeatureType;
using Tintwork::Panel_Gallery;
using Tintwork::PictureList;

nlohmann::json Picture(int id, const std::string& name, const std::string& cls, int order,
                       const std::string& mark = "") {
    nlohmann::json p = {{"c_id", id},
                        {"c_name", name},
                        {"c_class", cls},
                        {"c_valid_type", "date"},
                        {"c_valid_date", "2026-01-01"},
                        {"c_order", order},
                        {"c_local", 1},
                        {"c_room_number", 100}};
    if (!mark.empty()) {
        p["c_feature"] = mark;
    }
    return p;
}

nlohmann::json Collection(const char* nameKey, int id, const std::string& name, int order,
                          const std::string& pics, const std::string& from, const std::string& to) {
    return {{"c_id", id},
            {nameKey, name},
            {"c_order", order},
            {"c_pic", pics},
            {"c_valid_type", "date"},
            {"c_valid_date", from},
            {"c_end_date", to},
            {"c_title_page", name + "_cover"}};
}

// Two ordinary categories, marked pictures for the feature row, themes and packs (one of
// each out of date), and a category of `bigCount` pictures that no row lists.
std::string ServedConfig(int bigCount = 0) {
    nlohmann::json doc;
    doc["Global"] =
        nlohmann::json::array({{{"c_id", 0}, {"c_data", "20"}},
                               {{"c_id", 1}, {"c_data", "Features,Animals,Flowers,Theme,Packs"}}});
    nlohmann::json pics = nlohmann::json::array();
    pics.push_back(Picture(1, "animal_01", "Animals", 3, "hot"));
    pics.push_back(Picture(2, "animal_02", "Animals", 2));
    pics.push_back(Picture(3, "animal_03", "Animals", 1, "feature"));
    pics.push_back(Picture(4, "flower_01", "Flowers", 2, "feature"));
    pics.push_back(Picture(5, "flower_02", "Flowers", 1, "hot"));
    pics.push_back(Picture(6, "pattern_01", "Patterns", 2));
    pics.push_back(Picture(7, "pattern_02", "Patterns", 1));
    for (int i = 0; i < bigCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "big_%03d", i);
        pics.push_back(Picture(100 + i, name, "Big", bigCount - i));
    }
    doc["Picture"] = pics;
    doc["PicTheme_2"] = nlohmann::json::array(
        {Collection("c_theme", 1, "Garden", 1, "flower_01|flower_02", "2026-01-01", "2027-12-31"),
         Collection("c_theme", 2, "Zoo", 5, "animal_02|animal_03", "2026-01-01", "2027-12-31"),
         Collection("c_theme", 3, "Winter", 9, "animal_01", "2025-01-01", "2025-03-01")});
    doc["PicPacks"] = nlohmann::json::array(
        {Collection("c_packs", 1, "Tiles", 2, "pattern_01|pattern_02", "2026-01-01", "2027-12-31"),
         Collection("c_packs", 2, "Mixed", 1, "animal_01|pattern_02", "2026-01-01", "2027-12-31"),
         Collection("c_packs", 3, "Later", 3, "animal_02", "2027-06-01", "2027-12-31")});
    return doc.dump();
}

class ServedGalleryTest : public HomeTest {
protected:
    void TearDown() override {
        Tintwork::UIResponse_KW::IsCanClickPicItem = true;
        HomeTest::TearDown();
    }
    // The home window over the served configuration; with `featureLoaded` the feature list
    // has arrived before the window opens.
    Panel_Gallery* OpenGallery(bool featureLoaded, int bigCount = 0) {
        ScriptTextures();
        LoadServedData(ServedConfig(bigCount));
        if (featureLoaded) {
            Tintwork::DynamicDataHelper::LoadWebFeaturePictureData(nullptr);
        }
        Tintwork::Panel_MainView* home = OpenHome();
        EXPECT_NE(home, nullptr);
        AnswerTextures();
        Frames(1);
        return home != nullptr ? home->panel_Gallery() : nullptr;
    }
    template <class RowT>
    static RowT* Row(Panel_Gallery* page) {
        for (const auto& ref : page->rows()) {
            if (auto* row = dynamic_cast<RowT*>(ref.Get())) {
                return row;
            }
        }
        return nullptr;
    }
    // What each cell of a row's strip shows: a picture id, a pack or theme name, or "" for a
    // blank cell.
    static std::vector<std::string> Shown(PictureList* row) {
        std::vector<std::string> out;
        Game::UI::CircleView* strip = row->circleView.Get();
        for (int i = 0; i < strip->childCount(); ++i) {
            engine::GameObject* go = strip->ChildAt(i)->gameObject();
            if (auto* pack = go->GetComponent<Tintwork::PackPictureItem>()) {
                out.push_back(pack->packClass() ? pack->packClass()->name : "");
            } else if (auto* theme = go->GetComponent<Tintwork::ThemePictureItem>()) {
                out.push_back(theme->themeClass() ? theme->themeClass()->name : "");
            } else if (auto* cell = go->GetComponent<Tintwork::CommonPictureItem>()) {
                out.push_back(cell->picData() ? cell->picData()->nameID : "");
            }
        }
        return out;
    }
    static void Shot(const std::string& name) {
        EXPECT_TRUE(engine::Screenshot::CaptureToPng(
            (testing_support::ShotsDir() / (name + ".png")).string()));
    }
    static std::vector<std::string> Ids(
        const std::vector<std::shared_ptr<Tintwork::PictureData>>& pictures) {
        std::vector<std::string> ids;
        for (const auto& p : pictures) {
            ids.push_back(p ? p->nameID : "");
        }
        return ids;
    }
};

TEST_F(ServedGalleryTest, RowsAndCellsFollowTheServedCatalogueWithItsThemesAndPacks) {
    Panel_Gallery* page = OpenGallery(true);
    ASSERT_NE(page, nullptr);
    struct RowCase {
        const char* title;
        const char* kind;
        std::vector<std::string> cells;  // in strip order; the feature row's as a set
    };
    const std::vector<RowCase> want = {
        {"Features", "feature", {"animal_01", "animal_03", "flower_01", "flower_02"}},
        {"Animals", "common", {"animal_01", "animal_02", "animal_03"}},
        {"Flowers", "common", {"flower_01", "flower_02"}},
        // By order, highest first; "Winter" and "Later" are out of their dates.
        {"Theme", "theme", {"Zoo", "Garden"}},
        {"Packs", "pack", {"Tiles", "Mixed"}},
    };
    ASSERT_EQ(page->rows().size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        PictureList* row = page->rows()[i].Get();
        SCOPED_TRACE(want[i].title);
        EXPECT_EQ(row->title(), want[i].title);
        const std::string kind = dynamic_cast<FeaturePictureList*>(row)            ? "feature"
                                 : dynamic_cast<Tintwork::CommonPictureList*>(row) ? "common"
                                 : dynamic_cast<Tintwork::ThemePictureList*>(row)  ? "theme"
                                 : dynamic_cast<Tintwork::PackPictureList*>(row)   ? "pack"
                                                                                   : "?";
        EXPECT_EQ(kind, want[i].kind);
        std::vector<std::string> shown = Shown(row);
        if (kind == "feature") {
            std::sort(shown.begin(), shown.end());
        }
        EXPECT_EQ(shown, want[i].cells);
    }
    // A theme cover names its theme; each pack and theme lists its pictures as a category.
    auto* theme = Row<Tintwork::ThemePictureList>(page);
    auto* themeCell =
        theme->circleView->ChildAt(0)->gameObject()->GetComponent<Tintwork::ThemePictureItem>();
    EXPECT_EQ(themeCell->lb_themeName->text(), "Zoo");
    struct Collection {
        const char* name;
        std::vector<std::string> pictures;
    };
    // Screenshots: the top of the gallery with the feature row, then the theme and pack rows.
    for (int i = 0; i < 4; ++i) {
        Frames(2);
        AnswerTextures();
    }
    Shot("gallery_served");
    engine::RectTransform* content = page->scrollView->content();
    content->SetAnchoredPosition(
        {0, -page->rows()[3]->rectTransform()->anchoredPosition().y - 300.0f});
    for (int i = 0; i < 4; ++i) {
        Frames(2);
        AnswerTextures();
    }
    Shot("gallery_theme_and_pack_rows");
    for (const Collection& c : {Collection{"Zoo", {"animal_02", "animal_03"}},
                                Collection{"Tiles", {"pattern_01", "pattern_02"}},
                                Collection{"Mixed", {"animal_01", "pattern_02"}}}) {
        SCOPED_TRACE(c.name);
        const auto pictures = Tintwork::DataHelper::GetPicDatas(c.name);
        ASSERT_TRUE(pictures.has_value());
        EXPECT_EQ(Ids(*pictures), c.pictures);
    }
}

TEST_F(ServedGalleryTest, ARowEntersAndLeavesTheViewAtItsScrollPositions) {
    Panel_Gallery* page = OpenGallery(true);
    ASSERT_EQ(page->rows().size(), 5u);
    EXPECT_FLOAT_EQ(Panel_Gallery::CanvasHeight(), static_cast<float>(kH));
    PictureList* row = page->rows()[3].Get();  // the theme row, well below the first screen
    const float y = row->rectTransform()->anchoredPosition().y;
    const float h = row->rectTransform()->size().y;
    engine::RectTransform* content = page->scrollView->content();
    // In view while its bottom is at or above -175 - 1152 and its top at or below -34.
    struct Case {
        float contentY;
        bool inView;
    };
    const float enter = -175.0f - kH + h - y;  // its bottom exactly on the lower edge
    const float leave = -34.0f - y;            // its top exactly on the upper edge
    const Case cases[] = {
        {enter - 1.0f, false}, {enter, true},         {(enter + leave) / 2, true},
        {leave, true},         {leave + 1.0f, false}, {enter, true},
    };
    float last = content->anchoredPosition().y;
    int titleRuns = 0;
    bool wasInView = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentY);
        content->SetAnchoredPosition({content->anchoredPosition().x, c.contentY});
        // Every step is at least the 2-unit move that counts.
        page->__OnValueChanged({0, last}, {0, last + 10});
        last += 10;
        EXPECT_EQ(row->isView(), c.inView);
        titleRuns += c.inView && !wasInView ? 1 : 0;
        wasInView = c.inView;
    }
    EXPECT_EQ(titleRuns, 2) << "it entered twice";
}

TEST_F(ServedGalleryTest, BeforeTheFeatureListTheStripHasSixBlankPlacesAndRefreshDoesNothing) {
    Panel_Gallery* page = OpenGallery(false);
    auto* row = Row<FeaturePictureList>(page);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->circleView->capacity(), 6);
    EXPECT_FALSE(row->isCanClickBtn());
    for (const std::string& shown : Shown(row)) {
        EXPECT_EQ(shown, "");
    }
    row->__OnBtnMoreClick();
    EXPECT_FALSE(row->isPlayingChangeAni());
    EXPECT_TRUE(Tintwork::UIResponse_KW::IsCanClickPicItem);

    // The list arrives: the strip shows the current group and the button works.
    Tintwork::DynamicDataHelper::LoadWebFeaturePictureData(nullptr);
    AnswerTextures();
    Frames(1);
    const auto group = Tintwork::DynamicDataHelper::GetCurGroupFeaturePicDatas();
    ASSERT_TRUE(group.has_value());
    ASSERT_FALSE(group->empty());
    EXPECT_EQ(row->circleView->capacity(), static_cast<int>(group->size()));
    const std::vector<std::string> want = Ids(*group);
    const std::vector<std::string> shown = Shown(row);
    ASSERT_LE(shown.size(), want.size());
    EXPECT_EQ(shown, std::vector<std::string>(want.begin(), want.begin() + shown.size()));
    EXPECT_TRUE(row->isCanClickBtn());
    // A second arrival finds no subscription left: nothing changes.
    Tintwork::DataHelper::SetPicClassLoadStatus(true, "Features");
    EXPECT_EQ(Shown(row), shown);
}

TEST_F(ServedGalleryTest, RefreshFadesTheStripOutSwapsTheGroupAndRefusesTapsMeanwhile) {
    Panel_Gallery* page = OpenGallery(true);
    auto* row = Row<FeaturePictureList>(page);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->isCanClickBtn());
    engine::CanvasGroup* fade = row->contentCanvas();
    ASSERT_NE(fade, nullptr);
    // Scrolled along: the new group still starts at the strip's first place.
    row->circleView->content()->SetAnchoredPosition({-300, 0});

    row->__OnBtnMoreClick();
    EXPECT_TRUE(row->isPlayingChangeAni());
    EXPECT_FALSE(Tintwork::UIResponse_KW::IsCanClickPicItem);
    // Another tap while it runs does not start a second change.
    Frames(15);
    const float midFade = fade->alpha();
    EXPECT_GT(midFade, 0.0f);
    EXPECT_LT(midFade, 1.0f);
    row->__OnBtnMoreClick();

    // A thumbnail of another row refuses its tap while the change runs.
    std::vector<std::string> entered;
    const auto sub = Tintwork::UIResponse::onEnterTintwork.Add(
        [&](Tintwork::EnterTintworkArgs& e) { entered.push_back(e.nameId); });
    auto* animals = dynamic_cast<Tintwork::CommonPictureList*>(page->rows()[1].Get());
    ASSERT_NE(animals, nullptr);
    animals->items()[0]->OnPicItemClick(animals->items()[0]->picItem());
    EXPECT_TRUE(entered.empty());

    Frames(20);  // past 0.5 s: faded out, the next group in
    const auto next = Tintwork::DynamicDataHelper::GetCurGroupFeaturePicDatas();
    ASSERT_TRUE(next.has_value());
    const std::vector<std::string> want = Ids(*next);
    const std::vector<std::string> shown = Shown(row);
    EXPECT_EQ(shown, std::vector<std::string>(want.begin(),
                                              want.begin() + std::min(want.size(), shown.size())));
    EXPECT_EQ(row->circleView->firstChildLogicIndex(), 0);
    EXPECT_TRUE(row->isPlayingChangeAni());

    Frames(35);  // faded back in
    EXPECT_FLOAT_EQ(fade->alpha(), 1.0f);
    EXPECT_FALSE(row->isPlayingChangeAni());
    EXPECT_TRUE(Tintwork::UIResponse_KW::IsCanClickPicItem);
    Tintwork::UIResponse::onEnterTintwork.Remove(sub);
}

TEST_F(ServedGalleryTest, MarksShowTheirImagesAndASingleMarkItsColouredText) {
    Panel_Gallery* page = OpenGallery(true);
    auto* row = Row<FeaturePictureList>(page);
    ASSERT_NE(row, nullptr);
    Tintwork::FeaturePictureItem* cell = row->cells().at(0);
    Tintwork::FeatureItem* marks = cell->featureItem.Get();
    ASSERT_NE(marks, nullptr);
    Tintwork::PictureItem* thumb = cell->picItem();
    const auto picture = cell->picData();
    ASSERT_NE(picture, nullptr);
    const engine::Vector2 origin = marks->orginPos();
    struct Case {
        std::vector<FeatureType> types;
        bool themeTag;
        bool feature, hot, like;
        const char* text;  // nullptr: no text
        float shift;
    };
    const Case cases[] = {
        {{FeatureType::hot}, false, false, true, false, "Hot", 0},
        {{FeatureType::feature}, false, true, false, false, "Feature", 0},
        {{FeatureType::like}, false, false, false, true, "You may like", 0},
        {{FeatureType::hot, FeatureType::like}, false, false, true, true, nullptr, 0},
        {{FeatureType::feature}, true, true, false, false, nullptr, 75},
        {{FeatureType::End}, false, false, false, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.types.size() << " marks, theme tag " << c.themeTag);
        picture->feature = c.types;
        cell->RefreshData(cell->logicIndex(), Tintwork::UIPictureData(picture, "Features"));
        AnswerTextures();
        // The theme tag shows when the picture belongs to the interface theme; here it is set
        // by hand and the load's end is replayed.
        thumb->uiTheamTag->gameObject()->SetActive(c.themeTag);
        thumb->finishPicLoadHandle(true);
        Frames(2);
        EXPECT_EQ(marks->img_feature->gameObject()->activeSelf(), c.feature);
        EXPECT_EQ(marks->img_hot->gameObject()->activeSelf(), c.hot);
        EXPECT_EQ(marks->img_like->gameObject()->activeSelf(), c.like);
        EXPECT_EQ(marks->lb_feature->gameObject()->activeSelf(), c.text != nullptr);
        EXPECT_EQ(marks->img_textBg->gameObject()->activeSelf(), c.text != nullptr);
        if (c.text != nullptr) {
            EXPECT_EQ(marks->lb_feature->text(), Tintwork::HomeText(c.text));
            // The background reaches past the label's end.
            auto* bg = dynamic_cast<engine::RectTransform*>(marks->img_textBg->transform());
            auto* label = dynamic_cast<engine::RectTransform*>(marks->lb_feature->transform());
            EXPECT_NEAR(bg->width(),
                        label->anchoredPosition().x + marks->lb_feature->preferredWidth() + 20,
                        0.5f);
        }
        auto* rt = dynamic_cast<engine::RectTransform*>(marks->transform());
        EXPECT_FLOAT_EQ(rt->anchoredPosition().x, origin.x + c.shift);
        EXPECT_FALSE(thumb->tagNew->gameObject()->activeSelf()) << "feature cells show no new tag";
    }
    // A failed load leaves the marks hidden.
    picture->feature = {FeatureType::hot};
    cell->RefreshData(cell->logicIndex(), Tintwork::UIPictureData(picture, "Features"));
    thumb->finishPicLoadHandle(false);
    EXPECT_FALSE(marks->img_hot->gameObject()->activeSelf());
}

TEST_F(ServedGalleryTest, CoverTapsOpenOnePageAndReportTheNewTagOnce) {
    Panel_Gallery* page = OpenGallery(true);
    auto* packs = Row<Tintwork::PackPictureList>(page);
    ASSERT_NE(packs, nullptr);
    auto* cell =
        packs->circleView->ChildAt(0)->gameObject()->GetComponent<Tintwork::PackPictureItem>();
    std::vector<std::pair<std::string, bool>> taps;
    const auto sub = Tintwork::UIResponse::onPackItemClick.Add(
        [&](Tintwork::PackItemClickArgs& a) { taps.emplace_back(a.packName, a.tagNewActive); });
    const bool wasNew = cell->tagNew->activeSelf();
    cell->__OnBtnClick();
    cell->__OnBtnClick();  // within the 0.5 s cool-down
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], std::make_pair(std::string("Tiles"), wasNew));
    Frames(30);
    auto* category =
        Game::UI::UIManager::Instance()->GetWindow<Tintwork::Panel_PictureTypeList>(false, false);
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->lb_title->text(), "Tiles");
    // Seen once: the tag is gone at the next redraw.
    cell->Refresh();
    EXPECT_FALSE(cell->tagNew->activeSelf());
    Tintwork::UIResponse::onPackItemClick.Remove(sub);
}

TEST_F(ServedGalleryTest, TheCategoryPageOfTwoHundredPicturesShowsThemInOrder) {
    OpenGallery(true, 200);
    Tintwork::Panel_PictureTypeList::Show_PictureTypeListPanel("Big", true);
    Frames(30);
    AnswerTextures();
    Frames(1);
    auto* category =
        Game::UI::UIManager::Instance()->GetWindow<Tintwork::Panel_PictureTypeList>(false, false);
    ASSERT_NE(category, nullptr);
    Game::UI::GridView* grid = category->gridView.Get();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCapacity(), 200);
    EXPECT_EQ(grid->Column(), 2);
    // The cells on screen show the category from its first picture, in its order (highest
    // order first); far fewer cells than pictures, recycled while the grid scrolls.
    auto shown = [grid] {
        std::vector<std::string> ids;
        for (int i = 0; i < grid->childCount(); ++i) {
            engine::GameObject* go = grid->ChildAt(i)->gameObject();
            if (go->activeSelf()) {
                ids.push_back(go->GetComponent<Tintwork::PictureItem>()->picName);
            }
        }
        return ids;
    };
    const std::vector<std::string> first = shown();
    ASSERT_GE(first.size(), 4u);
    EXPECT_LT(first.size(), 40u);
    for (size_t i = 0; i < first.size(); ++i) {
        char want[32];
        std::snprintf(want, sizeof(want), "big_%03zu", i);
        EXPECT_EQ(first[i], want);
    }
    Shot("category_page_200");
    grid->JumpToIndex(198);
    Frames(2);
    AnswerTextures();
    Frames(1);
    const std::vector<std::string> end = shown();
    EXPECT_NE(std::find(end.begin(), end.end(), "big_199"), end.end());
    EXPECT_EQ(std::find(end.begin(), end.end(), "big_000"), end.end());
}

}  // namespace
}  // namespace home_tests
