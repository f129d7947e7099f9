// The desktop mux of a full replay video: 121 replay frames of 512 x 512 (a picture coloured in
// cell by cell, as the replay records it) and the 16 packed ending frames, decoded, converted
// and encoded as H.264 into an MP4 file. Target under 2 s.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/codec/Jpeg.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "platform/VideoMuxer.h"

namespace {

namespace fs = std::filesystem;

// Line art of 16 x 16 cells with a texture inside each; the first `painted` cells coloured.
std::vector<uint8_t> ReplayFrame(int painted) {
    constexpr int kSize = 512, kCell = 32;
    std::vector<uint8_t> rgb(static_cast<size_t>(kSize) * kSize * 3);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // 512 / 32 gives 16 cells per row and 256 in all. The pixel at x = 100, y = 70 is in
            // cell 2 * 16 + 3 = 35.
            const int cell = (y / kCell) * 16 + x / kCell;
            // Besides the two-pixel cell borders, slanted strokes two pixels wide repeat every 97
            // pixels along a row, so the cells are not flat colour for the encoders.
            const bool line = x % kCell < 2 || y % kCell < 2 || (x + 2 * y) % 97 < 2;
            uint8_t r = 250, g = 248, b = 245;
            if (line) {
                r = g = b = 30;
            } else if (cell < painted * 256 / 120) {
                // The 256 cells are spread over 120 steps: frame 0 has none coloured, frame 60 has
                // 60 * 256 / 120 = 128 and frame 120 has all. Each channel stays within 60 to 249
                // and so fits a byte; cell 10 gets red 60 + 530 % 190 = 210.
                r = static_cast<uint8_t>(60 + (cell * 53) % 190);
                g = static_cast<uint8_t>(60 + (cell * 97) % 190);
                b = static_cast<uint8_t>(60 + (cell * 31) % 190);
            }
            uint8_t* p = &rgb[(static_cast<size_t>(y) * kSize + x) * 3];
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
    }
    return rgb;
}

void BM_MuxReplayVideo121(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "hueberry-bench-video";
    fs::remove_all(folder);
    const fs::path frames = folder / "_VFCache";
    const fs::path ending = folder / "_VFE";
    fs::create_directories(frames);
    fs::create_directories(ending);
    // Both ends count: the untouched picture and 120 steps of colouring make 121 frames.
    for (int i = 0; i <= 120; ++i) {
        auto jpeg =
            engine::JpegCodec::Encode(ReplayFrame(i), 512, 512, engine::JpegPixelFormat::RGB24, 75);
        char name[16];
        std::snprintf(name, sizeof(name), "%05d.jpg", i);
        if (!jpeg || !engine::Files::WriteAtomic(frames / name, *jpeg)) {
            state.SkipWithError("cannot write the frames");
            return;
        }
    }
    for (int i = 0; i < 16; ++i) {
        char source[32], target[32];
        // The packed frames are numbered from 1 and the copies from 0, so 00001.bytes becomes
        // VF1_00000.jpg.
        std::snprintf(source, sizeof(source), "%05d.bytes", i + 1);
        std::snprintf(target, sizeof(target), "VF1_%05d.jpg", i);
        fs::copy_file(engine::Paths::PackagePath() / "VideoEndingFrames" / source, ending / target,
                      fs::copy_options::overwrite_existing);
    }
    SDK::VideoMuxRequest request;
    request.framesFolder = frames;
    // Unlike the two input folders, _VideoCache is not created here; the muxer has to do that
    // itself.
    request.outputPath = folder / "_VideoCache" / "bench.mp4";
    request.fps = 16;
    request.settings.endingImageFolder = ending.string() + "/";
    // Must match the prefix of the copied ending frames above.
    request.settings.endingImageNamePrefix = "VF1_";
    int written = 0;
    for (auto _ : state) {
        const SDK::VideoMuxResult result = SDK::VideoMuxer::Mux(request, nullptr);
        if (!result.ok) {
            state.SkipWithError(result.error.c_str());
            break;
        }
        written = result.framesWritten;
    }
    state.counters["frames"] = written;
    // With an error code, a missing output file after a failed mux does not throw here.
    std::error_code ec;
    state.counters["mp4_kB"] = static_cast<double>(fs::file_size(request.outputPath, ec)) / 1024.0;
    state.SetLabel(SDK::VideoMuxer::EncoderName());
    fs::remove_all(folder);
}
// Repeats the mux until at least three seconds have been measured, as a single run is long and
// would give few samples.
BENCHMARK(BM_MuxReplayVideo121)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
