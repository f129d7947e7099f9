/*
 * Checks how FileHelper stores progress, images, checksum records, configuration and cached
 * videos, using real files under a temporary folder. Each test saves or plants a file, calls the
 * helper, then looks at the returned optional, the bytes on disk, the folder's entries and the
 * captured log. IoFaults makes file operations fail on demand, to show that a failed save gives no
 * result and leaves the old bytes in place. The data path, the version source and the faults are
 * global, so the fixture sets them up before each test and clears them after it.
 */
#include "game/common/FileHelper.h"

#include "support/TempFolder.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Png.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/IoSeam.h"
#include "engine/files/Paths.h"
#include "game/common/FileUtil.h"
#include "game/common/PathDefine.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::IoFaults;
using Game::FileHelper;
using Game::PathDefine;
using Game::PicTextureType;

// A progress record of the shape the painting engine saves.
struct Step {
    int roomID = 0;
    int x = 0;
    int y = 0;
};
// The order of names here is the order of the keys in the written JSON, and the names themselves
// are the keys. Reordering or renaming a field breaks the exact text compared in the first
// progress test.
JSONUTIL_FIELDS(Step, roomID, x, y)
struct Record {
    std::vector<Step> steps;
};
JSONUTIL_FIELDS(Record, steps)
struct Progress {
    std::string appVersion;
    // Starts at -1 so that a save is seen to set it: the written text holds 0. The appVersion
    // field is filled in the same way, from the version source given in SetUp, which is why
    // ThreeSteps sets neither.
    int dataVersion = -1;
    std::string picNameID;
    std::string timestamp;
    Record record;
};
JSONUTIL_FIELDS(Progress, appVersion, dataVersion, picNameID, timestamp, record)

class FileHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data path must be set before the folders are listed, as their paths are built from
        // it. The folders are made here because Put opens files with ofstream, which does not
        // create missing directories and would fail without a word.
        engine::Paths::SetPersistentDataPath(m_dir.Path());
        for (const auto& folder : PathDefine::AllFolders()) {
            Game::FileUtil::CreateDirectoryIfNeed(folder);
        }
        FileHelper::SetAppVersionSource([] { return std::string("2.4.1"); });
    }
    void TearDown() override {
        // A failed ASSERT leaves a test at once, before its own Reset, so the faults are cleared
        // here too. Otherwise they would still be armed when the next test writes its files.
        IoFaults::Reset();
        FileHelper::SetAppVersionSource(nullptr);
        engine::Paths::SetPersistentDataPath({});
    }

    static std::string Read(const fs::path& file) {
        engine::LogCapture quiet;
        // The placeholder turns a missing file into an ordinary mismatch in EXPECT_EQ, instead of
        // an exception from an empty optional.
        return engine::Files::ReadText(file).value_or("<missing>");
    }
    static void Put(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::vector<std::string> Entries(const fs::path& folder) {
        std::vector<std::string> names;
        // directory_iterator gives entries in no fixed order, so the names are sorted before tests
        // compare them or pick one by index. Subfolders are listed as well.
        for (const auto& e : fs::directory_iterator(folder)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static Progress ThreeSteps(const std::string& id) {
        Progress p;
        p.picNameID = id;
        p.timestamp = "1562284800";
        p.record.steps = {{3, 10, 20}, {7, 1, 2}, {12, 0, 5}};
        return p;
    }

    engine_test::TempFolder m_dir;
};

// ---------------------------------------------------------------------------------------------
// Progress files

TEST_F(FileHelperTest, ProgressIsWrittenAsOneLineOfJsonAndReadBack) {
    Progress p = ThreeSteps("pic_1");
    const auto path = FileHelper::SavePicData(&p);
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, PathDefine::GetPicSaveDataPath("pic_1"));
    EXPECT_EQ(Read(*path),
              "{\"appVersion\":\"2.4.1\",\"dataVersion\":0,\"picNameID\":\"pic_1\",\"timestamp\":"
              "\"1562284800\",\"record\":{\"steps\":[{\"roomID\":3,\"x\":10,\"y\":20},{\"roomID\":"
              "7,\"x\":1,\"y\":2},{\"roomID\":12,\"x\":0,\"y\":5}]}}");
    EXPECT_TRUE(FileHelper::IsExistLoaclPicSaveData("pic_1"));

    const auto loaded = FileHelper::LoadPicSaveData<Progress>("pic_1");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->record.steps.size(), 3u);
    EXPECT_EQ(loaded->record.steps[2].roomID, 12);

    // a second save replaces the file
    p.record.steps.push_back({20, 4, 4});
    ASSERT_TRUE(FileHelper::SavePicData(&p));
    EXPECT_EQ(FileHelper::LoadPicSaveData<Progress>("pic_1")->record.steps.size(), 4u);
    // The exact listing also proves that the temporary file used for writing is gone after a
    // successful save.
    EXPECT_EQ(Entries(PathDefine::PicSaveFolderPath()), std::vector<std::string>{"pic_1.pg"});
}

