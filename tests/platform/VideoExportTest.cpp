// The replay video export: a sample picture's replay recorded into frames, the mux asked of a
// host that answers (or does not), the share step, the overlay and the toast; and the whole
// export on the desktop bridge, decoded back frame by frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/DataManager.h"
#include "engine/codec/Jpeg.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "game/common/GameResponse.h"
#include "game/common/PathDefine.h"
#include "paint/file/ImageDataParser.h"
#include "paint/replay/PaintPlaybackHelper.h"
#include "platform/PlayBackVideoManager.h"
#include "platform/SDK_Android.h"
#include "platform/SDK_Desktop.h"
#include "platform/ShareManager.h"
#include "platform/VideoMuxer.h"
#include "runtime/MainLoop.h"
#include "support/EngineFixture.h"
#include "support/PlaybackFixture.h"
#include "support/VideoReadBack.h"

namespace Tintwork {
namespace {

namespace fs = std::filesystem;
using State = PaintPlaybackController::State;
// The one id serves as the picture id, the stem of the packed .pdata file and the stem of the
// exported .mp4.
constexpr const char* kSample = "place_02";

using testing_support::PackedPic;

// A phone-like host that records the mux and share requests and answers only when the test
// sends its messages.
class ScriptedHost : public SDK::SDKManager {
public:
    struct Mux {
        std::string frames, output, settings;
        int fps = 0;
    };
    std::vector<Mux> muxes;
    std::vector<std::string> shares;

    bool isCanCreateVideo() override { return true; }
    bool IsInstallApp(SDK::AppType) override { return true; }
    // The request is only noted down and no output file is written. A mux reported as successful
    // therefore leaves no video behind unless the test writes one itself.
    void CreateVideo(const std::string& frames, const std::string& output, int fps,
                     const std::string& settings) override {
        muxes.push_back({frames, output, settings, fps});
    }
    // The test's text messages arrive here, are parsed and passed on to the listeners, so the
    // export runs through the same parsing step as with a host that answers by message.
    void OnCreateVideoResult(const std::string& text) override {
        TellVideoCreated(ParseVideoBuilt(text));
    }
    void OnCreateVideoProgress(const std::string& text) override {
        TellVideoProgress(ParseVideoProgress(text));
    }
    void DoShareVideo(const std::string& path) override { shares.push_back(path); }
    // The share answer goes through the Android parser: "1" ends as a success, while "2" for
    // cancelled and "0" for failed both end as false.
    void OnShareVideoResult(const std::string& text) override {
        TellShareVideo(SDK::SDK_Android::ParseShareVideoResult(text));
    }
};

// The overlay and toast as the interface would offer them, recording what they were asked.
struct OverlayRecorder {
    bool refuse = false;
    int opens = 0;
    int hides = 0;
    bool shown = false;
    std::vector<std::string> toasts;
    std::function<void()> onBreak;
    std::function<void(bool)> onFinish;

