/*
 * Parses input scripts, text with one command per line, plays them against the engine and checks
 * what a component sees in each frame. Parse turns the text into steps with a line number and a
 * frame count, or logs an error for each bad line and returns nothing. Run then plays the steps
 * through Input. A Recorder component copies the input state in its Update, so after a run the
 * tests read recorder->frames by frame index. Input and the screenshot hook are static, so the
 * fixture clears both before and after a test.
 */
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptRunner.h"
#include "support/EngineFixture.h"

namespace {

using engine::Input;
using engine::ScriptRunner;
using engine::TouchPhase;
using engine::Vector2;

// What one frame's input looked like to a component.
struct FrameRecord {
    // Down and up mark the frame of the change, held the whole time between.
    bool pointerDown = false, pointerUp = false, pointerHeld = false;
    Vector2 pointer;
    std::vector<engine::Touch> touches;
    bool back = false;
};

// Update runs once a frame, so frames[i] is the input of frame i, counted from 0 since the
// recorder was made or the list last cleared.
class Recorder : public engine::Component {
public:
    std::vector<FrameRecord> frames;
    // Counted from 1, unlike the index into frames; -1 matches no frame.
    int logOnFrame = -1;  // writes "hello from frame" in that frame
protected:
    void Update() override {
        FrameRecord r;
        r.pointerDown = Input::GetPointerDown();
        r.pointerUp = Input::GetPointerUp();
        r.pointerHeld = Input::GetPointer();
        r.pointer = Input::pointerPosition();
        // A copy, because the input layer's own list changes with the next frame.
        r.touches = Input::touches();
        r.back = Input::GetBackKeyDown();
        frames.push_back(r);
        // Compared after the push, so the size is the number of the current frame: with logOnFrame
        // = 2 the line is written in the second frame.
        if (static_cast<int>(frames.size()) == logOnFrame) {
            engine::Log::Info("hello from frame");
        }
    }
};

class ScriptRunnerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        // Starts with no hook, which the test for a missing hook relies on.
        ScriptRunner::SetScreenshotHook(nullptr);
        // Made after the engine fixture is up. The game object holds the component, so the pointer
        // is not deleted here and is not to be used after TearDown.
        recorder = engine::GameObject::Create("recorder")->AddComponent<Recorder>();
    }
    void TearDown() override {
        // A test's hook may refer to its local variables, which are gone by now.
        ScriptRunner::SetScreenshotHook(nullptr);
        Input::Reset();
        EngineTest::TearDown();
    }
    // Parses and runs; fails the test on a parse error.
    bool Run(const std::string& text, ScriptRunner& runner) {
        // Seconds become frames while parsing, so the script must be parsed with the delta of the
        // runner that will play it. The name "t" is what turns up in messages such as "Script
        // t:3:".
        auto script = ScriptRunner::Parse(text, "t", runner.delta());
        EXPECT_TRUE(script.has_value());
        // False means either a parse error or a failed run; the EXPECT above tells them apart.
        return script && runner.Run(*script);
    }
    Recorder* recorder = nullptr;
};

std::string FixturePath(const std::string& name) {
    return std::string(HUEBERRY_TEST_FIXTURES_DIR) + "/scripts/" + name;
}

// ---------------------------------------------------------------------------------------
// Parsing.

