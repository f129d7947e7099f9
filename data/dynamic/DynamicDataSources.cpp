/*
 * Holds one replaceable source function for the whole process and asks it for both manifest
 * records, which stay null when no source is set.
 */
#include "DynamicDataSources.h"

#include <utility>

namespace Tintwork::FD {

namespace {
DynamicDataSources::MD5InfoSource& Source() {
    static DynamicDataSources::MD5InfoSource source;
    return source;
}
}  // namespace

void DynamicDataSources::SetMD5InfoSource(MD5InfoSource source) {
    Source() = std::move(source);
}

void DynamicDataSources::GetConfigMD5Infos(Game::ConfigMD5Info*& local, Game::ConfigMD5Info*& net) {
    local = nullptr;
    net = nullptr;
    if (Source()) {
        Source()(local, net);
    }
}

}  // namespace Tintwork::FD
