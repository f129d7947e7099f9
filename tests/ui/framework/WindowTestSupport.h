/*
 * Registers recording windows and a recording listener with the UI framework and runs them on a
 * headless engine that is set up again for each test. A window states its layer, mask and lifetime
 * in Wanted(), OnInitProperty passes that on, and the lifecycle hooks then append to Log() in the
 * order they run. Tests reach the window manager through Manager(), which builds the canvas root
 * first, and drive it with injected input from Tap and PressBack. TakeLog hands over the recorded
 * lines and empties the log, so a test can check one step at a time.
 */
#pragma once
// Small test windows for the window manager: every hook writes a line to one shared log, the
// popup's enter and exit animations wait until the test completes them, and the interface
// root is built in code (an overlay canvas over a 200 x 100 screen). Templates live in
// tests/fixtures/ui/UI/Prefabs/_Test/.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/files/Paths.h"
#include "engine/input/Input.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "support/EngineFixture.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/IWindowAnimation.h"
#include "ui/framework/UIFrameworkTemplates.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIWindowRegistry.h"
#include "ui/framework/WindowListener.h"

namespace window_tests {

using Game::UI::BaseWindow;
using Game::UI::UIManager;
using Game::UI::UIWindowBgMaskMode;
using Game::UI::UIWindowContextData;
using Game::UI::UIWindowContextDataPtr;
using Game::UI::UIWindowProperty;
using Game::UI::UIWindowType;

// A static local of an inline function is one object for the whole program, so windows, listeners
// and the fixture share this vector even across source files. It outlives a single test, which is
// why SetUp clears it.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// The "name" of the data a hook received, or "-" for none.
inline std::string DataName(const UIWindowContextDataPtr& d) {
    return d ? d->name() : "-";
}

// Records every hook of its window as "<tag>.<hook>".
class TestListener : public Game::UI::WindowListener {
public:
    // Prefix of the log lines, replaceable from a template so that several listeners can be told
    // apart. With the tag "a" and data named "x", OnWindowShow writes "a.Show(x)"; without data it
    // writes "a.Show(-)".
    std::string tag = "listener";
    void Note(const std::string& what) { Log().push_back(tag + "." + what); }
    void OnWindowInit() override { Note("Init"); }
    void OnWindowInitEnd() override { Note("InitEnd"); }
    void OnWindowBeforeShow(const UIWindowContextDataPtr& d) override {
        Note("BeforeShow(" + DataName(d) + ")");
    }
    void OnWindowShow(const UIWindowContextDataPtr& d) override {
        Note("Show(" + DataName(d) + ")");
    }
    void OnWindowAfterShow(const UIWindowContextDataPtr& d) override {
        Note("AfterShow(" + DataName(d) + ")");
    }
    void OnWindowBeforeHide(const UIWindowContextDataPtr& d) override {
        Note("BeforeHide(" + DataName(d) + ")");
    }
    void OnWindowHide(const UIWindowContextDataPtr& d) override {
        Note("Hide(" + DataName(d) + ")");
    }
    void OnWindowAfterHide(const UIWindowContextDataPtr& d) override {
        Note("AfterHide(" + DataName(d) + ")");
    }
    void OnWindowReset(const UIWindowContextDataPtr& d) override {
        Note("Reset(" + DataName(d) + ")");
    }
    // AddComponent creates a listener with the default tag, so the tag has to be carried over by
    // hand; otherwise a clone would log as "listener". Another field set from a template would
    // need copying here too.
    engine::Component* CloneInto(engine::GameObject* target) const override {
        auto* copy = target->AddComponent<TestListener>();
        copy->tag = tag;
        return copy;
    }
};

// A window that logs its hooks as "<Class>.<hook>" and can be told what to do on the back key.
class LoggingWindow : public BaseWindow {
public:
    // The input hooks count or collect here and leave the log alone, so frequent key updates
    // cannot disturb an expected sequence of lifecycle lines. The values add up over the life of
    // the window object; hiding or resetting it does not clear them.
    int backDowns = 0;
    int keyUpdates = 0;
    int maskTaps = 0;
    std::vector<std::string> clicks;
    // Runs inside OnShow after the Show line is written, so lines caused by the callback come
    // after it. It stays set and runs again on every later show.
    std::function<void(LoggingWindow*)> onShowDo;

