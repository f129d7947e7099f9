#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Shell.h"
#include "support/EngineFixture.h"

namespace {

int g_pipe = -1;

// Reports the life-cycle callbacks it receives through a pipe to the test process.
class LifecycleReporter : public engine::Component {
protected:
    void Update() override { Say("u"); }
    void OnApplicationPause(bool paused) override { Say(paused ? "P" : "R"); }
    void OnApplicationQuit() override { Say("Q"); }

private:
    bool m_saidUpdate = false;
    void Say(const char* what) {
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

TEST_F(ShellTest, SigtermDeliversPauseBeforeQuitAndEndsCleanly) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        g_pipe = fds[1];
        engine::HeadlessOptions options;
        options.frames = 0;  // until terminated
        int rc = engine::RunHeadless(options, [] {
            engine::GameObject::Create("reporter")->AddComponent<LifecycleReporter>();
        });
        _exit(rc);
    }
    close(fds[1]);
    char c = 0;
    ASSERT_EQ(read(fds[0], &c, 1), 1);
    EXPECT_EQ(c, 'u') << "the loop runs frames";
    kill(child, SIGTERM);
    std::string rest;
    while (read(fds[0], &c, 1) == 1) {
        rest += c;
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    EXPECT_EQ(rest, "PQ");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