TEST_F(FileHelperTest, MissingOrAbsentProgressGivesNone) {
    // The type must be spelled out because nullptr gives the template nothing to deduce it from.
    // The log capture starts after this call, so the count of zero errors below says nothing about
    // saving null.
    EXPECT_FALSE(FileHelper::SavePicData<Progress>(nullptr));
    engine::LogCapture cap;
    EXPECT_FALSE(FileHelper::LoadPicSaveData<Progress>(""));
    EXPECT_FALSE(FileHelper::LoadPicSaveData<Progress>("never_saved"));
    EXPECT_FALSE(FileHelper::IsExistLoaclPicSaveData(""));
    EXPECT_FALSE(FileHelper::IsExistLoaclPicSaveData("never_saved"));
    EXPECT_EQ(cap.Count(engine::LogType::Error), 0u);  // nothing wrong, nothing logged

    // The id becomes part of a file name, so one with path separators would lead out of the
    // progress folder. It must be refused with an error before anything is written.
    Progress bad = ThreeSteps("../../escape");
    EXPECT_FALSE(FileHelper::SavePicData(&bad));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "invalid id"));
    EXPECT_TRUE(Entries(PathDefine::PicSaveFolderPath()).empty());
}

TEST_F(FileHelperTest, AFailedProgressWriteGivesNoPathAndKeepsTheOldFile) {
    Progress p = ThreeSteps("pic_1");
    ASSERT_TRUE(FileHelper::SavePicData(&p));
    const std::string before = Read(*PathDefine::GetPicSaveDataPath("pic_1"));
    p.record.steps.clear();
    for (int err : {ENOSPC, EIO, EROFS}) {
        IoFaults::Reset();
        // The first operation is let through, so the failure comes after the save has begun. The
        // Reset at the top of the loop restarts the counting for each error code; without it,
        // "second" would be counted from the round before.
        IoFaults::FailAt(2, err, true);  // the write of the temporary file and all after it
        engine::LogCapture cap;
        EXPECT_FALSE(FileHelper::SavePicData(&p));
        IoFaults::Reset();
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, "pic_1.pg"));
        EXPECT_EQ(Read(*PathDefine::GetPicSaveDataPath("pic_1")), before);
        EXPECT_EQ(Entries(PathDefine::PicSaveFolderPath()), std::vector<std::string>{"pic_1.pg"});
    }
}

