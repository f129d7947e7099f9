/*
 * Checks FileUtil's writes, folder deletions, folder creation and package address against real
 * files in a temporary folder. The fixture plants files with plain streams, so FileUtil is judged
 * by what it does to the disk. The failure test first records the system calls of one good write,
 * then repeats that write while making one call after another fail. Injected faults and the
 * package path are process-wide, so they are put back after use.
 */
#include "game/common/FileUtil.h"

#include "support/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/IoSeam.h"
#include "engine/files/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::IoFaults;
using Game::FileUtil;

class FileUtilTest : public ::testing::Test {
protected:
    // A fault still armed when an ASSERT leaves a test early would otherwise hit the next test's
    // file calls.
    void TearDown() override { IoFaults::Reset(); }

    static std::string Read(const fs::path& file) {
        engine::LogCapture quiet;
        return engine::Files::ReadText(file).value_or("<missing>");
    }
    // An ofstream makes no folders, so the parents come first. The temporary stream closes at the
    // end of its statement, which leaves the file complete on return.
    static void Put(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // A view, not a copy: the string has to outlive it. The temporary in Bytes("x") lasts until
    // the end of the full expression, long enough for the call.
    static std::span<const uint8_t> Bytes(const std::string& text) {
        return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
    }

    engine_test::TempFolder m_dir;
};

TEST_F(FileUtilTest, WritesReplaceTheFile) {
    const fs::path file = m_dir.Path() / "a.pg";
    const std::string first = "first";
    EXPECT_TRUE(FileUtil::WriteAllBytes(file, Bytes(first)));
    EXPECT_EQ(Read(file), "first");
    EXPECT_TRUE(FileUtil::WriteAllText(file, "\xC3\xA9tape"));
    const auto bytes = engine::Files::ReadAll(file);
    ASSERT_TRUE(bytes);
    ASSERT_GE(bytes->size(), 2u);
    EXPECT_EQ((*bytes)[0], 0xC3);  // no byte-order mark in front
    EXPECT_EQ(Read(file), "\xC3\xA9tape");
    EXPECT_EQ(m_dir.Entries(), std::vector<std::string>{"a.pg"});
}

TEST_F(FileUtilTest, AMissingFolderIsAFailureAndNoFolderIsMade) {
    const fs::path file = m_dir.Path() / "PicSave" / "a.pg";
    engine::LogCapture cap;
    EXPECT_FALSE(FileUtil::WriteAllBytes(file, Bytes("x")));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "FileUtil: WriteAllBytes() error! msg = "));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, (m_dir.Path() / "PicSave").string()));
    EXPECT_FALSE(FileUtil::WriteAllText(file, "x"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "FileUtil: WriteAllText() error! msg = "));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "PicSave"));
    EXPECT_FALSE(FileUtil::WriteAllText(m_dir.Path(), "x"));  // a folder is not a file
    EXPECT_FALSE(FileUtil::WriteAllText("", "x"));
}

// Every system call of a replace fails in turn (once, then from there on): the write reports
// failure with an error line naming the file, no temporary file stays behind, and up to the
// rename the old file keeps its content.
TEST_F(FileUtilTest, AFailureAtAnyStepIsReportedAndKeepsTheOldFile) {
    const fs::path file = m_dir.Path() / "cfgmd5_local.cfg";
    Put(file, "old");
    IoFaults::Reset();
    ASSERT_TRUE(FileUtil::WriteAllText(file, "probe"));
    const auto trace = IoFaults::Trace();
    const auto rename = std::find(trace.begin(), trace.end(), engine::IoCall::Rename);
    ASSERT_NE(rename, trace.end());
    // Calls are counted from 1: a rename at index 4 of the trace is call 5.
    const int renameCall = static_cast<int>(rename - trace.begin()) + 1;
    for (bool everyCallAfter : {false, true}) {
        for (int nth = 1; nth <= static_cast<int>(trace.size()); ++nth) {
            // A round that failed after the rename has left "new" behind, so the old text is put
            // back first.
            Put(file, "old");
            IoFaults::Reset();
            IoFaults::FailAt(nth, nth % 2 ? EIO : ENOSPC, everyCallAfter);
            engine::LogCapture cap;
            const bool ok = FileUtil::WriteAllText(file, "new");
            // Disarmed before the checks, or the fault could hit the file calls of Read() as well.
            IoFaults::Reset();
            EXPECT_FALSE(ok) << "call " << nth;
            // With the rename as call 5, failures at 1 to 5 leave "old"; from 6 on the new text is
            // already in place although the write reports failure.
            EXPECT_EQ(Read(file), nth <= renameCall ? "old" : "new") << "call " << nth;
            EXPECT_TRUE(cap.Contains(engine::LogType::Error, "FileUtil: WriteAllText() error!"));
            EXPECT_TRUE(cap.Contains(engine::LogType::Error, file.string()));
            EXPECT_EQ(m_dir.Entries(), std::vector<std::string>{"cfgmd5_local.cfg"})
                << "call " << nth;
        }
    }
}

TEST_F(FileUtilTest, FolderContentIsDeletedAndTheFolderKept) {
    const fs::path folder = m_dir.Path() / "_VFCache";
    Put(folder / "00001.jpg", "a");
    Put(folder / "sub" / "deeper" / "x.bin", "b");
    EXPECT_TRUE(FileUtil::DeleteFolderContentRecursive(folder));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_FALSE(FileUtil::DeleteFolderContentRecursive(""));
    EXPECT_FALSE(FileUtil::DeleteFolderContentRecursive(m_dir.Path() / "missing"));

    // The subfolder went with the content, so Put makes it again and the delete has a nested tree
    // to remove.
    Put(folder / "sub" / "y", "c");
    EXPECT_TRUE(FileUtil::DeleteFolderRecursive(folder));
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(FileUtil::DeleteFolderRecursive(folder));
    EXPECT_FALSE(FileUtil::DeleteFolderRecursive(""));
}

TEST_F(FileUtilTest, FoldersAndAddresses) {
    const fs::path folder = m_dir.Path() / "a" / "b";
    FileUtil::CreateDirectoryIfNeed(folder);
    EXPECT_TRUE(fs::is_directory(folder));
    FileUtil::CreateDirectoryIfNeed(folder);  // already there: nothing happens
    FileUtil::CreateDirectoryIfNeed("");
    EXPECT_TRUE(fs::is_directory(folder));

    engine::Paths::SetPackagePath("/opt/hueberry/resources");
    // The path itself starts with a slash, which makes three after "file:"; a closing slash is
    // expected too.
    EXPECT_EQ(FileUtil::GetStreamingAssetsPathForWWW(), "file:///opt/hueberry/resources/");
    engine::Paths::SetPackagePath({});
}

}  // namespace
