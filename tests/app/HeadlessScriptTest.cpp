// The headless runner driven by a script, as a person would drive the game: it starts the
// game's scene, renders through EGL and writes a screenshot of what the screen shows.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/TempFolder.h"
#include "engine/codec/Png.h"
#include "engine/files/Files.h"

namespace {

int RunHeadless(const std::string& script, const std::string& dataDir) {
    const std::string command = "HUEBERRY_DATA_DIR='" + dataDir + "' '" HUEBERRY_HEADLESS_BIN +
                                "' --script '" + script + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeadlessScriptTest, AScriptRunsTheGameAndTakesAScreenshot) {
    engine_test::TempFolder dir;
    const std::string shot = (dir.Path() / "shot.png").string();
    const std::string script = (dir.Path() / "run.txt").string();
    std::ofstream(script) << "# start, let a few frames pass, tap, look\n"
                             "frames 3\n"
                             "tap 324 576\n"
                             "wait 0.2\n"
                             "screenshot " + shot + "\n";
    ASSERT_EQ(RunHeadless(script, (dir.Path() / "data").string()), 0);
    auto bytes = engine::Files::ReadAll(shot);
    ASSERT_TRUE(bytes.has_value());
    auto image = engine::PngCodec::Decode(*bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 648);
    EXPECT_EQ(image->height, 1152);
    // The start scene's camera clears to the game's background colour.
    const size_t centre = (static_cast<size_t>(576) * 648 + 324) * 4;
    EXPECT_NEAR(image->rgba[centre + 0], 245, 2);
    EXPECT_NEAR(image->rgba[centre + 1], 240, 2);
    EXPECT_NEAR(image->rgba[centre + 2], 250, 2);
}

TEST(HeadlessScriptTest, AMalformedScriptIsRefusedBeforeAnyFrame) {
    engine_test::TempFolder dir;
    const std::string script = (dir.Path() / "bad.txt").string();
    std::ofstream(script) << "frames 2\ntap 10\n";
    EXPECT_EQ(RunHeadless(script, (dir.Path() / "data").string()), 2);
    EXPECT_EQ(RunHeadless((dir.Path() / "missing.txt").string(), (dir.Path() / "data").string()),
              2);
}

}  // namespace
