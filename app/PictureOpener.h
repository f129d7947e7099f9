#pragma once
// Until the home screen exists, the game program can open one packaged picture straight into
// the painting view (--picture ID); the painting screen opens over it once it is ready.
#include <string>

namespace Hueberry {

// false (with an error line) when resources/ImageDatas/<id>.pdata is missing or unreadable;
// the scene stays as it was.
bool OpenPackagedPicture(const std::string& picNameID);

}  // namespace Hueberry
