// The completion screen over a real painting: from the last area painted to the screen, its
// opening over the painted picture, the first replay, the buttons and the flight back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include "HubRecorder.h"
#include "ShowcaseSceneFixture.h"

#include "data/config/DataExtension.h"
#include "data/proxies/LanguageProxy.h"
#include "data/proxies/PicDataProxy.h"
#include "engine/codec/Png.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptRunner.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/common/DataHelper.h"
#include "game/common/GamePrefs.h"
#include "platform/DesktopAlbum.h"
#include "platform/PaintPicSaver.h"
#include "platform/SDK_Desktop.h"
#include "ui/paint/Panel_finish1.h"

namespace showcase_tests {
namespace {

using Game::UI::Panel_finish1;
using Game::UI::UIWindowContextData;
using Tintwork::UIResponse;

// The listener added in SetUp fills `window` when the picture is completed, so a test reads it
// after FinishPicture and finds null before that. The same pointer stays in use after the screen
// closes, because the tests go on asking it IsShown and for its last size and position.
class CompletionScreenTest : public ShowcaseSceneTest {
protected:
    // The picture is prepared before the listener is added. A fatal failure in here makes gtest
    // skip the test body but still run TearDown.
    void SetUp() override {
        ShowcaseSceneTest::SetUp();
        ASSERT_TRUE(PaintSample(true));
        // As the painting screen does when the picture is complete.
        m_finishHandler = Tintwork::GameResponse::Paint::onFinishAllPaint.Add(
            [this](Tintwork::FinishAllPaintArgs& args) {
                // The screen learns which picture to show from this context entry alone. A show
                // without it logs kNoPicIdError and never gets through its opening.
                auto data = std::make_shared<UIWindowContextData>("finish");
                data->Set(Panel_finish1::kPicNameKey, args.picNameID);
                window = Manager()->ShowWindow<Panel_finish1>(data);
            });
    }
    void TearDown() override {
        // The event is static and outlives the fixture, while the listener holds `this`. It has to
        // go before the fixture does, or a later test's finish would write into a dead object.
        Tintwork::GameResponse::Paint::onFinishAllPaint.Remove(m_finishHandler);
        ShowcaseSceneTest::TearDown();
    }

    // The last tap, and frames until the completion screen is up.
    void FinishPicture() {
        PaintLastArea();
        // A fatal assertion in a helper returns from the helper and not from the test, so a caller
        // that must not go on with a null window has to check it again.
        ASSERT_TRUE(testing_support::FramesUntil([this] { return window != nullptr; }));
    }
    void UntilReplayEnds() {
        ASSERT_TRUE(testing_support::FramesUntil([this] {
            // The controller is asked for without creating it, and a null answer just means
            // another frame of waiting.
            auto* pc = Tintwork::PaintPlaybackController::InstanceNotAutoCreate();
            return pc &&
                   pc->CurrentState() == Tintwork::PaintPlaybackController::State::FinishPlaying;
        }));
        Frames(2);
    }

