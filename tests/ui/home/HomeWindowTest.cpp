// The home window with the shipped templates: the tabs and their pages, my works against the
// player's save, and the road of a tapped thumbnail to the hub.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "HomeTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "ui/framework/UIWindowRegistry.h"
#include "ui/home/CommonPictureItem.h"
#include "ui/home/EffectButton.h"
#include "ui/home/Panel_Gallery.h"
#include "ui/home/Panel_MyPainted.h"
#include "ui/home/Panel_PictureTypeList.h"
#include "ui/home/PictureItem.h"

namespace home_tests {
namespace {

using Tintwork::EffectButton;
using Tintwork::MyPaintedPictureItem;
using Tintwork::Panel_MainView;
using Tintwork::PictureItem;
using Tintwork::UIResponse;
using Tintwork::UIResponse_KW;

// Stands in for the picture detail popup: remembers what it was shown with.
class FakeDetail : public Game::UI::BaseWindow {
public:
    // The list is static, so it outlives each popup instance the window manager makes;
    // RegisterFakeDetail empties it. An entry reads "index|come|picClassName", for example
    // "animal_01|mine|myPaint".
    static inline std::vector<std::string> shown;

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& p) override {
        p.windowType = Game::UI::UIWindowType::Popup;
    }
    void OnBeforeShow(const Game::UI::UIWindowContextDataPtr& d) override {
        // A null context and a null value both come out as "-", so a key the caller left out shows
        // up in a failed comparison instead of crashing the test.
        auto get = [&d](const char* key) {
            const std::string* v = d ? d->Value<std::string>(key) : nullptr;
            return v ? *v : std::string("-");
        };
        shown.push_back(get("index") + "|" + get("come") + "|" + get("picClassName"));
    }
};

// Describes the fake with a template that exists, then renames it to "Panel_Detail1", so whoever
// opens the detail by that name gets the fake. It must run before the first tap of a test.
void RegisterFakeDetail() {
    Game::UI::UIWindowClass c = Game::UI::UIWindowRegistry::Describe<FakeDetail>(
        "UI/Prefabs/Panel_Tips");  // any plain template
    c.name = "Panel_Detail1";
    Game::UI::UIWindowRegistry::Add(c);
    FakeDetail::shown.clear();
}

// Collects the active cells in the grid's child order, which the tests read as the shown order.
// Inactive children are passed over, so a hidden cell counts as absent. The pointers are borrowed
// from the live page; fetch them again after the page has been shown anew.
std::vector<MyPaintedPictureItem*> Cells(Tintwork::Panel_MyPainted* page) {
    std::vector<MyPaintedPictureItem*> cells;
    Game::UI::GridView* grid = page->gridView.Get();
    for (int i = 0; i < grid->childCount(); ++i) {
        engine::GameObject* go = grid->ChildAt(i)->gameObject();
        if (go->activeSelf()) {
            cells.push_back(go->GetComponent<MyPaintedPictureItem>());
        }
    }
    return cells;
}

// Reads the names through Cells, so it has the same order and the same rule about hidden cells. An
// empty result means that no cell is active.
std::vector<std::string> Names(Tintwork::Panel_MyPainted* page) {
    std::vector<std::string> names;
    for (MyPaintedPictureItem* cell : Cells(page)) {
        names.push_back(cell->picItem()->picName);
    }
    return names;
}

// Writes down the hub events as strings, so a test can compare the whole history at once and
// notice an extra event as well as a missing one. The handlers hold this object's address, so keep
// it as a plain local and do not copy or move it.
struct Recorder {
    std::vector<std::string> entered;
    std::vector<std::string> painted;
    std::vector<int> menus;
    engine::HandlerId a = 0, b = 0, c = 0;
    Recorder() {
        // The start value is written as its number and the advertisement flag as a word: a picture
        // started from my works gives "animal_01|3|myPaint|ad".
        a = UIResponse::onEnterTintwork.Add([this](Tintwork::EnterTintworkArgs& e) {
            entered.push_back(e.nameId + "|" + std::to_string(static_cast<int>(e.paintStartFrom)) +
                              "|" + e.picClassName + "|" +
                              (e.canShowInterstitialAD ? "ad" : "noad"));
        });
        b = UIResponse::onClickPainted.Add([this](Tintwork::ClickPaintedArgs& e) {
            painted.push_back(e.nameId + "|" + e.fromViewName);
        });
        c = UIResponse_KW::onBottomMenuClick.Add(
            [this](Tintwork::BottomMenuClickArgs& e) { menus.push_back(e.menuIndex); });
    }
    ~Recorder() {
        // The events are static and outlive the test. Without these removals the next raise would
        // call a handler whose recorder is gone.
        UIResponse::onEnterTintwork.Remove(a);
        UIResponse::onClickPainted.Remove(b);
        UIResponse_KW::onBottomMenuClick.Remove(c);
    }
};

class HomeWindowTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        // Done for each test of this fixture, which also clears the popups recorded by the test
        // before.
        RegisterFakeDetail();
    }
    // Opens home on the my-works page with the given save and its thumbnails loaded. Texture
    // requests are put under the test's control before home opens, so none of them slips past. The
    // first frame lets the cells ask, AnswerTextures replies, and the last frame lets the cells
    // take the result.
    Panel_MainView* OpenMyWorks(const std::vector<MyPictureInfo>& save) {
        ScriptTextures();
        LoadData(save);
        Panel_MainView* home = OpenHome();
        EXPECT_NE(home, nullptr);
        home->ShowMyPaintedWindow();
        Frames(1);
        AnswerTextures();
        Frames(1);
        return home;
    }
    // A press and release on the thumbnail's middle, then `after` seconds.
    void Tap(PictureItem* item, bool drag = false, float after = 0.2f) {
        // The point is taken once, before the press. The drag is measured from it, so it stays
        // right even if the grid moves under the finger.
        const engine::Vector2 p = ScreenPoint(item->rectTransform());
        engine::Input::InjectFingerDown(0, p);
        Frames(1);
        if (drag) {
            for (int i = 1; i <= 6; ++i) {
                // Six steps of 20 units, one per frame, carry the finger 120 units along y. The
                // release below uses the same end point, so it adds no jump of its own.
                engine::Input::InjectFingerMove(0, {p.x, p.y + 20.0f * static_cast<float>(i)});
                Frames(1);
            }
            engine::Input::InjectFingerUp(0, {p.x, p.y + 120});
        } else {
            engine::Input::InjectFingerUp(0, p);
        }
        Frames(1);
        // Time is counted at 60 frames a second: the default 0.2 s is 12 frames and 0.15 s is 9,
        // on top of the one frame that handles the release.
        Frames(static_cast<int>(after * 60));
    }
};