    // typeid on a polymorphic object gives its most derived class, so a TestTip logs under its own
    // name although the hooks are written in this base.
    std::string Name() const { return engine::SimpleTypeName(typeid(*this)); }
    void Note(const std::string& what) { Log().push_back(Name() + "." + what); }

protected:
    // The assignment replaces the incoming property as a whole. A field that Wanted() leaves alone
    // therefore ends with the default of UIWindowProperty, not with what the caller passed in.
    void OnInitProperty(UIWindowProperty& property) override {
        property = Wanted();
        Note("InitProperty");
    }
    virtual UIWindowProperty Wanted() const { return {}; }
    void OnInit() override { Note("Init"); }
    void OnInitEnd() override { Note("InitEnd"); }
    void OnAddBgMask(engine::GameObject*) override { Note("AddBgMask"); }
    void OnBeforeShow(const UIWindowContextDataPtr& d) override {
        Note("BeforeShow(" + DataName(d) + ")");
    }
    void OnShow(const UIWindowContextDataPtr& d) override {
        Note("Show(" + DataName(d) + ")");
        // Calling an empty std::function throws, so a window without a callback has to skip this.
        if (onShowDo) {
            onShowDo(this);
        }
    }
    void OnAfterShow(const UIWindowContextDataPtr& d) override {
        Note("AfterShow(" + DataName(d) + ")");
    }
    void OnBeforeHide(const UIWindowContextDataPtr& d) override {
        Note("BeforeHide(" + DataName(d) + ")");
    }
    void OnHide(const UIWindowContextDataPtr& d) override { Note("Hide(" + DataName(d) + ")"); }
    void OnAfterHide(const UIWindowContextDataPtr& d) override {
        Note("AfterHide(" + DataName(d) + ")");
    }
    void OnResetWindow(const UIWindowContextDataPtr& d) override {
        Note("Reset(" + DataName(d) + ")");
    }
    // Keeps the name and not the pointer, so the list can still be read after the button is
    // destroyed.
    void OnClickButton(engine::GameObject* go) override { clicks.push_back(go->GetName()); }
    void OnClickBgMask() override { ++maskTaps; }
    void OnAndroidBackDown() override { ++backDowns; }
    void OnInputKeyUpdate() override { ++keyUpdates; }
    void OnAwake() override { Note("Awake"); }
    void OnDestroyWindow() override { Note("Destroy"); }
};

// A dialog with its own enter and exit animations; the test completes them.
class TestPopup : public LoggingWindow, public Game::UI::IWindowAnimation {
public:
    // Both are empty until the matching animation starts, and calling an empty one throws
    // std::bad_function_call. They are not cleared after use; the next animation of the same kind
    // overwrites them.
    std::function<void()> enterDone;
    std::function<void()> exitDone;
    // Returns at once and only keeps the callback, so a test can inspect or disturb the window in
    // the middle of its animation before calling enterDone().
    void EnterAnimation(const UIWindowContextDataPtr& d, std::function<void()> done) override {
        Note("EnterAnimation(" + DataName(d) + ")");
        enterDone = std::move(done);
    }
    void ExitAnimation(const UIWindowContextDataPtr& d, std::function<void()> done) override {
        Note("ExitAnimation(" + DataName(d) + ")");
        exitDone = std::move(done);
    }

protected:
    UIWindowProperty Wanted() const override {
        UIWindowProperty p;
        p.windowType = UIWindowType::Popup;
        p.bgMaskMode = UIWindowBgMaskMode::Black;
        return p;
    }
};

// A second dialog of the same layer, without animation, with an invisible mask.
class TestPopup2 : public LoggingWindow {
protected:
    UIWindowProperty Wanted() const override {
        UIWindowProperty p;
        p.windowType = UIWindowType::Popup;
        p.bgMaskMode = UIWindowBgMaskMode::Normal;
        return p;
    }
};

// These add no behaviour; two separate types are needed because windows are registered by class
// and log under their class name.
class TestScreen : public LoggingWindow {};   // Normal layer, no mask
class TestScreen2 : public LoggingWindow {};  // Normal layer, no mask, inactive template

// The one window here that sets dontDestroy.
class TestTip : public LoggingWindow {
protected:
    UIWindowProperty Wanted() const override {
        UIWindowProperty p;
        p.windowType = UIWindowType::Top;
        p.dontDestroy = true;
        return p;
    }
};

class TestBottom : public LoggingWindow {
protected:
    UIWindowProperty Wanted() const override {
        UIWindowProperty p;
        p.windowType = UIWindowType::Bottom;
        p.allowBecomeTopWindow = false;
        return p;
    }
};

class TestFixed : public LoggingWindow {
protected:
    UIWindowProperty Wanted() const override {
        UIWindowProperty p;
        p.windowType = UIWindowType::Fixed;
        return p;
    }
};

// Differs from TestMissingTemplate only in the path it is registered with.
class TestNoPath : public LoggingWindow {};
class TestMissingTemplate : public LoggingWindow {};

// Five classes share the TestPlain template, so they differ by class, Wanted() and log name, not
// by prefab content.
inline void RegisterTestWindows() {
    using Game::UI::UIWindowRegistry;
    UIWindowRegistry::Register<TestPopup>("UI/Prefabs/_Test/TestPopup");
    UIWindowRegistry::Register<TestPopup2>("UI/Prefabs/_Test/TestPlain");
    UIWindowRegistry::Register<TestScreen>("UI/Prefabs/_Test/TestScreen");
    UIWindowRegistry::Register<TestScreen2>("UI/Prefabs/_Test/TestPlain");
    UIWindowRegistry::Register<TestTip>("UI/Prefabs/_Test/TestPlain");
    UIWindowRegistry::Register<TestBottom>("UI/Prefabs/_Test/TestPlain");
    UIWindowRegistry::Register<TestFixed>("UI/Prefabs/_Test/TestPlain");
    UIWindowRegistry::Register<TestNoPath>("");
    UIWindowRegistry::Register<TestMissingTemplate>("UI/Prefabs/_Test/NoSuchTemplate");
    // The tag is optional: without it the listener keeps its default. A value that is not a JSON
    // string makes get throw.
    engine::ComponentRegistry::Register<TestListener>(
        "TestListener",
        [](TestListener& l, const nlohmann::json& p, const engine::TemplateContext&) {
            if (p.contains("tag")) {
                l.tag = p["tag"].get<std::string>();
            }
        });
}

class WindowTest : public testing_support::EngineTest {
protected:
    static constexpr int kScreenW = 200;
    static constexpr int kScreenH = 100;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetScreenSize(kScreenW, kScreenH);
        // A failed ASSERT leaves SetUp here; googletest then skips the test body but still calls
        // TearDown.
        ASSERT_TRUE(engine::GraphicsDevice::InitHeadless(kScreenW, kScreenH));
        engine::Shader::ResetGlobalsForTests();
        engine::RenderTexture::SetActive(nullptr);
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::EventSystem::Install();
        engine::Paths::SetPackagePath(std::string(HUEBERRY_TEST_FIXTURES_DIR) + "/ui");
        Game::UI::UIFrameworkTemplates::Register();
        RegisterTestWindows();
        // Comes last, so lines left by an earlier test or written during set-up do not reach the
        // test.
        Log().clear();
    }
    void TearDown() override {
        // Input, event system, template cache and package path are static state that outlives the
        // fixture, so they are reset for the next test.
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::PrefabLoader::ClearCache();
        EngineTest::TearDown();
        engine::Paths::SetPackagePath({});
    }

