#pragma once
// What both programs share: their common options and the start of the game.
#include <optional>
#include <string>

namespace Hueberry {

struct GameOptions {
    // A picture to enter once the data are loaded; empty: none.
    std::string picture;
    // The persistent data folder; none: the default one (or the headless runner's own).
    std::optional<std::string> dataDir;
    // Every log line is written, not only errors.
    bool verbose = false;
};

enum class OptionResult { Taken, NotShared, Error };

// Reads the shared option at argv[i] and its value (i then names the last argument read).
// Error (with an error line) for a shared option without its value.
OptionResult ParseGameOption(int argc, char** argv, int& i, GameOptions& options);

// The help lines of the shared options.
const char* SharedOptionsHelp();

// Points the game at the data folder (created when missing); false with an error line when it
// cannot be made.
bool UseDataFolder(const std::string& folder);

// Builds the start scene (which starts the game) and, with a picture, enters it once the data
// are ready.
void StartGame(const GameOptions& options);

}  // namespace Hueberry
