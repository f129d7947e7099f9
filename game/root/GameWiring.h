#pragma once
// GameWiring: the start-up connections between the parts of the game that are built apart and
// meet only through services, handlers and probes: the completion screen's services, the video
// export's overlay and toast, the desktop bridge's message presenter, the scene camera for the
// interface's placement, the home window's back handler and busy probe. Runs once, after the
// interface root exists and before the game root starts.

namespace Tintwork {

class GameWiring final {
public:
    GameWiring() = delete;

    static void Connect();
};

}  // namespace Tintwork
