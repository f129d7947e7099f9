// The desktop muxer, read back with the FFmpeg libraries: timing of every frame, numbering,
// the partial file, settings and failures that leave no file behind.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/codec/Jpeg.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "platform/VideoMuxer.h"
#include "support/TempFolder.h"
#include "support/VideoReadBack.h"

namespace {

namespace fs = std::filesystem;
using SDK::VideoMuxer;
using SDK::VideoMuxRequest;
using SDK::VideoMuxSettings;

// A frame of one flat colour, so that the decoded video shows which frame is where.
void WriteFrame(const fs::path& file, int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    // Three bytes per pixel with no row padding, so a 96 by 96 frame makes 27648 bytes.
    std::vector<uint8_t> rgb;
    for (int i = 0; i < width * height; ++i) {
        rgb.insert(rgb.end(), {r, g, b});
    }
    auto jpeg = engine::JpegCodec::Encode(rgb, width, height, engine::JpegPixelFormat::RGB24, 90);
    // An ASSERT_ macro returns from the function it stands in, which is why this helper returns
    // void; a failure here ends the helper, not the calling test.
    ASSERT_TRUE(jpeg.has_value());
    ASSERT_TRUE(engine::Files::WriteAtomic(file, *jpeg));
}

// The names of the file's top-level MP4 boxes, in order.
std::vector<std::string> TopLevelBoxes(const fs::path& file) {
    std::vector<std::string> names;
    const auto bytes = engine::Files::ReadAll(file);
    size_t at = 0;
    // A box header is 8 bytes, a size and then a name, so the walk stops when fewer remain. A file
    // that cannot be read gives an empty list.
    while (bytes && at + 8 <= bytes->size()) {
        const uint8_t* b = bytes->data() + at;
        // The size is big-endian and counts the header itself, so adding it to the offset lands on
        // the next box.
        const uint64_t size = (uint64_t{b[0]} << 24) | (uint64_t{b[1]} << 16) |
                              (uint64_t{b[2]} << 8) | uint64_t{b[3]};
        names.emplace_back(reinterpret_cast<const char*>(b + 4), 4);
        // MP4 keeps sizes below 8 for special meanings, such as 0 for a box that runs to the end
        // of the file. Stepping by 0 would loop forever, so the walk ends here, after the name has
        // been recorded.
        if (size < 8) {
            break;
        }
        at += size;
    }
    return names;
}

// Replay frame n is grey level 2n (red channel), ending frames are blue.
uint8_t ReplayLevel(int n) {
    // The cap keeps the level inside a byte: frame 120 gives 240 and frames from 125 on give 250,
    // where an uncapped 2 * 200 would wrap to 144.
    return static_cast<uint8_t>(std::min(250, 2 * n));
}

// Each test gets a fresh fixture, and so its own temporary folder. The members are public because
// the lambdas in the failure table reach them through a plain VideoMuxerTest reference.
class VideoMuxerTest : public ::testing::Test {
public:
    void SetUp() override {
        frames = folder.Path() / "_VFCache";
        ending = folder.Path() / "_VFE";
        fs::create_directories(frames);
        fs::create_directories(ending);
        // The folder of the output is deliberately not created here, so a successful mux also
        // shows that the muxer makes it.
        output = folder.Path() / "_VideoCache" / "pic.mp4";
    }

    // Names and levels pair up by index, so levels needs at least as many entries as names. Equal
    // red, green and blue give a grey whose level can be read back from the red channel alone.
    void WriteReplay(const std::vector<std::string>& names, const std::vector<int>& levels,
                     int size = 96) {
        for (size_t i = 0; i < names.size(); ++i) {
            const uint8_t v = ReplayLevel(levels[i]);
            WriteFrame(frames / names[i], size, size, v, v, v);
        }
    }
    void WriteEnding(int count, int size = 96) {
        for (int i = 0; i < count; ++i) {
            char name[32];
            // Numbers start at 0 and are padded to five digits, as in VF1_00000.jpg; the prefix
            // has to match endingImageNamePrefix in Request().
            std::snprintf(name, sizeof(name), "VF1_%05d.jpg", i);
            WriteFrame(ending / name, size, size, 20, 40, 230);
        }
    }
    // Builds a request that is valid apart from the pictures, which each test writes itself. The
    // expected times in the tests follow from these values: 1/16 s per replay frame, a 1.4 s hold
    // and 1/30 s per ending frame.
    VideoMuxRequest Request() const {
        VideoMuxRequest r;
        r.framesFolder = frames;
        r.outputPath = output;
        r.fps = 16;
        r.settings.endingImageFolder = ending.string() + "/";
        r.settings.lastFrameStayTime = 1.4f;
        r.settings.endingFps = 30;
        r.settings.endingImageNamePrefix = "VF1_";
        return r;
    }
    bool NoFilesLeft() const {
        fs::path part = output;
        part += ".part";
        return !fs::exists(output) && !fs::exists(part);
    }

