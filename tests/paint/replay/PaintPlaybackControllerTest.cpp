// The replay controller over a finished painting of a board picture: the pace of a replay,
// its ends (by itself, at once, broken off), the borrowed analysed picture, and the video
// frames it records.

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "paint/replay/PaintPlaybackHelper.h"
#include "support/PlaybackFixture.h"

namespace Tintwork {
namespace {

using State = PaintPlaybackController::State;

// Replays advance just when a test steps a frame, so both the frame number and the clock at which
// a step appears can be compared with exact expectations.
class PaintPlaybackControllerTest : public testing_support::PlaybackTest {
protected:
    // Steps frames until the replay leaves Playing (or the limit), noting for every painted
    // step the frame number and time at which it appeared.
    struct Trace {
        std::vector<int> stepFrame;
        std::vector<double> stepTime;
        int finishFrame = -1;
        int finishes = 0;
        int startFrame = 0;
        double startTime = 0;
    };
    // Compares the number of painted steps after each frame with the number seen before. Several
    // steps painted in one frame each get an entry with the same frame and time, so the entry
    // count equals the step count. The limit keeps a replay that never ends from hanging the test.
    Trace Run(PaintPlaybackController* pc, int steps, float dt, int limit) {
        Trace t;
        t.startFrame = engine::Time::frameCount();
        t.startTime = engine::Time::time();
        int seen = 0;
        for (int i = 0; i < limit && pc->CurrentState() == State::Playing; ++i) {
            engine::Application::Frame(dt);
            const int painted = PaintedSteps(pc, steps);
            for (; seen < painted; ++seen) {
                t.stepFrame.push_back(engine::Time::frameCount());
                t.stepTime.push_back(engine::Time::time());
            }
        }
        return t;
    }
};

struct PaceCase {
    int steps;
    float wait;  // 0: one step a frame
};

TEST_F(PaintPlaybackControllerTest, PaceOfAReplayFollowsItsNumberOfSteps) {
    // The rows sit on both sides of each threshold: up to 30 steps wait 0.1 s, 31 to 60 wait 0.05
    // s, and from 61 on there is no wait at all.
    const PaceCase cases[] = {{30, 0.1f}, {31, 0.05f}, {60, 0.05f}, {61, 0.0f}};
    constexpr float kDt = 0.005f;
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.steps);
        // Each row starts from a fresh application, so the graphics device has to be set up again
        // before a painting can be prepared.
        engine::Application::ResetForTests();
        ASSERT_TRUE(engine::GraphicsDevice::InitHeadless(kScreen, kScreen));
        PaintPlaybackController* pc = PrepareFromPainting(c.steps, 8, 8);
        int finishes = 0;
        int finishFrame = -1;
        pc->Play([&] {
            ++finishes;
            finishFrame = engine::Time::frameCount();
        });
        ASSERT_EQ(pc->CurrentState(), State::Playing);
        // The first end of frame starts the clock.
        engine::Application::Frame(kDt);
        EXPECT_EQ(PaintedSteps(pc, c.steps), 0);
        // Taken after the frame that starts the clock, so the first step is measured from the same
        // point as the controller's own wait.
        const int firstFrame = engine::Time::frameCount();
        const double firstTime = engine::Time::time();
        // 2000 frames of 0.005 s are 10 s, well above the slowest row: 60 steps at no more than
        // 0.055 s each take 3.3 s.
        Trace t = Run(pc, c.steps, kDt, 2000);
        ASSERT_EQ(static_cast<int>(t.stepTime.size()), c.steps);
        EXPECT_EQ(finishes, 1);
        EXPECT_EQ(pc->CurrentState(), State::FinishPlaying);
        // No wait after the last step: the replay ends in the frame that painted it.
        EXPECT_EQ(finishFrame, t.stepFrame.back());
        if (c.wait == 0.0f) {
            for (int i = 0; i < c.steps; ++i) {
                // With no wait the steps fall on consecutive frames, the first one right after the
                // frame that started the clock.
                EXPECT_EQ(t.stepFrame[static_cast<size_t>(i)], firstFrame + 1 + i) << i;
            }
        } else {
            double previous = firstTime;
            for (int i = 0; i < c.steps; ++i) {
                const double gap = t.stepTime[static_cast<size_t>(i)] - previous;
                // A step can appear no earlier than its wait and at most one frame late, so for
                // 0.1 s the gap lies between 0.1 and 0.105. The extra 1e-4 absorbs rounding in the
                // summed frame times.
                EXPECT_GE(gap, c.wait - 1e-4) << i;
                EXPECT_LE(gap, c.wait + kDt + 1e-4) << i;
                // Each gap is measured from the step before as it really appeared, so lateness is
                // not made up for and can add up by one frame per step.
                previous = t.stepTime[static_cast<size_t>(i)];
            }
            // 30 steps of 0.1 s and 60 of 0.05 s both take 3 s.
            EXPECT_NEAR(t.stepTime.back() - firstTime, c.steps * c.wait, c.steps * (kDt + 1e-4));
        }
    }
}

