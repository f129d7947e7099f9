// The language table the app ships: every text in every language, and the proxy over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/config/ConfigParser.h"
#include "data/config/DataExtension.h"
#include "data/proxies/LanguageProxy.h"
#include "engine/files/Files.h"

namespace {

using Tintwork::LanguageData;
using Tintwork::LanguageType;
using Tintwork::SystemLanguage;
using Tintwork::TotalConfigData;
using Tintwork::FD::ConfigParser;
using Tintwork::FD::DataExtension;
using Tintwork::FD::LanguageProxy;

// Number of language columns. The tests cast 0 to 15 to LanguageType, so the enum must stay
// contiguous from 0 with English first, and a seventeenth column would go unchecked until this is
// raised.
constexpr int kLanguageCount = 16;

// Joins the resource folder with the path constant of the proxy, so the tests read the file the
// proxy asks for.
std::optional<std::string> ShippedTable() {
    return engine::Files::ReadText(std::filesystem::path(HUEBERRY_DEFAULT_RESOURCES_DIR) /
                                   LanguageProxy::kBuiltinLanguagePath);
}

// An unreadable file gives no rows rather than a failure, so each caller has to notice an empty
// result: one test asserts on it, the other compares a count at its end.
std::vector<LanguageData> ShippedRows() {
    std::vector<LanguageData> rows;
    if (auto text = ShippedTable()) {
        ConfigParser::ParseLanguageJson(*text, rows);
    }
    return rows;
}

// Collects the distinct {n} marks of a text. Being a set, it ignores position and repeats, so a
// translation may move {0} to suit its grammar but may not lose it or add {1}. "You can get this
// picture by {0}." gives just {0}.
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+\})");
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
         it != std::sregex_iterator(); ++it) {
        out.insert(it->str());
    }
    return out;
}

// The English wording keys the interface looks up.
const std::vector<std::string>& InterfaceKeys() {
    // These must match the row ids character for character, including the full-width exclamation
    // marks in some of them: a key that differs in one character finds no row, and the lookup
    // would show the key instead of a translation.
    static const std::vector<std::string> keys = {
        "Dear artist, it's very happy to meet you. Please allow me to introduce Hueberry to you.",
        "Let's start with the first color. We use the gray area to mark all of its color blocks.",
        "Well done！You're really talented!",
        "Excellent！You're indeed a great artist！",
        "A magnifying glass can help you find a small piece which is difficult to distinguish.",
        "Use a paint bucket to splash the color! Fill in all the blocks of the same color at once!",
        "Tap to continue.",
        "Completed!",
        "Wrong area!",
        "Please choose one number first.",
        "The Ad is not available now.",
        "The Ad is not ready.",
        "You have completed this image.",
        "Try to finish this artwork!",
        "Are you sure you want to restart?",
        "Are you sure to delete it?",
        "You can get this picture by {0}.",
        "{0} is not enough for this picture.",
        "Pencils",
        "Get them in daily tasks. And unlock extra pictures.",
        "Contact us in the \"Settings\" for questions.",
        "The completed pictures can be shown or hidden in the \"Settings\".",
        "If you're bothered with \"Auto-Hide Colors\", you can switch it off in the \"Settings\".",
        "You can switch on/off the \"Auto-Switch Colors\" in the \"Settings\".",
        "4 FREE pictures will be updated every day.",
        "Paid packs or themes won't interrupt the progress of daily updated free pictures.",
        "Most pics are FREE in Hueberry.",
        "Your reviews will encourage us to make improvements,",
        "Feature",
        "Hot",
        "You may like",
        "more",
        "refresh",
        "Special",
        "Unknow",
        "Receive",
        "Multi Claims",
        "AD Loading",
        "Today, get some pictures by sale.",
        "1st Day - Dress up the courtyard",
        "2nd Day - Cat & Snowman",
        "3rd Day - Welcome home",
        "4th Day - the Warm fireplace",
        "5th Day - Little dreams",
        "6th Day - Everything is ready",
        "the Last Day - the Big Day",
        "Successfully saved!",
        "Failed to save!",
        "Storage access is needed to download you picture!",
        "Features",
        "Packs",
        "Theme",
    };
    return keys;
}

TEST(LanguageTable, EveryRowHasEveryLanguageWithTheSamePlaceholders) {
    const std::vector<LanguageData> rows = ShippedRows();
    // Without this stop an empty table would skip the row loop and leave its checks unmade.
    ASSERT_FALSE(rows.empty()) << "the shipped table cannot be read";
    std::set<std::string> ids;
    for (const LanguageData& row : rows) {
        EXPECT_TRUE(ids.insert(row.id).second) << "key twice: " << row.id;
        const std::set<std::string> english = Placeholders(row.c_english);
        for (int l = 0; l < kLanguageCount; ++l) {
            const auto type = static_cast<LanguageType>(l);
            const std::string* text = DataExtension::GetLanguageText(&row, type);
            // Has to be an ASSERT, since the next lines dereference the pointer.
            ASSERT_NE(text, nullptr) << row.id;
            EXPECT_FALSE(text->empty()) << row.id << " in " << LanguageProxy::LanguageName(type);
            EXPECT_EQ(Placeholders(*text), english)
                << row.id << " in " << LanguageProxy::LanguageName(type);
        }
    }
    // One-way check: rows beyond this list are allowed, a listed key without a row is not.
    for (const std::string& key : InterfaceKeys()) {
        EXPECT_TRUE(ids.count(key)) << "no row for " << key;
    }
}

