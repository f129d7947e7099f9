#pragma once
// The start scene: what the engine would load from the game's first scene. It holds the
// painting view (the main camera, the picture object with its paint controller, the number
// labels), the interface root, and the root component GameManager, whose creation starts the
// game. The executables only call Build.
namespace Tintwork {

class GameManager;

class StartScene final {
public:
    StartScene() = delete;
    // Builds the scene and creates the root component (which runs the start-up); gives it.
    static GameManager* Build();
};

}  // namespace Tintwork
