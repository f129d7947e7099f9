// Saving pictures to the album: the desktop album folder (names, no overwriting, failures that
// leave no partial file) and the saver's choice between the painted image and the replay's last
// frame, with the answer shown to the player.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/codec/Png.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/IoSeam.h"
#include "game/common/PathDefine.h"
#include "paint/replay/PaintPlaybackHelper.h"
#include "platform/DesktopAlbum.h"
#include "platform/PaintPicSaver.h"
#include "platform/SDKManager.h"
#include "platform/SDK_Desktop.h"
#include "runtime/CoroutineController.h"
#include "support/EngineFixture.h"
#include "support/PlaybackFixture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using SDK::DesktopAlbum;
using SDK::SavePhotoResult;
using Tintwork::PaintPlaybackController;
using Tintwork::PaintPlaybackHelper;
using Tintwork::PicTextureType;
namespace FD = Tintwork::FD;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer be valid once the environment changes.
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    // An empty m_old means the variable did not exist, so it is removed again. A variable that
    // existed with an empty value holds an empty string here and is put back as such.
    ~ScopedEnv() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept and the destructor uses it again, so the name must outlive the
    // object. The callers pass string literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

// Bytes of a real PNG larger than one write piece, so a write can fail part-way.
std::vector<uint8_t> BigPng() {
    engine::Image image;
    image.width = 300;
    image.height = 300;
    image.rgba.resize(300 * 300 * 4);
    // The noise comes from a linear congruential generator, taking the high byte of each step.
    // Noise hardly compresses, so the PNG stays near the raw 300 * 300 * 4 = 360000 bytes, where a
    // flat colour would shrink to almost nothing. The fixed seed gives the same bytes on every
    // call, so files can be compared with them.
    uint32_t seed = 12345;
    for (uint8_t& b : image.rgba) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    return *engine::PngCodec::Encode(image);
}

// File names in the folder, sorted because directory iteration has no fixed order. The error code
// keeps a missing folder from throwing: it gives an empty list, so "empty" in the tests below also
// covers a folder that was never made.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The planned faults and the call trace of IoFaults are static state shared by all tests. They are
// cleared on both sides, so a fault left over from a failed test cannot hit the next one.
class DesktopAlbumTest : public ::testing::Test {
protected:
    void SetUp() override { engine::IoFaults::Reset(); }
    void TearDown() override { engine::IoFaults::Reset(); }
    engine_test::TempFolder pictures;
};

TEST_F(DesktopAlbumTest, SavesNeverOverwriteAndEachFileIsTheWholePicture) {
    const fs::path album = pictures.Path() / DesktopAlbum::kSubFolder;
    const std::vector<uint8_t> png = BigPng();
    const DesktopAlbum::Outcome first = DesktopAlbum::Save(album, png);
    const DesktopAlbum::Outcome second = DesktopAlbum::Save(album, png);
    ASSERT_EQ(first.result, SavePhotoResult::Success);
    ASSERT_EQ(second.result, SavePhotoResult::Success);
    // The same bytes saved twice must still give two files; equal content is no reason to reuse a
    // name.
    EXPECT_NE(first.file, second.file);
    EXPECT_EQ(first.file.extension(), ".png");
    EXPECT_EQ(Entries(album).size(), 2u);  // no temporary file left beside them
    for (const fs::path& file : {first.file, second.file}) {
        EXPECT_EQ(engine::Files::ReadAll(file), png) << file;
    }
    // A name taken by someone else's file is skipped, and that file is untouched.
    const fs::path third = album / (first.file.stem().string() + "_3.png");
    ASSERT_TRUE(engine::Files::WriteAtomic(third, "not ours"));
    const DesktopAlbum::Outcome fourth = DesktopAlbum::Save(album, png);
    ASSERT_EQ(fourth.result, SavePhotoResult::Success);
    EXPECT_NE(fourth.file, third);
    EXPECT_EQ(engine::Files::ReadText(third), "not ours");
}