TEST_F(PaintPlaybackControllerTest, ZeroStepsFinishOnceAfterTheFirstEndOfFrame) {
    PaintPlaybackController* pc = PrepareFromPainting(0, 4, 4);
    int finishes = 0;
    pc->Play([&] { ++finishes; });
    // Even with nothing to paint the callback must not run inside Play; it waits for the end of
    // the frame.
    EXPECT_EQ(finishes, 0);
    engine::Application::Frame(0.02f);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(pc->CurrentState(), State::FinishPlaying);
    // A second Play after the end is ignored and calls nothing.
    pc->Play([&] { ++finishes; });
    Frames(5);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(pc->CurrentState(), State::FinishPlaying);
}

TEST_F(PaintPlaybackControllerTest, WithoutAProgressRecordPlayWarnsAndFinishesAtOnce) {
    PaintPlaybackController* pc = PrepareFromPainting(5, 4, 4);
    // The record is deleted after the preparation has succeeded, so the failure has to be noticed
    // by Play itself.
    std::filesystem::remove(*Game::PathDefine::GetPicSaveDataPath(kId));
    engine::LogCapture cap;
    int finishes = 0;
    pc->Play([&] { ++finishes; });
    // No frame has been stepped: the callback runs before Play returns, unlike the replay with
    // zero steps, which needs one frame.
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(pc->CurrentState(), State::FinishPlaying);
    // The Chinese text says that the replay data was not found; the match is on this exact
    // wording.
    EXPECT_TRUE(cap.Contains(engine::LogType::Warning, "找不到回放数据! picNameID = board"));
}

TEST_F(PaintPlaybackControllerTest, PlayToEndPaintsTheRestAtOnceAndFinishesOnce) {
    PaintPlaybackController* pc = PrepareFromPainting(40, 8, 8);
    int finishes = 0;
    pc->Play([&] { ++finishes; });
    // 40 steps wait 0.05 s each, which is three frames of 0.02 s. The first frame starts the
    // clock, and the other 19 leave room for about six steps.
    Frames(20, 0.02f);  // a few steps in
    const int before = PaintedSteps(pc, 40);
    EXPECT_GT(before, 0);
    EXPECT_LT(before, 40);
    pc->PlayToEnd();
    // The count is read without another frame, so PlayToEnd must have painted the rest and called
    // the callback before it returned.
    EXPECT_EQ(PaintedSteps(pc, 40), 40);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(pc->CurrentState(), State::FinishPlaying);
    pc->PlayToEnd();
    // These frames would reveal a waiting step or a second end left over from the replay that was
    // cut short.
    Frames(10, 0.02f);
    EXPECT_EQ(finishes, 1);
}

