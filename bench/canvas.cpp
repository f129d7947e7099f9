// One frame of an interface canvas: 500 sliced images in a grid of panels and 200 text labels
// over them, batched and drawn through the headless device. BM_Canvas500Images200TextsFrame
// re-lays it out every frame (the parent's size changes, so every element moves; the meshes,
// whose rectangles keep their size, are not built again); BM_Canvas500Images200TextsStillFrame
// draws it unchanged, so its batches are kept from the frame before. Counters: draw calls,
// graphics, groups drawn from kept batches, heap allocations per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "AllocationCount.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace {

struct Scene500 {
    engine::RectTransform* root = nullptr;
    Scene500() {
        engine::Application::ResetForTests();
        engine::Application::SetScreenSize(648, 1152);
        engine::GraphicsDevice::InitHeadless(648, 1152);
        engine::Texture2D* atlas = engine::Texture2D::Create(64, 64);
        auto panel = engine::Sprite::Create(atlas, {0, 0, 32, 32}, {0.5f, 0.5f}, {8, 8, 8, 8});
        auto icon = engine::Sprite::Create(atlas, {32, 0, 32, 32});
        auto* canvasGo = engine::GameObject::Create("Canvas");
        auto* canvas = canvasGo->AddComponent<engine::Canvas>();
        auto* scaler = canvasGo->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({720, 1280});
        (void)canvas;
        auto* rootGo = engine::GameObject::Create("Content");
        root = rootGo->AddComponent<engine::RectTransform>();
        root->SetParent(canvasGo->transform(), false);
        root->StretchOverParent();
        for (int i = 0; i < 500; ++i) {
            auto* go = engine::GameObject::Create("Item");
            auto* rt = go->AddComponent<engine::RectTransform>();
            rt->SetParent(root, false);
            // 20 columns x 25 rows, anchored to fractions of the content so layout moves them.
            const float fx = (i % 20 + 0.5f) / 20.0f, fy = (i / 20 + 0.5f) / 25.0f;
            rt->SetAnchors({fx, fy}, {fx, fy});
            rt->SetSizeDelta({30, 40});
            auto* img = go->AddComponent<engine::UIImage>();
            img->SetSprite(i % 2 ? icon : panel);
            img->SetType(i % 2 ? engine::UIImage::Type::Simple : engine::UIImage::Type::Sliced);
        }
        // Number labels on every other cell of the first 400, like a level grid.
        for (int i = 0; i < 200; ++i) {
            auto* go = engine::GameObject::Create("Label");
            auto* rt = go->AddComponent<engine::RectTransform>();
            rt->SetParent(root, false);
            const int cell = i * 2;
            const float fx = (cell % 20 + 0.5f) / 20.0f, fy = (cell / 20 + 0.5f) / 25.0f;
            rt->SetAnchors({fx, fy}, {fx, fy});
            rt->SetSizeDelta({34, 24});
            auto* text = go->AddComponent<engine::UIText>();
            text->SetText(i % 10 == 0 ? "<b>" + std::to_string(i) + "</b>" : std::to_string(i));
            text->SetFontSize(14);
            text->SetAlignment(engine::TextAnchor::MiddleCenter);
            text->SetColor(engine::Color(0.2f, 0.1f, 0.4f));
        }
    }
};

void RunFrames(benchmark::State& state, bool move) {
    Scene500 scene;
    int tick = 0;
    engine::Application::Frame(1.0f / 60.0f);  // the first frame builds every mesh
    const long long before = bench_support::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        if (move) {
            scene.root->SetOffsetMax({static_cast<float>(tick++ % 2), 0});  // re-layout
        }
        engine::Application::Frame(1.0f / 60.0f);
        engine::GraphicsDevice::Finish();
        ++frames;
    }
    const engine::CanvasFrameStats stats = engine::Canvas::lastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["graphics"] = stats.graphics;
    state.counters["keptGroups"] = stats.keptGroups;
    state.counters["allocsPerFrame"] = static_cast<double>(bench_support::Allocations() - before) /
                                       static_cast<double>(std::max(1LL, frames));
}

void BM_Canvas500Images200TextsFrame(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_Canvas500Images200TextsFrame)->Unit(benchmark::kMillisecond);

void BM_Canvas500Images200TextsStillFrame(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_Canvas500Images200TextsStillFrame)->Unit(benchmark::kMillisecond);

}  // namespace