TEST_F(HomeWindowTest, MyWorksListsEverySavedPictureNewestFirstWithProgressAndBorders) {
    // File order is not the shown order: the newest save (finish or first save) comes first,
    // daily pictures among the others.
    Panel_MainView* home =
        OpenMyWorks({Saved("animal_01", 0.5f, false, 1000), Saved("animal_02", 1.0f, true, 500),
                     Saved("daily_01", 1.0f, true, 3000), Saved("flower_01", 0.999f, false, 2000)});
    Tintwork::Panel_MyPainted* page = home->panel_MyPainted();
    ASSERT_NE(page, nullptr);
    // The last argument of each save decides the order: 3000, 2000, 1000, 500. None of the four
    // stands at its place in the input by accident of a sorted list, so an unsorted page would
    // fail here.
    EXPECT_EQ(Names(page),
              (std::vector<std::string>{"daily_01", "flower_01", "animal_01", "animal_02"}));
    struct Want {
        const char* badge;  // none: no progress badge
        bool border;
    };
    // One row per cell in the shown order. Progress 0.999 must read "99%", so the number is cut
    // and not rounded up to a false 100. The two pictures saved with true have a border in place
    // of the badge.
    const Want want[] = {{nullptr, true}, {"99%", false}, {"50%", false}, {nullptr, true}};
    const auto cells = Cells(page);
    // Stops the test on a wrong count, since the loop below indexes the wanted rows by cell.
    ASSERT_EQ(cells.size(), 4u);
    for (size_t i = 0; i < cells.size(); ++i) {
        PictureItem* item = cells[i]->picItem();
        SCOPED_TRACE(item->picName);
        EXPECT_EQ(item->progress->gameObject()->activeSelf(), want[i].badge != nullptr);
        if (want[i].badge != nullptr) {
            EXPECT_EQ(item->lb_progress->text(), want[i].badge);
        }
        EXPECT_EQ(cells[i]->border->activeSelf(), want[i].border);
        EXPECT_FALSE(item->IsLoading());
    }
    EXPECT_FALSE(page->tip->activeSelf());
}