TEST_F(PaintPlaybackControllerTest, BreakDuringAReplayStopsItSilentlyAndKeepsTheLivePicture) {
    PaintPlaybackController* pc = PrepareFromPainting(40, 8, 8);
    // The replay shares the live painting's analysed picture.
    EXPECT_EQ(pc->paintTextureData(), picture);
    EXPECT_EQ(pc->paintTextureData().get(), painter->GetCurrentPaintTextureData());
    // The paint controller gave up its own paint buffers for it.
    EXPECT_EQ(painter->processor().GetPaintTexture(), nullptr);
    int finishes = 0;
    pc->Play([&] { ++finishes; });
    Frames(10, 0.02f);
    pc->BreakAndResetPlayback();
    EXPECT_EQ(pc->CurrentState(), State::None);
    EXPECT_TRUE(pc->CurrentPicNameID().empty());
    // 200 frames of 0.02 s are 4 s, longer than the whole replay of 40 steps at 0.06 s, so a
    // replay still running would have called back by now.
    Frames(200, 0.02f);
    EXPECT_EQ(finishes, 0);
    // The borrowed picture is not disposed: the painting still holds every area.
    ASSERT_NE(painter->GetCurrentPaintTextureData(), nullptr);
    EXPECT_EQ(painter->GetCurrentPaintTextureData()->rooms.size(), 64u);
    EXPECT_NE(picture->GetRoom(0), nullptr);
    // A new preparation works after the break, and one while prepared is ignored.
    int answers = 0;
    // The ImageData is empty, yet the controller becomes Ready: with this type the analysed
    // picture is taken over from the live painting. Adding ok counts the answer just when it is
    // true.
    pc->StartPreprocess(kId, std::make_shared<ImageData>(), PaintPlaybackType::OnPaintFinish,
                        [&](bool ok) { answers += ok; });
    EXPECT_EQ(answers, 1);
    // Adding 10 sets this callback apart from the first, so an unchanged 1 proves that it never
    // ran.
    pc->StartPreprocess(kId, std::make_shared<ImageData>(), PaintPlaybackType::OnPaintFinish,
                        [&](bool) { answers += 10; });
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(pc->CurrentState(), State::Ready);
}

TEST_F(PaintPlaybackControllerTest, TakingOverNeedsAReadyOrFinishedPainting) {
    PaintPlaybackController* pc = PaintPlaybackController::Instance();
    int answers = 0;
    bool result = true;
    // No painting has been prepared, so there is nothing to take over. The answer comes at once
    // and is false, but the state stays at ProcessTex until the replay is broken off.
    pc->StartPreprocess(kId, std::make_shared<ImageData>(), PaintPlaybackType::OnPaintFinish,
                        [&](bool ok) {
                            ++answers;
                            result = ok;
                        });
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(result);
    EXPECT_EQ(pc->CurrentState(), State::ProcessTex);
    pc->BreakAndResetPlayback();
    EXPECT_EQ(pc->CurrentState(), State::None);
    // No id or no picture data: ignored, no answer.
    pc->StartPreprocess("", std::make_shared<ImageData>(), PaintPlaybackType::OnPaintFinish,
                        [&](bool) { ++answers; });
    pc->StartPreprocess(kId, nullptr, PaintPlaybackType::OnPaintFinish, [&](bool) { ++answers; });
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(pc->CurrentState(), State::None);
}

TEST_F(PaintPlaybackControllerTest, TheDisplayShowsTheFinishedPictureAfterTheLastStep) {
    // Four areas of 16 cells a side give a grid of 64 x 64, shown on a texture of 1024, so one
    // cell covers 16 pixels.
    PaintPlaybackController* pc = PrepareFromPainting(16, 4, 4, 16);
    engine::RenderTexture* rt = pc->GetPlaybackTexture();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->width(), 1024);
    EXPECT_EQ(rt->GetName(), "playbackRT");
    pc->Play(nullptr);
    Frames(1, 0.02f);
    // Blank: paper inside the areas.
    auto px = ReadBack(rt);
    auto at = [&](const std::vector<engine::Color32>& p, int gx, int gy) {
        // Picks the middle of a cell's 16 pixels, away from its edges: cell 8 gives (8 * 1024 +
        // 512) / 64 = 136.
        const int x = (gx * 1024 + 512) / 64, y = (gy * 1024 + 512) / 64;
        return p[static_cast<size_t>(x + y * 1024)];
    };
    EXPECT_TRUE(render_tests::Near(at(px, 8, 8), engine::Color32{255, 255, 255, 255}, 2));
    pc->PlayToEnd();
    Frames(1, 0.02f);
    px = ReadBack(rt);
    for (int id : {0, 5, 15}) {
        const Room& room = *picture->GetRoom(id);
        // The area number gives column and row, and + 8 goes to the middle of its 16 cells: area 5
        // is column 1, row 1, so cell (24, 24).
        const int gx = (id % 4) * 16 + 8, gy = (id / 4) * 16 + 8;
        const Color32 c = room.color;
        EXPECT_TRUE(render_tests::Near(at(px, gx, gy), engine::Color32{c.r, c.g, c.b, 255}, 2))
            << id;
    }
    // The line between areas is black.
    EXPECT_TRUE(render_tests::Near(at(px, 16, 8), engine::Color32{0, 0, 0, 255}, 40));
}