TEST_F(DesktopAlbumTest, FailuresAnswerTheirKindAndLeaveNoPartialFile) {
    struct Case {
        const char* name;
        // Zero stands for the fsync, whose position depends on the number of write pieces and is
        // looked up in a recorded trace.
        int nthCall;  // 1 create, 2.. the write pieces, then fsync and close
        int err;
        SavePhotoResult result;
    };
    const std::vector<Case> cases = {
        {"permission denied creating the file", 1, EACCES, SavePhotoResult::Failed_AccessRestrict},
        {"operation not permitted", 1, EPERM, SavePhotoResult::Failed_AccessRestrict},
        {"read-only file system", 1, EROFS, SavePhotoResult::Failed},
        {"disk full in the first piece", 2, ENOSPC, SavePhotoResult::Failed},
        {"disk full part-way", 3, ENOSPC, SavePhotoResult::Failed},
        {"quota reached part-way", 4, EDQUOT, SavePhotoResult::Failed},
        {"input/output error at fsync", 0, EIO, SavePhotoResult::Failed},
    };
    const std::vector<uint8_t> png = BigPng();
    // 3 * 64 * 1024 = 196608 bytes. A picture above that needs more than three pieces of 64 KiB,
    // so calls 2, 3 and 4 are all writes and the part-way cases fail where their names say.
    ASSERT_GT(png.size(), 3u * 64u * 1024u);
    // The call count of a whole save: which call is the fsync.
    engine::IoFaults::Reset();
    // This save runs without a fault and into its own folder, so its file cannot be counted in a
    // case below.
    ASSERT_EQ(DesktopAlbum::Save(pictures.Path() / "count", png).result, SavePhotoResult::Success);
    // The trace has to be taken before the loop, where each case starts with a reset.
    const std::vector<engine::IoCall> trace = engine::IoFaults::Trace();
    const auto fsyncAt = std::find(trace.begin(), trace.end(), engine::IoCall::Fsync);
    ASSERT_NE(fsyncAt, trace.end());

    for (const Case& c : cases) {
        // Each case has its own folder, so a leftover can only come from that case. The slash in
        // "input/output error at fsync" makes that album two levels deep.
        const fs::path album = pictures.Path() / c.name;
        engine::IoFaults::Reset();
        // The trace index starts at 0 while FailAt counts from 1, hence the + 1: an fsync at index
        // 7 is call 8.
        const int nth = c.nthCall > 0 ? c.nthCall : static_cast<int>(fsyncAt - trace.begin()) + 1;
        engine::IoFaults::FailAt(nth, c.err);
        engine::LogCapture cap;
        const DesktopAlbum::Outcome outcome = DesktopAlbum::Save(album, png);
        EXPECT_EQ(outcome.result, c.result) << c.name;
        // For the failures after the create call this shows that the half-written file was removed
        // again.
        EXPECT_TRUE(Entries(album).empty()) << c.name;
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, "DesktopAlbum: Save(): ")) << c.name;
    }
}

TEST_F(DesktopAlbumTest, RealFolderWithoutWritePermissionAnswersAccessRestrict) {
    // Permission bits do not hold root back, so the saves below would succeed and the test would
    // fail for no fault of the album.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into any folder";
    }
    const fs::path locked = pictures.Path() / "locked";
    fs::create_directories(locked);
    ::chmod(locked.c_str(), 0555);
    engine::LogCapture quiet;
    // Two different steps are refused: here the album folder cannot be made inside the locked one,
    // and in the next check the folder exists but no file can be created in it. Both must give the
    // answer that tells the player about storage access.
    EXPECT_EQ(DesktopAlbum::Save(locked / "Hueberry", BigPng()).result,
              SavePhotoResult::Failed_AccessRestrict);
    EXPECT_EQ(DesktopAlbum::Save(locked, BigPng()).result, SavePhotoResult::Failed_AccessRestrict);
    ::chmod(locked.c_str(), 0755);
    EXPECT_TRUE(Entries(locked).empty());
}

TEST(DesktopAlbumFolderTest, PicturesFolderFromTheUserDirsFile) {
    struct Case {
        std::string text;
        std::optional<fs::path> folder;
    };
    // A leading $HOME is replaced by the home folder passed in, so "$HOME/Bilder" becomes
    // /home/u/Bilder. Spaces around the line are accepted, and of two assignments the last one
    // counts. A value that is not absolute after that gives no folder.
    const std::vector<Case> cases = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", fs::path("/home/u/Bilder")},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/data/pics\"  \n",
         fs::path("/data/pics")},
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", fs::path("/home/u/b")},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},       // the home folder: not set
        {"XDG_PICTURES_DIR=\"$HOMEX/pics\"\n", std::nullopt},  // not the variable
        {"XDG_PICTURES_DIR=relative/pics\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"relative\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopAlbum::PicturesFolderFromUserDirs(c.text, "/home/u"), c.folder) << c.text;
    }
}