TEST_F(ScriptRunnerTest, MalformedLinesAreErrorsWithTheirLineNumber) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Numbers too large for their type, 1e99 for a float and 99999999999 for a 32-bit int, are
    // refused like words, not clamped. Times run from 0 to 3600 seconds. A comment needs its own
    // line: after a command the # and its words count as extra arguments.
    const Case cases[] = {
        {"jump 1 2", "unknown command \"jump\""},
        {"tap 1", "expected tap X Y"},
        {"tap 1 2 3", "expected tap X Y"},
        {"tap 1 2 # a trailing comment is not one", "expected tap X Y"},
        {"tap x 2", "\"x\" is not a number"},
        {"tap 1e99 2", "\"1e99\" is not a number"},
        {"frames -1", "is not a whole number"},
        {"frames 1.5", "is not a whole number"},
        {"frames 99999999999", "is not a whole number"},
        {"wait -1", "is not between 0 and 3600 seconds"},
        {"wait nan", "\"nan\" is not a number"},
        {"wait inf", "\"inf\" is not a number"},
        {"drag 0 0 1 1 5000", "is not between 0 and 3600 seconds"},
        {"drag 0 0 1 1", "expected drag X1 Y1 X2 Y2 SECONDS"},
        {"pinch 0 0 0 10 1", "pinch distances must be greater than 0"},
        {"wheel 1 1 0", "wheel notches must be non-zero"},
        {"key hyper", "unknown key \"hyper\""},
        {"key", "expected key NAME"},
        {"key a b", "expected key NAME"},
        {"screenshot", "expected screenshot PATH"},
        {"expect-log   ", "expected expect-log TEXT"},
        {"expect-log \"\"", "expected expect-log TEXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine::LogCapture cap;
        // The bad line is the third, after a good one and a blank one, so the error has to say 3:
        // blank lines are counted though they do nothing.
        auto script = ScriptRunner::Parse(std::string("frames 1\n\n") + c.line + "\n", "t");
        EXPECT_FALSE(script.has_value());
        bool found = false;
        for (const auto& e : cap.Entries()) {
            // rfind with position 0 asks whether the message starts with the prefix; the error
            // text may stand anywhere after it.
            found = found ||
                    (e.type == engine::LogType::Error && e.message.rfind("Script t:3: ", 0) == 0 &&
                     e.message.find(c.error) != std::string::npos);
        }
        // On failure shows the first captured message, if there is one, to compare with the
        // expected text.
        EXPECT_TRUE(found) << (cap.Entries().empty() ? "" : cap.Entries()[0].message);
    }
}

TEST_F(ScriptRunnerTest, EveryMalformedLineIsReportedAndNothingRuns) {
    engine::LogCapture cap;
    ScriptRunner runner;
    EXPECT_FALSE(runner.RunFile(FixturePath("malformed.txt")));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "malformed.txt:4: expected tap X Y"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "malformed.txt:5: \"soon\" is not a number"));
    EXPECT_EQ(cap.Count(engine::LogType::Error), 2u);
    EXPECT_EQ(runner.framesRun(), 0);
    EXPECT_TRUE(recorder->frames.empty());
}

TEST_F(ScriptRunnerTest, MissingFileAndBinaryJunkFailCleanly) {
    engine::LogCapture cap;
    ScriptRunner runner;
    EXPECT_FALSE(runner.RunFile(FixturePath("no-such-script.txt")));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "no-such-script.txt: cannot be opened"));
    const std::string junk("tap 1 2\n\x01\xff\xfe\0zz\nframes 1", 22);
    EXPECT_FALSE(ScriptRunner::Parse(junk, "junk").has_value());
    // The first line is a valid tap, so the error must name the second, where the junk is.
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Script junk:2: "));
}

TEST_F(ScriptRunnerTest, CommentsBlanksAndWindowsLineEndsAreSkipped) {
    // Line ends of both kinds are mixed on purpose. At 60 frames a second, 0.5 s is 30 frames, 0 s
    // is none, and 0.001 s is 0.06 of a frame, rounded up to 1.
    auto script = ScriptRunner::Parse(
        "# heading\r\n\r\n   # indented comment\r\nwait 0.5\r\nwait 0\nwait 0.001\n"
        "fling 1 2 3 4\nexpect-log \"a # b\"\n",
        "t", 1.0f / 60.0f);
    ASSERT_TRUE(script.has_value());
    ASSERT_EQ(script->steps.size(), 5u);
    EXPECT_EQ(script->steps[0].line, 4);
    EXPECT_EQ(script->steps[0].frames, 30);
    EXPECT_EQ(script->steps[1].frames, 0);
    EXPECT_EQ(script->steps[2].frames, 1);  // any time at all is at least a frame
    EXPECT_EQ(script->steps[3].frames, 6);  // the default fling lasts 0.1 s
    // The quotes are taken off, and a # inside the text does not start a comment.
    EXPECT_EQ(script->steps[4].text, "a # b");
}

