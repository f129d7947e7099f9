/*
 * Follows a painting's progress from the recorder to its files and back, including writes that
 * fail or are cut off. The recorder collects steps and hands them over as a save record, which the
 * file helper stores as JSON and loads again by picture name. The two long tests interrupt
 * repeated saves of a record and its two images, by kills and by power cuts. Each save puts its
 * generation number into all three files, so comparing the numbers tells which save a file came
 * from. The fixture must redirect the data path before anything is saved.
 */
#include "paint/file/PictureSaveData.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "data/cache/PicTextureType.h"
#include "engine/codec/Image.h"
#include "engine/codec/Png.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/IoSeam.h"
#include "engine/files/Paths.h"
#include "game/common/FileHelper.h"
#include "game/common/FileUtil.h"
#include "game/common/PathDefine.h"
#include "paint/analysis/Room.h"
#include "paint/file/SerializeUtil.h"
#include "paint/painting/PaintRecorder.h"
#include "support/KillRound.h"
#include "support/PowerCut.h"
#include "support/TempFolder.h"

namespace Tintwork {
namespace {

using FD::PictureSaveData;
using Game::FileHelper;

// The data path, version source and injected faults are static state shared by the whole process,
// so what SetUp and the tests change is put back in TearDown.
class ProgressRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the folders are created, so that they end up inside the temporary folder.
        engine::Paths::SetPersistentDataPath(m_dir.Path());
        for (const auto& folder : Game::PathDefine::AllFolders()) {
            Game::FileUtil::CreateDirectoryIfNeed(folder);
        }
        // The version is written into the record; a fixed one lets the saved text be compared byte
        // for byte.
        FileHelper::SetAppVersionSource([] { return std::string("1.0.3"); });
    }
    void TearDown() override {
        // Repeated here because a test can end early and would otherwise leave its injected faults
        // to the next one.
        engine::IoFaults::Reset();
        FileHelper::SetAppVersionSource(nullptr);
        engine::Paths::SetPersistentDataPath({});
    }
    static Room RoomWithId(int id) {
        Room r;
        r.roomID = id;
        return r;
    }
    // A file that cannot be read gives an empty text, so comparing it with the expected JSON fails
    // instead of the test crashing.
    std::string FileText() {
        return engine::Files::ReadText(*Game::PathDefine::GetPicSaveDataPath("pic_7")).value_or("");
    }
    engine_test::TempFolder m_dir;
};

TEST_F(ProgressRecordTest, RecorderStepsAreWrittenByteForByteAndReadBack) {
    PaintRecorder recorder;
    // Taken before the first step: the list already exists and is empty, so callers need no null
    // check for a new recorder.
    const FD::RecordInfo early = recorder.GetResult();
    ASSERT_TRUE(early.steps);
    EXPECT_TRUE(early.steps->empty());
    recorder.AddStep(RoomWithId(3), 10, 20);
    recorder.AddStep(RoomWithId(7), 1, 2);
    recorder.AddStep(RoomWithId(12), 0, 5);
    EXPECT_EQ(early.steps->size(), 3u);  // the record shares the recorder's list

    PictureSaveData data = recorder.MakeSaveData("pic_7");
    // Overwritten with a fixed value because the exact file text is compared below.
    data.timestamp = "1562284800";
    ASSERT_TRUE(FileHelper::SavePicData(&data));
    // Pins the key order and the lack of spaces as well as the values.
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
    // The flag goes in as true and is cleared by the save; the test of a failed write below shows
    // that it otherwise stays true.
    bool dirty = true;
    ASSERT_TRUE(recorder.SaveProgress("pic_7", dirty));
    EXPECT_FALSE(dirty);
    EXPECT_EQ(FileHelper::LoadPicSaveData<PictureSaveData>("pic_7")->Steps().size(), 4u);
    recorder.Reset();
    EXPECT_TRUE(recorder.GetResult().steps->empty());
}

TEST_F(ProgressRecordTest, KeysInAnyOrderAndMissingPartsReadAsNoSteps) {
    // Readable and step count are separate results. A record that is missing, empty or null is a
    // sound file with no steps, while a value of the wrong type, a cut-off text or something that
    // is not JSON gives no object at all.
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
    // A null pointer to the bytes is accepted and gives no object.
    EXPECT_FALSE(FD::SerializeUtil::ToObject<PictureSaveData>(nullptr));
    PictureSaveData empty;
    // A default object still writes all its keys, with a null record, a form that the cases above
    // read as no steps.
    const auto bytes = FD::SerializeUtil::ToBytes(&empty);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()),
              "{\"appVersion\":\"\",\"dataVersion\":0,\"picNameID\":\"\",\"timestamp\":\"\","
              "\"record\":null}");
}

