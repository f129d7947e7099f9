#pragma once
// The texts of the interface by key, in the current language. Two tables: the built-in one
// packed with the app ("Data/Language", available from the data manager's initialisation on)
// and the one of the configuration in use (read when the start-up pipeline ends). The
// configuration's text wins per key and language; a key found in neither table is shown as
// itself. The language is chosen once from the device's system language.
#include "data/config/ConfigRecords.h"
#include "DataProxy.h"
#include "data/config/LanguageType.h"
#include "data/config/SystemLanguage.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace Tintwork::FD {

class LanguageProxy : public DataProxy {
public:
    static constexpr const char* kBuiltinLanguagePath = "Data/Language";

    struct Sources {
        // The configuration tables in use when Load runs.
        std::function<const TotalConfigData*()> tables;
        // The text of a packed resource; none when it is missing. Without it the resource
        // manager is asked.
        std::function<std::optional<std::string>(const std::string& path)> resourceText;
        // The device's system language; without it the process locale is read.
        std::function<SystemLanguage()> systemLanguage;
    };

    LanguageProxy();
    explicit LanguageProxy(Sources sources);

    // Chooses the language, then loads the built-in table.
    void Init();
    // The system language mapped to a table language; english for every language without a
    // column of its own.
    LanguageType CheckCurrentLanguage() const;
    static LanguageType ToLanguageType(SystemLanguage language);
    // Adds the built-in rows whose key is new (the first row of a key wins); a missing or
    // unreadable resource adds nothing.
    void LoadBuiltinLanguage();
    // Loads the configuration's table and logs the sizes; finishes inside the call.
    void Load() override;
    void LoadLanguage();

    LanguageType currentLanguage() const { return m_CurrentLanguate; }
    // Chosen by Init; also lets the data manager (and tests) set it directly.
    void SetCurrentLanguage(LanguageType type) { m_CurrentLanguate = type; }

    std::string GetText(const std::string& key) const;
    // The configuration's text of the key in that language, else the built-in one, else the key;
    // an empty cell counts as no text there. Backslash-n becomes a line break.
    std::string GetText(const std::string& key, LanguageType type) const;

    // "english", "chinese_simple", ...
    static const char* LanguageName(LanguageType type);

    std::unordered_map<std::string, LanguageData> m_BuiltinLanguageDic;
    std::unordered_map<std::string, LanguageData> m_LanguageDic;
    LanguageType m_CurrentLanguate = LanguageType::english;

private:
    Sources m_sources;
};

}  // namespace Tintwork::FD
