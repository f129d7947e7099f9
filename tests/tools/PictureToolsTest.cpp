// The picture tools as a user runs them: picture-maker and picture-info as processes, and the
// self-check over every committed sample picture.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/codec/Jpeg.h"
#include "engine/codec/Png.h"
#include "engine/files/Files.h"
#include "paint/file/ImageDataParser.h"

namespace {

namespace fs = std::filesystem;
using Tintwork::ImageData;
using Tintwork::ImageDataParser;
using Tintwork::RoomData;

// 30 + 3 + 30: two equal quadrants with the line between them.
constexpr int kSide = 63;

// Two levels above the fixtures folder: /src/tests/fixtures gives /src. The macro must not end in
// a slash, since parent_path would spend one of the two steps on it.
const fs::path kSourceRoot = fs::path(HUEBERRY_TEST_FIXTURES_DIR).parent_path().parent_path();

// The tools are built beside the test programs: <build>/tests/.. -> <build>/tools/<name>/<name>.
fs::path ToolPath(const std::string& name) {
    // The link names the running test program, so the tools are found from any working directory.
    // It exists on Linux only.
    const fs::path self = fs::read_symlink("/proc/self/exe");
    return self.parent_path().parent_path() / "tools" / name / name;
}

struct RunResult {
    // The exit code, or -1 when the command could not be started or did not exit normally. A
    // program the shell cannot find gives 127.
    int status = -1;
    std::string out;
    std::string err;
};

// Inside single quotes the shell expands nothing, so only the single quote itself needs care: the
// quoting is closed, an escaped quote added and the quoting reopened. The text it's becomes
// 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string q = "'";
    for (char c : text) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// popen hands back standard output only, so standard error is sent to errFile and read once the
// tool has ended. Runs at the same time must each be given their own errFile, or they overwrite
// each other's messages.
RunResult RunTool(const std::string& tool, const std::vector<std::string>& args,
                  const fs::path& errFile) {
    std::string command = Quote(ToolPath(tool).string());
    for (const std::string& a : args) {
        command += " " + Quote(a);
    }
    command += " 2>" + Quote(errFile.string());
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return result;
    }
    std::array<char, 4096> buffer{};
    size_t n = 0;
    // The output is read to its end before pclose. Closing earlier could cut off a tool that is
    // still writing.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.out.append(buffer.data(), n);
    }
    const int raw = pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux, exit code 1 arrives as 256.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    result.err = text.str();
    return result;
}

// Each test works in its own folder, named after the process and the test, so test programs
// running side by side do not touch each other's files.
class PictureToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("hueberry-picture-tools-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process number can come round again, so a folder left by an earlier run is cleared
        // first.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // A tool that was not built stops the test here with its path, rather than later as an odd
        // exit code.
        ASSERT_TRUE(fs::exists(ToolPath("picture-maker"))) << ToolPath("picture-maker");
        ASSERT_TRUE(fs::exists(ToolPath("picture-info"))) << ToolPath("picture-info");
    }
    void TearDown() override {
        // With an error code remove_all reports a problem instead of throwing, so a failed
        // clean-up does not fail the test.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    RunResult Tool(const std::string& tool, const std::vector<std::string>& args) {
        // Every call writes the same stderr.txt, so this is for one run after another. The result
        // keeps its own copy of the text.
        return RunTool(tool, args, m_dir / "stderr.txt");
    }
    fs::path File(const std::string& name) const { return m_dir / name; }
    void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
        // A failed ASSERT leaves only this helper. The failure is recorded, but the calling test
        // goes on.
        ASSERT_TRUE(engine::Files::WriteAtomic(path, bytes));
    }

    fs::path m_dir;
};

// A 63x63 picture: a 3-pixel cross splits it into four 30x30 quadrants. Pixels are
// bottom row first; `line` gives the line pixels' RGBA, `paper` the others'.
std::vector<uint8_t> CrossImage(std::array<uint8_t, 4> line, std::array<uint8_t, 4> paper) {
    std::vector<uint8_t> rgba(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool isLine = (x >= 30 && x <= 32) || (y >= 30 && y <= 32);
            const auto& c = isLine ? line : paper;
            // Four bytes per pixel, row after row: pixel (1, 1) starts at byte (63 + 1) * 4 = 256.
            std::copy(c.begin(), c.end(), rgba.begin() + (y * kSide + x) * 4);
        }
    }
    return rgba;
}

