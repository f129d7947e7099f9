// The replay facade and the replay's own analysis: id checks, answers on every preparation
// path, a sample picture replayed and recorded end to end, breaking off an analysis, the
// disposal of a stopped analysis task, and the replay on the live painting.

#include <gtest/gtest.h>

#include <cstdlib>

#include "data/DataManager.h"
#include "data/config/ConfigRecords.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/common/GameResponse.h"
#include "paint/analysis/TaskExtension.h"
#include "paint/file/ImageDataParser.h"
#include "paint/replay/PaintPlaybackHelper.h"
#include "support/PaintTestSupport.h"
#include "support/PlaybackFixture.h"

namespace Tintwork {
namespace {

using State = PaintPlaybackController::State;
constexpr const char* kSample = "place_02";

using testing_support::PackedPic;

// Every test here drives the process-wide replay controller and data manager, so each one sets up
// the state it needs and ends in a known one. The sample picture is served from memory through the
// lookup; finished recordings are read back as files through the base fixture.
class PaintPlaybackHelperTest : public testing_support::PlaybackTest {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        m_pic = std::make_unique<PackedPic>(kSample);
        // The lookup hands out a raw pointer and the fixture stays the owner, so m_pic must be
        // filled before the lookup can run. Any id other than the sample gives null, which is what
        // makes "missing_pic" fail below.
        FD::DataManager::Instance()->SetPicDataLookup(
            [this](const std::string& id) -> const IPicData* {
                return id == kSample ? m_pic.get() : nullptr;
            });
    }
    // Steps frames until the condition holds (the analysis runs on a worker thread).
    static bool FramesUntil(const std::function<bool()>& done, int seconds = 60) {
        // The caller wraps the result in ASSERT_TRUE, so a job that does not end in time fails the
        // test instead of hanging it.
        return testing_support::FramesUntil(done, 1.0f / 60.0f, std::chrono::seconds(seconds));
    }
    std::shared_ptr<const ImageData> SampleData() const {
        auto bytes = engine::Files::ReadAll(engine::Paths::PackagePath() / "ImageDatas" /
                                            (std::string(kSample) + ".pdata"));
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot stand
        // in a function that returns one. A missing file therefore yields a null pointer.
        EXPECT_TRUE(bytes.has_value());
        return bytes ? std::shared_ptr<const ImageData>(ImageDataParser::ToImageData(*bytes))
                     : nullptr;
    }

