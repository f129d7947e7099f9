#pragma once
// Package and data folders in a temporary folder, files written into them, and small zip
// archives of several entries (folder entries included) for bundle tests.
#include "engine/codec/Zip.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/TempFolder.h"
#include "engine/codec/Png.h"
#include "engine/files/Paths.h"
#include "runtime/AssetTypes.h"
#include "support/EngineFixture.h"

namespace resource_test {

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// A w x h PNG of one colour.
inline Bytes Png(int w, int h, uint8_t r = 200, uint8_t g = 30, uint8_t b = 40) {
    engine::Image image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i) {
        image.rgba.insert(image.rgba.end(), {r, g, b, 255});
    }
    return *engine::PngCodec::Encode(image);
}

// A zip of the entries in order; a name ending in "/" becomes a folder entry.
inline Bytes MakeZip(const std::vector<std::pair<std::string, Bytes>>& entries) {
    std::vector<engine::ZipEntry> view;
    for (const auto& [name, bytes] : entries) {
        view.push_back({name, bytes});
    }
    return engine::Zip::Create(view, 6, 1767225600).value_or(Bytes{});
}

inline void WriteFile(const std::filesystem::path& file, const Bytes& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}
inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    WriteFile(file, ToBytes(text));
}

// A fresh scene, an empty package folder and an empty data folder per test; the built-in
// loaders only.
class ResourceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetPackagePath(m_package.Path());
        engine::Paths::SetPersistentDataPath(m_data.Path());
        Game::AssetLoaders::ResetToDefaults();
    }
    void TearDown() override {
        Game::AssetLoaders::ResetToDefaults();
        EngineTest::TearDown();
        engine::Paths::SetPackagePath({});
        engine::Paths::SetPersistentDataPath({});
    }

    const std::filesystem::path& Package() const { return m_package.Path(); }
    const std::filesystem::path& Data() const { return m_data.Path(); }

private:
    engine_test::TempFolder m_package;
    engine_test::TempFolder m_data;
};

}  // namespace resource_test
