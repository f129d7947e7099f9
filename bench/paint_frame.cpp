// One frame of the painting view while the player drags: the input step, the pan-and-zoom
// update, the late step, the label matrix written for the moved picture and the submission of
// the picture and its labels, on a 2040 x 2040 picture with 400 number labels, drawn on the
// 648 x 1152 screen. CPU time of the main thread; the software GPU's own threads are not
// counted, it is drained outside the timing after every frame. Target under 4 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "../tests/support/PlaybackPicture.h"
#include "data/DataManager.h"
#include "engine/core/Application.h"
#include "engine/files/Paths.h"
#include "engine/input/Input.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/UiTemplates.h"
#include "paint/labels/NumberController.h"
#include "paint/painting/PaintController.h"
#include "paint/painting/PaintSceneBuilder.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void BM_PaintingFrameWhileDragging(benchmark::State& state) {
    engine::Application::ResetForTests();
    engine::Application::SetScreenSize(648, 1152);
    engine::GraphicsDevice::InitHeadless(648, 1152);
    engine::Input::Reset();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "hueberry-bench-paint-frame";
    std::filesystem::remove_all(folder);
    engine::Paths::SetPersistentDataPath(folder);
    Tintwork::FD::DataManager::CheckAndCreateFolder();
    engine::UiTemplates::Register();
    Tintwork::PaintController* painter = Tintwork::PaintSceneBuilder::CreatePictureObject();
    Tintwork::PaintSceneBuilder::AddViewComponents(painter);
    Tintwork::NumberController* labels = Tintwork::NumberController::CreateInScene();
    // 20 x 20 areas of 102 pixels: a 2040 x 2040 picture, one label per area.
    auto picture = testing_support::MakeBoardPicture(20, 20, 102, true, "bench_frame");
    bool ready = false;
    painter->Show();
    painter->StartPaintAnalysed(picture, "bench_frame", [&] { ready = true; });
    for (int i = 0; i < 600 && !ready; ++i) {
        engine::Application::Frame(kDt);
    }
    engine::Application::Frame(kDt);
    if (!ready || labels->items().size() != 400) {
        state.SkipWithError("the picture did not open with 400 labels");
        engine::Application::ResetForTests();
        return;
    }
    // Zoomed in (so the pan limits leave room), then a drag back and forth over the middle
    // of the screen: the picture and with it the label matrix change every frame.
    const engine::Vector2 centre{324, 576};
    engine::Input::InjectPointerMove(centre);
    engine::Input::InjectWheel(4.0f);
    for (int i = 0; i < 30; ++i) {
        engine::Application::Frame(kDt);
    }
    engine::Input::InjectPointerDown(centre);
    engine::Application::Frame(kDt);
    engine::GraphicsDevice::Finish();
    int moved = 0;
    int frame = 0;
    for (auto _ : state) {
        const float step = (frame / 10) % 2 == 0 ? 8.0f : -8.0f;
        ++frame;
        const engine::Vector3 before = painter->transform()->position();
        engine::Input::InjectPointerMove(centre +
                                         engine::Vector2{step * static_cast<float>(frame % 10), 0});
        engine::Application::Frame(kDt);
        state.PauseTiming();
        moved += painter->transform()->position() != before ? 1 : 0;
        engine::GraphicsDevice::Finish();
        state.ResumeTiming();
    }
    if (moved * 2 < frame) {
        state.SkipWithError("the drag did not move the picture");
    }
    state.counters["moved"] = moved;
    engine::Input::InjectPointerUp(centre);
    engine::Application::Frame(kDt);
    state.counters["labels"] = static_cast<double>(labels->items().size());
    engine::Input::Reset();
    engine::Application::ResetForTests();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PaintingFrameWhileDragging)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace
