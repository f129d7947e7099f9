#pragma once
// The game program can enter one picture at start (--picture ID): once the data are ready it
// asks the game flow to paint it, as a gallery tap does, so the picture comes from the package,
// the device or the content server, and the painting screen opens over it. The colour the
// palette offers first is written to the log.
#include <string>

namespace Hueberry {

// Subscribes once; the picture is entered when the data-ready event comes. False (with an
// error line) for a text that is not a picture id.
bool EnterPictureWhenDataReady(const std::string& picNameID);

}  // namespace Hueberry