    Panel_finish1* window = nullptr;
    uint64_t m_finishHandler = 0;
};

TEST_F(CompletionScreenTest, FromTheLastAreaThroughTheReplayAndBack) {
    HubRecorder heard;
    // Empty until the finish event fires, which lets the test tell "never read" from corners that
    // happen to be zero.
    std::optional<Tintwork::CornerInfo> corners;
    // The corners are read where the screen reads them: when it is shown.
    const uint64_t cornersAtShow =
        Tintwork::GameResponse::Paint::onFinishAllPaint.Add([&](Tintwork::FinishAllPaintArgs&) {
            corners = Tintwork::PaintPlaybackHelper::ConvertScenePaintTexCornerToUIPos();
        });
    FinishPicture();
    // The listener writes to a local of this test, so it is taken off as soon as the event has
    // passed. A failed wait in FinishPicture returns only from that helper, so this line is still
    // reached.
    Tintwork::GameResponse::Paint::onFinishAllPaint.Remove(cornersAtShow);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(corners.has_value());
    EXPECT_EQ(window->picName(), kSample);

    // The copy lies exactly over the painted picture before anything moves (seen by the
    // orthographic interface camera: depth does not count).
    engine::Vector3 c[4];
    window->picGo()->GetWorldCorners(c);
    // The tolerance is one hundredth of the picture's bottom edge: an edge 500 units long lets
    // each corner be 5 units off. Tying it to the picture keeps the check equally strict at any
    // canvas size.
    const float unit = (corners->bottomRight - corners->bottomLeft).Magnitude() / 100;
    auto apart = [](engine::Vector3 a, engine::Vector3 b) {
        return std::hypot(a.x - b.x, a.y - b.y);
    };
    // GetWorldCorners fills the array clockwise from the bottom left, and the four checks follow
    // that order.
    EXPECT_LT(apart(c[0], corners->bottomLeft), unit);
    EXPECT_LT(apart(c[1], corners->topLeft), unit);
    EXPECT_LT(apart(c[2], corners->topRight), unit);
    EXPECT_LT(apart(c[3], corners->bottomRight), unit);
    EXPECT_GT(unit, 1.0f);  // a picture of real size
    Shot("finish_1_over_painting");

    // The opening: the frame grows to the width less the margins.
    Frames(12);
    Shot("finish_2_opening");
    ASSERT_TRUE(testing_support::FramesUntil([this] { return window->isTweenFinish(); }));
    const float width = Manager()->GetCanvasActiveSize().x;
    const float scale = Tintwork::PictureShowcase::DesignScale(width);
    // The frame is square, so both sides come from the width. With a canvas 1000 wide and a scale
    // of 1 it would be 1000 - 2 * 90 = 820. The margin of 90 is in design units and has to be
    // scaled before it is taken off.
    EXPECT_NEAR(window->picGo()->sizeDelta().x, width - 2 * 90 * scale, 0.5f);
    EXPECT_NEAR(window->picGo()->sizeDelta().y, width - 2 * 90 * scale, 0.5f);
    // The replay plays in the frame.
    ASSERT_TRUE(testing_support::FramesUntil([this] {
        // Comparing the texture pointers shows that the frame has switched from the still picture
        // to the live replay.
        return window->pic_high()->texture() == Tintwork::PaintPlaybackHelper::GetPlaybackTexture();
    }));
    Frames(20);
    Shot("finish_3_replay_running");
    // Skips the rest of the replay so the test does not sit through it. The end is still reached
    // through the controller, so wait for its state before checking anything.
    window->PlayToEndEvent();
    UntilReplayEnds();
    Shot("finish_4_replay_ended");
    EXPECT_TRUE(window->isFinish());
    EXPECT_EQ(heard.Count("playFinish " + std::string(kSample)), 1);

    // Replay again: the end of a replay from the button is not the first replay's end.
    Frames(130);  // past the replay button's cool-down
    // From here on isRecordFinish is the flag to watch. It drops to false at the tap and rises
    // when this second replay ends, while isFinish belongs to the first one.
    window->OnClickRecordBtn();
    EXPECT_EQ(heard.Count("finish clickReplay"), 1);
    EXPECT_FALSE(window->isRecordFinish());
    Frames(30);
    window->PlayToEndEvent();
    ASSERT_TRUE(testing_support::FramesUntil([this] { return window->isRecordFinish(); }));

    // Continue: refresh, close, and the flight back; the end is not reported twice.
    Tap(ScreenCentre(engine::PrefabLoader::FindChild(window->gameObject(), "handelGo/goBtn")));
    // The whole list is compared, so an extra event fails as well as a missing one. The single
    // playFinish comes from the first replay, and the second replay's end adds nothing. The
    // literal place_02 must stay equal to kSample.
    EXPECT_EQ(heard.Order(), (std::vector<std::string>{"playFinish place_02", "finish clickReplay",
                                                       "refresh topbanner", "finish clickClose"}));
    // Closing and shown overlap: the window counts as closing from the tap, yet stays shown until
    // the flight back is over.
    EXPECT_TRUE(window->IsClosing());
    Frames(10);
    Shot("finish_5_flying_back");
    ASSERT_TRUE(testing_support::FramesUntil([this] { return !window->IsShown(); }));
    // The large picture's texture is let go once the screen has closed.
    EXPECT_EQ(window->pic_high()->texture(), nullptr);
    Shot("finish_6_closed");
}

TEST_F(CompletionScreenTest, ContinueDuringTheOpeningReportsTheEndOnceAndFliesBackFromThere) {
    HubRecorder heard;
    FinishPicture();
    Frames(10);  // part-way through the opening
    // The premise of the test: if the opening ever took fewer than 10 frames, the checks below
    // would no longer be about an interrupted one.
    ASSERT_FALSE(window->isTweenFinish());
    // Kept from before the taps, as the flight back has to start from this size and not from the
    // full one.
    const engine::Vector2 sizeThen = window->picGo()->sizeDelta();
    // A replay tap during the opening only raises its event.
    window->OnClickRecordBtn();
    window->OnClickGoBtn();
    window->OnClickGoBtn();  // a second tap while flying back changes nothing
    // The replay tap is heard first but starts nothing. Continue then reports the end itself,
    // since no replay has run to report it, and goes on to refresh and close. The second continue
    // tap adds no entry.
    EXPECT_EQ(heard.Order(), (std::vector<std::string>{"finish clickReplay", "playFinish place_02",
                                                       "refresh topbanner", "finish clickClose"}));
    Frames(1);
    // The opening was stopped where it stood: the frame shrinks from there.
    EXPECT_LE(window->picGo()->sizeDelta().x, sizeThen.x + 0.01f);
    ASSERT_TRUE(testing_support::FramesUntil([this] { return !window->IsShown(); }));
    // A stopped opening never counts as finished, even after the screen has closed.
    EXPECT_FALSE(window->isTweenFinish());
    auto* pc = Tintwork::PaintPlaybackController::InstanceNotAutoCreate();
    // Either no controller was ever made or it is idle. Both mean the replay tap during the
    // opening left nothing playing.
    EXPECT_TRUE(pc == nullptr ||
                pc->CurrentState() == Tintwork::PaintPlaybackController::State::None);
    EXPECT_EQ(heard.Count("playFinish place_02"), 1);
}

TEST_F(CompletionScreenTest, FlyBackTargetFollowsTheTappedThumbnailAndTheHomeTab) {
    FinishPicture();
    // A thumbnail cell standing in for the one the picture was opened from.
    engine::GameObject* cell = engine::GameObject::Create("cell");
    auto* cellRect = cell->AddComponent<engine::RectTransform>();
    // Deliberately not square, so swapped sides would show, and unlike the 460 design units used
    // when there is no cell.
    cellRect->SetSizeDelta(engine::Vector2(150, 170));
    const float scale = Tintwork::PictureShowcase::DesignScale(Manager()->GetCanvasActiveSize().x);
    // Away from the origin on both axes, so landing on the thumbnail cannot be mistaken for the
    // fallback to the centre.
    const engine::Vector3 thumb(-1.5f, 2.5f, 0);
    struct Case {
        const char* name;
        bool record;
        bool withCell;
        int lastMenu;
        int filled;
        engine::Vector3 pos;
        engine::Vector2 size;
    };
    // Place and size are chosen separately. The place is the thumbnail's if there is a tapped
    // record, the last tab is not 2 and Filled is not 1; otherwise it is the origin. The size is
    // the cell's whenever the record has one, else a square of 460 design units. So "from my
    // works" lands at the origin but still at 150 by 170, and tab 1 with Filled 2 goes to the
    // thumbnail.
    const std::vector<Case> cases = {
        {"thumbnail", true, true, 0, 0, thumb, {150, 170}},
        {"thumbnail without its object", true, false, 0, 0, thumb, {460 * scale, 460 * scale}},
        {"from my works", true, true, 2, 0, {0, 0, 0}, {150, 170}},
        {"Filled set", true, true, 0, 1, {0, 0, 0}, {150, 170}},
        {"Filled another value", true, true, 1, 2, thumb, {150, 170}},
        {"no tapped record", false, false, 0, 0, {0, 0, 0}, {460 * scale, 460 * scale}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the screen from FinishPicture. Later ones reopen it, and the
        // returned pointer can be dropped because the manager hands back the same window.
        if (!window->IsShown()) {
            auto data = std::make_shared<UIWindowContextData>("again");
            data->Set(Panel_finish1::kPicNameKey, std::string(kSample));
            Manager()->ShowWindow<Panel_finish1>(data);
        }
        // This record is shared state, so it is cleared before each case sets its own. The last
        // case has none and thereby leaves it null for the tests that follow.
        UIResponse::clickPaintedArgs = nullptr;
        if (c.record) {
            auto record = std::make_shared<Tintwork::ClickPaintedArgs>();
            record->pos = thumb;
            record->nameId = kSample;
            if (c.withCell) {
                record->go = cell;
            }
            UIResponse::clickPaintedArgs = record;
        }
        UIResponse::lastMenueIndex = c.lastMenu;
        engine::PlayerPrefs::SetInt(Game::PrefKeys::Filled, c.filled);
        window->OnClickGoBtn();
        // Checked before a frame has passed: the target is settled inside the tap, so later
        // changes to the record or the tab do not bend the flight.
        EXPECT_LT((window->itemPos() - c.pos).Magnitude(), 1e-4f);
        EXPECT_NEAR(window->itemSizeData().x, c.size.x, 1e-3f);
        EXPECT_NEAR(window->itemSizeData().y, c.size.y, 1e-3f);
        ASSERT_TRUE(testing_support::FramesUntil([this] { return !window->IsShown(); }));
        // It landed there.
        EXPECT_LT((window->picGo()->position() - c.pos).Magnitude(), 1e-3f);
        EXPECT_NEAR(window->picGo()->sizeDelta().x, c.size.x, 1e-2f);
    }
    // Preferences outlast the test, and a leftover value could turn later flights to the origin.
    engine::PlayerPrefs::DeleteKey(Game::PrefKeys::Filled);
}

TEST_F(CompletionScreenTest, WorkButtonsRefuseRepeatsAndTheTwoSharesShareOneCoolDown) {
    HubRecorder heard;
    std::vector<std::string> videoShares;
    Tintwork::ShowcaseServices services;
    services.shareReplayVideo = [&](const std::string& pic, engine::UIRawImage*,
                                    PaintPlaybackType type, std::function<void(bool)> done) {
        videoShares.push_back(pic +
                              (type == PaintPlaybackType::OnPaintFinish ? " onFinish" : " normal"));
        // The share answers at once with a failure. The picture step after it is still refused, so
        // the cool-down runs from the tap and does not depend on the outcome.
        done(false);
    };
    Tintwork::ShowcaseServices::Set(services);
    FinishPicture();
    ASSERT_TRUE(testing_support::FramesUntil([this] { return window->isTweenFinish(); }));

    struct Step {
        // Each step's expectations are running totals since the screen opened, not what that one
        // tap added.
        const char* tap;  // save, video, picture, or "wait" (2.1 s of game time)
        std::vector<std::string> heardAfter;
        size_t videoSharesAfter;
    };
    // Save has a cool-down of its own: the video goes through straight after a save. The shares
    // block each other both ways: step 4 refuses the picture after the video, and step 7 refuses
    // the video after the picture, leaving the count at 1. The last save passes because the wait
    // also ran out save's own 2 s.
    const std::vector<Step> steps = {
        {"save", {"detail clickSave"}, 0},
        {"save", {"detail clickSave"}, 0},  // within 2 s: refused
        {"video", {"detail clickSave"}, 1},
        {"picture", {"detail clickSave"}, 1},  // shares the video's cool-down
        {"wait", {"detail clickSave"}, 1},
        {"picture", {"detail clickSave", "finish clickShare"}, 1},
        {"video", {"detail clickSave", "finish clickShare"}, 1},
        {"save", {"detail clickSave", "finish clickShare", "detail clickSave"}, 1},
    };
    for (const Step& s : steps) {
        const std::string tap = s.tap;
        if (tap == "save")
            window->OnClickSaveBtn();
        if (tap == "video")
            window->OnClickShareVideoBtn();
        if (tap == "picture")
            window->OnClickShareBtn();
        if (tap == "wait")
            Frames(130);
        std::vector<std::string> got;
        for (const std::string& e : heard.Order()) {
            // The first replay runs on behind the buttons and may end during any step, so its
            // entry is left out by its prefix to keep the lists independent of timing.
            if (e.rfind("playFinish", 0) != 0)
                got.push_back(e);
        }
        EXPECT_EQ(got, s.heardAfter) << tap;
        EXPECT_EQ(videoShares.size(), s.videoSharesAfter) << tap;
    }
    // The type tells the sharer that this replay belongs to a picture just finished, not to one
    // opened later.
    EXPECT_EQ(videoShares.front(), std::string(kSample) + " onFinish");
}

TEST_F(CompletionScreenTest, ShowingWithoutAPictureIdLogsAndDoesNotProceed) {
    // Has to be in place before the show, since the error is logged during that call.
    engine::LogCapture cap;
    Panel_finish1* shown = Manager()->ShowWindow<Panel_finish1>(Game::UI::UIWindowContextDataPtr{});
    // The window still comes back non-null without a picture id, so callers cannot take the
    // pointer as proof that the screen has started.
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, Panel_finish1::kNoPicIdError));
    Frames(60);
    EXPECT_FALSE(shown->isTweenFinish());
}

}  // namespace
}  // namespace showcase_tests