// The sources are taken away and added step by step: first the variable wins, then with nothing
// set the Pictures folder in the home is used, and once a user-dirs file exists it goes before
// that fallback.
TEST(DesktopAlbumFolderTest, EnvironmentThenUserDirsThenHome) {
    engine_test::TempFolder home;
    ScopedEnv homeEnv("HOME", home.Path().string());
    // The configuration folder points into the temporary home too, otherwise the user-dirs file of
    // whoever runs the test could decide the result.
    ScopedEnv config("XDG_CONFIG_HOME", (home.Path() / "cfg").string());
    {
        // The inner block ends this setting before the next ScopedEnv records the old value, so
        // the two do not nest.
        ScopedEnv pictures("XDG_PICTURES_DIR", "/srv/pictures");
        EXPECT_EQ(DesktopAlbum::Folder(), fs::path("/srv/pictures/Hueberry"));
    }
    // An empty variable counts as not set. Setting it to empty also hides a value from the
    // surrounding environment.
    ScopedEnv pictures("XDG_PICTURES_DIR", "");
    EXPECT_EQ(DesktopAlbum::Folder(), home.Path() / "Pictures" / "Hueberry");
    ASSERT_TRUE(engine::Files::WriteAtomic(home.Path() / "cfg" / "user-dirs.dirs",
                                           "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n"));
    EXPECT_EQ(DesktopAlbum::Folder(), home.Path() / "Fotos" / "Hueberry");
}

// The saver through the desktop bridge: the PNG lands in the album and the answer reaches the
// player as a message without title.
class PaintPicSaverTest : public testing_support::PlaybackTest {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        m_env.emplace("XDG_PICTURES_DIR", m_pictures.Path().string());
        // The presenter captures the fixture, so TearDown must clear it before the fixture goes
        // away. Title and text are joined with "|": an expected text that begins with "|" means an
        // empty title.
        SDK::SDK_Desktop::SetMessagePresenter(
            [this](const std::string& title, const std::string& text) {
                shown.push_back(title + "|" + text);
            });
        // The tests read the album from disk, which only works when the active bridge is the
        // desktop one.
        ASSERT_NE(dynamic_cast<SDK::SDK_Desktop*>(SDK::SDKManager::Instance()), nullptr);
    }
    void TearDown() override {
        SDK::SDK_Desktop::SetMessagePresenter(nullptr);
        m_env.reset();
        PlaybackTest::TearDown();
    }
    fs::path Album() const { return m_pictures.Path() / DesktopAlbum::kSubFolder; }
    // Decodes every file in the album. A file that does not decode is reported and left out, so a
    // test that counts the images fails as well. The checks are non-fatal because gtest's ASSERT
    // macros need a function returning void.
    std::vector<engine::Image> SavedImages() const {
        std::vector<engine::Image> images;
        for (const std::string& name : Entries(Album())) {
            auto bytes = engine::Files::ReadAll(Album() / name);
            EXPECT_TRUE(bytes.has_value()) << name;
            if (auto image = bytes ? engine::PngCodec::Decode(*bytes) : std::nullopt) {
                images.push_back(*image);
            } else {
                ADD_FAILURE() << name << " is not a PNG";
            }
        }
        return images;
    }

    engine_test::TempFolder m_pictures;
    // Optional, so that the variable can be set in SetUp after the base fixture and restored in
    // TearDown before it.
    std::optional<ScopedEnv> m_env;
    std::vector<std::string> shown;
};

TEST_F(PaintPicSaverTest, PaintedImageOnDiskIsSavedEvenWhileItsReplayRuns) {
    PaintPlaybackController* pc = PrepareFromPainting(20, 8, 8);
    PaintPlaybackHelper::Play(kId, nullptr);
    ASSERT_NE(FD::DataManager::Instance(), nullptr);
    engine::Image painted;
    painted.width = 1024;
    painted.height = 1024;
    painted.rgba.assign(1024 * 1024 * 4, 0);
    // One step per RGBA pixel. A plain red picture cannot be mistaken for a frame of the replay,
    // so the pixel comparison below proves which source was saved.
    for (size_t i = 0; i < painted.rgba.size(); i += 4) {
        painted.rgba[i] = 200;  // red, opaque
        painted.rgba[i + 3] = 255;
    }
    const auto path = Game::PathDefine::GetPicTexturePath(kId, PicTextureType::Paint_High);
    ASSERT_TRUE(path.has_value());
    ASSERT_TRUE(engine::Files::WriteAtomic(*path, *engine::PngCodec::Encode(painted)));

    Tintwork::PaintPicSaver::Instance().SavePictureToPhotoAlbum(kId);
    // With the image on disk the work is done within the call; no lock is left waiting for a later
    // frame.
    EXPECT_FALSE(Tintwork::PaintPicSaver::Instance().IsLocked());
    EXPECT_EQ(pc->CurrentState(), PaintPlaybackController::State::Playing);  // left running
    // The answer travels through the bridge's messages, so frames must run before the player's
    // text can be checked.
    Frames(2);
    const std::vector<engine::Image> saved = SavedImages();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].rgba, painted.rgba);
    EXPECT_EQ(shown, std::vector<std::string>{"|Successfully saved!"});
}

