#include "paint/file/PictureSaveData.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "support/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/IoSeam.h"
#include "engine/files/Paths.h"
#include "game/common/FileHelper.h"
#include "game/common/FileUtil.h"
#include "game/common/PathDefine.h"
#include "paint/painting/PaintRecorder.h"
#include "paint/analysis/Room.h"
#include "paint/file/SerializeUtil.h"

namespace Tintwork {
namespace {

using FD::PictureSaveData;
using Game::FileHelper;

class ProgressRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetPersistentDataPath(m_dir.Path());
        for (const auto& folder : Game::PathDefine::AllFolders()) {
            Game::FileUtil::CreateDirectoryIfNeed(folder);
        }
        FileHelper::SetAppVersionSource([] { return std::string("1.0.3"); });
    }
    void TearDown() override {
        engine::IoFaults::Reset();
        FileHelper::SetAppVersionSource(nullptr);
        engine::Paths::SetPersistentDataPath({});
    }
    static Room RoomWithId(int id) {
        Room r;
        r.roomID = id;
        return r;
    }
    std::string FileText() {
        return engine::Files::ReadText(*Game::PathDefine::GetPicSaveDataPath("pic_7")).value_or("");
    }
    engine_test::TempFolder m_dir;
};

TEST_F(ProgressRecordTest, RecorderStepsAreWrittenByteForByteAndReadBack) {
    PaintRecorder recorder;
    const FD::RecordInfo early = recorder.GetResult();
    ASSERT_TRUE(early.steps);
    EXPECT_TRUE(early.steps->empty());
    recorder.AddStep(RoomWithId(3), 10, 20);
    recorder.AddStep(RoomWithId(7), 1, 2);
    recorder.AddStep(RoomWithId(12), 0, 5);
    EXPECT_EQ(early.steps->size(), 3u);  // the record shares the recorder's list

    PictureSaveData data = recorder.MakeSaveData("pic_7");
    data.timestamp = "1562284800";
    ASSERT_TRUE(FileHelper::SavePicData(&data));
    EXPECT_EQ(FileText(),
              "{\"appVersion\":\"1.0.3\",\"dataVersion\":0,\"picNameID\":\"pic_7\",\"timestamp\":"
              "\"1562284800\",\"record\":{\"steps\":[{\"roomID\":3,\"x\":10,\"y\":20},{\"roomID\":"
              "7,\"x\":1,\"y\":2},{\"roomID\":12,\"x\":0,\"y\":5}]}}");

    const auto loaded = FileHelper::LoadPicSaveData<PictureSaveData>("pic_7");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->picNameID, "pic_7");
    EXPECT_EQ(loaded->Steps(), (std::vector<FD::StepInfo>{{3, 10, 20}, {7, 1, 2}, {12, 0, 5}}));

    // a second save lists the first steps, then the new one
    recorder.AddStep(RoomWithId(20), 4, 4);
    bool dirty = true;
    ASSERT_TRUE(recorder.SaveProgress("pic_7", dirty));
    EXPECT_FALSE(dirty);
    EXPECT_EQ(FileHelper::LoadPicSaveData<PictureSaveData>("pic_7")->Steps().size(), 4u);
    recorder.Reset();
    EXPECT_TRUE(recorder.GetResult().steps->empty());
}

TEST_F(ProgressRecordTest, KeysInAnyOrderAndMissingPartsReadAsNoSteps) {
    const struct {
        const char* text;
        bool readable;
        size_t steps;
    } cases[] = {
        {"{\"record\":{\"steps\":[{\"y\":2,\"x\":1,\"roomID\":9}]},\"picNameID\":\"p\"}", true, 1},
        {"{\"picNameID\":\"p\"}", true, 0},
        {"{\"picNameID\":\"p\",\"record\":{}}", true, 0},
        {"{\"picNameID\":\"p\",\"record\":null}", true, 0},
        {"{\"picNameID\":\"p\",\"record\":{\"steps\":\"no\"}}", false, 0},
        {"{\"picNameID\":\"p\",\"timestamp\":12}", false, 0},
        {"{\"picNameID\":\"p\",\"record\":{\"steps\":[{\"roomID\":3", false, 0},
        {"not json", false, 0},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        const auto record = FD::SerializeUtil::ToObject<PictureSaveData>(&bytes);
        EXPECT_EQ(record.has_value(), c.readable) << c.text;
        if (record) {
            EXPECT_EQ(record->Steps().size(), c.steps) << c.text;
        }
    }
    EXPECT_FALSE(FD::SerializeUtil::ToObject<PictureSaveData>(nullptr));
    PictureSaveData empty;
    const auto bytes = FD::SerializeUtil::ToBytes(&empty);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()),
              "{\"appVersion\":\"\",\"dataVersion\":0,\"picNameID\":\"\",\"timestamp\":\"\","
              "\"record\":null}");
}

TEST_F(ProgressRecordTest, ADamagedFileIsNoRecordAndIsKeptAside) {
    std::ofstream(*Game::PathDefine::GetPicSaveDataPath("pic_7"), std::ios::binary)
        << "{\"picNameID\":\"pic_7\",\"record\":{\"ste";
    engine::LogCapture cap;
    EXPECT_FALSE(FileHelper::LoadPicSaveData<PictureSaveData>("pic_7"));
    bool asideFound = false;
    for (const auto& e :
         std::filesystem::directory_iterator(Game::PathDefine::PicSaveFolderPath())) {
        asideFound |= e.path().filename().string().find("pic_7.pg.unreadable") == 0;
    }
    EXPECT_TRUE(asideFound);
}

TEST_F(ProgressRecordTest, AFailedWriteIsAFailureAndKeepsThePictureDirty) {
    PaintRecorder recorder;
    recorder.AddStep(RoomWithId(1), 2, 3);
    bool dirty = true;
    ASSERT_TRUE(recorder.SaveProgress("pic_7", dirty));
    const std::string before = FileText();
    recorder.AddStep(RoomWithId(2), 4, 5);
    dirty = true;
    engine::IoFaults::FailAt(2, ENOSPC, true);
    engine::LogCapture cap;
    EXPECT_FALSE(recorder.SaveProgress("pic_7", dirty));
    engine::IoFaults::Reset();
    EXPECT_TRUE(dirty);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "pic_7.pg"));
    EXPECT_EQ(FileText(), before);  // the old file is whole
}

TEST(SerializeUtilTest, Base64RoundTripsAndRefusesBadText) {
    using FD::SerializeUtil;
    EXPECT_FALSE(SerializeUtil::EncodeToBase64String(std::nullopt));
    EXPECT_EQ(*SerializeUtil::EncodeToBase64String(std::string()), "");
    EXPECT_FALSE(SerializeUtil::DecodeFromBase64String(std::nullopt));
    EXPECT_EQ(*SerializeUtil::DecodeFromBase64String(std::string()), "");
    const std::string text = "Grüße, 色";
    EXPECT_EQ(*SerializeUtil::DecodeFromBase64String(SerializeUtil::EncodeToBase64String(text)),
              text);
    engine::LogCapture quiet;
    EXPECT_THROW(SerializeUtil::DecodeFromBase64String(std::string("**")), std::invalid_argument);
}

}  // namespace
}  // namespace Tintwork
