// The preferences file, read as at a start: the input is written as "prefs.json" in a folder of
// its own, the store is pointed at it and read.
//
// Whatever the file holds, the store answers every read with a value of the asked type, and what
// it saves reads back to the same values.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
// This target makes its own temporary folder at start.
#define HUEBERRY_FUZZ_OWN_INIT
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

fs::path g_folder;

void WriteFile(const fs::path& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The keys a game start reads, and a few the fuzzer's dictionary spells.
const std::vector<std::string> kKeys = {
    "a", "k", "key", "music", "sound", "vibrate", "lang", "PlayerSaveDataBackup", ""};

// Every input is saved, and a save syncs its file and folder: on a disk that costs far more than
// the reading. A folder in memory (/dev/shm, where there is one) makes the syncs nearly free.
fs::path FolderBase() {
    std::error_code ec;
    const fs::path memory = "/dev/shm";
    if (fs::is_directory(memory, ec) && access(memory.c_str(), W_OK) == 0) {
        return memory;
    }
    return fs::temp_directory_path();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    g_folder = FolderBase() / ("hueberry-fuzz-prefs-" + std::to_string(getpid()));
    fs::create_directories(g_folder);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A clean folder each time: no copy kept aside by an earlier input changes this one.
    std::error_code ec;
    fs::remove_all(g_folder, ec);
    fs::create_directories(g_folder, ec);
    WriteFile(g_folder / engine::PlayerPrefs::kFileName, data, size);

    engine::PlayerPrefs::UseFolder(g_folder);
    std::vector<std::string> strings;
    std::vector<int> ints;
    std::vector<float> floats;
    for (const auto& key : kKeys) {
        strings.push_back(engine::PlayerPrefs::GetString(key, "\x01"));
        ints.push_back(engine::PlayerPrefs::GetInt(key, -7));
        floats.push_back(engine::PlayerPrefs::GetFloat(key, -7.5f));
    }
    // Touching one key makes the store dirty, so Save writes the whole store out.
    engine::PlayerPrefs::SetInt("fuzz-probe", 1);
    FUZZ_CHECK(engine::PlayerPrefs::Save());

    engine::PlayerPrefs::UseFolder(g_folder);
    for (size_t i = 0; i < kKeys.size(); ++i) {
        FUZZ_CHECK(engine::PlayerPrefs::GetString(kKeys[i], "\x01") == strings[i]);
        FUZZ_CHECK(engine::PlayerPrefs::GetInt(kKeys[i], -7) == ints[i]);
        const float f = engine::PlayerPrefs::GetFloat(kKeys[i], -7.5f);
        FUZZ_CHECK(f == floats[i]);
    }
    FUZZ_CHECK(engine::PlayerPrefs::GetInt("fuzz-probe", 0) == 1);
    engine::PlayerPrefs::UseFolder({});
    return 0;
}
