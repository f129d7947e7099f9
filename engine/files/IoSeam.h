#pragma once
// The file layer's system calls, gathered in one place so that tests can make the N-th call
// fail (or end the process there) and prove that every step's failure is survived. Only the
// file layer calls these; everything else uses engine::Files.
#include <sys/types.h>

#include <vector>

namespace engine {

enum class IoCall { None, Open, Write, Fsync, Close, Rename };

const char* IoCallName(IoCall call);

namespace io {

int Open(const char* path, int flags, mode_t mode);
ssize_t Write(int fd, const void* data, size_t size);
int Fsync(int fd);
int Close(int fd);
int Rename(const char* from, const char* to);

}  // namespace io

// Test control over the calls above. Counting always runs; a fault fires only when armed.
class IoFaults {
public:
    enum class Action { Fail, Exit };

    // The nth call (1-based, counted from the last Reset) fails with errno err; with
    // everyCallAfter, so does every later call.
    static void FailAt(int nth, int err, bool everyCallAfter = false);
    // The nth call ends the process at once with _exit(exitCode), as a kill at that step would.
    static void ExitAt(int nth, int exitCode = 86);
    // Disarms any fault and restarts the count.
    static void Reset();

    static int CallCount();              // calls since the last Reset
    static IoCall LastFailedCall();      // the kind of call the fault hit, None if none
    static std::vector<IoCall> Trace();  // every call since the last Reset, in order
};

}  // namespace engine
