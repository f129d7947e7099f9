/*
 * Wires the data layer together at start-up: creates the proxies whose slots in the data manager
 * are still empty, and gives the player data, the saver and the seasonal content the functions
 * they call back. Themes, packs, covers and the catalogue need one another, so they are handed one
 * shared component that looks up the wanted proxy at each call. A question asked before its proxy
 * is installed therefore gets an empty answer instead of failing, which makes the order of
 * creation matter. The save steps and the seasonal link find the manager through its singleton and
 * do nothing without it.
 */
#include "game/root/GameDataSetup.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "data/cache/FileWriter.h"
#include "data/config/DataExtension.h"
#include "data/dynamic/DynamicDataManager.h"
#include "data/player/DataSaver.h"
#include "data/player/PlayerSaveConfigView.h"
#include "data/proxies/ChristmasDataProxy.h"
#include "data/proxies/CoverDataProxy.h"
#include "data/proxies/DailyDataProxy.h"
#include "data/proxies/DailyTaskDataProxy.h"
#include "data/proxies/FeaturePictureCatalogue.h"
#include "data/proxies/GuidePicConfigProxy.h"
#include "data/proxies/IPicCatalogue.h"
#include "data/proxies/LanguageProxy.h"
#include "data/proxies/PacksProxy.h"
#include "data/proxies/PicCollectionSource.h"
#include "data/proxies/PicDataProxy.h"
#include "data/proxies/RandomConfigProxy.h"
#include "data/proxies/ThemeProxy.h"
#include "data/proxies/UITheamDataProxy.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/common/DataHelper.h"
#include "game/common/GlobalData.h"
#include "paint/painting/PaintController.h"
#include "paint/painting/RuntimeRoom.h"
#include "platform/DeepLinkManager.h"
#include "platform/SDKManager.h"
#include "platform/StatisticsHelper.h"