    // The callbacks capture this recorder, so it must outlive the view. The fixture installs an
    // empty view again in its teardown for that reason.
    PlayBackVideoManager::LoadingView View() {
        PlayBackVideoManager::LoadingView view;
        view.open = [this](std::function<void()> b, std::function<void(bool)> f) {
            // A refused request leaves the counter and the stored callbacks alone, so opens counts
            // only overlays that were really shown.
            if (refuse || shown) {
                return false;
            }
            ++opens;
            shown = true;
            onBreak = std::move(b);
            onFinish = std::move(f);
            return true;
        };
        view.hide = [this] {
            ++hides;
            shown = false;
            // Forgetting the callbacks lets a test tell from onFinish whether the overlay is still
            // waiting to be closed.
            onBreak = nullptr;
            onFinish = nullptr;
        };
        view.toast = [this](const std::string& text) { toasts.push_back(text); };
        return view;
    }
};

// The fixture joins a real replay of the sample picture to a host and an overlay under the test's
// control. A test first writes the painting progress, then creates the managers, then exports. The
// answers, progress values and break settings are collected in lists, so both their values and
// their number can be checked.
class VideoExportTest : public testing_support::PlaybackTest {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        Game::Loop::MainLoop::Init();
        m_pic = std::make_unique<PackedPic>(kSample);
        // Only the sample is known. Any other id gets a null picture, which is how a replay that
        // cannot be prepared is brought about.
        FD::DataManager::Instance()->SetPicDataLookup(
            [this](const std::string& id) -> const IPicData* {
                return id == kSample ? m_pic.get() : nullptr;
            });
        PlayBackVideoManager::SetLoadingView(overlay.View());
        progressHandler = GameResponse::Load::onSimpleLoadProgress.Add(
            [this](SimpleLoadProgressArgs& a) { progress.push_back(a.progress); });
        // Only whether a break callback was supplied is kept: false means that breaking off has
        // been withdrawn.
        breakHandler = GameResponse::Load::SetSimpleLoadBreakLoadingAction.Add(
            [this](SimpleLoadBreakingLoadingArgs& a) {
                breakActions.push_back(static_cast<bool>(a.breakloadingCB));
            });
    }
    void TearDown() override {
        GameResponse::Load::onSimpleLoadProgress.Remove(progressHandler);
        GameResponse::Load::SetSimpleLoadBreakLoadingAction.Remove(breakHandler);
        PlayBackVideoManager::SetLoadingView({});
        // The replay is stopped while the managers still exist. The video manager is then
        // destroyed before the share manager it was constructed with.
        PaintPlaybackHelper::BreakAndResetPlayback();
        videos.reset();
        share.reset();
        PlaybackTest::TearDown();
    }

    // The sample picture painted with its first `steps` areas (all of them for -1).
    void PaintSample(int steps) {
        // The painted areas are the room ids in the order of the picture's data, written as a
        // progress record that the replay then plays. A failed check in here ends only this
        // helper, not the calling test.
        auto bytes = engine::Files::ReadAll(engine::Paths::PackagePath() / "ImageDatas" /
                                            (std::string(kSample) + ".pdata"));
        ASSERT_TRUE(bytes.has_value());
        std::shared_ptr<const ImageData> data(ImageDataParser::ToImageData(*bytes));
        ASSERT_NE(data, nullptr);
        std::vector<int> ids;
        for (const RoomData& rd : data->metaData.roomDatas) {
            // With -1 the limit never applies and every area is taken. With 0 the loop stops
            // before the first one, and a limit above the number of areas takes them all.
            if (steps >= 0 && static_cast<int>(ids.size()) == steps) {
                break;
            }
            ids.push_back(rd.id);
        }
        ASSERT_TRUE(testing_support::WriteProgressRecord(kSample, ids));
    }

    template <class Host>
    Host* MakeManagers() {
        // The host is in place before the share manager is initialised, and the video manager
        // comes last because it is built on the share manager.
        auto* host = engine::GameObject::Create("(singleton)SDKManager")->AddComponent<Host>();
        share = std::make_unique<ShareManager>();
        share->Init();
        videos = std::make_unique<PlayBackVideoManager>(*share);
        return host;
    }

    void Export(const std::string& id = kSample) {
        // Each answer is appended, so the length of the list also shows that a request was
        // answered once and not twice.
        videos->SharePalyBackVideo(id, nullptr, PaintPlaybackType::Normal,
                                   [this](bool ok) { answers.push_back(ok); });
    }

    static bool FramesUntil(const std::function<bool()>& done) {
        return testing_support::RealTimeFramesUntil(done);
    }

