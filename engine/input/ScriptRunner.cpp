/*
 * Parses a line-based script of input commands and plays it against the application in frames of
 * one fixed length. Parse checks argument counts and ranges and turns durations into frame counts,
 * so RunStep can index a step's numbers without checks. RunStep queues events in Input and then
 * calls Frame, which lets Application take them in. A failed step is added to m_failures and the
 * script goes on; only a Frame that refuses to run ends it early. Run succeeds when that list is
 * still empty at the end.
 */
#include "engine/input/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <fstream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Text.h"
#include "engine/platform/Shell.h"

namespace engine {
namespace {

// One hook shared by every runner. It is built on first use, so setting it during static
// initialisation of another source file works too.
ScriptRunner::ScreenshotHook& Hook() {
    static ScriptRunner::ScreenshotHook hook;
    return hook;
}

constexpr float kDefaultDelta = 1.0f / 60.0f;
constexpr double kMaxSeconds = 3600.0;
constexpr float kMaxNotches = 100.0f;
constexpr float kDefaultFlingSeconds = 0.1f;

// Runs of blanks count as one separator, so no token is ever empty; a line of blanks alone gives
// an empty list.
std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
            ++i;
        }
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') {
            ++i;
        }
        if (i > start) {
            out.push_back(s.substr(start, i - start));
        }
    }
    return out;
}

// The whole token must be used up: "12px" stops at "p" and is refused. from_chars takes "inf" and
// "nan" as valid floats, so the isfinite test is what keeps them out of positions and durations.
std::optional<float> ParseNumber(std::string_view token) {
    float v = 0;
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

// "2.5" is refused because ".5" is left over. "-1" parses, so the caller has to check the range.
std::optional<int> ParseCount(std::string_view token) {
    int v = 0;
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, v);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return v;
}

// The rest of the line after the command word, with one pair of surrounding quotes removed.
std::string RestOfLine(std::string_view line, std::string_view command) {
    // The command is the first token of a trimmed line, so find hits it at the start. Working on
    // the line and not on the tokens keeps inner spacing, and quotes protect blanks at the edges:
    // expect-log " a  b " looks for the text with all its spaces.
    std::string_view rest = TrimSpace(line.substr(line.find(command) + command.size()));
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
        rest = rest.substr(1, rest.size() - 2);
    }
    return std::string(rest);
}

// The limits count the arguments after the command word. They are not consulted for the key and
// text commands, whose rows hold 0, 0: ParseLine returns for those before it compares counts.
struct CommandInfo {
    const char* word;
    ScriptStep::Command command;
    size_t minNumbers;
    size_t maxNumbers;
    const char* usage;
};

const CommandInfo kCommands[] = {
    {"wait", ScriptStep::Command::Wait, 1, 1, "wait SECONDS"},
    {"frames", ScriptStep::Command::Frames, 1, 1, "frames N"},
    {"tap", ScriptStep::Command::Tap, 2, 2, "tap X Y"},
    {"down", ScriptStep::Command::Down, 2, 2, "down X Y"},
    {"move", ScriptStep::Command::Move, 2, 2, "move X Y"},
    {"up", ScriptStep::Command::Up, 2, 2, "up X Y"},
    {"drag", ScriptStep::Command::Drag, 5, 5, "drag X1 Y1 X2 Y2 SECONDS"},
    {"fling", ScriptStep::Command::Fling, 4, 5, "fling X1 Y1 X2 Y2 [SECONDS]"},
    {"pinch", ScriptStep::Command::Pinch, 5, 5, "pinch CX CY FROM_DISTANCE TO_DISTANCE SECONDS"},
    {"wheel", ScriptStep::Command::Wheel, 3, 3, "wheel X Y NOTCHES"},
    {"key", ScriptStep::Command::Key, 0, 0, "key NAME"},
    {"screenshot", ScriptStep::Command::Screenshot, 0, 0, "screenshot PATH"},
    {"expect-log", ScriptStep::Command::ExpectLog, 0, 0, "expect-log TEXT"},
    {"expect-no-log", ScriptStep::Command::ExpectNoLog, 0, 0, "expect-no-log TEXT"},
    {"wait-log", ScriptStep::Command::WaitLog, 0, 0, "wait-log TEXT"},
};

