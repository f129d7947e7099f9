/*
 * Checks where the engine keeps its files and that an atomic write leaves either the whole old
 * file or the whole new one. A write goes to a temporary file that is then renamed over the
 * target, and the tests use IoFaults to record the calls it makes, fail one of them or end the
 * process at one. The call order fixed by one test gives the numbers the others rely on: rename is
 * call 5 of 8, so a failure up to there keeps the old content and a later one shows the new. Real
 * kills of a writing child process and the cleanup of leftover temporary files complete the
 * picture.
 */
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/IoSeam.h"
#include "engine/files/Paths.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Files;
using engine::IoCall;
using engine::IoFaults;
using engine_test::TempFolder;

// Sets or clears an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    // The old value is copied before the variable changes, since setenv and unsetenv may
    // invalidate the pointer that getenv returned.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object. String literals, as used
    // here, do.
    const char* m_name;
    // Empty means the variable was not set, which the destructor restores by unsetting it. A
    // variable set to an empty string is a different case and is set again.
    std::optional<std::string> m_old;
};

// Turns a failed read into a text that can be compared, so a missing file shows up as an ordinary
// mismatch. The capture takes the error line that such a read logs.
std::string ReadOrMissing(const std::filesystem::path& file) {
    engine::LogCapture quiet;
    return Files::ReadText(file).value_or("<missing>");
}

// ---------------------------------------------------------------------------------------------
// Paths

TEST(Paths, PersistentFolderFollowsSettingThenEnvironmentThenXdgThenHome) {
    ScopedEnv home("HOME", "/home/tester");
    {
        ScopedEnv data("HUEBERRY_DATA_DIR", nullptr);
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(engine::Paths::PersistentDataPath(), "/home/tester/.local/share/hueberry");
    }
    {
        ScopedEnv data("HUEBERRY_DATA_DIR", nullptr);
        // A relative XDG_DATA_HOME counts as not set, so the answer falls back to the folder under
        // HOME.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(engine::Paths::PersistentDataPath(), "/home/tester/.local/share/hueberry");
    }
    {
        ScopedEnv data("HUEBERRY_DATA_DIR", nullptr);
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
        EXPECT_EQ(engine::Paths::PersistentDataPath(), "/xdg/hueberry");
    }
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    ScopedEnv data("HUEBERRY_DATA_DIR", "/from/env");
    EXPECT_EQ(engine::Paths::PersistentDataPath(), "/from/env");
    engine::Paths::SetPersistentDataPath("/from/setting");
    EXPECT_EQ(engine::Paths::PersistentDataPath(), "/from/setting");
    // An empty path takes the setting back, and the environment decides again. The setting is
    // static state, so leaving it in place would also affect later tests.
    engine::Paths::SetPersistentDataPath({});
    EXPECT_EQ(engine::Paths::PersistentDataPath(), "/from/env");
}

TEST(Paths, PackageFolderFollowsSettingThenEnvironmentThenBuildDefault) {
    {
        ScopedEnv res("HUEBERRY_RESOURCES_DIR", nullptr);
        EXPECT_EQ(engine::Paths::PackagePath(), HUEBERRY_DEFAULT_RESOURCES_DIR);
    }
    ScopedEnv res("HUEBERRY_RESOURCES_DIR", "/res/env");
    EXPECT_EQ(engine::Paths::PackagePath(), "/res/env");
    engine::Paths::SetPackagePath("/res/setting");
    EXPECT_EQ(engine::Paths::PackagePath(), "/res/setting");
    engine::Paths::SetPackagePath({});
    EXPECT_EQ(engine::Paths::PackagePath(), "/res/env");
}

// ---------------------------------------------------------------------------------------------
// Reading and writing

TEST(Files, WriteAtomicCreatesFoldersAndReplacesWholeFiles) {
    TempFolder dir;
    const auto file = dir.Path() / "PlayerSave" / "deep" / "save.bin";
    ASSERT_TRUE(Files::WriteAtomic(file, std::string(10000, 'a')));
    ASSERT_TRUE(Files::WriteAtomic(file, "short"));
    EXPECT_EQ(Files::ReadText(file), "short");
    ASSERT_TRUE(Files::WriteAtomic(file, ""));
    // An empty file reads as an empty vector, not as none, which is kept for files that cannot be
    // read.
    EXPECT_EQ(Files::ReadAll(file), std::vector<uint8_t>{});
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"PlayerSave"});
    // The check above sees only the top folder. Counting the entries beside save.bin shows that
    // none of the three writes left a temporary file there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST(Files, SyscallOrderIsTempWriteFsyncCloseRenameFolderFsync) {
    TempFolder dir;
    IoFaults::Reset();
    ASSERT_TRUE(Files::WriteAtomic(dir.Path() / "f.json", "{}"));
    // The first Fsync puts the data on disk before the rename makes it visible under the real
    // name. The second Open, Fsync and Close act on the folder, so that the rename itself survives
    // a crash.
    const std::vector<IoCall> expected = {IoCall::Open,  IoCall::Write,  IoCall::Fsync,
                                          IoCall::Close, IoCall::Rename, IoCall::Open,
                                          IoCall::Fsync, IoCall::Close};
    EXPECT_EQ(IoFaults::Trace(), expected);

    // A file that can be made again still goes through a temporary file and a rename, unsynced.
    IoFaults::Reset();
    ASSERT_TRUE(
        Files::WriteAtomic(dir.Path() / "frame.jpg", std::span<const uint8_t>(), Files::Sync::No));
    // With no bytes there is no Write call, and without syncing both the file's Fsync and the
    // three folder calls drop out.
    EXPECT_EQ(IoFaults::Trace(),
              (std::vector<IoCall>{IoCall::Open, IoCall::Close, IoCall::Rename}));
    EXPECT_EQ(Files::ReadAll(dir.Path() / "frame.jpg"), std::vector<uint8_t>{});
    IoFaults::Reset();
}