TEST_F(HomeWindowTest, ADeletedPictureLeavesTheListAtItsNextShowAndTheLastOneLeavesTheTip) {
    Panel_MainView* home =
        OpenMyWorks({Saved("animal_01", 0.3f, false, 1000), Saved("flower_01", 0.6f, false, 2000)});
    Tintwork::Panel_MyPainted* page = home->panel_MyPainted();
    ASSERT_EQ(Names(page), (std::vector<std::string>{"flower_01", "animal_01"}));
    Game::UI::UIManager* ui = Game::UI::UIManager::Instance();

    // Deletes only the save record. The page builds its list when it is shown, so both names are
    // still there until the hide and show below.
    Tintwork::DataHelper::DeletePicSaveData("flower_01");
    EXPECT_EQ(Names(page).size(), 2u) << "nothing changes while the page stays shown";
    ui->HideWindow<Panel_MainView>(false);
    ui->ShowWindow<Panel_MainView>(false);
    Frames(1);
    AnswerTextures();
    // The surviving picture is the older one, which shows that the right cell went and not just
    // the last in the grid.
    EXPECT_EQ(Names(page), std::vector<std::string>{"animal_01"});
    EXPECT_FALSE(page->tip->activeSelf());

    Tintwork::DataHelper::DeletePicSaveData("animal_01");
    ui->HideWindow<Panel_MainView>(false);
    ui->ShowWindow<Panel_MainView>(false);
    Frames(1);
    // An empty list is the case where old cells could remain active under the tip, so the names
    // are checked along with the tip itself.
    EXPECT_TRUE(Names(page).empty()) << "no cell of a deleted picture stays behind the tip";
    EXPECT_TRUE(page->tip->activeSelf());
}

TEST_F(HomeWindowTest, ATapOpensTheDetailOfASavedPictureAfterTheReleaseAndADragDoesNothing) {
    // Subscribed before home opens, so the check that nothing was entered covers the whole test.
    Recorder rec;
    Panel_MainView* home = OpenMyWorks({Saved("animal_01", 0.3f, false, 1000)});
    PictureItem* item = Cells(home->panel_MyPainted())[0]->picItem();

    // Press, drag the grid, release: nothing fires, the thumbnail is back at full size.
    Tap(item, /*drag=*/true, 0.15f);
    EXPECT_TRUE(FakeDetail::shown.empty());
    EXPECT_FLOAT_EQ(item->rootObj->localScale().x, 1.0f);
    // Clears any cool-down, so the press that follows is judged by itself and not by the time
    // since the drag.
    Tintwork::DataHelper::ResetClickCoolDownForTests();

    // Press: the thumbnail shrinks; nothing fires until 0.1 s after the release.
    const engine::Vector2 p = ScreenPoint(item->rectTransform());
    engine::Input::InjectFingerDown(0, p);
    // A quarter of a second with the finger held down, long enough for the shrink to 0.9 to
    // settle.
    Frames(15);
    EXPECT_NEAR(item->rootObj->localScale().x, 0.9f, 0.01f);
    engine::Input::InjectFingerUp(0, p);
    // Three frames are 0.05 s, inside the 0.1 s wait. The six frames after the next check bring it
    // to 0.15 s, just past it.
    Frames(3);
    EXPECT_TRUE(FakeDetail::shown.empty()) << "the release tween has not ended yet";
    Frames(6);
    ASSERT_EQ(FakeDetail::shown, std::vector<std::string>{"animal_01|mine|myPaint"});
    EXPECT_EQ(rec.painted, std::vector<std::string>{"animal_01|mine"});
    EXPECT_TRUE(rec.entered.empty());
    // The tapped picture's name is also left in the hub's static field, next to the event and the
    // popup data.
    EXPECT_EQ(UIResponse::_gamePic, "animal_01");
    EXPECT_FALSE(item->gameObject()->activeSelf()) << "the popup took the picture out";
    EXPECT_FALSE(home->IsShown());

    // The back handler brings home back without animation and the cell shows again.
    ASSERT_TRUE(Tintwork::HomeRoad::RunBackToWindowHandler());
    Frames(1);
    EXPECT_TRUE(home->IsShown());
    EXPECT_TRUE(item->gameObject()->activeSelf());
}

