/*
 * Maps a locale name to a SystemLanguage value. FromEnvironment picks one variable and hands it to
 * FromLocaleName, which lowers the case, cuts the name into a language code and a remainder, and
 * looks the code up in kCodes. Only Chinese goes on to use the remainder, in ChineseVariant, to
 * tell the two scripts apart.
 */
#include "SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace Tintwork {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The code has to be written in lower case, since it is compared with text that Lower has already
// changed.
struct Code {
    const char* code;
    SystemLanguage language;
};

// ISO 639-1 codes (and the three-letter fallbacks a few systems report).
constexpr Code kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hi", SystemLanguage::Hindi},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

// rest is the lower-case text after the first separator. Because scripts are tested before
// regions, "hans-hk" is simplified although "hk" alone means traditional. An empty or unlisted
// rest gives plain Chinese.
SystemLanguage ChineseVariant(const std::string& rest) {
    // Script subtags decide first; regions that write the traditional script come next.
    if (rest.find("hant") != std::string::npos) {
        return SystemLanguage::ChineseTraditional;
    }
    if (rest.find("hans") != std::string::npos) {
        return SystemLanguage::ChineseSimplified;
    }
    for (const char* region : {"tw", "hk", "mo"}) {
        if (rest.find(region) != std::string::npos) {
            return SystemLanguage::ChineseTraditional;
        }
    }
    for (const char* region : {"cn", "sg", "my"}) {
        if (rest.find(region) != std::string::npos) {
            return SystemLanguage::ChineseSimplified;
        }
    }
    return SystemLanguage::Chinese;
}

}  // namespace

SystemLanguage SystemLanguageReader::FromLocaleName(std::string_view name) {
    std::string text = Lower(name);
    // Drop the encoding and modifier: "zh_tw.utf-8@euro" -> "zh_tw".
    text = text.substr(0, text.find_first_of(".@"));
    // Both separators count, so "pt_br" and "pt-br" each split into "pt" and "br".
    const size_t sep = text.find_first_of("_-");
    const std::string code = text.substr(0, sep);
    // Without the test, npos + 1 would wrap to 0 and a name with no separator would become its own
    // remainder.
    const std::string rest = sep == std::string::npos ? std::string() : text.substr(sep + 1);
    for (const Code& c : kCodes) {
        if (code == c.code) {
            return c.language == SystemLanguage::Chinese ? ChineseVariant(rest) : c.language;
        }
    }
    // "C" and "POSIX" end here as "c" and "posix", which match no entry.
    return SystemLanguage::Unknown;
}

// The first non-empty variable decides even when its name is not recognised: LC_ALL=C with
// LANG=de_DE gives Unknown, not German.
SystemLanguage SystemLanguageReader::FromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            return FromLocaleName(value);
        }
    }
    return SystemLanguage::Unknown;
}

}  // namespace Tintwork
