// The bridge side of the replay video: the ending frames, the settings text, the mux request
// and its answers, and the desktop bridge's muxer and video share as a host would run them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/Jpeg.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "game/common/FileUtil.h"
#include "game/common/PathDefine.h"
#include "platform/SDK_Desktop.h"
#include "platform/ShareManager.h"
#include "platform/VideoMuxer.h"
#include "runtime/MainLoop.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"
#include "support/VideoReadBack.h"

namespace Tintwork {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or removes it, for none) for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, because the pointer from getenv may become invalid once setenv
            // changes the variable.
            m_old = old;
        }
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // Puts the old value back, or removes the variable if there was none. Scopes nested on the
    // same name undo themselves in the right order, as locals are destroyed in reverse.
    ~ScopedEnv() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* m_name;
    // Empty optional means the variable was not set, which is not the same as set to an empty
    // text.
    std::optional<std::string> m_old;
};

// A bridge whose mux requests are recorded and answered by the test.
class RecordingBridge : public SDK::SDKManager {
public:
    std::vector<std::string> outputs;
    // Gives no answer by itself: a request stays open until the test raises the bridge's result
    // callback.
    void CreateVideo(const std::string&, const std::string& output, int,
                     const std::string&) override {
        outputs.push_back(output);
    }
};

class ShareManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before AllFolders() is asked for, so that the folders are made inside this test's
        // temporary folder.
        engine::Paths::SetPersistentDataPath(folder.Path());
        for (const auto& f : Game::PathDefine::AllFolders()) {
            fs::create_directories(f);
        }
        Game::Loop::MainLoop::Init();
    }
    void TearDown() override {
        // The base goes first, while the data path still points to the test's folder.
        EngineTest::TearDown();
        engine::Paths::SetPersistentDataPath({});
    }
    // Written frames count from 0, packed ones from 1, so EndingFile(5), VF1_00005.jpg, pairs with
    // Packed(6), 00006.bytes.
    static fs::path EndingFile(int i) {
        char name[32];
        std::snprintf(name, sizeof(name), "VF1_%05d.jpg", i);
        return fs::path(Game::PathDefine::VideoFrameEndingFolderPath()) / name;
    }
    static std::optional<std::vector<uint8_t>> Packed(int n) {
        char name[32];
        std::snprintf(name, sizeof(name), "%05d.bytes", n);
        return engine::Files::ReadAll(engine::Paths::PackagePath() / "VideoEndingFrames" / name);
    }

    engine_test::TempFolder folder;
};

TEST_F(ShareManagerTest, TheEndingFramesAreWrittenOnceFromThePackedOnes) {
    // A stale file from an older set goes; the 16 packed frames are written in order.
    std::ofstream(fs::path(Game::PathDefine::VideoFrameEndingFolderPath()) / "old.jpg") << "x";
    // Has to be in the scene before the share manager looks for a bridge, or the desktop one would
    // be made.
    engine::GameObject::Create("bridge")->AddComponent<RecordingBridge>();
    ShareManager share;
    share.Init();
    EXPECT_FALSE(fs::exists(fs::path(Game::PathDefine::VideoFrameEndingFolderPath()) / "old.jpg"));
    for (int i = 0; i < ShareManager::kVideoEnding_FrameCount; ++i) {
        SCOPED_TRACE(i);
        const auto written = engine::Files::ReadAll(EndingFile(i));
        ASSERT_TRUE(written.has_value());
        // Byte for byte the same: the packed files already are JPEGs and are copied, not encoded
        // again.
        EXPECT_EQ(*written, Packed(i + 1).value());
        const auto image = engine::JpegCodec::Decode(*written);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, 512);
        EXPECT_EQ(image->height, 512);
    }
    // All 16 there: a mux request leaves them as they are (a changed one stays changed).
    ASSERT_TRUE(engine::Files::WriteAtomic(EndingFile(5), "kept"));
    // The request runs the ending frame check itself and accepts missing callbacks. The check goes
    // by which files are there, not by their content, so the changed frame survives.
    share.CreateVideo("pic_1", nullptr, nullptr);
    EXPECT_EQ(engine::Files::ReadText(EndingFile(5)).value_or(""), "kept");
    // One missing: the whole set is written again.
    fs::remove(EndingFile(15));
    share.CheckAndCreateVideoEndingFrameImagesIfNeed();
    // Frame 5 was present but changed, and it is back to the packed bytes although only frame 15
    // was missing.
    EXPECT_EQ(engine::Files::ReadAll(EndingFile(5)), Packed(6));
    EXPECT_TRUE(fs::exists(EndingFile(15)));
}