    engine_test::TempFolder folder;
    fs::path frames, ending, output;
};

TEST_F(VideoMuxerTest, AFullReplayHoldsItsLastFrameThenPlaysTheEnding) {
    ASSERT_TRUE(VideoMuxer::IsAvailable()) << "no H.264 encoder in this codec library";
    std::vector<std::string> names;
    std::vector<int> levels;
    // The bound is inclusive, giving 121 replay frames; with the 16 ending frames that makes the
    // 137 expected below.
    for (int n = 0; n <= 120; ++n) {
        char name[16];
        std::snprintf(name, sizeof(name), "%05d.jpg", n);
        names.push_back(name);
        levels.push_back(n);
    }
    WriteReplay(names, levels);
    WriteEnding(16);
    std::vector<float> progress;
    const SDK::VideoMuxResult result =
        VideoMuxer::Mux(Request(), [&](float p) { progress.push_back(p); });
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.framesWritten, 137);
    fs::path part = output;
    // The suffix is appended to the whole file name, giving pic.mp4.part; the / operator would
    // name a child of pic.mp4 instead.
    part += ".part";
    EXPECT_FALSE(fs::exists(part));
    // The index comes before the pictures, so the video can start before it is all read.
    const std::vector<std::string> boxes = TopLevelBoxes(output);
    const auto moov = std::find(boxes.begin(), boxes.end(), "moov");
    const auto mdat = std::find(boxes.begin(), boxes.end(), "mdat");
    ASSERT_NE(moov, boxes.end());
    ASSERT_NE(mdat, boxes.end());
    // Both iterators are turned into positions in the list, so a smaller number means a box nearer
    // the start of the file.
    EXPECT_LT(moov - boxes.begin(), mdat - boxes.begin());

    const testing_support::VideoReadBack video = testing_support::ReadVideo(output, true);
    ASSERT_TRUE(video.ok) << video.error;
    EXPECT_EQ(video.videoStreams, 1);
    EXPECT_EQ(video.codec, "h264");
    EXPECT_EQ(video.pixelFormat, "yuv420p");
    EXPECT_EQ(video.width, 96);
    EXPECT_EQ(video.height, 96);
    EXPECT_EQ(video.containerFrames, 137);
    // The hold replaces the last replay frame's own 1/16 s, so only 120 of the 121 frames count at
    // that rate: 7.5 + 1.4 + 0.533 = 9.433 s.
    const double expected = 120.0 / 16 + 1.4 + 16.0 / 30;
    EXPECT_NEAR(video.duration, expected, 1e-3);
    ASSERT_EQ(video.packetTimes.size(), 137u);
    ASSERT_EQ(video.frames.size(), 137u);
    // Each frame starts where the one before it ended.
    for (int i = 0; i < 137; ++i) {
        double start = 0;
        // Frame 120 starts at 7.5 s, frame 121, the first of the ending, at 8.9 s, and frame 136
        // at 9.4 s.
        if (i <= 120) {
            start = i / 16.0;
        } else {
            start = 120.0 / 16 + 1.4 + (i - 121) / 30.0;
        }
        EXPECT_NEAR(video.packetTimes[static_cast<size_t>(i)], start, 1e-3) << "frame " << i;
        EXPECT_NEAR(video.frames[static_cast<size_t>(i)].time, start, 1e-3) << "frame " << i;
    }
    // Start times alone cannot show how long the final frame lasts, so its duration is checked by
    // itself, along with that of the held frame.
    EXPECT_NEAR(video.packetDurations[120], 1.4, 1e-3);
    EXPECT_NEAR(video.packetDurations[136], 1.0 / 30, 1e-3);
    // The pictures in numeric order, then the blue ending.
    for (int i = 0; i <= 120; i += 20) {
        // JPEG and H.264 both lose some precision, hence the tolerance of 6. The sampled frames
        // lie 40 levels apart, so a misplaced one still stands out.
        EXPECT_NEAR(video.frames[static_cast<size_t>(i)].r, ReplayLevel(i), 6) << "frame " << i;
    }
    EXPECT_GT(video.frames[130].b, 200);
    EXPECT_LT(video.frames[130].r, 40);
    // Progress climbs to 1.
    ASSERT_FALSE(progress.empty());
    // Sorted order allows equal neighbours, so a repeated progress value is accepted but a step
    // back is not.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
}