    OverlayRecorder overlay;
    std::unique_ptr<ShareManager> share;
    std::unique_ptr<PlayBackVideoManager> videos;
    std::unique_ptr<PackedPic> m_pic;
    std::vector<bool> answers;
    std::vector<float> progress;
    std::vector<bool> breakActions;
    engine::HandlerId progressHandler = 0;
    engine::HandlerId breakHandler = 0;
};

TEST_F(VideoExportTest, TheWatchdogEndsAnExportTheHostNeverAnswers) {
    PaintSample(12);
    ScriptedHost* host = MakeManagers<ScriptedHost>();
    Export();
    EXPECT_EQ(overlay.opens, 1);
    EXPECT_TRUE(videos->isRunning);
    ASSERT_TRUE(FramesUntil([&] { return !host->muxes.empty(); }));
    // The frames filled the first half; the export can no longer be broken off.
    ASSERT_FALSE(progress.empty());
    EXPECT_NEAR(progress.back(), 0.5f, 1e-4);
    // The single false says that the break callback was taken away exactly once, when recording
    // handed over to the mux.
    EXPECT_EQ(breakActions, std::vector<bool>{false});
    const ScriptedHost::Mux& mux = host->muxes.front();
    EXPECT_EQ(mux.frames, Game::PathDefine::VideoRecordFrameCacheFolderPath());
    EXPECT_EQ(mux.output, *Game::PathDefine::GetVideoCachePath(std::string(kSample) + ".mp4"));
    EXPECT_EQ(mux.fps, 16);
    EXPECT_EQ(mux.settings, ShareManager::VideoSettingsText());
    EXPECT_EQ(PaintPlaybackController::Instance()->CurrentState(), State::None);

    // The host reports some progress, then nothing more.
    SDK::SDKManager::SendMessageToBridge("OnCreateVideoProgress", "0.5");
    Frames(3);
    EXPECT_NEAR(progress.back(), 0.745f, 1e-4);
    engine::LogCapture cap;
    // 58 frames of 0.5 s make 29 s, just short of the limit of 30 s. The four frames after the
    // check add 2 s and pass it.
    Frames(29 * 2, 0.5f);  // 29 s of game time after the last word
    EXPECT_TRUE(answers.empty());
    Frames(4, 0.5f);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(videos->isRunning);
    EXPECT_FALSE(overlay.shown);
    EXPECT_EQ(overlay.toasts, std::vector<std::string>{PlayBackVideoManager::kExportFailedText});
    EXPECT_TRUE(cap.Contains("no answer for 30 s"));
    // The progress goes to 1 after a failure too, not only after a finished video.
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);

    // The answer that comes at last changes nothing.
    SDK::SDKManager::SendMessageToBridge("OnCreateVideoResult", "1");
    // A late success must neither add a second answer nor open the share step.
    Frames(3);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(host->shares.empty());
}

TEST_F(VideoExportTest, TheExportReportsTheMuxAndTheShareAnswers) {
    struct Case {
        const char* name;
        const char* mux;    // the mux result sent
        const char* share;  // the share answer sent, none: never answered
        bool answer;
        bool toast;
    };
    // Only a failed mux shows a toast. A share that is cancelled, fails or is never answered also
    // ends as false, but quietly.
    const Case cases[] = {
        {"failed mux", "0", nullptr, false, true},
        {"shared", "1", "1", true, false},
        {"share cancelled", "1", "2", false, false},
        {"share failed", "1", "0", false, false},
        {"share sheet left open", "1", nullptr, false, false},
    };
    PaintSample(8);
    ScriptedHost* host = MakeManagers<ScriptedHost>();
    // All rows use the same managers, so each one also shows that a new export can start after the
    // previous ending. As the host writes no file, every row goes through recording and mux again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        overlay.toasts.clear();
        host->muxes.clear();
        host->shares.clear();
        Export();
        ASSERT_TRUE(FramesUntil([&] { return !host->muxes.empty(); }));
        SDK::SDKManager::SendMessageToBridge("OnCreateVideoResult", c.mux);
        Frames(3);
        if (c.share != nullptr) {
            // A successful mux leads straight to the share of its output file, and the export
            // holds its own answer back until the share is answered.
            ASSERT_EQ(host->shares.size(), 1u);
            EXPECT_EQ(host->shares.front(), host->muxes.front().output);
            EXPECT_TRUE(answers.empty());
            SDK::SDKManager::SendMessageToBridge("OnShareVideoResult", c.share);
            Frames(3);
        } else if (std::string(c.mux) == "1") {
            // The overlay closes 3 s after the mux when the share sheet stays open.
            EXPECT_TRUE(videos->IsAutoHidePending());
            // The first 2 s lie within the waiting time and must give no answer. With 3 s more,
            // the total of 5 s is past the limit of 3 s.
            Frames(2 * 2, 0.5f);
            EXPECT_TRUE(answers.empty());
            Frames(3 * 2, 0.5f);
            EXPECT_FALSE(videos->IsAutoHidePending());
            SDK::SDKManager::SendMessageToBridge("OnShareVideoResult", "1");  // too late
            Frames(3);
        }
        // Comparing the whole list also proves that the late share answer of the last row added
        // nothing after the false.
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        EXPECT_FALSE(videos->isRunning);
        EXPECT_FLOAT_EQ(progress.back(), 1.0f);
        EXPECT_EQ(overlay.toasts.size(), c.toast ? 1u : 0u);
        // The overlay closes through its finish callback once it shows 100 %.
        if (overlay.onFinish) {
            overlay.onFinish(true);
        }
        EXPECT_FALSE(overlay.shown);
    }
}

