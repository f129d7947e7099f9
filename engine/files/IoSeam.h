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
// Not counted and never failed by IoFaults (they only run on clean-up and folder creation);
// the observer below is told of them.
int Remove(const char* path);
int MakeFolder(const char* path, mode_t mode);

}  // namespace io

// Told of every call above that succeeded, just after it ran (of a close, just before), on
// the calling thread. A test
// uses it to record what reached the kernel and what was synced, to rebuild the files a power
// cut at any point would leave.
class IoObserver {
public:
    virtual ~IoObserver() = default;
    virtual void Opened(const char* path, int flags, int fd) = 0;
    virtual void Wrote(int fd, const void* data, size_t size) = 0;
    virtual void Synced(int fd) = 0;
    virtual void Closed(int fd) = 0;
    virtual void Renamed(const char* from, const char* to) = 0;
    virtual void Removed(const char* path) = 0;
    virtual void MadeFolder(const char* path) = 0;
};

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

    // Installs the observer (nullptr removes it); not touched by Reset. The observer must
    // outlive its installation.
    static void Observe(IoObserver* observer);
};

}  // namespace engine
