// The two programs as a person starts them: their options, the game program without a display,
// the data folder they use, and a headless run of the game against the loopback content
// servers.
#include "ContentBuilder.h"
#include "ContentServer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files/Files.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Starts the two built programs through the shell and judges them by exit code, printed text, the
// folders they leave and the requests a content server counted. RunCommand joins environment
// settings, program and arguments into one shell line, waits for it to end and returns the result
// as a ProgramRun. Every test passes its own temporary folder as the place for the captured
// output. Offline supplies settings under which content requests fail, while the last test builds
// real content, serves it and points the program there.
struct ProgramRun {
    int code = -1;
    std::string output;
};

// Runs a command line with the environment settings in front; what it printed is kept.
ProgramRun RunCommand(const std::string& environment, const std::string& program,
                      const std::string& arguments, const fs::path& scratch) {
    // The name is fixed, so a second run in the same folder overwrites the first one's text. Runs
    // sharing a folder must therefore follow each other, never overlap.
    const fs::path out = scratch / "output.txt";
    // The environment stays unquoted so that the shell reads it as assignments or as an env
    // command, and the arguments so that they split into words. The program and output paths are
    // in single quotes and must not contain one. Input comes from /dev/null, so a program that
    // reads it meets the end of file instead of waiting.
    const std::string command = environment + " '" + program + "' " + arguments + " > '" +
                                out.string() + "' 2>&1 < /dev/null";
    const int status = std::system(command.c_str());
    ProgramRun run;
    // An exit code can be read only after a normal exit. A crash gives -1, or 128 plus the signal
    // number when the shell reports it, such as 139 for a segmentation fault; neither can pass for
    // the 0, 1 or 2 the tests expect.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Output that cannot be read becomes empty text, so the searches in the tests fail with a
    // message.
    run.output = engine::Files::ReadText(out).value_or("");
    return run;
}

// Content servers nobody answers on.
std::string Offline() {
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(testing_support::RefusedPort());
    // Both servers get the same refused address, so falling back to the backup does not help.
    // There is no space at the end; RunCommand adds it.
    return "HUEBERRY_CDN_PRIMARY='" + refused + "' HUEBERRY_CDN_BACKUP='" + refused + "'";
}

TEST(ProgramOptionsTest, HelpPrintsTheOptionsAndAnUnknownOptionIsAnError) {
    engine_test::TempFolder dir;
    for (const char* program : {HUEBERRY_GAME_BIN, HUEBERRY_HEADLESS_BIN}) {
        SCOPED_TRACE(program);
        const ProgramRun help = RunCommand("", program, "--help", dir.Path());
        EXPECT_EQ(help.code, 0);
        // The value names DIR, ID and N are part of the searched text, so rewording them in the
        // help fails here.
        for (const char* option : {"--data-dir DIR", "--picture ID", "--frames N", "--verbose"}) {
            EXPECT_NE(help.output.find(option), std::string::npos) << help.output;
        }
        const ProgramRun unknown = RunCommand("", program, "--fly", dir.Path());
        EXPECT_EQ(unknown.code, 2);
        EXPECT_NE(unknown.output.find("unknown option --fly"), std::string::npos) << unknown.output;
        // The option stands last on the command line, so nothing follows that could be taken as
        // its value.
        const ProgramRun missing = RunCommand("", program, "--data-dir", dir.Path());
        EXPECT_EQ(missing.code, 2);
        EXPECT_NE(missing.output.find("--data-dir needs a value"), std::string::npos)
            << missing.output;
    }
    const ProgramRun bad = RunCommand("", HUEBERRY_HEADLESS_BIN, "--frames ten", dir.Path());
    EXPECT_EQ(bad.code, 2);
}

TEST(ProgramOptionsTest, TheGameWithoutADisplaySaysSoAndEnds) {
    engine_test::TempFolder dir;
    // env -u removes the variables altogether. SDL_VIDEODRIVER goes too, as an inherited choice of
    // driver could let SDL start without a display.
    const ProgramRun run = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                      HUEBERRY_GAME_BIN, "--frames 5", dir.Path());
    // Code 1, not the 2 of a bad option, shows that the options were accepted and the start failed
    // later.
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
}

TEST(ProgramOptionsTest, TheHeadlessRunnerKeepsItsDataInTheFolderGivenOrInAFreshOne) {
    engine_test::TempFolder dir;
    const fs::path home = dir.Path() / "home";
    const fs::path xdg = dir.Path() / "xdg";
    // fs::is_empty throws on a missing folder, so home has to exist before the check below.
    fs::create_directories(home);
    fs::create_directories(xdg);
    // The assignments from Offline stand before env, which passes them on to the program. An
    // inherited HUEBERRY_DATA_DIR is removed, since it would name a folder of its own.
    const std::string user = Offline() + " env -u HUEBERRY_DATA_DIR HOME='" + home.string() +
                             "' XDG_DATA_HOME='" + xdg.string() + "'";
    // A run of its own leaves the player's folder alone.
    const ProgramRun fresh = RunCommand(user, HUEBERRY_HEADLESS_BIN, "--frames 30", dir.Path());
    EXPECT_EQ(fresh.code, 0) << fresh.output;
    EXPECT_FALSE(fs::exists(xdg / "hueberry"));
    EXPECT_TRUE(fs::is_empty(home));

    // --data-dir names the folder, made when missing.
    const fs::path chosen = dir.Path() / "chosen" / "data";
    const ProgramRun given =
        RunCommand(user, HUEBERRY_HEADLESS_BIN, "--frames 30 --data-dir '" + chosen.string() + "'",
                   dir.Path());
    EXPECT_EQ(given.code, 0) << given.output;
    EXPECT_TRUE(fs::is_directory(chosen / "PlayerSave"));
    EXPECT_FALSE(fs::exists(xdg / "hueberry"));
}

TEST(ProgramOptionsTest, AHeadlessRunEntersAServedPictureFromTheLoopbackServers) {
    engine_test::TempFolder dir;
    auto options = content_tools::RepositoryOptions(HUEBERRY_SOURCE_ROOT);
    options.treeOut = dir.Path() / "tree";
    // The tree must be complete before the server starts on it, because Start fails without its
    // root folder.
    ASSERT_TRUE(content_tools::BuildContent(options).ok);
    // The zeros leave the choice of ports to the system, so the origins are read only after Start.
    content_tools::ContentServer server({dir.Path() / "tree", 0, 0});
    ASSERT_TRUE(server.Start());
    const fs::path script = dir.Path() / "enter.txt";
    // The expected Chinese line says that the server's game configuration is in use, which tells
    // this run from one that fell back to packaged data.
    std::ofstream(script) << "wait-log finish data load\n"
                             "expect-log 使用服务器上的游戏配置数据\n"
                             "wait-log game state: LoadingImageDataFromNet\n"
                             "wait-log game state: Painting\n"
                             "wait-log animal_07 is ready to paint\n";
    const std::string environment =
        "HUEBERRY_CDN_PRIMARY='" + server.Origin(content_tools::ServerId::Primary) +
        "' HUEBERRY_CDN_BACKUP='" + server.Origin(content_tools::ServerId::Backup) + "'";
    const ProgramRun run =
        RunCommand(environment, HUEBERRY_HEADLESS_BIN,
                   "--script '" + script.string() + "' --picture animal_07", dir.Path());
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_GT(server.TotalRequests(content_tools::ServerId::Primary), 0);
}

}  // namespace
