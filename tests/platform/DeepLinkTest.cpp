// The install deep link's choice of a new player's first picture, and the social app-link
// message as the host sends it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/GamePrefs.h"
#include "game/common/GlobalData.h"
#include "platform/DeepLinkManager.h"
#include "platform/SDKManager.h"
#include "platform/SDK_Desktop.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using SDK::DeepLinkManager;
const std::string kScheme(DeepLinkManager::kAppScheme);

TEST(DeepLinkTextTest, ValueTakenFromTheLink) {
    struct Case {
        std::string link;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {kScheme + "pic=animal_3", "animal_3"},
        {kScheme + "pic=animal", "animal"},
        {kScheme + "animal_3", "animal_3"},    // no "=": the rest as it is
        {kScheme + "=animal_3", "=animal_3"},  // "=" first: the rest as it is
        {kScheme + "a=b=c", "a=b=c"},          // more than one "=": the rest
        {kScheme + "pic=", ""},                // an empty value
        {"other.app://pic=animal_3", ""},      // another app's link
        {" " + kScheme + "pic=animal_3", ""},  // must begin with the package
        // The package alone: no "=", so the text as it is.
        {std::string(DeepLinkManager::kAppPackage), std::string(DeepLinkManager::kAppPackage)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeepLinkManager::GetPicNameFromDeepLinkStr(c.link), c.value) << c.link;
    }
}

class DeepLinkChoiceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseFolder(m_folder.Path());
        DeepLinkManager::Instance();  // its own start-up choice is not the one under test
        Game::GamePrefs::DeleteAll();
        DeepLinkManager::Catalogue catalogue;
        catalogue.holds = [this](const std::string& id) {
            asked.push_back(id);
            return pictures.count(id) > 0;
        };
        catalogue.guidePic = [this](const std::string& cls) -> std::optional<std::string> {
            if (cls == "animal")
                return "animal_guide";
            if (cls == "flower")
                return "flower_guide_missing";
            return std::nullopt;
        };
        catalogue.guidePicDefault = [this]() -> std::optional<std::string> { return defaultGuide; };
        DeepLinkManager::SetCatalogue(catalogue);
    }
    void TearDown() override {
        DeepLinkManager::SetCatalogue({});
        SDK::SDK_Desktop::SetDeepLinkInfo("");
        Game::GlobalData::isNewUser = false;
        EngineTest::TearDown();
        engine::PlayerPrefs::UseFolder({});
    }

    std::string ChooseWith(const std::string& link, bool newUser) {
        SDK::SDK_Desktop::SetDeepLinkInfo(link);
        Game::GlobalData::isNewUser = newUser;
        DeepLinkManager::Instance().Choose();
        return DeepLinkManager::Instance().GetDeepLinkPic();
    }

    engine_test::TempFolder m_folder;
    std::set<std::string> pictures = {"animal_3", "animal_guide", "guide_default"};
    std::optional<std::string> defaultGuide = "guide_default";
    std::vector<std::string> asked;
};

TEST_F(DeepLinkChoiceTest, NewPlayerGetsTheLinkedPictureOrAFallback) {
    struct Case {
        const char* name;
        std::string link;
        std::string chosen;
    };
    const std::vector<Case> cases = {
        {"existing picture id", kScheme + "pic=animal_3", "animal_3"},
        {"class name alone", kScheme + "pic=animal", "animal_guide"},
        {"missing picture of a class", kScheme + "pic=animal_99", "animal_guide"},
        {"class whose tutorial picture is missing", kScheme + "pic=flower", "guide_default"},
        {"two underscores", kScheme + "pic=animal_3_1", "guide_default"},
        {"no link", "", "guide_default"},
        {"another app's link", "x.y://pic=animal_3", "guide_default"},
        {"unsafe id", kScheme + "pic=../animal_3", "guide_default"},
    };
    for (const Case& c : cases) {
        Game::GamePrefs::DeleteAll();
        EXPECT_EQ(ChooseWith(c.link, true), c.chosen) << c.name;
        EXPECT_TRUE(Game::GamePrefs::GetBool(Game::PrefKeys::HadGetNewUserPic)) << c.name;
    }
    // Nothing that is not a well-formed id reaches the catalogue.
    for (const std::string& id : asked) {
        EXPECT_EQ(id.find('.'), std::string::npos) << id;
    }
}

TEST_F(DeepLinkChoiceTest, ChoiceIsMadeOncePerInstallationAndNeverForAnOldPlayer) {
    engine::LogCapture cap;
    EXPECT_EQ(ChooseWith(kScheme + "pic=animal_3", true), "animal_3");
    EXPECT_TRUE(cap.Contains(engine::LogType::Log, "deepLinkStr=" + kScheme + "pic=animal_3"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Log, "新玩家默认游戏图片：animal_3"));
    // The same new player starting again: the flag is set, no picture.
    EXPECT_EQ(ChooseWith(kScheme + "pic=animal_3", true), "");

    // A player who is not new gets none, and the flag is set for good.
    Game::GamePrefs::DeleteAll();
    EXPECT_EQ(ChooseWith(kScheme + "pic=animal_3", false), "");
    EXPECT_TRUE(Game::GamePrefs::GetBool(Game::PrefKeys::HadGetNewUserPic));
    EXPECT_EQ(ChooseWith(kScheme + "pic=animal_3", true), "");

    // No default tutorial picture in the catalogue: a new player without a link gets none.
    Game::GamePrefs::DeleteAll();
    defaultGuide = "not_in_catalogue";
    EXPECT_EQ(ChooseWith("", true), "");
}

// The social app-link message delivered as host messages, in order, through the queue.
TEST_F(DeepLinkChoiceTest, AppLinkMessagesRaiseTheEventOnceBothValuesAreKnown) {
    SDK::SDKManager* bridge = SDK::SDKManager::Instance();
    ASSERT_NE(bridge, nullptr);
    std::vector<std::string> seen;
    bridge->onRecieveMsgFromFb.Add(
        [&](const SDK::SDKFbReturnMsg& m) { seen.push_back(m.EventID + "/" + m.EventType); });
    struct Case {
        std::string text;
        std::vector<std::string> seenAfter;
        const char* errorLine;  // nullptr: none
    };
    const std::vector<Case> cases = {
        {"fb://open/vividot?c_Event_id=7&c_type=2", {"7/2"}, nullptr},
        {"fb://open/vividot?c_Event_id= 8 &amp;c_type=\t3", {"7/2", "8/3"}, nullptr},
        {"no marker", {"7/2", "8/3"}, "fb data error: no marker"},
        {"x vividot?c_Event_id=9", {"7/2", "8/3"}, "fb real data error: x vividot?c_Event_id=9"},
        // An id and another item but no type: kept for the next message.
        {"x vividot?c_Event_id=10&k=v",
         {"7/2", "8/3"},
         "fb end data error: x vividot?c_Event_id=10&k=v"},
        {"y vividot?c_type=4&k=v", {"7/2", "8/3", "10/4"}, nullptr},
        // Empty values do not count.
        {"z vividot?c_Event_id=&c_type=", {"7/2", "8/3", "10/4"}, "fb end data error"},
        {"", {"7/2", "8/3", "10/4"}, nullptr},
    };
    for (const Case& c : cases) {
        engine::LogCapture cap;
        SDK::SDKManager::SendMessageToBridge("TurnFromFbCallBack", c.text);
        Frames(2);
        EXPECT_EQ(seen, c.seenAfter) << c.text;
        if (c.errorLine != nullptr) {
            EXPECT_TRUE(cap.Contains(engine::LogType::Error, c.errorLine)) << c.text;
        }
    }
}

}  // namespace
