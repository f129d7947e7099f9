// Pan and zoom of the picture driven through the input layer, with the real paint controller
// opened on a sample picture: drag, fling, pinch about its midpoint, the pan limits, the tap
// gate, the focus and reset animations and the reset-view button.

#include <gtest/gtest.h>

#include <algorithm>

#include "support/EngineFixture.h"
#include "support/PaintTestSupport.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "game/common/GameResponse.h"
#include "game/common/UIResponse.h"
#include "paint/analysis/GridCoreData.h"
#include "paint/analysis/PaintTextureData.h"
#include "paint/analysis/Room.h"
#include "paint/painting/PaintController.h"
#include "paint/painting/PaintSceneBuilder.h"
#include "paint/view/PaintCameraCtrl.h"
#include "paint/view/PaintDragCtrl.h"
#include "support/RenderFixture.h"
#include "support/TempFolder.h"

namespace Tintwork {
namespace {

constexpr const char* kPicture = "place_06";
constexpr float kDt = 1.0f / 60.0f;
constexpr int kScreenW = 648;
constexpr int kScreenH = 1152;
// World units per screen pixel with the scene camera on a 9:16 screen.
constexpr float kWorldPerPixel = PaintSceneBuilder::kOrthographicSize / (kScreenH / 2.0f);

void ExpectNear(engine::Vector3 a, engine::Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class PaintDragCtrlTest : public render_tests::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine::Application::SetScreenSize(kScreenW, kScreenH);
        engine::Input::Reset();
        Testing::UseStorageFolder(folder.Path());
        imageData = Testing::LoadPackageImageData(kPicture);
        ASSERT_NE(imageData, nullptr);
        controller = PaintSceneBuilder::CreatePictureObject();
        ASSERT_NE(controller, nullptr);
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        cameraCtrl = camera->gameObject()->AddComponent<PaintCameraCtrl>();
        drag = controller->gameObject()->AddComponent<PaintDragCtrl>();
        drag->cameraCtrl = engine::WeakRef<PaintCameraCtrl>(cameraCtrl);
        picture = controller->transform();

        auto zoomId = GameResponse::Paint::onZoomChanged.Add(
            [this](ZoomChangedArgs args) { zooms.push_back(args); });
        auto buttonId = GameResponse::Paint::onNeedShowOrHideResetViewButton.Add(
            [this](NeedShowOrHideResetViewButtonArgs args) { buttons.push_back(args.isShow); });
        auto paintId = GameResponse::Paint::onPaintRoom.Add([this](PaintRoomArgs&) { ++paints; });
        cleanup = [zoomId, buttonId, paintId] {
            GameResponse::Paint::onZoomChanged.Remove(zoomId);
            GameResponse::Paint::onNeedShowOrHideResetViewButton.Remove(buttonId);
            GameResponse::Paint::onPaintRoom.Remove(paintId);
        };
    }
    void TearDown() override {
        if (cleanup)
            cleanup();
        engine::Input::Reset();
        RenderTest::TearDown();
    }

    // Opens the picture and runs frames until it can be painted; then counts the taps that
    // reach the controller's handler, which keeps running.
    void Open() {
        bool ready = false;
        controller->Show();
        controller->SetConfig(imageData, kPicture);
        controller->StartPaint([&] { ready = true; });
        ASSERT_TRUE(testing_support::FramesUntil([&] { return ready; }, kDt));
        ASSERT_EQ(controller->CurrentState(), PaintController::State::Ready);
        Frame();
        ASSERT_TRUE(drag->onPressUp) << "the controller binds its tap handler";
        auto toController = drag->onPressUp;
        drag->onPressUp = [this, toController](engine::Vector2 p) {
            taps.push_back(p);
            toController(p);
        };
        zooms.clear();
        buttons.clear();
    }
    static void Frame(float dt = kDt) { engine::Application::Frame(dt); }
    // A slow drag: press, move in `steps` frames, hold still long enough not to fling, release.
    void SlowDrag(engine::Vector2 from, engine::Vector2 to, int steps = 4) {
        engine::Input::InjectPointerDown(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            engine::Input::InjectPointerMove(engine::Vector2::Lerp(from, to, float(i) / steps));
            Frame();
        }
        Frames(15, kDt);
        engine::Input::InjectPointerUp(to);
        Frame();
    }
    engine::Vector3 pos() const { return picture->position(); }
    float scale() const { return picture->localScale().x; }

