/*
 * Maps resource paths to bundle names and loads bundles from disk, one file per frame. Setup reads
 * the "path|bundle" table from the package; loading everything takes the bundle names and
 * dependencies from the manifest, expands them into one list without repeats and hands that to a
 * job. The job moves the opened bundles into the table GetAssetBundle searches, then runs the
 * callback. Files that are missing or cannot be opened are skipped, so the callback tells that the
 * job is over, not that every bundle is there.
 */
#include "runtime/AssetBundleManager.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/files/Files.h"
#include "game/common/PathDefine.h"
#include "runtime/Debuger.h"
#include "runtime/Format.h"
#include "runtime/ResourceDefine.h"
#include "runtime/ResourceManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace Game {

// ---------------------------------------------------------------------------------------------
// AssetConfigTools
std::vector<AssetConfig> AssetConfigTools::Parse(const std::string& text) {
    std::vector<AssetConfig> records;
    size_t start = 0;
    int lineNumber = 0;
    // The test is <= so that the last line is handled without a trailing newline too. For "a|b"
    // the first pass sets start to 4, past the size of 3, and the loop ends; for "a|b" plus a
    // newline one more pass sees an empty line and skips it.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        // Counted before blank lines are skipped, so the number in the error matches the line in
        // the text.
        ++lineNumber;
        const std::string line(
            engine::TrimSpace(std::string_view(text).substr(start, end - start)));
        start = end + 1;
        if (line.empty()) {
            continue;
        }
        std::vector<std::string> parts;
        size_t from = 0;
        while (from <= line.size()) {
            size_t bar = line.find('|', from);
            if (bar == std::string::npos) {
                bar = line.size();
            }
            std::string part(engine::TrimSpace(std::string_view(line).substr(from, bar - from)));
            // Empty fields are dropped before the count is checked, so "a||b" and "|a|b|" both
            // give the fields "a" and "b". Fields after the second are ignored.
            if (!part.empty()) {
                parts.push_back(std::move(part));
            }
            from = bar + 1;
        }
        if (parts.size() < 2 || !AssetBundleManager::IsValidBundleName(parts[1])) {
            engine::Log::Error(
                Format("AssetConfigTools: line {0} of {1} is not \"path|bundle\": {2}", lineNumber,
                       ResourceDefine::Path_ConfigFile_InResources, line));
            continue;
        }
        records.push_back(AssetConfig{parts[0], parts[1]});
    }
    return records;
}

std::unique_ptr<std::vector<AssetConfig>> AssetConfigTools::LoadAssetBundleConfig() {
    const AssetPtr asset = ResourceManager::LoadFromPackage(
        ResourceDefine::Path_ConfigFile_InResources, AssetKind::Text);
    // The cast of a null pointer gives null, so this one test covers a missing asset as well as
    // one that is not text.
    const auto* text = dynamic_cast<const TextAsset*>(asset.get());
    if (text == nullptr || text->bytes().empty()) {
        return nullptr;
    }
    // A text with no usable line gives an empty list here, not null.
    return std::make_unique<std::vector<AssetConfig>>(Parse(text->text()));
}

// ---------------------------------------------------------------------------------------------
// AssetBundleManager
void AssetBundleManager::OnInit() {
    gameObject()->SetPersistent(true);
    gameObject()->SetHidden(true);
    InitAssetConfig();
}

void AssetBundleManager::InitAssetConfig() {
    // Cleared before the load, so calling this again with no config available leaves both
    // containers empty rather than stale.
    m_AssetConfigList.clear();
    m_AssetConfigDic.clear();
    auto records = AssetConfigTools::LoadAssetBundleConfig();
    if (!records) {
        return;
    }
    for (auto& record : *records) {
        if (m_AssetConfigDic.count(record.pathInResources) != 0) {
            engine::Log::Error(
                Format("AssetBundleManager: \"{0}\" is listed twice in {1}; the first line is kept",
                       record.pathInResources, ResourceDefine::Path_ConfigFile_InResources));
            continue;
        }
        // The copy into the map must come before the move into the list, which empties the record.
        // The map serves lookups by full path, while the list keeps the order of the lines for
        // lookups without an extension.
        m_AssetConfigDic[record.pathInResources] = record;
        m_AssetConfigList.push_back(std::move(record));
    }
}

// The one check for names from the config, the manifest and callers, since a bundle name becomes a
// file name in GetPath.
bool AssetBundleManager::IsValidBundleName(const std::string& bundleName) {
    return PathDefine::IsValidId(bundleName);
}

