#pragma once
// Facts about the device and the process for the developer overlay's detail pages: memory,
// system, screen and the app's identity. Everything is read when asked (Linux /proc, uname,
// the GL strings of the ready device); a fact the host cannot tell is 0 or "".
//
// Full screen: the window shell installs a handler; without one (headless) the request does
// nothing and FullScreen() stays false. This host has no quality levels.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct MemoryFacts {
    double totalMB = 0;      // the system's memory
    double usedMB = 0;       // this process's resident size
    double freeMB = 0;       // the system's available memory
    double heapTotalMB = 0;  // heap obtained from the system by the allocator
    double heapUsedMB = 0;   // heap in use
};

struct SystemFacts {
    std::string operatingSystem;
    double systemMemoryMB = 0;
    std::string processor;
    int processorCount = 0;
    std::string graphicsDeviceName;
    std::string graphicsDeviceType;  // the API
    double graphicsMemoryMB = 0;     // 0: the device does not tell
    int graphicsDeviceId = 0;
    std::string graphicsVendor;
    int graphicsVendorId = 0;
    std::string deviceModel;
    std::string deviceName;
    std::string deviceType;
    std::string deviceUniqueId;
};

struct AppIdentity {
    std::string productName = "Hueberry";
    std::string identifier;
    std::string version;
    std::string engineVersion = "hueberry-host 1.0";
    std::string companyName;
};

class DeviceFacts {
public:
    static MemoryFacts Memory();
    static SystemFacts System();
    // Returns freed heap to the system (what a collection would free is freed at once in C++).
    static void TrimHeap();

    static float ScreenDpi();
    static void SetScreenDpi(float dpi);
    static bool FullScreen();
    static void SetFullScreenHandler(std::function<void(bool)> handler);
    // Asks the shell for full screen (or the window); false without a handler.
    static bool RequestFullScreen(bool on);

    static AppIdentity& Identity();
};

}  // namespace engine