// Quadrant colours: left half red, right half blue (bottom row first).
std::vector<uint8_t> ReferenceImage() {
    std::vector<uint8_t> rgba(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The colours change at column 32, inside the line columns 30 to 32. Each quadrant
            // (columns 0 to 29 or 33 to 62) therefore sees one colour only.
            const std::array<uint8_t, 4> c = x < 32 ? std::array<uint8_t, 4>{220, 40, 40, 255}
                                                    : std::array<uint8_t, 4>{40, 80, 220, 255};
            std::copy(c.begin(), c.end(), rgba.begin() + (y * kSide + x) * 4);
        }
    }
    return rgba;
}

// Takes exactly 63 * 63 * 4 = 15876 bytes, the size both image makers above return.
std::vector<uint8_t> Png(const std::vector<uint8_t>& rgba) {
    return *engine::PngCodec::Encode(rgba, kSide, kSide);
}

// Ids are file names without their extension. The packed set must match its list exactly, while
// the served set only has to contain the listed ids, so served pictures can be added without
// touching this test. Every file found, listed or not, then goes through picture-info with the
// same limits.
TEST_F(PictureToolsTest, EveryCommittedPictureKeepsTheRules) {
    // The options come first and the file paths are appended behind them. The split further down
    // counts on these being exactly seven entries, so kOptionCount must change along with this
    // list.
    std::vector<std::string> args = {"--check", "--areas",      "40,400", "--colors",
                                     "8,20",    "--min-radius", "6"};
    std::set<std::string> packed;
    for (const auto& entry : fs::directory_iterator(kSourceRoot / "resources" / "ImageDatas")) {
        if (entry.path().extension() == ".pdata") {
            packed.insert(entry.path().stem().string());
            args.push_back(entry.path().string());
        }
    }
    std::set<std::string> served;
    for (const auto& entry : fs::directory_iterator(kSourceRoot / "content" / "server-pictures")) {
        if (entry.path().extension() == ".npic") {
            served.insert(entry.path().stem().string());
            args.push_back(entry.path().string());
            EXPECT_TRUE(fs::exists(fs::path(entry.path()).replace_extension(".png")))
                << "thumbnail of " << entry.path();
        }
    }
    // The catalogue is built on these ids.
    std::set<std::string> expectedPacked;
    for (const char* c : {"animal", "flower", "place", "pattern"}) {
        // Four kinds with six numbers each give 24 ids, animal_01 to pattern_06. The fixed "_0"
        // works because n stays below 10.
        for (int n = 1; n <= 6; ++n) {
            expectedPacked.insert(std::string(c) + "_0" + std::to_string(n));
        }
    }
    // Compares whole sets, so an extra packed picture fails as well as a missing one.
    EXPECT_EQ(packed, expectedPacked);
    // Everything else is served: the downloadable catalogue, a month of daily pictures and the
    // seasonal ones.
    for (const char* id : {"animal_07", "flower_07", "food_01", "sea_08", "holiday_08",
                           "mandala_08", "daily_01", "daily_30", "xmas_01", "xmas_02"}) {
        EXPECT_TRUE(served.count(id)) << id;
    }
    for (int day = 1; day <= 30; ++day) {
        // Pads to two digits: 9 gives daily_09 and 10 gives daily_10.
        EXPECT_TRUE(served.count((day < 10 ? "daily_0" : "daily_") + std::to_string(day))) << day;
    }

    // The check of nearly a hundred pictures takes minutes of one core under the sanitizers, so
    // the files are shared among several runs of the tool at once.
    constexpr size_t kOptionCount = 7;
    constexpr size_t kRuns = 8;
    const std::vector<std::string> options(args.begin(), args.begin() + kOptionCount);
    const std::vector<std::string> files(args.begin() + kOptionCount, args.end());
    std::vector<std::future<RunResult>> runs;
    // The second condition matters when there are fewer files than runs: with 5 files only 5 tools
    // start, and none is started without a file.
    for (size_t run = 0; run < kRuns && run < files.size(); ++run) {
        std::vector<std::string> chunk = options;
        // Deals the files out in turn: run 0 takes files 0, 8, 16 and run 1 takes 1, 9, 17. Each
        // file lands in exactly one run.
        for (size_t i = run; i < files.size(); i += kRuns) {
            chunk.push_back(files[i]);
        }
        // RunTool is called directly below because Tool would send every run's messages to the
        // same file.
        const fs::path errFile = File("stderr-" + std::to_string(run) + ".txt");
        // The lambda copies chunk and errFile, since both end with this loop pass while the tool
        // may still be running. The async policy is stated because the default one may put the
        // work off until get(), which would run the tools one by one.
        runs.push_back(std::async(std::launch::async, [chunk, errFile] {
            return RunTool("picture-info", chunk, errFile);
        }));
    }
    size_t reported = 0;
    for (auto& run : runs) {
        // Waits for the run, and passes on an exception thrown in its thread.
        const RunResult r = run.get();
        EXPECT_EQ(r.status, 0) << r.err;
        nlohmann::json reports = nlohmann::json::parse(r.out);
        if (!reports.is_array()) {
            reports = nlohmann::json::array({reports});  // one file gives one report
        }
        reported += reports.size();
        for (const auto& report : reports) {
            EXPECT_EQ(report["width"], 1024);
            EXPECT_EQ(report["unclaimedPixels"], 0);
            EXPECT_TRUE(report["problems"].empty()) << report["problems"].dump();
        }
    }
    // A file the tool skipped without a word would fail none of the checks above. Only this count
    // shows it.
    EXPECT_EQ(reported, packed.size() + served.size());
}

