// art-gen: draws the project's own sample line art.
//
//   art-gen OUTDIR [--size N] [--jobs N] [--preview] [--sheet FILE] [ID...]
//
// For every scene (or the ids given) writes OUTDIR/<id>_line.png (black lines, alpha = line
// coverage), OUTDIR/<id>_color.png (flat colour reference) and, with --preview, a coloured
// preview OUTDIR/<id>_preview.png; --sheet puts small previews of all of them on one page.

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/codec/Png.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "tools/art-gen/Scenes.h"

namespace {

// The smallest inner radius (pixels of a 1024 picture) an area may have: a piece narrower than
// this is too small to tap with the picture fitted to the screen.
constexpr double kMinTapRadius = 7.0;

bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int size) {
    std::optional<std::vector<uint8_t>> png = engine::PngCodec::Encode(rgba, size, size, 9);
    return png && engine::Files::WriteAtomic(path, *png);
}

// A box-filtered copy of a picture into its cell of the contact sheet (rows bottom first).
void PutThumbnail(const std::vector<uint8_t>& full, int size, std::vector<uint8_t>& sheet,
                  int index, int thumb, int columns, int rows) {
    const int step = size / thumb;
    const int col = index % columns, row = rows - 1 - index / columns;
    for (int y = 0; y < thumb; ++y) {
        for (int x = 0; x < thumb; ++x) {
            for (int ch = 0; ch < 4; ++ch) {
                int sum = 0;
                for (int sy = 0; sy < step; ++sy) {
                    for (int sx = 0; sx < step; ++sx) {
                        sum +=
                            full[((static_cast<size_t>(y) * step + sy) * size + x * step + sx) * 4 +
                                 ch];
                    }
                }
                const bool gutter = x < 2 || y < 2;
                sheet[((static_cast<size_t>(row) * thumb + y) * thumb * columns + col * thumb + x) *
                          4 +
                      ch] = gutter && ch < 3 ? 255 : static_cast<uint8_t>(sum / (step * step));
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetFilter(engine::LogType::Warning);
    if (argc < 2) {
        std::cerr
            << "usage: art-gen OUTDIR [--size N] [--jobs N] [--preview] [--sheet FILE] [ID...]\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    int size = 1024;
    bool preview = false;
    int jobs = 1;
    std::string sheetPath;
    std::set<std::string> wanted;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            size = std::atoi(argv[++i]);
        } else if (arg == "--sheet" && i + 1 < argc) {
            sheetPath = argv[++i];
        } else if (arg == "--jobs" && i + 1 < argc) {
            jobs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--preview") {
            preview = true;
        } else {
            wanted.insert(arg);
        }
    }
    if (size < 64 || size > 4096) {
        std::cerr << "art-gen: --size wants 64..4096\n";
        return 2;
    }
    std::filesystem::create_directories(out);
    std::vector<const ArtGen::Scene*> scenes;
    for (const ArtGen::Scene& scene : ArtGen::AllScenes()) {
        if (wanted.empty() || wanted.count(scene.id)) {
            scenes.push_back(&scene);
        }
    }
    if (scenes.empty() || (!wanted.empty() && scenes.size() != wanted.size())) {
        std::cerr << "art-gen: unknown scene id among the ones given\n";
        return 1;
    }
    constexpr int kThumb = 256, kColumns = 8;
    const int count = static_cast<int>(scenes.size());
    const int rows = (count + kColumns - 1) / kColumns;
    std::vector<uint8_t> sheet(static_cast<size_t>(kThumb) * kColumns * kThumb * rows * 4, 255);
    // Scenes are independent: workers take them in turn; each writes its own files and its own
    // cell of the sheet, so the output does not depend on the order they finish in.
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        for (int k = next++; k < count && !failed; k = next++) {
            const ArtGen::Scene& scene = *scenes[static_cast<size_t>(k)];
            const double lineWidth = size / 1024.0 * 4.5;
            ArtGen::Canvas canvas(size, lineWidth);
            scene.draw(canvas);
            // Once the lines are drawn, every area keeps at least this inner radius.
            canvas.MergeNarrowPieces(size / 1024.0 * kMinTapRadius + lineWidth / 2);
            if (!WritePng(out / (scene.id + "_line.png"), canvas.LineArtRgba(), size) ||
                !WritePng(out / (scene.id + "_color.png"), canvas.ColorRgba(), size) ||
                (preview &&
                 !WritePng(out / (scene.id + "_preview.png"), canvas.PreviewRgba(), size))) {
                std::cerr << "art-gen: " << scene.id << ": cannot write the images\n";
                failed = true;
                return;
            }
            if (!sheetPath.empty()) {
                PutThumbnail(canvas.PreviewRgba(), size, sheet, k, kThumb, kColumns, rows);
            }
        }
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < std::min(jobs, count); ++t) {
        workers.emplace_back(work);
    }
    for (std::thread& w : workers) {
        w.join();
    }
    if (failed) {
        return 1;
    }
    if (!sheetPath.empty()) {
        std::optional<std::vector<uint8_t>> png =
            engine::PngCodec::Encode(sheet, kThumb * kColumns, kThumb * rows, 6);
        if (!png || !engine::Files::WriteAtomic(sheetPath, *png)) {
            std::cerr << "art-gen: cannot write " << sheetPath << "\n";
            return 1;
        }
    }
    std::cout << "art-gen: drew " << count << " pictures into " << out.string() << "\n";
    return 0;
}