TEST_F(ProgressRecordTest, ADamagedFileIsNoRecordAndIsKeptAside) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(*Game::PathDefine::GetPicSaveDataPath("pic_7"), std::ios::binary)
        << "{\"picNameID\":\"pic_7\",\"record\":{\"ste";
    engine::LogCapture cap;
    // Loading changes the folder here: the damaged file has to turn up under another name
    // afterwards.
    EXPECT_FALSE(FileHelper::LoadPicSaveData<PictureSaveData>("pic_7"));
    bool asideFound = false;
    for (const auto& e :
         std::filesystem::directory_iterator(Game::PathDefine::PicSaveFolderPath())) {
        // A find result of 0 means that the name starts with this text; whatever follows it is
        // left open.
        asideFound |= e.path().filename().string().find("pic_7.pg.unreadable") == 0;
    }
    EXPECT_TRUE(asideFound);
}

TEST_F(ProgressRecordTest, AFailedWriteIsAFailureAndKeepsThePictureDirty) {
    PaintRecorder recorder;
    recorder.AddStep(RoomWithId(1), 2, 3);
    bool dirty = true;
    // The first save must succeed so that there is an old file for the failed one to spare.
    ASSERT_TRUE(recorder.SaveProgress("pic_7", dirty));
    const std::string before = FileText();
    recorder.AddStep(RoomWithId(2), 4, 5);
    dirty = true;
    engine::IoFaults::FailAt(2, ENOSPC, true);
    engine::LogCapture cap;
    EXPECT_FALSE(recorder.SaveProgress("pic_7", dirty));
    // Faults are lifted before the file is read back, so the comparison below sees what is really
    // on disk.
    engine::IoFaults::Reset();
    // Still dirty, so the caller knows that the new step has yet to be saved.
    EXPECT_TRUE(dirty);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "pic_7.pg"));
    EXPECT_EQ(FileText(), before);  // the old file is whole
}

