#pragma once
// The host's preferences store: integers, floats and strings by key, kept in memory and written
// whole to "prefs.json" in the persistent data folder by Save, through Files::WriteAtomic (a
// crash leaves the old or the new file, never half of one).
//
// The file is read at the first use. A file that cannot be read or parsed gives an error line
// and an empty store, and its bytes are first copied aside to "prefs.json.unreadable-<date>";
// a Save never replaces it before that copy exists. A failed Save keeps the values in memory and
// the store dirty, so the next Save tries again. Every function may be called from any thread.
#include <filesystem>
#include <string>

namespace engine {

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "prefs.json";

    // reading: the fallback when the key is missing or holds another type
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static bool HasKey(const std::string& key);

    // writing (in memory until Save)
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // false, with an error line, if the file was not replaced; true when nothing changed
    static bool Save();

    // Reads from this folder from now on (empty: Paths::PersistentDataPath()). Drops what is in
    // memory, unsaved changes included; the file is read again at the next use, as after a
    // restart.
    static void UseFolder(const std::filesystem::path& folder);
    static std::filesystem::path FilePath();
};

}  // namespace engine