TEST_F(ShareManagerTest, TheSettingsTextNamesTheEndingFramesAndTheirTiming) {
    // Compared as plain text, so key order and number form count too: 1.4 must not turn into
    // 1.39999998.
    EXPECT_EQ(ShareManager::VideoSettingsText(),
              "{\"EndingImageFolder\":\"" + Game::PathDefine::VideoFrameEndingFolderPath() +
                  "\",\"LastFrameStayTime\":1.4,\"EndingFPS\":30,\"EndingImageNamePrefix\":"
                  "\"VF1_\"}");
    // Read back with the muxer's own parser, to show that the writing and the reading side agree
    // on the keys.
    const auto parsed = SDK::VideoMuxSettings::Parse(ShareManager::VideoSettingsText(), nullptr);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_FLOAT_EQ(parsed->lastFrameStayTime, 1.4f);
}

TEST_F(ShareManagerTest, MuxAnswersReachTheLatestRequestOnce) {
    auto* bridge = engine::GameObject::Create("bridge")->AddComponent<RecordingBridge>();
    ShareManager share;
    share.Init();
    std::vector<std::string> seen;
    // Makes a progress and a result callback that write into the shared list under the given name.
    // The name is captured by value because the callbacks outlive this call; 0.25 prints as
    // 0.250000 and is cut to "0.25".
    auto record = [&seen](std::string who) {
        return std::make_pair(
            [&seen, who](float p) { seen.push_back(who + " " + std::to_string(p).substr(0, 4)); },
            [&seen, who](bool ok) { seen.push_back(who + (ok ? " built" : " failed")); });
    };
    // An empty id does nothing at all; an id that cannot name a file answers false at once.
    auto [p0, f0] = record("empty");
    share.CreateVideo("", p0, f0);
    auto [p1, f1] = record("bad");
    engine::LogCapture cap;
    share.CreateVideo("../x", p1, f1);
    // The empty id left no line here, not even a failure, so a caller cannot wait for an answer to
    // it.
    EXPECT_EQ(seen, std::vector<std::string>{"bad failed"});
    EXPECT_TRUE(bridge->outputs.empty());

    auto [pa, fa] = record("a");
    share.CreateVideo("pic_a", pa, fa);
    auto [pb, fb] = record("b");
    share.CreateVideo("pic_b", pb, fb);
    // The second request goes to the bridge although the first has had no answer yet.
    ASSERT_EQ(bridge->outputs.size(), 2u);
    EXPECT_EQ(bridge->outputs[1], *Game::PathDefine::GetVideoCachePath("pic_b.mp4"));
    // Only the answers raised from here on are compared; what "a" may have been told when "b"
    // replaced it is left open.
    seen.clear();
    bridge->CreateVideoProgressCallback.Raise(0.25f);
    bridge->CreateVideoResultCallback.Raise(true);
    // The result above closed the request, so this late progress and the second result reach
    // nobody.
    bridge->CreateVideoProgressCallback.Raise(0.5f);
    bridge->CreateVideoResultCallback.Raise(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"b 0.25", "b built"}));

    // A bridge made anew (a new scene) is heard too.
    engine::Application::ResetForTests();
    auto* second = engine::GameObject::Create("bridge")->AddComponent<RecordingBridge>();
    auto [pc, fc] = record("c");
    // The same share manager is used without another Init(), so the request itself must connect to
    // the new bridge.
    share.CreateVideo("pic_c", pc, fc);
    ASSERT_EQ(second->outputs.size(), 1u);
    second->CreateVideoResultCallback.Raise(true);
    EXPECT_EQ(seen.back(), "c built");
}

TEST_F(ShareManagerTest, ExistingVideosAreFoundByPictureId) {
    engine::GameObject::Create("bridge")->AddComponent<RecordingBridge>();
    ShareManager share;
    // Any content will do, as only the presence of the file is asked for.
    ASSERT_TRUE(engine::Files::WriteAtomic(*ShareManager::VideoPath("pic_1"), "video"));
    EXPECT_TRUE(share.IsExistVideo("pic_1"));
    EXPECT_FALSE(share.IsExistVideo("pic_2"));
    EXPECT_FALSE(share.IsExistVideo(""));
    EXPECT_FALSE(share.IsExistVideo("../pic_1"));
}

// ---- the desktop bridge --------------------------------------------------------------------

