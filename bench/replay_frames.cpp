// The video frames of a 400-step replay as the video flow asks for them: 512 x 512 JPEGs over at
// most 120 frames, from the replay's start to the end of its recording (every frame stepped,
// every image encoded and written). Target under 1.5 s.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "../tests/support/PlaybackPicture.h"
#include "data/DataManager.h"
#include "engine/core/Application.h"
#include "engine/files/Paths.h"
#include "engine/render/GraphicsDevice.h"
#include "paint/painting/PaintController.h"
#include "paint/replay/PaintPlaybackController.h"
#include "paint/painting/PaintSceneBuilder.h"

namespace {

void BM_ReplayVideoFrames400(benchmark::State& state) {
    engine::Application::ResetForTests();
    engine::Application::SetScreenSize(648, 1152);
    engine::GraphicsDevice::InitHeadless(64, 64);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "hueberry-bench-replay";
    std::filesystem::remove_all(folder);
    engine::Paths::SetPersistentDataPath(folder);
    Tintwork::FD::DataManager::CheckAndCreateFolder();
    // A 1024 x 1024 board of 20 x 20 areas, every one painted.
    auto picture = testing_support::MakeBoardPicture(20, 20, 51, true, "bench_replay");
    // Written once the folders exist and before the picture is opened, so the record of all 400
    // painted areas is on disk when the painter and the replay need it.
    testing_support::WriteProgressRecord("bench_replay", testing_support::FirstIds(400));
    Tintwork::PaintController* painter = Tintwork::PaintSceneBuilder::CreatePictureObject();
    painter->StartPaintAnalysed(picture, "bench_replay", nullptr);
    Tintwork::PaintPlaybackController* pc = Tintwork::PaintPlaybackController::Instance();
    int images = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the replay back to its start, since the controller is a shared instance that keeps
        // its state between rounds.
        pc->BreakAndResetPlayback();
        bool ready = false;
        pc->StartPreprocess("bench_replay", std::make_shared<Tintwork::ImageData>(),
                            PaintPlaybackType::OnPaintFinish, [&](bool ok) { ready = ok; });
        // The flag is read without running a frame in between, so this relies on the callback
        // arriving before StartPreprocess returns.
        if (!ready) {
            state.SkipWithError("the replay was not prepared");
            break;
        }
        // -1 stands for a recording still running. Any count from onAllFinish, even 0, ends the
        // frame loop below.
        int allFinish = -1;
        Tintwork::PaintPlaybackRecordContextData order;
        order.width = 512;
        order.height = 512;
        // 400 steps over 120 frames come to 3.3 steps per frame on average.
        order.maxFrameCount = 120;
        order.onAllFinish = [&](int n) { allFinish = n; };
        state.ResumeTiming();
        pc->SetRecordFrameEnable(true);
        // The order has to be in place before Play starts the replay that is to be recorded.
        pc->frameRenderer().recordContextData = order;
        pc->Play(nullptr);
        // The limit keeps a replay that never finishes from hanging the benchmark; the 120
        // recorded frames have to fit into 200 application frames.
        for (int i = 0; i < 200 && allFinish < 0; ++i) {
            engine::Application::Frame(1.0f / 60.0f);
        }
        engine::GraphicsDevice::Finish();
        // Also catches the loop running out, because allFinish is then still -1.
        if (allFinish != 120) {
            state.SkipWithError("the recording did not end with 120 frames");
            break;
        }
        images = pc->frameRenderer().framesWritten();
    }
    state.counters["images"] = images;
    engine::Application::ResetForTests();
    std::filesystem::remove_all(folder);
}
// One iteration is one whole replay. The five repetitions each call the function again, with a new
// folder and a new picture, and only their statistics are printed.
BENCHMARK(BM_ReplayVideoFrames400)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