TEST_F(FileHelperTest, AnUnreadableProgressFileIsKeptAsideBeforeItIsReplaced) {
    const std::string damaged = "{\"picNameID\":\"pic_1\",\"record\":{\"steps\":[{\"roomID\":3";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated", damaged},
        {"wrong types", "{\"record\":{\"steps\":\"many\"}}"},
        {"not JSON", "\x01\x02garbage"},
    };
    for (const auto& c : cases) {
        // Starting from an empty folder ties the two entries found below to this case. A copy left
        // by the previous case would make three.
        fs::remove_all(PathDefine::PicSaveFolderPath());
        fs::create_directories(PathDefine::PicSaveFolderPath());
        const std::string file = *PathDefine::GetPicSaveDataPath("pic_1");
        Put(file, c.bytes);
        engine::LogCapture cap;
        EXPECT_FALSE(FileHelper::LoadPicSaveData<Progress>("pic_1")) << c.name;
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, "pic_1.pg")) << c.name;
        auto names = Entries(PathDefine::PicSaveFolderPath());
        ASSERT_EQ(names.size(), 2u) << c.name;
        // A name that is a prefix of another sorts first, so the original is at index 0 and the
        // copy at index 1. Loading therefore copies the damaged file and leaves it where it was.
        // The rfind call with position 0 is a starts-with test, as the rest of the copy's name is
        // not fixed.
        EXPECT_EQ(names[0], "pic_1.pg");
        EXPECT_EQ(names[1].rfind("pic_1.pg.unreadable-", 0), 0u) << names[1];
        EXPECT_EQ(Read(PathDefine::PicSaveFolderPath() + names[1]), c.bytes) << c.name;

        Progress fresh = ThreeSteps("pic_1");
        ASSERT_TRUE(FileHelper::SavePicData(&fresh)) << c.name;
        // The copy is read again after the save, since it is now the sole place where the damaged
        // bytes remain: pic_1.pg holds the fresh record.
        EXPECT_EQ(Read(PathDefine::PicSaveFolderPath() + names[1]), c.bytes) << c.name;
        EXPECT_TRUE(FileHelper::LoadPicSaveData<Progress>("pic_1")) << c.name;
    }
}

TEST_F(FileHelperTest, ASaveWaitsUntilTheUnreadableFileIsKeptAside) {
    const std::string file = *PathDefine::GetPicSaveDataPath("pic_1");
    Put(file, "{broken");
    engine::LogCapture cap;
    IoFaults::FailAt(1, ENOSPC, true);  // the copy aside cannot be written
    EXPECT_FALSE(FileHelper::LoadPicSaveData<Progress>("pic_1"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "cannot keep the unreadable file"));
    Progress fresh = ThreeSteps("pic_1");
    EXPECT_FALSE(FileHelper::SavePicData(&fresh));  // still no copy: the old bytes stay
    // The fault is still armed during this read, so the injected failures must not touch reading.
    // The refused save shows that FileHelper tries the copy again on saving and gives up if it
    // fails, rather than overwrite the one existing set of bytes.
    EXPECT_EQ(Read(file), "{broken");
    IoFaults::Reset();

    ASSERT_TRUE(FileHelper::SavePicData(&fresh));  // the copy is made first, then the save
    const auto names = Entries(PathDefine::PicSaveFolderPath());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(Read(PathDefine::PicSaveFolderPath() + names[1]), "{broken");
    EXPECT_TRUE(FileHelper::LoadPicSaveData<Progress>("pic_1"));
}

TEST_F(FileHelperTest, DeletingWithOnlyTheHighImagePresentDeletesThatFileOnly) {
    const std::string high = *PathDefine::GetPicTexturePath("p1", PicTextureType::Paint_High);
    const std::string thumbnail = *PathDefine::GetPicTexturePath("p1", PicTextureType::NoPaint_Low);
    const std::string otherHigh = *PathDefine::GetPicTexturePath("p2", PicTextureType::Paint_High);
    for (const auto& f : {high, thumbnail, otherHigh}) {
        Put(f, "png");
    }
    engine::LogCapture cap;
    // p1 has no progress file and no low painted image, and their absence must not count as an
    // error. The unpainted thumbnail p1.png stays, as do the files of p2: deletion covers a
    // picture's progress and its painted images.
    FileHelper::DeletePicSaveDataAndTex("p1");
    EXPECT_EQ(Entries(PathDefine::PicTexFolderPath()),
              (std::vector<std::string>{"p1.png", "p2_PH.png"}));
    EXPECT_EQ(cap.Count(engine::LogType::Error), 0u);

    Progress p = ThreeSteps("p2");
    ASSERT_TRUE(FileHelper::SavePicData(&p));
    Put(*PathDefine::GetPicTexturePath("p2", PicTextureType::Paint_Low), "png");
    // An empty id must match nothing. The progress file of p2 is there to show that it is not
    // taken as a request to delete everything.
    FileHelper::DeletePicSaveDataAndTex("");
    EXPECT_TRUE(FileHelper::IsExistLoaclPicSaveData("p2"));
    FileHelper::DeletePicSaveDataAndTex("p2");
    EXPECT_FALSE(FileHelper::IsExistLoaclPicSaveData("p2"));
    EXPECT_EQ(Entries(PathDefine::PicTexFolderPath()), std::vector<std::string>{"p1.png"});
}

// ---------------------------------------------------------------------------------------------
// Painted images

TEST_F(FileHelperTest, PaintedImagesAreWrittenAsPng) {
    engine::Image image;
    image.width = 2;
    image.height = 2;
    // Two by two pixels at four bytes each make 16 bytes. The last pixel is half transparent with
    // small colour values, so a codec path that multiplied colour by alpha would turn 9 into about
    // 4 or 5 and fail the comparison below.
    image.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 128};
    const auto low = FileHelper::SavePaintedTexture("p1", PicTextureType::Paint_Low, &image);
    ASSERT_TRUE(low);
    EXPECT_EQ(*low, PathDefine::PicTexFolderPath() + "p1_PL.png");
    const auto high = FileHelper::SavePaintedTexture("p1", PicTextureType::Paint_High, &image);
    EXPECT_EQ(high, PathDefine::PicTexFolderPath() + "p1_PH.png");
    const auto bytes = engine::Files::ReadAll(*low);
    ASSERT_TRUE(bytes);
    const auto decoded = engine::PngCodec::Decode(*bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rgba, image.rgba);

    EXPECT_FALSE(FileHelper::SavePaintedTexture("p1", PicTextureType::NoPaint_Low, &image));
    EXPECT_FALSE(FileHelper::SavePaintedTexture("p1", PicTextureType::NetImageIcon, &image));
    EXPECT_FALSE(FileHelper::SavePaintedTexture("", PicTextureType::Paint_Low, &image));
    EXPECT_FALSE(FileHelper::SavePaintedTexture("p1", PicTextureType::Paint_Low, nullptr));
}

TEST_F(FileHelperTest, AFailedImageWriteGivesNoPathAndKeepsTheOldImage) {
    engine::Image image{1, 1, {1, 2, 3, 4}};
    const std::string path = *PathDefine::GetPicTexturePath("p1", PicTextureType::Paint_High);
    Put(path, "old image");
    IoFaults::FailAt(1, ENOSPC, true);
    engine::LogCapture cap;
    EXPECT_FALSE(FileHelper::SavePaintedTexture("p1", PicTextureType::Paint_High, &image));
    IoFaults::Reset();
    EXPECT_EQ(Read(path), "old image");
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "p1_PH.png"));

    // A 4 by 4 image needs 4 * 4 * 4 = 64 bytes, and 3 are given. Faults are off by now, so the
    // refusal comes from the image itself, and it must come before the old file is touched.
    engine::Image broken{4, 4, {1, 2, 3}};  // fewer bytes than its size says
    EXPECT_FALSE(FileHelper::SavePaintedTexture("p1", PicTextureType::Paint_High, &broken));
    EXPECT_EQ(Read(path), "old image");
}

// ---------------------------------------------------------------------------------------------
// Checksum records, stored configuration, dynamic content, room analysis