// ---------------------------------------------------------------------------------------
// Running.

TEST_F(ScriptRunnerTest, TapPressesForOneFrameAndReleasesAtThePoint) {
    // Frame 0 presses, frame 1 releases, and the frame 2 asked for by "frames 1" shows the touch
    // gone: three in all.
    ScriptRunner runner;
    ASSERT_TRUE(Run("tap 100 200\nframes 1", runner));
    ASSERT_EQ(recorder->frames.size(), 3u);
    const auto& f = recorder->frames;
    EXPECT_TRUE(f[0].pointerDown);
    EXPECT_EQ(f[0].pointer, Vector2(100, 200));
    ASSERT_EQ(f[0].touches.size(), 1u);  // the mouse is touch 0 as well
    EXPECT_EQ(f[0].touches[0].phase, TouchPhase::Began);
    EXPECT_TRUE(f[1].pointerUp);
    ASSERT_EQ(f[1].touches.size(), 1u);
    EXPECT_EQ(f[1].touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(f[2].touches.empty());
    EXPECT_EQ(runner.framesRun(), 3);
}

TEST_F(ScriptRunnerTest, DragEndsAtRestAndFlingLiftsWhileMoving) {
    struct Case {
        const char* name;
        const char* line;
        std::vector<float> xs;  // touch 0's x in each frame
        float releaseDelta;     // its movement in the release frame
    };
    // 0.05 s at 60 frames a second is 3 moves of 30 / 3 = 10 each after the press. A drag then
    // spends one more frame releasing in place, so its last delta is 0. A fling releases with the
    // last move, one frame sooner and with a delta of 10, which leaves the touch its speed at the
    // lift.
    const Case cases[] = {
        {"drag", "drag 0 0 30 0 0.05", {0, 10, 20, 30, 30}, 0},
        {"fling", "fling 0 0 30 0 0.05", {0, 10, 20, 30}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder and the input layer serve both rows, so the frames and touches of the drag
        // are cleared before the fling.
        recorder->frames.clear();
        Input::Reset();
        ScriptRunner runner;
        ASSERT_TRUE(Run(c.line, runner));
        const auto& f = recorder->frames;
        ASSERT_EQ(f.size(), c.xs.size());
        for (size_t i = 0; i < f.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(f[i].touches.size(), 1u);
            EXPECT_FLOAT_EQ(f[i].touches[0].position.x, c.xs[i]);
            EXPECT_FLOAT_EQ(f[i].pointer.x, c.xs[i]);
        }
        EXPECT_TRUE(f.front().pointerDown);
        EXPECT_TRUE(f.back().pointerUp);
        EXPECT_EQ(f.back().touches[0].phase, TouchPhase::Ended);
        EXPECT_FLOAT_EQ(f.back().touches[0].deltaPosition.x, c.releaseDelta);
    }
}

TEST_F(ScriptRunnerTest, PinchMovesTwoFingersApartAboutTheCentre) {
    ScriptRunner runner;
    ASSERT_TRUE(Run("pinch 300 400 100 200 0.05", runner));
    const auto& f = recorder->frames;
    ASSERT_EQ(f.size(), 5u);  // began, three moves, ended
    // The distance grows by 100 / 3 in each of the three moves, then the fingers lift where they
    // are. The values are rounded to three decimals, hence the tolerance below.
    const float expected[] = {100, 133.333f, 166.667f, 200, 200};
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                 TouchPhase::Moved, TouchPhase::Ended};
    for (size_t i = 0; i < f.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(f[i].touches.size(), 2u);
        EXPECT_NEAR(Vector2::Distance(f[i].touches[0].position, f[i].touches[1].position),
                    expected[i], 1e-3);
        EXPECT_EQ((f[i].touches[0].position + f[i].touches[1].position) * 0.5f, Vector2(300, 400));
        EXPECT_EQ(f[i].touches[0].phase, phases[i]);
        EXPECT_EQ(f[i].touches[1].phase, phases[i]);
    }
}

TEST_F(ScriptRunnerTest, KeyAndWheelGoThroughTheInputLayer) {
    ScriptRunner runner;
    ASSERT_TRUE(Run("key escape\nwheel 320 500 1", runner));
    const auto& f = recorder->frames;
    // The key takes two frames, down and up; the wheel takes three, as its pinch begins, moves and
    // ends. The wheel step also brings the pointer to its X and Y first.
    ASSERT_EQ(f.size(), 5u);
    EXPECT_TRUE(f[0].back);
    EXPECT_FALSE(f[1].back);
    ASSERT_EQ(f[2].touches.size(), 2u);
    EXPECT_EQ(f[2].touches[0].source, engine::TouchSource::Pinch);
    EXPECT_EQ(f[2].pointer, Vector2(320, 500));
    EXPECT_EQ(f[4].touches[0].phase, TouchPhase::Ended);
}

// With mouse touches off, a mouse press would move the pointer but give the game no touch, so the
// runner presses with a finger instead. Down, move and up take one frame apiece.
TEST_F(ScriptRunnerTest, WithoutMouseTouchesThePointerStepsUseAFinger) {
    Input::SetMouseIsTouch(false);
    ScriptRunner runner;
    ASSERT_TRUE(Run("down 5 6\nmove 7 8\nup 7 8", runner));
    const auto& f = recorder->frames;
    ASSERT_EQ(f.size(), 3u);
    ASSERT_EQ(f[0].touches.size(), 1u);
    EXPECT_EQ(f[0].touches[0].source, engine::TouchSource::Finger);
    EXPECT_TRUE(f[0].pointerDown);
    EXPECT_EQ(f[1].pointer, Vector2(7, 8));
    EXPECT_TRUE(f[2].pointerUp);
}

TEST_F(ScriptRunnerTest, LogChecksPassAndFailWithTheirLineAndTheRunGoesOn) {
    recorder->logOnFrame = 2;
    engine::LogCapture cap;
    ScriptRunner runner;
    EXPECT_FALSE(
        Run("frames 1\nexpect-log hello from\nframes 1\nexpect-log hello from\n"
            "expect-no-log nothing like it\nexpect-log \"never written\"\nexpect-no-log hello\n"
            "frames 2\nexpect-log never written",
            runner));
    EXPECT_TRUE(
        cap.Contains(engine::LogType::Error, "Script t:2: no log line contains \"hello from\""));
    EXPECT_FALSE(cap.Contains(engine::LogType::Error, "Script t:4:"));
    EXPECT_FALSE(cap.Contains(engine::LogType::Error, "Script t:5:"));
    EXPECT_TRUE(
        cap.Contains(engine::LogType::Error, "Script t:6: no log line contains \"never written\""));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Script t:7: a log line contains \"hello\""));
    // The failure line quoting the text does not satisfy a later check for it.
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Script t:9: no log line contains"));
    EXPECT_EQ(runner.failures().size(), 4u);
    // 1 + 1 + 2 from the frames lines; the checks themselves take no frames.
    EXPECT_EQ(runner.framesRun(), 4);
}

