#pragma once
// The window tests of the painting-screen dialogs load the game's own templates: the package
// folder is resources/, the look's colour tokens are known, and the preferences live in a
// folder of the test's own.
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UiTemplates.h"
#include "support/TempFolder.h"
#include "ui/framework/UILook.h"
#include "ui/framework/WindowTestSupport.h"

namespace paint_window_tests {

class PaintWindowTest : public window_tests::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        engine::Paths::SetPackagePath(HUEBERRY_DEFAULT_RESOURCES_DIR);
        engine::UiTemplates::Register();
        Game::UI::UILook::Register();
        engine::PlayerPrefs::UseFolder(m_prefs.Path());
    }
    void TearDown() override {
        engine::PlayerPrefs::UseFolder({});
        WindowTest::TearDown();
    }
    engine_test::TempFolder m_prefs;
};

}  // namespace paint_window_tests
