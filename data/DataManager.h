#pragma once
// The one owner of the game's data proxies. It creates them, prepares those that must work
// before loading starts, creates the app's storage folders, and at start-up loads every proxy
// one after another in dependency order, reporting one overall progress from 0 to 1:
//
//   configuration 0 .. 0.8 (0.8 times its own progress), then, each followed by one frame but
//   the last: guide pictures (no report), interface themes 0.87, random tables 0.88, daily
//   tasks 0.89, player save 0.9, pencil wallet 0.92, global settings 0.922, themes 0.93,
//   packs 0.94, catalogue 0.952, calendar 0.96, covers 0.98, language 0.99; then 1 and done.
//
// The configuration comes first because it chooses the tables every later proxy reads. A slot
// whose proxy is not part of this build loads nothing; its progress value is still reported at
// its place, so the sequence the loading window sees does not depend on what is built.
#include <array>
#include <functional>
#include <memory>

#include "data/ConfigProxy.h"
#include "data/DataProxy.h"
#include "data/GlobalDataProxy.h"
#include "data/PlayerDataProxy.h"
#include "data/SpeGlDataProxy.h"
#include "runtime/SceneSingleton.h"

namespace Tintwork::FD {

class DataManager : public Game::SceneSingleton<DataManager> {
public:
    // Every proxy slot, in declared order.
    enum class Slot {
        GlobalData,
        Theme,
        PicData,
        DailyData,
        CoverData,
        PlayerData,
        SpeGlData,
        Language,
        Packs,
        Config,
        DailyTaskData,
        RandomConfig,
        GuidePicConfig,
        UITheamData,
        Count
    };

    DataManager();
    ~DataManager() override;

    GlobalDataProxy* globalDataProxy() const { return m_GlobalDataProxy.get(); }
    PlayerDataProxy* playerDataProxy() const { return m_PlayerDataProxy.get(); }
    SpeGlDataProxy* speGlDataProxy() const { return m_SpeGlDataProxy.get(); }
    ConfigProxy* configProxy() const { return m_ConfigProxy.get(); }
    bool isDone() const { return m_IsDone; }

    // The proxy in a slot, or none when that kind is not part of this build.
    DataProxy* GetProxy(Slot slot) const;
    // Fills an empty slot with a proxy of a kind this class does not create itself; false (the
    // proxy dropped) when the slot is taken or loading has started.
    bool InstallProxy(Slot slot, std::unique_ptr<DataProxy> proxy);

    // Starts the start-up load; its first step (up to the configuration's first wait) runs
    // inside the call. onProgress may be empty. A second call does nothing.
    void LoadData(std::function<void(float)> onProgress);

    // Creates every storage folder that is missing, in table order.
    static void CheckAndCreateFolder();

protected:
    void OnInit() override;

private:
    struct Row {
        Slot slot;
        float progress;  // < 0: no report before the load
    };
    static const std::array<Row, 13>& Rows();
    static engine::Routine _DoLoadData(engine::WeakRef<DataManager> self,
                                       std::function<void(float)> onProgress);

    std::unique_ptr<ConfigProxy> m_ConfigProxy;
    std::unique_ptr<GlobalDataProxy> m_GlobalDataProxy;
    std::unique_ptr<PlayerDataProxy> m_PlayerDataProxy;
    std::unique_ptr<SpeGlDataProxy> m_SpeGlDataProxy;
    std::array<std::unique_ptr<DataProxy>, static_cast<size_t>(Slot::Count)> m_installed;
    bool m_IsDone = false;
    bool m_loadStarted = false;
};

}  // namespace Tintwork::FD