namespace Tintwork {

namespace {

using FD::DataManager;
using Slot = DataManager::Slot;

// Gives null for a null manager, an empty slot or a proxy of another type, so callers need a
// single test for all three.
template <class ProxyT>
ProxyT* ProxyIn(const DataManager* manager, Slot slot) {
    return manager != nullptr ? dynamic_cast<ProxyT*>(manager->GetProxy(slot)) : nullptr;
}

// Turns name and picture-list pairs into collection records in the same order. The argument is
// taken by value so that its texts and lists can be moved out rather than copied.
std::vector<FD::PicCollectionInfo> ToCollections(
    std::vector<std::pair<std::string, std::vector<std::string>>> infos) {
    std::vector<FD::PicCollectionInfo> out;
    out.reserve(infos.size());
    // The binding must stay a non-const reference: with const, the moves below would silently
    // become copies.
    for (auto& [name, pics] : infos) {
        out.push_back(FD::PicCollectionInfo{std::move(name), std::move(pics)});
    }
    return out;
}

// The views the proxies have of each other. Each one finds its proxy in the data manager at
// every call, so it answers neutrally once that proxy is gone.
class CatalogueViews final : public engine::Component,
                             public FD::IPicCatalogue,
                             public FD::IFeaturePictureCatalogue,
                             public FD::IThemePicSource,
                             public FD::IPackPicSource {
public:
    // Until this runs the manager pointer is null and the queries give their empty answers.
    // Binding again merely replaces the pointer.
    void Bind(DataManager* manager) { m_manager = manager; }

    // ---- the catalogue, as the covers, themes and packs see it -------------------------
    std::shared_ptr<PictureData> GetPicData(const std::string& picNameID) const override {
        // Without a catalogue the answer is null, just as a count is 0 and a list is empty, so a
        // caller cannot tell "not installed yet" from "nothing found".
        FD::PicDataProxy* pics = Pics();
        return pics != nullptr ? pics->GetPicData(picNameID) : nullptr;
    }
    int GetTotalPicCount(bool includeEventPic) const override {
        FD::PicDataProxy* pics = Pics();
        return pics != nullptr ? pics->GetTotalPicCount(includeEventPic) : 0;
    }
    std::vector<std::shared_ptr<PictureData>> GetPicDatas(
        const std::string& className) const override {
        FD::PicDataProxy* pics = Pics();
        return pics != nullptr ? pics->GetPicDatas(className)
                               : std::vector<std::shared_ptr<PictureData>>{};
    }
    bool IsPictureHasNewFlag(const PictureData& picture) const override {
        FD::PicDataProxy* pics = Pics();
        // Only the id is passed on; the other fields of the given record play no part in the
        // answer.
        return pics != nullptr && pics->IsPicHasNewFlag(picture.nameID);
    }

    // ---- the catalogue, as the feature list sees it -------------------------------------
    std::vector<std::shared_ptr<PictureData>> GetPicDatas(const std::string& className) override {
        // The two interfaces declare this method once const and once not. The cast selects the
        // const version above; a plain call would pick this same overload again and recurse
        // without end.
        return static_cast<const CatalogueViews*>(this)->GetPicDatas(className);
    }
    std::shared_ptr<PictureData> GetPicData(const std::string& picNameID) override {
        // Needs the same cast as the list getter above, for the same reason.
        return static_cast<const CatalogueViews*>(this)->GetPicData(picNameID);
    }
    std::vector<std::shared_ptr<PictureData>> GetUnFinishedPicDatas(
        const std::string& className) override {
        FD::PicDataProxy* pics = Pics();
        return pics != nullptr ? pics->GetUnFinishedPicDatas(className)
                               : std::vector<std::shared_ptr<PictureData>>{};
    }
    // Finished state comes from the player data, not from the catalogue, so this works even while
    // the catalogue slot is empty.
    bool IsPictureHasFinished(const std::string& picNameID) override {
        FD::PlayerDataProxy* player = m_manager != nullptr ? m_manager->playerDataProxy() : nullptr;
        return player != nullptr && player->IsPictureHasFinished(picNameID);
    }
    // Copies the ids in the order the player data lists its pictures, so the result does not
    // depend on the entries staying where they are.
    std::vector<std::string> GetMyPictureIds() override {
        std::vector<std::string> ids;
        if (FD::PlayerDataProxy* player =
                m_manager != nullptr ? m_manager->playerDataProxy() : nullptr) {
            for (const MyPictureInfo* info : player->GetAllMyPic()) {
                ids.push_back(info->picNameID);
            }
        }
        return ids;
    }
    // A status reported while there is no catalogue is dropped, not kept for later.
    void SetPicClassLoadStatus(bool isLoaded, const std::string& className) override {
        if (FD::PicDataProxy* pics = Pics()) {
            pics->SetPicClassLoadStatus(isLoaded, className);
        }
    }

    // ---- themes and packs, as the catalogue sees them ------------------------------------
    std::vector<FD::PicCollectionInfo> GetAllThemeInfo() const override {
        FD::ThemeProxy* themes = Themes();
        return themes != nullptr ? ToCollections(themes->GetAllThemeInfo())
                                 : std::vector<FD::PicCollectionInfo>{};
    }
    bool IsThemeType(const std::string& name) const override {
        FD::ThemeProxy* themes = Themes();
        return themes != nullptr && themes->IsThemeType(name);
    }
    std::vector<int32_t> GetAllThemesId(bool needPay) const override {
        FD::ThemeProxy* themes = Themes();
        return themes != nullptr ? themes->GetAllThemesId(needPay) : std::vector<int32_t>{};
    }
    std::vector<PicData> GetThemePicData(int32_t id) const override {
        FD::ThemeProxy* themes = Themes();
        return themes != nullptr ? themes->GetThemePicData(id) : std::vector<PicData>{};
    }
    std::vector<FD::PicCollectionInfo> GetAllPacksInfo() const override {
        FD::PacksProxy* packs = Packs();
        return packs != nullptr ? ToCollections(packs->GetAllPacksInfo())
                                : std::vector<FD::PicCollectionInfo>{};
    }
    bool IsPackType(const std::string& name) const override {
        FD::PacksProxy* packs = Packs();
        return packs != nullptr && packs->IsPackType(name);
    }
    std::vector<int32_t> GetAllPacksId(bool needPay) const override {
        FD::PacksProxy* packs = Packs();
        return packs != nullptr ? packs->GetAllPacksId(needPay) : std::vector<int32_t>{};
    }
    std::vector<PicData> GetPackPicData(int32_t id) const override {
        FD::PacksProxy* packs = Packs();
        return packs != nullptr ? packs->GetPackPicData(id) : std::vector<PicData>{};
    }
    // Without a packs proxy the picture is dropped, so the packs must be installed before a
    // conversion is to count.
    void AddPicToConvertPack(const std::string& pic) override {
        if (FD::PacksProxy* packs = Packs()) {
            packs->AddPicToConvertPack(pic);
        }
    }

private:
    // The three lookups run anew at each call and their results are not stored. A stored pointer
    // would miss a proxy installed later and would dangle once its proxy was destroyed.
    FD::PicDataProxy* Pics() const { return ProxyIn<FD::PicDataProxy>(m_manager, Slot::PicData); }
    FD::ThemeProxy* Themes() const { return ProxyIn<FD::ThemeProxy>(m_manager, Slot::Theme); }
    FD::PacksProxy* Packs() const { return ProxyIn<FD::PacksProxy>(m_manager, Slot::Packs); }

    // Borrowed, not owned; null until Bind.
    DataManager* m_manager = nullptr;
};

// The picture record of a download: catalogue, else daily calendar, else seasonal event.
const IPicData* FindAnyPicture(const DataManager* manager, const std::string& picNameID) {
    // The order decides when an id occurs in more than one source: the first hit ends the search,
    // so a catalogue record hides a daily or seasonal one with the same id.
    if (auto* pics = ProxyIn<FD::PicDataProxy>(manager, Slot::PicData)) {
        if (auto pic = pics->GetPicData(picNameID)) {
            return pic.get();  // the catalogue keeps its records for the whole run
        }
    }
    if (auto* calendar = ProxyIn<FD::DailyDataProxy>(manager, Slot::DailyData)) {
        if (auto daily = calendar->GetDailyData(picNameID)) {
            return daily.get();
        }
    }
    // Asks for the manager without creating it, so a mere lookup does not bring the seasonal
    // content into being. With no manager the search ends in null.
    if (FD::DynamicDataManager* dynamic = FD::DynamicDataManager::InstanceNotAutoCreate()) {
        if (auto pic = dynamic->christmasDataProxy().GetChristmasPic(picNameID)) {
            return pic.get();
        }
    }
    return nullptr;
}

}  // namespace

// Slots that are already filled are left alone, so a second call keeps the existing proxies and
// only sets the context, wallet link, services and lookup again. The closures made here hold a
// plain pointer to the manager, which must outlive whatever keeps them.
void GameDataSetup::InstallProxies(DataManager& manager) {
    DataManager* dm = &manager;
    // Sits on the manager's own object, so a repeated call and ConnectDynamicContent get this same
    // component. The proxies below receive it as a bare pointer.
    auto* views = dm->gameObject()->GetOrAddComponent<CatalogueViews>();
    views->Bind(dm);

    // A function rather than a stored address: the config proxy is asked at each use, so proxies
    // created before the tables are chosen still reach the current ones later.
    auto tables = [dm]() -> const TotalConfigData* { return &dm->configProxy()->configData(); };
    auto today = [dm]() -> std::optional<DateTime> {
        // No date is given until the tables are chosen, so receivers must handle "none" during
        // early start-up.
        if (!dm->configProxy()->AreTablesChosen()) {
            return std::nullopt;
        }
        return dm->configProxy()->currentDateTime();
    };

    FD::DataExtensionContext context;
    context.today = today;
    context.activeDayCount = [] { return Game::GlobalData::activeDayCount(); };
    context.isPictureHasPainted = [dm](const std::string& picNameID) {
        return dm->playerDataProxy()->IsPictureHasPainted(picNameID);
    };
    // Set before the proxies below are created, so whatever their Init asks of the context already
    // has an answer.
    FD::DataExtension::SetContext(std::move(context));

    // Looks the proxy up when called, because the slot may still be empty at this point.
    auto language = [dm]() { return ProxyIn<FD::LanguageProxy>(dm, Slot::Language); };
    if (dm->GetProxy(Slot::Language) == nullptr) {
        FD::LanguageProxy::Sources sources;
        sources.tables = tables;
        auto proxy = std::make_unique<FD::LanguageProxy>(sources);
        // The built-in texts show before the start-up load has read the tables.
        proxy->Init();
        dm->InstallProxy(Slot::Language, std::move(proxy));
    }
    if (dm->GetProxy(Slot::GuidePicConfig) == nullptr) {
        dm->InstallProxy(Slot::GuidePicConfig, std::make_unique<FD::GuidePicConfigProxy>(tables));
    }
    if (dm->GetProxy(Slot::UITheamData) == nullptr) {
        FD::UITheamSources sources;
        // The closure returns by value, so each request gets a copy of the configured entry as it
        // is at that moment.
        sources.themes = [dm] { return dm->configProxy()->configData().UITheamDatas; };
        sources.today = today;
        sources.localize = [language](const std::string& key) {
            FD::LanguageProxy* texts = language();
            // Without a language proxy the key itself is shown in place of its text.
            return texts != nullptr ? texts->GetText(key) : key;
        };
        dm->InstallProxy(Slot::UITheamData, std::make_unique<FD::UITheamDataProxy>(sources));
    }
    if (dm->GetProxy(Slot::RandomConfig) == nullptr) {
        dm->InstallProxy(Slot::RandomConfig, std::make_unique<FD::RandomConfigProxy>(tables));
    }
    if (dm->GetProxy(Slot::DailyTaskData) == nullptr) {
        dm->InstallProxy(Slot::DailyTaskData, std::make_unique<FD::DailyTaskDataProxy>(tables));
    }
    if (dm->GetProxy(Slot::Theme) == nullptr) {
        auto proxy =
            std::make_unique<FD::ThemeProxy>(FD::ThemeProxy::Sources{tables, today, views});
        // Init runs before the proxy enters its slot. On a first run the catalogue slot is empty
        // too, so picture questions asked through the views during this Init get null, 0 or empty
        // lists.
        proxy->Init();
        dm->InstallProxy(Slot::Theme, std::move(proxy));
    }
    if (dm->GetProxy(Slot::Packs) == nullptr) {
        auto proxy =
            std::make_unique<FD::PacksProxy>(FD::PacksProxy::Sources{tables, today, views});
        // As with the themes, the catalogue does not exist yet on a first run, so Init cannot
        // count on picture records.
        proxy->Init();
        dm->InstallProxy(Slot::Packs, std::move(proxy));
    }
    // Comes after themes and packs on purpose: the catalogue reaches both through the views, and
    // if it were created first, its Init would see no themes and no packs.
    if (dm->GetProxy(Slot::PicData) == nullptr) {
        FD::PicDataSources sources;
        sources.config = tables;
        sources.today = [dm] { return dm->configProxy()->currentDateTime(); };
        // These three are taken from the manager once, at creation, unlike the closures around
        // them, which ask again at each call.
        sources.globals = dm->globalDataProxy();
        sources.player = dm->playerDataProxy();
        sources.wallet = dm->speGlDataProxy();
        sources.themes = views;
        sources.packs = views;
        // The picture a deep link names is asked for while the catalogue chooses what to show.
        sources.deepLinkPic = []() -> std::optional<std::string> {
            const std::string& pic = SDK::DeepLinkManager::Instance().GetDeepLinkPic();
            // An empty id becomes "none", so the catalogue is never asked to show a picture
            // without a name. The text is copied out of the link manager.
            return pic.empty() ? std::nullopt : std::optional<std::string>(pic);
        };
        auto proxy = std::make_unique<FD::PicDataProxy>(std::move(sources));
        proxy->Init();
        dm->InstallProxy(Slot::PicData, std::move(proxy));
    }
    if (dm->GetProxy(Slot::DailyData) == nullptr) {
        dm->InstallProxy(Slot::DailyData, std::make_unique<FD::DailyDataProxy>(tables));
    }
    if (dm->GetProxy(Slot::CoverData) == nullptr) {
        dm->InstallProxy(Slot::CoverData, std::make_unique<FD::CoverDataProxy>(tables, views));
    }

    // Pencil unlocks are checked and recorded by the catalogue.
    if (auto* pics = ProxyIn<FD::PicDataProxy>(dm, Slot::PicData)) {
        // The catalogue already received the wallet as a source; this closes the circle, which is
        // possible only once the catalogue exists. It stands outside the slot check so that a
        // catalogue installed earlier is linked as well.
        dm->speGlDataProxy()->SetCatalogue(pics);
    }

    FD::PlayerDataServices services;
    services.appVersion = [] {
        SDK::SDKManager* bridge = SDK::SDKManager::InstanceNotAutoCreate();
        // Without the bridge the version is an empty text.
        return bridge != nullptr ? bridge->GetAppVersion() : std::string();
    };
    services.today = [dm] { return dm->configProxy()->currentDateTime(); };
    services.configuredPictureIds = [dm]() -> std::optional<std::unordered_set<std::string>> {
        if (!dm->configProxy()->AreTablesChosen()) {
            // "None" keeps "tables not chosen yet" apart from an empty set, which would say that
            // no picture is configured and make each saved picture look unlisted.
            return std::nullopt;
        }
        return FD::ConfiguredPictureIds(dm->configProxy()->configData());
    };
    services.pictureClassName = [dm](const std::string& picNameID) -> std::optional<std::string> {
        if (const IPicData* pic = FindAnyPicture(dm, picNameID)) {
            return pic->GetClassName();
        }
        return std::nullopt;
    };
    // Main class first, then the extra ones, without removing duplicates: class "a" with extras
    // "b" and "c" gives a, b, c. Only the catalogue is searched, so a picture known solely to the
    // daily calendar or the seasonal event gives an empty list.
    services.pictureClasses = [dm](const std::string& picNameID) {
        std::vector<std::string> classes;
        if (auto* pics = ProxyIn<FD::PicDataProxy>(dm, Slot::PicData)) {
            if (auto pic = pics->GetPicData(picNameID)) {
                classes.push_back(pic->className);
                // The extra classes may be absent altogether, which differs from an empty list and
                // must be tested before the access.
                if (pic->extraClassNames) {
                    classes.insert(classes.end(), pic->extraClassNames->begin(),
                                   pic->extraClassNames->end());
                }
            }
        }
        return classes;
    };
    services.paintProgress = [](const IPaintRuntimeData* runtime) {
        // A picture without runtime data counts as not started, with progress 0.
        return runtime != nullptr ? runtime->CalculateTotalPaintProgress() : 0.0f;
    };
    services.settingChanged = [](FD::PlayerSettingType type, bool on) {
        StatisticsHelper::Send_PlayerSettingChanged(type, on);
    };
    dm->playerDataProxy()->SetServices(std::move(services));

    dm->SetPicDataLookup(
        [dm](const std::string& picNameID) { return FindAnyPicture(dm, picNameID); });
}

// Each step finds its target when it runs, not here, so the steps can be installed before their
// targets exist. The first three do nothing when the target is missing.
void GameDataSetup::InstallSaveSteps(FD::DataSaver& saver) {
    using Step = FD::DataSaver::SaveStep;
    saver.SetSaveStep(Step::PaintInProgress, [] {
        if (auto* controller = engine::Scene::FindObjectOfType<PaintController>(true)) {
            controller->CheckSave();
        }
    });
    saver.SetSaveStep(Step::PendingFileWrites, [] {
        if (FD::FileWriter* writer = FD::FileWriter::InstanceNotAutoCreate()) {
            writer->FlushWriteProcess(false);
        }
    });
    saver.SetSaveStep(Step::PictureStates, [] {
        // Goes through the singleton instead of a captured pointer: if the manager is already gone
        // when the save runs, the lookup yields null and the step is skipped.
        if (auto* pics =
                ProxyIn<FD::PicDataProxy>(DataManager::InstanceNotAutoCreate(), Slot::PicData)) {
            pics->WriteToFile();
        }
    });
    saver.SetSaveStep(Step::LibraryState, [] { StatisticsHelper::SaveLibraryState(); });
}

// Needs an existing data manager. A call made too early links nothing and is not repeated from
// here, so the caller must get the order right.
void GameDataSetup::ConnectDynamicContent(FD::DynamicDataManager& dynamic) {
    DataManager* dm = DataManager::InstanceNotAutoCreate();
    if (dm == nullptr) {
        return;
    }
    // Normally the component that InstallProxies bound. If this call comes first, the component is
    // added unbound and gives empty answers until InstallProxies binds it.
    dynamic.SetCatalogue(dm->gameObject()->GetOrAddComponent<CatalogueViews>());
    // A seasonal day unlocks once the player holds its keys: the items collected while
    // painting, as the player save keeps them.
    dynamic.christmasDataProxy().SetCollectionsSource(
        []() -> std::optional<std::vector<std::string>> {
            // Read again at each request, so items collected since the last one count. The list is
            // copied because the player data refills its own in place; a missing list becomes
            // "none", not an empty list.
            const std::vector<std::string>* all = DataHelper::player_GetAllChristmasCollections();
            return all != nullptr ? std::optional<std::vector<std::string>>(*all) : std::nullopt;
        });
}

}  // namespace Tintwork
