#pragma once
// Package and data folders in a temporary folder, files written into them, and small zip
// archives of several entries (folder entries included) for bundle tests.
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/TempFolder.h"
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
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    // The archive reads the data when it is closed; the copies live until then.
    std::vector<std::unique_ptr<Bytes>> keep;
    for (const auto& [name, bytes] : entries) {
        if (!name.empty() && name.back() == '/') {
            zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        keep.push_back(std::make_unique<Bytes>(bytes));
        zip_source_t* data =
            zip_source_buffer(archive, keep.back()->data(), keep.back()->size(), 0);
        zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8);
    }
    zip_close(archive);
    Bytes out;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
        out.resize(static_cast<size_t>(stat.size));
        zip_source_read(target, out.data(), out.size());
        zip_source_close(target);
    }
    zip_source_free(target);
    zip_error_fini(&error);
    return out;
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
