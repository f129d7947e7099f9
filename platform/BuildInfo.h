#pragma once
// Facts the build carries.

#include <string>

namespace SDK {

// The app version this program was built as (the project's version).
std::string AppBuildVersion();

}  // namespace SDK
