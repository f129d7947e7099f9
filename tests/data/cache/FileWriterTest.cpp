// The file writer: one main-thread write per frame in order, flushes, the writer thread, failed
// writes reported as failures, and kills at random points leaving every file old or new.
#include "data/cache/FileWriter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "runtime/MainLoop.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using Tintwork::FD::FileWriter;
using Tintwork::FD::FileWriteRequest;

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}
std::string Read(const std::filesystem::path& file) {
    auto bytes = engine::Files::ReadAll(file);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

class FileWriterTest : public testing_support::EngineTest {
protected:
    engine_test::TempFolder m_dir;
    std::string P(const std::string& name) const { return (m_dir.Path() / name).string(); }
};

TEST_F(FileWriterTest, WritesOneQueuedFilePerFrameInOrderAndReportsEach) {
    FileWriter* writer = FileWriter::Instance();
    std::vector<std::string> finished;
    for (const char* name : {"a", "b", "c"}) {
        writer->WriteFile(P(name), Bytes(std::string("data ") + name),
                          [&finished, name](const FileWriteRequest& r) {
                              EXPECT_TRUE(r.isDone());
                              EXPECT_TRUE(r.success());
                              finished.push_back(name);
                          });
    }
    EXPECT_TRUE(finished.empty());
    for (size_t frame = 1; frame <= 3; ++frame) {
        Frames(1);
        ASSERT_EQ(finished.size(), frame);
        // Exactly the files of the frames so far exist.
        EXPECT_EQ(m_dir.Entries().size(), frame);
    }
    EXPECT_EQ(finished, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Read(P("b")), "data b");
}

TEST_F(FileWriterTest, FailedWriteIsReportedAndKeepsTheOldFile) {
    FileWriter* writer = FileWriter::Instance();
    ASSERT_TRUE(engine::Files::WriteAtomic(P("keep"), std::string_view("old")));
    // The target is a folder: the rename over it must fail.
    std::filesystem::create_directories(m_dir.Path() / "folder");
    engine::LogCapture cap;
    int calls = 0;
    bool ok = true;
    writer->WriteFile(P("folder"), Bytes("new"), [&](const FileWriteRequest& r) {
        ++calls;
        ok = r.success();
    });
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "folder"));
    EXPECT_EQ(Read(P("keep")), "old");
    EXPECT_FALSE(FileWriter::WriteFileImmediate("", Bytes("x")));
}

TEST_F(FileWriterTest, FlushWritesBothQueuesAtOnceWithoutListeners) {
    FileWriter* writer = FileWriter::Instance();
    int calls = 0;
    auto count = [&calls](const FileWriteRequest&) { ++calls; };
    writer->WriteFile(P("m1"), Bytes("1"), count);
    writer->WriteFile(P("m2"), Bytes("2"), count);
    writer->WriteFileAsync(P("t1"), Bytes("3"), count);
    writer->FlushWriteProcess(false);
    EXPECT_EQ(writer->pendingCount(), 0u);
    EXPECT_EQ(Read(P("m1")), "1");
    EXPECT_EQ(Read(P("m2")), "2");
    // The thread may have taken t1 itself; either way it is written by now or very soon.
    for (int i = 0; i < 200 && Read(P("t1")) != "3"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(Read(P("t1")), "3");
    Frames(3);
    // Main-thread requests flushed without listeners stay silent; only a write the thread
    // took itself reports.
    EXPECT_LE(calls, 1);
}

TEST_F(FileWriterTest, WriterThreadStartsOnceAndReportsOnTheMainThread) {
    FileWriter* writer = FileWriter::Instance();
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> done;
    auto onFinish = [&](const FileWriteRequest& r) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_TRUE(r.success());
        done.push_back(r.filePath());
    };
    writer->WriteFileAsync(P("x"), Bytes("x"), onFinish);
    EXPECT_TRUE(writer->isAsyncWriteProcessInit());
    writer->WriteFileAsync(P("y"), Bytes("y"), onFinish);
    for (int i = 0; i < 400 && done.size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frames(1);
    }
    EXPECT_EQ(done, (std::vector<std::string>{P("x"), P("y")}));
    EXPECT_EQ(Read(P("y")), "y");
}

// Generation g of a file, long enough that a write takes several system calls' time.
std::string Generation(int g) {
    return "gen " + std::to_string(g) + "\n" + std::string(4096 + g % 97, 'a' + g % 26) + "\nend";
}
int ParseGeneration(const std::string& text) {
    int g = -1;
    if (std::sscanf(text.c_str(), "gen %d\n", &g) != 1 || g < 0) {
        return -1;
    }
    return text == Generation(g) ? g : -1;
}

TEST_F(FileWriterTest, KilledAtRandomPointsEveryFileIsOldOrNew) {
    constexpr int kFiles = 3;
    constexpr int kKills = 200;
    std::mt19937 rng(7031);
    std::vector<int> lastSeen(kFiles, 0);
    for (int f = 0; f < kFiles; ++f) {
        ASSERT_TRUE(engine::Files::WriteAtomic(P("f" + std::to_string(f)), Generation(0)));
    }
    int totalAcked = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        const std::vector<int> start = lastSeen;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            engine::Log::SetStderrEnabled(false);
            engine::Application::ResetForTests();
            FileWriter* w = FileWriter::Instance();
            std::vector<int> next = start;
            // Each frame queues the next generation of every file; the writer stores one per
            // frame and acknowledges it (file index, generation) once it is stored.
            for (int frame = 0; frame < 100000; ++frame) {
                const int f = frame % kFiles;
                const int g = ++next[f];
                w->WriteFile(P("f" + std::to_string(f)), Bytes(Generation(g)),
                             [fd = acks[1], f, g](const FileWriteRequest& r) {
                                 if (!r.success()) {
                                     _exit(2);
                                 }
                                 const int msg[2] = {f, g};
                                 if (write(fd, msg, sizeof(msg)) != sizeof(msg)) {
                                     _exit(3);
                                 }
                             });
                engine::Application::Frame(1.0f / 60.0f);
            }
            _exit(0);
        }
        close(acks[1]);
        std::vector<int> acked = start;
        int msg[2];
        // The random delay counts from the first stored file, not from the fork: on a loaded
        // machine the child's start alone can outlast the whole window, and the kill would
        // then never land inside a write.
        if (read(acks[0], msg, sizeof(msg)) == sizeof(msg)) {
            acked[msg[0]] = msg[1];
            ++totalAcked;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << "status " << status;
        while (read(acks[0], msg, sizeof(msg)) == sizeof(msg)) {
            acked[msg[0]] = msg[1];
            ++totalAcked;
        }
        close(acks[0]);
        for (int f = 0; f < kFiles; ++f) {
            const auto file = m_dir.Path() / ("f" + std::to_string(f));
            const int found = ParseGeneration(Read(file));
            // Written in order: the acknowledged generation, or the next one when the kill came
            // between its rename and its acknowledgement.
            EXPECT_TRUE(found == acked[f] || found == acked[f] + 1)
                << "file " << f << " found " << found << ", acknowledged " << acked[f];
            EXPECT_LE(engine::Files::RemoveStaleTemporaries(file), 1);
            lastSeen[f] = std::max(found, acked[f]);
        }
        EXPECT_EQ(m_dir.Entries(), (std::vector<std::string>{"f0", "f1", "f2"}));
    }
    EXPECT_GT(totalAcked, kKills / 4);
}

}  // namespace
