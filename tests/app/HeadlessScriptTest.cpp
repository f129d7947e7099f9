// The headless runner driven by a script, as a person would drive the game: it starts the
// game's scene, renders through EGL and writes a screenshot of what the screen shows.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/codec/Image.h"
#include "engine/codec/Png.h"
#include "engine/files/Files.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace {

// The run's exit code; what it printed goes to output when given.
int RunHeadless(const std::string& script, const std::string& dataDir,
                const std::string& extra = "", const std::string& output = "/dev/null") {
    // No content server answers: the packaged content serves, whatever runs on this machine.
    static const std::string offline = [] {
        const std::string refused =
            "http://127.0.0.1:" + std::to_string(testing_support::RefusedPort());
        return "HUEBERRY_CDN_PRIMARY='" + refused + "' HUEBERRY_CDN_BACKUP='" + refused + "' ";
    }();
    const std::string command = offline + "HUEBERRY_DATA_DIR='" + dataDir + "' '" +
                                HUEBERRY_HEADLESS_BIN + "' --verbose --script '" + script + "' " +
                                extra + " > '" + output + "' 2>&1";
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
                             "screenshot " +
                                 shot + "\n";
    ASSERT_EQ(RunHeadless(script, (dir.Path() / "data").string()), 0);
    auto bytes = engine::Files::ReadAll(shot);
    ASSERT_TRUE(bytes.has_value());
    auto image = engine::PngCodec::Decode(*bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 648);
    EXPECT_EQ(image->height, 1152);
    // The start-up loading window covers the screen in the interface's background colour
    // (#FFF7F2), away from its title, spinner and figure.
    const size_t lower = (static_cast<size_t>(200) * 648 + 324) * 4;
    EXPECT_NEAR(image->rgba[lower + 0], 255, 2);
    EXPECT_NEAR(image->rgba[lower + 1], 247, 2);
    EXPECT_NEAR(image->rgba[lower + 2], 242, 2);
}

std::optional<engine::Image> ReadShot(const std::string& path) {
    auto bytes = engine::Files::ReadAll(path);
    if (!bytes) {
        return std::nullopt;
    }
    return engine::PngCodec::Decode(*bytes);
}

// Pixel (x, y) of a screenshot, y up from the bottom as the script's coordinates.
std::array<int, 3> At(const engine::Image& image, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

TEST(HeadlessScriptTest, APackagedPictureOpensAndATapOnTheChosenColourPaintsAndSaves) {
    engine_test::TempFolder dir;
    const std::string before = (dir.Path() / "before.png").string();
    const std::string after = (dir.Path() / "after.png").string();
    const std::string script = (dir.Path() / "paint.txt").string();
    // The ray above the sample cat's head is an area of the first colour, the pale yellow that
    // covers most of the picture.
    // The painting loading screen covers the picture until it hands over; the tutorial then
    // welcomes the new player, and a tap anywhere continues.
    std::ofstream(script) << "wait-log animal_01 is ready to paint\n"
                             "wait-log the painting screen opens\n"
                             "frames 2\n"
                             "tap 324 600\n"
                             "wait 0.6\n"
                             "screenshot " +
                                 before +
                                 "\n"
                                 "tap 300 772\n"
                                 "wait 1\n"
                                 "screenshot " +
                                 after +
                                 "\n"
                                 "expect-no-log [error]\n";
    const std::string data = (dir.Path() / "data").string();
    ASSERT_EQ(RunHeadless(script, data, "--picture animal_01"), 0);
    const auto first = ReadShot(before);
    const auto second = ReadShot(after);
    ASSERT_TRUE(first && second);
    // Unpainted, the ray is paper white or the chosen colour's blinking grey; painted, it has
    // its colour.
    const auto unpainted = At(*first, 300, 772);
    EXPECT_EQ(unpainted[0], unpainted[1]);
    EXPECT_EQ(unpainted[1], unpainted[2]);
    const auto painted = At(*second, 300, 772);
    EXPECT_GT(std::abs(painted[0] - painted[2]), 40);
    // Line art away from the ray is unchanged.
    EXPECT_EQ(At(*first, 324, 300), At(*second, 324, 300));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data) / "PicSave"));
    EXPECT_FALSE(std::filesystem::is_empty(std::filesystem::path(data) / "PicSave"));
}

TEST(HeadlessScriptTest, TheFirstColourOfferedCoversTheLargestArea) {
    engine_test::TempFolder dir;
    const std::string script = (dir.Path() / "open.txt").string();
    const std::string output = (dir.Path() / "out.txt").string();
    std::ofstream(script) << "wait-log is ready to paint\nframes 2\n";
    // Pictures whose colour with the most areas is their white, not the one covering the most.
    const struct {
        const char* id;
        const char* line;
    } cases[] = {{"animal_02", "colour 1 to paint, rgb(143, 211, 236)"},
                 {"place_01", "colour 1 to paint, rgb(189, 224, 254)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string data = (dir.Path() / c.id).string();
        ASSERT_EQ(RunHeadless(script, data, std::string("--picture ") + c.id, output), 0);
        const auto text = engine::Files::ReadText(output);
        ASSERT_TRUE(text.has_value());
        EXPECT_NE(text->find(c.line), std::string::npos) << *text;
    }
}

TEST(HeadlessScriptTest, AnUnknownOrUnsafePictureIdIsReportedAndTheGameRunsOn) {
    engine_test::TempFolder dir;
    const std::string script = (dir.Path() / "run.txt").string();
    const std::string data = (dir.Path() / "data").string();
    const std::string output = (dir.Path() / "out.txt").string();
    std::ofstream(script) << "wait-log finish data load\nframes 5\n";
    const struct {
        const char* id;
        const char* line;
    } cases[] = {{"nosuch", "the picture nosuch cannot be loaded"},
                 {"../../etc/passwd", "\"../../etc/passwd\" is not a picture id"}};
    for (const auto& c : cases) {
        EXPECT_EQ(RunHeadless(script, data, std::string("--picture '") + c.id + "'", output), 0);
        const auto text = engine::Files::ReadText(output);
        ASSERT_TRUE(text.has_value());
        EXPECT_NE(text->find(c.line), std::string::npos) << *text;
    }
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
