#pragma once
// The painting screen's tests run its real window template headless at the desktop window's
// size, with the event system installed, the package folder at resources/, the look's colour
// tokens and the painting screen's template types known, and the preferences in a folder of
// the test's own.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/files/Paths.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/ui/EventSystem.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"
#include "ui/framework/UIFrameworkTemplates.h"
#include "ui/framework/UILook.h"
#include "ui/paint/PaintScreenTemplates.h"

namespace paint_screen_tests {

class PaintScreenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetScreenSize(648, 1152);
        ASSERT_TRUE(engine::GraphicsDevice::InitHeadless(648, 1152));
        engine::Shader::ResetGlobalsForTests();
        engine::RenderTexture::SetActive(nullptr);
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::EventSystem::Install();
        engine::Paths::SetPackagePath(HUEBERRY_DEFAULT_RESOURCES_DIR);
        engine::PlayerPrefs::UseFolder(m_folder.Path());
        Game::UI::UIFrameworkTemplates::Register();
        Game::UI::UILook::Register();
        Game::UI::PaintScreenTemplates::Register();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::PrefabLoader::ClearCache();
        EngineTest::TearDown();
        engine::TemplateJson::SetColorNames(nullptr);
        engine::Paths::SetPackagePath({});
        engine::PlayerPrefs::UseFolder({});
    }

    engine_test::TempFolder m_folder;
};

}  // namespace paint_screen_tests
