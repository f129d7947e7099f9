/*
 * Answers interface texts by key from two tables that are filled at different times. Init picks
 * the language and reads the packed table; Load later adds the rows of the configuration in use.
 * GetText asks the configuration's table first and the packed one second, each for one language.
 * Both tables are filled through AddNewRows, so they treat repeated keys alike, and both give
 * their texts through TextOf, which treats an empty cell as no text.
 */
#include "LanguageProxy.h"

#include "data/config/ConfigParser.h"
#include "data/config/DataExtension.h"
#include "GlobalDataProxy.h"
#include "engine/core/Log.h"
#include "runtime/AssetTypes.h"
#include "runtime/Format.h"
#include "runtime/ResourceManager.h"

#include <vector>

namespace Tintwork::FD {

namespace {

// Gives none both without a resource manager and when the asset cannot be loaded, so the caller
// has a single case to handle.
std::optional<std::string> PackedText(const std::string& path) {
    auto* manager = Game::ResourceManager::Instance();
    if (manager == nullptr) {
        return std::nullopt;
    }
    auto* asset = manager->Load<Game::TextAsset>(path);
    if (asset == nullptr) {
        return std::nullopt;
    }
    return asset->text();
}

void AddNewRows(const std::vector<LanguageData>& rows,
                std::unordered_map<std::string, LanguageData>& into) {
    for (const LanguageData& row : rows) {
        into.emplace(row.id, row);  // the first row of a key wins
    }
}

// The row's non-empty text in that language, or none.
const std::string* TextOf(const std::unordered_map<std::string, LanguageData>& dic,
                          const std::string& key, LanguageType type, bool& rowFound) {
    const auto it = dic.find(key);
    if (it == dic.end()) {
        return nullptr;
    }
    // Only ever set to true, never reset: GetText passes the same flag through both lookups and
    // learns whether at least one table has the key.
    rowFound = true;
    const std::string* text = DataExtension::GetLanguageText(&it->second, type);
    return text != nullptr && !text->empty() ? text : nullptr;
}

}  // namespace

LanguageProxy::LanguageProxy() : LanguageProxy(Sources{}) {}

LanguageProxy::LanguageProxy(Sources sources) : m_sources(std::move(sources)) {}

void LanguageProxy::Init() {
    m_CurrentLanguate = CheckCurrentLanguage();
    LoadBuiltinLanguage();
}

LanguageType LanguageProxy::CheckCurrentLanguage() const {
    const SystemLanguage system = m_sources.systemLanguage
                                      ? m_sources.systemLanguage()
                                      : SystemLanguageReader::FromEnvironment();
    return ToLanguageType(system);
}

// Regional variants are folded together: plain Chinese is read as simplified. No system language
// leads to hindi here, so that language is reached only by setting it or by naming it in GetText.
LanguageType LanguageProxy::ToLanguageType(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return LanguageType::chinese_simple;
        case SystemLanguage::ChineseTraditional:
            return LanguageType::chinese_traditional;
        case SystemLanguage::French:
            return LanguageType::french;
        case SystemLanguage::German:
            return LanguageType::german;
        case SystemLanguage::Italian:
            return LanguageType::italian;
        case SystemLanguage::Japanese:
            return LanguageType::japanese;
        case SystemLanguage::Korean:
            return LanguageType::korean;
        case SystemLanguage::Portuguese:
            return LanguageType::portuguese;
        case SystemLanguage::Russian:
            return LanguageType::russian;
        case SystemLanguage::Spanish:
            return LanguageType::spanish;
        case SystemLanguage::Swedish:
            return LanguageType::swedish;
        case SystemLanguage::Thai:
            return LanguageType::thai;
        case SystemLanguage::Turkish:
            return LanguageType::turkish;
        case SystemLanguage::Vietnamese:
            return LanguageType::vietnamese;
        // Also catches system languages that are unknown or have no case above.
        default:
            return LanguageType::english;
    }
}

void LanguageProxy::LoadBuiltinLanguage() {
    const auto text = m_sources.resourceText ? m_sources.resourceText(kBuiltinLanguagePath)
                                             : PackedText(kBuiltinLanguagePath);
    if (!text) {
        engine::Log::Warning(Game::Format(
            "LanguageProxy: LoadBuiltinLanguage(): \"{0}\" is missing", kBuiltinLanguagePath));
        return;
    }
    std::vector<LanguageData> rows;
    ConfigParser::ParseLanguageJson(*text, rows);
    AddNewRows(rows, m_BuiltinLanguageDic);
}

void LanguageProxy::Load() {
    LoadLanguage();
    engine::Log::Info(Game::Format(
        "当前语言: {0}, m_LanguageDic.count = {1}, m_BuiltinLanguageDic.count = {2}",
        LanguageName(m_CurrentLanguate), m_LanguageDic.size(), m_BuiltinLanguageDic.size()));
    // Set even when there was no configuration table; the built-in texts then serve alone.
    m_IsDone = true;
}

void LanguageProxy::LoadLanguage() {
    const TotalConfigData* tables = m_sources.tables ? m_sources.tables() : nullptr;
    // Without rows the method leaves m_LanguageDic as it is, so GetText goes on to the built-in
    // table.
    if (tables == nullptr || tables->languageDatas.empty()) {
        return;
    }
    // The map is not cleared first: a second call adds new keys but keeps the text already held
    // for a known key.
    AddNewRows(tables->languageDatas, m_LanguageDic);
}

std::string LanguageProxy::GetText(const std::string& key) const {
    return GetText(key, m_CurrentLanguate);
}

// With a configuration row whose french cell is empty and a built-in row saying "Oui", the french
// text is "Oui". If both cells are empty the result is an empty string, and if neither table has
// the key, the key itself comes back.
std::string LanguageProxy::GetText(const std::string& key, LanguageType type) const {
    if (key.empty()) {
        return key;
    }
    // A row whose cell is empty in every table is a text that is meant to be empty; only a key
    // that no table has falls back to the key itself.
    bool rowFound = false;
    const std::string* text = TextOf(m_LanguageDic, key, type, rowFound);
    // The fallback is decided per text, not per row: a configuration row that lacks this language
    // still lets the built-in text through.
    if (text == nullptr) {
        text = TextOf(m_BuiltinLanguageDic, key, type, rowFound);
    }
    if (text != nullptr) {
        return GlobalDataProxy::ExpandLineBreaks(*text);
    }
    // The key is expanded too, since a text used directly as its own key may hold backslash-n.
    return rowFound ? std::string() : GlobalDataProxy::ExpandLineBreaks(key);
}

const char* LanguageProxy::LanguageName(LanguageType type) {
    switch (type) {
        case LanguageType::english:
            return "english";
        case LanguageType::chinese_simple:
            return "chinese_simple";
        case LanguageType::chinese_traditional:
            return "chinese_traditional";
        case LanguageType::german:
            return "german";
        case LanguageType::spanish:
            return "spanish";
        case LanguageType::french:
            return "french";
        case LanguageType::hindi:
            return "hindi";
        case LanguageType::italian:
            return "italian";
        case LanguageType::japanese:
            return "japanese";
        case LanguageType::korean:
            return "korean";
        case LanguageType::portuguese:
            return "portuguese";
        case LanguageType::russian:
            return "russian";
        case LanguageType::swedish:
            return "swedish";
        case LanguageType::thai:
            return "thai";
        case LanguageType::turkish:
            return "turkish";
        case LanguageType::vietnamese:
            return "vietnamese";
    }
    // Reached only by a value outside the enumeration; the switch has no default case, so a
    // compiler can warn about a newly added language.
    return "english";
}

}  // namespace Tintwork::FD