// Makes a picture and reads it back with the other tool. picture-info is not told the key, so it
// has to find 77 in the file and still decode the rest.
TEST_F(PictureToolsTest, MakerTurnsArtIntoWhatTheGameSees) {
    // The lines are opaque and the paper fully transparent, so alpha alone separates them.
    Write(File("line.png"), Png(CrossImage({0, 0, 0, 255}, {0, 0, 0, 0})));
    Write(File("ref.png"), Png(ReferenceImage()));
    const RunResult made = Tool(
        "picture-maker", {"--line", File("line.png").string(), "--color", File("ref.png").string(),
                          "--out", File("p.npic").string(), "--xor-key", "77"});
    ASSERT_EQ(made.status, 0) << made.err;
    const RunResult info = Tool("picture-info", {"--check", File("p.npic").string()});
    ASSERT_EQ(info.status, 0) << info.err;
    const nlohmann::json j = nlohmann::json::parse(info.out);
    EXPECT_EQ(j["xorEncoded"], true);
    EXPECT_EQ(j["xorKey"], 77);
    EXPECT_EQ(j["lineArtHasAlpha"], true);
    EXPECT_EQ(j["areaCount"], 4);
    // Four quadrants in two colours: the two red ones on the left form one group and the two blue
    // ones on the right the other, each with 2 * 900 = 1800 pixels.
    ASSERT_EQ(j["groups"].size(), 2u);
    for (const auto& area : j["areas"]) {
        EXPECT_EQ(area["pixels"], 30 * 30);
        // The most interior pixel of a 30x30 square is 15 steps from its edge.
        EXPECT_EQ(area["radius"], 15);
        const int px = area["seed"][0];
        // An even side has two middle columns, and either is a right answer: 14 or 15 in columns 0
        // to 29, 47 or 48 in columns 33 to 62.
        EXPECT_TRUE(px == 14 || px == 15 || px == 47 || px == 48) << px;
        // The reference colours in hex: 220, 40, 40 is DC2828 and 40, 80, 220 is 2850DC.
        EXPECT_EQ(area["color"], px < 32 ? "#DC2828" : "#2850DC");
    }
    for (const auto& g : j["groups"]) {
        EXPECT_EQ(g["areas"], 2);
        EXPECT_EQ(g["pixels"], 1800);
    }
}

