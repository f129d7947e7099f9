#pragma once
#include <string>

namespace Hueberry {

struct GameOptions {
    // A packaged picture to open in the painting view at start; empty: none.
    std::string picture;
};

// Builds the start scene: what the engine would load from the game's first scene.
void StartGame(const GameOptions& options = {});

// Reads the options both programs share (--picture ID); false with an error line for a
// malformed one. Other arguments are left to the caller.
bool ParseGameOption(int argc, char** argv, int& i, GameOptions& options);

}  // namespace Hueberry
