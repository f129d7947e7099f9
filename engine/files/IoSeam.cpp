/*
 * Wraps the file layer's system calls so that a counted call passes through Intercept, which
 * numbers it, records it and may fail it or end the process instead. A call that gets past it runs
 * for real and, when it succeeds, is reported to the installed observer; Remove and MakeFolder
 * skip Intercept and only report. The count, trace and fault settings are shared by the whole
 * process, so a test first calls Reset, then arms a fault, then runs the file work and reads the
 * results.
 */
#include "engine/files/IoSeam.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace engine {

namespace {

std::atomic<int> g_calls{0};
std::atomic<int> g_faultAt{0};  // 0: disarmed
std::atomic<int> g_faultErrno{0};
std::atomic<bool> g_faultSticky{false};
std::atomic<bool> g_faultExits{false};
std::atomic<int> g_exitCode{0};
std::atomic<IoCall> g_lastFailed{IoCall::None};
std::mutex g_traceMutex;
std::vector<IoCall> g_trace;
std::atomic<IoObserver*> g_observer{nullptr};
constexpr size_t kTraceLimit = 4096;  // a long-running process must not grow it for ever

// True when this call must fail; errno is then set. May end the process instead.
bool Intercept(IoCall call) {
    const int n = g_calls.fetch_add(1) + 1;
    {
        std::lock_guard lock(g_traceMutex);
        // Past the limit calls are still counted and can still fail; only the trace stops growing.
        if (g_trace.size() < kTraceLimit) {
            g_trace.push_back(call);
        }
    }
    const int at = g_faultAt.load();
    // FailAt(3, ENOSPC) lets calls 1 and 2 through, fails call 3 and lets call 4 through again;
    // with everyCallAfter, call 4 and later ones fail too.
    if (at <= 0 || n < at || (n > at && !g_faultSticky.load())) {
        return false;
    }
    if (g_faultExits.load()) {
        // _exit runs no destructors or exit handlers and flushes no streams, so the files stay as
        // the earlier calls left them.
        _exit(g_exitCode.load());
    }
    g_lastFailed.store(call);
    errno = g_faultErrno.load();
    return true;
}

}  // namespace

const char* IoCallName(IoCall call) {
    switch (call) {
        case IoCall::None:
            return "none";
        case IoCall::Open:
            return "open";
        case IoCall::Write:
            return "write";
        case IoCall::Fsync:
            return "fsync";
        case IoCall::Close:
            return "close";
        case IoCall::Rename:
            return "rename";
    }
    return "?";
}

namespace io {

int Open(const char* path, int flags, mode_t mode) {
    if (Intercept(IoCall::Open)) {
        return -1;
    }
    // O_CLOEXEC keeps the descriptor out of programs this process starts. The observer gets the
    // caller's flags, without it.
    const int fd = ::open(path, flags | O_CLOEXEC, mode);
    if (IoObserver* observer = g_observer.load(); observer != nullptr && fd >= 0) {
        observer->Opened(path, flags, fd);
    }
    return fd;
}

ssize_t Write(int fd, const void* data, size_t size) {
    if (Intercept(IoCall::Write)) {
        return -1;
    }
    const ssize_t n = ::write(fd, data, size);
    // A short write reports only what was taken: 60 of 100 bytes gives the observer 60.
    if (IoObserver* observer = g_observer.load(); observer != nullptr && n > 0) {
        observer->Wrote(fd, data, static_cast<size_t>(n));
    }
    return n;
}

int Fsync(int fd) {
    if (Intercept(IoCall::Fsync)) {
        return -1;
    }
    const int rc = ::fsync(fd);
    if (IoObserver* observer = g_observer.load(); observer != nullptr && rc == 0) {
        observer->Synced(fd);
    }
    return rc;
}

// A failed close still releases the descriptor on Linux, so an injected failure closes it too.
int Close(int fd) {
    // Told first: once closed, another thread may be given the same number.
    if (IoObserver* observer = g_observer.load(); observer != nullptr) {
        observer->Closed(fd);
    }
    if (Intercept(IoCall::Close)) {
        const int saved = errno;
        ::close(fd);
        // The real close may change errno, and the caller must see the injected one.
        errno = saved;
        return -1;
    }
    return ::close(fd);
}

int Rename(const char* from, const char* to) {
    if (Intercept(IoCall::Rename)) {
        return -1;
    }
    const int rc = ::rename(from, to);
    if (IoObserver* observer = g_observer.load(); observer != nullptr && rc == 0) {
        observer->Renamed(from, to);
    }
    return rc;
}

int Remove(const char* path) {
    const int rc = ::unlink(path);
    if (IoObserver* observer = g_observer.load(); observer != nullptr && rc == 0) {
        observer->Removed(path);
    }
    return rc;
}

int MakeFolder(const char* path, mode_t mode) {
    const int rc = ::mkdir(path, mode);
    if (IoObserver* observer = g_observer.load(); observer != nullptr && rc == 0) {
        observer->MadeFolder(path);
    }
    return rc;
}

}  // namespace io

void IoFaults::FailAt(int nth, int err, bool everyCallAfter) {
    g_faultExits.store(false);
    g_faultErrno.store(err);
    g_faultSticky.store(everyCallAfter);
    // Stored last, so a call that sees the new position also sees the errno and flags that go with
    // it. The count is not restarted here.
    g_faultAt.store(nth);
}

void IoFaults::ExitAt(int nth, int exitCode) {
    g_exitCode.store(exitCode);
    g_faultExits.store(true);
    g_faultSticky.store(false);
    g_faultAt.store(nth);
}

void IoFaults::Reset() {
    // Disarmed before the count restarts, so the old fault cannot fire on a low call number.
    g_faultAt.store(0);
    g_faultExits.store(false);
    g_faultSticky.store(false);
    g_lastFailed.store(IoCall::None);
    g_calls.store(0);
    std::lock_guard lock(g_traceMutex);
    g_trace.clear();
}

void IoFaults::Observe(IoObserver* observer) {
    g_observer.store(observer);
}

std::vector<IoCall> IoFaults::Trace() {
    std::lock_guard lock(g_traceMutex);
    return g_trace;
}

int IoFaults::CallCount() {
    return g_calls.load();
}

IoCall IoFaults::LastFailedCall() {
    return g_lastFailed.load();
}

}  // namespace engine
