#pragma once
// Decides when the game's state reaches storage. Three save points:
//   - going to the background (and quitting, which delivers a pause first): the full save
//     below, synchronously, so it is complete when the pause notification returns;
//   - after the paint controller saved a painting (outside a full save): the player save;
//   - leaving a picture on which something was painted: the player save.
//
// The full save runs its steps in this order: the painting in progress, pending file writes,
// the player save, the local checksum record, the picture states, the analytics counters, the
// save-checkpoint event, the preferences store. Each step is an entry of a small table: the
// steps whose component is not part of this build are empty and skipped, and a component of a
// later build (the paint controller, the file writer, the catalogue...) registers its own.
#include <array>
#include <functional>
#include <string>

#include "runtime/SceneSingleton.h"

namespace Tintwork {
struct AfterSavePaintedDataArgs;
struct ExitPaintArgs;
}  // namespace Tintwork

namespace Tintwork::FD {

class DataSaver : public Game::SceneSingleton<DataSaver> {
public:
    enum class SaveStep {
        PaintInProgress,    // PaintController::CheckSave
        PendingFileWrites,  // FileWriter::FlushWriteProcess(false)
        PlayerSave,         // PlayerDataProxy::WriteToFile(false)
        ConfigMD5Record,    // ConfigProxy::WriteToFile
        PictureStates,      // PicDataProxy::WriteToFile
        LibraryState,       // StatisticsHelper::SaveLibraryState
        CheckPoint,         // GameResponse::Data::onSaveGameDataCheckPoint
        Preferences,        // GamePrefs::Save
        Count
    };
    static const char* SaveStepName(SaveStep step);

    // Replaces the action of one step (none empties it).
    void SetSaveStep(SaveStep step, std::function<void()> action);
    bool HasSaveStep(SaveStep step) const;

    // The full save; public.
    void SaveData();
    bool isSaving() const { return m_IsSaving; }

    void OnAfterSavePaintedData(AfterSavePaintedDataArgs& args);
    void OnExitPaint(ExitPaintArgs& args);

protected:
    void OnInit() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void InstallDefaultSteps();
    static void WritePlayerSave();
    void RunPlayerSave();

    bool m_IsSaving = false;
    bool m_savedSinceLastResume = false;
    std::array<std::function<void()>, static_cast<size_t>(SaveStep::Count)> m_steps;
};

}  // namespace Tintwork::FD
