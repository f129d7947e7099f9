// art-gen: draws the project's own sample line art.
//
//   art-gen OUTDIR [--size N] [--preview] [--sheet FILE] [ID...]
//
// For every scene (or the ids given) writes OUTDIR/<id>_line.png (black lines, alpha = line
// coverage), OUTDIR/<id>_color.png (flat colour reference) and, with --preview, a coloured
// preview OUTDIR/<id>_preview.png; --sheet puts small previews of all of them on one page.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "engine/codec/Png.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "tools/art-gen/Scenes.h"

namespace {

bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int size) {
    std::optional<std::vector<uint8_t>> png = engine::PngCodec::Encode(rgba, size, size, 9);
    return png && engine::Files::WriteAtomic(path, *png);
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetFilter(engine::LogType::Warning);
    if (argc < 2) {
        std::cerr << "usage: art-gen OUTDIR [--size N] [--preview] [ID...]\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    int size = 1024;
    bool preview = false;
    std::string sheetPath;
    std::set<std::string> wanted;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            size = std::atoi(argv[++i]);
        } else if (arg == "--sheet" && i + 1 < argc) {
            sheetPath = argv[++i];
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
    int drawn = 0;
    constexpr int kThumb = 256, kColumns = 8;
    const int count = static_cast<int>(wanted.empty() ? ArtGen::AllScenes().size() : wanted.size());
    const int rows = (count + kColumns - 1) / kColumns;
    std::vector<uint8_t> sheet(static_cast<size_t>(kThumb) * kColumns * kThumb * rows * 4, 255);
    for (const ArtGen::Scene& scene : ArtGen::AllScenes()) {
        if (!wanted.empty() && !wanted.count(scene.id)) {
            continue;
        }
        ArtGen::Canvas canvas(size, size / 1024.0 * 4.5);
        scene.draw(canvas);
        if (!WritePng(out / (scene.id + "_line.png"), canvas.LineArtRgba(), size) ||
            !WritePng(out / (scene.id + "_color.png"), canvas.ColorRgba(), size) ||
            (preview && !WritePng(out / (scene.id + "_preview.png"), canvas.PreviewRgba(), size))) {
            std::cerr << "art-gen: " << scene.id << ": cannot write the images\n";
            return 1;
        }
        if (!sheetPath.empty()) {
            const std::vector<uint8_t> full = canvas.PreviewRgba();
            const int step = size / kThumb;
            const int col = drawn % kColumns, row = rows - 1 - drawn / kColumns;  // bottom first
            for (int y = 0; y < kThumb; ++y) {
                for (int x = 0; x < kThumb; ++x) {
                    for (int ch = 0; ch < 4; ++ch) {
                        int sum = 0;
                        for (int sy = 0; sy < step; ++sy) {
                            for (int sx = 0; sx < step; ++sx) {
                                sum += full[((static_cast<size_t>(y) * step + sy) * size +
                                             x * step + sx) *
                                                4 +
                                            ch];
                            }
                        }
                        const bool gutter = x < 2 || y < 2;
                        sheet[((static_cast<size_t>(row) * kThumb + y) * kThumb * kColumns +
                               col * kThumb + x) *
                                  4 +
                              ch] =
                            gutter && ch < 3 ? 255 : static_cast<uint8_t>(sum / (step * step));
                    }
                }
            }
        }
        ++drawn;
    }
    if (!sheetPath.empty()) {
        std::optional<std::vector<uint8_t>> png =
            engine::PngCodec::Encode(sheet, kThumb * kColumns, kThumb * rows, 6);
        if (!png || !engine::Files::WriteAtomic(sheetPath, *png)) {
            std::cerr << "art-gen: cannot write " << sheetPath << "\n";
            return 1;
        }
    }
    if (drawn == 0 || (!wanted.empty() && drawn != static_cast<int>(wanted.size()))) {
        std::cerr << "art-gen: unknown scene id among the ones given\n";
        return 1;
    }
    std::cout << "art-gen: drew " << drawn << " pictures into " << out.string() << "\n";
    return 0;
}
