/*
 * Owns the game's data proxies, connects them to each other and loads them in a fixed order. The
 * configuration loads first, because other proxies read its tables through callbacks set up in the
 * constructor; the remaining slots then follow the order of a table, one after another. Optional
 * proxies have to be installed before loading starts. Loading runs as a coroutine that holds the
 * manager weakly and checks it again after waiting. The manager also provides the default line art
 * preparer for picture analysis and withdraws it when destroyed.
 */
#include "DataManager.h"

#include <unordered_set>

#include "data/cache/CachedLineArtPreparer.h"
#include "data/cache/TextureCache.h"
#include "data/player/PlayerSaveConfigView.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "game/common/FileUtil.h"
#include "game/common/PathDefine.h"
#include "paint/analysis/TextureProcessTask.h"

namespace Tintwork::FD {

// The callbacks capture this and ask the configuration proxy when they are called, so they see its
// current data and not the state at construction.
DataManager::DataManager()
    : m_ConfigProxy(std::make_unique<ConfigProxy>()),
      m_GlobalDataProxy(std::make_unique<GlobalDataProxy>(
          [this]() -> const TotalConfigData* { return &m_ConfigProxy->configData(); })),
      m_PlayerDataProxy(std::make_unique<PlayerDataProxy>()),
      m_SpeGlDataProxy(std::make_unique<SpeGlDataProxy>()) {
    PlayerDataServices services;
    services.today = [this] { return m_ConfigProxy->currentDateTime(); };
    services.configuredPictureIds = [this]() -> std::optional<std::unordered_set<std::string>> {
        // No value means that the tables are not known yet. An empty set would instead say that no
        // picture is configured at all.
        if (!m_ConfigProxy->AreTablesChosen()) {
            return std::nullopt;
        }
        // Daily pictures are saved works too: the daily table counts as well as the picture table.
        return ConfiguredPictureIds(m_ConfigProxy->configData());
    };
    m_PlayerDataProxy->SetServices(std::move(services));
    // Picture downloads are decided and checked by the manifest records the configuration
    // proxy keeps.
    m_Manifest = std::make_shared<PicManifestRecords>([this] {
        PicManifestRecords::Records records;
        Game::ConfigMD5Info* net = nullptr;
        m_ConfigProxy->GetConfigMD5Infos(records.local, net);
        records.net = net;
        return records;
    });
}

DataManager::~DataManager() {
    // The default preparer is a plain pointer to an object this manager owns, so it must not
    // outlive the manager. The comparison leaves a preparer alone that someone else has installed
    // since.
    if (TextureProcessTask::DefaultPreparer() == m_lineArtPreparer.get()) {
        TextureProcessTask::SetDefaultPreparer(nullptr);
    }
}

// The four built-in proxies have members of their own; other slots give null until something is
// installed. Count is only the number of slots and must not reach the array index.
DataProxy* DataManager::GetProxy(Slot slot) const {
    switch (slot) {
        case Slot::GlobalData:
            return m_GlobalDataProxy.get();
        case Slot::PlayerData:
            return m_PlayerDataProxy.get();
        case Slot::SpeGlData:
            return m_SpeGlDataProxy.get();
        case Slot::Config:
            return m_ConfigProxy.get();
        case Slot::Count:
            return nullptr;
        default:
            return m_installed[static_cast<size_t>(slot)].get();
    }
}

// Refuses a null proxy, a slot already filled (the built-in four always are) and any call after
// LoadData, whose pass might already be beyond that slot. A refused proxy is destroyed, as
// ownership came in with the argument.
bool DataManager::InstallProxy(Slot slot, std::unique_ptr<DataProxy> proxy) {
    if (!proxy || slot == Slot::Count || m_loadStarted || GetProxy(slot) != nullptr) {
        return false;
    }
    m_installed[static_cast<size_t>(slot)] = std::move(proxy);
    return true;
}

void DataManager::OnInit() {
    // The language table would be prepared here first, so texts show before loading; this
    // build has no language proxy yet.
    m_PlayerDataProxy->Init();
    m_SpeGlDataProxy->Init();
    CheckAndCreateFolder();
    gameObject()->SetPersistent(true);
    InstallLineArtPreparer();
}

void DataManager::InstallLineArtPreparer() {
    // The preparer's callback may be called when the manager is gone, hence the weak reference.
    engine::WeakRef<DataManager> self(this);
    m_lineArtPreparer = std::make_unique<CachedLineArtPreparer>(
        [self](const std::string& picNameID, CachedLineArtPreparer::Answer answer) {
            DataManager* manager = self.Get();
            if (manager == nullptr) {
                // Answers even without a manager, so the caller is not left waiting for a picture.
                answer(nullptr);
                return;
            }
            manager->LoadPicture(picNameID, PicTextureType::NoPaint_High, LoadPriority::Top, false,
                                 answer);
        },
        [](const ITextureCache& entry, bool instant) {
            Cache()->ReleaseTexture(entry.GetPicNameID(), entry.GetPicTextureType(), instant);
        });
    TextureProcessTask::SetDefaultPreparer(m_lineArtPreparer.get());
}

// Needs no instance: the benchmarks call it directly once the data path is set.
void DataManager::CheckAndCreateFolder() {
    for (const std::string& folder : Game::PathDefine::AllFolders()) {
        Game::FileUtil::CreateDirectoryIfNeed(folder);
        // A save or download killed mid-write leaves its temporary file beside the target;
        // nothing else ever removes it.
        if (const int removed = engine::Files::RemoveStaleTemporariesIn(folder); removed > 0) {
            engine::Log::Info("DataManager: removed " + std::to_string(removed) +
                              " leftover temporary file(s) in " + folder);
        }
    }
}

// The row order is the load order. A negative progress value reports nothing, and the others rise
// from 0.87, above the 0.8 where the configuration ends, so the bar never runs backwards.
const std::array<DataManager::Row, 13>& DataManager::Rows() {
    static const std::array<Row, 13> rows = {{
        {Slot::GuidePicConfig, -1.0f},
        {Slot::UITheamData, 0.87f},
        {Slot::RandomConfig, 0.88f},
        {Slot::DailyTaskData, 0.89f},
        {Slot::PlayerData, 0.9f},
        {Slot::SpeGlData, 0.92f},
        {Slot::GlobalData, 0.922f},
        {Slot::Theme, 0.93f},
        {Slot::Packs, 0.94f},
        {Slot::PicData, 0.952f},
        {Slot::DailyData, 0.96f},
        {Slot::CoverData, 0.98f},
        {Slot::Language, 0.99f},
    }};
    return rows;
}

void DataManager::LoadData(std::function<void(float)> onProgress) {
    // Loading happens once per manager. A second call returns at once and its callback is never
    // used.
    if (m_loadStarted) {
        return;
    }
    m_loadStarted = true;
    StartJob(_DoLoadData(engine::WeakRef<DataManager>(this), std::move(onProgress)));
}

// Both parameters are taken by value, so they live in the coroutine's frame across the waits.
engine::Routine DataManager::_DoLoadData(engine::WeakRef<DataManager> self,
                                         std::function<void(float)> onProgress) {
    engine::Log::Info("------------------- 开始加载数据--------------------");
    auto report = [&onProgress](float value) {
        if (onProgress) {
            onProgress(value);
        }
    };

    ConfigProxy* config = self->m_ConfigProxy.get();
    // Maps the configuration's own progress to the first 80 percent: 0.5 there is reported as 0.4.
    // Set before Load so that no early report is lost.
    config->onProgressCallback = [onProgress](float p) {
        if (onProgress) {
            onProgress(0.8f * p);
        }
    };
    config->Load();
    co_yield config->WaitUntilDone();
    co_yield nullptr;

    // The manager may have been destroyed during the wait, and the config pointer with it, so this
    // check comes before either is used.
    if (!self) {
        co_return;
    }
    // Otherwise a later load of the configuration would report values up to 0.8 again.
    config->onProgressCallback = nullptr;
    const auto& rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!self) {
            co_return;
        }
        if (rows[i].progress >= 0) {
            report(rows[i].progress);
        }
        // A slot without a proxy is passed over, though its progress has already been reported.
        if (DataProxy* proxy = self->GetProxy(rows[i].slot)) {
            proxy->Load();
            co_yield proxy->WaitUntilDone();
        }
        if (i + 1 < rows.size()) {
            co_yield nullptr;
        }
    }
    if (!self) {
        co_return;
    }
    report(1.0f);
    engine::Log::Info("------------------- 数据加载完毕 --------------------");
    // Set after the final report, so a callback that receives 1.0 still finds the manager not
    // done.
    self->m_IsDone = true;
}

}  // namespace Tintwork::FD