std::string Where(std::string_view name, int line) {
    return "Script " + std::string(name) + ":" + std::to_string(line) + ": ";
}

// Parses one non-blank, non-comment line; the error text on failure.
std::optional<ScriptStep> ParseLine(std::string_view line, int number, float delta,
                                    std::string& error) {
    // The caller must pass a line with at least one token, since tokens[0] is read unchecked
    // below; Parse skips empty lines for this reason.
    std::vector<std::string_view> tokens = Split(line);
    const CommandInfo* info = nullptr;
    for (const CommandInfo& c : kCommands) {
        if (tokens[0] == c.word) {
            info = &c;
        }
    }
    if (!info) {
        error = "unknown command \"" + std::string(tokens[0]) + "\"";
        return std::nullopt;
    }
    ScriptStep step;
    step.command = info->command;
    step.line = number;
    using C = ScriptStep::Command;

    if (info->command == C::Key) {
        if (tokens.size() != 2) {
            error = std::string("expected ") + info->usage;
            return std::nullopt;
        }
        step.key = KeyFromName(tokens[1]);
        if (step.key == Key::Unknown) {
            error = "unknown key \"" + std::string(tokens[1]) + "\"";
            return std::nullopt;
        }
        return step;
    }
    if (info->command == C::Screenshot || info->command == C::ExpectLog ||
        info->command == C::ExpectNoLog || info->command == C::WaitLog) {
        step.text = RestOfLine(line, tokens[0]);
        if (step.text.empty()) {
            error = std::string("expected ") + info->usage;
            return std::nullopt;
        }
        return step;
    }

    // This check is what makes the fixed indices into step.numbers in RunStep valid, so a changed
    // limit in kCommands needs a matching change there.
    const size_t given = tokens.size() - 1;
    if (given < info->minNumbers || given > info->maxNumbers) {
        error = std::string("expected ") + info->usage;
        return std::nullopt;
    }
    if (info->command == C::Frames) {
        std::optional<int> n = ParseCount(tokens[1]);
        if (!n || *n < 0 || *n > ScriptRunner::kMaxFramesPerStep) {
            error = "frame count \"" + std::string(tokens[1]) +
                    "\" is not a whole number from 0 to " +
                    std::to_string(ScriptRunner::kMaxFramesPerStep);
            return std::nullopt;
        }
        step.frames = *n;
        return step;
    }
    for (size_t i = 1; i < tokens.size(); ++i) {
        std::optional<float> v = ParseNumber(tokens[i]);
        if (!v) {
            error = "\"" + std::string(tokens[i]) + "\" is not a number";
            return std::nullopt;
        }
        step.numbers.push_back(*v);
    }
    // Filling in the default here gives fling five numbers in both forms, so the duration is the
    // last number below and not Y2. At 1/60 second per frame the default of 0.1 becomes 6 frames.
    if (info->command == C::Fling && step.numbers.size() == 4) {
        step.numbers.push_back(kDefaultFlingSeconds);
    }
    // Durations come last for wait, drag, fling and pinch.
    if (info->command == C::Wait || info->command == C::Drag || info->command == C::Fling ||
        info->command == C::Pinch) {
        const float seconds = step.numbers.back();
        if (seconds < 0 || seconds > kMaxSeconds) {
            error = "duration " + std::string(tokens.back()) + " is not between 0 and " +
                    std::to_string(static_cast<int>(kMaxSeconds)) + " seconds";
            return std::nullopt;
        }
        step.frames = ScriptRunner::FramesFor(seconds, delta);
    }
    if (info->command == C::Pinch && (step.numbers[2] <= 0 || step.numbers[3] <= 0)) {
        error = "pinch distances must be greater than 0";
        return std::nullopt;
    }
    // The message spells out the limit, so it has to change together with kMaxNotches.
    if (info->command == C::Wheel &&
        (step.numbers[2] == 0 || std::fabs(step.numbers[2]) > kMaxNotches)) {
        error = "wheel notches must be non-zero and at most 100 either way";
        return std::nullopt;
    }
    return step;
}

// Written as a negated range test so that NaN, for which every comparison is false, also falls
// back to the default. Parse and the constructor both use it, so the same bad delta ends up as the
// same frame length in each.
float SaneDelta(float delta) {
    if (!(delta > 0.0f && delta <= 1.0f)) {
        Log::Warning("ScriptRunner: frame delta " + std::to_string(delta) +
                     " is not in (0, 1] seconds; 1/60 is used");
        return kDefaultDelta;
    }
    return delta;
}

}  // namespace

