// A dialog whose enter and exit movement are the popup presets, shown and hidden through the
// window manager while the game is paused: the presets run on unscaled time, so the window
// still opens, unlocks and closes.

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/UIImage.h"
#include "ui/framework/UITools.h"
#include "ui/framework/UITweenHelper.h"

namespace window_tests {
namespace {

using Game::UI::UITweenHelper;

class PresetPopup : public BaseWindow, public Game::UI::IWindowAnimation {
public:
    void EnterAnimation(const UIWindowContextDataPtr&, std::function<void()> done) override {
        UITweenHelper::PopupOpen2(Content(), bgMaskImage(), std::move(done));
    }
    void ExitAnimation(const UIWindowContextDataPtr&, std::function<void()> done) override {
        UITweenHelper::PopupClose2(Content(), bgMaskImage(), std::move(done));
    }
    engine::GameObject* Content() {
        return Game::UI::UITools::FindDeepChild(transform(), "Content")->gameObject();
    }

protected:
    void OnInitProperty(UIWindowProperty& p) override {
        p.windowType = UIWindowType::Popup;
        p.bgMaskMode = UIWindowBgMaskMode::Black;
    }
};

class PopupPresetWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Game::UI::UIWindowRegistry::Register<PresetPopup>("UI/Prefabs/_Test/TestPopup");
    }
};

TEST_F(PopupPresetWindowTest, APopupOpenedAndClosedWhilePausedStillCompletesAndUnlocks) {
    UIManager* manager = Manager();
    engine::Time::SetTimeScale(0);
    int shown = 0;
    auto* popup = manager->ShowWindow<PresetPopup>([&] { ++shown; });
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsLock());
    Frames(9, 1.0f / 60);  // 0.15 s of real time
    EXPECT_TRUE(popup->IsLock());
    const float midScale = popup->Content()->transform()->localScale().x;
    EXPECT_GT(midScale, 0.0f);
    EXPECT_LT(midScale, 1.1f);
    Frames(10, 1.0f / 60);  // past 0.3 s
    EXPECT_FALSE(popup->IsLock());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(popup->Content()->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    ASSERT_NE(popup->bgMaskImage(), nullptr);
    EXPECT_NEAR(popup->bgMaskImage()->color().a, 0.6f, 1e-5);

    int hidden = 0;
    manager->HideWindow<PresetPopup>([&] { ++hidden; });
    Frames(20, 1.0f / 60);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(popup->IsLock());
    EXPECT_EQ(engine::Time::time(), 0.0) << "the game clock never moved";
}

}  // namespace
}  // namespace window_tests
