/*
 * Returns the version macro as text; compilation stops without it.
 */
#include "platform/BuildInfo.h"

#ifndef HUEBERRY_VERSION
#error "HUEBERRY_VERSION is set by the build"
#endif

namespace SDK {

std::string AppBuildVersion() {
    return HUEBERRY_VERSION;
}

}  // namespace SDK