TEST(Files, ReadingMissingOrOddFilesGivesAnErrorLineAndNone) {
    TempFolder dir;
    engine::LogCapture cap;
    EXPECT_FALSE(Files::ReadAll(dir.Path() / "nope.json").has_value());
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "nope.json: no such file"));
    EXPECT_FALSE(Files::ReadAll(dir.Path()).has_value());
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "not a regular file"));
}

TEST(Files, WriteUnderAFileInsteadOfAFolderFails) {
    TempFolder dir;
    ASSERT_TRUE(Files::WriteAtomic(dir.Path() / "blocker", "x"));
    engine::LogCapture cap;
    // The parent of the target is a regular file, so the folder cannot be made. The write has to
    // fail and leave that file as it was.
    EXPECT_FALSE(Files::WriteAtomic(dir.Path() / "blocker" / "child.json", "y"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "child.json"));
    EXPECT_EQ(ReadOrMissing(dir.Path() / "blocker"), "x");
}

// ---------------------------------------------------------------------------------------------
// I/O failure at every step

struct FaultCase {
    const char* name;
    int err;
    // When false, only the chosen call fails and later ones work again. When true, all calls from
    // that one on fail, including those made while the write is cleaning up.
    bool everyCallAfter;
};

TEST(Files, FailureAtEveryStepIsReportedAndNeverHurtsTheOldFile) {
    const FaultCase cases[] = {
        {"EIO once", EIO, false},
        {"ENOSPC from then on", ENOSPC, true},
        {"EACCES once", EACCES, false},
        {"EROFS from then on", EROFS, true},
    };
    const std::string oldText = "old generation\n" + std::string(5000, 'o');
    const std::string newText = "new generation\n" + std::string(7000, 'n');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const auto file = dir.Path() / "progress.pg";
        bool succeeded = false;
        // Each pass moves the fault one call further. At n = 9 the write is over before the fault
        // is reached, so it succeeds and ends the loop; the bound of 50 only stops a write that
        // never succeeds.
        for (int n = 1; n < 50 && !succeeded; ++n) {
            SCOPED_TRACE("failing call " + std::to_string(n));
            IoFaults::Reset();
            // The old text is written anew in each pass, because from n = 6 on a failed pass
            // leaves the new text in the file.
            ASSERT_TRUE(Files::WriteAtomic(file, oldText));
            IoFaults::Reset();
            IoFaults::FailAt(n, c.err, c.everyCallAfter);
            engine::LogCapture cap;
            succeeded = Files::WriteAtomic(file, newText);
            // The failed call and the trace must be read before the Reset below, which clears
            // them.
            const IoCall failed = IoFaults::LastFailedCall();
            const std::vector<IoCall> trace = IoFaults::Trace();
            IoFaults::Reset();

            // No temporary file is ever left behind.
            EXPECT_EQ(dir.Entries(), std::vector<std::string>{"progress.pg"});
            if (succeeded) {
                EXPECT_EQ(failed, IoCall::None);
                EXPECT_EQ(n, 9);  // eight calls make a save
                EXPECT_EQ(ReadOrMissing(file), newText);
                break;
            }
            EXPECT_NE(failed, IoCall::None);
            EXPECT_TRUE(cap.Contains(engine::LogType::Error, file.string()));
            // Until the rename has happened the old file is untouched; after it (folder
            // fsync failed) the new file is whole, yet the save is still reported failed.
            const bool renamed = n > 5;
            // At n = 5 the rename itself fails and the old text stays. At n = 6 opening the folder
            // fails, when the new text is already in place.
            EXPECT_EQ(ReadOrMissing(file), renamed ? newText : oldText);
            // A failed fsync is never retried on the same descriptor.
            int fsyncsBeforeFirstClose = 0;
            // Up to the first Close the trace concerns the temporary file alone. The folder's own
            // Fsync comes later and must not be counted.
            for (IoCall call : trace) {
                if (call == IoCall::Close) {
                    break;
                }
                fsyncsBeforeFirstClose += call == IoCall::Fsync ? 1 : 0;
            }
            EXPECT_LE(fsyncsBeforeFirstClose, 1);
        }
        EXPECT_TRUE(succeeded);
    }
}