// ---- recording ------------------------------------------------------------------------------

struct SpreadCase {
    int steps;
    int cols;
    int rows;
    // One frame per step up to 120; beyond that, several steps share a frame.
    int paintingFrames;
};

TEST_F(PaintPlaybackControllerTest, RecordingSpreadsTheStepsOverAtMostTheFrameCap) {
    const SpreadCase cases[] = {{250, 16, 16, 120}, {50, 8, 8, 50}, {10, 4, 4, 10}};
    for (const SpreadCase& c : cases) {
        SCOPED_TRACE(c.steps);
        engine::Application::ResetForTests();
        ASSERT_TRUE(engine::GraphicsDevice::InitHeadless(kScreen, kScreen));
        PaintPlaybackController* pc = PrepareFromPainting(c.steps, c.cols, c.rows, 4);
        int frames = -1, allFinish = 0;
        std::vector<float> progress;
        pc->SetRecordFrameEnable(true);
        // The order and the recording switch are both set before Play, which already fixes the
        // total number of frames, as the next check shows.
        pc->frameRenderer().recordContextData = VideoOrder(&frames, &allFinish, &progress);
        pc->Play(nullptr);
        EXPECT_EQ(pc->frameRenderer().totalFrameCount, c.paintingFrames);
        std::vector<int> perFrame;
        int seen = 0;
        for (int i = 0; i < 400 && allFinish == 0; ++i) {
            Frames(1);
            const int painted = PaintedSteps(pc, c.steps);
            // Frames that paint nothing, such as those at the start and the end, are left out, so
            // perFrame holds painting frames alone.
            if (painted > seen) {
                perFrame.push_back(painted - seen);
            }
            seen = painted;
        }
        EXPECT_EQ(allFinish, 1);
        EXPECT_EQ(frames, c.paintingFrames);
        EXPECT_EQ(seen, c.steps);
        ASSERT_EQ(static_cast<int>(perFrame.size()), c.paintingFrames);
        // Whole division rounded down and up: 250 steps over 120 frames give 2 and 3, so no frame
        // may take more than one step above another. With 50 steps over 50 frames both are 1.
        const int lo = c.steps / c.paintingFrames;
        const int hi = (c.steps + c.paintingFrames - 1) / c.paintingFrames;
        for (int n : perFrame) {
            EXPECT_TRUE(n == lo || n == hi) << n;
        }
        // Image 0 is the unpainted picture (the replay started in the frame its buffer was
        // made), then one image per painting frame, numbered without gaps.
        const std::vector<std::string> files = FrameFiles();
        ASSERT_EQ(static_cast<int>(files.size()), c.paintingFrames + 1);
        for (size_t i = 0; i < files.size(); ++i) {
            EXPECT_EQ(files[i], PaintPlaybackFrameRenderer::FrameFileName(static_cast<int>(i)));
        }
        EXPECT_EQ(files.front(), "00000.jpg");
        ASSERT_EQ(progress.size(), files.size());
        // Image 0 counts towards progress but not towards the total, so the last value goes
        // slightly past 1: 121 / 120 for the longest row.
        EXPECT_FLOAT_EQ(progress.back(), static_cast<float>(c.paintingFrames + 1) /
                                             static_cast<float>(c.paintingFrames));
        EXPECT_EQ(pc->CurrentState(), State::FinishPlaying);
    }
}

