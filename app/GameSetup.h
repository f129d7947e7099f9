#pragma once

namespace Hueberry {
// Builds the start scene: what the engine would load from the game's first scene.
void StartGame();
}
