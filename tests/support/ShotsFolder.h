#pragma once
// Where the screen tests write the screenshots a developer looks at: HUEBERRY_UI_FRAMES_DIR,
// else a folder in the temporary directory. Made when missing.
#include <cstdlib>
#include <filesystem>

namespace testing_support {

inline std::filesystem::path ShotsDir() {
    const char* env = std::getenv("HUEBERRY_UI_FRAMES_DIR");
    std::filesystem::path dir = env ? std::filesystem::path(env)
                                    : std::filesystem::temp_directory_path() / "hueberry_ui_frames";
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace testing_support
