// The shared dialogs with their real templates: the confirmation box's callbacks, the toast's
// fades, the tap tooltip's placement and timer, and the load-failed popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PaintWindowTestSupport.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTemplates.h"
#include "game/common/GameUtil.h"
#include "game/common/UIResponse.h"
#include "support/TempFolder.h"
#include "ui/framework/UILook.h"
#include "ui/paint/MessageDialogs.h"
#include "ui/paint/Panel_SimpleLoading.h"

namespace {

using namespace Tintwork;
using namespace Tintwork::UI;

constexpr float kDt = 1.0f / 60.0f;

class MessageDialogsTest : public paint_window_tests::PaintWindowTest {
protected:
    void SetUp() override {
        PaintWindowTest::SetUp();
        Manager();
    }
    template <class W>
    W* Window() {
        return Manager()->GetWindow<W>(false, false);
    }
    template <class W>
    bool Shown() {
        return Manager()->IsWindowShown<W>();
    }
};

TEST_F(MessageDialogsTest, TheBoxRunsTheTapCallbackAtOnceAndTheLaterOneAfterTheHide) {
    std::vector<std::string> calls;
    MessageBoxContent box;
    box.content = "Are you sure to delete it?";
    box.onOkClick = [&calls] { calls.push_back("ok"); };
    box.onOkClick_later = [&calls] { calls.push_back("ok later"); };
    box.onNoClick_later = [&calls] { calls.push_back("no later"); };
    MessageBox::Show(box);
    Frames(30, kDt);  // the opening movement
    Panel_MessageBox* window = Window<Panel_MessageBox>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->contentText(), "Are you sure to delete it?");
    // A tap on OK: its callback at once, while the box starts to hide.
    window->transform()->Find("bg/btn_ok")->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"ok"}));
    Frames(30, kDt);
    EXPECT_FALSE(Shown<Panel_MessageBox>());
    EXPECT_EQ(calls, (std::vector<std::string>{"ok", "ok later"}));
    EXPECT_EQ(window->closeType(), Panel_MessageBox::CloseType::None) << "reset after the hide";
}

TEST_F(MessageDialogsTest, OkWithoutAutoCloseKeepsTheBoxAndTheBackKeyRunsNoLaterCallback) {
    std::vector<std::string> calls;
    MessageBoxContent box;
    box.content = "Start again?";
    box.onOkClick = [&calls] { calls.push_back("ok"); };
    box.onOkClick_later = [&calls] { calls.push_back("ok later"); };
    box.autoCloseWhenClickButton = false;
    MessageBox::Show(box);
    Frames(30, kDt);
    Panel_MessageBox* window = Window<Panel_MessageBox>();
    ASSERT_NE(window, nullptr);
    window->CloseSelf(Panel_MessageBox::CloseType::OK);
    Frames(30, kDt);
    EXPECT_TRUE(Shown<Panel_MessageBox>());
    EXPECT_EQ(window->closeType(), Panel_MessageBox::CloseType::OK);
    MessageBox::Hide();
    Frames(30, kDt);
    EXPECT_EQ(calls, (std::vector<std::string>{"ok later"}));

    calls.clear();
    MessageBox::Show(box);
    Frames(30, kDt);
    PressBack();
    Frames(30, kDt);
    EXPECT_FALSE(Shown<Panel_MessageBox>());
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessageDialogsTest, AToastFadesInStaysAndFadesOutAndASecondOneReplacesTheText) {
    MessageTips::Show("Saved", 1, 0.5f, 0.5f);
    Panel_Tips* tips = Window<Panel_Tips>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->showState(), Panel_Tips::ShowState::FadeIn);
    Frames(15, kDt);
    EXPECT_NEAR(tips->bubbleAlpha(), 0.5f, 0.02f);
    Frames(16, kDt);
    EXPECT_EQ(tips->showState(), Panel_Tips::ShowState::Show);
    Frames(30, kDt);
    // A second toast while the first is shown: its text at full alpha, the full time again.
    MessageTips::Show("Saved again", 1, 0.5f, 0.5f);
    EXPECT_EQ(tips->text(), "Saved again");
    EXPECT_EQ(tips->showState(), Panel_Tips::ShowState::Show);
    EXPECT_FLOAT_EQ(tips->bubbleAlpha(), 1);
    Frames(50, kDt);
    EXPECT_EQ(tips->showState(), Panel_Tips::ShowState::Show);
    Frames(12, kDt);
    EXPECT_EQ(tips->showState(), Panel_Tips::ShowState::FadeOut);
    Frames(40, kDt);
    EXPECT_EQ(tips->showState(), Panel_Tips::ShowState::Hide);
    EXPECT_FALSE(Shown<Panel_Tips>());
    // A fade time of 0 is a fade of one frame.
    MessageTips::Show("Quick", 1, 0, 0);
    Frames(1, kDt);
    EXPECT_EQ(Window<Panel_Tips>()->showState(), Panel_Tips::ShowState::Show);
}