TEST_F(VideoExportTest, RequestsThatCannotStartAnswerFalseAtOnceAndAMadeVideoIsSharedDirectly) {
    PaintSample(8);
    ScriptedHost* host = MakeManagers<ScriptedHost>();
    // An empty id is turned down before the overlay is asked for, so opens stays 0.
    Export("");
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(overlay.opens, 0);

    // The overlay is shown already: it refuses, the export gives up.
    overlay.refuse = true;
    Export();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    // The running flag has to be clear again after the refusal, or the export below could not
    // start.
    EXPECT_FALSE(videos->isRunning);
    overlay.refuse = false;

    // One export at a time.
    Export();
    EXPECT_TRUE(videos->isRunning);
    Export();
    // The three refusals are the empty id, the refused overlay and the second request. The first
    // export is still running and has not answered yet.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
    ASSERT_TRUE(FramesUntil([&] { return !host->muxes.empty(); }));
    // The host does not write the file, so the test does. Its content is plain text: the later
    // requests only need the video to exist.
    engine::Files::WriteAtomic(host->muxes.front().output, "a video");
    SDK::SDKManager::SendMessageToBridge("OnCreateVideoResult", "1");
    Frames(3);
    SDK::SDKManager::SendMessageToBridge("OnShareVideoResult", "1");
    Frames(3);
    EXPECT_EQ(answers.back(), true);
    overlay.onFinish(true);

    // The video exists now: shared at once, without the overlay, new frames or a mux, and the
    // answer is what the share answered.
    struct Share {
        const char* answer;
        bool result;
    };
    for (const Share& s : {Share{"1", true}, Share{"2", false}, Share{"0", false}}) {
        SCOPED_TRACE(s.answer);
        answers.clear();
        host->shares.clear();
        Export();
        // Sharing a finished video does not count as a running export, even while the share sheet
        // has not answered.
        EXPECT_FALSE(videos->isRunning);
        ASSERT_EQ(host->shares.size(), 1u);
        SDK::SDKManager::SendMessageToBridge("OnShareVideoResult", s.answer);
        Frames(3);
        EXPECT_EQ(answers, std::vector<bool>{s.result});
    }
    // The refused overlay was not counted, so the single open and the single mux both belong to
    // the one real export.
    EXPECT_EQ(overlay.opens, 1);
    EXPECT_EQ(host->muxes.size(), 1u);
}

