#pragma once
// Scripted runs: a small text of input steps and checks that drives Application::Frame with
// a fixed delta and injects input through the input layer's queue (the headless runner's
// --script option, and tests).
//
// One command a line; blank lines and lines whose first non-blank character is '#' are
// skipped (a '#' later in a line is part of it). Coordinates are screen pixels, origin at the
// bottom left, y up. Commands:
//   wait SECONDS                  frames for that long: round(SECONDS / delta), at least one
//                                 when SECONDS > 0
//   frames N                      N frames
//   tap X Y                       press (one frame), release at the same point (one frame)
//   down X Y | move X Y | up X Y  one pointer step, one frame each
//   drag X1 Y1 X2 Y2 SECONDS      press at 1; move in a straight line to 2 over the time, one
//                                 step a frame; release at 2 in the frame after (at rest)
//   fling X1 Y1 X2 Y2 [SECONDS]   the same, released in the frame of the last movement, so the
//                                 pointer is still moving when it lifts (default 0.1 s)
//   pinch CX CY FROM TO SECONDS   two fingers left and right of (CX, CY), FROM pixels apart,
//                                 move to TO pixels apart over the time, then lift
//   wheel X Y NOTCHES             pointer to (X, Y), turn the wheel (positive: away from the
//                                 user); three frames, the synthetic pinch of the input layer
//   key NAME                      press (one frame) and release (one frame); names as
//                                 KeyFromName ("escape" is the back key)
//   screenshot PATH               the registered screenshot hook writes the last frame
//   expect-log TEXT               some log line written since the script started contains TEXT
//   expect-no-log TEXT            no log line written since the script started contains TEXT
//   wait-log TEXT                 frames until a log line written since the script started
//                                 contains TEXT (work on other threads, such as a picture's
//                                 analysis, takes real time); a failed check after 60 s of
//                                 real time
// The pointer steps use the mouse when the mouse is the first touch (the desktop default),
// otherwise a finger, so they read as the primary pointer and as touch 0 either way.
//
// Errors: every malformed line gives an error line "Script NAME:LINE: ..." and nothing runs;
// a screenshot step without a registered hook is such an error too. A failed check or a failed
// screenshot gives an error line with its line number and the run goes on, then reports failure.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

struct ScriptStep {
    enum class Command {
        Wait,
        Frames,
        Tap,
        Down,
        Move,
        Up,
        Drag,
        Fling,
        Pinch,
        Wheel,
        Key,
        Screenshot,
        ExpectLog,
        ExpectNoLog,
        WaitLog,
    };
    Command command = Command::Frames;
    int line = 0;
    std::vector<float> numbers;
    int frames = 0;    // frames and wait
    std::string text;  // screenshot path, expected log text
    engine::Key key = engine::Key::Unknown;
};

struct InputScript {
    std::string name;
    std::vector<ScriptStep> steps;
};

class ScriptRunner {
public:
    // Writes what is on screen after the last frame to a PNG file; true on success.
    using ScreenshotHook = std::function<bool(const std::string& path)>;
    static void SetScreenshotHook(ScreenshotHook hook);
    static bool HasScreenshotHook();

    static constexpr int kMaxFramesPerStep = 1000000;
    static constexpr size_t kMaxScriptBytes = 1 << 20;

    // Frames a duration takes at a delta (the rule of "wait").
    static int FramesFor(double seconds, float delta);

    // Every malformed line is logged with its number; none when there is any.
    static std::optional<InputScript> Parse(std::string_view text, std::string_view name,
                                            float delta = 1.0f / 60.0f);
    static std::optional<InputScript> Load(const std::string& path, float delta = 1.0f / 60.0f);

    // delta: seconds per frame; anything not in (0, 1] falls back to 1/60 with a warning.
    explicit ScriptRunner(float delta = 1.0f / 60.0f);

    // True when every step ran and every check passed.
    bool Run(const InputScript& script);
    // Load, then Run; false when the file cannot be read or is malformed.
    bool RunFile(const std::string& path);

    float delta() const { return m_delta; }
    // How long wait-log runs frames before it fails (60 s unless set).
    void SetWaitLogLimit(std::chrono::milliseconds limit) { m_waitLogLimit = limit; }
    int framesRun() const { return m_frames; }
    // The error lines of the last run.
    const std::vector<std::string>& failures() const { return m_failures; }

private:
    bool Frame();
    void Fail(const std::string& line);
    // A line written since the script started, from the first-th on, contains the text (the
    // runner's own failure lines, which quote what they looked for, do not count). first is
    // moved past the lines looked at, so a wait looks at each line once.
    bool Logged(const LogCapture& capture, const std::string& text, size_t& first) const;
    void PrimaryDown(Vector2 p);
    void PrimaryMove(Vector2 p);
    void PrimaryUp(Vector2 p);
    bool RunStep(const ScriptStep& step, const LogCapture& capture);
    bool Gesture(Vector2 from, Vector2 to, int steps, bool releaseWhileMoving);

    float m_delta;
    std::chrono::milliseconds m_waitLogLimit{60000};
    int m_frames = 0;
    bool m_stopped = false;
    int m_primaryFinger = 0;
    std::string m_name;
    int m_line = 0;
    std::vector<std::string> m_failures;
};

}  // namespace engine