    // The largest paintable area: its colour chosen, its centre on screen.
    engine::Vector2 SelectLargestArea() {
        const PaintTextureData* data = controller->GetCurrentPaintTextureData();
        const Room* best = nullptr;
        for (const RoomPtr& room : data->rooms) {
            if (room->CanPaint() && room->groupID >= 0 &&
                (best == nullptr || room->centerGridRadius > best->centerGridRadius))
                best = room.get();
        }
        EXPECT_NE(best, nullptr);
        ClickColorBlockArgs args;
        args.groudId = best->groupID;
        UIResponse::onClickColorBlock.Raise(args);
        const int gx = data->gridData->GetGX(best->centerGrid);
        const int gy = data->gridData->GetGY(best->centerGrid);
        const engine::Vector2 a = controller->GridPosToScreenPos(gx, gy);
        const engine::Vector2 b = controller->GridPosToScreenPos(gx + 1, gy + 1);
        return (a + b) * 0.5f;
    }

    engine_test::TempFolder folder;
    std::shared_ptr<const ImageData> imageData;
    PaintController* controller = nullptr;
    PaintCameraCtrl* cameraCtrl = nullptr;
    PaintDragCtrl* drag = nullptr;
    engine::Transform* picture = nullptr;
    std::vector<engine::Vector2> taps;
    std::vector<ZoomChangedArgs> zooms;
    std::vector<bool> buttons;
    int paints = 0;
    std::function<void()> cleanup;
};

TEST_F(PaintDragCtrlTest, DragMovesThePictureByTheScreenDistanceInWorldUnits) {
    Open();
    SlowDrag({300, 500}, {400, 560});
    ExpectNear(pos(), {100 * kWorldPerPixel, 60 * kWorldPerPixel, 0});
    EXPECT_TRUE(taps.empty()) << "a drag is no tap";
    EXPECT_FALSE(drag->IsFlinging()) << "a slow release does not fling";
    const engine::Vector3 after = pos();
    Frames(30);
    ExpectNear(pos(), after);

    // At scale 2 a screen pixel is still the same world length: the picture follows the finger.
    drag->ApplyScale({2, 2, 2});
    SlowDrag({400, 560}, {300, 500});
    ExpectNear(pos(), {0, 0, 0});
}

TEST_F(PaintDragCtrlTest, DragOnATallScreenUsesTheFittedCamera) {
    engine::Application::SetScreenSize(1080, 2340);
    cameraCtrl->AdaptScreen();
    const float halfHeight = PaintSceneBuilder::kOrthographicSize * 1.21875f;
    ASSERT_NEAR(cameraCtrl->paintCamera()->orthographicSize(), halfHeight, 1e-4f);
    Open();
    SlowDrag({500, 1000}, {500, 1300});
    ExpectNear(pos(), {0, 300 * halfHeight / 1170.0f, 0});
    // The pinch pivot comes from the same camera: the point under the midpoint stays there.
    engine::Camera* camera = cameraCtrl->paintCamera();
    const engine::Vector2 mid(700, 900);
    const engine::Vector3 underMid = picture->InverseTransformPoint(
        camera->ScreenToWorldPoint(engine::Vector3(mid.x, mid.y, 10)));
    engine::Input::InjectFingerDown(0, {600, 900});
    engine::Input::InjectFingerDown(1, {800, 900});
    Frame();
    engine::Input::InjectFingerMove(0, {500, 900});
    engine::Input::InjectFingerMove(1, {900, 900});
    Frame();
    EXPECT_GT(scale(), 2.0f);
    const engine::Vector3 onScreen = camera->WorldToScreenPoint(picture->TransformPoint(underMid));
    EXPECT_NEAR(onScreen.x, mid.x, 0.01f);
    EXPECT_NEAR(onScreen.y, mid.y, 0.01f);
}

TEST_F(PaintDragCtrlTest, MovementsBelowHalfASquarePixelAccumulate) {
    Open();
    engine::Input::InjectPointerDown({300, 500});
    Frame();
    // Squared length exactly 0.5: nothing moves yet.
    engine::Input::InjectPointerMove({300.5f, 500.5f});
    Frame();
    EXPECT_EQ(pos(), engine::Vector3(0, 0, 0));
    // Together with the next step it passes: the whole movement is applied at once.
    engine::Input::InjectPointerMove({301, 501});
    Frame();
    ExpectNear(pos(), {kWorldPerPixel, kWorldPerPixel, 0}, 1e-5f);
}

TEST_F(PaintDragCtrlTest, OnlyAReleaseNearThePressIsATapAndReachesTheController) {
    Open();
    const engine::Vector2 centre = SelectLargestArea();
    struct Case {
        const char* name;
        engine::Vector2 detour;  // where the pointer goes on the way (0: nowhere)
        float releaseOffset;     // distance of the release from the press, along x
        bool tap;
    };
    const Case cases[] = {
        {"still", {0, 0}, 0, true},
        {"just under the threshold", {0, 0}, 49.9f, true},
        {"exactly the threshold", {0, 0}, 50, false},
        {"dragged away and back", {220, 0}, 49.9f, true},
        {"long drag", {0, 0}, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drag->DoReset();
        taps.clear();
        const int paintsBefore = paints;
        // The picture follows the pointer, so the release lands on the area's centre again.
        const engine::Vector2 down = centre;
        const engine::Vector2 up = down + engine::Vector2(c.releaseOffset, 0);
        engine::Input::InjectPointerDown(down);
        Frame();
        if (c.detour != engine::Vector2(0, 0)) {
            engine::Input::InjectPointerMove(down + c.detour);
            Frame();
        }
        engine::Input::InjectPointerMove(up);
        Frames(15);
        engine::Input::InjectPointerUp(up);
        Frame();
        if (c.tap) {
            ASSERT_EQ(taps.size(), 1u);
            EXPECT_EQ(taps[0], up);
            EXPECT_EQ(paints, paintsBefore + 1) << "the controller painted at the tap";
        } else {
            EXPECT_TRUE(taps.empty());
            EXPECT_EQ(paints, paintsBefore);
        }
    }
}

TEST_F(PaintDragCtrlTest, PressOverTheInterfaceIsIgnoredUntilTheNextPress) {
    Open();
    engine::Input::SetInterfaceHitTest([](int, engine::Vector2 p) { return p.y > 1000; });
    engine::Input::InjectPointerDown({300, 1100});
    Frame();
    engine::Input::InjectPointerMove({300, 900});
    Frame();
    engine::Input::InjectPointerUp({300, 900});
    Frame();
    EXPECT_EQ(pos(), engine::Vector3(0, 0, 0));
    EXPECT_TRUE(taps.empty());
    engine::Input::InjectPointerDown({300, 900});
    Frame();
    engine::Input::InjectPointerUp({300, 900});
    Frame();
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(PaintDragCtrlTest, QuickReleaseFlingsOnAndComesToRest) {
    Open();
    drag->moveInfo.maxMoveSpeed = 20;
    drag->moveInfo.moveDamping = 60;
    engine::Input::InjectPointerDown({100, 500});
    Frame();
    engine::Input::InjectPointerMove({300, 500});
    Frame();
    engine::Input::InjectPointerUp({300, 500});
    Frame();
    ASSERT_TRUE(drag->IsFlinging());
    EXPECT_FLOAT_EQ(drag->moveSpeed(), 20) << "200 px in 2 frames is capped";
    EXPECT_TRUE(taps.empty());
    const float released = pos().x;
    EXPECT_NEAR(released, 200 * kWorldPerPixel, 1e-3f);
    Frames(90);
    EXPECT_FALSE(drag->IsFlinging());
    // 20, 19, ... 1 world units a second for one frame each: 3.5 units further, along the
    // drag only.
    EXPECT_NEAR(pos().x - released, 3.5f, 0.1f);
    EXPECT_NEAR(pos().y, 0, 1e-4f);

    // The same drag released after 0.2 s does not fling; neither does one that ends where it
    // began, however fast.
    drag->DoReset();
    engine::Input::InjectPointerDown({200, 500});
    Frame();
    engine::Input::InjectPointerMove({400, 500});
    Frames(12);  // over 0.2 s since the press
    engine::Input::InjectPointerUp({400, 500});
    Frame();
    EXPECT_FALSE(drag->IsFlinging());

    drag->DoReset();
    engine::Input::InjectPointerDown({200, 500});
    Frame();
    engine::Input::InjectPointerMove({400, 500});
    Frame();
    engine::Input::InjectPointerMove({200, 500});
    Frame();
    engine::Input::InjectPointerUp({200, 500});
    Frame();
    EXPECT_FALSE(drag->IsFlinging());
    EXPECT_EQ(taps.size(), 1u) << "back where it began: a tap";
}

TEST_F(PaintDragCtrlTest, ClampKeepsThePictureOnScreenAtEveryScale) {
    Open();
    // The view is 10 by 17.78 world units; the picture 10 units square at scale 1. The pan
    // limits (10 units a side at scale 1) apply where they keep a quarter of the picture (or of
    // the view, when the picture is larger) on screen; further, that quarter holds.
    const float viewHalfH = PaintSceneBuilder::kOrthographicSize;
    struct Case {
        engine::Vector2 step;
        float scale;
        engine::Vector3 limit;
    };
    const Case cases[] = {
        {{600, 0}, 1, {7.5f, 0, 0}},
        {{-600, 0}, 1, {-7.5f, 0, 0}},
        {{0, 600}, 1, {0, 10, 0}},
        {{0, -600}, 1, {0, -10, 0}},
        {{600, 600}, 2.5f, {15, viewHalfH + 12.5f - 0.5f * viewHalfH, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step.x << "," << c.step.y << " at " << c.scale);
        drag->DoReset();
        drag->ApplyScale({c.scale, c.scale, c.scale});
        const engine::Vector2 from(324 - c.step.x / 2, 576 - c.step.y / 2);
        for (int i = 0; i < 6; ++i)
            SlowDrag(from, from + c.step, 2);
        ExpectNear(pos(), c.limit);
    }
    // A hard fling and one more drag the same way leave a quarter of the picture in view.
    struct Fling {
        engine::Vector2 from, to;
    };
    const Fling flings[] = {{{100, 500}, {640, 500}},
                            {{640, 500}, {10, 500}},
                            {{300, 100}, {300, 1100}},
                            {{50, 1100}, {640, 50}}};
    for (const Fling& f : flings) {
        SCOPED_TRACE(testing::Message() << "fling to " << f.to.x << "," << f.to.y);
        drag->DoReset();
        drag->moveInfo.maxMoveSpeed = 200;
        engine::Input::InjectPointerDown(f.from);
        Frame();
        engine::Input::InjectPointerMove(f.to);
        Frame();
        engine::Input::InjectPointerUp(f.to);
        Frame();
        Frames(120);
        SlowDrag(f.from, f.to);
        const float inViewX = std::min(5.0f, pos().x + 5) - std::max(-5.0f, pos().x - 5);
        const float inViewY = std::min(viewHalfH, pos().y + 5) - std::max(-viewHalfH, pos().y - 5);
        EXPECT_GE(inViewX, 2.5f - 1e-3f);
        EXPECT_GE(inViewY, 2.5f - 1e-3f);
    }

    drag->clampInfo.reset();
    drag->DoReset();
    SlowDrag({100, 500}, {600, 500});
    EXPECT_GT(pos().x, 7.5f) << "without limits nothing is clamped";
}

TEST_F(PaintDragCtrlTest, PinchScalesAboutItsMidpointWithinTheLimits) {
    Open();
    engine::Camera* camera = engine::Camera::main();
    const engine::Vector2 mid(200, 700);
    const engine::Vector3 underMid = picture->InverseTransformPoint(
        camera->ScreenToWorldPoint(engine::Vector3(mid.x, mid.y, 10)));
    engine::Input::InjectFingerDown(0, {100, 700});
    engine::Input::InjectFingerDown(1, {300, 700});
    Frame();
    ASSERT_TRUE(drag->IsZooming());
    EXPECT_FLOAT_EQ(scale(), 1);
    // 100 px wider in one 1/60 s frame: 1 + 0.5 * 100 / 60.
    engine::Input::InjectFingerMove(0, {50, 700});
    engine::Input::InjectFingerMove(1, {350, 700});
    Frame();
    EXPECT_NEAR(scale(), 1 + 0.5f * 100 / 60, 1e-4f);
    // The picture point that was under the midpoint is still there.
    const engine::Vector3 onScreen = camera->WorldToScreenPoint(picture->TransformPoint(underMid));
    EXPECT_NEAR(onScreen.x, mid.x, 0.01f);
    EXPECT_NEAR(onScreen.y, mid.y, 0.01f);
    ASSERT_FALSE(zooms.empty());
    EXPECT_FLOAT_EQ(zooms.back().curSize, scale());
    EXPECT_FLOAT_EQ(zooms.back().scaleMin, 1);
    EXPECT_FLOAT_EQ(zooms.back().scaleMax, 10);
    const engine::Vector4 params = engine::Shader::GetGlobalVector("_PaintScaleParams");
    EXPECT_EQ(params, engine::Vector4(1, 10, scale(), 0));

    // Long frames push the gain past both limits.
    engine::Input::InjectFingerMove(0, {0, 700});
    engine::Input::InjectFingerMove(1, {400, 700});
    Frame(0.5f);
    EXPECT_FLOAT_EQ(scale(), 10);
    engine::Input::InjectFingerMove(0, {150, 700});
    engine::Input::InjectFingerMove(1, {250, 700});
    Frame(0.5f);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_TRUE(taps.empty());

    // Lifting one finger ends the pinch; the other does not drag until pressed again.
    engine::Input::InjectFingerUp(1, {250, 700});
    Frame();
    Frame();
    EXPECT_FALSE(drag->IsZooming());
    const engine::Vector3 held = pos();
    engine::Input::InjectFingerMove(0, {400, 900});
    Frame();
    ExpectNear(pos(), held);
    engine::Input::InjectFingerUp(0, {400, 900});
    Frame();
    EXPECT_TRUE(taps.empty()) << "a second finger cancels the press";
}

TEST_F(PaintDragCtrlTest, WheelZoomsInAboutThePointer) {
    Open();
    engine::Input::InjectPointerMove({324, 576});
    Frame();
    engine::Input::InjectWheel(2);
    Frames(4);
    EXPECT_GT(scale(), 1.0f);
    EXPECT_LE(scale(), 10.0f);
    ExpectNear(pos(), {0, 0, 0}, 0.02f);  // about the screen centre: the picture stays put
}

TEST_F(PaintDragCtrlTest, AWheelNotchIsTheSameZoomStepAtAnyFrameRate) {
    Open();
    engine::Input::InjectPointerMove({324, 576});
    Frame();
    // One notch moves the synthetic touches 40 px apart: a step of 0.5 * 40 / 60.
    const float step = 0.5f * engine::Input::kWheelNotchPixels / 60.0f;
    for (const float fps : {30.0f, 60.0f, 120.0f, 170.0f}) {
        SCOPED_TRACE(testing::Message() << fps << " frames a second");
        drag->DoReset();
        for (int notch = 1; notch <= 3; ++notch) {
            engine::Input::InjectWheel(1);
            Frames(6, 1.0f / fps);  // the pinch moves, then ends
            EXPECT_NEAR(scale(), 1 + notch * step, 1e-4f);
        }
    }
}

TEST_F(PaintDragCtrlTest, NothingHappensWhileTheControllerIsNotReady) {
    Frame();  // bound, but no picture open
    int taps0 = 0;
    drag->onPressUp = [&](engine::Vector2) { ++taps0; };
    SlowDrag({300, 500}, {500, 500});
    engine::Input::InjectPointerDown({300, 500});
    Frame();
    engine::Input::InjectPointerUp({300, 500});
    Frame();
    engine::Input::InjectFingerDown(0, {100, 700});
    engine::Input::InjectFingerDown(1, {300, 700});
    Frame();
    engine::Input::InjectFingerMove(0, {0, 700});
    engine::Input::InjectFingerMove(1, {400, 700});
    Frame();
    EXPECT_EQ(pos(), engine::Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_EQ(taps0, 0);
    EXPECT_FALSE(drag->IsDown());
    EXPECT_FALSE(drag->IsZooming());
}

TEST_F(PaintDragCtrlTest, FocusZoomsOntoThePointAndReports) {
    Open();
    struct Case {
        float radius;
        float scale;
    };
    for (const Case& c : {Case{0, 10}, Case{25, 5.5f}, Case{50, 1}, Case{400, 1}}) {
        SCOPED_TRACE(c.radius);
        drag->DoReset();
        int finished = 0;
        const engine::Vector3 local(2, -1, 0);
        drag->TweenFocus(local, c.radius, [&] { ++finished; });
        EXPECT_TRUE(drag->IsFocusing());
        Frames(15);
        EXPECT_TRUE(drag->IsFocusing());
        EXPECT_EQ(finished, 0);
        Frames(16);
        EXPECT_FALSE(drag->IsFocusing());
        EXPECT_EQ(finished, 1);
        EXPECT_NEAR(scale(), c.scale, 1e-4f);
        ExpectNear(pos(), {-2 * c.scale, 1 * c.scale, 0});
        ExpectNear(picture->TransformPoint(local), {0, 0, 0});  // the point is centred
    }
    // The controller's own entry point runs the same animation.
    drag->DoReset();
    static_cast<IPaintDragCtrl*>(drag)->TweenFocus({1, 1, 0}, 0);
    Frames(31);
    EXPECT_NEAR(scale(), 10, 1e-4f);
}

TEST_F(PaintDragCtrlTest, FocusStopsAFlingAndResetSnapsBackWithoutFinishing) {
    Open();
    engine::Input::InjectPointerDown({200, 500});
    Frame();
    engine::Input::InjectPointerMove({400, 500});
    Frame();
    engine::Input::InjectPointerUp({400, 500});
    Frame();
    ASSERT_TRUE(drag->IsFlinging());
    int finished = 0;
    drag->TweenFocus({1, 1, 0}, 10, [&] { ++finished; });
    Frame();
    EXPECT_FALSE(drag->IsFlinging());
    Frames(10);
    drag->DoReset();
    EXPECT_FALSE(drag->IsFocusing());
    EXPECT_EQ(pos(), engine::Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(scale(), 1);
    Frames(60);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(pos(), engine::Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(PaintDragCtrlTest, ResetViewButtonFollowsTheScaleAndResetAnimatesHome) {
    Open();
    drag->ApplyScale({2.99f, 2.99f, 2.99f});
    Frames(2);
    EXPECT_TRUE(buttons.empty());
    drag->ApplyScale({3, 3, 3});
    Frames(3);
    ASSERT_EQ(buttons, std::vector<bool>({true})) << "3 itself shows it, once";
    drag->ApplyScale({2.9f, 2.9f, 2.9f});
    Frames(3);
    ASSERT_EQ(buttons, std::vector<bool>({true, false}));

    drag->ApplyScale({6, 6, 6});
    picture->SetPosition({5, -4, 0});
    Frame();
    buttons.clear();
    int finished = 0;
    drag->TweenResetView([&] { ++finished; });
    EXPECT_EQ(buttons, std::vector<bool>({false})) << "hidden at once";
    EXPECT_TRUE(drag->IsResetting());
    Frames(4);
    EXPECT_GT(scale(), 3.0f);
    EXPECT_EQ(buttons.size(), 1u) << "not re-evaluated while the reset runs";
    Frames(21);
    EXPECT_FALSE(drag->IsResetting());
    EXPECT_EQ(finished, 1);
    ExpectNear(pos(), {0, 0, 0}, 1e-5f);
    EXPECT_NEAR(scale(), 1, 1e-5f);
    Frames(3);
    EXPECT_EQ(buttons.size(), 1u);

    // The finishing variant clears its flag before calling back.
    bool finishFlagAtEnd = true;
    drag->ApplyScale({4, 4, 4});
    drag->TweenFinish([&] { finishFlagAtEnd = drag->IsFinishTweening(); });
    EXPECT_TRUE(drag->IsFinishTweening());
    Frames(30);
    EXPECT_FALSE(finishFlagAtEnd);
    EXPECT_NEAR(scale(), 1, 1e-5f);
}

}  // namespace
}  // namespace Tintwork

namespace Tintwork {
namespace {

TEST_F(PaintDragCtrlTest, ANewFocusReplacesTheRunningOneAndDestroyEndsIt) {
    Open();
    int first = 0;
    int second = 0;
    drag->TweenFocus({2, 2, 0}, 0, [&] { ++first; });
    Frames(10);
    drag->TweenFocus({-1, 1, 0}, 25, [&] { ++second; });
    Frames(25);
    // The first one would have ended by now; the view is still on its way to the second.
    EXPECT_TRUE(drag->IsFocusing());
    EXPECT_EQ(first, 0);
    Frames(10);
    EXPECT_FALSE(drag->IsFocusing());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    ExpectNear(pos(), {5.5f, -5.5f, 0});

    // A reset before the component ever started keeps a visible picture.
    auto* late = engine::GameObject::Create("Other")->AddComponent<PaintDragCtrl>();
    late->DoReset();
    EXPECT_EQ(late->transform()->localScale(), engine::Vector3(1, 1, 1));

    // The picture object goes away mid-animation: nothing runs on it any more.
    int gone = 0;
    drag->TweenResetView([&] { ++gone; });
    drag->TweenFocus({1, 1, 0}, 0, [&] { ++gone; });
    engine::Destroy(controller->gameObject());
    Frames(40);
    EXPECT_EQ(gone, 0);
}

}  // namespace
}  // namespace Tintwork