TEST(Files, NoOldFileMeansNoFileAfterAFailedFirstWrite) {
    TempFolder dir;
    const auto file = dir.Path() / "first.json";
    // Stops at 5, the rename. From the sixth call on a failed write would already have put the
    // file in place, and the folder would not be empty.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        IoFaults::Reset();
        IoFaults::FailAt(n, EIO);
        engine::LogCapture cap;
        EXPECT_FALSE(Files::WriteAtomic(file, "{}"));
        IoFaults::Reset();
        EXPECT_TRUE(dir.Entries().empty());
    }
}

// ---------------------------------------------------------------------------------------------
// Process death

// A generation's text: its number, a length that changes with it and a body of one letter, so a
// partial or mixed file is detected.
std::string Generation(int g) {
    // The length runs from 500 to 54500 in steps of 9000: generation 1 has 9500 letters b,
    // generation 7 has 500 letters h. The number must not be negative, or the cast to size_t would
    // give a huge length.
    const size_t length = 500 + static_cast<size_t>(g % 7) * 9000;
    return "gen " + std::to_string(g) + " len " + std::to_string(length) + "\n" +
           std::string(length, static_cast<char>('a' + g % 26)) + "\nend\n";
}

// The generation the text holds, or -1 when it is not a whole one.
int ParseGeneration(const std::string& text) {
    int g = -1;
    size_t length = 0;
    // Both fields must be read, and a negative number is refused here before it can reach
    // Generation.
    if (std::sscanf(text.c_str(), "gen %d len %zu\n", &g, &length) != 2 || g < 0) {
        return -1;
    }
    // The header only suggests a number. Building that generation again and comparing all of it
    // catches a cut body, a wrong length or a mix of two writes.
    return text == Generation(g) ? g : -1;
}

TEST(Files, EndingTheProcessAtEveryStepLeavesOldOrNew) {
    TempFolder dir;
    const auto file = dir.Path() / "save.json";
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE("exit at call " + std::to_string(k));
        // Puts generation 1 back for each step, since the rounds from k = 6 on leave generation 2
        // behind.
        ASSERT_TRUE(Files::WriteAtomic(file, Generation(1)));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            IoFaults::Reset();
            IoFaults::ExitAt(k, 86);
            const bool ok = Files::WriteAtomic(file, Generation(2));
            // Ends the child without running exit handlers or flushing copied stdio buffers, and
            // keeps it from going on into the parent's checks below.
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        // The write makes eight calls, so at k = 9 the exit is never reached and the child reports
        // its own success with 0.
        EXPECT_EQ(WEXITSTATUS(status), k <= 8 ? 86 : 0);
        const int g = ParseGeneration(ReadOrMissing(file));
        // An exit at call 5 comes before the rename is carried out, so generation 1 is still
        // there. From call 6 on the file is generation 2.
        EXPECT_EQ(g, k <= 5 ? 1 : 2);
        // At most the one temporary file of the interrupted write, removed at the next start.
        const int strays = Files::RemoveStaleTemporaries(file);
        // An upper bound, because there is no stray when the child ended before its first Open (k
        // = 1) or after the rename (k = 6 and up).
        EXPECT_LE(strays, 1);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"save.json"});
    }
}

// A folder's leftovers of any writer but this process go; the files themselves and this
// process's own temporary files (a write may still be filling one) stay.
TEST(Files, RemovesEveryOtherWritersTemporaryFileOfAFolder) {
    TempFolder dir;
    const std::string self = std::to_string(::getpid());
    // Any number other than this process's id will do, as the names only have to look like another
    // writer's.
    const std::string other = std::to_string(::getpid() + 100000);
    struct Case {
        std::string name;
        bool removed;
    };
    // A temporary name is the target's name, then .tmp-, a process id in digits, a dash and a
    // counter in digits, with nothing after it. The row with .tmp- twice shows that the marker may
    // also occur inside the target's own name.
    const std::vector<Case> cases = {
        {"1001.pg", false},
        {"1001.pg.tmp-" + other + "-0", true},
        {"1001_Paint_Low.png.tmp-" + other + "-17", true},
        {"a.tmp-b.png.tmp-" + other + "-3", true},
        {"1001.pg.tmp-" + self + "-4", false},
        {".tmp-" + other + "-1", false},       // no target name
        {"x.tmp-" + other + "-", false},       // no counter
        {"x.tmp-" + other, false},             // no counter
        {"x.tmp-12a-3", false},                // not a process id
        {"x.tmp-" + other + "-3.png", false},  // a player's file that only looks alike
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Files::WriteAtomic(dir.Path() / c.name, std::string_view("x")));
    }
    std::filesystem::create_directory(dir.Path() / ("sub.tmp-" + other + "-0"));
    std::vector<std::string> kept;
    int expectRemoved = 0;
    for (const auto& c : cases) {
        if (c.removed) {
            ++expectRemoved;
        } else {
            kept.push_back(c.name);
        }
    }
    kept.push_back("sub.tmp-" + other + "-0");  // folders are never touched
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Files::RemoveStaleTemporariesIn(dir.Path()), expectRemoved);
    EXPECT_EQ(dir.Entries(), kept);
    // A missing folder has nothing to remove and gives 0.
    EXPECT_EQ(Files::RemoveStaleTemporariesIn(dir.Path() / "missing"), 0);
}