TEST_F(VideoExportTest, BreakingOffWhileFramesAreRecordedStopsTheReplay) {
    PaintSample(40);
    ScriptedHost* host = MakeManagers<ScriptedHost>();
    Export();
    // The first progress value shows that recording has begun. With 40 areas the replay is still
    // playing when it is broken off, which the state check confirms.
    ASSERT_TRUE(FramesUntil([&] { return !progress.empty(); }));
    ASSERT_TRUE(overlay.onBreak);
    EXPECT_EQ(PaintPlaybackController::Instance()->CurrentState(), State::Playing);
    overlay.onBreak();
    // The answer, the closed overlay and the stopped replay are all checked without running a
    // frame, so breaking off must finish within the call.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(overlay.shown);
    EXPECT_TRUE(overlay.toasts.empty());
    EXPECT_EQ(PaintPlaybackController::Instance()->CurrentState(), State::None);
    // These frames give leftover work the chance to show itself: neither a mux nor a second answer
    // may follow.
    Frames(60);
    EXPECT_TRUE(host->muxes.empty());
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(VideoExportTest, AReplayThatCannotBePreparedEndsWithTheOverlayClosedAndAToast) {
    MakeManagers<ScriptedHost>();
    engine::LogCapture cap;
    Export("missing_pic");
    // Unlike an empty id, an unknown picture is not refused on the spot, so the test lets frames
    // run until the answer comes.
    ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(overlay.shown);
    EXPECT_EQ(overlay.toasts.size(), 1u);
    EXPECT_TRUE(cap.Contains("the replay could not be prepared"));
}

TEST_F(VideoExportTest, TheDesktopExportsAFinishedPictureAsAVideoThatPlays) {
    ASSERT_TRUE(SDK::VideoMuxer::IsAvailable());
    const fs::path videosHome = folder.Path() / "videos";
    ::setenv("XDG_VIDEOS_DIR", videosHome.c_str(), 1);
    // The destructor clears the variable on every way out, including the early return of a failed
    // ASSERT, so later tests do not see this folder.
    struct Unset {
        ~Unset() { ::unsetenv("XDG_VIDEOS_DIR"); }
    } unset;
    PaintSample(-1);
    MakeManagers<SDK::SDK_Desktop>();
    EXPECT_TRUE(share->IsCanCreateVideo());
    Export();
    ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(overlay.toasts.empty());
    ASSERT_TRUE(share->IsExistVideo(kSample));

    const fs::path video = *ShareManager::VideoPath(kSample);
    const fs::path copy = videosHome / "Hueberry" / (std::string(kSample) + ".mp4");
    ASSERT_TRUE(fs::exists(copy));
    // The file in the videos folder must be a byte for byte copy of the one in the cache, so
    // decoding the copy below checks both.
    EXPECT_EQ(engine::Files::ReadAll(copy), engine::Files::ReadAll(video));

    // The recorded frames are still in the cache folder after the export. Counting them gives the
    // base for the expected length, so no fixed number depends on the sample.
    const int replayFrames = static_cast<int>(
        SDK::VideoMuxer::ListFrames(Game::PathDefine::VideoRecordFrameCacheFolderPath(), "")
            .size());
    ASSERT_GT(replayFrames, 20);
    const testing_support::VideoReadBack back = testing_support::ReadVideo(copy, true);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.width, 512);
    EXPECT_EQ(back.height, 512);
    // The video holds 16 frames more than the replay recorded: they are the ending.
    ASSERT_EQ(static_cast<int>(back.frames.size()), replayFrames + 16);
    // The replay frames are 1/16 s apart, then come 1.4 s and 16 ending frames of 1/30 s. With 33
    // replay frames that is 32/16 + 1.4 + 16/30, about 3.933 s.
    EXPECT_NEAR(back.duration, (replayFrames - 1) / 16.0 + 1.4 + 16 / 30.0, 1e-3);
    // The replay colours the picture in; the ending is mostly its light background.
    const auto saturation = [](const testing_support::DecodedFrameInfo& f) {
        return std::max({f.r, f.g, f.b}) - std::min({f.r, f.g, f.b});
    };
    const auto& first = back.frames.front();
    // The index is the last frame before the ending, as the ending frames follow the replay in the
    // same list.
    const auto& lastReplay = back.frames[static_cast<size_t>(replayFrames - 1)];
    EXPECT_GT(saturation(lastReplay), saturation(first) + 10);
    const auto& ending = back.frames.back();
    EXPECT_GT(ending.r, 200);
    EXPECT_GT(ending.g, 180);
    // Sharing again gives the same file at once.
    answers.clear();
    Export();
    ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
    // The count is still 1 after the second request, so the existing video was shared without a
    // new export.
    EXPECT_EQ(overlay.opens, 1);
}

}  // namespace
}  // namespace Tintwork
