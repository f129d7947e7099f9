// Picture analysis on a synthetic 2048x2048 picture of 400 areas (a 20x20 grid of cells with
// 2-pixel lines): the worker part of the metadata-mode analysis with one and two fill threads,
// and the parse of its picture data file.
//
// The worker part includes the finder's poll waits (workers poll every 80 ms when idle, the
// analysis every 30 ms), as a real analysis does.

#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/Log.h"
#include "paint/file/ImageDataParser.h"
#include "paint/analysis/TextureProcessTask.h"
#include "paint/analysis/TextureRoomFinder.h"

namespace {

using namespace Tintwork;

constexpr int kSide = 2048;
constexpr int kCells = 20;

struct Synthetic {
    std::shared_ptr<ImageData> data;
    std::vector<uint8_t> lineFactors;
};

const Synthetic& Picture() {
    static const Synthetic picture = [] {
        Synthetic s;
        s.lineFactors.assign(static_cast<size_t>(kSide) * kSide, 0);
        const int cell = kSide / kCells;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (x % cell < 2 || y % cell < 2) {
                    s.lineFactors[x + y * kSide] = 255;
                }
            }
        }
        s.data = std::make_shared<ImageData>();
        ImageMetaData& meta = s.data->metaData;
        meta.lineFactorDiff = 127;
        meta.size = kSide;
        std::mt19937 random(7);
        for (int cy = 0; cy < kCells; ++cy) {
            for (int cx = 0; cx < kCells; ++cx) {
                RoomData r;
                r.id = cx + cy * kCells;
                r.valid = 1;
                r.px = cx * cell + cell / 2;
                r.py = cy * cell + cell / 2;
                r.pr = cell / 2 - 2;
                const int palette = static_cast<int>(random() % 16);
                r.R = 40 + palette * 12;
                r.G = 200 - palette * 8;
                r.B = (palette * 53) % 256;
                meta.roomDatas.push_back(r);
            }
        }
        // The parser does not decode images; blocks of typical encoded sizes stand in.
        s.data->imageBytes.resize(512 * 1024);
        s.data->imageIconBytes.resize(40 * 1024);
        for (auto& b : s.data->imageBytes) {
            b = static_cast<uint8_t>(random());
        }
        for (auto& b : s.data->imageIconBytes) {
            b = static_cast<uint8_t>(random());
        }
        return s;
    }();
    return picture;
}

void BM_AnalysisWorker(benchmark::State& state) {
    engine::Log::SetFilter(engine::LogType::Error);
    const Synthetic& picture = Picture();
    TextureRoomFinder finder(static_cast<int>(state.range(0)));
    size_t rooms = 0;
    for (auto _ : state) {
        auto task = std::make_shared<TextureProcessTask>(picture.data, "bench",
                                                         RoomGroupSortType::LargestAreaFirst);
        task->SetRoomFinder(&finder);
        LineArtPreparation prepared;
        prepared.ok = true;
        prepared.width = kSide;
        prepared.height = kSide;
        prepared.line8BitRawDatas = picture.lineFactors;
        task->SetPreparedInput(std::move(prepared));
        task->Run();
        task->OnFinish(0.0f);
        auto result = task->GetResult();
        rooms = result ? result->rooms.size() : 0;
        benchmark::DoNotOptimize(result);
        task->Dispose();
    }
    state.counters["areas"] = static_cast<double>(rooms);
    engine::Log::SetFilter(engine::LogType::Log);
}
BENCHMARK(BM_AnalysisWorker)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParsePictureFile(benchmark::State& state) {
    const std::vector<uint8_t> bytes =
        state.range(0) ? ImageDataParser::ToImageDataBytesAndEncode(*Picture().data, 0x6B)
                       : ImageDataParser::ToImageDataBytes(*Picture().data);
    for (auto _ : state) {
        auto data = ImageDataParser::ToImageData(bytes);
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParsePictureFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
