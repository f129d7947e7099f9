// The tutorial guide drives its overlay window through the window manager, by the window's
// class name, with the step and the finger's world point as context data.
#include <gtest/gtest.h>

#include <optional>

#include "engine/prefs/PlayerPrefs.h"
#include "game/GuideManager.h"
#include "support/TempFolder.h"
#include "ui/framework/WindowTestSupport.h"

namespace {

using Guide::GuideStepEnum;
using Tintwork::GuideManager;

// Stands in for the overlay: remembers the data of its last show.
class GuideStandIn : public window_tests::TestPopup2 {
public:
    std::optional<GuideStepEnum> step;
    std::optional<engine::Vector3> finger;

protected:
    void OnShow(const window_tests::UIWindowContextDataPtr& d) override {
        TestPopup2::OnShow(d);
        step.reset();
        finger.reset();
        if (d) {
            if (const auto* s = d->Value<GuideStepEnum>(GuideManager::kGuideStepKey)) {
                step = *s;
            }
            if (const auto* f = d->Value<engine::Vector3>(GuideManager::kFingerPosKey)) {
                finger = *f;
            }
        }
    }
};

class GuideOverlayTest : public window_tests::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        engine::PlayerPrefs::UseFolder(m_dir.Path());
        using Game::UI::UIWindowRegistry;
        if (const auto* before = UIWindowRegistry::FindByName(GuideManager::kGuideWindow)) {
            m_before = *before;
        }
        auto entry = UIWindowRegistry::Describe<GuideStandIn>("UI/Prefabs/_Test/TestPlain");
        entry.name = GuideManager::kGuideWindow;
        UIWindowRegistry::Add(entry);
    }
    void TearDown() override {
        // The stand-in gives the overlay's name back, so later tests in the process open the
        // real overlay by name.
        Game::UI::UIWindowRegistry::Register<GuideStandIn>("UI/Prefabs/_Test/TestPlain");
        if (m_before) {
            Game::UI::UIWindowRegistry::Add(*m_before);
        }
        WindowTest::TearDown();
        engine::PlayerPrefs::UseFolder({});
    }
    GuideStandIn* Overlay() {
        return dynamic_cast<GuideStandIn*>(
            Manager()->Base_GetWindow(*Game::UI::UIWindowRegistry::Find(typeid(GuideStandIn))));
    }

    engine_test::TempFolder m_dir;
    std::optional<Game::UI::UIWindowClass> m_before;
};

TEST_F(GuideOverlayTest, ShowsAndHidesTheOverlayWithStepAndFinger) {
    Manager();
    GuideManager guide;
    guide.Init();
    int completed = 0;
    guide.ShowGuideView(GuideStepEnum::FinishPaint, engine::Vector3{1, 2, 0}, [&] { ++completed; });
    GuideStandIn* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->IsShown());
    EXPECT_EQ(overlay->step, GuideStepEnum::FinishPaint);
    ASSERT_TRUE(overlay->finger.has_value());
    EXPECT_FLOAT_EQ(overlay->finger->x, 1);
    EXPECT_FLOAT_EQ(overlay->finger->y, 2);

    guide.HideCurGuideView(true);
    Frames(1);
    EXPECT_FALSE(overlay->IsShown());
    EXPECT_EQ(completed, 1);

    // The object form points the finger at the object; no object means no finger.
    auto* button = engine::GameObject::Create("hint button");
    button->transform()->SetPosition({5, -3, 0});
    guide.ShowGuideView(GuideStepEnum::useHelp, button, nullptr);
    EXPECT_TRUE(overlay->IsShown());
    EXPECT_EQ(overlay->step, GuideStepEnum::useHelp);
    EXPECT_FLOAT_EQ(overlay->finger->x, 5);
    EXPECT_FLOAT_EQ(overlay->finger->y, -3);
    guide.HideCurGuideView(false);
    Frames(1);
    guide.ShowGuideView(GuideStepEnum::paintOneRoom, static_cast<engine::GameObject*>(nullptr),
                        nullptr);
    EXPECT_EQ(overlay->step, GuideStepEnum::paintOneRoom);
    EXPECT_FLOAT_EQ(overlay->finger->x, 0);
    EXPECT_FLOAT_EQ(overlay->finger->y, 0);
    guide.HideCurGuideView(false);
}

}  // namespace
