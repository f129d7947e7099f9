/*
 * Follows a text from the choice of language to the string shown. Init takes the language from the
 * system and reads the built-in table; Load then adds the configuration rows. A lookup tries the
 * configuration text in the wanted language, then the built-in text, and gives back the key itself
 * when neither table has a row. The fixture keeps the tables and the last requested path as
 * members, because the sources it hands out refer back to it.
 */
#include "data/proxies/LanguageProxy.h"

#include <gtest/gtest.h>

#include "ContentTablesFixture.h"
#include "engine/core/Log.h"

namespace {

using Tintwork::LanguageData;
using Tintwork::LanguageType;
using Tintwork::SystemLanguage;
using Tintwork::SystemLanguageReader;
using Tintwork::TotalConfigData;
using Tintwork::FD::LanguageProxy;

// Builds a configuration row with two texts; the other language columns stay empty, which lets a
// test see where the lookup moves on to the built-in table.
LanguageData Row(const std::string& key, const std::string& english, const std::string& french) {
    LanguageData row;
    row.id = key;
    row.c_english = english;
    row.c_french = french;
    return row;
}

class LanguageProxyTest : public ::testing::Test {
protected:
    // The table and resource callbacks capture the fixture, so a test may change m_tables after
    // Make and the next Load sees it, and a proxy must not outlive its test. The built-in text is
    // copied into the callback; an empty optional plays a resource that cannot be read.
    LanguageProxy Make(SystemLanguage system, std::optional<std::string> builtin) {
        LanguageProxy::Sources sources;
        sources.tables = [this] { return &m_tables; };
        sources.resourceText = [this, builtin](const std::string& path) {
            m_askedPath = path;
            return builtin;
        };
        sources.systemLanguage = [system] { return system; };
        return LanguageProxy(std::move(sources));
    }

    TotalConfigData m_tables;
    std::string m_askedPath;
};

TEST(LanguageChoiceTest, EverySystemLanguageMapsToItsColumnOrEnglish) {
    struct Case {
        SystemLanguage system;
        LanguageType expected;
    };
    const Case cases[] = {
        {SystemLanguage::English, LanguageType::english},
        {SystemLanguage::Chinese, LanguageType::chinese_simple},
        {SystemLanguage::ChineseSimplified, LanguageType::chinese_simple},
        {SystemLanguage::ChineseTraditional, LanguageType::chinese_traditional},
        {SystemLanguage::German, LanguageType::german},
        {SystemLanguage::Spanish, LanguageType::spanish},
        {SystemLanguage::French, LanguageType::french},
        {SystemLanguage::Italian, LanguageType::italian},
        {SystemLanguage::Japanese, LanguageType::japanese},
        {SystemLanguage::Korean, LanguageType::korean},
        {SystemLanguage::Portuguese, LanguageType::portuguese},
        {SystemLanguage::Russian, LanguageType::russian},
        {SystemLanguage::Swedish, LanguageType::swedish},
        {SystemLanguage::Thai, LanguageType::thai},
        {SystemLanguage::Turkish, LanguageType::turkish},
        {SystemLanguage::Vietnamese, LanguageType::vietnamese},
        // No system language selects the hindi column.
        {SystemLanguage::Hindi, LanguageType::english},
        {SystemLanguage::Ukrainian, LanguageType::english},
        {SystemLanguage::Dutch, LanguageType::english},
        {SystemLanguage::Arabic, LanguageType::english},
        {SystemLanguage::Unknown, LanguageType::english},
    };
    for (const Case& c : cases) {
        // Just the system language is supplied: CheckCurrentLanguage is called without Init or
        // Load, so the table and resource sources are not needed.
        LanguageProxy::Sources sources;
        sources.systemLanguage = [c] { return c.system; };
        const LanguageProxy proxy(std::move(sources));
        EXPECT_EQ(proxy.CheckCurrentLanguage(), c.expected) << static_cast<int>(c.system);
    }
}

TEST(LanguageChoiceTest, LocaleNamesGiveTheirLanguage) {
    struct Case {
        const char* locale;
        SystemLanguage expected;
    };
    // Both "_" and "-" separate the parts, and what follows "." or "@" has no say. For Chinese a
    // script beats the region: "zh-Hant-CN" is traditional although "zh_CN" is simplified, while
    // bare "zh" stays the general Chinese.
    const Case cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"de_DE@euro", SystemLanguage::German},
        {"pt-BR", SystemLanguage::Portuguese},
        {"uk_UA.UTF-8", SystemLanguage::Ukrainian},
        {"nb_NO", SystemLanguage::Norwegian},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemLanguageReader::FromLocaleName(c.locale), c.expected) << c.locale;
    }
}

TEST_F(LanguageProxyTest, InitChoosesTheLanguageAndLoadsTheBuiltinTable) {
    LanguageProxy proxy = Make(SystemLanguage::ChineseTraditional,
                               content_test::FixtureText("language-builtin.json"));
    // Still english before Init although the system reports traditional Chinese, so the choice is
    // made by Init and not by the constructor.
    EXPECT_EQ(proxy.currentLanguage(), LanguageType::english);
    proxy.Init();
    EXPECT_EQ(m_askedPath, "Data/Language");
    EXPECT_EQ(proxy.currentLanguage(), LanguageType::chinese_traditional);
    // One entry per key: hello, shared, blank, only_builtin and two_lines. A repeated row adds
    // none.
    EXPECT_EQ(proxy.m_BuiltinLanguageDic.size(), 5u);
    EXPECT_EQ(proxy.GetText("hello"), "妳好");
    // The first row of a key wins.
    EXPECT_EQ(proxy.GetText("hello", LanguageType::english), "Hello");
}

