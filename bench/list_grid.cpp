// Scrolling a recycling grid of 5,000 picture thumbnails one screen per frame on the
// desktop window, with the canvas drawn through the headless device. Every frame recycles
// every line of the grid (the cards get new pictures and numbers). Also counts the heap
// allocations made per frame once the grid is warm.
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/framework/GridView.h"

namespace {
// Replaces the program's global operator new to count heap allocations, then times a two-column
// grid of recycled cards. GalleryGrid builds the canvas, the textures and the card template; the
// benchmark moves the content, runs a frame and finishes the device in one step function. That
// same step warms the grid up, can record allocation stacks, and is then measured, so the stages
// do identical work. The counter is shared by all threads, so the result includes allocations made
// outside the grid's own code.
std::atomic<long long> g_allocations{0};

// With HUEBERRY_BENCH_ALLOC_SITES set, the call stacks of the allocations of a few warm frames
// are kept (in fixed storage, so keeping them allocates nothing) and printed as module and
// offset, for addr2line: where the per-frame allocations come from.
constexpr int kSiteDepth = 12;
// Stacks beyond this number are dropped, not wrapped round, so the earliest ones are kept.
constexpr int kMaxSites = 2048;
void* g_sites[kMaxSites][kSiteDepth];
int g_siteDepths[kMaxSites];
// Counts attempts and can pass kMaxSites, so a reader has to clamp it before using it as a length.
std::atomic<int> g_siteCount{0};
std::atomic<bool> g_recordSites{false};
// Set while a stack is being taken: if backtrace allocates through operator new, the nested call
// returns at once instead of recursing. It is per thread, so one thread's recording does not
// suppress another's.
thread_local bool t_inRecord = false;

void RecordSite() {
    if (!g_recordSites.load(std::memory_order_relaxed) || t_inRecord) {
        return;
    }
    // The atomic increment gives each caller a slot of its own, so threads can record at the same
    // time without a lock.
    const int i = g_siteCount.fetch_add(1);
    if (i >= kMaxSites) {
        return;
    }
    t_inRecord = true;
    g_siteDepths[i] = backtrace(g_sites[i], kSiteDepth);
    t_inRecord = false;
}

void PrintSites() {
    const int n = std::min(g_siteCount.load(), kMaxSites);
    for (int i = 0; i < n; ++i) {
        std::fprintf(stderr, "site %d:", i);
        // Entries 0 and 1 are normally RecordSite and operator new themselves, so printing starts
        // with the code that allocated.
        for (int d = 2; d < g_siteDepths[i]; ++d) {
            Dl_info info{};
            // Subtracting the module's load address gives an offset that holds across runs: 0x5010
            // in a module loaded at 0x4000 prints as +0x1010. Addresses that belong to no known
            // module are left out.
            if (dladdr(g_sites[i][d], &info) != 0 && info.dli_fname) {
                std::fprintf(stderr, " %s+%#lx", info.dli_fname,
                             static_cast<unsigned long>(static_cast<char*>(g_sites[i][d]) -
                                                        static_cast<char*>(info.dli_fbase)));
            }
        }
        std::fprintf(stderr, "\n");
    }
}
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    RecordSite();
    // malloc may return null for a size of 0, which would look like a failure here, so at least
    // one byte is requested.
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
// Forwards to the single form, so an array is counted once.
void* operator new[](std::size_t size) {
    return operator new(size);
}
// The delete forms must match the new above: memory from malloc has to go back through free. The
// sized forms ignore the size, as free does not need it.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using engine::GameObject;
using engine::RectTransform;

// A card that the grid reuses for different indices. Its contents are set in OnRefreshData, so
// nothing about an earlier index may be kept between calls.
class BenchCard : public Game::UI::GridViewItem {
public:
    // Borrowed from GalleryGrid, which must outlive the cards; the vector must not be empty, as
    // its size is used as a divisor.
    std::vector<engine::Texture2D*>* pictures = nullptr;
    engine::UIRawImage* thumb = nullptr;
    engine::UIText* label = nullptr;
    void OnRefreshData(int index, const std::any& data) override {
        GridViewItem::OnRefreshData(index, data);
        // The children are looked up by name on the first refresh and kept, so later refreshes pay
        // just for the new picture and text.
        if (!thumb) {
            thumb = transform()->Find("Thumb")->gameObject()->GetComponent<engine::UIRawImage>();
            label = transform()->Find("Label")->gameObject()->GetComponent<engine::UIText>();
        }
        // Index 13 shows picture 13 % 8 = 5, with the label "14".
        thumb->SetTexture((*pictures)[static_cast<size_t>(index) % pictures->size()]);
        label->SetText(std::to_string(index + 1));
    }
    // Copies just the pictures pointer. thumb and label stay null, so the clone finds its own
    // children; copying them would make it write to the template's.
    engine::Component* CloneInto(GameObject* target) const override {
        auto* copy = target->AddComponent<BenchCard>();
        copy->pictures = pictures;
        return copy;
    }
};

RectTransform* Box(engine::Transform* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(parent, false);
    return rt;
}

// Cards hold the address of the pictures member, so an object of this type must stay where it was
// built: a copy would leave them pointing at the old vector.
struct GalleryGrid {
    Game::UI::GridView* grid = nullptr;
    std::vector<engine::Texture2D*> pictures;
    float screen = 0;
    float end = 0;