TEST_F(HomeWindowTest, ThumbnailsRefuseTapsWhileLoadingRetryAFailedTextureAndShareTheCoolDown) {
    Recorder rec;
    // Here the steps of OpenMyWorks are written out, because the textures must be answered with
    // one failure in between.
    ScriptTextures();
    LoadData({Saved("animal_01", 0.3f, false, 1000), Saved("flower_01", 0.5f, false, 2000)});
    Panel_MainView* home = OpenHome();
    home->ShowMyPaintedWindow();
    Frames(1);
    AnswerTextures({"animal_01"});  // flower_01 arrives, animal_01 fails
    const auto cells = Cells(home->panel_MyPainted());
    ASSERT_EQ(cells.size(), 2u);
    PictureItem* flower = cells[0]->picItem();
    PictureItem* animal = cells[1]->picItem();
    // A failed cell counts as loading and as failed at once. The first state makes it refuse a
    // normal tap, the second turns the tap into a new request.
    ASSERT_TRUE(animal->IsLoading());
    ASSERT_TRUE(animal->LoadFailed());

    // The failed one: a tap asks for the texture again and starts no cool-down.
    animal->__OnBtnClick();
    EXPECT_TRUE(FakeDetail::shown.empty());
    // Exactly one waiting request: the earlier ones have been answered, and the tap asked once and
    // only for the failed picture.
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures.front().picNameID, "animal_01");
    AnswerTextures();
    EXPECT_FALSE(animal->IsLoading());

    // Two taps on two thumbnails within 0.5 s: only the first is taken.
    flower->__OnBtnClick();
    animal->__OnBtnClick();
    EXPECT_EQ(FakeDetail::shown, std::vector<std::string>{"flower_01|mine|myPaint"});
}

TEST_F(HomeWindowTest, APictureWithoutSaveRecordStartsPaintingFromMyWorks) {
    Recorder rec;
    Panel_MainView* home = OpenMyWorks({Saved("animal_01", 0.3f, false, 1000)});
    PictureItem* item = Cells(home->panel_MyPainted())[0]->picItem();
    // The order matters: the cell has to exist before its record goes. Deleted earlier, the
    // picture would not be listed and there would be nothing to tap.
    Tintwork::DataHelper::DeletePicSaveData("animal_01");  // gone while the page shows it
    item->__OnBtnClick();
    EXPECT_TRUE(FakeDetail::shown.empty());
    // Without a record the tap leads to painting, not to the detail popup. The class is still
    // "myPaint", because the tap came from this page.
    EXPECT_EQ(rec.entered, std::vector<std::string>{"animal_01|3|myPaint|ad"});
    EXPECT_FALSE(home->IsShown());
    // Leaving home for painting has to leave a way back, just as opening the detail does.
    EXPECT_TRUE(static_cast<bool>(Tintwork::HomeRoad::BackToWindowHandler()));
}

