/*
 * Keeps typed values in one process-wide store, guarded by a mutex and filled from a JSON file on
 * first access. Reads, writes, deletes and saves take the lock, call EnsureLoaded and only then
 * touch the map. Changes set a dirty flag, and Save turns the map back into JSON only when that
 * flag is set. UseFolder empties the store so that the next access loads again. The mutex is not
 * recursive, so the helpers that run under it must not lock it again.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <type_traits>
#include <variant>

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;

// The fields change together under the mutex: values mean something only while loaded is true, and
// dirty says that they differ from what was last loaded or written.
struct Store {
    std::mutex mutex;
    std::filesystem::path folder;  // empty: the persistent data folder
    bool loaded = false;
    bool dirty = false;
    bool keepAsidePending = false;  // an unreadable file still waits to be copied aside
    std::map<std::string, Value> values;
};

// A function-local static is constructed on the first call, so the store also works when another
// static's constructor asks for a preference.
Store& TheStore() {
    static Store store;
    return store;
}

// Reads the folder without locking, so the caller must already hold the store's mutex.
std::filesystem::path FileIn(const Store& store) {
    const auto folder = store.folder.empty() ? Paths::PersistentDataPath() : store.folder;
    return folder / PlayerPrefs::kFileName;
}

// The double with the float's shortest text, so 0.1f is stored as "0.1"; it reads back as the
// same float. to_chars and from_chars ignore the C locale.
double FloatForText(float value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof(text), value);
    // Widening alone would turn 0.1f into 0.10000000149011612; parsing the short text gives the
    // double nearest 0.1. The widened value stays as the result should parsing fail.
    double result = static_cast<double>(value);
    std::from_chars(text, written.ptr, result);
    return result;
}

// Returns false only when the whole text is unusable. A single bad entry is logged and left out
// while the others still load.
bool ParseValues(const std::string& text, std::map<std::string, Value>& out,
                 const std::filesystem::path& file) {
    // The false argument turns exceptions off, so malformed text comes back as a discarded value,
    // tested on the next line.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("PlayerPrefs: " + file.string() + " is not a JSON object; starting empty");
        return false;
    }
    for (const auto& [key, value] : doc.items()) {
        // The unsigned test has to come first, because is_number_integer is also true for unsigned
        // numbers. The parser stores 7 as unsigned and -7 as signed, so the second branch gets the
        // negative ones.
        if (value.is_number_unsigned()) {
            // Integers too large for an int cannot have been written by us.
            const auto v = value.get<unsigned long long>();
            if (v <= static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
                out[key] = static_cast<int>(v);
            } else {
                Log::Warning("PlayerPrefs: key \"" + key + "\" holds an out-of-range integer");
            }
        } else if (value.is_number_integer()) {
            const auto v = value.get<long long>();
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                out[key] = static_cast<int>(v);
            } else {
                Log::Warning("PlayerPrefs: key \"" + key + "\" holds an out-of-range integer");
            }
        } else if (value.is_number_float()) {
            // Narrowing comes before the finite check, so a number that fits a double but not a
            // float, such as 1e300, is caught as infinite and skipped.
            const auto v = static_cast<float>(value.get<double>());
            if (std::isfinite(v)) {
                out[key] = v;
            } else {
                Log::Warning("PlayerPrefs: key \"" + key + "\" holds an out-of-range number");
            }
        } else if (value.is_string()) {
            out[key] = value.get<std::string>();
        } else {
            Log::Warning("PlayerPrefs: key \"" + key + "\" holds an unsupported value; skipped");
        }
    }
    return true;
}

// Reads the file once; called under the store's lock.
void EnsureLoaded(Store& store) {
    if (store.loaded) {
        return;
    }
    // Set before the file is touched, so a failed load is not repeated at every access; only
    // UseFolder clears it again.
    store.loaded = true;
    store.dirty = false;
    store.keepAsidePending = false;
    store.values.clear();
    const auto file = FileIn(store);
    Files::RemoveStaleTemporaries(file);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return;  // a first start
    }
    const auto text = Files::ReadText(file);
    // Parsing fills a separate map that is moved into the store only on success, so a failed parse
    // leaves the store empty.
    std::map<std::string, Value> values;
    if (text && ParseValues(*text, values, file)) {
        store.values = std::move(values);
        return;
    }
    if (!text) {
        Log::Error("PlayerPrefs: " + file.string() + " cannot be read; starting empty");
    }
    // Reached when reading or parsing failed. If the copy cannot be made now, the flag makes Save
    // try again before it replaces the file.
    store.keepAsidePending = !Files::KeepUnreadableAside(file);
}

// The stored type must match T exactly, with no conversion between numbers: after SetInt("a", 1),
// GetFloat("a", 0.5f) returns 0.5.
template <typename T>
T GetValue(const std::string& key, T fallback) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    EnsureLoaded(store);
    const auto it = store.values.find(key);
    if (it == store.values.end()) {
        return fallback;
    }
    if (const T* v = std::get_if<T>(&it->second)) {
        return *v;
    }
    return fallback;
}

// The variant comparison covers type and value, so storing the same value again leaves the store
// clean and spares a file write, while replacing int 1 with float 1.0 counts as a change.
void SetValue(const std::string& key, Value value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    EnsureLoaded(store);
    auto it = store.values.find(key);
    if (it != store.values.end() && it->second == value) {
        return;
    }
    store.values[key] = std::move(value);
    store.dirty = true;
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    return GetValue<int>(key, fallback);
}

float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
    return GetValue<float>(key, fallback);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    return GetValue<std::string>(key, fallback);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    EnsureLoaded(store);
    return store.values.count(key) != 0;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    SetValue(key, value);
}

// ---------------------------------------------------------------------------------------------
// PlayerPrefs::SetFloat: JSON has no NaN or infinity, so such values are refused rather than
// written as something that would not read back.
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("PlayerPrefs: SetFloat(): \"" + key + "\": the value is not a finite number");
        return;
    }
    SetValue(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    SetValue(key, value);
}

// Deleting a missing key leaves the dirty flag alone, so it does not cause a write.
void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    EnsureLoaded(store);
    if (store.values.erase(key) != 0) {
        store.dirty = true;
    }
}

void PlayerPrefs::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    EnsureLoaded(store);
    if (!store.values.empty()) {
        store.values.clear();
        store.dirty = true;
    }
}

// ---------------------------------------------------------------------------------------------
// PlayerPrefs::Save
bool PlayerPrefs::Save() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    EnsureLoaded(store);
    if (!store.dirty) {
        return true;
    }
    const auto file = FileIn(store);
    // This must come before WriteAtomic, which replaces the file whose contents are to be kept. On
    // failure dirty stays set and the next Save starts here again.
    if (store.keepAsidePending) {
        if (!Files::KeepUnreadableAside(file)) {
            Log::Error("PlayerPrefs: Save(): " + file.string() +
                       " was not replaced, its unreadable contents are not kept aside yet");
            return false;
        }
        store.keepAsidePending = false;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : store.values) {
        // The init-capture gives the key a name of its own, because C++17 lambdas cannot capture a
        // structured binding directly. Floats take the detour through FloatForText; integers and
        // strings are stored as they are.
        std::visit(
            [&doc, &k = key](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
                    doc[k] = FloatForText(v);
                } else {
                    doc[k] = v;
                }
            },
            value);
    }
    // Invalid UTF-8 in a string is replaced rather than thrown on: a save must not fail on it.
    const std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    if (!Files::WriteAtomic(file, text)) {
        Log::Error("PlayerPrefs: Save(): the preferences were not saved to " + file.string());
        return false;
    }
    store.dirty = false;
    return true;
}

void PlayerPrefs::UseFolder(const std::filesystem::path& folder) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.folder = folder;
    store.loaded = false;
    store.dirty = false;
    store.keepAsidePending = false;
    store.values.clear();
}

// Does not load the file; it only reports where the store currently reads and writes.
std::filesystem::path PlayerPrefs::FilePath() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return FileIn(store);
}

}  // namespace engine
