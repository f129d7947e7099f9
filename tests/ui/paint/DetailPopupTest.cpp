// The picture detail popup: opened from a thumbnail cell, the picture flies out of it, its
// painting so far replays in the frame, and each button does what it should.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HubRecorder.h"
#include "ShowcaseSceneFixture.h"
#include "data/player/PlayerDataProxy.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/common/GameResponse.h"
#include "ui/paint/Panel_Detail1.h"

namespace showcase_tests {
namespace {

using Game::UI::Panel_Detail1;
using Game::UI::UIWindowContextData;
using Tintwork::UIResponse;

// Fixture for the popup tests. SetUp places a cell and replaces the outside services with
// recorders, so a test can read what the popup asked for. A test calls MakePlayersPicture first,
// because the popup's buttons and notice depend on how far the picture is painted, then Open,
// which reads the cell member at that moment.
class DetailPopupTest : public ShowcaseSceneTest {
protected:
    void SetUp() override {
        ShowcaseSceneTest::SetUp();
        Tintwork::FD::PlayerDataProxy* player =
            Tintwork::FD::DataManager::Instance()->playerDataProxy();
        Tintwork::FD::PlayerDataServices playerServices;
        // Knows a class for the sample picture alone; any other id gets nullopt, so a test that
        // brings in a second picture has to extend this.
        playerServices.pictureClassName = [](const std::string& id) -> std::optional<std::string> {
            return id == kSample ? std::optional<std::string>("Places") : std::nullopt;
        };
        player->SetServices(playerServices);
        player->Load();
        Manager();
        // A thumbnail cell of the home grid, left of the middle and high up.
        cell = engine::GameObject::Create("cell");
        auto* rt = cell->AddComponent<engine::RectTransform>();
        rt->SetParent(Manager()->uiRoot(), false);
        // Later size checks rest on this 230: the flight must start at that width, and the
        // seasonal case expects 230 * 1.6875 = 388.125. Changing it means changing those numbers
        // too.
        rt->SetSizeDelta(engine::Vector2(230, 230));
        rt->SetLocalPosition(engine::Vector3(-150, 250, 0));
        Tintwork::ShowcaseServices services;
        // Shows no dialog. It logs the text, marked when it concerns a deletion, and keeps the OK
        // callback, so a test taps OK by calling confirmOk and declines by leaving it alone.
        services.confirm = [this](const std::string& text, std::function<void()> ok,
                                  bool forDelete) {
            confirms.push_back(text + (forDelete ? " (delete)" : ""));
            confirmOk = std::move(ok);
        };
        services.backToWindow = [this] { ++backToWindow; };
        services.hideSeasonalEventWindow = [this] { ++seasonalHidden; };
        services.hideHomeWindow = [this] { ++homeHidden; };
        Tintwork::ShowcaseServices::Set(services);
    }

    // Paints the picture's record (all areas when finished) and tells the player's save.
    void MakePlayersPicture(bool finished) {
        const auto bytes = engine::Files::ReadAll(engine::Paths::PackagePath() / "ImageDatas" /
                                                  (std::string(kSample) + ".pdata"));
        // An ASSERT returns from this helper and not from the calling test, which is also why the
        // helper must return void.
        ASSERT_TRUE(bytes.has_value());
        auto data = Tintwork::ImageDataParser::ToImageData(*bytes);
        std::vector<int> ids;
        for (const Tintwork::RoomData& rd : data->metaData.roomDatas) {
            ids.push_back(rd.id);
        }
        // Keeps the first half of the area ids in file order. The division rounds down: 7 areas
        // leave 3, and a single area would leave none.
        if (!finished) {
            ids.resize(ids.size() / 2);
        }
        ASSERT_TRUE(testing_support::WriteProgressRecord(kSample, ids));
        Tintwork::SavePaintedDataArgs args;
        args.picNameID = kSample;
        args.isFinishPaint = finished;
        // The record is already written when this event is raised, so a listener that looks for
        // the progress finds it. The finished flag travels separately from the ids, and both must
        // tell the same story.
        Tintwork::GameResponse::Paint::onSavePaintedData.Raise(args);
    }

