#pragma once
// The player save: loads the one PlayerSaveData record at start-up, keeps a copy of the last
// good save in the preferences store, keeps the record up to date from the painting events,
// answers the data facade, holds the six player settings and writes the save file when asked.
//
// Loading, in order of preference: the file "/PlayerSave/user.player"; the copy under
// "__PlayerSaveData"; a new save. A file that exists but cannot be read is copied aside
// ("user.player.unreadable-<date>") before anything may replace it; until that copy exists the
// proxy refuses to write. Pictures the configuration in use does not list are hidden from the
// lists, never deleted: the configuration may be a fallback, the player's work outlives it.
//
// What the proxy needs of the catalogue, the native bridge, the game clock and the painting's
// runtime data comes in through PlayerDataServices; a service left empty gives the neutral
// answer its comment names.
#include "data/config/DateTime.h"
#include "data/proxies/DataProxy.h"
#include "engine/core/Event.h"
#include "game/common/GamePrefs.h"
#include "game/common/PlayerSaveData.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace Tintwork {
class IPaintRuntimeData;
struct SavePaintedDataArgs;
}  // namespace Tintwork

namespace Tintwork::FD {

struct PlayerDataServices {
    // The app version of the native bridge; empty without.
    std::function<std::string()> appVersion;
    // Today at 00:00 by the game's clock; the device's local date without.
    std::function<DateTime()> today;
    // Every picture id of the configuration in use (pictures and daily pictures); without it,
    // or when it answers none, no picture is hidden.
    std::function<std::optional<std::unordered_set<std::string>>()> configuredPictureIds;
    // The class name of a picture the catalogue, the daily calendar or the seasonal event
    // knows; none for an unknown id (which the save then does not record).
    std::function<std::optional<std::string>(const std::string&)> pictureClassName;
    // A picture's class and extra classes, for the class-picture tasks; none without.
    std::function<std::vector<std::string>(const std::string&)> pictureClasses;
    // The painting's total progress (0..1) from its runtime data; without it a new entry
    // starts at 0 and an existing one keeps its value.
    std::function<float(const IPaintRuntimeData*)> paintProgress;
    // A player setting was changed (analytics).
    std::function<void(PlayerSettingType, bool)> settingChanged;
};

class PlayerDataProxy : public DataProxy {
public:
    static constexpr const char* kPlayerSaveDataBackupKey = "__PlayerSaveData";
    static constexpr const char* kSaveFileName = "user";

    PlayerDataProxy() = default;

    void SetServices(PlayerDataServices services) { m_services = std::move(services); }

    // Subscribes to the painting and daily-task events until the proxy is destroyed, and to
    // the first data-ready event of the run, which checks the task day once.
    void Init();
    // Loads the save (finishes inside the call) and sets the done flag.
    void Load() override;
    // Writes the record to the save file; false, with an error line, when nothing was
    // written. There is no background writer: both forms write at once.
    bool WriteToFile(bool asyncWrite);

    PlayerSaveData* saveData() { return m_SaveData ? &*m_SaveData : nullptr; }
    // How the last load found the save.
    enum class LoadSource { None, File, Backup, NewSave };
    LoadSource loadSource() const { return m_loadSource; }

    // ---- the player's pictures -----------------------------------------------------------
    // The pictures the lists show, newest first (hidden ones left out); valid until the list
    // changes.
    std::vector<MyPictureInfo*> GetAllMyPic();
    MyPictureInfo* GetOneOfMyPic(const std::string& name);
    bool IsPictureHasPainted(const std::string& picNameID) const;
    bool IsPictureHasFinished(const std::string& picNameID) const;
    void DeletePicSaveData(const std::string& picNameID);
    // Pictures kept on the device that the configuration in use does not list.
    std::vector<std::string> GetHiddenPictureIds() const;

    void AddPlayDaysPicture(const std::string& picNameId, const std::string& picClassName);
    std::optional<std::string> GetPlayDaysPictureUnLockDate(const std::string& picName) const;
    void AddOrSetPlayDaysPictureUnLockDate(const std::string& picNameId,
                                           const std::string& picClassName, const DateTime& time);

    // ---- events and seasonal items -------------------------------------------------------
    bool IsEventIdHasCollected(const std::string& eventId) const;
    std::optional<std::vector<std::string>> GetAllCollectedEventIds() const;
    std::optional<std::vector<std::string>> GetAllCollectedEventPicIDs() const;
    std::vector<std::string>* GetAllChristmasCollections();
    bool IsChristmasCollectionsHasGet(const std::string& collectionName) const;
    const std::vector<std::string>* GetChristmasCollections(
        const std::string& christmasConfigID) const;
    bool IsChristmasEventHasGet(const std::string& christmasConfigID) const;
    // Records a seasonal day as unlocked (its entry in the seasonal record) and saves at once;
    // false, changing nothing, for an empty id, a day already recorded or no save.
    bool RecordChristmasUnlock(const std::string& christmasConfigID);
    // Adds the event with its reward pictures to the collected events and saves at once;
    // false, changing nothing, for an empty id, an event already collected or no save.
    bool CollectEvent(const std::string& eventId, const std::vector<std::string>& picNameIDs);

    // ---- counters ------------------------------------------------------------------------
    int HintCount() const;
    void HintCount(int value);
    int PopVideoCount() const;
    void PopVideoCount(int value);
    int ADCatCount() const;
    void ADCatCount(int value);

    // ---- daily tasks ---------------------------------------------------------------------
    PlayerMissionData* missionData();
    const SalePictureInfo* GetSalePicture(const std::string& picName) const;

    // ---- settings ------------------------------------------------------------------------
    static const char* GetPlayerSettingSaveKey(PlayerSettingType type);
    static bool GetPlayerSettingDefaultStatus(PlayerSettingType type);
    bool GetPlayerSetting(PlayerSettingType type) const;
    void SetPlayerSetting(PlayerSettingType type, bool status);

    // The save file's path; none when the persistent folder cannot give one.
    static std::optional<std::string> SaveFilePath();

private:
    void _DoLoad();
    std::optional<PlayerSaveData> ReadSaveFile(const std::string& path);
    bool KeepUnreadableAside();
    void HidePicturesMissingFromConfiguration();
    void OnSavePaintedData(const SavePaintedDataArgs& args);
    void OnDataInitFinish();
    void WriteCollected();
    DateTime Today() const;
    std::string AppVersion() const;

    PlayerDataServices m_services;
    std::optional<PlayerSaveData> m_SaveData;
    LoadSource m_loadSource = LoadSource::None;
    // The path of an unreadable save file not yet copied aside.
    std::optional<std::string> m_unreadablePending;
    engine::HandlerId m_dataReadyHandler = 0;
};

}  // namespace Tintwork::FD
