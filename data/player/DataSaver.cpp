/*
 * Runs the game's save through a table of callable steps, m_steps, indexed by the SaveStep enum.
 * OnInit fills the default entries and subscribes to the paint events. SaveData walks the table in
 * enum order, so that order is the write order, while the two paint handlers run the PlayerSave
 * entry alone. m_IsSaving stops a nested full save, and the player save that an after-save event
 * would add during one.
 */
#include "DataSaver.h"

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "game/common/GamePrefs.h"
#include "game/common/GameResponse.h"
#include "game/common/GameResponseArgs.h"

namespace Tintwork::FD {

const char* DataSaver::SaveStepName(SaveStep step) {
    switch (step) {
        case SaveStep::PaintInProgress:
            return "PaintInProgress";
        case SaveStep::PendingFileWrites:
            return "PendingFileWrites";
        case SaveStep::PlayerSave:
            return "PlayerSave";
        case SaveStep::ConfigMD5Record:
            return "ConfigMD5Record";
        case SaveStep::PictureStates:
            return "PictureStates";
        case SaveStep::LibraryState:
            return "LibraryState";
        case SaveStep::CheckPoint:
            return "CheckPoint";
        case SaveStep::Preferences:
            return "Preferences";
        case SaveStep::Count:
            break;
    }
    return "";
}

void DataSaver::OnInit() {
    gameObject()->SetPersistent(true);
    InstallDefaultSteps();
    // Bound to this component, so the handlers go with it.
    GameResponse::Paint::onAfterSavePaintedData.AddWeak(this, &DataSaver::OnAfterSavePaintedData);
    GameResponse::Paint::onExitPaint.AddWeak(this, &DataSaver::OnExitPaint);
}

void DataSaver::InstallDefaultSteps() {
    SetSaveStep(SaveStep::PlayerSave, &DataSaver::WritePlayerSave);
    SetSaveStep(SaveStep::ConfigMD5Record, [] {
        // The lookup can give null, and a save can come before the tables are chosen; the record
        // is then left as it stands.
        DataManager* data = DataManager::InstanceNotAutoCreate();
        if (data != nullptr && data->configProxy() != nullptr &&
            data->configProxy()->AreTablesChosen()) {
            data->configProxy()->WriteToFile();
        }
    });
    SetSaveStep(SaveStep::CheckPoint, [] {
        auto& event = GameResponse::Data::onSaveGameDataCheckPoint;
        if (event.HasListeners()) {
            SaveGameDataCheckPointArgs args;
            event.Raise(args);
        }
    });
    SetSaveStep(SaveStep::Preferences, [] { Game::GamePrefs::Save(); });
}

void DataSaver::SetSaveStep(SaveStep step, std::function<void()> action) {
    // Count equals the array's size, so as an index it would reach past the last entry.
    if (step == SaveStep::Count) {
        return;
    }
    m_steps[static_cast<size_t>(step)] = std::move(action);
}

bool DataSaver::HasSaveStep(SaveStep step) const {
    return step != SaveStep::Count && static_cast<bool>(m_steps[static_cast<size_t>(step)]);
}

void DataSaver::WritePlayerSave() {
    DataManager* data = DataManager::InstanceNotAutoCreate();
    if (data == nullptr || data->playerDataProxy() == nullptr ||
        data->playerDataProxy()->saveData() == nullptr) {
        return;  // nothing loaded yet: writing would replace the save with nothing
    }
    data->playerDataProxy()->WriteToFile(false);
}

void DataSaver::SaveData() {
    // A step that leads back here, for example through an event it raises, returns at once instead
    // of starting the table again.
    if (m_IsSaving) {
        return;
    }
    m_IsSaving = true;
    for (size_t i = 0; i < m_steps.size(); ++i) {
        if (!m_steps[i]) {
            continue;
        }
        // One step's failure must not keep the later ones (the preferences above all) from
        // running.
        try {
            m_steps[i]();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("DataSaver: SaveData(): the step ") +
                               SaveStepName(static_cast<SaveStep>(i)) + " failed: " + e.what());
        }
    }
    m_IsSaving = false;
}

void DataSaver::OnApplicationPause(bool paused) {
    if (!paused) {
        // Play has resumed and the state can change again, so a quit without a further pause has
        // to save.
        m_savedSinceLastResume = false;
        return;
    }
    SaveData();
    m_savedSinceLastResume = true;
}

void DataSaver::OnApplicationQuit() {
    // Quitting normally delivers a pause first; save here only when it did not.
    if (!m_savedSinceLastResume) {
        SaveData();
        m_savedSinceLastResume = true;
    }
}

void DataSaver::RunPlayerSave() {
    // Goes through the table, so an action replaced by SetSaveStep applies here too, and an
    // emptied entry does nothing.
    if (const auto& step = m_steps[static_cast<size_t>(SaveStep::PlayerSave)]) {
        step();
    }
}

void DataSaver::OnAfterSavePaintedData(AfterSavePaintedDataArgs&) {
    // In a full save PlayerSave comes after PaintInProgress and writes the new painting state
    // anyway, so a write here would be a second one.
    if (!m_IsSaving) {
        RunPlayerSave();
    }
}

void DataSaver::OnExitPaint(ExitPaintArgs& args) {
    if (args.isPainted) {
        RunPlayerSave();
    }
}

}  // namespace Tintwork::FD