TEST_F(PaintPlaybackControllerTest, RecordedImagesShowThePictureGrowingTheRightWayUp) {
    PaintPlaybackController* pc = PrepareFromPainting(64, 8, 8, 8);
    int frames = -1, allFinish = 0;
    pc->SetRecordFrameEnable(true);
    pc->frameRenderer().recordContextData = VideoOrder(&frames, &allFinish, nullptr);
    pc->Play(nullptr);
    // 64 painting frames and two closing ones need 66, so 80 are enough.
    Frames(80);
    ASSERT_EQ(allFinish, 1);
    const std::vector<std::string> files = FrameFiles();
    ASSERT_EQ(files.size(), 65u);
    int previous = -1;
    for (size_t i = 0; i < files.size(); ++i) {
        auto image = DecodeFrame(files[i]);
        ASSERT_TRUE(image.has_value()) << files[i];
        ASSERT_EQ(image->width, 512);
        ASSERT_EQ(image->height, 512);
        const int coloured = ColouredPixels(*image);
        if (i == 0) {
            EXPECT_EQ(coloured, 0);
        } else {
            // With 64 steps over 64 frames each image holds exactly one more area than the one
            // before, so the number of coloured pixels must rise strictly, not just stay level.
            EXPECT_GT(coloured, previous) << files[i];
        }
        previous = coloured;
    }
    // Area 0 is at the bottom left of the picture, area 56 at the top left: in the last
    // image each sits where the picture has it (the decoder gives the bottom row first).
    auto last = DecodeFrame(files.back());
    auto colourAt = [&](int cellX, int cellY) {
        // An area covers 512 / 8 = 64 pixels of the image, and + 32 goes to its middle, clear of
        // the lines.
        const size_t o = last->PixelOffset(cellX * 64 + 32, cellY * 64 + 32);
        return engine::Color32{last->rgba[o], last->rgba[o + 1], last->rgba[o + 2], 255};
    };
    // The four corner areas together expose a flip or a mirroring on either axis.
    for (int id : {0, 7, 56, 63}) {
        const Color32 c = picture->GetRoom(id)->color;
        EXPECT_TRUE(
            render_tests::Near(colourAt(id % 8, id / 8), engine::Color32{c.r, c.g, c.b, 255}, 12))
            << id;
    }
    // Image 1 shows only area 0 painted: bottom left coloured, top left still paper.
    auto first = DecodeFrame(files[1]);
    const size_t bottomLeft = first->PixelOffset(32, 32);
    const size_t topLeft = first->PixelOffset(32, 512 - 32);
    // The offset + 1 reads the green channel, which is low in red paint and high in white paper,
    // so one channel tells the two apart.
    EXPECT_LT(first->rgba[bottomLeft + 1], 120);  // area 0 is red
    EXPECT_GT(first->rgba[topLeft + 1], 230);
}

TEST_F(PaintPlaybackControllerTest, BreakingOffARecordingReportsNothingMore) {
    PaintPlaybackController* pc = PrepareFromPainting(50, 8, 8);
    int frames = -1, allFinish = 0;
    std::vector<float> progress;
    pc->SetRecordFrameEnable(true);
    pc->frameRenderer().recordContextData = VideoOrder(&frames, &allFinish, &progress);
    pc->Play(nullptr);
    Frames(10);
    // 50 steps take 50 painting frames, so after ten the recording is still in progress and has
    // images to lose.
    const size_t written = progress.size();
    EXPECT_GT(written, 0u);
    pc->BreakAndResetPlayback();
    // Breaking off also switches recording off, so a later recording has to enable it again.
    EXPECT_FALSE(pc->IsRecordFrameEnable());
    EXPECT_EQ(pc->frameRenderer().state(), PaintPlaybackFrameRenderer::State::None);
    Frames(100);
    EXPECT_EQ(allFinish, 0);
    EXPECT_EQ(progress.size(), written);
    // Images already written stay in the folder; breaking off just stops new ones from being
    // added.
    EXPECT_EQ(FrameFiles().size(), written);
}

TEST_F(PaintPlaybackControllerTest, ZeroStepsRecordTheBlankPictureOneFrameLater) {
    PaintPlaybackController* pc = PrepareFromPainting(0, 4, 4);
    int frames = -1, allFinish = 0;
    pc->SetRecordFrameEnable(true);
    pc->frameRenderer().recordContextData = VideoOrder(&frames, &allFinish, nullptr);
    int finishes = 0;
    pc->Play([&] { ++finishes; });
    Frames(1);
    // A plain replay with zero steps has ended by this point; recording needs one frame more,
    // because the blank picture must be written first.
    EXPECT_EQ(finishes, 0);
    Frames(1);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(allFinish, 1);
    // The reported number leaves image 0 out, so it is 0 although one file exists.
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(FrameFiles(), (std::vector<std::string>{"00000.jpg"}));
}