std::optional<std::string> AssetBundleManager::GetPath(const std::string& bundleName) {
    if (!IsValidBundleName(bundleName)) {
        engine::Log::Error(Format("AssetBundleManager: invalid bundle name \"{0}\"", bundleName));
        return std::nullopt;
    }
    std::string folder = ResourceDefine::AssetBundleDataPath();
    // Trailing slashes are cut so that exactly one stands before the name: "data//" and "ui" give
    // "data/ui".
    while (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    return folder + "/" + bundleName;
}

AssetBundle* AssetBundleManager::GetAssetBundle(const std::string& assetBundleName) const {
    if (assetBundleName.empty()) {
        return nullptr;
    }
    auto it = m_AssetBundlesDic.find(assetBundleName);
    // The manager keeps ownership; the caller gets a plain pointer, or null for a bundle that is
    // not loaded.
    return it == m_AssetBundlesDic.end() ? nullptr : it->second.get();
}

bool AssetBundleManager::TryGetAssetBundleName(const std::string& pathInResources,
                                               std::string& bundleName) const {
    // Cleared first, so the output is empty whenever the result is false.
    bundleName.clear();
    if (pathInResources.empty()) {
        return false;
    }
    if (!ResourcePath::GetExtension(pathInResources).empty()) {
        auto it = m_AssetConfigDic.find(pathInResources);
        if (it == m_AssetConfigDic.end()) {
            return false;
        }
        bundleName = it->second.bundleName;
        return true;
    }
    // A path without an extension can fit several records, such as "UI/Win.json" and "UI/Win.png";
    // the one listed first in the config wins. This scans the whole list, unlike the map lookup
    // above.
    for (const auto& record : m_AssetConfigList) {
        if (ResourcePath::RemoveExtension(record.pathInResources) == pathInResources) {
            bundleName = record.bundleName;
            return true;
        }
    }
    return false;
}

void AssetBundleManager::ReadManifest() {
    // The opened manifest bundle is kept, so a later call after a failed parse does not open the
    // file again. A missing file is passed over without an error line, and m_ManifestRead stays
    // false so that the next full load retries.
    if (!m_ManifestBundle) {
        const std::string name = ResourceDefine::ManifestBundleName();
        const auto path = GetPath(name);
        if (path && engine::Files::Exists(*path)) {
            m_ManifestBundle = AssetBundle::LoadFromFile(*path, name);
        }
    }
    if (!m_ManifestBundle) {
        return;
    }
    const AssetPtr asset = m_ManifestBundle->LoadAsset("AssetBundleManifest", AssetKind::Text);
    const auto* text = dynamic_cast<const TextAsset*>(asset.get());
    if (text == nullptr) {
        return;
    }
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    // The checks below must keep their order: indexing a const object by a key it lacks is
    // undefined.
    const auto doc = nlohmann::json::parse(text->text(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("bundles") ||
        !doc["bundles"].is_array()) {
        engine::Log::Error("AssetBundleManager: the bundle manifest is not {\"bundles\": [...]}");
        return;
    }
    m_AllBundleNames.clear();
    for (const auto& entry : doc["bundles"]) {
        const std::string name =
            entry.is_object() && entry.contains("name") && entry["name"].is_string()
                ? entry["name"].get<std::string>()
                : std::string();
        if (!IsValidBundleName(name)) {
            engine::Log::Error(
                Format("AssetBundleManager: invalid bundle name \"{0}\" in the manifest", name));
            continue;
        }
        std::vector<std::string> dependencies;
        if (entry.contains("dependencies") && entry["dependencies"].is_array()) {
            for (const auto& d : entry["dependencies"]) {
                if (d.is_string() && IsValidBundleName(d.get<std::string>())) {
                    // A bad dependency is logged and dropped, while the bundle that names it is
                    // kept.
                    dependencies.push_back(d.get<std::string>());
                } else {
                    engine::Log::Error(Format(
                        "AssetBundleManager: invalid dependency {0} of \"{1}\"", d.dump(), name));
                }
            }
        }
        // emplace leaves an existing key alone. A repeated name is still added to the name list
        // below, and WithDependencies removes the repeat.
        m_DependenciesDic.emplace(name, std::move(dependencies));  // the first entry per name
        m_AllBundleNames.push_back(name);
    }
    m_ManifestRead = true;
}

engine::Routine AssetBundleManager::LoadAllAssetBundles() {
    Debuger::Log("初始化 AssetBundle 的依赖");
    if (!m_ManifestRead) {
        ReadManifest();
    }
    if (!m_ManifestRead) {
        Debuger::Log("AssetBundleManifest 获取失败");
    } else {
        Debuger::Log(Format("开始加载 AssetBundle, count = {0}", m_AllBundleNames.size()));
        // The flag is shared with the callback, so it stays valid even if this routine is
        // destroyed before the job ends. For an empty name list the callback runs at once and the
        // loop below never yields.
        auto done = std::make_shared<bool>(false);
        LoadAssetBundles(m_AllBundleNames, true, [done] { *done = true; });
        while (!*done) {
            co_yield nullptr;
        }
    }
    Debuger::Log(Format("AssetBundle 加载完毕, count = {0}", m_AssetBundlesDic.size()));
}

std::vector<std::string> AssetBundleManager::WithDependencies(
    const std::vector<std::string>& names) const {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const auto& name : names) {
        // Depth-first over the dependency table; `seen` also ends cycles.
        std::vector<std::string> stack{name};
        while (!stack.empty()) {
            std::string current = std::move(stack.back());
            stack.pop_back();
            // Names are marked when popped, not when pushed, so one name may sit on the stack
            // twice; the second pop is dropped here.
            if (!seen.insert(current).second) {
                continue;
            }
            out.push_back(current);
            auto it = m_DependenciesDic.find(current);
            if (it != m_DependenciesDic.end()) {
                // Pushed in reverse so that they pop in listed order. If a needs b and c, and b
                // needs d, the result is a, b, d, c: a bundle comes before its own dependencies.
                for (auto d = it->second.rbegin(); d != it->second.rend(); ++d) {
                    stack.push_back(*d);
                }
            }
        }
    }
    return out;
}

void AssetBundleManager::LoadAssetBundles(const std::vector<std::string>& assetBundleNames,
                                          bool includeDepends, std::function<void()> onFinish) {
    if (assetBundleNames.empty()) {
        if (onFinish) {
            onFinish();
        }
        return;
    }
    std::vector<std::string> names;
    if (includeDepends) {
        names = WithDependencies(assetBundleNames);
    } else {
        std::set<std::string> seen;
        for (const auto& n : assetBundleNames) {
            if (seen.insert(n).second) {
                names.push_back(n);
            }
        }
    }
    std::vector<std::pair<std::string, std::string>> namesAndPaths;
    for (const auto& name : names) {
        // Bundles already in the table are left out, and a name GetPath refuses is logged there
        // and dropped. If nothing remains, the job still runs and calls the callback.
        if (GetAssetBundle(name) != nullptr) {
            continue;
        }
        if (auto path = GetPath(name)) {
            namesAndPaths.emplace_back(name, *path);
        }
    }
    StartJob(LoadFromDiskJob(std::move(namesAndPaths), std::move(onFinish)));
}

// The parameters are taken by value because the routine lives on across frames, after
// LoadAssetBundles and its locals are gone.
engine::Routine AssetBundleManager::LoadFromDiskJob(
    std::vector<std::pair<std::string, std::string>> namesAndPaths,
    std::function<void()> onFinish) {
    std::map<std::string, std::unique_ptr<AssetBundle>> byPath;
    for (const auto& [name, path] : namesAndPaths) {
        if (byPath.count(path) != 0) {
            continue;
        }
        co_yield nullptr;  // one file per frame
        std::string file = ResourceDefine::MakeStreamingAssetsPathForWWW(path);
        file.erase(0, std::string_view("file://").size());
        if (!engine::Files::Exists(file)) {
            byPath[path] = nullptr;  // skipped: its assets come from the package files
            continue;
        }
        byPath[path] = AssetBundle::LoadFromFile(file, name);
    }
    // Nothing is published until all files are read, and this loop does not yield, so the whole
    // batch appears in the table within one step.
    for (const auto& [name, path] : namesAndPaths) {
        auto it = byPath.find(path);
        // Two overlapping jobs can both load a name, because neither saw it in the table when it
        // started. The first to finish wins and the later copy is freed with byPath, so pointers
        // already given out by GetAssetBundle stay valid.
        if (it != byPath.end() && it->second && m_AssetBundlesDic.count(name) == 0) {
            m_AssetBundlesDic[name] = std::move(it->second);
        }
    }
    if (onFinish) {
        onFinish();
    }
}

}  // namespace Game
