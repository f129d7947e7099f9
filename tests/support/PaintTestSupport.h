#pragma once
// Small hand-made pictures for the analysis tests: an ASCII map, rows as displayed (top row
// first), '#' an opaque line pixel, '.' a transparent pixel, digits 1-9 a faint alpha 1-9.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/DataManager.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "paint/analysis/BaseTaskManager.h"
#include "paint/file/ImageDataParser.h"
#include "paint/analysis/PaintTexture.h"
#include "paint/analysis/TextureProcessPreparer.h"

namespace Tintwork::Testing {

// Bottom-first RGBA pixels of a map; line pixels are black, others white.
inline DecodedImage ImageFromMap(const std::vector<std::string>& rowsTopFirst) {
    DecodedImage image;
    image.height = static_cast<int>(rowsTopFirst.size());
    image.width = image.height ? static_cast<int>(rowsTopFirst[0].size()) : 0;
    image.pixels.resize(static_cast<size_t>(image.width * image.height));
    for (int row = 0; row < image.height; ++row) {
        const int y = image.height - 1 - row;
        for (int x = 0; x < image.width; ++x) {
            const char c = rowsTopFirst[row][x];
            Color32 p{255, 255, 255, 0};
            if (c == '#') {
                p = Color32{0, 0, 0, 255};
            } else if (c >= '1' && c <= '9') {
                p.a = static_cast<uint8_t>(c - '0');
            }
            image.pixels[x + y * image.width] = p;
        }
    }
    return image;
}

// Grid index of a cell given as column and row counted from the top of the map.
inline int IndexAt(const std::vector<std::string>& map, int x, int rowFromTop) {
    const int height = static_cast<int>(map.size());
    return x + (height - 1 - rowFromTop) * static_cast<int>(map[0].size());
}

// Counts how a texture was given back.
class FakeTexture final : public IPaintTexture {
public:
    void Release(bool instant) override {
        ++releases;
        lastInstant = instant;
    }
    int releases = 0;
    bool lastInstant = false;
};

// Answers with a fixed line image, at once or when Answer() is called.
class FixturePreparer final : public ITextureProcessPreparer {
public:
    explicit FixturePreparer(DecodedImage image, bool deferred = false)
        : m_image(std::move(image)), m_deferred(deferred) {}

    void PrepareLineArt(const Request& request, Done done) override {
        ++requests;
        LineArtPreparation prepared =
            HeadlessLineArtPreparer::FromPixels(m_image, request.useOriginalLineColors);
        prepared.lineTexture = lineTexture;
        prepared.isNewLineTex = true;
        if (request.useOriginalPicColors) {
            prepared.originalColorTex = colorTexture;
        }
        if (overrideResult) {
            overrideResult(prepared);
        }
        if (m_deferred) {
            m_pending = [done, prepared]() mutable { done(std::move(prepared)); };
        } else {
            done(std::move(prepared));
        }
    }
    void Answer() {
        if (m_pending) {
            auto pending = std::move(m_pending);
            m_pending = nullptr;
            pending();
        }
    }

    int requests = 0;
    std::shared_ptr<FakeTexture> lineTexture = std::make_shared<FakeTexture>();
    std::shared_ptr<FakeTexture> colorTexture = std::make_shared<FakeTexture>();
    std::function<void(LineArtPreparation&)> overrideResult;

private:
    DecodedImage m_image;
    bool m_deferred;
    std::function<void()> m_pending;
};

// Points the game's storage at a test folder and creates its sub-folders, as the data manager
// does at start-up.
inline void UseStorageFolder(const std::filesystem::path& folder) {
    engine::Paths::SetPersistentDataPath(folder);
    FD::DataManager::CheckAndCreateFolder();
}

// The metadata of a picture shipped in the package ("ImageDatas/<name>.pdata"); none when it is
// missing or unreadable.
inline std::shared_ptr<const ImageData> LoadPackageImageData(const std::string& name) {
    const auto bytes =
        engine::Files::ReadAll(engine::Paths::PackagePath() / "ImageDatas" / (name + ".pdata"));
    if (!bytes) {
        return nullptr;
    }
    return std::shared_ptr<const ImageData>(ImageDataParser::ToImageData(*bytes));
}

// Steps the runner's frame until the condition holds or about ten seconds pass.
inline bool PumpUntil(BaseTaskManager& runner, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        runner.FrameStep();
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

}  // namespace Tintwork::Testing