void ScriptRunner::SetScreenshotHook(ScreenshotHook hook) {
    Hook() = std::move(hook);
}
bool ScriptRunner::HasScreenshotHook() {
    return static_cast<bool>(Hook());
}

// Rounds to the nearest frame, but a positive duration never vanishes: at 1/60, 0.1 seconds gives
// 6, while 0.001 seconds rounds to 0 and is raised to 1. Zero, negative or NaN input gives 0.
// Clamping before the cast keeps huge values within the range of int.
int ScriptRunner::FramesFor(double seconds, float delta) {
    if (!(seconds > 0) || !(delta > 0)) {
        return 0;
    }
    const double n = std::round(seconds / static_cast<double>(delta));
    return static_cast<int>(std::clamp(n, 1.0, static_cast<double>(kMaxFramesPerStep)));
}

std::optional<InputScript> ScriptRunner::Parse(std::string_view text, std::string_view name,
                                               float delta) {
    delta = SaneDelta(delta);
    InputScript script;
    script.name = std::string(name);
    bool ok = true;
    int number = 0;
    size_t pos = 0;
    // The loop ends because pos becomes size + 1 after the last line. Text ending in a newline
    // yields one more empty line, which is skipped. Blank and comment lines are counted, so
    // reported numbers match the text.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = TrimSpace(text.substr(pos, end - pos));
        ++number;
        pos = end + 1;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.find('\0') != std::string_view::npos) {
            Log::Error(Where(name, number) + "the line holds a NUL character");
            ok = false;
            continue;
        }
        std::string error;
        // A bad line is logged and parsing goes on, so one pass reports the errors of all lines;
        // the script as a whole is still refused.
        if (std::optional<ScriptStep> step = ParseLine(line, number, delta, error)) {
            script.steps.push_back(std::move(*step));
        } else {
            Log::Error(Where(name, number) + error);
            ok = false;
        }
    }
    if (!ok) {
        return std::nullopt;
    }
    return script;
}

std::optional<InputScript> ScriptRunner::Load(const std::string& path, float delta) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Script " + path + ": cannot be opened");
        return std::nullopt;
    }
    std::string text;
    char buffer[8192];
    // The last, partly filled read sets the fail state yet delivers bytes, hence the gcount test:
    // 10000 bytes arrive as 8192, then 1808, then 0. Checking the size after each chunk bounds
    // memory to the limit plus one buffer.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxScriptBytes) {
            Log::Error("Script " + path + ": longer than " + std::to_string(kMaxScriptBytes) +
                       " bytes");
            return std::nullopt;
        }
    }
    if (in.bad()) {
        Log::Error("Script " + path + ": read failed");
        return std::nullopt;
    }
    return Parse(text, path, delta);
}

ScriptRunner::ScriptRunner(float delta) : m_delta(SaneDelta(delta)) {}

// Stores the very string it logs; Logged relies on this to recognise the runner's own messages.
// m_name and m_line must be set beforehand.
void ScriptRunner::Fail(const std::string& text) {
    std::string line = Where(m_name, m_line) + text;
    m_failures.push_back(line);
    Log::Error(line);
}

// Returns false when no frame was run, and every later call does the same until Run clears
// m_stopped. A termination signal counts as a failure; a requested quit does not, so a script cut
// short by it can still pass. Both are tested before the frame, so a quit raised during a frame
// shows up at the next call.
bool ScriptRunner::Frame() {
    if (m_stopped) {
        return false;
    }
    if (TerminationRequested()) {
        Fail("stopped by a termination signal");
        m_stopped = true;
        return false;
    }
    if (Application::IsQuitRequested()) {
        Log::Info(Where(m_name, m_line) + "quit requested; the rest of the script is skipped");
        m_stopped = true;
        return false;
    }
    Application::Frame(m_delta);
    ++m_frames;
    return true;
}

