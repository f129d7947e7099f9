/*
 * Turns the common command line options into a GameOptions and applies them in two steps. A
 * program first calls ParseGameOption on arguments it does not know itself, then UseDataFolder if
 * a folder was given, and last StartGame. The folder step has to come before the start, because it
 * decides where the paths and the preferences point.
 */
#include "app/GameSetup.h"

#include "app/PictureOpener.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/root/StartScene.h"

namespace Hueberry {

OptionResult ParseGameOption(int argc, char** argv, int& i, GameOptions& options) {
    const std::string arg = argv[i];
    const bool takesValue = arg == "--picture" || arg == "--data-dir";
    // Tested before either branch reads argv[++i], so both can take the next argument without a
    // check of their own.
    if (takesValue && i + 1 >= argc) {
        engine::Log::Error(arg + " needs a value (see --help)");
        return OptionResult::Error;
    }
    if (arg == "--picture") {
        options.picture = argv[++i];
    } else if (arg == "--data-dir") {
        options.dataDir = argv[++i];
    } else if (arg == "--verbose") {
        options.verbose = true;
    } else {
        // No error line here: i has not moved, and the caller reports the unknown option under its
        // own program name.
        return OptionResult::NotShared;
    }
    return OptionResult::Taken;
}

const char* SharedOptionsHelp() {
    return "  --picture ID      enter the picture ID once the data are loaded (from the package,\n"
           "                    the device or the content server)\n"
           "  --data-dir DIR    keep the player's data in DIR (created when missing)\n"
           "  --verbose         write every log line, not only errors\n"
           "  --help            print this help and exit\n";
}

bool UseDataFolder(const std::string& folder) {
    // Made and synced into its parent like the folders inside it, so a first save survives a
    // power cut.
    if (!engine::Files::CreateFolders(folder)) {
        engine::Log::Error("cannot use the data folder " + folder + ": it cannot be made");
        return false;
    }
    engine::Paths::SetPersistentDataPath(folder);
    engine::PlayerPrefs::UseFolder(folder);
    return true;
}

void StartGame(const GameOptions& options) {
    if (!options.picture.empty()) {
        // Subscribes before the scene is built, so the data-ready event cannot come first. The
        // result is ignored: a wrong id is logged and the game starts without a picture.
        EnterPictureWhenDataReady(options.picture);
    }
    Tintwork::StartScene::Build();
    // The game keeps only error lines; a verbose run keeps every line.
    if (options.verbose) {
        engine::Log::SetFilter(engine::LogType::Log);
    }
}

}  // namespace Hueberry