TEST_F(PaintPlaybackControllerTest, AFailedFrameWriteStopsTheCaptureAndReportsWhatWasWritten) {
    PaintPlaybackController* pc = PrepareFromPainting(50, 8, 8);
    int frames = -1, allFinish = 0;
    std::vector<float> progress;
    pc->SetRecordFrameEnable(true);
    pc->frameRenderer().recordContextData = VideoOrder(&frames, &allFinish, &progress);
    int finishes = 0;
    pc->Play([&] { ++finishes; });
    Frames(6);
    // Counted before the fault is switched on, so it is the number of images that reached the
    // disk.
    const size_t before = FrameFiles().size();
    ASSERT_GT(before, 0u);
    engine::LogCapture cap;
    engine::IoFaults::FailAt(1, ENOSPC, true);  // the disk is full from now on
    Frames(80);
    // The fault is global and would also hit file work after this test, so it is lifted once the
    // replay has run out.
    engine::IoFaults::Reset();
    EXPECT_EQ(pc->frameRenderer().state(), PaintPlaybackFrameRenderer::State::None);
    // The replay itself went on to its end; the recording answered once, with the images
    // really in the folder.
    EXPECT_EQ(pc->CurrentState(), State::FinishPlaying);
    EXPECT_EQ(PaintedSteps(pc, 50), 50);
    EXPECT_EQ(allFinish, 1);
    std::vector<std::string> files = FrameFiles();
    // Just image names are counted, so something else left behind by the failed write does not
    // disturb the comparison: "00005.jpg" has its ending at 5 = 9 - 4 and stays.
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const std::string& n) { return n.find(".jpg") != n.size() - 4; }),
                files.end());
    EXPECT_EQ(files.size(), before);
    // After a failure the number equals the files on disk, image 0 included, whereas a complete
    // recording reports one less than its files.
    EXPECT_EQ(frames, static_cast<int>(before));
    EXPECT_LT(frames, 50);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "WriteAllBytes"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "PaintPlaybackFrameRenderer"));
    // Nothing was captured after the failure.
    EXPECT_EQ(progress.size(), before + 1);
}

TEST_F(PaintPlaybackControllerTest,
       AFrameFolderRemovedDuringARecordingStopsItAndReportsWhatWasWritten) {
    PaintPlaybackController* pc = PrepareFromPainting(50, 8, 8);
    int frames = -1, allFinish = 0;
    pc->SetRecordFrameEnable(true);
    pc->frameRenderer().recordContextData = VideoOrder(&frames, &allFinish, nullptr);
    pc->Play(nullptr);
    Frames(6);
    // Has to be read before the folder goes, since the files cannot be counted afterwards.
    const size_t before = FrameFiles().size();
    ASSERT_GT(before, 0u);
    engine::LogCapture cap;
    std::filesystem::remove_all(FrameFolder());
    Frames(80);
    EXPECT_EQ(pc->CurrentState(), State::FinishPlaying);
    EXPECT_EQ(allFinish, 1);
    // The folder no longer holds these images, so the number must come from what the renderer
    // counted while writing, not from a look at the disk.
    EXPECT_EQ(frames, static_cast<int>(before));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "WriteAllBytes"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "PaintPlaybackFrameRenderer"));
}

TEST_F(PaintPlaybackControllerTest, ANewRecordingEmptiesTheFrameFolderAndReusesItsBuffers) {
    // A subfolder and a stale image from a longer recording are put in place; if they stayed, the
    // numbering of the new images would no longer be without gaps.
    std::filesystem::create_directories(FrameFolder() / "old");
    ASSERT_TRUE(engine::Files::WriteAtomic(FrameFolder() / "00099.jpg", std::string("stale")));
    PaintPlaybackController* pc = PrepareFromPainting(5, 4, 4);
    int frames = -1, allFinish = 0;
    pc->SetRecordFrameEnable(true);
    pc->frameRenderer().recordContextData = VideoOrder(&frames, &allFinish, nullptr);
    pc->Play(nullptr);
    // No frame has run yet, so the folder must be empty by the time Play returns.
    EXPECT_TRUE(FrameFiles().empty());
    // Just the addresses are kept, to compare identity with the second recording.
    const engine::Texture2D* tex = pc->frameRenderer().frameTexture();
    const engine::RenderTexture* buffer = pc->frameRenderer().renderBuffer()->frontBuffer();
    Frames(10);
    ASSERT_EQ(allFinish, 1);
    EXPECT_EQ(FrameFiles().size(), 6u);
    // Again with the same order size: same image texture and buffer pair.
    pc->BreakAndResetPlayback();
    int answers = 0;
    pc->StartPreprocess(kId, std::make_shared<ImageData>(), PaintPlaybackType::OnPaintFinish,
                        [&](bool ok) { answers += ok; });
    ASSERT_EQ(answers, 1);
    pc->SetRecordFrameEnable(true);
    pc->frameRenderer().recordContextData = VideoOrder(&frames, &allFinish, nullptr);
    pc->Play(nullptr);
    EXPECT_EQ(pc->frameRenderer().frameTexture(), tex);
    const auto* pair = pc->frameRenderer().renderBuffer();
    // The two buffers may have changed places during the first recording, so the remembered one
    // may now be at the front or at the back.
    EXPECT_TRUE(pair->frontBuffer() == buffer || pair->backBuffer() == buffer);
    Frames(10);
    // Both recordings count into the same variable, so 2 means one answer for each.
    EXPECT_EQ(allFinish, 2);
    EXPECT_EQ(FrameFiles().size(), 6u);
}