TEST_F(HomeWindowTest, GalleryCellsUnlockOpenTheDetailOrStartPainting) {
    Recorder rec;
    ScriptTextures();
    LoadData({Saved("animal_01", 0.3f, false, 1000)});
    Panel_MainView* home = OpenHome();
    // Builds one gallery cell directly under the home window, so a case does not depend on where
    // the gallery would place the picture. The data holds just a name and a class. One frame
    // passes before the textures are answered, so that the cell's request is there to answer.
    auto cellFor = [&](const std::string& id) {
        engine::GameObject* go = engine::PrefabLoader::Instantiate(
            "UI/Prefabs/NewVersion/Home/Item_Picture", home->transform());
        auto* cell = go->GetComponent<Tintwork::CommonPictureItem>();
        cell->Init(0);
        auto picture = std::make_shared<Tintwork::PictureData>();
        picture->nameID = id;
        picture->className = "Animals";
        cell->InitData(0, picture);
        Frames(1);
        AnswerTextures();
        Frames(1);
        EXPECT_FALSE(cell->picItem()->IsLoading()) << id;
        return cell;
    };
    // A null pointer means that this road must not be taken, so each case checks both the event it
    // expects and the absence of the other.
    struct Case {
        const char* id;
        const char* entered;  // what onEnterTintwork carried, or none
        const char* detail;   // what the detail popup was shown with, or none
    };
    // The save holds animal_01 alone. So animal_02 starts painting at once, while animal_01 goes
    // to the detail with "gallery" as its origin.
    const Case cases[] = {
        {"animal_02", "animal_02|0|Animals|ad", nullptr},
        {"animal_01", nullptr, "animal_01|gallery|Animals"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case starts from empty records and no cool-down. Home is shown again as well, since
        // the tap of the case before has hidden it.
        rec.entered.clear();
        FakeDetail::shown.clear();
        Tintwork::DataHelper::ResetClickCoolDownForTests();
        Game::UI::UIManager::Instance()->ShowWindow<Panel_MainView>(false);
        Tintwork::CommonPictureItem* cell = cellFor(c.id);
        cell->picItem()->__OnBtnClick();
        EXPECT_EQ(rec.entered,
                  c.entered ? std::vector<std::string>{c.entered} : std::vector<std::string>{});
        EXPECT_EQ(FakeDetail::shown,
                  c.detail ? std::vector<std::string>{c.detail} : std::vector<std::string>{});
        EXPECT_FALSE(home->IsShown());
        // Closes the popup that the second case opens, so it does not lie over home in the steps
        // below.
        Game::UI::UIManager::Instance()->HideWindow<FakeDetail>(false);
    }

    // A locked picture of the catalogue shows its pencil price and goes to the unlock popup
    // first; unlocked at the sale price, it opens without an interstitial ad.
    std::vector<std::string> unlockAsked;
    // Keeps the popup's callback, so the test itself chooses the moment of the unlock and can look
    // at home while the answer is still open.
    std::function<void(bool)> unlocked;
    Tintwork::CommonPictureItem::SetUnlockPopup(
        [&](const std::string& id, PictureItem*, std::function<void(bool)> done) {
            unlockAsked.push_back(id);
            unlocked = std::move(done);
        });
    rec.entered.clear();
    Tintwork::DataHelper::ResetClickCoolDownForTests();
    Game::UI::UIManager::Instance()->ShowWindow<Panel_MainView>(false);
    engine::GameObject* lockedGo = engine::PrefabLoader::Instantiate(
        "UI/Prefabs/NewVersion/Home/Item_Picture", home->transform());
    auto* locked = lockedGo->GetComponent<Tintwork::CommonPictureItem>();
    locked->Init(0);
    // Taken from the catalogue and not made by hand, because the lock and the price belong to the
    // picture's own data.
    locked->InitData(0, Tintwork::DataHelper::GetPicData("pattern_05"));
    Frames(1);
    AnswerTextures();
    ASSERT_TRUE(locked->picItem()->payInfoPanel->gameObject()->activeSelf());
    EXPECT_EQ(locked->picItem()->tokenNum->text(), "20");
    locked->picItem()->__OnBtnClick();
    EXPECT_EQ(unlockAsked, std::vector<std::string>{"pattern_05"});
    EXPECT_TRUE(rec.entered.empty());
    EXPECT_TRUE(home->IsShown()) << "home stays until the picture is unlocked";
    ASSERT_TRUE(unlocked);
    // Answering true continues the tap that was held back: the paint event is raised and home
    // hides, without a second tap.
    unlocked(true);
    EXPECT_EQ(rec.entered, std::vector<std::string>{"pattern_05|0|Patterns|noad"});
    EXPECT_FALSE(home->IsShown());
    // The hook refers to locals of this test, so it has to be taken out before they go.
    Tintwork::CommonPictureItem::SetUnlockPopup(nullptr);

    // While the feature strip changes its pictures, cells take no taps.
    rec.entered.clear();
    Tintwork::DataHelper::ResetClickCoolDownForTests();
    Game::UI::UIManager::Instance()->ShowWindow<Panel_MainView>(false);
    // A static flag that all picture cells share. It is set back at the end of the test, or cells
    // in later tests would go on refusing taps.
    UIResponse_KW::IsCanClickPicItem = false;
    cellFor("animal_03")->picItem()->__OnBtnClick();
    EXPECT_TRUE(rec.entered.empty());
    EXPECT_TRUE(home->IsShown());
    UIResponse_KW::IsCanClickPicItem = true;
}

TEST_F(HomeWindowTest, TabsSlideToTheirPagesAndRaiseTheMenuEventOnce) {
    Recorder rec;
    ScriptTextures();
    LoadData({});
    Panel_MainView* home = OpenHome();
    ASSERT_EQ(home->BottomBtnCount(), 3);
    EffectButton* gallery = home->BottomBtn(0);
    EffectButton* mine = home->BottomBtn(2);
    EXPECT_EQ(home->curSelectedBottomBtn(), gallery);

    // Tapping the tab that is already open raises no menu event.
    gallery->__OnClick();  // the selected tab
    EXPECT_TRUE(rec.menus.empty());
    mine->__OnClick();
    EXPECT_EQ(rec.menus, std::vector<int>{2});
    home->BottomBtn(1)->__OnClick();  // refused while the slide runs
    EXPECT_EQ(rec.menus, std::vector<int>{2});
    // The refused tab still reports itself clickable: the running slide turned the tap away, and
    // the button was not disabled.
    EXPECT_TRUE(home->BottomBtn(1)->isCanClick());
    // Half a second, enough for the slide to end and the page index to be final.
    Frames(30);
    EXPECT_EQ(home->pageView->pageIndex(), 2);
    EXPECT_EQ(home->curSelectedBottomBtn(), mine);

    // An empty my-works page shows its tip; its button acts as the gallery tab.
    Tintwork::Panel_MyPainted* page = home->panel_MyPainted();
    ASSERT_TRUE(page->tip->activeSelf());
    page->btn_tip->onClick().Raise();
    // The whole history is compared: 2 from the my-works tab, then 0 from the tip's button. The
    // refused tap on tab 1 left no trace.
    EXPECT_EQ(rec.menus, (std::vector<int>{2, 0}));
    Frames(30);
    EXPECT_EQ(home->pageView->pageIndex(), 0);
}

// Renders the home window's pages to PNG files for a person to look at
// ($HUEBERRY_UI_FRAMES_DIR, else a folder in the temporary directory).
TEST_F(HomeWindowTest, ScreensOfTheHomeWindow) {
    ScriptTextures();
    LoadData({Saved("animal_01", 0.42f, false, 1000), Saved("flower_02", 1.0f, true, 3000),
              Saved("daily_01", 0.8f, false, 2000), Saved("pattern_01", 0.1f, false, 500),
              Saved("place_01", 1.0f, true, 400)});
    Panel_MainView* home = OpenHome();
    const char* env = std::getenv("HUEBERRY_UI_FRAMES_DIR");
    const std::filesystem::path dir =
        env ? std::filesystem::path(env)
            : std::filesystem::temp_directory_path() / "hueberry_ui_frames";
    std::filesystem::create_directories(dir);
    // Answered over several frames, because an answer can let further requests follow on a later
    // frame. One round could leave thumbnails blank in the picture.
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        AnswerTextures();
    }
    Frames(10);
    EXPECT_TRUE(engine::Screenshot::CaptureToPng((dir / "home_gallery.png").string()));
    home->BottomBtn(2)->__OnClick();
    Frames(40);
    // True while at least one shown cell waits for its texture. The cells are fetched on each
    // call, so cells that appear later are counted too.
    auto loading = [&] {
        for (MyPaintedPictureItem* cell : Cells(home->panel_MyPainted())) {
            if (cell->picItem()->IsLoading()) {
                return true;
            }
        }
        return false;
    };
    // Bounded at ten rounds, so a texture that never arrives fails the check below by name and
    // does not hang the run.
    for (int i = 0; i < 10 && loading(); ++i) {
        AnswerTextures();
        Frames(1);
    }
    Frames(2);
    EXPECT_TRUE(engine::Screenshot::CaptureToPng((dir / "home_my_works.png").string()));
    const auto cells = Cells(home->panel_MyPainted());
    ASSERT_EQ(cells.size(), 5u);
    for (MyPaintedPictureItem* cell : cells) {
        EXPECT_FALSE(cell->picItem()->IsLoading()) << cell->picItem()->picName;
    }

    Tintwork::Panel_PictureTypeList::Show_PictureTypeListPanel("Animals", true);
    for (int i = 0; i < 5; ++i) {
        // Five rounds of 8 frames give the category panel 40 frames to open, with its textures
        // answered along the way.
        Frames(8);
        AnswerTextures();
    }
    EXPECT_TRUE(engine::Screenshot::CaptureToPng((dir / "home_category.png").string()));
}

}  // namespace
}  // namespace home_tests

