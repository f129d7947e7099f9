#pragma once
// The device's system language as the platform names it, and the desktop reading of it from
// the process locale.
#include <cstdint>
#include <string_view>

namespace Tintwork {

enum class SystemLanguage : int32_t {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,  // Chinese with no script or region given
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown,
};

class SystemLanguageReader {
public:
    // A POSIX or BCP 47 locale name ("zh_TW.UTF-8", "pt-BR", "zh-Hans", "de") to the language;
    // Unknown for "C", "POSIX", empty or unrecognised names.
    static SystemLanguage FromLocaleName(std::string_view name);
    // The process locale: the first non-empty of LC_ALL, LC_MESSAGES and LANG.
    static SystemLanguage FromEnvironment();
};

}  // namespace Tintwork