TEST_F(LanguageProxyTest, EachLanguageReadsItsOwnColumn) {
    LanguageProxy proxy =
        Make(SystemLanguage::English, content_test::FixtureText("language-builtin.json"));
    proxy.Init();
    // Asking with an explicit type overrides the language chosen by Init, here English. The value
    // 42 lies outside the sixteen columns and reads the English one.
    const std::pair<LanguageType, const char*> expected[] = {
        {LanguageType::english, "Hello"},
        {LanguageType::chinese_simple, "你好"},
        {LanguageType::chinese_traditional, "妳好"},
        {LanguageType::german, "Hallo"},
        {LanguageType::spanish, "Hola"},
        {LanguageType::french, "Bonjour"},
        {LanguageType::hindi, "Namaste"},
        {LanguageType::italian, "Ciao"},
        {LanguageType::japanese, "Konnichiwa"},
        {LanguageType::korean, "Annyeong"},
        {LanguageType::portuguese, "Ola"},
        {LanguageType::russian, "Privet"},
        {LanguageType::swedish, "Hej"},
        {LanguageType::thai, "Sawasdee"},
        {LanguageType::turkish, "Merhaba"},
        {LanguageType::vietnamese, "Xin chao"},
        {static_cast<LanguageType>(42), "Hello"},
    };
    for (const auto& [type, text] : expected) {
        EXPECT_EQ(proxy.GetText("hello", type), text) << static_cast<int>(type);
    }
}

TEST_F(LanguageProxyTest, ConfigurationWinsPerKeyAndLanguage) {
    LanguageProxy proxy =
        Make(SystemLanguage::French, content_test::FixtureText("language-builtin.json"));
    proxy.Init();
    // Before the pipeline only the built-in table answers.
    EXPECT_EQ(proxy.GetText("shared"), "Ancien");
    EXPECT_EQ(proxy.GetText("config_only"), "config_only");

    // Three rows but two keys: the second "shared" row is dropped, hence the count of 2 in the log
    // line and no "ignored" text in the lookups below. The empty French text of "shared" sets up
    // the fallback by language.
    m_tables.languageDatas = {Row("shared", "New shared", ""), Row("config_only", "Cfg", "Cfg fr"),
                              Row("shared", "ignored", "ignored")};
    engine::LogCapture cap;
    proxy.Load();
    EXPECT_TRUE(proxy.IsDone());
    EXPECT_TRUE(
        cap.Contains(engine::LogType::Log,
                     "当前语言: french, m_LanguageDic.count = 2, m_BuiltinLanguageDic.count = 5"));

    EXPECT_EQ(proxy.GetText("config_only"), "Cfg fr");
    // The configuration's row has no French text: the built-in one is used; its English text
    // wins over the built-in English.
    EXPECT_EQ(proxy.GetText("shared"), "Ancien");
    EXPECT_EQ(proxy.GetText("shared", LanguageType::english), "New shared");
    EXPECT_EQ(proxy.GetText("only_builtin"), "Interne");
    // A row without a text anywhere is an empty text, not its key.
    EXPECT_EQ(proxy.GetText("blank", LanguageType::english), "");
    // The built-in row has French text but no German one, and the lookup does not borrow from
    // another column: the row exists, so the result is empty and not the key.
    EXPECT_EQ(proxy.GetText("only_builtin", LanguageType::german), "");
}

TEST_F(LanguageProxyTest, LineBreaksAndMissingKeys) {
    LanguageProxy proxy =
        Make(SystemLanguage::English, content_test::FixtureText("language-builtin.json"));
    proxy.Init();
    EXPECT_EQ(proxy.GetText("two_lines"), "first\nsecond");
    // The key holds a backslash followed by n, not a line break. Replacement runs on the final
    // text, so it also applies when a missing key is returned as itself.
    EXPECT_EQ(proxy.GetText("no\\nsuch key"), "no\nsuch key");
    EXPECT_EQ(proxy.GetText(""), "");
}

TEST_F(LanguageProxyTest, MissingOrBrokenBuiltinTableLeavesItEmpty) {
    // No resource, truncated JSON, and valid JSON whose root is an array rather than an object:
    // each must leave the built-in table empty without stopping the later Load.
    for (const std::optional<std::string>& text :
         {std::optional<std::string>(), std::optional<std::string>("{\"Language\":[{"),
          std::optional<std::string>("[]")}) {
        LanguageProxy proxy = Make(SystemLanguage::English, text);
        engine::LogCapture quiet;
        proxy.Init();
        EXPECT_TRUE(proxy.m_BuiltinLanguageDic.empty());
        m_tables.languageDatas = {Row("hello", "Cfg hello", "")};
        proxy.Load();
        EXPECT_EQ(proxy.GetText("hello"), "Cfg hello");
        EXPECT_EQ(proxy.GetText("other"), "other");
    }
}

}  // namespace