// With mouseIsTouch on, the pointer stands in for the finger. Otherwise the smallest id absent
// from the current snapshot is taken and remembered, because the later move and up must name the
// same finger. The setting is read anew in each of the three calls, so it must not change between
// down and up.
void ScriptRunner::PrimaryDown(Vector2 p) {
    if (Input::mouseIsTouch()) {
        Input::InjectPointerDown(p);
        return;
    }
    m_primaryFinger = 0;
    while (Input::FindTouch(m_primaryFinger)) {
        ++m_primaryFinger;
    }
    Input::InjectFingerDown(m_primaryFinger, p);
}

void ScriptRunner::PrimaryMove(Vector2 p) {
    if (Input::mouseIsTouch()) {
        Input::InjectPointerMove(p);
    } else {
        Input::InjectFingerMove(m_primaryFinger, p);
    }
}

void ScriptRunner::PrimaryUp(Vector2 p) {
    if (Input::mouseIsTouch()) {
        Input::InjectPointerUp(p);
    } else {
        Input::InjectFingerUp(m_primaryFinger, p);
    }
}

// Presses at from, moves in equal steps and releases at to. With 6 steps a drag makes 6 moves, the
// last one reaching to, and releases there without movement: 8 frames. When releasing while
// moving, only 5 moves are made, up to 5/6 of the way, and the release itself covers the last
// sixth: 7 frames. This keeps the touch from resting at the end point before it lifts.
bool ScriptRunner::Gesture(Vector2 from, Vector2 to, int steps, bool releaseWhileMoving) {
    steps = std::max(1, steps);
    PrimaryDown(from);
    if (!Frame()) {
        return false;
    }
    const int moves = releaseWhileMoving ? steps - 1 : steps;
    for (int i = 1; i <= moves; ++i) {
        PrimaryMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        if (!Frame()) {
            return false;
        }
    }
    PrimaryUp(to);
    return Frame();
}

