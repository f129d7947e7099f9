#pragma once
// One round of a kill test: a forked child stores generation after generation and acknowledges
// each one on a pipe once it is stored; the parent kills it with SIGKILL at a seeded random
// point 0-20 ms after the first acknowledgement (counted from there, not from the fork: on a
// loaded machine the child's own start can outlast the whole window) and collects what was
// acknowledged. The test then checks that what the files hold is the last acknowledged
// generation or the next one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "engine/core/Log.h"

namespace testing_support {

struct KillRoundResult {
    int lastAcked = 0;  // `before` when nothing was acknowledged
    bool killed = false;
};

// store(g) runs in the child and stores generation g, false when it could not. The child
// stores before + 1, before + 2, ... until it is killed.
inline KillRoundResult KillWhileStoring(std::mt19937& rng, int before,
                                        const std::function<void()>& childSetUp,
                                        const std::function<bool(int)>& store) {
    KillRoundResult result{before, false};
    int acks[2];
    if (pipe(acks) != 0) {
        ADD_FAILURE() << "pipe";
        return result;
    }
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "fork";
        return result;
    }
    if (child == 0) {
        close(acks[0]);
        engine::Log::SetStderrEnabled(false);
        if (childSetUp) {
            childSetUp();
        }
        // Bounded, in case the parent dies before killing it.
        for (int g = before + 1; g < before + 100000; ++g) {
            if (!store(g) || write(acks[1], &g, sizeof(g)) != sizeof(g)) {
                _exit(2);
            }
        }
        _exit(0);
    }
    close(acks[1]);
    int g = 0;
    if (read(acks[0], &g, sizeof(g)) == sizeof(g)) {
        result.lastAcked = g;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    kill(child, SIGKILL);
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "waitpid";
    }
    result.killed = WIFSIGNALED(status);
    EXPECT_TRUE(result.killed) << "the child ended by itself, status " << status;
    while (read(acks[0], &g, sizeof(g)) == sizeof(g)) {
        result.lastAcked = g;
    }
    close(acks[0]);
    return result;
}

}  // namespace testing_support