TEST_F(VideoMuxerTest, FramesAreTakenInNumericOrderWithGapsAndStrayFilesLeftOut) {
    ASSERT_TRUE(VideoMuxer::IsAvailable());
    // "10" sorts before "9" as text; the numbers decide. Gaps in the numbering are kept short.
    WriteReplay({"0.jpg", "2.jpg", "9.jpg", "00010.jpg", "37.jpg"}, {0, 20, 60, 90, 120});
    std::ofstream(frames / "notes.txt") << "not a frame";
    std::ofstream(frames / "12a.jpg") << "not a frame either";
    // Pure red, so its red level of 255 would stand out if it were taken for replay frame 3.
    WriteFrame(frames / "VF1_00003.jpg", 96, 96, 255, 0, 0);  // an ending name: not a replay frame
    // By its number this entry would come last and take the place of 37.jpg as the held frame.
    fs::create_directories(frames / "99.jpg");                // a folder with a frame's name
    WriteEnding(3);
    const SDK::VideoMuxResult result = VideoMuxer::Mux(Request(), nullptr);
    ASSERT_TRUE(result.ok) << result.error;
    const testing_support::VideoReadBack video = testing_support::ReadVideo(output, true);
    ASSERT_TRUE(video.ok) << video.error;
    // Five replay pictures and three ending pictures remain once the stray entries are left out.
    ASSERT_EQ(video.frames.size(), 8u);
    const int expectedLevels[] = {0, 20, 60, 90, 120};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(video.frames[static_cast<size_t>(i)].r, ReplayLevel(expectedLevels[i]), 6)
            << "frame " << i;
        // The time follows the position and not the number in the name: 37.jpg is fifth and starts
        // at 4/16 = 0.25 s, not at 37/16 s.
        EXPECT_NEAR(video.frames[static_cast<size_t>(i)].time, i / 16.0, 1e-3);
    }
    EXPECT_NEAR(video.duration, 4.0 / 16 + 1.4 + 3.0 / 30, 1e-3);
}

