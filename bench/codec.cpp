// Encode costs of the two picture formats the game writes: the painted image as PNG (1024 px
// square, RGBA) and frames for the replay export as JPEG (RGB at quality 75).
#include "engine/codec/Jpeg.h"
#include "engine/codec/Png.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// A painted-looking picture: flat regions with hard edges and a few gradients, which is what
// the painted images hold (pure noise or pure flat colour would both mislead).
std::vector<uint8_t> PaintedPixels(int size, int channels) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * channels);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int region = ((x / 37) * 7 + (y / 53) * 3) % 11;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * channels];
            p[0] = static_cast<uint8_t>(region * 23);
            p[1] = static_cast<uint8_t>(region % 3 == 0 ? x & 0xFF : region * 40);
            p[2] = static_cast<uint8_t>(region % 4 == 0 ? y & 0xFF : 255 - region * 20);
            if (channels == 4) {
                p[3] = (x + y) % 97 == 0 ? 0 : 255;  // line art gaps
            }
        }
    }
    return pixels;
}

void BM_PngEncode1024Rgba(benchmark::State& state) {
    const std::vector<uint8_t> pixels = PaintedPixels(1024, 4);
    size_t bytes = 0;
    for (auto _ : state) {
        auto png = engine::PngCodec::Encode(pixels, 1024, 1024);
        bytes = png ? png->size() : 0;
        benchmark::DoNotOptimize(png);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngEncode1024Rgba)->Unit(benchmark::kMillisecond);

void BM_JpegEncode512RgbQ75(benchmark::State& state) {
    const std::vector<uint8_t> pixels = PaintedPixels(512, 3);
    size_t bytes = 0;
    for (auto _ : state) {
        auto jpeg = engine::JpegCodec::Encode(pixels, 512, 512, engine::JpegPixelFormat::RGB24, 75);
        bytes = jpeg ? jpeg->size() : 0;
        benchmark::DoNotOptimize(jpeg);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_JpegEncode512RgbQ75)->Unit(benchmark::kMillisecond);

}  // namespace