// A painting's save writes its record, then its two images, each replaced whole. Killed at
// random points, every file reads, each shows the last saved painting or the next, and an image
// is never newer than the record (the next opening renders older ones again).
TEST_F(ProgressRecordTest, KilledWhileSavingTheRecordAndImagesEveryFileIsWholeAndInOrder) {
    // The generation is spread over red, green and blue of the first pixel, low byte first: 300
    // becomes 44, 1, 0. PNG is lossless, so the number comes back exactly.
    auto image = [](int g) {
        engine::Image im{4, 4, std::vector<uint8_t>(64, 255)};
        im.rgba[0] = static_cast<uint8_t>(g);
        im.rgba[1] = static_cast<uint8_t>(g >> 8);
        im.rgba[2] = static_cast<uint8_t>(g >> 16);
        return im;
    };
    // Puts the three bytes together again, 44 | 1 << 8 = 300; the shifts bind tighter than the
    // ors. An image that is missing or does not decode gives -1, which fails the checks below.
    auto imageGeneration = [](PicTextureType type) {
        const auto bytes =
            engine::Files::ReadAll(*Game::PathDefine::GetPicTexturePath("pic_7", type));
        const auto im = bytes ? engine::PngCodec::Decode(*bytes) : std::nullopt;
        return im ? im->rgba[0] | im->rgba[1] << 8 | im->rgba[2] << 16 : -1;
    };
    std::mt19937 rng(9157);
    constexpr int kKills = 200;
    int lastSeen = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        // A save counts as done only if all three files were stored. The && chain fixes their
        // order and stops at the first failure, so no image is written after a record that failed.
        const auto round_ = testing_support::KillWhileStoring(rng, lastSeen, nullptr, [&](int g) {
            PictureSaveData record;
            record.picNameID = "pic_7";
            record.timestamp = std::to_string(g);
            record.record = std::make_shared<FD::RecordInfo>();
            record.record->steps = std::make_shared<std::vector<FD::StepInfo>>(
                std::vector<FD::StepInfo>{{g % 60000, 1, 2}});
            const engine::Image im = image(g);
            return FileHelper::SavePicData(&record) &&
                   FileHelper::SavePaintedTexture("pic_7", PicTextureType::Paint_Low, &im) &&
                   FileHelper::SavePaintedTexture("pic_7", PicTextureType::Paint_High, &im);
        });
        ASSERT_TRUE(round_.killed);
        const int acked = round_.lastAcked;
        if (acked == 0) {
            continue;  // killed before the first save: nothing to read yet
        }
        engine::LogCapture cap;
        const auto loaded = FileHelper::LoadPicSaveData<PictureSaveData>("pic_7");
        ASSERT_TRUE(loaded.has_value()) << "the record reads";
        const int record = std::stoi(loaded->timestamp);
        const int low = imageGeneration(PicTextureType::Paint_Low);
        const int high = imageGeneration(PicTextureType::Paint_High);
        // The kill can come after a file was replaced but before the save was reported, so one
        // generation ahead is fine. Anything older than the reported one is a lost save.
        EXPECT_TRUE(record == acked || record == acked + 1) << record << " acked " << acked;
        EXPECT_TRUE(high == acked || high == acked + 1) << high << " acked " << acked;
        // A kill between the two images may leave, for example, record 8, small image 8 and large
        // image 7. The reverse would mean that the files were written in another order.
        EXPECT_LE(high, low) << "written in order: record, small image, large image";
        EXPECT_LE(low, record) << "an image is never newer than its record";
        ASSERT_EQ(loaded->Steps().size(), 1u);
        // Ties the steps to the timestamp, so a record mixed from two saves would be noticed.
        EXPECT_EQ(loaded->Steps()[0].roomID, record % 60000);
        for (const auto& folder : {"PicSave", "PicTex"}) {
            // The files are stored one after another, so a kill can interrupt only one write and
            // leave at most one temporary behind.
            EXPECT_LE(engine::Files::RemoveStaleTemporariesIn(m_dir.Path() / folder), 1);
        }
        // The record may be one ahead of the reported save, so the higher number is carried into
        // the next round.
        lastSeen = std::max(record, acked);
    }
    // Rounds killed before the first save skip all checks. Reaching more than 40 generations shows
    // that the loop did not just skip its way through.
    EXPECT_GT(lastSeen, kKills / 5) << "saves were made between the kills";
}

