#include "runtime/ScreenAdaptScaler.h"

#include "engine/core/Application.h"
#include "support/EngineFixture.h"

namespace {

class ScreenAdaptScalerTest : public testing_support::EngineTest {};

TEST_F(ScreenAdaptScalerTest, ScalesOnceAtStartByTheAspectRatio) {
    struct Case {
        int w, h;
        float scale;
    };
    for (const Case& c :
         {Case{1080, 1920, 0.31640625f}, Case{2560, 1080, 1.0f}, Case{1920, 1080, 1.0f}}) {
        SCOPED_TRACE(c.w);
        engine::Application::SetScreenSize(c.w, c.h);
        engine::GameObject* go = engine::GameObject::Create("Board");
        go->transform()->SetLocalScale({3, 3, 3});
        go->AddComponent<Game::ScreenAdaptScaler>();
        Frames(1);
        EXPECT_NEAR(go->transform()->localScale().x, c.scale, 1e-6);
        EXPECT_NEAR(go->transform()->localScale().z, c.scale, 1e-6);
        engine::Application::SetScreenSize(100, 1000);
        Frames(1);
        EXPECT_NEAR(go->transform()->localScale().y, c.scale, 1e-6) << "adapts only at start";
    }
}

}  // namespace