TEST_F(PictureToolsTest, ArtWithoutAlphaIsRefusedAsLineArtAndDerivedAsOutline) {
    // JPEG has no alpha: as line art it would make every pixel a line.
    const std::vector<uint8_t> rgba = CrossImage({0, 0, 0, 255}, {255, 255, 255, 255});
    // JPEG is lossy, so pixels near the lines are no longer pure black or white. The outline run
    // below must still find four clean areas.
    Write(File("outline.jpg"),
          *engine::JpegCodec::Encode(rgba, kSide, kSide, engine::JpegPixelFormat::RGBA32, 95));
    Write(File("ref.png"), Png(ReferenceImage()));
    const RunResult refused =
        Tool("picture-maker", {"--line", File("outline.jpg").string(), "--color",
                               File("ref.png").string(), "--out", File("a.pdata").string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("no alpha channel"), std::string::npos) << refused.err;
    // A refused request must leave no file at the output path.
    EXPECT_FALSE(fs::exists(File("a.pdata")));

    const RunResult derived =
        Tool("picture-maker", {"--outline", File("outline.jpg").string(), "--color",
                               File("ref.png").string(), "--out", File("b.pdata").string()});
    ASSERT_EQ(derived.status, 0) << derived.err;
    const nlohmann::json j =
        nlohmann::json::parse(Tool("picture-info", {File("b.pdata").string()}).out);
    EXPECT_EQ(j["lineArtHasAlpha"], true);
    EXPECT_EQ(j["areaCount"], 4);
    EXPECT_EQ(j["groups"].size(), 2u);
}

// Each case adds its options to a request that is otherwise complete. The two pictures give four
// areas of 900 pixels in two colours, so a lower limit of 30 areas or 8 colours cannot be met, and
// a minimum area of 1000 pixels leaves no area at all.
TEST_F(PictureToolsTest, MakerRefusesBadRequests) {
    Write(File("line.png"), Png(CrossImage({0, 0, 0, 255}, {0, 0, 0, 0})));
    Write(File("ref.png"), Png(ReferenceImage()));
    struct Case {
        const char* name;
        std::vector<std::string> extra;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"origin colours without the image", {"--use-origin-colors"}, "needs --original"},
        {"too few areas for a sample", {"--areas", "30,400"}, "areas are too few"},
        {"too few colours for a sample", {"--colors", "8,20"}, "palette colours are too few"},
        {"every area a speck", {"--min-area", "1000"}, "no area can be painted"},
        {"bad key", {"--xor-key", "300"}, "--xor-key"},
    };
    for (const Case& c : cases) {
        // Adds the case name to every failure message below, which otherwise would not tell which
        // pass of the loop failed.
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--line",  File("line.png").string(),
                                         "--color", File("ref.png").string(),
                                         "--out",   File("x.pdata").string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        // Clears what an earlier case may have left, so the check for no output speaks for this
        // case alone.
        fs::remove(File("x.pdata"));
        const RunResult r = Tool("picture-maker", args);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(File("x.pdata")));
    }
}