TEST_F(FileHelperTest, ChecksumRecordsRoundTripAsBase64OfTheirJson) {
    Game::ConfigMD5Info info;
    info.version = "3";
    info.totalConfigMD5 = {"cfg==", "ConfigData.json.bytes"};
    // Two entries share the id p1. Both stay in the list, hence the size of 2 after loading, but
    // the lookup by id must return the first, with md5 "a" and not "dup".
    info.picMD5s = {{"p1", "a", "p1.npic", "b", "p1.png"}, {"p1", "dup", "", "", ""}};
    ASSERT_TRUE(FileHelper::SaveMD5Info(&info, true));
    EXPECT_FALSE(FileHelper::SaveMD5Info(nullptr, true));
    // The flag selects one of two separate files, so saving with true must not create the one for
    // false. The last line of this test checks the same for loading.
    EXPECT_FALSE(fs::exists(PathDefine::GetConfigMD5DataPath(false)));

    const std::string stored = Read(PathDefine::GetConfigMD5DataPath(true));
    const auto json = engine::Base64::Decode(stored);
    ASSERT_TRUE(json);
    EXPECT_EQ(std::string(json->begin(), json->end()), *JsonUtil::JsonHelper::ToJson(info));

    auto loaded = FileHelper::LoadMD5Info(true);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->version, "3");
    EXPECT_EQ(loaded->picMD5s.size(), 2u);
    ASSERT_NE(loaded->GetPicMD5("p1"), nullptr);  // maps rebuilt, first entry wins
    EXPECT_EQ(loaded->GetPicMD5("p1")->md5, "a");
    EXPECT_FALSE(FileHelper::LoadMD5Info(false));
}

TEST_F(FileHelperTest, DamagedStoredTextReadsAsNone) {
    const std::string file = PathDefine::GetConfigMD5DataPath(true);
    // The cases fail at successive stages: decoding the Base64, parsing the JSON, then fitting it
    // to a record, since an array is not an object. Empty text must count as damage too and be
    // logged, unlike a file that does not exist.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not Base64", "###"},
        {"Base64 of non-JSON", engine::Base64::Encode(std::string_view("hello"))},
        {"Base64 of a JSON array", engine::Base64::Encode(std::string_view("[1,2]"))},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        Put(file, c.text);
        Put(PathDefine::TotalConfigDataPath_InSandbox(), c.text);
        engine::LogCapture cap;
        EXPECT_FALSE(FileHelper::LoadMD5Info(true)) << c.name;
        EXPECT_GE(cap.Count(engine::LogType::Error), 1u) << c.name;
    }
    // a byte-order mark or a line break around the text, as an editor leaves them, are fine
    Put(PathDefine::TotalConfigDataPath_InSandbox(),
        "\xEF\xBB\xBF" + engine::Base64::Encode(std::string_view("{\"a\":1}")) + "\r\n");
    EXPECT_EQ(FileHelper::LoadConfigDataStr(), "{\"a\":1}");
}

TEST_F(FileHelperTest, StoredConfigurationRoundTrips) {
    EXPECT_FALSE(FileHelper::LoadConfigDataStr());
    EXPECT_FALSE(FileHelper::SaveConfigDataStr(""));
    EXPECT_FALSE(fs::exists(PathDefine::TotalConfigDataPath_InSandbox()));
    // The literal is split because a \x escape takes in all hex digits that follow: the a of "ais"
    // would otherwise become part of \xA7. The bytes beyond ASCII show that the text passes
    // through Base64 unchanged.
    const std::string config =
        "{\"Language\":\"Fran\xC3\xA7"
        "ais \xE6\x97\xA5\"}";
    ASSERT_TRUE(FileHelper::SaveConfigDataStr(config));
    EXPECT_EQ(Read(PathDefine::TotalConfigDataPath_InSandbox()), engine::Base64::Encode(config));
    EXPECT_EQ(FileHelper::LoadConfigDataStr(), config);

    IoFaults::FailAt(1, EIO, true);
    engine::LogCapture cap;
    EXPECT_FALSE(FileHelper::SaveConfigDataStr("{}"));
    IoFaults::Reset();
    EXPECT_EQ(FileHelper::LoadConfigDataStr(), config);
}