    // "UI Root" with an overlay root canvas, as a scene would hold it.
    static engine::Canvas* MakeRoot() {
        // Each call builds another root. The flag in Manager() does not know about direct calls,
        // so a test that uses both gets two.
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->transform()->SetParent(root->transform(), false);
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::GraphicRaycaster>();
        return canvas;
    }

    // The root is made before the instance is asked for, and only on the first call. googletest
    // creates a new fixture object for each test, so the flag starts false every time.
    UIManager* Manager() {
        if (!m_rootMade) {
            MakeRoot();
            m_rootMade = true;
        }
        return UIManager::Instance();
    }

    // The log lines so far; the log starts empty again.
    static std::vector<std::string> TakeLog() {
        // Copies before clearing, so each call returns just the lines written since the previous
        // one; a second call straight after the first returns none.
        std::vector<std::string> out = Log();
        Log().clear();
        return out;
    }

    static UIWindowContextDataPtr Data(const char* name) {
        return std::make_shared<UIWindowContextData>(name);
    }

    // Press and release each get a frame of their own, so the event system sees two separate
    // states and not both in one frame.
    static void Tap(engine::Vector2 at) {
        engine::Input::InjectFingerDown(0, at);
        Frames(1);
        engine::Input::InjectFingerUp(0, at);
        Frames(1);
    }
    // Escape stands for the back key; as in Tap, the press and the release are one frame apart.
    static void PressBack() {
        engine::Input::InjectKeyDown(engine::Key::Escape);
        Frames(1);
        engine::Input::InjectKeyUp(engine::Key::Escape);
        Frames(1);
    }

private:
    bool m_rootMade = false;
};

}  // namespace window_tests