namespace showcase_tests {
namespace {

// `name` ends up both in the test's name and in the screenshot's file name, so it keeps to
// letters, digits and underscores, which gtest demands; hence 0_46 for a ratio of 0.46.
struct Aspect {
    const char* name;
    int width;
    int height;
    float padding;  // design units
};

// Narrow and wide phones at the desktop's height: the margin rule, and nothing off screen.
class CompletionScreenAspectTest : public ShowcaseSceneTest,
                                   public testing::WithParamInterface<Aspect> {
protected:
    // Set in the constructor because it runs before SetUp, so the scene is built with the phone's
    // size from the start.
    CompletionScreenAspectTest() {
        screenW = GetParam().width;
        screenH = GetParam().height;
    }
};

TEST_P(CompletionScreenAspectTest, TheCardKeepsItsMarginAndEverythingStaysOnScreen) {
    ASSERT_TRUE(PaintSample(true));
    Game::UI::Panel_finish1* window = nullptr;
    const uint64_t handler = Tintwork::GameResponse::Paint::onFinishAllPaint.Add(
        [&](Tintwork::FinishAllPaintArgs& args) {
            auto data = std::make_shared<Game::UI::UIWindowContextData>("finish");
            data->Set(Game::UI::Panel_finish1::kPicNameKey, args.picNameID);
            window = Manager()->ShowWindow<Game::UI::Panel_finish1>(data);
        });
    PaintLastArea();
    ASSERT_TRUE(testing_support::FramesUntil([&] { return window != nullptr; }));
    Tintwork::GameResponse::Paint::onFinishAllPaint.Remove(handler);
    ASSERT_TRUE(testing_support::FramesUntil([&] { return window->isTweenFinish(); }));
    Frames(40);
    // The chosen margin is compared exactly, before scaling. The width check below then shows that
    // it was applied.
    EXPECT_EQ(window->itemPadding(), GetParam().padding);
    const float width = Manager()->GetCanvasActiveSize().x;
    const float scale = Tintwork::PictureShowcase::DesignScale(width);
    // In design units the card gives up 2 * 90 = 180 of the width on the narrow phone and 2 * 243
    // = 486 on the wide one.
    EXPECT_NEAR(window->picGo()->sizeDelta().x, width - 2 * GetParam().padding * scale, 0.5f);
    // The centres are tested in screen pixels, strictly inside the edges. An element may still
    // reach over an edge with part of its area.
    for (const char* path : {"picRoot/picGo", "handelGo/goBtn", "handelGo/saveBtn", "lb_title"}) {
        const engine::Vector2 centre =
            ScreenCentre(engine::PrefabLoader::FindChild(window->gameObject(), path));
        EXPECT_GT(centre.x, 0) << path;
        EXPECT_LT(centre.x, screenW) << path;
        EXPECT_GT(centre.y, 0) << path;
        EXPECT_LT(centre.y, screenH) << path;
    }
    Shot(std::string("finish_aspect_") + GetParam().name);
}

// 530 / 1152 is about 0.46 and 864 / 1152 is 0.75, so the two cases fall on different sides of the
// margin rule.
INSTANTIATE_TEST_SUITE_P(Phones, CompletionScreenAspectTest,
                         testing::Values(Aspect{"narrow_0_46", 530, 1152, 90},
                                         Aspect{"wide_0_75", 864, 1152, 243}),
                         [](const testing::TestParamInfo<Aspect>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace showcase_tests

namespace showcase_tests {
namespace {

// A scripted run: the last area painted, the completion screen's save button tapped (the game
// flow's save listener stands in), the picture lands in the album, the answer is shown, and
// continue closes the screen.
TEST_F(CompletionScreenTest, ScriptedSaveFromTheCompletionScreenWritesTheAlbumPicture) {
    // The album is pointed at an empty folder, so the single file found there at the end must come
    // from this run.
    engine_test::TempFolder pictures;
    const char* oldPictures = std::getenv("XDG_PICTURES_DIR");
    // Copied because setenv may invalidate the text getenv points to. Afterwards the old pointer
    // is used just to tell "was set" from "was not set".
    const std::string kept = oldPictures ? oldPictures : "";
    ::setenv("XDG_PICTURES_DIR", pictures.Path().c_str(), 1);
    std::vector<std::string> shown;
    SDK::SDK_Desktop::SetMessagePresenter([&](const std::string& title, const std::string& text) {
        shown.push_back(title + "|" + text);
    });
    const uint64_t saveListener =
        UIResponse::onClickDetailBtn.Add([](Tintwork::ClickDetailBtnArgs& a) {
            if (a.clickDetailBtnName == Tintwork::ClickDetailBtnName::clickSave) {
                Tintwork::PaintPicSaver::Instance().SavePictureToPhotoAlbum(a.picName);
            }
        });
    FinishPicture();
    ASSERT_TRUE(testing_support::FramesUntil([this] { return window->isTweenFinish(); }));
    Frames(150);  // past the cool-down of a fresh window

    // Gives "x y" in whole pixels, as the script's tap command takes it. The places are read while
    // the script text is being built, so the buttons must already stand still by then.
    auto at = [this](const char* path) {
        const engine::Vector2 p =
            ScreenCentre(engine::PrefabLoader::FindChild(window->gameObject(), path));
        return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
    };
    const char* framesDir = std::getenv("HUEBERRY_UI_FRAMES_DIR");
    const std::string dir =
        framesDir ? framesDir
                  : (std::filesystem::temp_directory_path() / "hueberry_ui_frames").string();
    std::filesystem::create_directories(dir);
    // The box has an empty title, which is why the expected log line shows two colons in a row,
    // and why the presenter records "|Successfully saved!" with nothing before the bar. The
    // closing wait of 1 s has to cover the flight back, as the window is expected to be gone right
    // after the run.
    const std::string script =
        "# save, then continue\n"
        "tap " +
        at("handelGo/saveBtn") +
        "\n"
        "wait 0.3\n"
        "expect-log DesktopAlbum: saved\n"
        "expect-log message box: : Successfully saved!\n"
        "screenshot " +
        dir +
        "/finish_saved.png\n"
        "tap " +
        at("handelGo/goBtn") +
        "\n"
        "wait 1\n"
        "screenshot " +
        dir + "/finish_after_continue.png\n";
    engine::ScriptRunner::SetScreenshotHook(
        [](const std::string& file) { return engine::Screenshot::CaptureToPng(file); });
    engine::ScriptRunner runner;
    const std::optional<engine::InputScript> parsed = engine::ScriptRunner::Parse(script, "save");
    ASSERT_TRUE(parsed.has_value());
    // Not a fatal check, so that the hook, the listener, the presenter and the environment below
    // are put back even when the script fails.
    EXPECT_TRUE(runner.Run(*parsed));
    engine::ScriptRunner::SetScreenshotHook(nullptr);

    UIResponse::onClickDetailBtn.Remove(saveListener);
    // The presenter writes to the local `shown`, so it must not stay installed beyond this test.
    SDK::SDK_Desktop::SetMessagePresenter(nullptr);
    if (oldPictures)
        ::setenv("XDG_PICTURES_DIR", kept.c_str(), 1);
    else
        ::unsetenv("XDG_PICTURES_DIR");

    EXPECT_EQ(shown, std::vector<std::string>{"|Successfully saved!"});
    EXPECT_FALSE(window->IsShown());
    std::vector<std::filesystem::path> files;
    for (const auto& e :
         std::filesystem::directory_iterator(pictures.Path() / SDK::DesktopAlbum::kSubFolder)) {
        files.push_back(e.path());
    }
    // Exactly one file: a second save from the same tap would fail here.
    ASSERT_EQ(files.size(), 1u);
    const auto bytes = engine::Files::ReadAll(files[0]);
    ASSERT_TRUE(bytes.has_value());
    const std::optional<engine::Image> image = engine::PngCodec::Decode(*bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 1024);
    EXPECT_EQ(image->height, 1024);
    // The painted picture, not a blank page: many pixels of clear colour.
    int coloured = 0;
    // Colour is judged by the spread between the strongest and weakest channel. White, grey and
    // black give 0, while (200, 120, 100) gives 100 and counts. The bound i + 3 keeps an
    // incomplete last pixel from being read.
    for (size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
        const int hi = std::max({image->rgba[i], image->rgba[i + 1], image->rgba[i + 2]});
        const int lo = std::min({image->rgba[i], image->rgba[i + 1], image->rgba[i + 2]});
        coloured += hi - lo > 60;
    }
    // More than a quarter of the picture, that is over 262144 of its 1048576 pixels.
    EXPECT_GT(coloured, 1024 * 1024 / 4);
}

}  // namespace
}  // namespace showcase_tests

namespace showcase_tests {
namespace {

// A picture of an interface theme with a finish description shows it under a smaller, lifted
// picture; the next picture without one gets the template's layout back.
TEST_F(ShowcaseSceneTest, ThemeFinishDescriptionMovesThePictureAndTheNextOneRestoresIt) {
    using Slot = Tintwork::FD::DataManager::Slot;
    // Both proxies read this one table through `source`, which hands out its address. It must be
    // filled before their Load calls and stay alive while they use it.
    Tintwork::TotalConfigData tables;
    auto themed = std::make_shared<Tintwork::PictureData>();
    themed->nameID = kSample;
    themed->className = "Places";
    themed->c_anniversary = "summer";
    themed->c_valid_type = "playdays";  // offered from the first play day on
    themed->validDateForPlayDays = 0;
    themed->endDateForPlayDays = 100000;
    tables.picDatas = {themed};
    Tintwork::LanguageData des;
    // The key has to match what the screen looks up: the picture's c_anniversary, its id and
    // "finish", joined by underscores.
    des.id = "summer_place_02_finish";
    des.c_english = "Painted for the long summer days";
    tables.languageDatas = {des};
    auto source = [&tables]() -> const Tintwork::TotalConfigData* { return &tables; };
    Tintwork::FD::DataExtensionContext context;
    // Play day 1 lies between 0 and 100000, so the picture counts as on offer. Outside that range
    // the catalogue could drop it and no description would appear.
    context.activeDayCount = [] { return 1; };
    Tintwork::FD::DataExtension::SetContext(context);
    Tintwork::FD::PicDataSources picSources;
    picSources.config = source;
    auto catalogue = std::make_unique<Tintwork::FD::PicDataProxy>(picSources);
    Tintwork::FD::LanguageProxy::Sources languageSources;
    languageSources.tables = source;
    // With no bundled text to fall back on, the description can come only from the table above.
    languageSources.resourceText = [](const std::string&) { return std::nullopt; };
    languageSources.systemLanguage = [] { return Tintwork::SystemLanguage::English; };
    auto language = std::make_unique<Tintwork::FD::LanguageProxy>(languageSources);
    catalogue->Load();
    language->Load();
    Tintwork::FD::DataManager* data = Tintwork::FD::DataManager::Instance();
    ASSERT_TRUE(data->InstallProxy(Slot::PicData, std::move(catalogue)));
    ASSERT_TRUE(data->InstallProxy(Slot::Language, std::move(language)));
    // Guards the premise: without the picture in the catalogue the screen would show its plain
    // layout, and the checks below would fail for the wrong reason.
    ASSERT_NE(Tintwork::DataHelper::GetPicData(kSample), nullptr);

    auto show = [this](const std::string& id) {
        auto ctx = std::make_shared<Game::UI::UIWindowContextData>("finish");
        ctx->Set(Game::UI::Panel_finish1::kPicNameKey, id);
        return Manager()->ShowWindow<Game::UI::Panel_finish1>(ctx);
    };
    Game::UI::Panel_finish1* w = show(kSample);
    ASSERT_NE(w, nullptr);
    engine::GameObject* root = w->gameObject();
    auto* picRoot =
        engine::PrefabLoader::FindChild(root, "picRoot")->GetComponent<engine::RectTransform>();
    auto* title =
        engine::PrefabLoader::FindChild(root, "lb_title")->GetComponent<engine::RectTransform>();
    // These objects are looked up once and used again after the second show, which works because
    // closing keeps the window's object tree and reopening reuses it.
    engine::GameObject* holder = engine::PrefabLoader::FindChild(root, "picRoot/uiTheamDes");
    const float scale = Tintwork::PictureShowcase::DesignScale(Manager()->GetCanvasActiveSize().x);
    // The template's places, read from the template itself.
    const float picRootY = 100 * scale;
    const float titleY = -150 * scale;
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_EQ(engine::PrefabLoader::FindChild(root, "picRoot/uiTheamDes/defaultUITheamDes/lb_des")
                  ->GetComponent<engine::UIText>()
                  ->text(),
              "Painted for the long summer days");
    EXPECT_NEAR(picRoot->localScale().x, 0.8f, 1e-5f);
    // In design units the picture goes from 100 up to 380 and the title from -150 up to 10. All of
    // it is in place when ShowWindow returns, before any frame has run.
    EXPECT_NEAR(picRoot->anchoredPosition().y, picRootY + 280 * scale, 0.05f);
    EXPECT_NEAR(title->anchoredPosition().y, titleY + 160 * scale, 0.05f);
    Frames(40);
    Shot("finish_theme_description");

    w->OnClickGoBtn();
    ASSERT_TRUE(testing_support::FramesUntil([w] { return !w->IsShown(); }));
    // This id is not in the catalogue, so it has no description. As the window is reused, the
    // layout must be put back on show, or the picture would stay at 380 and at 0.8 of its size.
    show("another_pic");
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_NEAR(picRoot->localScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(picRoot->anchoredPosition().y, picRootY, 0.05f);
    EXPECT_NEAR(title->anchoredPosition().y, titleY, 0.05f);
}

}  // namespace
}  // namespace showcase_tests