    GalleryGrid() {
        engine::Application::ResetForTests();
        engine::Application::SetScreenSize(648, 1152);
        engine::GraphicsDevice::InitHeadless(648, 1152);
        for (int i = 0; i < 8; ++i) {
            engine::Texture2D* t = engine::Texture2D::Create(128, 128);
            std::vector<engine::Color32> px(128 * 128,
                                            {static_cast<uint8_t>(30 * i), 120, 200, 255});
            t->SetPixels32(px);
            t->Apply(false);
            pictures.push_back(t);
        }
        engine::Texture2D* atlas = engine::Texture2D::Create(64, 64);
        auto card = engine::Sprite::Create(atlas, {0, 0, 48, 48}, {0.5f, 0.5f}, {24, 24, 24, 24});

        auto* canvasGo = GameObject::Create("Canvas");
        canvasGo->AddComponent<engine::Canvas>();
        auto* scaler = canvasGo->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // 648 x 1152 is 0.6 of the reference in both directions, so the canvas measures 1080 x
        // 1920 units.
        scaler->SetReferenceResolution({1080, 1920});
        RectTransform* gridRt = Box(canvasGo->transform(), "Grid");
        gridRt->StretchOverParent();
        // The insets leave 1080 - 96 = 984 units of width, exactly two cells of 480 and one gap of
        // 24, and 1920 - 184 = 1736 of height.
        gridRt->SetOffsetMin({48, 0});
        gridRt->SetOffsetMax({-48, -184});
        gridRt->gameObject()->AddComponent<engine::RectMask2D>();
        grid = gridRt->gameObject()->AddComponent<Game::UI::GridView>();
        RectTransform* content = Box(gridRt, "Content");
        grid->SetContent(content);
        grid->SetHorizontal(false);
        // The benchmark sets offsets directly, so the scroll view must not pull them back.
        grid->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
        grid->SetSpace({24, 24});
        // A frame runs before Init so that the canvas scaling and the stretched rectangle are laid
        // out by then.
        engine::Application::Frame(1.0f / 60.0f);
        grid->Init();
        grid->SetCellSize(480, 540);

        GameObject* tpl = GameObject::Create("Card");
        tpl->AddComponent<RectTransform>()->SetSizeDelta({480, 540});
        auto* img = tpl->AddComponent<engine::UIImage>();
        img->SetSprite(card);
        img->SetType(engine::UIImage::Type::Sliced);
        tpl->AddComponent<BenchCard>()->pictures = &pictures;
        RectTransform* thumb = Box(tpl->transform(), "Thumb");
        thumb->SetSizeDelta({448, 448});
        thumb->gameObject()->AddComponent<engine::UIRawImage>();
        RectTransform* label = Box(tpl->transform(), "Label");
        label->SetSizeDelta({400, 60});
        label->SetAnchoredPosition({0, -230});
        label->gameObject()->AddComponent<engine::UIText>()->SetFontSize(30);
        // The template serves for cloning and must not be drawn itself.
        tpl->SetActive(false);
        grid->CreateItems(5000, tpl, {});
        screen = gridRt->height();
        // 5000 cards in two columns make 2500 lines of 540 + 24 = 564 units: 1,410,000, less the
        // 1736 in view, gives a last offset of 1,408,264.
        end = (564.0f * 2500) - screen;
    }
};

// range(0): 1 scrolls a screen per frame; 0 holds still (the canvas alone, for comparison).
void BM_GridOf5000ThumbnailsScrolledAScreenPerFrame(benchmark::State& state) {
    GalleryGrid g;
    const bool scrolling = state.range(0) != 0;
    float y = 0;
    float dir = 1;  // down the list and back up, a screen at a time
    auto step = [&] {
        y += scrolling ? dir * g.screen : 0;
        // At an end the direction flips and two screens are taken off, so the net move is still
        // one screen: from 1,407,896 the overshoot to 1,409,632 becomes 1,406,160.
        if (y > g.end || y < 0) {
            dir = -dir;
            y += 2 * dir * g.screen;
        }
        g.grid->content()->SetAnchoredPosition({0, y});
        engine::Application::Frame(1.0f / 60.0f);
        engine::GraphicsDevice::Finish();
    };
    // Warm: every pooled buffer has reached its size, at both ends of the list (the numbers
    // there are longer, so the labels' arrays are longest there).
    for (int i = 0; i < 120; ++i) {
        step();
    }
    // Sixty screens before the end, so the 120 steps reach the last line and come back. When
    // holding still, y stays at this offset for the measurement.
    y = std::max(0.0f, g.end - 60 * g.screen);
    for (int i = 0; i < 120; ++i) {
        step();
    }
    if (std::getenv("HUEBERRY_BENCH_ALLOC_SITES") != nullptr) {
        g_siteCount = 0;
        g_recordSites = true;
        for (int i = 0; i < 3; ++i) {
            step();
        }
        // Recording stops before printing, so the printing adds no stacks of its own.
        g_recordSites = false;
        PrintSites();
    }
    // Taken after the warm-up and any printing, so their allocations are not charged to the
    // measured frames.
    const long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        step();
        ++frames;
    }
    state.counters["allocsPerFrame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
    state.counters["cells"] = g.grid->childCount();
    state.counters["drawCalls"] = engine::Canvas::lastFrameStats().drawCalls;
}
// The still run has the same grid and drawing, so the difference between the two results is the
// cost of scrolling.
BENCHMARK(BM_GridOf5000ThumbnailsScrolledAScreenPerFrame)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

}  // namespace