TEST_F(FileHelperTest, DynamicContentAndRoomAnalysisKeepTheirBytes) {
    // The leading zero byte would end a C string at length 0, so this content survives only if it
    // is handled by size.
    const std::vector<uint8_t> bytes = {0, 1, 2, 255, 0x1f, 0x8b};
    EXPECT_FALSE(FileHelper::LoadDynamicConfigData("Event"));
    ASSERT_TRUE(FileHelper::SaveDynamicConfigData("Event", bytes));
    EXPECT_EQ(FileHelper::LoadDynamicConfigData("Event"), bytes);
    EXPECT_TRUE(fs::exists(PathDefine::NetConfigDataFolderPath() + "Event.cfgb"));
    EXPECT_FALSE(FileHelper::SaveDynamicConfigData("", bytes));
    EXPECT_FALSE(FileHelper::SaveDynamicConfigData("Christmas", {}));
    EXPECT_FALSE(fs::exists(PathDefine::NetConfigDataFolderPath() + "Christmas.cfgb"));
    EXPECT_FALSE(FileHelper::LoadDynamicConfigData(""));
    {
        engine::LogCapture quiet;
        EXPECT_FALSE(FileHelper::SaveDynamicConfigData("../Event", bytes));
    }

    EXPECT_FALSE(FileHelper::LoadRoomAnalysisData("p1"));
    EXPECT_EQ(FileHelper::SaveRoomAnalysisData("p1", bytes),
              PathDefine::RoomAnalysisFolderPath() + "p1.rad");
    EXPECT_EQ(FileHelper::LoadRoomAnalysisData("p1"), bytes);
    const std::vector<uint8_t> shorter = {7};
    ASSERT_TRUE(FileHelper::SaveRoomAnalysisData("p1", shorter));  // truncated, not appended
    EXPECT_EQ(FileHelper::LoadRoomAnalysisData("p1"), shorter);
}

// ---------------------------------------------------------------------------------------------
// Video cache

TEST_F(FileHelperTest, TheVideoCacheKeepsAllButTheThreeOldestFromSixFilesOn) {
    const fs::path folder = PathDefine::VideoCacheFolderPath();
    // Up to five files are left alone; from six on, the three oldest go, giving 6 - 3 = 3 and 8 -
    // 3 = 5.
    const struct {
        int files;
        size_t remain;
    } cases[] = {{5, 5}, {6, 3}, {8, 5}, {0, 0}};
    for (const auto& c : cases) {
        FileHelper::CheckVideoCacheFileAndDeleteSomeIfNeed();
        fs::remove_all(folder);
        fs::create_directories(folder / "frames");  // a folder is no file: not counted
        const auto now = fs::file_time_type::clock::now();
        // names run against age, so name order would pick the wrong files
        for (int i = 0; i < c.files; ++i) {
            // With six files, i = 0 makes v9.mp4, six hours old, and i = 5 makes v4.mp4, one hour
            // old. The cleanup must remove v9, v8 and v7, whereas going by name would start with
            // v4, the newest.
            const fs::path f = folder / ("v" + std::to_string(9 - i) + ".mp4");
            Put(f, "mp4");
            // The time is set after Put, because writing the file would stamp it with the current
            // time again.
            fs::last_write_time(f, now - std::chrono::hours(c.files - i));
        }
        FileHelper::CheckVideoCacheFileAndDeleteSomeIfNeed();
        auto names = Entries(folder);
        names.erase(std::remove(names.begin(), names.end(), "frames"), names.end());
        EXPECT_EQ(names.size(), c.remain) << c.files << " files";
        if (c.files >= 6) {
            // the newest survive
            for (int i = 3; i < c.files; ++i) {
                EXPECT_TRUE(fs::exists(folder / ("v" + std::to_string(9 - i) + ".mp4")));
            }
        }
    }
    fs::remove_all(folder);
    FileHelper::CheckVideoCacheFileAndDeleteSomeIfNeed();  // no folder: nothing to do
}

}  // namespace