TEST_F(PaintPicSaverTest, WithoutPaintedImageTheReplaysLastFrameIsSavedNextFrame) {
    PaintPlaybackController* pc = PrepareFromPainting(20, 8, 8);
    Tintwork::PaintPicSaver& saver = Tintwork::PaintPicSaver::Instance();
    {
        // Not yet playing: nothing.
        saver.SavePictureToPhotoAlbum(kId);
        EXPECT_FALSE(saver.IsLocked());
    }
    {
        engine::LogCapture cap;
        // A request for a picture other than the one in the replay is refused, and the error names
        // both ids.
        saver.SavePictureToPhotoAlbum("other_pic");
        EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                                 "无法保存! picNameID = other_pic, playbackPicNameID = board"));
    }
    PaintPlaybackHelper::Play(kId, nullptr);
    // The request comes from a button, inside a frame.
    bool lockedAfterRequest = false;
    PaintPlaybackController::State stateAfterRequest = PaintPlaybackController::State::None;
    // The action captures locals by reference, so it has to run before the test returns; the next
    // Frames(1) sees to that.
    Game::CoroutineController::DelayDoActionNextFrame([&] {
        saver.SavePictureToPhotoAlbum(kId);
        lockedAfterRequest = saver.IsLocked();
        stateAfterRequest = pc->CurrentState();
        saver.SavePictureToPhotoAlbum(kId);  // the same frame: ignored
    });
    Frames(1);
    EXPECT_TRUE(lockedAfterRequest);
    // The request itself moves the replay to its end, so that the finished picture is what the
    // next frame shows.
    EXPECT_EQ(stateAfterRequest, PaintPlaybackController::State::FinishPlaying);
    // Still nothing on disk: the capture waits for the following frame, and the lock covers that
    // gap.
    EXPECT_TRUE(Entries(Album()).empty());
    Frames(1);
    EXPECT_FALSE(saver.IsLocked());
    Frames(2);
    const std::vector<engine::Image> saved = SavedImages();
    // One file for two requests in the same frame shows that the lock turned the second away.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].width, 1024);
    EXPECT_EQ(saved[0].height, 1024);
    EXPECT_GT(ColouredPixels(saved[0]), 1000);  // the painted areas, not a blank frame
    EXPECT_EQ(shown, std::vector<std::string>{"|Successfully saved!"});
}

TEST_F(PaintPicSaverTest, EveryHostAnswerShowsItsText) {
    struct Case {
        const char* code;  // as the host sends it
        const char* shownText;
    };
    const std::vector<Case> cases = {
        {"0", "|Successfully saved!"}, {"1", "|Failed to save!"},
        {"-1", "|Failed to save!"},    {"2", "|Storage access is needed to download you picture!"},
        {"7", "|Failed to save!"},  // not a result number: the unknown failure
    };
    // No picture is saved in this test, so the saver has to be connected to the bridge's answers
    // by hand.
    Tintwork::PaintPicSaver::Instance().ListenToBridge();
    for (const Case& c : cases) {
        shown.clear();
        SDK::SDKManager::SendMessageToBridge("OnSaveToPhotoAlbumResultMessage", c.code);
        Frames(2);
        EXPECT_EQ(shown, std::vector<std::string>{c.shownText}) << c.code;
    }
    // The number 7 has no text of its own. The failure text shown for "7" above therefore comes
    // from turning an unknown code into a failure before the text is looked up.
    EXPECT_TRUE(Tintwork::PaintPicSaver::ResultText(static_cast<SavePhotoResult>(7)).empty());
}

TEST_F(PaintPicSaverTest, AlbumFolderThatCannotBeWrittenAnswersFailed) {
    // A file where the album folder should be: the folder cannot be made.
    ASSERT_TRUE(engine::Files::WriteAtomic(Album(), "a file"));
    // No painted image is written, so the request takes the way through the replay's last frame.
    // The write error then arrives a frame after the call and must still reach the player.
    PrepareFromPainting(20, 8, 8);
    PaintPlaybackHelper::Play(kId, nullptr);
    engine::LogCapture cap;
    Tintwork::PaintPicSaver::Instance().SavePictureToPhotoAlbum(kId);
    Frames(3);
    EXPECT_EQ(shown, std::vector<std::string>{"|Failed to save!"});
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "DesktopAlbum: Save(): "));
}

TEST(PaintWaterMarkerTest, MarkSitsInTheBottomRightCorner) {
    // For a mark 180 wide the right edge at 1014 puts x at 834, which leaves 10 pixels on a
    // picture 1024 wide. A y of 1 is the bottom because y counts upwards here.
    const engine::Rect r = Tintwork::PaintWaterMarker::MarkRectFor(180, 44);
    EXPECT_FLOAT_EQ(r.x + r.width, 1014.0f);
    EXPECT_FLOAT_EQ(r.y, 1.0f);
    EXPECT_FLOAT_EQ(r.width, 180.0f);
    EXPECT_FLOAT_EQ(r.height, 44.0f);
}

}  // namespace