    // The opener's protocol: the record, the window, then the tap event.
    Panel_Detail1* Open(const std::string& come, const std::string& picClass,
                        Tintwork::ActivityType activity = Tintwork::ActivityType::normal) {
        auto record = std::make_shared<Tintwork::ClickPaintedArgs>();
        record->nameId = kSample;
        record->go = cell;
        record->pos = cell->transform()->position();
        record->activityType = activity;
        record->fromViewName = come;
        // Set before ShowWindow, so the window can already find the tapped cell, its position and
        // the activity type while it opens.
        UIResponse::clickPaintedArgs = record;
        auto data = std::make_shared<UIWindowContextData>("detail");
        data->Set(Panel_Detail1::kIndexKey, std::string(kSample));
        data->Set(Panel_Detail1::kComeKey, come);
        data->Set(Panel_Detail1::kPicClassNameKey, picClass);
        Panel_Detail1* window = Manager()->ShowWindow<Panel_Detail1>(data);
        // Raised after the window exists, and with a copy of the record, so a listener that
        // assigns to its argument leaves the shared record as it was.
        Tintwork::Hub::Raise(UIResponse::onClickPainted, Tintwork::ClickPaintedArgs(*record));
        cell->SetActive(false);  // the opener hides its cell
        return window;
    }
    // A path with no element counts as not active, so a false result means hidden or absent. Check
    // a path with a true expectation somewhere, or a misspelt one would pass unnoticed.
    bool Active(Panel_Detail1* w, const char* path) const {
        engine::GameObject* go = w->Element(path);
        return go != nullptr && go->activeSelf();
    }