// Every row starts from the valid request, breaks one thing and names a piece of text that the
// error must contain.
TEST_F(VideoMuxerTest, MuxesThatCannotBeMadeFailWithoutLeavingAFile) {
    struct Case {
        const char* name;
        std::function<void(VideoMuxerTest&, VideoMuxRequest&)> setUp;
        const char* error;
    };
    const Case cases[] = {
        {"an empty folder", [](VideoMuxerTest&, VideoMuxRequest&) {}, "no frames"},
        {"a missing folder",
         [](VideoMuxerTest& t, VideoMuxRequest& r) { r.framesFolder = t.folder.Path() / "none"; },
         "no frames"},
        {"only unreadable frames",
         [](VideoMuxerTest& t, VideoMuxRequest&) {
             // Both names pass as frame names but neither file decodes, so the error differs from
             // that of an empty folder.
             std::ofstream(t.frames / "00000.jpg") << "garbage";
             std::ofstream(t.frames / "00001.jpg") << "";
         },
         "could be read"},
        {"a frame rate of 0",
         [](VideoMuxerTest& t, VideoMuxRequest& r) {
             // A good frame is on disk, so the rate is the only thing left to refuse.
             t.WriteReplay({"00000.jpg"}, {0});
             r.fps = 0;
         },
         "bad timing"},
        {"a hold that is not a number",
         [](VideoMuxerTest& t, VideoMuxRequest& r) {
             t.WriteReplay({"00000.jpg"}, {0});
             // Every ordered comparison with NaN is false, so a test such as "less than 0" alone
             // would let this value through.
             r.settings.lastFrameStayTime = std::nanf("");
         },
         "bad timing"},
        {"an output folder that cannot be made",
         [](VideoMuxerTest& t, VideoMuxRequest& r) {
             t.WriteReplay({"00000.jpg"}, {0});
             // A regular file holds the name that the output's parent folder needs, so creating
             // that folder fails.
             std::ofstream(t.folder.Path() / "blocker") << "a file where the folder goes";
             r.outputPath = t.folder.Path() / "blocker" / "pic.mp4";
         },
         "cannot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so frames written by an earlier row must go before the next
        // one starts.
        fs::remove_all(frames);
        fs::create_directories(frames);
        VideoMuxRequest request = Request();
        c.setUp(*this, request);
        engine::LogCapture cap;
        const SDK::VideoMuxResult result = VideoMuxer::Mux(request, nullptr);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        fs::path part = request.outputPath;
        part += ".part";
        EXPECT_FALSE(fs::exists(request.outputPath));
        EXPECT_FALSE(fs::exists(part));
    }
}

TEST_F(VideoMuxerTest, AFailedOrCancelledMuxKeepsTheEarlierVideo) {
    ASSERT_TRUE(VideoMuxer::IsAvailable());
    fs::create_directories(output.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // muxer runs.
    std::ofstream(output) << "the earlier video";
    WriteReplay({"00000.jpg", "00001.jpg"}, {0, 1});
    // The flag is already raised when Mux is called, so the cancelled run does not depend on
    // thread timing.
    std::atomic<bool> cancel{true};
    const SDK::VideoMuxResult cancelled = VideoMuxer::Mux(Request(), nullptr, &cancel);
    EXPECT_FALSE(cancelled.ok);
    // A missing file turns into an empty string, which fails the comparison without dereferencing
    // an empty optional.
    EXPECT_EQ(engine::Files::ReadText(output).value_or(""), "the earlier video");
    fs::path part = output;
    part += ".part";
    EXPECT_FALSE(fs::exists(part));
    // A good mux replaces it.
    cancel = false;
    ASSERT_TRUE(VideoMuxer::Mux(Request(), nullptr, &cancel).ok);
    // The earlier text is no video, so reading the file back succeeds only if it was replaced.
    EXPECT_TRUE(testing_support::ReadVideo(output, false).ok);
}

TEST_F(VideoMuxerTest, FramesOfAnotherOrOddSizeAreScaledToTheFirstFramesEvenSize) {
    ASSERT_TRUE(VideoMuxer::IsAvailable());
    // The first frame sets the video size. The yuv420p format halves the colour planes both ways,
    // so odd sides are rounded down: 97 by 75 becomes 96 by 74.
    WriteFrame(frames / "00000.jpg", 97, 75, 200, 200, 200);
    WriteFrame(frames / "00001.jpg", 40, 40, 100, 100, 100);
    WriteEnding(2, 512);
    ASSERT_TRUE(VideoMuxer::Mux(Request(), nullptr).ok);
    const testing_support::VideoReadBack video = testing_support::ReadVideo(output, true);
    ASSERT_TRUE(video.ok) << video.error;
    EXPECT_EQ(video.width, 96);
    EXPECT_EQ(video.height, 74);
    ASSERT_EQ(video.frames.size(), 4u);
    // Frame 1 is the 40 by 40 picture; level 100 rather than 200 shows that it was scaled in and
    // not replaced by the first frame.
    EXPECT_NEAR(video.frames[1].r, 100, 8);
    EXPECT_GT(video.frames[3].b, 200);
}

// An empty object is accepted, so every key is optional, but a key that is present must have the
// right type: 29.5 is refused for EndingFPS, not cut to 29.
TEST(VideoMuxSettingsTest, ReadsTheGamesSettingsAndRefusesWrongTypes) {
    struct Case {
        const char* json;
        bool ok;
        const char* error;
    };
    const Case cases[] = {
        {R"({"EndingImageFolder":"/d/_VFE/","LastFrameStayTime":1.4,"EndingFPS":30,)"
         R"("EndingImageNamePrefix":"VF1_"})",
         true, ""},
        {"{}", true, ""},
        {"[1]", false, "not a JSON object"},
        {"{\"EndingFPS\":30", false, "not a JSON object"},
        {R"({"EndingFPS":"30"})", false, "EndingFPS"},
        {R"({"EndingFPS":29.5})", false, "EndingFPS"},
        {R"({"LastFrameStayTime":"long"})", false, "LastFrameStayTime"},
        {R"({"EndingImageFolder":3})", false, "EndingImageFolder"},
        {R"({"EndingImageNamePrefix":null})", false, "EndingImageNamePrefix"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        const auto parsed = VideoMuxSettings::Parse(c.json, &error);
        EXPECT_EQ(parsed.has_value(), c.ok);
        if (!c.ok) {
            // For a value of the wrong type the message must name the offending key.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    // The error pointer may be null. The hold and the rate differ from those in the table above.
    const auto full = VideoMuxSettings::Parse(
        R"({"EndingImageFolder":"/d/_VFE/","LastFrameStayTime":2.5,"EndingFPS":24,)"
        R"("EndingImageNamePrefix":"VF1_"})",
        nullptr);
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->endingImageFolder, "/d/_VFE/");
    EXPECT_FLOAT_EQ(full->lastFrameStayTime, 2.5f);
    EXPECT_EQ(full->endingFps, 24);
    EXPECT_EQ(full->endingImageNamePrefix, "VF1_");
}

}  // namespace