    std::unique_ptr<PackedPic> m_pic;
    // -1 means the recording has not reported yet. The wait ends on any value from 0 up, so a
    // report of zero frames would also end it and then fail on the count.
    int allFrames = -1;
};

TEST_F(PaintPlaybackHelperTest, CallsForAPictureTheReplayDoesNotHoldAreIgnored) {
    // No controller exists at this point. The three calls must cope with that and must not create
    // one, which the InstanceNotAutoCreate check proves.
    EXPECT_EQ(PaintPlaybackHelper::GetPlaybackTexture(), nullptr);
    PaintPlaybackHelper::PlayToEnd();
    PaintPlaybackHelper::BreakAndResetPlayback();
    EXPECT_EQ(PaintPlaybackController::InstanceNotAutoCreate(), nullptr);

    PaintPlaybackController* pc = PrepareFromPainting(20, 8, 8);
    int finishes = 0;
    // A foreign id and an empty id are both turned away while the prepared replay stays Ready.
    // Their callbacks must be dropped as well, not kept: finishes is still 0 after the real replay
    // has ended.
    PaintPlaybackHelper::Play("other", [&] { ++finishes; });
    PaintPlaybackHelper::PlayAndRecord("other", PaintPlaybackRecordContextData{});
    PaintPlaybackHelper::Play("", [&] { ++finishes; });
    EXPECT_EQ(pc->CurrentState(), State::Ready);
    EXPECT_EQ(PaintPlaybackHelper::GetPlaybackTexture(), PaintPlaybackRenderTex::current());
    // No order: plays without recording.
    PaintPlaybackHelper::PlayAndRecord(kId, std::nullopt);
    EXPECT_EQ(pc->CurrentState(), State::Playing);
    EXPECT_FALSE(pc->IsRecordFrameEnable());
    // The end is reached inside this call; no frame is stepped before the state is checked.
    PaintPlaybackHelper::PlayToEnd();
    EXPECT_EQ(pc->CurrentState(), State::FinishPlaying);
    Frames(3);
    EXPECT_TRUE(FrameFiles().empty());
    EXPECT_EQ(finishes, 0);
}

TEST_F(PaintPlaybackHelperTest, EveryPreparationAnswers) {
    struct Case {
        std::string id;
        bool ok;
        const char* log;
    };
    // The order of the rows matters, since they run one after another on the same controller. The
    // third leaves a replay prepared, and that is what the fourth is refused for.
    const Case cases[] = {
        {"", false, "no picture id"},
        {"missing_pic", false, "找不到图片，请确认图片id是否正确，id = missing_pic"},
        {kSample, true, nullptr},
        // A replay is prepared already: refused until it is broken off.
        {kSample, false, "is prepared or running"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        engine::LogCapture cap;
        int answers = 0;
        // Starts as the opposite of the expected value, so the check below can pass only if the
        // callback really wrote it.
        bool result = !c.ok;
        PaintPlaybackHelper::Preprocess(c.id, [&](bool ok) {
            ++answers;
            result = ok;
        });
        ASSERT_TRUE(FramesUntil([&] { return answers > 0; }));
        // A few more frames give a doubled answer the chance to arrive before the count is
        // checked.
        Frames(3);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(result, c.ok);
        if (c.log != nullptr) {
            EXPECT_TRUE(cap.Contains(c.log));
        }
    }
    PaintPlaybackController* pc = PaintPlaybackController::InstanceNotAutoCreate();
    ASSERT_NE(pc, nullptr);
    // The refused fourth call must have left the prepared replay as it was: same picture, same
    // type, still Ready.
    EXPECT_EQ(pc->CurrentState(), State::Ready);
    EXPECT_EQ(pc->CurrentPicNameID(), kSample);
    EXPECT_EQ(pc->playbackType(), PaintPlaybackType::Normal);
    PaintPlaybackHelper::BreakAndResetPlayback();
    EXPECT_EQ(pc->CurrentState(), State::None);
}

TEST_F(PaintPlaybackHelperTest, ASampleReplayRecordsItsPaintingIntoVideoFrames) {
    std::shared_ptr<const ImageData> data = SampleData();
    ASSERT_NE(data, nullptr);
    // Every area painted, in the order of the picture data.
    std::vector<int> ids;
    for (const RoomData& rd : data->metaData.roomDatas) {
        ids.push_back(rd.id);
    }
    ASSERT_GT(ids.size(), 20u);
    // Written before the replay is prepared, so that it finds one step for each id. The number of
    // ids then decides how many frames are expected.
    ASSERT_TRUE(testing_support::WriteProgressRecord(kSample, ids));

    int answers = 0;
    PaintPlaybackHelper::Preprocess(kSample, [&](bool ok) {
        ++answers;
        // A failing ASSERT inside a lambda leaves the lambda, not the test. No recording would
        // start then, allFrames would stay -1, and the wait below would fail the test.
        ASSERT_TRUE(ok);
        // As the video flow does: record in the frame the replay became ready.
        PaintPlaybackRecordContextData order;
        order.width = 512;
        order.height = 512;
        order.maxFrameCount = 120;
        order.onAllFinish = [this](int n) { allFrames = n; };
        PaintPlaybackHelper::PlayAndRecord(kSample, order);
    });
    ASSERT_TRUE(FramesUntil([&] { return allFrames >= 0; }));
    EXPECT_EQ(answers, 1);
    // One frame per step up to the ordered maximum: 45 areas plan 45 frames, 300 areas plan 120.
    // The folder holds one file more than the reported number, so 46 or 121.
    const int planned = std::min<int>(static_cast<int>(ids.size()), 120);
    EXPECT_EQ(allFrames, planned);
    const std::vector<std::string> files = FrameFiles();
    ASSERT_EQ(static_cast<int>(files.size()), planned + 1);
    // With -1 the first frame passes whatever its count. From then on each frame is measured
    // against the one before it, so the names must come in recording order.
    int previous = -1;
    for (const std::string& name : files) {
        auto image = DecodeFrame(name);
        ASSERT_TRUE(image.has_value()) << name;
        const int coloured = ColouredPixels(*image);
        // An area painted in a pale colour may add nothing; the encoder's noise moves a few
        // pixels either way.
        EXPECT_GE(coloured, previous - 256) << name;
        previous = coloured;
    }
    // The loop alone would also accept frames that do not change at all. This asks for real
    // progress: the last frame must have over 65536 more coloured pixels than the first, a quarter
    // of 512 x 512.
    EXPECT_GT(ColouredPixels(*DecodeFrame(files.back())),
              ColouredPixels(*DecodeFrame(files.front())) + 512 * 512 / 4);
    // With the variable set, the frames are also copied to that folder so they can be looked at.
    // Overwriting lets the same folder serve repeated runs.
    if (const char* keep = std::getenv("HUEBERRY_KEEP_REPLAY_FRAMES")) {
        std::filesystem::create_directories(keep);
        for (const std::string& name : files) {
            std::filesystem::copy_file(FrameFolder() / name, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    PaintPlaybackHelper::BreakAndResetPlayback();
}

TEST_F(PaintPlaybackHelperTest, BreakingOffTheAnalysisDropsItsAnswerAndAFailedOneAnswersFalse) {
    PaintPlaybackController* pc = PaintPlaybackController::Instance();
    // The second argument makes the preparer hold its request until Answer() is called, so the
    // test can break off while the analysis is certainly still waiting. The controller gets a
    // plain pointer, so the preparer has to stay alive until the analysis is over.
    Testing::FixturePreparer preparer(
        Testing::ImageFromMap({"######", "#..#.#", "#..#.#", "######"}), true);
    pc->SetTexturePreparer(&preparer);
    int answers = 0;
    pc->StartPreprocess(kSample, SampleData(), PaintPlaybackType::Normal, [&](bool) { ++answers; });
    EXPECT_EQ(pc->CurrentState(), State::ProcessTex);
    EXPECT_EQ(preparer.requests, 1);
    pc->BreakAndResetPlayback();
    EXPECT_EQ(pc->CurrentState(), State::None);
    preparer.Answer();  // the stopped analysis runs out on the worker
    Frames(30);
    // The worker needs real time, which stepping frames does not give it. The frames after the
    // pause let anything it passed back reach the main thread, so a late answer would be counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Frames(30);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(pc->CurrentState(), State::None);

    // A preparation that fails ends the analysis with no picture: false, once.
    Testing::FixturePreparer failing(Testing::ImageFromMap({"####", "#..#", "####"}));
    // Turns the preparation into a failed one just before it is handed on, whatever the picture
    // itself would have given.
    failing.overrideResult = [](LineArtPreparation& p) {
        p.ok = false;
        p.error = "no line art";
    };
    pc->SetTexturePreparer(&failing);
    engine::LogCapture cap;
    bool result = true;
    pc->StartPreprocess(kSample, SampleData(), PaintPlaybackType::Normal, [&](bool ok) {
        ++answers;
        result = ok;
    });
    // The counter is shared with the first half. It was just shown to be 0, so any answer seen
    // here belongs to the failing analysis.
    ASSERT_TRUE(FramesUntil([&] { return answers > 0; }));
    Frames(3);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(result);
    // A failed analysis does not reset the controller by itself. It stays in ProcessTex until the
    // caller breaks it off.
    EXPECT_EQ(pc->CurrentState(), State::ProcessTex);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "could not be analysed"));
    pc->BreakAndResetPlayback();
    EXPECT_EQ(pc->CurrentState(), State::None);
}

// Start and Run do nothing, so the task completes when the test calls OnFinish and at no other
// time. Dispose counts and still passes on to the base.
class CountingTask final : public Task {
public:
    CountingTask() : Task("CountingTask") {}
    void Start() override {}
    void Run() override {}
    void Dispose() override {
        ++disposals;
        Task::Dispose();
    }
    int disposals = 0;
};

TEST_F(PaintPlaybackHelperTest, AStoppedTaskIsDisposedOnlyOnceItHasCompleted) {
    auto running = std::make_shared<CountingTask>();
    // Stopping a task is not completing it. The disposal waits through any number of frames until
    // OnFinish, then comes with the next frame, once.
    running->ForceStop();
    TaskExtension::DisposeOnComplete(running);
    Frames(5);
    EXPECT_EQ(running->disposals, 0);  // the worker may still hold it
    running->OnFinish(0);
    Frames(1);
    EXPECT_EQ(running->disposals, 1);
    Frames(5);
    EXPECT_EQ(running->disposals, 1);

    auto done = std::make_shared<CountingTask>();
    done->OnFinish(0);
    TaskExtension::DisposeOnComplete(done);
    EXPECT_EQ(done->disposals, 1);  // at the job's first step
    TaskExtension::DisposeOnComplete(nullptr);
}

TEST_F(PaintPlaybackHelperTest, TheLivePaintingReplaysItsStepsWhileItStaysFinished) {
    // The 4 x 4 board has areas 0 to 15. The record covers the first 15, so area 15 is the one
    // left to paint.
    picture = testing_support::MakeBoardPicture(4, 4, 6, true, kId);
    ASSERT_TRUE(testing_support::WriteProgressRecord(kId, testing_support::FirstIds(15)));
    painter = PaintSceneBuilder::CreatePictureObject();
    painter->StartPaintAnalysed(picture, kId, nullptr);
    ASSERT_EQ(painter->CurrentState(), PaintController::State::Ready);
    // Painting the last area through the normal route finishes the picture, and a finished
    // painting is what provides the playback object used below.
    painter->PaintRoom(
        PaintCheckResult(picture->GetRoom(15).get(), 0, 0, PaintCheckResult::Result::Success),
        false, true, true, true, true);
    ASSERT_TRUE(FramesUntil(
        [&] { return painter->CurrentState() == PaintController::State::Finished; }, 10));
    PaintPlaybackOnFinish* onFinish = painter->playbackOnFinish();
    ASSERT_NE(onFinish, nullptr);
    // Blank the live buffer so the replay's writes show.
    auto& colors = painter->processor().paintBuffer()->GetPixelsReference();
    // Counts the areas whose first pixel holds the area's own colour. The buffer is taken by
    // reference, so each call sees its present contents.
    auto painted = [&] {
        int n = 0;
        for (int id = 0; id < 16; ++id) {
            const Room& room = *picture->GetRoom(id);
            n += colors[static_cast<size_t>(room.grids.front())] == room.color;
        }
        return n;
    };
    // Clears the pixels alone. The painter keeps its record and its Finished state, so the replay
    // has something to write back.
    for (const RoomPtr& room : picture->rooms) {
        for (int index : room->grids) {
            colors[static_cast<size_t>(index)] = Color32{0, 0, 0, 0};
        }
    }
    int finishes = 0;
    onFinish->StartPlayback([&] { ++finishes; });
    EXPECT_EQ(painted(), 1);  // the first step at once
    Frames(4);
    EXPECT_EQ(painted(), 5);  // then one a frame
    ExitPaintArgs args;
    // Leaving the painting stops the replay where it is: still 5 areas after 30 frames, and the
    // callback is dropped rather than called early.
    GameResponse::Paint::onExitPaint.Raise(args);
    Frames(30);
    EXPECT_EQ(painted(), 5);
    EXPECT_EQ(finishes, 0);
    EXPECT_FALSE(onFinish->isPlaying());
    // Run to the end: all 16 recorded steps, then the callback once.
    onFinish->StartPlayback([&] { ++finishes; });
    // One step comes at once and the other 15 need a frame each, so 30 frames are enough. The
    // count of 1 also shows that the callback of the stopped run did not come back.
    Frames(30);
    EXPECT_EQ(painted(), 16);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(painter->CurrentState(), PaintController::State::Finished);
}

TEST(PaintPlaybackCornersTest, CornersOfAPictureComeInTheirFixedOrder) {
    // The second argument is half the size: centre 0 with 5 gives edges at -5 and 5. The half
    // depth of 0.5 is not used, so the corners lie at the centre's z of 0.
    const CornerInfo c = PaintPlaybackHelper::CornersOf({0, 0, 0}, {5, 5, 0.5f});
    EXPECT_EQ(c.bottomLeft, engine::Vector3(-5, -5, 0));
    EXPECT_EQ(c.topLeft, engine::Vector3(-5, 5, 0));
    EXPECT_EQ(c.topRight, engine::Vector3(5, 5, 0));
    EXPECT_EQ(c.bottomRight, engine::Vector3(5, -5, 0));
    // Clears away any painting that exists, so the conversion has no controller to ask. It must
    // then answer with no value and log the reason.
    engine::Application::ResetForTests();
    engine::LogCapture cap;
    EXPECT_FALSE(PaintPlaybackHelper::ConvertScenePaintTexCornerToUIPos().has_value());
    EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                             "PaintPlaybackHelper: GetScenePaintTexCorners(): PaintController is "
                             "null!"));
}

}  // namespace
}  // namespace Tintwork