namespace home_tests {
namespace {

// The home window on a narrow (0.46) and a wide (0.75) screen: the bars keep their places and
// the pages fill what is between ($HUEBERRY_UI_FRAMES_DIR, else the temporary directory).
TEST_F(HomeTest, ScreensOfTheHomeWindowOnNarrowAndWideScreens) {
    ScriptTextures();
    LoadData({Saved("animal_01", 0.42f, false, 1000), Saved("flower_02", 1.0f, true, 3000)});
    const char* env = std::getenv("HUEBERRY_UI_FRAMES_DIR");
    const std::filesystem::path dir =
        env ? std::filesystem::path(env)
            : std::filesystem::temp_directory_path() / "hueberry_ui_frames";
    std::filesystem::create_directories(dir);
    struct Case {
        int width;
        const char* file;
    };
    // Both cases keep the height kH and change the width alone, so the difference between the two
    // pictures comes from the screen's ratio.
    for (const Case& c : {Case{530, "home_narrow.png"}, Case{864, "home_wide.png"}}) {
        SCOPED_TRACE(c.file);
        engine::Application::SetScreenSize(c.width, kH);
        // The render target gets the same size as the screen, and both are set before home opens,
        // so the layout and the captured picture agree.
        ASSERT_TRUE(engine::GraphicsDevice::InitHeadless(c.width, kH));
        Frames(1);
        Tintwork::Panel_MainView* home = OpenHome();
        for (int i = 0; i < 5; ++i) {
            Frames(1);
            AnswerTextures();
        }
        Frames(5);
        EXPECT_TRUE(engine::Screenshot::CaptureToPng((dir / c.file).string()));
        // Destroyed and not just hidden, so the next width builds the window from its template and
        // inherits no layout from this one.
        Game::UI::UIManager::Instance()->DestroyWindow<Tintwork::Panel_MainView>();
        Frames(1);
        (void)home;
    }
}

}  // namespace
}  // namespace home_tests
