#pragma once
// MainListener: turns game-flow events into window changes. It opens the first window, swaps
// it for the start-up loading window when the data load starts, opens the painting loading
// window when a picture starts loading (unless the start-up loading window resumes a picture
// itself, MainListenerFlags), vibrates when a colour group is finished (when the player wants it),
// and relays the end of the seasonal event data load. Lives for the whole process.
#include "engine/core/Object.h"
#include "runtime/Singleton.h"

namespace Tintwork {

struct PaintInitProcessArgs;

class MainListener : public Game::Singleton<MainListener>, public engine::Lifetime {
public:
    MainListener() = default;

    void OnDataInitStart();
    void OnPaintInitProcess(const PaintInitProcessArgs& args);
    void OnFinishRoomGroup();
    void OnFinishLoadChristmasActivityConfig();

protected:
    void OnInit() override;
};

}  // namespace Tintwork
