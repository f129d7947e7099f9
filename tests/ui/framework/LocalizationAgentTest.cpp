#include "ui/framework/LocalizationAgent.h"

#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/proxies/LanguageProxy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIText.h"
#include "support/EngineFixture.h"

namespace {

using Game::UI::LocalizationAgent;
using Game::UI::LocalizationMethodExtends;
using Game::UI::UITextTools;
using Tintwork::LanguageData;
using Tintwork::LanguageType;
using Tintwork::SystemLanguage;
using Tintwork::TotalConfigData;
namespace FD = Tintwork::FD;

LanguageData Row(const std::string& key, const std::string& english, const std::string& french) {
    LanguageData row;
    row.id = key;
    row.c_english = english;
    row.c_french = french;
    return row;
}

// A data manager whose language table is the downloaded one below, in French.
class LocalizationAgentTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_tables.languageDatas = {
            Row("Completed!", "Completed!", "Terminé !"),
            Row("Hi {0}", "Hi {0}", "Salut {0}"),
            Row("Broken", "Broken {0", "Cassé {0 {1}}"),
            Row("Blank", "", ""),
        };
        FD::LanguageProxy::Sources sources;
        sources.tables = [this] { return &m_tables; };
        sources.resourceText = [](const std::string&) { return std::nullopt; };
        sources.systemLanguage = [] { return SystemLanguage::French; };
        auto proxy = std::make_unique<FD::LanguageProxy>(sources);
        proxy->Init();
        engine::LogCapture quiet;
        proxy->Load();
        FD::DataManager* manager = FD::DataManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->InstallProxy(FD::DataManager::Slot::Language, std::move(proxy)));
    }

    engine::UIText* Label(const std::string& text = "") {
        auto* go = engine::GameObject::Create("label");
        auto* label = go->AddComponent<engine::UIText>();
        label->SetText(text);
        return label;
    }

    TotalConfigData m_tables;
};

TEST_F(LocalizationAgentTest, WritesTheTranslationWithItsParts) {
    struct Case {
        const char* name;
        std::string prefix;
        std::string key;
        std::string suffix;
        std::vector<std::string> args;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"plain", "", "Completed!", "", {}, "Terminé !"},
        {"prefix and suffix", "> ", "Completed!", " <", {}, "> Terminé ! <"},
        {"argument", "", "Hi {0}", "", {"Léa"}, "Salut Léa"},
        // Arguments are applied after the prefix and suffix, so theirs are replaced too.
        {"argument in the prefix", "{0}: ", "Hi {0}", "", {"Léa"}, "Léa: Salut Léa"},
        // A key without a row shows as itself.
        {"unknown key", "", "No row", "", {}, "No row"},
        // A malformed downloaded pattern is shown as it stands.
        {"bad pattern", "", "Broken", "", {"x"}, "Cassé {0 {1}}"},
        {"missing argument", "", "Hi {0}", "", {}, "Salut {0}"},
    };
    for (const Case& c : cases) {
        engine::UIText* label = Label("before");
        LocalizationMethodExtends::SetLocalizationText(label, c.prefix, c.key, c.suffix, c.args);
        EXPECT_EQ(label->text(), c.expected) << c.name;
    }
}

TEST_F(LocalizationAgentTest, AgentIsReusedAndKeepsItsSettings) {
    engine::UIText* label = Label("before");
    LocalizationMethodExtends::SetLocalizationText(label, "a", "Hi {0}", "b", {"1"});
    LocalizationAgent* agent = label->gameObject()->GetComponent<LocalizationAgent>();
    ASSERT_NE(agent, nullptr);
    LocalizationMethodExtends::SetLocalizationText(label, "Completed!");
    EXPECT_EQ(label->gameObject()->GetComponents<LocalizationAgent>().size(), 1u);
    EXPECT_EQ(label->text(), "Terminé !");
    EXPECT_EQ(agent->prefix, "");
    EXPECT_EQ(agent->suffix, "");
    EXPECT_TRUE(agent->param.empty());

    // An empty text leaves the label as it is; DoLocalization repeats the last call.
    agent->SetText("Blank", {});
    EXPECT_EQ(label->text(), "Terminé !");
    label->SetText("changed");
    agent->SetText("Completed!", {});
    label->SetText("changed");
    agent->DoLocalization();
    EXPECT_EQ(label->text(), "Terminé !");

    // Bold and italic wrap the text; the other styles leave it as it is.
    agent->textStyle = UITextTools::TextStyle::b;
    agent->DoLocalization();
    EXPECT_EQ(label->text(), "<b>Terminé !</b>");
    agent->textStyle = UITextTools::TextStyle::u;
    agent->DoLocalization();
    EXPECT_EQ(label->text(), "Terminé !");

    // No label: nothing, and no crash.
    LocalizationMethodExtends::SetLocalizationText(nullptr, "Completed!");
}

TEST_F(LocalizationAgentTest, OnCreationTakesTheKeyFromTheLabel) {
    struct Case {
        std::string labelText;
        bool useText;
        bool onAwake;
        std::string expected;
    };
    const Case cases[] = {
        {"Completed!", true, true, "Terminé !"},
        {"Completed!", true, false, "Completed!"},
        // An empty key leaves the label unchanged on creation.
        {"", true, true, ""},
        {"Completed!", false, true, "Completed!"},
    };
    for (const Case& c : cases) {
        // As a template makes it: settings first, creation hooks when the object goes live.
        engine::UIText* label = Label(c.labelText);
        label->gameObject()->SetActive(false);
        auto* agent = label->gameObject()->AddComponent<LocalizationAgent>();
        agent->useTextContentForKey = c.useText;
        agent->doOnAwake = c.onAwake;
        label->gameObject()->SetActive(true);
        EXPECT_EQ(label->text(), c.expected) << c.labelText << c.useText << c.onAwake;
    }
}

}  // namespace