// Hand-made files that break one rule each; the check must name the rule.
TEST_F(PictureToolsTest, CheckNamesEveryBrokenRule) {
    // Builds a new valid picture on every call, so a case starts from sound data and breaks one
    // thing without affecting the next.
    auto sound = [] {
        ImageData data;
        data.metaData.lineFactorDiff = 127;
        data.metaData.size = kSide;
        data.imageBytes = Png(CrossImage({0, 0, 0, 255}, {0, 0, 0, 0}));
        data.imageIconBytes = data.imageBytes;
        // One seed per quadrant: 15 lies within columns or rows 0 to 29, and 48 within 33 to 62.
        const int seeds[4][2] = {{15, 15}, {48, 15}, {15, 48}, {48, 48}};
        for (int i = 0; i < 4; ++i) {
            RoomData r;
            r.id = i;
            r.valid = 1;
            r.px = seeds[i][0];
            r.py = seeds[i][1];
            r.pr = 15;
            // Gives two colours: areas 0 and 1 have red 200, areas 2 and 3 have red 20.
            r.R = i < 2 ? 200 : 20;
            data.metaData.roomDatas.push_back(r);
        }
        return data;
    };
    struct Case {
        const char* name;
        std::function<void(ImageData&)> breakIt;
        // Text the error output must contain, or null when the check has to pass.
        const char* message;
    };
    // How the changes break the rules: px 20 moves seed 1 from (48, 15) to (20, 15), into the
    // quadrant of seed 0. px 31 falls in the line columns 30 to 32. Dropping the last area leaves
    // the quadrant around (48, 48) without a seed. Rows run from 0 to 62, so py 63 is just
    // outside. Id 1 already belongs to the second area.
    const std::vector<Case> cases = {
        {"sound", [](ImageData&) {}, nullptr},
        {"two seeds in one region", [](ImageData& d) { d.metaData.roomDatas[1].px = 20; },
         "seeds in one region"},
        {"seed on a line", [](ImageData& d) { d.metaData.roomDatas[3].px = 31; },
         "lies on a line pixel"},
        {"a region without a seed", [](ImageData& d) { d.metaData.roomDatas.pop_back(); },
         "belong to no area"},
        {"seed outside", [](ImageData& d) { d.metaData.roomDatas[0].py = kSide; },
         "outside the 63x63 picture"},
        {"repeated id", [](ImageData& d) { d.metaData.roomDatas[2].id = 1; }, "used twice"},
        {"origin colours, no image", [](ImageData& d) { d.metaData.useOriginPicColor = 1; },
         "no original-colour image"},
        {"line art without alpha",
         [](ImageData& d) {
             // Encoding as JPEG drops the alpha channel, whatever the pixels passed in hold.
             d.imageBytes =
                 *engine::JpegCodec::Encode(CrossImage({0, 0, 0, 255}, {255, 255, 255, 255}), kSide,
                                            kSide, engine::JpegPixelFormat::RGBA32);
         },
         "no alpha channel"},
        {"label radius zero", [](ImageData& d) { d.metaData.roomDatas[0].pr = 0; }, "below 1"},
        {"icon broken",
         [](ImageData& d) {
             d.imageIconBytes = {1, 2, 3};
         },
         "icon cannot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageData data = sound();
        c.breakIt(data);
        Write(File("case.pdata"), ImageDataParser::ToImageDataBytes(data));
        const RunResult r = Tool("picture-info", {"--check", File("case.pdata").string()});
        if (!c.message) {
            // The untouched picture has to pass, or the refusals in the other cases would prove
            // nothing.
            EXPECT_EQ(r.status, 0) << r.err;
            continue;
        }
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Without --check the same file is still described.
        const RunResult plain = Tool("picture-info", {File("case.pdata").string()});
        EXPECT_EQ(plain.status, 0) << plain.err;
        // accept only tells whether the text is valid JSON, where parse would throw.
        EXPECT_TRUE(nlohmann::json::accept(plain.out));
    }
    // The tap limit: the sound picture's areas have an inner radius of 15.
    Write(File("case.pdata"), ImageDataParser::ToImageDataBytes(sound()));
    const std::string file = File("case.pdata").string();
    // The limit is inclusive: radius 15 passes at 15 and is refused at 16.
    EXPECT_EQ(Tool("picture-info", {"--check", "--min-radius", "15", file}).status, 0);
    const RunResult narrow = Tool("picture-info", {"--check", "--min-radius", "16", file});
    EXPECT_EQ(narrow.status, 1);
    EXPECT_NE(narrow.err.find("too narrow to tap"), std::string::npos) << narrow.err;
}

// Covers four kinds of unusable input: cut short, foreign, empty and absent. All end with exit
// code 1, but empty and absent files have messages of their own, so a user can tell them from
// damaged ones.
TEST_F(PictureToolsTest, MalformedFilesGiveAClearError) {
    ImageData data;
    // These bytes are not real images and need not be, as the case below cuts the data around them
    // in half.
    data.imageBytes = {1, 2, 3};
    data.imageIconBytes = {4};
    std::vector<uint8_t> good = ImageDataParser::ToImageDataBytes(data);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"not a picture", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(File("bad.npic"), c.bytes);
        const RunResult r = Tool("picture-info", {File("bad.npic").string()});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("malformed picture data file"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("ToImageData(): failed!"), std::string::npos) << r.err;
    }
    Write(File("empty.npic"), {});
    const RunResult empty = Tool("picture-info", {File("empty.npic").string()});
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("empty file, not a picture"), std::string::npos) << empty.err;
    // This name is never written, and the folder was new at the start of the test, so the file
    // cannot exist.
    const RunResult missing = Tool("picture-info", {File("none.npic").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
}

}  // namespace