TEST_F(ScriptRunnerTest, WaitLogRunsFramesUntilTheLineAppearsOrItsLimitPasses) {
    recorder->logOnFrame = 5;
    ScriptRunner runner;
    EXPECT_TRUE(Run("wait-log hello from\nframes 1", runner));
    // The wait ends with frame 5, in which the line is logged, and "frames 1" adds the sixth.
    EXPECT_EQ(runner.framesRun(), 6);

    engine::LogCapture cap;
    // A new runner, so framesRun starts from 0 again. The recorder counts on from the first run
    // and is past frame 5, so it logs nothing here.
    ScriptRunner waiting;
    waiting.SetWaitLogLimit(std::chrono::milliseconds(50));
    EXPECT_FALSE(Run("wait-log never written\nframes 1", waiting));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                             "Script t:1: no log line contained \"never written\" within 50 ms"));
    EXPECT_GT(waiting.framesRun(), 1);  // the run goes on after the failed wait
}

TEST_F(ScriptRunnerTest, ScreenshotWithoutAHookFailsBeforeAnyFrame) {
    engine::LogCapture cap;
    ScriptRunner runner;
    EXPECT_FALSE(Run("frames 3\nscreenshot out.png", runner));
    EXPECT_TRUE(
        cap.Contains(engine::LogType::Error,
                     "Script t:2: screenshot needs a screenshot hook and none is registered"));
    EXPECT_EQ(runner.framesRun(), 0);
}

TEST_F(ScriptRunnerTest, ScreenshotCallsTheHookAfterTheFramesBeforeIt) {
    std::vector<std::pair<std::string, size_t>> shots;
    ScriptRunner::SetScreenshotHook([&](const std::string& path) {
        // Noted before the throw, so a failing shot is counted too. The number of recorded frames
        // shows when the hook was called.
        shots.emplace_back(path, recorder->frames.size());
        if (path == "throws.png") {
            throw std::runtime_error("disk on fire");
        }
        // False reports a failed shot. An exception is caught by the runner and becomes a failure
        // with its message, so neither ends the script early.
        return path != "bad.png";
    });
    engine::LogCapture cap;
    ScriptRunner runner;
    EXPECT_FALSE(Run(
        "frames 2\nscreenshot shots/a b.png\nscreenshot bad.png\nscreenshot throws.png", runner));
    ASSERT_EQ(shots.size(), 3u);
    // The path is the rest of the line, spaces included, and the shot comes after both frames have
    // run.
    EXPECT_EQ(shots[0], std::make_pair(std::string("shots/a b.png"), size_t{2}));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Script t:3: screenshot \"bad.png\" failed"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                             "Script t:4: screenshot \"throws.png\" threw: disk on fire"));
    EXPECT_EQ(runner.failures().size(), 2u);
}

TEST_F(ScriptRunnerTest, FixtureScriptRunsGreen) {
    ScriptRunner runner;
    EXPECT_TRUE(runner.RunFile(FixturePath("tap_and_back.txt")));
    EXPECT_TRUE(runner.failures().empty());
    // The runner's own count must agree with the number of updates a component really got.
    EXPECT_EQ(static_cast<size_t>(runner.framesRun()), recorder->frames.size());
    EXPECT_GT(runner.framesRun(), 60);
}

TEST_F(ScriptRunnerTest, QuitRequestStopsTheScript) {
    ScriptRunner runner;
    auto script = ScriptRunner::Parse("frames 2\nframes 100", "t");
    ASSERT_TRUE(script.has_value());
    // The request comes from inside a frame, as the debug overlay's quit button makes it.
    struct Quitter : engine::Component {
        int n = 0;
        void Update() override {
            // Asks to quit in the second frame, the last one of "frames 2", so the step of 100
            // frames must not begin.
            if (++n == 2) {
                engine::Application::RequestQuit();
            }
        }
    };
    engine::GameObject::Create("quitter")->AddComponent<Quitter>();
    // Stopping on a quit request counts as success, not as a failed script.
    EXPECT_TRUE(runner.Run(*script));
    EXPECT_EQ(runner.framesRun(), 2);
}

TEST_F(ScriptRunnerTest, UnusableDeltaFallsBackWithAWarning) {
    // One value for each way to miss the range: zero, negative, above 1, and NaN, for which every
    // ordered comparison is false, so a test for being too small or too large would let it
    // through.
    for (float bad : {0.0f, -1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        // The warning comes from the constructor, so the capture has to exist before the runner.
        engine::LogCapture cap;
        ScriptRunner runner(bad);
        EXPECT_FLOAT_EQ(runner.delta(), 1.0f / 60.0f);
        EXPECT_TRUE(cap.Contains(engine::LogType::Warning, "is not in (0, 1] seconds"));
    }
}

}  // namespace
