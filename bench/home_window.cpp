// From the start-up screen's end to the home window's first frame with its thumbnails shown:
// the data are loaded (packaged configuration, offline, a player save with five pictures),
// then the timer runs from showing the home window until the first frame in which every
// thumbnail of the gallery rows on screen has its texture (made from the packaged pictures on
// a warm disk cache). Manual time, one home window per iteration.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "data/DataManager.h"
#include "data/config/DataExtension.h"
#include "data/proxies/PicDataProxy.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTemplates.h"
#include "game/common/DataHelper.h"
#include "game/common/PathDefine.h"
#include "game/common/PlayerSaveData.h"
#include "runtime/JsonHelper.h"
#include "ui/framework/UILook.h"
#include "ui/framework/UIManager.h"
#include "ui/home/CommonPictureItem.h"
#include "ui/home/HomeTemplates.h"
#include "ui/home/Panel_Gallery.h"
#include "ui/home/Panel_MainView.h"
#include "ui/home/PictureItem.h"
#include "ui/home/PictureList.h"

namespace {

using namespace Tintwork;

void Frame() {
    engine::Application::Frame(1.0f / 60.0f);
}

// The data manager over the packaged configuration with a save of five pictures.
bool LoadData(const std::filesystem::path& dir) {
    engine::Paths::SetPackagePath(HUEBERRY_DEFAULT_RESOURCES_DIR);
    engine::Paths::SetPersistentDataPath(dir.string());
    engine::PlayerPrefs::UseFolder(dir.string());
    for (const auto& folder : Game::PathDefine::AllFolders()) {
        std::filesystem::create_directories(folder);
    }
    PlayerSaveData save;
    int64_t when = 1700000000;
    for (const char* id : {"animal_01", "flower_02", "place_01", "pattern_01", "animal_03"}) {
        MyPictureInfo info;
        info.picNameID = id;
        info.picClassName = "Animals";
        info.paintProgress = 0.4f;
        info.timestamp = std::to_string(when++);
        save.myPictures->push_back(info);
    }
    std::ofstream(*FD::PlayerDataProxy::SaveFilePath()) << *JsonUtil::JsonHelper::ToJson(save);
    FD::DataManager* manager = FD::DataManager::Instance();
    FD::ConfigProxyServices s;
    s.isNetworkReachable = [] { return false; };
    s.isNewUser = [] { return false; };
    s.getTime = [](std::function<void(std::chrono::system_clock::time_point)> cb, int) {
        cb(std::chrono::system_clock::now());
    };
    s.startTimeRefresh = [](float) {};
    s.latestTime = [] { return std::chrono::system_clock::now(); };
    manager->configProxy()->SetServices(s);
    FD::PicDataSources sources;
    FD::ConfigProxy* config = manager->configProxy();
    sources.config = [config]() -> const TotalConfigData* { return &config->configData(); };
    sources.globals = manager->globalDataProxy();
    sources.player = manager->playerDataProxy();
    sources.wallet = manager->speGlDataProxy();
    manager->InstallProxy(FD::DataManager::Slot::PicData,
                          std::make_unique<FD::PicDataProxy>(sources));
    // As start-up does: the data manager finds picture records through the catalogue.
    manager->SetPicDataLookup(
        [](const std::string& id) -> const IPicData* { return DataHelper::GetPicData(id).get(); });
    manager->LoadData(nullptr);
    for (int i = 0; i < 120 && !manager->isDone(); ++i) {
        Frame();
    }
    return manager->isDone();
}

// Every cell of the rows that reach into the screen shows its picture.
bool ThumbnailsShown(Panel_Gallery* gallery) {
    const float screen = static_cast<float>(engine::Application::screenHeight());
    int rows = 0;
    for (const auto& ref : gallery->rows()) {
        auto* row = dynamic_cast<CommonPictureList*>(ref.Get());
        if (row == nullptr) {
            continue;
        }
        if (-row->rectTransform()->anchoredPosition().y > screen) {
            break;
        }
        ++rows;
        for (const auto& cell : row->items()) {
            if (cell && cell->picItem() != nullptr && cell->picItem()->IsLoading()) {
                return false;
            }
        }
    }
    return rows > 0;
}

void BM_HomeWindowFirstFrameWithThumbnails(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "hueberry_bench_home_window";
    std::filesystem::remove_all(dir);
    engine::LogCapture quiet;
    for (auto _ : state) {
        engine::Application::ResetForTests();
        engine::Application::SetScreenSize(648, 1152);
        engine::GraphicsDevice::InitHeadless(648, 1152);
        engine::EventSystem::Reset();
        engine::EventSystem::Install();
        engine::UiTemplates::Register();
        Game::UI::UILook::Register();
        HomeTemplates::Register();
        FD::DataExtensionContext context;
        context.today = [] { return std::optional<DateTime>(DateTime::Make(2026, 12, 29)); };
        FD::DataExtension::SetContext(context);
        Game::UI::UIManager::Instance();
        Frame();
        if (!LoadData(dir)) {
            state.SkipWithError("the data did not load");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        Panel_MainView* home = Game::UI::UIManager::Instance()->ShowWindow<Panel_MainView>(false);
        Frame();
        bool shown = false;
        for (int i = 0; i < 2000 && !(shown = ThumbnailsShown(home->panel_Gallery())); ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            Frame();
        }
        const auto end = std::chrono::steady_clock::now();
        if (!shown) {
            state.SkipWithError("the thumbnails never arrived");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        FD::DataExtension::ClearContext();
    }
    engine::Application::ResetForTests();
    engine::PlayerPrefs::UseFolder({});
    engine::Paths::SetPersistentDataPath({});
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HomeWindowFirstFrameWithThumbnails)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