TEST_F(MessageDialogsTest, TheTooltipStaysInsideTheCanvasAndHides15SecondsAfterTheLastTap) {
    const engine::Vector2 canvas = GameUtil::GetUICanvasSize();
    ASSERT_GT(canvas.x, 0);
    ClickTxtTip::ShowContent(engine::Vector3(0, 0, 0), "Pencils");
    Panel_ClickTxtTip* tip = Window<Panel_ClickTxtTip>();
    ASSERT_NE(tip, nullptr);
    EXPECT_FLOAT_EQ(tip->bubble()->anchoredPosition().x, 0) << "in the middle nothing moves";
    Frames(60, kDt);
    // Tapped again within 1.5 s: the time starts over.
    ClickTxtTip::ShowContent(engine::Vector3(0, 0, 0), "Pencils");
    Frames(60, kDt);
    EXPECT_TRUE(Shown<Panel_ClickTxtTip>());
    Frames(31, kDt);
    EXPECT_FALSE(Shown<Panel_ClickTxtTip>());
}

TEST_F(MessageDialogsTest, ALongTooltipWrapsAndABubbleAtTheEdgeMovesInward) {
    const std::string longText(300, 'w');
    ClickTxtTip::ShowContent(engine::Vector3(0, 0, 0), longText);
    Panel_ClickTxtTip* tip = Window<Panel_ClickTxtTip>();
    ASSERT_NE(tip, nullptr);
    EXPECT_LE(tip->bubble()->size().x, Panel_ClickTxtTip::kMaxTextWidth + 40 + 0.01f);
    // Far to the right: the bubble's right edge is pulled back to the canvas edge.
    engine::Transform* panel = tip->transform()->Find("panel");
    ASSERT_NE(panel, nullptr);
    const float half = GameUtil::GetUICanvasSize().x / 2;
    ClickTxtTip::ShowContent(panel->TransformPoint(engine::Vector3(half - 10, 0, 0)), "Edge");
    const float width = tip->bubble()->size().x;
    EXPECT_NEAR(tip->bubble()->anchoredPosition().x, -(width / 2 - 10), 0.5f);
    ClickTxtTip::HideContent();
    EXPECT_FALSE(Shown<Panel_ClickTxtTip>());
}

TEST_F(MessageDialogsTest, TryAgainEntersTheFailedPictureOnceMore) {
    std::vector<EnterTintworkArgs> entered;
    const auto id = UIResponse::onEnterTintwork.Add(
        [&entered](EnterTintworkArgs& args) { entered.push_back(args); });
    UIResponse::_gamePic = "animal_07";
    Panel_loadFaild* popup = Manager()->ShowWindow<Panel_loadFaild>();
    Frames(30, kDt);
    ASSERT_NE(popup, nullptr);
    popup->OnClickTryAgain();
    Frames(30, kDt);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].nameId, "animal_07");
    EXPECT_TRUE(entered[0].canShowInterstitialAD);
    EXPECT_EQ(entered[0].enterGameType, EnterTintworkArgs::EnterGameType::Normal);
    EXPECT_FALSE(Shown<Panel_loadFaild>());
    UIResponse::onEnterTintwork.Remove(id);
}

}  // namespace
