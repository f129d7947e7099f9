// Texture upload and render-texture read-back through the headless GL device.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace {

void RequireDevice(benchmark::State& state) {
    if (!engine::GraphicsDevice::InitHeadless(64, 64)) {
        state.SkipWithError("no EGL surfaceless device");
    }
}

// A whole 2048 x 2048 RGBA texture uploaded (the paint-buffer path), without mipmaps.
void BM_UploadRgba2048(benchmark::State& state) {
    RequireDevice(state);
    engine::Texture2D* tex =
        engine::Texture2D::Create(2048, 2048, engine::TextureFormat::RGBA32, false, "bench");
    auto raw = tex->GetRawTextureData();
    for (size_t i = 0; i < raw.size(); ++i) {
        // The pattern is i * 31 modulo 256 and repeats every 256 bytes; index 10, for example,
        // gives 310 - 256 = 54.
        raw[i] = static_cast<uint8_t>(i * 31);
    }
    for (auto _ : state) {
        // One changed byte per round keeps the contents different from those of the upload before.
        raw[0]++;
        tex->Apply(false);
        // Waits for the GPU inside the timed part; without it the loop could measure only the
        // queueing of the upload.
        engine::GraphicsDevice::Finish();
    }
    // The cast comes first so that the whole product is computed in 64 bits. One round counts 16
    // MiB, and 128 rounds would already pass the range of a 32-bit int.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2048 * 2048 * 4);
    engine::DestroyImmediate(tex);
}
BENCHMARK(BM_UploadRgba2048)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 1024 x 1024 render texture read back into a CPU texture.
void BM_ReadBack1024(benchmark::State& state) {
    RequireDevice(state);
    engine::RenderTexture* rt = engine::RenderTexture::Create(1024, 1024);
    engine::Texture2D* dest =
        engine::Texture2D::Create(1024, 1024, engine::TextureFormat::RGBA32, false, "bench");
    // Both the clear and ReadPixels work on the active target, so it is set before the loop and
    // released before the target is destroyed.
    engine::RenderTexture::SetActive(rt);
    for (auto _ : state) {
        // Gives the GPU fresh work on the target each round, which the read-back has to wait for;
        // the time covers both.
        engine::GL::Clear(true, true, engine::Color(0.2f, 0.4f, 0.6f, 1));
        dest->ReadPixels(engine::Rect(0, 0, 1024, 1024), 0, 0);
        benchmark::DoNotOptimize(dest->GetRawTextureData().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1024 * 1024 * 4);
    engine::RenderTexture::SetActive(nullptr);
    engine::DestroyImmediate(dest);
    engine::DestroyImmediate(rt);
}
BENCHMARK(BM_ReadBack1024)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