class DesktopVideoTest : public ShareManagerTest {
protected:
    void SetUp() override {
        ShareManagerTest::SetUp();
        // Placed in the scene by hand, so that Instance() and the share manager find this very
        // bridge, the one whose answers are recorded below.
        bridge =
            engine::GameObject::Create("(singleton)SDKManager")->AddComponent<SDK::SDK_Desktop>();
        bridge->CreateVideoProgressCallback.Add([this](float p) { progress.push_back(p); });
        bridge->CreateVideoResultCallback.Add([this](bool ok) { results.push_back(ok); });
    }
    // Writes plain grey frames named 00000.jpg upwards; a count of 0 writes none. A failed ASSERT
    // leaves only this helper, not the calling test.
    void WriteFrames(int count) {
        const fs::path frames = Game::PathDefine::VideoRecordFrameCacheFolderPath();
        std::vector<uint8_t> rgb(64 * 64 * 3, 128);
        for (int i = 0; i < count; ++i) {
            auto jpeg = engine::JpegCodec::Encode(rgb, 64, 64, engine::JpegPixelFormat::RGB24, 80);
            char name[16];
            std::snprintf(name, sizeof(name), "%05d.jpg", i);
            ASSERT_TRUE(engine::Files::WriteAtomic(frames / name, *jpeg));
        }
    }
    bool Mux(const std::string& output, const std::string& settings) {
        bridge->CreateVideo(Game::PathDefine::VideoRecordFrameCacheFolderPath(), output, 16,
                            settings);
        // Reading the count after the request is correct because answers are delivered only in
        // later frames. An answer given inside CreateVideo would already be counted here and the
        // wait would miss it.
        const size_t before = results.size();
        return testing_support::FramesUntil([&] { return results.size() > before; });
    }

    SDK::SDK_Desktop* bridge = nullptr;
    std::vector<float> progress;
    std::vector<bool> results;
};

TEST_F(DesktopVideoTest, TheMuxRunsOnAWorkerAndAnswersAsHostMessages) {
    ASSERT_TRUE(bridge->isCanCreateVideo());
    ShareManager share;
    share.Init();  // the ending frames
    WriteFrames(10);
    const std::string output = *ShareManager::VideoPath("pic_1");
    bridge->CreateVideo(Game::PathDefine::VideoRecordFrameCacheFolderPath(), output, 16,
                        ShareManager::VideoSettingsText());
    // Nothing is told in the frame of the request; the answers come through the queue.
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(progress.empty());
    ASSERT_TRUE(testing_support::FramesUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<bool>{true});
    // By the time the result is delivered, the bridge is free for the next request.
    EXPECT_FALSE(bridge->IsCreatingVideo());
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    const testing_support::VideoReadBack video = testing_support::ReadVideo(output, false);
    ASSERT_TRUE(video.ok) << video.error;
    // 10 recorded frames plus 16 ending frames.
    EXPECT_EQ(video.containerFrames, 26);
    // The 10 frames have 9 steps between them at 16 per second (0.5625 s), the last one stays for
    // 1.4 s, and 16 ending frames at 30 per second add 0.5333 s: about 2.496 s together.
    EXPECT_NEAR(video.duration, 9 / 16.0 + 1.4 + 16 / 30.0, 1e-3);
}

