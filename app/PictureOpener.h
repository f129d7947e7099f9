#pragma once
// Until the home and painting screens exist, the game program can open one packaged picture
// straight into the painting view (--picture ID). The colour to paint is chosen for the player:
// the first remaining colour when the picture is ready, the next one each time a colour is
// completed.
#include <string>

namespace Hueberry {

// false (with an error line) when resources/ImageDatas/<id>.pdata is missing or unreadable;
// the scene stays as it was.
bool OpenPackagedPicture(const std::string& picNameID);

}  // namespace Hueberry
