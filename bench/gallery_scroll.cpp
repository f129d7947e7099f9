// One frame of the gallery while it scrolls: a served configuration of 20 categories of 8
// pictures each (20 rows of thumbnails), every thumbnail with a texture of its own, the list
// moved by 37 canvas units a frame up and down its length, laid out, batched and drawn through
// the headless device. Counters: the canvas's draw calls of the last frame, the distinct
// thumbnail textures on screen in it, and their difference (the budget is 10); heap
// allocations per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "AllocationCount.h"
#include "data/DataManager.h"
#include "data/cache/DataCacheManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiTemplates.h"
#include "game/common/PathDefine.h"
#include "game/common/PlayerSaveData.h"
#include "game/root/GameDataSetup.h"
#include "paint/thumbs/TextureLoadAgentManager.h"
#include "runtime/JsonHelper.h"
#include "ui/framework/UILook.h"
#include "ui/framework/UIManager.h"
#include "ui/home/HomeTemplates.h"
#include "ui/home/Panel_Gallery.h"
#include "ui/home/Panel_MainView.h"
#include "ui/home/PictureList.h"

namespace {

using namespace Tintwork;

// Builds a synthetic picture configuration in memory, loads it through the data manager, opens the
// home window and times frames while the gallery's content is moved by hand. The thumbnail backend
// is replaced and the data loaded before the window opens, so its rows and texture requests meet
// both. After each timed frame the visible textures are worked out from the layout and compared
// with the canvas's draw calls. The managers used here are process-wide, so a run starts with a
// reset, and a completed run ends by putting the backend and the paths back.
constexpr int kRows = 20;
constexpr int kPicturesPerRow = 8;

void Frame() {
    engine::Application::Frame(1.0f / 60.0f);
}

// Returns the configuration as JSON text with a "Global" and a "Picture" table. Picture ids run on
// across the categories: row 0 holds 1 to 8, row 1 holds 9 to 16, and the last row ends at 160.
// Within a row c_order falls from 8 to 1.
std::string Config() {
    nlohmann::json doc;
    std::string classes;
    nlohmann::json pics = nlohmann::json::array();
    int id = 1;
    for (int r = 0; r < kRows; ++r) {
        const std::string cls = "Category" + std::to_string(r);
        classes += (r > 0 ? "," : "") + cls;
        for (int i = 0; i < kPicturesPerRow; ++i, ++id) {
            pics.push_back({{"c_id", id},
                            {"c_name", "pic_" + std::to_string(id)},
                            {"c_class", cls},
                            {"c_valid_type", "date"},
                            {"c_valid_date", "2026-01-01"},
                            {"c_order", kPicturesPerRow - i},
                            {"c_local", 1}});
        }
    }
    // The record with c_id 1 carries the comma-joined category names. They must be spelled exactly
    // as in the pictures' c_class, which is why both come from the same cls string.
    doc["Global"] = nlohmann::json::array(
        {{{"c_id", 0}, {"c_data", "20"}}, {{"c_id", 1}, {"c_data", classes}}});
    doc["Picture"] = pics;
    return doc.dump();
}

// Every thumbnail load answers at once with a small texture of its own.
void AnswerThumbnails() {
    TextureLoadBackend backend;
    backend.load = [](const std::string& id, PicTextureType type, FD::LoadPriority, bool,
                      TextureLoadBackend::Done done) {
        // A repeated request for the same id and type gets the cached entry instead of a second
        // texture, so scrolling back over a row does not inflate the number of distinct textures.
        if (auto cached = DataCacheManager::Instance()->GetTextureCache(id, type)) {
            // Both paths retain the entry once before handing it to done, so the receiver gets a
            // reference of its own whether the texture was cached or new.
            cached->Retain();
            done(cached);
            return;
        }
        engine::Texture2D* tex = engine::Texture2D::Create(64, 64);
        std::vector<engine::Color32> px(64 * 64);
        // Two ids may hash to the same byte and look alike; that does no harm, because textures
        // are counted by address and not by colour.
        const auto h = static_cast<uint8_t>(std::hash<std::string>{}(id));
        for (size_t i = 0; i < px.size(); ++i) {
            // Row and column are scaled by 4 so that 0 to 63 becomes 0 to 252 and still fits a
            // byte. Pixel 130 is row 2, column 2, and gets 8 in both channels.
            px[i] = {h, static_cast<uint8_t>(i / 64 * 4), static_cast<uint8_t>(i % 64 * 4), 255};
        }
        tex->SetPixels32(px);
        tex->Apply(false);
        auto entry = DataCacheManager::Instance()->CacheTexture(id, type, tex, true);
        entry->Retain();
        done(entry);
    };
    // Loads finish inside the load call itself, so there is nothing pending to abort.
    backend.abortLowLoading = [](const std::string&, PicTextureType) {};
    TextureLoadAgentManager::Instance().SetBackend(std::move(backend));
}

bool LoadData(const std::filesystem::path& dir) {
    // The paths come first: the folder list and the save file path below are asked for with the
    // temporary folder already in place.
    engine::Paths::SetPackagePath(HUEBERRY_DEFAULT_RESOURCES_DIR);
    engine::Paths::SetPersistentDataPath(dir.string());
    engine::PlayerPrefs::UseFolder(dir.string());
    for (const auto& folder : Game::PathDefine::AllFolders()) {
        std::filesystem::create_directories(folder);
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before LoadData on the manager can read it.
    std::ofstream(*FD::PlayerDataProxy::SaveFilePath())
        << *JsonUtil::JsonHelper::ToJson(PlayerSaveData());
    FD::DataManager* manager = FD::DataManager::Instance();
    FD::ConfigProxyServices s;
    const std::string config = Config();
    // The text is captured by value because the service can be called after this function's local
    // variables are gone.
    s.builtInConfigText = [config]() -> std::optional<std::string> { return config; };
    s.isNetworkReachable = [] { return false; };
    s.isNewUser = [] { return false; };
    // A fixed clock keeps runs comparable. 1798545600 is 20816 whole days plus 43200 seconds, so
    // noon UTC, on a day after the pictures' c_valid_date.
    const auto noon = std::chrono::system_clock::time_point(std::chrono::seconds(1798545600));
    s.getTime = [noon](std::function<void(std::chrono::system_clock::time_point)> cb, int) {
        cb(noon);
    };
    s.startTimeRefresh = [](float) {};
    s.latestTime = [noon] { return noon; };
    manager->configProxy()->SetServices(s);
    GameDataSetup::InstallProxies(*manager);
    manager->LoadData(nullptr);
    // Loading advances with the frames, so they are pumped here, 120 at most (two seconds of game
    // time); after that the caller learns of the failure from isDone.
    for (int i = 0; i < 120 && !manager->isDone(); ++i) {
        Frame();
    }
    return manager->isDone();
}

// The distinct textures of the thumbnails whose rectangle reaches into the screen.
int ThumbnailTexturesOnScreen(Panel_Gallery* gallery) {
    // Keyed by address, so a texture shown by several images counts once.
    std::set<const engine::Texture*> seen;
    const float h = Panel_Gallery::CanvasHeight();
    const float contentY = gallery->scrollView->content()->anchoredPosition().y;
    for (const auto& ref : gallery->rows()) {
        engine::RectTransform* rt = ref->rectTransform();
        // Heights run downwards as negative numbers, and the content's offset lifts the rows. With
        // a canvas 1000 high, a row at -1500 and an offset of 700, top is -800: inside the range 0
        // to -1000, so the row counts even if its lower part is cut off.
        const float top = rt->anchoredPosition().y + contentY;
        if (top - rt->size().y > 0 || top < -h) {
            continue;
        }
        Game::UI::CircleView* strip = ref->circleView.Get();
        // A row without a strip adds nothing; the null test in the loop condition skips it.
        for (int i = 0; strip != nullptr && i < strip->childCount(); ++i) {
            engine::RectTransform* cell = strip->ChildAt(i);
            // The same test sideways, with the strip's own scroll offset: a cell at 700 in a strip
            // scrolled by -150 lies at 550 and is visible in a viewport 600 wide.
            const float x = cell->anchoredPosition().x + strip->content()->anchoredPosition().x;
            if (x > strip->viewportWidth() || x + cell->width() < 0) {
                continue;
            }
            for (auto* raw : cell->gameObject()->GetComponentsInChildren<engine::UIRawImage>()) {
                if (raw->gameObject()->activeInHierarchy() && raw->texture() != nullptr) {
                    seen.insert(raw->texture());
                }
            }
        }
    }
    return static_cast<int>(seen.size());
}

void BM_GalleryFrameWhileScrolling20Rows(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "hueberry_bench_gallery_scroll";
    // The library may call this function several times with growing iteration counts, so each call
    // clears what an earlier one left on disk.
    std::filesystem::remove_all(dir);
    engine::LogCapture quiet;
    engine::Application::ResetForTests();
    engine::Application::SetScreenSize(648, 1152);
    engine::GraphicsDevice::InitHeadless(648, 1152);
    engine::EventSystem::Reset();
    engine::EventSystem::Install();
    engine::UiTemplates::Register();
    Game::UI::UILook::Register();
    HomeTemplates::Register();
    Game::UI::UIManager::Instance();
    Frame();
    AnswerThumbnails();
    if (!LoadData(dir)) {
        state.SkipWithError("the data did not load");
        return;
    }
    Panel_MainView* home = Game::UI::UIManager::Instance()->ShowWindow<Panel_MainView>(false);
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    Panel_Gallery* gallery = home->panel_Gallery();
    // Checked before measuring, since counters taken from fewer rows would look good and mean
    // nothing.
    if (gallery == nullptr || static_cast<int>(gallery->rows().size()) != kRows) {
        state.SkipWithError("the gallery does not have its 20 rows");
        return;
    }
    engine::RectTransform* content = gallery->scrollView->content();
    const float range = content->size().y - Panel_Gallery::CanvasHeight();
    float y = 0;
    float step = 37;
    int textures = 0;
    int drawCalls = 0;
    // Starts far below any expected difference, so the first frame replaces it.
    int worstOver = -1000;
    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        y += step;
        // Turning round undoes the overshoot and takes one step back. With a range of 1000, 990
        // becomes 1027, the step becomes -37 and y ends at 953.
        if (y > range || y < 0) {
            step = -step;
            y += 2 * step;
        }
        content->SetAnchoredPosition({content->anchoredPosition().x, y});
        // The allocation count brackets just the frame and Finish; moving the content is timed but
        // not counted.
        const long long before = bench_support::Allocations();
        Frame();
        engine::GraphicsDevice::Finish();
        allocations += bench_support::Allocations() - before;
        ++frames;
        // Counting textures walks the rows and allocates a set, so it is kept out of the time.
        state.PauseTiming();
        textures = ThumbnailTexturesOnScreen(gallery);
        drawCalls = engine::Canvas::lastFrameStats().drawCalls;
        worstOver = std::max(worstOver, drawCalls - textures);
        state.ResumeTiming();
    }
    // The plain counters describe the last frame, while worstDrawCallsOverTextures covers all the
    // measured frames.
    state.counters["drawCalls"] = drawCalls;
    state.counters["batches"] = engine::Canvas::lastFrameStats().batches;
    state.counters["graphics"] = engine::Canvas::lastFrameStats().graphics;
    state.counters["canvasGroups"] = engine::Canvas::lastFrameStats().groups;
    state.counters["thumbTextures"] = textures;
    state.counters["worstDrawCallsOverTextures"] = worstOver;
    state.counters["allocsPerFrame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max(1LL, frames));
    // The application is reset while the backend and the paths are still in place; the folder is
    // deleted last, once the paths no longer point to it.
    engine::Application::ResetForTests();
    TextureLoadAgentManager::Instance().ResetBackend();
    engine::PlayerPrefs::UseFolder({});
    engine::Paths::SetPersistentDataPath({});
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GalleryFrameWhileScrolling20Rows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