TEST_F(DesktopVideoTest, MuxRequestsThatCannotRunAnswerFailedWithoutAFile) {
    struct Case {
        const char* name;
        int frames;
        const char* settings;
        const char* log;
    };
    // Each row has one cause of failure: "{}" is valid settings text, so the first row fails only
    // for lack of frames, and the other two have frames but settings that cannot be used.
    const Case cases[] = {
        {"no frames", 0, "{}", "no frames"},
        {"settings that are not JSON", 3, "EndingFPS=30", "not a JSON object"},
        {"an ending rate of 0", 3, R"({"EndingFPS":0})", "bad timing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the frames of the row before, so that each row starts with exactly its own
        // count.
        Game::FileUtil::DeleteFolderContentRecursive(
            Game::PathDefine::VideoRecordFrameCacheFolderPath());
        WriteFrames(c.frames);
        engine::LogCapture cap;
        const std::string output = *ShareManager::VideoPath("pic_1");
        ASSERT_TRUE(Mux(output, c.settings));
        EXPECT_FALSE(results.back());
        EXPECT_FALSE(fs::exists(output));
        // The unfinished file beside the output must be gone as well, not only the final name.
        EXPECT_FALSE(fs::exists(output + ".part"));
        EXPECT_TRUE(cap.Contains(c.log));
    }
}

TEST_F(DesktopVideoTest, ASecondRequestWhileOneRunsFailsAndTheFirstStillAnswers) {
    WriteFrames(30);
    const std::string first = *ShareManager::VideoPath("pic_1");
    const std::string second = *ShareManager::VideoPath("pic_2");
    engine::LogCapture cap;
    // Empty settings ask for no ending frames, so this test needs no share manager to write them.
    bridge->CreateVideo(Game::PathDefine::VideoRecordFrameCacheFolderPath(), first, 16, "{}");
    // Sent in the same frame as the first. The first answer cannot have been delivered yet, so the
    // bridge still counts as busy.
    bridge->CreateVideo(Game::PathDefine::VideoRecordFrameCacheFolderPath(), second, 16, "{}");
    ASSERT_TRUE(testing_support::FramesUntil([&] { return results.size() >= 2; }));
    // Counts the successes without looking at the order, since the refusal may arrive before the
    // first video is finished.
    EXPECT_EQ(std::count(results.begin(), results.end(), true), 1);
    EXPECT_TRUE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_TRUE(cap.Contains("a video is being made already"));
}

TEST_F(DesktopVideoTest, SharingCopiesTheVideoIntoTheUsersVideosFolder) {
    const fs::path home = folder.Path() / "home";
    fs::create_directories(home / "cfg");
    // The file has a comment line, another folder's entry and a $HOME to be replaced, so the
    // reader must pick the right key and expand it.
    std::ofstream(home / "cfg" / "user-dirs.dirs")
        << "# written by the desktop\nXDG_MUSIC_DIR=\"$HOME/Music\"\n"
           "XDG_VIDEOS_DIR=\"$HOME/Filme\"\n";
    // Stays in force to the end of the test, while the inner blocks change only the other two
    // variables.
    ScopedEnv homeEnv("HOME", home.c_str());
    {
        ScopedEnv config("XDG_CONFIG_HOME", (home / "cfg").c_str());
        ScopedEnv videos("XDG_VIDEOS_DIR", nullptr);
        // With the variable unset, the entry in the user-dirs file decides.
        EXPECT_EQ(SDK::SDK_Desktop::VideosFolder(), home / "Filme" / "Hueberry");
    }
    {
        ScopedEnv config("XDG_CONFIG_HOME", (home / "nowhere").c_str());
        ScopedEnv videos("XDG_VIDEOS_DIR", nullptr);
        // Without that file the folder falls back to Videos under HOME.
        EXPECT_EQ(SDK::SDK_Desktop::VideosFolder(), home / "Videos" / "Hueberry");
    }
    {
        ScopedEnv videos("XDG_VIDEOS_DIR", "relative/ignored");
        ScopedEnv config("XDG_CONFIG_HOME", (home / "nowhere").c_str());
        // A relative path in the variable is ignored as if it were unset, and the search goes on
        // to the fallback.
        EXPECT_EQ(SDK::SDK_Desktop::VideosFolder(), home / "Videos" / "Hueberry");
    }
    // An absolute path is taken as it is. It holds for the rest of the test, so the shares below
    // land in Clips.
    ScopedEnv videos("XDG_VIDEOS_DIR", (home / "Clips").c_str());
    EXPECT_EQ(SDK::SDK_Desktop::VideosFolder(), home / "Clips" / "Hueberry");

    std::vector<SDK::ShareResult> answers;
    auto share = [&](const std::string& path) {
        bridge->ShareVideo(path, [&](SDK::ShareResult r) { answers.push_back(r); });
        // As in Mux, the count is read after the call, because the desktop bridge answers in a
        // later frame and not inside ShareVideo as the base bridge does.
        const size_t before = answers.size();
        ASSERT_TRUE(testing_support::FramesUntil([&] { return answers.size() > before; }));
    };
    const std::string video = *ShareManager::VideoPath("pic_1");
    ASSERT_TRUE(engine::Files::WriteAtomic(video, "the video"));
    share(video);
    ASSERT_TRUE(engine::Files::WriteAtomic(video, "the video, made again"));
    share(video);
    // Sharing the same picture again replaces the earlier copy, and the missing Clips folder was
    // created on the way.
    EXPECT_EQ(engine::Files::ReadText(home / "Clips" / "Hueberry" / "pic_1.mp4").value_or(""),
              "the video, made again");
    engine::LogCapture cap;
    share(*ShareManager::VideoPath("pic_missing"));
    EXPECT_EQ(answers,
              (std::vector<SDK::ShareResult>{SDK::ShareResult::Success, SDK::ShareResult::Success,
                                             SDK::ShareResult::Failed}));
    EXPECT_TRUE(cap.Contains("no video at"));
    // A failed share leaves no empty file behind in the user's folder.
    EXPECT_FALSE(fs::exists(home / "Clips" / "Hueberry" / "pic_missing.mp4"));
}

}  // namespace
}  // namespace Tintwork
