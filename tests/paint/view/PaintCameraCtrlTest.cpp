// The main camera's fit to the screen: narrower screens than 1080 x 1920 widen the view so the
// design keeps its width; wider ones keep the scene's size.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/common/GameUtil.h"
#include "paint/view/PaintCameraCtrl.h"
#include "support/EngineFixture.h"

namespace Tintwork {
namespace {

class PaintCameraCtrlTest : public testing_support::EngineTest {};

struct FitCase {
    int width;
    int height;
    float factor;  // fitted size / scene size
};

TEST_F(PaintCameraCtrlTest, FitsNarrowScreensAndLeavesWiderOnes) {
    const FitCase cases[] = {
        {1080, 1920, 1.0f},      // the design itself
        {648, 1152, 1.0f},       // same aspect, other resolution
        {1440, 1920, 1.0f},      // wider (tablet)
        {1920, 1080, 1.0f},      // landscape
        {1080, 2340, 1.21875f},  // tall phone
        {720, 1600, 1.25f},
        {1, 1920, 1080.0f},  // a sliver still fits, without dividing by nothing
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::Application::ResetForTests();
        engine::Application::SetScreenSize(c.width, c.height);
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        auto* camera = go->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(8.0f);
        auto* fit = go->AddComponent<PaintCameraCtrl>();
        EXPECT_EQ(fit->paintCamera(), camera);
        EXPECT_NEAR(camera->orthographicSize(), 8.0f * c.factor, 1e-3f * c.factor);
        Frames(1);
        EXPECT_FLOAT_EQ(fit->initialSize(), camera->orthographicSize());
        // Fitted once, when created: later frames leave the size alone.
        Frames(3);
        EXPECT_NEAR(camera->orthographicSize(), 8.0f * c.factor, 1e-3f * c.factor);
    }
}

TEST_F(PaintCameraCtrlTest, FittedCameraKeepsTheDesignWidthInWorldUnits) {
    // The design width spans the same world width on every narrower screen.
    for (int height : {1920, 2340, 2560}) {
        SCOPED_TRACE(height);
        engine::Application::ResetForTests();
        engine::Application::SetScreenSize(1080, height);
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        auto* camera = go->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(8.89f);
        go->AddComponent<PaintCameraCtrl>();
        const CameraView view = PaintCameraCtrl::ViewOf(*camera);
        EXPECT_FLOAT_EQ(view.pixelHeight, static_cast<float>(height));
        const float worldWidth =
            GameUtil::ScreenSizeToWorldSize(1080.0f, &view, engine::Vector3(0, 0, 10));
        EXPECT_NEAR(worldWidth, 8.89f * 2 * 1080.0f / 1920.0f, 1e-3f);
    }
}

TEST_F(PaintCameraCtrlTest, WithoutACameraOrAScreenNothingHappens) {
    engine::Application::SetScreenSize(1080, 2340);
    auto* bare = engine::GameObject::Create("NoCamera")->AddComponent<PaintCameraCtrl>();
    EXPECT_EQ(bare->paintCamera(), nullptr);
    bare->AdaptScreen();
    Frames(1);
    EXPECT_EQ(bare->initialSize(), 0.0f);

    engine::Application::SetScreenSize(1080, 0);
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.0f);
    go->AddComponent<PaintCameraCtrl>();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
}

}  // namespace
}  // namespace Tintwork
