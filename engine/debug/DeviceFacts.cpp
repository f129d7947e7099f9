/*
 * Collects memory, system and graphics facts from Linux calls, /proc files and GL strings, reading
 * them afresh on each request. A source that cannot be read mostly leaves its field empty or zero
 * instead of failing the whole query. Screen density, full-screen state and app identity are
 * instead held in one shared static that the host fills in.
 */
#include "engine/debug/DeviceFacts.h"

#include <GLES3/gl3.h>
#include <malloc.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/render/GraphicsDevice.h"

namespace engine {

namespace {

constexpr double kMB = 1024.0 * 1024.0;

struct State {
    float dpi = 0;
    bool fullScreen = false;
    std::function<void(bool)> fullScreenHandler;
    AppIdentity identity;
};

State& S() {
    static State s;
    return s;
}

// The value after "key:" in a "key: value" file, or "".
std::string ProcField(const char* file, const std::string& key) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Compares only the start of the line, so a key also matches longer names that begin with
        // it; the first matching line that has a colon wins.
        if (line.compare(0, key.size(), key) == 0) {
            size_t at = line.find(':');
            if (at == std::string::npos) {
                continue;
            }
            ++at;
            while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
                ++at;
            }
            return line.substr(at);
        }
    }
    return {};
}

std::string GlString(GLenum name) {
    if (!GraphicsDevice::IsReady()) {
        return {};
    }
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    // glGetString can return null, from which a std::string must not be built.
    return s ? s : "";
}

}  // namespace

MemoryFacts DeviceFacts::Memory() {
    MemoryFacts m;
    struct sysinfo info {};
    if (sysinfo(&info) == 0) {
        // The kernel counts RAM in units of mem_unit bytes, hence the multiplication.
        m.totalMB = static_cast<double>(info.totalram) * info.mem_unit / kMB;
    }
    const std::string available = ProcField("/proc/meminfo", "MemAvailable");
    // std::stod stops at the unit suffix: "2048000 kB" reads as 2048000 and gives 2000 MB.
    m.freeMB = available.empty() ? 0 : std::stod(available) / 1024.0;  // kB
    const std::string rss = ProcField("/proc/self/status", "VmRSS");
    m.usedMB = rss.empty() ? 0 : std::stod(rss) / 1024.0;
    const struct mallinfo2 heap = mallinfo2();
    // Blocks that malloc maps separately (hblkhd) are not part of the arena, so they are added to
    // both the total and the used figure.
    m.heapTotalMB = static_cast<double>(heap.arena + heap.hblkhd) / kMB;
    m.heapUsedMB = static_cast<double>(heap.uordblks + heap.hblkhd) / kMB;
    return m;
}

SystemFacts DeviceFacts::System() {
    SystemFacts s;
    struct utsname u {};
    if (uname(&u) == 0) {
        s.operatingSystem = std::string(u.sysname) + " " + u.release;
        s.deviceName = u.nodename;
        s.deviceModel = u.machine;
    }
    s.systemMemoryMB = Memory().totalMB;
    s.processor = ProcField("/proc/cpuinfo", "model name");
    // The standard library may report 0 here when the count is unknown.
    s.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    s.graphicsDeviceName = GlString(GL_RENDERER);
    s.graphicsVendor = GlString(GL_VENDOR);
    s.graphicsDeviceType = GlString(GL_VERSION);
    s.deviceType = "Desktop";
    std::ifstream id("/etc/machine-id");
    std::getline(id, s.deviceUniqueId);
    return s;
}

void DeviceFacts::TrimHeap() {
    // Asks glibc to hand free heap memory back to the system, keeping no extra padding at the top.
    malloc_trim(0);
}

float DeviceFacts::ScreenDpi() {
    return S().dpi;
}

void DeviceFacts::SetScreenDpi(float dpi) {
    S().dpi = dpi;
}

bool DeviceFacts::FullScreen() {
    return S().fullScreen;
}

void DeviceFacts::SetFullScreenHandler(std::function<void(bool)> handler) {
    S().fullScreenHandler = std::move(handler);
    if (!S().fullScreenHandler) {
        // Without a handler RequestFullScreen refuses every request, so a flag left true could not
        // be turned off again.
        S().fullScreen = false;
    }
}

bool DeviceFacts::RequestFullScreen(bool on) {
    State& s = S();
    if (!s.fullScreenHandler) {
        return false;
    }
    // The flag changes after the handler returns, so a handler that calls FullScreen() still sees
    // the previous state.
    s.fullScreenHandler(on);
    s.fullScreen = on;
    return true;
}

AppIdentity& DeviceFacts::Identity() {
    return S().identity;
}

}  // namespace engine
