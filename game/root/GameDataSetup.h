#pragma once
// Puts the game's data layer together before the start-up load: every content proxy in its slot
// of the data manager, each with the sources it reads (the configuration tables in use, the
// network date, the catalogue, the player save, the wallet, the language table), the player
// save's services, the wallet's catalogue, the feature list's catalogue, the picture lookup of
// picture downloads, and the data saver's steps (the painting in progress, pending file writes,
// the picture states, the analytics counters).
//
// The proxies read each other only through the data manager, so a slot a test filled first
// keeps its own proxy. Main thread only.
namespace Tintwork::FD {
class DataManager;
class DataSaver;
class DynamicDataManager;
}  // namespace Tintwork::FD

namespace Tintwork {

class GameDataSetup final {
public:
    GameDataSetup() = delete;

    // Fills every empty slot and connects the proxies; before DataManager::LoadData.
    static void InstallProxies(FD::DataManager& manager);
    static void InstallSaveSteps(FD::DataSaver& saver);
    // The dynamic content reads and marks the catalogue (once the data load is done).
    static void ConnectDynamicContent(FD::DynamicDataManager& dynamic);
};

}  // namespace Tintwork