// Every language column holds its own language, not a copy of the English one.
TEST(LanguageTable, ColumnsAreTranslated) {
    const std::vector<LanguageData> rows = ShippedRows();
    // Short labels may rightly read the same as English in a few languages (OK, Video); these
    // sentences may not.
    const std::set<std::string> sentences = {
        "Tap to continue.",
        "Please choose one number first.",
        "Are you sure you want to restart?",
        "Use a paint bucket to splash the color! Fill in all the blocks of the same color at once!",
        "Get them in daily tasks. And unlock extra pictures.",
    };
    // Counts the rows found, so that a renamed or missing sentence cannot pass by never being
    // compared.
    int checked = 0;
    for (const LanguageData& row : rows) {
        if (!sentences.count(row.id)) {
            continue;
        }
        ++checked;
        // Texts met so far for this sentence. A second language with the same text suggests that
        // one column was copied from another.
        std::set<std::string> seen;
        // Starts at 1 to leave out English, which would equal itself.
        for (int l = 1; l < kLanguageCount; ++l) {
            const auto type = static_cast<LanguageType>(l);
            const std::string& text = *DataExtension::GetLanguageText(&row, type);
            EXPECT_NE(text, row.c_english) << row.id << " in " << LanguageProxy::LanguageName(type);
            // Simplified and traditional Chinese can write a sentence with the same characters, so
            // the traditional text is left out of the repeat check; it still has to differ from
            // English.
            if (type != LanguageType::chinese_traditional) {
                EXPECT_TRUE(seen.insert(text).second)
                    << row.id << " in " << LanguageProxy::LanguageName(type) << " repeats";
            }
        }
    }
    // An unreadable table ends here with 0 against 5.
    EXPECT_EQ(checked, static_cast<int>(sentences.size()));
}

class ShippedLanguageProxy : public ::testing::Test {
protected:
    // Builds a proxy over the real resource file and runs Init, then Load, so the result is ready
    // for lookups. The language is settled in Init, which is why each case needs a proxy of its
    // own, and m_tables has to be filled before the call.
    std::unique_ptr<LanguageProxy> Make(SystemLanguage system) {
        LanguageProxy::Sources sources;
        sources.tables = [this] { return &m_tables; };
        sources.resourceText = [](const std::string& path) -> std::optional<std::string> {
            return engine::Files::ReadText(std::filesystem::path(HUEBERRY_DEFAULT_RESOURCES_DIR) /
                                           path);
        };
        sources.systemLanguage = [system] { return system; };
        auto proxy = std::make_unique<LanguageProxy>(std::move(sources));
        proxy->Init();
        proxy->Load();
        return proxy;
    }
    TotalConfigData m_tables;
};

TEST_F(ShippedLanguageProxy, LooksUpByEnglishKeyWithTheConfigurationWinning) {
    struct Case {
        SystemLanguage system;
        const char* key;
        const char* expected;
    };
    // m_tables is empty here, so the shipped file alone answers. "more" giving "More" shows that
    // English too is read from the row and not taken from the key.
    const std::vector<Case> cases = {
        {SystemLanguage::English, "Tap to continue.", "Tap to continue."},
        {SystemLanguage::German, "Completed!", "Geschafft!"},
        {SystemLanguage::Japanese, "Tap to continue.", "タップして続ける"},
        {SystemLanguage::Thai, "Wrong area!", "ผิดช่องแล้ว!"},
        {SystemLanguage::Korean, "Hot", "인기"},
        {SystemLanguage::ChineseTraditional, "Completed!", "完成囉！"},
        // A language without a column reads English.
        {SystemLanguage::Dutch, "Completed!", "Completed!"},
        {SystemLanguage::Unknown, "more", "More"},
        // A key no table has shows as itself.
        {SystemLanguage::French, "No such text here", "No such text here"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Make(c.system)->GetText(c.key), c.expected) << c.key;
    }

    // The configuration's row replaces the shipped text in its language only where it has one.
    LanguageData row;
    row.id = "Completed!";
    row.c_english = "All done!";
    row.c_german = "Alles fertig!";
    // The row has no French text, so the French lookup further down still finds the shipped one,
    // while German and English come from the row.
    m_tables.languageDatas = {row};
    const auto german = Make(SystemLanguage::German);
    EXPECT_EQ(german->GetText("Completed!"), "Alles fertig!");
    EXPECT_EQ(german->GetText("Completed!", LanguageType::english), "All done!");
    EXPECT_EQ(german->GetText("Completed!", LanguageType::french), "Terminé !");
}

}  // namespace
