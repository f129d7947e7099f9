// The atomic write under power cuts, and the power-cut layer itself: writers that skip a sync
// must be caught losing or garbling a file, or the layer proves nothing about the one that
// does not.
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/IoSeam.h"
#include "support/PowerCut.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::Files;
using testing_support::PowerCut;

// Generation g of the file: its number, then enough bytes that a garbled write shows.
std::string Generation(int g) {
    return "generation " + std::to_string(g) + "\n" + std::string(1500 + 37 * g, 'a' + g % 26);
}

std::optional<std::string> ReadOrNone(const fs::path& file) {
    if (!fs::is_regular_file(file)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writers of one file, each true when it reports the file written.
bool WriteTemp(const fs::path& file, const std::string& text, bool syncFile, bool syncFolder) {
    namespace io = engine::io;
    const fs::path temp = file.string() + ".tmp-1-1";
    const int fd = io::Open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || io::Write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        (syncFile && io::Fsync(fd) != 0) || io::Close(fd) != 0 ||
        io::Rename(temp.c_str(), file.c_str()) != 0) {
        return false;
    }
    if (syncFolder) {
        const int dir = io::Open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY, 0);
        const bool ok = dir >= 0 && io::Fsync(dir) == 0;
        return io::Close(dir) == 0 && ok;
    }
    return true;
}

bool WriteInPlace(const fs::path& file, const std::string& text) {
    namespace io = engine::io;
    const int fd = io::Open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool ok = fd >= 0 &&
                    io::Write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                    io::Fsync(fd) == 0;
    return io::Close(fd) == 0 && ok;
}

struct WriterCase {
    const char* name;
    const char* subfolder;  // the file's folder under the root; made by the first write
    std::function<bool(const fs::path&, const std::string&)> write;
    bool holds;  // whether every cut must find the old or the new generation
};

TEST(PowerCutTest, OnlyASyncedWriteAndRenameAndFolderSyncHoldUnderEveryCut) {
    const WriterCase cases[] = {
        {"the atomic write", "",
         [](const fs::path& f, const std::string& t) { return Files::WriteAtomic(f, t); }, true},
        {"the atomic write into a folder it makes", "PlayerSave/deep",
         [](const fs::path& f, const std::string& t) { return Files::WriteAtomic(f, t); }, true},
        {"no fsync of the file before the rename", "",
         [](const fs::path& f, const std::string& t) { return WriteTemp(f, t, false, true); },
         false},
        {"no fsync of the folder after the rename", "",
         [](const fs::path& f, const std::string& t) { return WriteTemp(f, t, true, false); },
         false},
        {"written in place", "", WriteInPlace, false},
        {"a folder made without syncing its parent", "PlayerSave",
         [](const fs::path& f, const std::string& t) {
             std::error_code ec;
             fs::create_directories(f.parent_path(), ec);
             return Files::WriteAtomic(f, t);
         },
         false},
    };
    constexpr int kGenerations = 6;
    constexpr int kStates = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine_test::TempFolder dir;
        const fs::path file = dir.Path() / c.subfolder / "save.json";
        const bool madeHere = std::string(c.subfolder).size() > 0;
        int before = 0;  // the generation on the disk when the cuts start (0: no file)
        if (!madeHere) {
            ASSERT_TRUE(Files::WriteAtomic(file, Generation(1)));
            before = 1;
        }
        PowerCut cut(dir.Path());
        for (int g = before + 1; g <= before + kGenerations; ++g) {
            ASSERT_TRUE(c.write(file, Generation(g)));
            cut.Mark(g);
        }
        cut.Stop();
        const auto tally =
            cut.CutEverywhere(kStates, 4711, before, [&](int done, std::string& why) {
                const auto text = ReadOrNone(file);
                int found = 0;
                if (text) {
                    found = -1;
                    for (int g = std::max(1, done); g <= done + 1; ++g) {
                        found = *text == Generation(g) ? g : found;
                    }
                    if (found < 0) {
                        why = "the file holds " + std::to_string(text->size()) +
                              " bytes of no generation, the last written was " +
                              std::to_string(done);
                        return PowerCut::Found::Corrupt;
                    }
                }
                if (found < done) {
                    why = "generation " + std::to_string(done) + " was reported written, found " +
                          std::to_string(found);
                    return PowerCut::Found::Lost;
                }
                return PowerCut::Found::Held;
            });
        if (c.holds) {
            EXPECT_EQ(tally.lost, 0) << tally.firstFault;
            EXPECT_EQ(tally.corrupt, 0) << tally.firstFault;
        } else {
            EXPECT_GT(tally.lost + tally.corrupt, 0) << "a writer that skips a sync must fail";
        }
        // The cuts were hard ones: unsynced data and folder changes were lost along the way.
        EXPECT_GT(tally.choices.dropped + tally.choices.garbled, 0);
        if (std::string(c.name) != "written in place") {
            EXPECT_GT(tally.choices.folderChangesLost, 0);
        }
    }
}

}  // namespace
