#pragma once
// What the dynamic content proxies take from outside themselves: the two manifest records
// (kept by the configuration proxy) and the download client's entry point. Both are seams so
// that the proxies can be driven by tests and wired to the configuration proxy at start-up.
#include <functional>

#include "game/common/ConfigMD5Info.h"

namespace Tintwork::FD {

class DynamicDataSources {
public:
    // Writes the local record (what the device holds) and the net record (the server's list);
    // either may be left null when there is none.
    using MD5InfoSource =
        std::function<void(Game::ConfigMD5Info*& local, Game::ConfigMD5Info*& net)>;

    static void SetMD5InfoSource(MD5InfoSource source);
    static void GetConfigMD5Infos(Game::ConfigMD5Info*& local, Game::ConfigMD5Info*& net);
};

}  // namespace Tintwork::FD