    // The cell that Open hands to the popup and then hides. A test may swap it for another object
    // before calling Open, and puts it back afterwards.
    engine::GameObject* cell = nullptr;
    std::vector<std::string> confirms;
    // Empty until a confirmation is asked for, so testing it for true also proves that the popup
    // asked.
    std::function<void()> confirmOk;
    int backToWindow = 0;
    int seasonalHidden = 0;
    int homeHidden = 0;
};

TEST_F(DetailPopupTest, AFinishedPictureFliesOutOfItsCellReplaysAndFliesBack) {
    MakePlayersPicture(true);
    // Created before Open so that it catches the event raised while the popup appears.
    HubRecorder heard;
    Panel_Detail1* w = Open("mine", "myPaint");
    ASSERT_NE(w, nullptr);
    // The frame starts on the cell, at the cell's size.
    EXPECT_LT((w->picGo()->position() - cell->transform()->position()).Magnitude(), 1e-3f);
    // No frame has run since Open, so this is the starting size, before the flight can change it.
    // The activity is normal, so the cell's 230 is expected without the seasonal scale.
    EXPECT_NEAR(w->picGo()->sizeDelta().x, 230, 1e-3f);
    EXPECT_TRUE(Active(w, "handelGo/saveBtn"));
    EXPECT_TRUE(Active(w, "handelGo/recordBtn"));
    EXPECT_TRUE(Active(w, "handelGo/deleteBtn"));
    EXPECT_EQ(engine::PrefabLoader::FindChild(w->gameObject(), "picRoot/noticeText")
                  ->GetComponent<engine::UIText>()
                  ->text(),
              "You have completed this image.");
    // Compares the whole list, so a second event during opening would fail here as well as a
    // missing one.
    EXPECT_EQ(heard.Order(), std::vector<std::string>{"detailShow place_02"});
    Frames(8);
    Shot("detail_1_flying_out_finished");
    ASSERT_TRUE(testing_support::FramesUntil([w] { return w->isTweenFinish(); }));
    // The end of the flight and the end of the replay's preparation are separate flags, and both
    // are awaited before the replay is given frames to draw.
    ASSERT_TRUE(testing_support::FramesUntil([w] { return w->isPreprocessFinish(); }));
    Frames(30);
    Shot("detail_2_replay_finished_picture");
    // Skips ahead instead of waiting for the replay to run its length; the end flag is then
    // polled, since it may take some frames to be set.
    w->PlayToEndEvent();
    ASSERT_TRUE(testing_support::FramesUntil([w] { return w->isRecordEnd(); }));
    Frames(2);
    Shot("detail_3_replay_ended");

    // Back: the close event at once, then the flight back into the cell, which shows again.
    w->OnClickBackBtn();
    // Read with no frame run since the click, so the close event has to be raised within the click
    // itself and cannot wait for the flight back.
    EXPECT_EQ(heard.Order().back(), "detail clickClose");
    EXPECT_TRUE(UIResponse::_isCanClickItem);
    ASSERT_TRUE(testing_support::FramesUntil([w] { return !w->IsShown(); }));
    // The window is read after it has been hidden, so hiding must keep the object and its frame
    // alive, with the frame left where the flight ended.
    EXPECT_LT((w->picGo()->position() - cell->transform()->position()).Magnitude(), 1e-3f);
    // Open switched the cell off and the test never switches it on again, so this holds because
    // closing the popup did it.
    EXPECT_TRUE(cell->activeSelf());
}

TEST_F(DetailPopupTest, AnUnfinishedPictureOffersOnlyPaintingOnAndStillReplays) {
    MakePlayersPicture(false);
    Panel_Detail1* w = Open("gallery", "");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(Active(w, "handelGo/saveBtn"));
    EXPECT_FALSE(Active(w, "handelGo/recordBtn"));
    EXPECT_FALSE(Active(w, "handelGo/shareBtn"));
    EXPECT_FALSE(Active(w, "handelGo/deleteBtn"));  // only from my works
    EXPECT_TRUE(Active(w, "handelGo/tryAgainBtn"));
    EXPECT_EQ(engine::PrefabLoader::FindChild(w->gameObject(), "picRoot/noticeText")
                  ->GetComponent<engine::UIText>()
                  ->text(),
              "Try to finish this artwork!");
    ASSERT_TRUE(testing_support::FramesUntil([w] { return w->isPreprocessFinish(); }));
    Frames(20);
    Shot("detail_4_unfinished_replay");
    // Looks the controller up without creating one, so a null would show that the popup had not
    // started any playback.
    auto* pc = Tintwork::PaintPlaybackController::InstanceNotAutoCreate();
    ASSERT_NE(pc, nullptr);
    // The replay must still be running after these 20 frames, even with half of the areas painted;
    // a much faster replay would reach its end and fail here.
    EXPECT_EQ(pc->CurrentState(), Tintwork::PaintPlaybackController::State::Playing);
    w->PlayToEndEvent();
    ASSERT_TRUE(testing_support::FramesUntil([w] { return w->isRecordEnd(); }));
}

// Each action, from a popup whose opening has ended: what it raises, in order, and what it
// leaves (window shown, the picture being entered, the confirmation asked).
TEST_F(DetailPopupTest, EveryActionRaisesItsEventsInOrder) {
    MakePlayersPicture(true);
    // One row per button press. Rows share one window and one cell, so the loop resets the
    // recorded state before each of them.
    struct Case {
        const char* name;
        std::string come;
        std::string picClass;
        Tintwork::ActivityType activity;
        std::function<void(Panel_Detail1*)> act;
        // When false, a confirmation may still be asked; it is then left unanswered, as in the row
        // for a restart that is not confirmed.
        bool confirm;  // the confirmation's OK is tapped
        // The complete list expected from the click on, including what the OK callback raises. An
        // empty list means the action must raise nothing the recorder hears, as for the replay
        // button.
        std::vector<std::string> events;
        bool shownAfter;
        // The value of _gamePic after the action. It is empty where no picture is entered, yet a
        // confirmed delete also leaves the picture's id there.
        std::string gamePic;
        std::vector<std::string> asked;
        int backToWindowCalls;
        int seasonalHiddenCalls;
    };
    using A = Tintwork::ActivityType;
    // The rows differ in one respect at a time where they can. Continuing with class myPaint
    // enters from Library, with an empty class from Gallery, and from a cover the entry also
    // carries "top". The christmas row is the one that expects the seasonal window to be hidden.
    // Restart and delete raise their click event before the confirmation is answered, so the
    // unconfirmed restart still lists detail clickReplay.
    const std::vector<Case> cases = {
        {"continue from my works",
         "mine",
         "myPaint",
         A::normal,
         [](Panel_Detail1* w) { w->OnClickGoBtn(); },
         false,
         {"retry tryAgain", "enter place_02 Library [myPaint]", "detail clickPlay"},
         false,
         "place_02",
         {},
         0,
         0},
        {"continue from the gallery",
         "gallery",
         "",
         A::normal,
         [](Panel_Detail1* w) { w->OnClickGoBtn(); },
         false,
         {"retry tryAgain", "enter place_02 Gallery []", "detail clickPlay"},
         false,
         "place_02",
         {},
         0,
         0},
        {"continue from a banner cover, seasonal cell",
         "cover",
         "",
         A::christmas,
         [](Panel_Detail1* w) { w->OnClickGoBtn(); },
         false,
         {"retry tryAgain", "enter place_02 Gallery [] top", "detail clickPlay"},
         false,
         "place_02",
         {},
         0,
         1},
        {"start again confirmed",
         "gallery",
         "",
         A::normal,
         [](Panel_Detail1* w) { w->OnClickTryAgainBtn(); },
         true,
         {"detail clickReplay", "repaint place_02", "enter place_02 Gallery []"},
         false,
         "place_02",
         {"Are you sure you want to restart?"},
         0,
         0},
        {"start again not confirmed",
         "gallery",
         "",
         A::normal,
         [](Panel_Detail1* w) { w->OnClickTryAgainBtn(); },
         false,
         {"detail clickReplay"},
         true,
         "",
         {"Are you sure you want to restart?"},
         0,
         0},
        {"delete confirmed",
         "mine",
         "myPaint",
         A::normal,
         [](Panel_Detail1* w) { w->OnClickDeleteBtn(); },
         true,
         {"detail clickDelete", "delete place_02"},
         false,
         "place_02",
         {"Are you sure to delete it? (delete)"},
         1,
         0},
        {"save",
         "mine",
         "myPaint",
         A::normal,
         [](Panel_Detail1* w) { w->OnClickSaveBtn(); },
         false,
         {"detail clickSave"},
         true,
         "",
         {},
         0,
         0},
        {"picture share",
         "mine",
         "myPaint",
         A::normal,
         [](Panel_Detail1* w) { w->OnClickShareBtn(); },
         false,
         {"detail clickShare"},
         true,
         "",
         {},
         0,
         0},
        {"replay",
         "mine",
         "myPaint",
         A::normal,
         [](Panel_Detail1* w) { w->OnClickRecordBtn(); },
         false,
         {},
         true,
         "",
         {},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        confirms.clear();
        confirmOk = nullptr;
        backToWindow = 0;
        seasonalHidden = 0;
        // Static state that outlives a case; without this, place_02 from an earlier row would show
        // up in a row that expects an empty value.
        UIResponse::_gamePic.clear();
        cell->SetActive(true);
        Panel_Detail1* w = Open(c.come, c.picClass, c.activity);
        ASSERT_TRUE(testing_support::FramesUntil([w] { return w->isTweenFinish(); }));
        Frames(130);  // past the cool-downs of the previous case
        // Created after the opening has ended, so detailShow and the tap event stay out of the
        // compared list.
        HubRecorder heard;
        // The deleting and repainting flow listens, as the game flow does.
        const auto repaint = UIResponse::onClickRePaint.Add([](Tintwork::ClickRePaintArgs&) {});
        const auto del =
            UIResponse::onClickDeleteMyPaint.Add([](Tintwork::ClickDeleteMyPaintArgs&) {});
        c.act(w);
        if (c.confirm) {
            // Calling an empty std::function throws, so the test stops here with a clear failure
            // if no confirmation was asked.
            ASSERT_TRUE(confirmOk);
            confirmOk();
        }
        // Removed once the OK has run, since the confirmed actions raise these events from inside
        // the callback. Leaving them would add another pair with each case.
        UIResponse::onClickRePaint.Remove(repaint);
        UIResponse::onClickDeleteMyPaint.Remove(del);
        EXPECT_EQ(heard.Order(), c.events);
        // No frame has run since the action, so an action that leaves the popup must hide it
        // within its own call, without a flight back.
        EXPECT_EQ(w->IsShown(), c.shownAfter);
        EXPECT_EQ(UIResponse::_gamePic, c.gamePic);
        EXPECT_EQ(confirms, c.asked);
        EXPECT_EQ(backToWindow, c.backToWindowCalls);
        EXPECT_EQ(seasonalHidden, c.seasonalHiddenCalls);
        if (w->IsShown()) {
            w->OnClickBackBtn();
        }
        // Reached by both kinds of case, so the next Open starts from a hidden window.
        ASSERT_TRUE(testing_support::FramesUntil([w] { return !w->IsShown(); }));
    }
}

TEST_F(DetailPopupTest, BeforeTheOpeningEndsDeleteDoesNothingAndRestartConfirmsNothing) {
    MakePlayersPicture(true);
    Panel_Detail1* w = Open("mine", "myPaint");
    // No frame runs between Open and the clicks below, so the opening flight is still under way
    // for both buttons.
    HubRecorder heard;
    w->OnClickDeleteBtn();
    EXPECT_TRUE(heard.Order().empty());
    EXPECT_TRUE(confirms.empty());
    // Unlike delete, restart still raises its click event and asks. The block comes later, when OK
    // is tapped: no repaint, no entry, and the popup stays.
    w->OnClickTryAgainBtn();
    ASSERT_TRUE(confirmOk);
    confirmOk();
    EXPECT_EQ(heard.Order(), std::vector<std::string>{"detail clickReplay"});
    EXPECT_TRUE(w->IsShown());
    EXPECT_EQ(UIResponse::_gamePic, "");
}

TEST_F(DetailPopupTest, ItemSizeFollowsTheCellAndTheSeasonalScale) {
    MakePlayersPicture(true);
    struct Case {
        const char* come;
        Tintwork::ActivityType activity;
        bool withCell;
        float size;
    };
    // The size used without a cell rectangle depends on the canvas width, so the expected value is
    // computed from the live canvas instead of being written as a number.
    const float scale = Tintwork::PictureShowcase::DesignScale(Manager()->GetCanvasActiveSize().x);
    const std::vector<Case> cases = {
        {"gallery", Tintwork::ActivityType::normal, true, 230},
        {"gallery", Tintwork::ActivityType::christmas, true, 230 * 1.6875f},
        {"gallery", Tintwork::ActivityType::normal, false, 460 * scale},
    };
    for (const Case& c : cases) {
        cell->SetActive(true);
        // Open works on the member, so the real cell is kept aside while a bare object takes its
        // place for one case.
        engine::GameObject* keep = cell;
        if (!c.withCell) {
            cell = engine::GameObject::Create("gone");  // a record whose cell has no rectangle
        }
        Panel_Detail1* w = Open(c.come, "", c.activity);
        EXPECT_NEAR(w->itemSizeData().x, c.size, 1e-3f) << c.come;
        // Restored before the next round, which switches the cell on and expects its 230 rectangle
        // again.
        cell = keep;
        w->OnClickBackBtn();
        ASSERT_TRUE(testing_support::FramesUntil([w] { return !w->IsShown(); }));
    }
}

// A plain TEST without the fixture: the rule is a static function of two strings and needs no
// window or scene.
TEST(DetailPaintStartTest, StartPlaceFromTheOriginAndTheClass) {
    struct Case {
        const char* come;
        const char* picClass;
        Tintwork::PaintStartFrom from;
    };
    // The class decides first: with a class given, the start is Library whatever the origin, so
    // "mine" with "myPaint" gives Library and not My. With an empty class the origin decides,
    // "mine" giving My while "gallery" and "feature" give Gallery.
    const std::vector<Case> cases = {
        {"mine", "", Tintwork::PaintStartFrom::My},
        {"gallery", "", Tintwork::PaintStartFrom::Gallery},
        {"feature", "", Tintwork::PaintStartFrom::Gallery},
        {"mine", "myPaint", Tintwork::PaintStartFrom::Library},  // not a theme
        {"gallery", "Animals", Tintwork::PaintStartFrom::Library},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Panel_Detail1::PaintStartFromFor(c.come, c.picClass), c.from)
            << c.come << " " << c.picClass;
    }
}

}  // namespace
}  // namespace showcase_tests
