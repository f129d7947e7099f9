/*
 * Checks that a terminating signal makes a headless game deliver pause, then quit, and exit with
 * code 0. Each case forks: the child runs the engine with a component that writes one letter per
 * callback into a pipe, and the parent waits for the first letter, sends the signal and reads the
 * rest until the pipe closes.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Shell.h"
#include "support/EngineFixture.h"

namespace {

// Both globals are set in the child before the engine starts, since AddComponent is given only the
// type and no arguments.
int g_pipe = -1;
bool g_logOnPause = false;

// Reports the life-cycle callbacks it receives through a pipe to the test process.
class LifecycleReporter : public engine::Component {
protected:
    void Update() override { Say("u"); }
    void OnApplicationPause(bool paused) override {
        if (g_logOnPause) {
            const char line[] = "pausing\n";
            // Once the pipe has no reader, this write raises SIGPIPE or fails with EPIPE; the "P"
            // below is sent only if the process survives it.
            ssize_t n = write(STDERR_FILENO, line, sizeof(line) - 1);
            (void)n;
        }
        Say(paused ? "P" : "R");
    }
    void OnApplicationQuit() override { Say("Q"); }

private:
    bool m_saidUpdate = false;
    void Say(const char* what) {
        // Updates are reported once, so the letters after the signal are exactly "PQ" however many
        // frames ran.
        if (what[0] == 'u') {
            if (m_saidUpdate) {
                return;
            }
            m_saidUpdate = true;
        }
        ssize_t n = write(g_pipe, what, 1);
        (void)n;
    }
};

class ShellTest : public testing_support::EngineTest {};

struct EndingSignal {
    const char* name;
    int signal;
    // The pipe behind stderr is gone when the signal comes (a closed terminal), and the game
    // logs on its way out.
    bool stderrGone;
};

class ShellSignalTest : public ShellTest, public testing::WithParamInterface<EndingSignal> {};

TEST_P(ShellSignalTest, DeliversPauseBeforeQuitAndEndsCleanly) {
    const EndingSignal& c = GetParam();
    int fds[2];
    int errFds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(pipe(errFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // The child's own copy of the read end would otherwise keep the stderr pipe unbroken.
        close(errFds[0]);
        if (c.stderrGone) {
            dup2(errFds[1], STDERR_FILENO);
        }
        close(errFds[1]);
        g_pipe = fds[1];
        g_logOnPause = c.stderrGone;
        engine::HeadlessOptions options;
        options.frames = 0;  // until terminated
        int rc = engine::RunHeadless(options, [] {
            engine::GameObject::Create("reporter")->AddComponent<LifecycleReporter>();
        });
        // Leaves without running the test framework's remaining code or exit handlers in the
        // forked copy.
        _exit(rc);
    }
    // While the parent held a write end, its read loop below would never see the end of the pipe.
    close(fds[1]);
    close(errFds[1]);
    char c0 = 0;
    // Blocks until the first update, so the signal meets a running loop and not the start-up.
    ASSERT_EQ(read(fds[0], &c0, 1), 1);
    EXPECT_EQ(c0, 'u') << "the loop runs frames";
    close(errFds[0]);  // nobody reads the child's stderr any more
    kill(child, c.signal);
    std::string rest;
    char ch = 0;
    while (read(fds[0], &ch, 1) == 1) {
        rest += ch;
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    EXPECT_EQ(rest, "PQ");
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, ShellSignalTest,
                         testing::Values(EndingSignal{"Term", SIGTERM, false},
                                         EndingSignal{"Int", SIGINT, false},
                                         EndingSignal{"Hup", SIGHUP, false},
                                         EndingSignal{"HupWithoutTerminal", SIGHUP, true}),
                         [](const testing::TestParamInfo<EndingSignal>& signalCase) {
                             return std::string(signalCase.param.name);
                         });

}  // namespace