// Replays of pictures of 10, 200 and 2000 steps: how long the plain replay lasts, and how many
// images its recording writes.
struct SizeCase {
    int steps;
    int cols;
    int rows;
    int replayFrames;      // frames after the first end of frame, when one step a frame
    double replaySeconds;  // otherwise
    int images;
};

TEST_F(PaintPlaybackControllerTest, LongAndShortPicturesReplayAndRecordInBoundedFrames) {
    // Ten steps wait 0.1 s each and last 1 s; the other two rows paint one step a frame, so their
    // length is counted in frames. Images are the painting frames, at most 120, plus the blank
    // one: 2000 steps still give 121.
    const SizeCase cases[] = {
        {10, 4, 4, 0, 1.0, 11}, {200, 16, 16, 200, 0, 121}, {2000, 50, 40, 2000, 0, 121}};
    constexpr float kDt = 0.01f;
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.steps);
        engine::Application::ResetForTests();
        ASSERT_TRUE(engine::GraphicsDevice::InitHeadless(kScreen, kScreen));
        PaintPlaybackController* pc = PrepareFromPainting(c.steps, c.cols, c.rows, 4);
        int finishes = 0;
        pc->Play([&] { ++finishes; });
        Frames(1, kDt);
        const int firstFrame = engine::Time::frameCount();
        const double firstTime = engine::Time::time();
        // The limit of 3000 leaves room for the longest row, which needs 2000 frames after the
        // first.
        for (int i = 0; i < 3000 && finishes == 0; ++i) {
            Frames(1, kDt);
        }
        ASSERT_EQ(finishes, 1);
        EXPECT_EQ(PaintedSteps(pc, c.steps), c.steps);
        if (c.replayFrames > 0) {
            EXPECT_EQ(engine::Time::frameCount() - firstFrame, c.replayFrames);
        } else {
            // Every step may come up to one frame late, so ten steps allow about 0.1 s around the
            // expected second.
            EXPECT_NEAR(engine::Time::time() - firstTime, c.replaySeconds, c.steps * (kDt + 1e-4));
        }
        // The same picture recorded for the video.
        pc->BreakAndResetPlayback();
        int answers = 0;
        pc->StartPreprocess(kId, std::make_shared<ImageData>(), PaintPlaybackType::OnPaintFinish,
                            [&](bool ok) { answers += ok; });
        ASSERT_EQ(answers, 1);
        int frames = -1, allFinish = 0;
        pc->SetRecordFrameEnable(true);
        pc->frameRenderer().recordContextData = VideoOrder(&frames, &allFinish, nullptr);
        pc->Play(nullptr);
        const int recordStart = engine::Time::frameCount();
        for (int i = 0; i < 300 && allFinish == 0; ++i) {
            Frames(1, kDt);
        }
        ASSERT_EQ(allFinish, 1);
        // The reported number leaves out the blank image 0, which the file count below includes.
        EXPECT_EQ(frames, c.images - 1);
        EXPECT_EQ(static_cast<int>(FrameFiles().size()), c.images);
        // Painting frames, one frame to end, one to write the last image.
        EXPECT_EQ(engine::Time::frameCount() - recordStart, c.images + 1);
    }
}

}  // namespace
}  // namespace Tintwork