// Searches the entries from index first on and moves first past all it fetched, so repeated calls
// look at each entry once. The runner's own failures are skipped: they quote the text searched
// for, and would otherwise satisfy a later expect-log or break a later expect-no-log.
bool ScriptRunner::Logged(const LogCapture& capture, const std::string& text, size_t& first) const {
    const std::vector<LogEntry> entries = capture.Entries(first);
    first += entries.size();
    for (const LogEntry& e : entries) {
        if (std::find(m_failures.begin(), m_failures.end(), e.message) != m_failures.end()) {
            continue;
        }
        if (e.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The result says whether the script may go on, not whether the step succeeded: a failed
// expectation or screenshot is recorded through Fail and still returns true.
bool ScriptRunner::RunStep(const ScriptStep& step, const LogCapture& capture) {
    using C = ScriptStep::Command;
    const std::vector<float>& n = step.numbers;
    switch (step.command) {
        case C::Wait:
        case C::Frames:
            for (int i = 0; i < step.frames; ++i) {
                if (!Frame()) {
                    return false;
                }
            }
            return true;
        case C::Tap:
            PrimaryDown({n[0], n[1]});
            if (!Frame()) {
                return false;
            }
            PrimaryUp({n[0], n[1]});
            return Frame();
        case C::Down:
            PrimaryDown({n[0], n[1]});
            return Frame();
        case C::Move:
            PrimaryMove({n[0], n[1]});
            return Frame();
        case C::Up:
            PrimaryUp({n[0], n[1]});
            return Frame();
        case C::Drag:
            return Gesture({n[0], n[1]}, {n[2], n[3]}, step.frames, false);
        case C::Fling:
            return Gesture({n[0], n[1]}, {n[2], n[3]}, step.frames, true);
        case C::Pinch: {
            const Vector2 c{n[0], n[1]};
            // Picks two free ids, the second searched from a + 1 so that they differ even though
            // neither finger is in the snapshot yet.
            int a = 0;
            while (Input::FindTouch(a)) {
                ++a;
            }
            int b = a + 1;
            while (Input::FindTouch(b)) {
                ++b;
            }
            // Places the fingers level with the centre, half the distance to each side: centre 400
            // 300 and distance 100 give x 350 and 450.
            auto place = [&](float distance, bool down) {
                const Vector2 half{distance * 0.5f, 0};
                if (down) {
                    Input::InjectFingerDown(a, c - half);
                    Input::InjectFingerDown(b, c + half);
                } else {
                    Input::InjectFingerMove(a, c - half);
                    Input::InjectFingerMove(b, c + half);
                }
            };
            place(n[2], true);
            if (!Frame()) {
                return false;
            }
            const int steps = std::max(1, step.frames);
            for (int i = 1; i <= steps; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(steps);
                place(n[2] + (n[3] - n[2]) * t, false);
                if (!Frame()) {
                    return false;
                }
            }
            const Vector2 half{n[3] * 0.5f, 0};
            Input::InjectFingerUp(a, c - half);
            Input::InjectFingerUp(b, c + half);
            return Frame();
        }
        case C::Wheel:
            // The pointer is moved first because the synthetic pinch is centred on it.
            Input::InjectPointerMove({n[0], n[1]});
            Input::InjectWheel(n[2]);
            // Began, moved, ended: the synthetic pinch takes three frames.
            for (int i = 0; i < 3; ++i) {
                if (!Frame()) {
                    return false;
                }
            }
            return true;
        case C::Key:
            Input::InjectKeyDown(step.key);
            if (!Frame()) {
                return false;
            }
            Input::InjectKeyUp(step.key);
            return Frame();
        case C::Screenshot: {
            bool ok = false;
            try {
                ok = Hook() && Hook()(step.text);
            } catch (const std::exception& e) {
                Fail("screenshot \"" + step.text + "\" threw: " + e.what());
                return true;
            } catch (...) {
                Fail("screenshot \"" + step.text + "\" threw");
                return true;
            }
            if (!ok) {
                Fail("screenshot \"" + step.text + "\" failed");
            }
            return true;
        }
        // The log is searched before the first frame, so text that is already there passes at
        // once. The limit is real time, not script time; the short sleep gives other threads a
        // chance to work between frames. On timeout the step fails and the script goes on.
        case C::WaitLog: {
            const auto deadline = std::chrono::steady_clock::now() + m_waitLogLimit;
            size_t looked = 0;
            while (!Logged(capture, step.text, looked)) {
                if (std::chrono::steady_clock::now() >= deadline) {
                    Fail("no log line contained \"" + step.text + "\" within " +
                         std::to_string(m_waitLogLimit.count()) + " ms");
                    return true;
                }
                if (!Frame()) {
                    return false;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return true;
        }
        case C::ExpectLog:
        case C::ExpectNoLog: {
            // Starts from 0, so the expectation covers everything captured since the run began,
            // not only the previous step.
            size_t first = 0;
            const bool found = Logged(capture, step.text, first);
            if (step.command == C::ExpectLog && !found) {
                Fail("no log line contains \"" + step.text + "\"");
            } else if (step.command == C::ExpectNoLog && found) {
                Fail("a log line contains \"" + step.text + "\"");
            }
            return true;
        }
    }
    return true;
}

bool ScriptRunner::Run(const InputScript& script) {
    m_name = script.name;
    m_failures.clear();
    m_frames = 0;
    m_stopped = false;
    bool ready = true;
    // Every screenshot step is checked before any frame runs, so a missing hook is reported for
    // each of them by line and the application is left untouched.
    for (const ScriptStep& step : script.steps) {
        if (step.command == ScriptStep::Command::Screenshot && !HasScreenshotHook()) {
            m_line = step.line;
            Fail("screenshot needs a screenshot hook and none is registered");
            ready = false;
        }
    }
    if (!ready) {
        return false;
    }
    Input::Install();
    // One capture spans all steps, which lets an expectation find lines logged during earlier
    // ones.
    LogCapture capture(false);
    for (const ScriptStep& step : script.steps) {
        m_line = step.line;
        if (!RunStep(step, capture)) {
            break;
        }
    }
    if (!m_failures.empty()) {
        Log::Error("Script " + m_name + ": " + std::to_string(m_failures.size()) +
                   " step(s) failed");
        return false;
    }
    Log::Info("Script " + m_name + ": passed after " + std::to_string(m_frames) + " frames");
    return true;
}

bool ScriptRunner::RunFile(const std::string& path) {
    std::optional<InputScript> script = Load(path, m_delta);
    if (!script) {
        // Replaces the list so that failures of a previous run do not linger; Load has already
        // logged the details.
        m_failures = {"Script " + path + ": not run"};
        return false;
    }
    // The script was parsed with m_delta, the same length Frame uses, so its frame counts add up
    // to the durations written in it. A script given to Run directly needs the same match.
    return Run(*script);
}

}  // namespace engine
