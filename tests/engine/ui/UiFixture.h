/*
 * Prepares the engine for interface tests and gives them short ways to build a canvas, an element
 * or an image and to read back what was drawn. UiTest resets the global engine state around each
 * test, and UiTemplateTest adds the component types and an empty template cache on top. Tests
 * usually start from MakeCanvas and hang elements under its transform. The screen size is shared
 * by the setup, the device and the pixel helpers, so these have to agree on it.
 */
#pragma once
// A fresh scene, a headless GL device and clean input / pointer state for canvas tests.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiTemplates.h"
#include "support/EngineFixture.h"

namespace ui_tests {

// SetUp and TearDown call the EngineTest versions themselves; a derived fixture has to do the same
// with these, base first in SetUp and last in TearDown.
class UiTest : public testing_support::EngineTest {
protected:
    // Read by SetUp, so a fixture that wants another size must set both members before
    // UiTest::SetUp runs. Changing them later would put ReadScreen and Pixel out of step with the
    // device.
    int screenW = 200;
    int screenH = 100;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetScreenSize(screenW, screenH);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // device. TearDown still runs.
        ASSERT_TRUE(engine::GraphicsDevice::InitHeadless(screenW, screenH));
        engine::Shader::ResetGlobalsForTests();
        // Makes the screen the drawing target again, in case an earlier test left a render texture
        // active.
        engine::RenderTexture::SetActive(nullptr);
        engine::Input::Reset();
        engine::EventSystem::Reset();
        // Install follows Reset, so each test begins with a newly installed event system and no
        // pointer state from the test before.
        engine::EventSystem::Install();
    }
    void TearDown() override {
        // Input and events are reset while the engine is still up; the base class is torn down
        // last.
        engine::Input::Reset();
        engine::EventSystem::Reset();
        EngineTest::TearDown();
    }

    // An overlay root canvas with a raycaster.
    static engine::Canvas* MakeCanvas(const char* name = "Canvas", int order = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* c = go->AddComponent<engine::Canvas>();
        c->SetSortingOrder(order);
        go->AddComponent<engine::GraphicRaycaster>();
        return c;
    }

    // A child element with a RectTransform: anchors at the centre, pivot centre.
    static engine::RectTransform* MakeRect(engine::Transform* parent, const char* name,
                                           engine::Vector2 pos, engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* rt = go->AddComponent<engine::RectTransform>();
        // Parented first, then placed: the position and size set below are meant relative to this
        // parent.
        rt->SetParent(parent, false);
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return rt;
    }

    // Builds on MakeRect, so the same centre anchors and pivot apply; white leaves a sprite's own
    // colours as they are.
    static engine::UIImage* MakeImage(engine::Transform* parent, const char* name,
                                      engine::Vector2 pos, engine::Vector2 size,
                                      engine::Color color = engine::Color::White()) {
        auto* rt = MakeRect(parent, name, pos, size);
        auto* img = rt->gameObject()->AddComponent<engine::UIImage>();
        img->SetColor(color);
        return img;
    }

    // The screen's pixels, bottom row first.
    std::vector<engine::Color32> ReadScreen() const {
        // A temporary texture as large as the screen, released again before returning. The pixels
        // are copied into `px` first, so the result does not depend on it.
        engine::Texture2D* tex =
            engine::Texture2D::Create(screenW, screenH, engine::TextureFormat::RGBA32, false);
        // ReadPixels takes from the active target, and null selects the screen. The call leaves
        // the screen active afterwards.
        engine::RenderTexture::SetActive(nullptr);
        tex->ReadPixels(
            engine::Rect(0, 0, static_cast<float>(screenW), static_cast<float>(screenH)), 0, 0);
        std::vector<engine::Color32> px = tex->GetPixels32();
        engine::DestroyImmediate(tex);
        return px;
    }
    // Row y starts at y * screenW: with the default width of 200, pixel (3, 2) is entry 403. The
    // index is not checked, so x must stay below screenW and y below screenH, and `px` must come
    // from ReadScreen.
    engine::Color32 Pixel(const std::vector<engine::Color32>& px, int x, int y) const {
        return px[static_cast<size_t>(x + y * screenW)];
    }
};

// Interface components in templates: the types registered, no template cached between tests.
class UiTemplateTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Templates name their components by type, so the types have to be registered before a
        // test loads one.
        engine::UiTemplates::Register();
        engine::PrefabLoader::ClearCache();
    }
    void TearDown() override {
        // Cached templates are dropped before the engine they were created in is torn down.
        engine::PrefabLoader::ClearCache();
        UiTest::TearDown();
    }
};

}  // namespace ui_tests