TEST(Files, KilledWriterAlwaysLeavesAWholeGeneration) {
    TempFolder dir;
    const auto file = dir.Path() / "prefs.json";
    std::mt19937 rng(20241226);
    constexpr int kKills = 200;
    int lastSeen = 0;
    ASSERT_TRUE(Files::WriteAtomic(file, Generation(0)));
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int acks[2];
        // The child sends each generation's number through this pipe once its write has returned.
        // What the parent finds there after the kill is what the writer had been told was saved.
        ASSERT_EQ(pipe(acks), 0);
        const int first = lastSeen + 1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            engine::Log::SetStderrEnabled(false);
            // Bounded, in case the parent dies before killing it.
            for (int g = first; g < first + 100000; ++g) {
                if (!Files::WriteAtomic(file, Generation(g))) {
                    _exit(2);
                }
                // The number goes out only after the write succeeded. An int is far below the size
                // up to which pipe writes are atomic, so the reader never meets half a number.
                if (write(acks[1], &g, sizeof(g)) != sizeof(g)) {
                    _exit(3);
                }
            }
            _exit(0);
        }
        // The parent must close its copy of the write end. Otherwise the read loop below would
        // never see the end of the pipe and would hang after the last number.
        close(acks[1]);
        // Waits between 0 and 19999 microseconds, so kills land at different points of a write.
        // The seed is fixed, but where a kill lands still depends on scheduling.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
        // Starts from the previous round's value for a child that was killed before it
        // acknowledged anything.
        int lastAcked = lastSeen;
        int g = 0;
        while (read(acks[0], &g, sizeof(g)) == sizeof(g)) {
            lastAcked = g;
        }
        close(acks[0]);

        const int found = ParseGeneration(ReadOrMissing(file));
        // The acknowledged generation, or the next one when the kill came between its rename
        // and its acknowledgement.
        EXPECT_TRUE(found == lastAcked || found == lastAcked + 1)
            << "found " << found << ", last acknowledged " << lastAcked;
        EXPECT_LE(Files::RemoveStaleTemporaries(file), 1);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"prefs.json"});
        // The file can be one generation ahead of the acknowledgements. Taking the larger number
        // makes the next child start after what is really on disk.
        lastSeen = std::max(found, lastAcked);
    }
    // The writer really ran between the kills: generations were written, not only started.
    EXPECT_GT(lastSeen, kKills / 5);
}

struct RelativePathCase {
    const char* name;
    std::string path;
    bool safe;
};

TEST(Files, SafeRelativePathsStayInsideTheirFolder) {
    // A part that is exactly . or .. is refused wherever it stands, even in UI/.. which would not
    // leave the folder, while dots within a longer name are fine. Colons, backslashes, control
    // characters and empty parts are refused too, whatever the platform would make of them.
    const RelativePathCase cases[] = {
        {"one part", "Audios", true},
        {"nested with extension", "UI/Prefabs/Win.json", true},
        {"dots inside a name", "a..b/c.d", true},
        {"hidden file", "Audios/.keep", true},
        {"empty", "", false},
        {"absolute", "/etc/passwd", false},
        {"parent at the start", "../outside", false},
        {"parent in the middle", "UI/../../etc", false},
        {"parent at the end", "UI/..", false},
        {"current folder", "./UI", false},
        {"empty part", "UI//Prefabs", false},
        {"trailing slash", "Audios/", false},
        {"backslash", "UI\\..\\x", false},
        {"drive letter", "C:/Windows", false},
        {"scheme", "file:relative", false},
        {"NUL inside", std::string("UI\0x", 4), false},
        {"newline", "UI/a\nb", false},
        {"delete character", "UI/a\x7f", false},
    };
    for (const RelativePathCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Files::IsSafeRelativePath(c.path), c.safe);
    }
}

}  // namespace
