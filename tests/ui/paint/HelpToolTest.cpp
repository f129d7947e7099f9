#include "ui/paint/HelpTool.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/GuideManager.h"
#include "game/common/GameResponse.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using Guide::GuideStepEnum;
using Tintwork::UI::HelpTool_New;

class HelpToolTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseFolder(m_dir.Path());
        auto* root = engine::GameObject::Create("help tool");
        tool = root->AddComponent<HelpTool_New>();
        auto child = [root](const char* name) {
            auto* go = engine::GameObject::Create(name);
            go->transform()->SetParent(root->transform());
            return go;
        };
        useBtn = child("useBtn")->AddComponent<engine::Button>();
        adBtn = child("AdBtn")->AddComponent<engine::Button>();
        badge = child("countBg");
        label = child("countNum")->AddComponent<engine::UIText>();
        tool->useBtn = engine::WeakRef<engine::Button>(useBtn);
        tool->AdBtn = engine::WeakRef<engine::Button>(adBtn);
        tool->countBg = engine::WeakRef<engine::Transform>(badge->transform());
        tool->countNum = engine::WeakRef<engine::UIText>(label);
    }
    void TearDown() override {
        Tintwork::GuideManager::Instance().SetCurType(GuideStepEnum::inVaild);
        EngineTest::TearDown();
        engine::PlayerPrefs::UseFolder({});
    }

    engine_test::TempFolder m_dir;
    HelpTool_New* tool = nullptr;
    engine::Button* useBtn = nullptr;
    engine::Button* adBtn = nullptr;
    engine::GameObject* badge = nullptr;
    engine::UIText* label = nullptr;
};

TEST_F(HelpToolTest, BadgeAndVideoButtonFollowCountVideoAndTutorial) {
    // Without the data manager the count reads -1 and the badge stays hidden.
    tool->Init();
    EXPECT_EQ(tool->hintCount, -1);
    EXPECT_EQ(label->text(), "-1");
    EXPECT_FALSE(badge->activeSelf());

    struct Case {
        int count;
        bool video;
        GuideStepEnum step;
        bool badgeShown;
        bool videoShown;
    };
    const Case cases[] = {
        {0, true, GuideStepEnum::inVaild, false, true},
        {3, false, GuideStepEnum::inVaild, true, false},
        {3, true, GuideStepEnum::inVaild, true, true},
        {3, true, GuideStepEnum::useHelp, false, false},
        {0, true, GuideStepEnum::useHelp, false, false},
        {5, true, GuideStepEnum::paintOneRoom, true, true},
        {-1, false, GuideStepEnum::usePaintPot, false, false},
    };
    for (const Case& c : cases) {
        // The hub and the ad manager drive the widget.
        Tintwork::Hub::Raise(
            Tintwork::GameResponse::Data::onHintCountChanged,
            Tintwork::HintCountChangedArgs{.hintCount_old = 0, .hintCount_new = c.count});
        tool->OnVideoStateChanged(c.video);
        Tintwork::GuideManager::Instance().SetCurType(c.step);
        EXPECT_EQ(label->text(), std::to_string(c.count));
        EXPECT_EQ(badge->activeSelf(), c.badgeShown) << c.count << " " << static_cast<int>(c.step);
        EXPECT_EQ(adBtn->gameObject()->activeSelf(), c.videoShown)
            << c.count << " " << static_cast<int>(c.step);
    }
}

TEST_F(HelpToolTest, TapsGoToTheSubscribers) {
    tool->Init();
    tool->SetCount(2);
    // Without subscribers a tap does nothing.
    useBtn->onClick().Raise();
    adBtn->onClick().Raise();
    std::vector<int> used;
    int ads = 0;
    tool->OnUseHandle = [&](int n) { used.push_back(n); };
    tool->OnAdHandle = [&] { ++ads; };
    useBtn->onClick().Raise();
    tool->SetCount(0);
    useBtn->onClick().Raise();
    adBtn->onClick().Raise();
    EXPECT_EQ(used, (std::vector<int>{2, 0}));
    EXPECT_EQ(ads, 1);
}

}  // namespace

namespace {

using Tintwork::UI::HelpTool;

class EarlierHelpToolTest : public testing_support::EngineTest {};

TEST_F(EarlierHelpToolTest, TipsMarksAndEffects) {
    auto* root = engine::GameObject::Create("help tool");
    auto* rect = root->AddComponent<engine::RectTransform>();
    auto* tool = root->AddComponent<HelpTool>();
    auto child = [root](const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>()->SetParent(root->transform(), false);
        return go;
    };
    auto* tip = child("tipText")->AddComponent<engine::UIText>();
    auto* image = child("tipImage")->AddComponent<engine::UIImage>();
    auto* ad = child("ad");
    auto* group = child("aniTextGo");
    auto* canvasGroup = group->AddComponent<engine::CanvasGroup>();
    tool->tipText = engine::WeakRef<engine::UIText>(tip);
    tool->tipImage = engine::WeakRef<engine::UIImage>(image);
    tool->ad = engine::WeakRef<engine::Transform>(ad->transform());
    tool->aniTextGo =
        engine::WeakRef<engine::RectTransform>(group->GetComponent<engine::RectTransform>());

    tool->OnWindowInit();
    EXPECT_EQ(tool->aniTextCanvasGroup(), canvasGroup);
    tool->OnWindowBeforeShow(nullptr);
    EXPECT_FALSE(group->activeSelf());
    tool->SetTipText("Hint");
    EXPECT_EQ(tip->text(), "Hint");
    tool->SetTipTextActive(false);
    tool->SetTipImageActive(false);
    tool->ForceSetAdActive(false);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    EXPECT_FALSE(image->gameObject()->activeSelf());
    EXPECT_FALSE(ad->activeSelf());
    tool->ForceSetAdActive(true);
    EXPECT_TRUE(ad->activeSelf());
    EXPECT_EQ(tool->rectTransform(), rect);

    int finished = 0;
    const auto done = [&] { ++finished; };
    tool->PlayEffect(3, 3, done);
    EXPECT_EQ(finished, 0);
    tool->PlayEffect(3, 4, done);
    tool->PlayAddEffect(done);
    tool->PlayReduceEffect(done);
    EXPECT_EQ(finished, 3);
    tool->PlayEffect(1, 2, nullptr);  // no callback: nothing
}

}  // namespace