// The same save under power cuts: at any point of six saves, with unsynced writes dropped,
// kept or garbled and folder changes not yet synced lost, the next start reads a whole record
// and whole images of the last reported save or the next, never an image newer than its record.
TEST_F(ProgressRecordTest, PowerCutAtAnyPointLeavesTheLastSavedPaintingOrTheNext) {
    // Two bytes depend on the generation, 3 and 21 for generation 3, and the rest is 255, so the
    // image as a whole identifies its save.
    auto image = [](int g) {
        engine::Image im{8, 8, std::vector<uint8_t>(256, 255)};
        im.rgba[0] = static_cast<uint8_t>(g);
        im.rgba[100] = static_cast<uint8_t>(g * 7);
        return im;
    };
    auto save = [&](int g) {
        PictureSaveData record;
        record.picNameID = "pic_7";
        record.timestamp = std::to_string(g);
        record.record = std::make_shared<FD::RecordInfo>();
        std::vector<FD::StepInfo> steps;
        // The step count grows with the generation and the ids run from 0: generation 3 has 60
        // steps, 0 to 59. A file cut short or mixed from two saves no longer fits its timestamp.
        for (int i = 0; i < 20 * g; ++i) {
            steps.push_back({i, 1 + i % 3, i % 5});
        }
        record.record->steps = std::make_shared<std::vector<FD::StepInfo>>(std::move(steps));
        const engine::Image im = image(g);
        return FileHelper::SavePicData(&record) &&
               FileHelper::SavePaintedTexture("pic_7", PicTextureType::Paint_Low, &im) &&
               FileHelper::SavePaintedTexture("pic_7", PicTextureType::Paint_High, &im);
    };
    // The generation an image shows, -1 when it does not decode or shows none.
    auto imageGeneration = [&](PicTextureType type) {
        const auto path = *Game::PathDefine::GetPicTexturePath("pic_7", type);
        const auto bytes =
            engine::Files::Exists(path) ? engine::Files::ReadAll(path) : std::nullopt;
        const auto im = bytes ? engine::PngCodec::Decode(*bytes) : std::nullopt;
        if (!im) {
            return -1;
        }
        // Compares all pixels with each candidate, so an image that decodes but has damaged
        // content matches none and counts as unreadable. The number fits in one byte, hence the
        // end at 256.
        for (int g = 1; g < 256; ++g) {
            if (im->rgba == image(g).rgba) {
                return g;
            }
        }
        return -1;
    };
    // Saved before the power-cut recorder exists, so even the earliest cut has a complete painting
    // to fall back on.
    ASSERT_TRUE(save(1));
    testing_support::PowerCut cut(m_dir.Path());
    for (int g = 2; g <= 7; ++g) {
        ASSERT_TRUE(save(g));
        // Marked only after the save has returned true, because only a reported save may be
        // counted as lost.
        cut.Mark(g);
    }
    cut.Stop();
    engine::LogCapture quiet;
    const auto tally = cut.CutEverywhere(1000, 2718, 1, [&](int done, std::string& why) {
        const auto loaded = FileHelper::LoadPicSaveData<PictureSaveData>("pic_7");
        if (!loaded) {
            why = "the record does not read";
            return testing_support::PowerCut::Found::Corrupt;
        }
        const int record = std::stoi(loaded->timestamp);
        const int low = imageGeneration(PicTextureType::Paint_Low);
        const int high = imageGeneration(PicTextureType::Paint_High);
        // Filled in before the verdict, so a failure message carries the generations that were
        // found.
        why = "record " + std::to_string(record) + ", small image " + std::to_string(low) +
              ", large image " + std::to_string(high) + ", last saved " + std::to_string(done);
        const auto& steps = loaded->Steps();
        // A whole painting has two recognised images and exactly 20 steps per generation, with ids
        // in order.
        bool whole = low > 0 && high > 0 && steps.size() == static_cast<size_t>(20 * record);
        for (size_t i = 0; whole && i < steps.size(); ++i) {
            whole = steps[i].roomID == static_cast<int>(i);
        }
        if (!whole) {
            return testing_support::PowerCut::Found::Corrupt;
        }
        const bool inOrder = high <= low && low <= record;
        // The small image needs no upper bound of its own: the order check already keeps it at or
        // below the record.
        if (!inOrder || record > done + 1 || high > done + 1) {
            return testing_support::PowerCut::Found::Corrupt;
        }
        // With save 4 reported, record 5 with both images at 4 is held, since the next save had
        // only begun. Record 4, small image 4 and large image 3 is lost, because a reported save
        // is no longer complete.
        return record < done || low < done || high < done ? testing_support::PowerCut::Found::Lost
                                                          : testing_support::PowerCut::Found::Held;
    });
    EXPECT_EQ(tally.lost, 0) << tally.firstFault;
    EXPECT_EQ(tally.corrupt, 0) << tally.firstFault;
    // Without these two, the test could pass even if no cut had garbled a write or dropped a
    // folder change.
    EXPECT_GT(tally.choices.garbled, 0);
    EXPECT_GT(tally.choices.folderChangesLost, 0);
}

// No value and an empty text are kept apart: the first gives no value back, the second an empty
// text.
TEST(SerializeUtilTest, Base64RoundTripsAndRefusesBadText) {
    using FD::SerializeUtil;
    EXPECT_FALSE(SerializeUtil::EncodeToBase64String(std::nullopt));
    EXPECT_EQ(*SerializeUtil::EncodeToBase64String(std::string()), "");
    EXPECT_FALSE(SerializeUtil::DecodeFromBase64String(std::nullopt));
    EXPECT_EQ(*SerializeUtil::DecodeFromBase64String(std::string()), "");
    // Characters of more than one byte in UTF-8 show that the text is handled as bytes, with
    // nothing lost above 127.
    const std::string text = "Grüße, 色";
    EXPECT_EQ(*SerializeUtil::DecodeFromBase64String(SerializeUtil::EncodeToBase64String(text)),
              text);
    engine::LogCapture quiet;
    // An asterisk is not in the Base64 alphabet. Bad text throws instead of giving no value, so
    // callers have to be ready for both.
    EXPECT_THROW(SerializeUtil::DecodeFromBase64String(std::string("**")), std::invalid_argument);
}

}  // namespace
}  // namespace Tintwork
