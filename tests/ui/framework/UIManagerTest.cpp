// The window manager with small test windows: the hook order of show, hide, reset and close,
// refused shows and hides, depths per layer, masks and their taps, the back key, locks and
// windows destroyed while they animate.

#include <gtest/gtest.h>

#include <algorithm>

#include <SDL2/SDL.h>

#include "WindowTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIImage.h"
#include "game/common/GameUtil.h"
#include "ui/framework/UICamera.h"
#include "ui/framework/UITools.h"

namespace window_tests {
namespace {

using Strings = std::vector<std::string>;

int SortingOrder(BaseWindow* w) {
    return w->GetComponent<engine::Canvas>()->sortingOrder();
}

TEST_F(WindowTest, ShowRunsInitOnceThenTheShowHooksInOrderWithTheSameData) {
    UIManager* ui = Manager();
    auto data = Data("open");
    TestPopup* popup = ui->ShowWindow<TestPopup>(data);
    ASSERT_NE(popup, nullptr);
    // The active template's Awake comes before Init; listeners follow their window's hook,
    // the one under an inactive child included; the mask is made before the first show.
    EXPECT_EQ(
        TakeLog(),
        (Strings{"TestPopup.Awake", "TestPopup.InitProperty", "TestPopup.Init", "content.Init",
                 "hidden.Init", "TestPopup.InitEnd", "content.InitEnd", "hidden.InitEnd",
                 "TestPopup.AddBgMask", "TestPopup.BeforeShow(open)", "content.BeforeShow(open)",
                 "hidden.BeforeShow(open)", "TestPopup.Show(open)", "content.Show(open)",
                 "hidden.Show(open)", "TestPopup.EnterAnimation(open)"}));
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(popup->IsLock());
    EXPECT_TRUE(ui->IsWindowShown<TestPopup>());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    ASSERT_TRUE(popup->enterDone);
    popup->enterDone();
    EXPECT_EQ(TakeLog(), (Strings{"TestPopup.AfterShow(open)", "content.AfterShow(open)",
                                  "hidden.AfterShow(open)"}));
    EXPECT_FALSE(popup->IsLock());
    popup->enterDone();  // a second completion does nothing
    EXPECT_TRUE(TakeLog().empty());

    // Without animation the whole show runs at once, and the completion after it.
    ui->ShowWindow<TestScreen>([&] { Log().push_back("done"); }, Data("s"));
    Strings log = TakeLog();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(Strings(log.end() - 3, log.end()),
              (Strings{"TestScreen.Show(s)", "TestScreen.AfterShow(s)", "done"}));
}

TEST_F(WindowTest, HideRunsItsHooksAroundTheExitAnimationAndDeactivatesBeforeAfterHide) {
    UIManager* ui = Manager();
    TestPopup* popup = ui->ShowWindow<TestPopup>(false);
    TakeLog();
    bool done = false;
    popup->Hide([&] { done = true; });
    EXPECT_EQ(TakeLog(), (Strings{"TestPopup.BeforeHide(-)", "content.BeforeHide(-)",
                                  "hidden.BeforeHide(-)", "TestPopup.ExitAnimation(-)"}));
    // Out of the shown set at once, still shown and locked until the animation ends.
    EXPECT_FALSE(ui->IsWindowShown<TestPopup>());
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(popup->IsLock());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    // A show while the exit runs is refused: the window is locked.
    EXPECT_EQ(ui->ShowWindow<TestPopup>(Data("again")), popup);
    EXPECT_TRUE(TakeLog().empty());
    popup->exitDone();
    EXPECT_EQ(TakeLog(),
              (Strings{"TestPopup.Hide(-)", "content.Hide(-)", "hidden.Hide(-)",
                       "TestPopup.AfterHide(-)", "content.AfterHide(-)", "hidden.AfterHide(-)"}));
    EXPECT_TRUE(done);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(popup->IsLock());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // Kept while hidden: the next show reuses it, without Init.
    EXPECT_EQ(ui->ShowWindow<TestPopup>(false, Data("back")), popup);
    EXPECT_EQ(TakeLog().front(), "TestPopup.BeforeShow(back)");
}

TEST_F(WindowTest, ShowingAShownWindowReturnsItAndDropsTheNewData) {
    UIManager* ui = Manager();
    TestScreen* screen = ui->ShowWindow<TestScreen>(Data("first"));
    TakeLog();
    bool called = false;
    EXPECT_EQ(ui->ShowWindow<TestScreen>([&] { called = true; }, Data("second")), screen);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(called);
    // A hide of a hidden window does nothing either.
    ui->HideWindow<TestPopup>(false);
    ui->HideWindow<TestScreen>(false);
    TakeLog();
    ui->HideWindow<TestScreen>([&] { called = true; });
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(called);
}

TEST_F(WindowTest, AHideDuringTheEnterAnimationIsRefusedAndResetIgnoresTheLock) {
    UIManager* ui = Manager();
    TestPopup* popup = ui->ShowWindow<TestPopup>();
    TakeLog();
    ui->HideWindow<TestPopup>(false);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(ui->IsWindowShown<TestPopup>());
    EXPECT_TRUE(popup->IsLock());
    ui->ResetWindow<TestPopup>(Data("r"));
    EXPECT_EQ(TakeLog(), (Strings{"TestPopup.Reset(r)", "content.Reset(r)", "hidden.Reset(r)"}));
    engine::LogCapture cap;
    ui->ResetWindow<TestTip>();
    EXPECT_TRUE(cap.Contains("the window is not exist, can't reset it! window = TestTip"));
}

TEST_F(WindowTest, CloseWithoutAnimationDestroysWithoutHideHooksAndWithAnimationAfterTheExit) {
    UIManager* ui = Manager();
    TestScreen* screen = ui->ShowWindow<TestScreen>();
    TakeLog();
    screen->Close(false);
    EXPECT_EQ(ui->GetWindow<TestScreen>(false, false), nullptr);
    EXPECT_FALSE(ui->IsWindowShown<TestScreen>());
    Frames(1);
    EXPECT_EQ(TakeLog(), (Strings{"TestScreen.Destroy"}));

    TestPopup* popup = ui->ShowWindow<TestPopup>(false);
    TakeLog();
    engine::WeakRef<TestPopup> weak(popup);
    popup->Close(true);
    EXPECT_EQ(TakeLog().back(), "TestPopup.ExitAnimation(-)");
    ASSERT_TRUE(weak);
    weak->exitDone();
    Frames(1);
    EXPECT_FALSE(weak);
    EXPECT_EQ(TakeLog().back(), "TestPopup.Destroy");

    // Close(true) on a window that is not shown is refused, so nothing is destroyed.
    TestScreen* hidden = ui->PreLoadWindow<TestScreen>();
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->IsShown());
    hidden->Close(true);
    Frames(1);
    EXPECT_EQ(ui->GetWindow<TestScreen>(false, false), hidden);
}

TEST_F(WindowTest, AWindowDestroyedDuringItsAnimationGetsNoCompletion) {
    UIManager* ui = Manager();
    bool completed = false;
    TestPopup* popup = ui->ShowWindow<TestPopup>([&] { completed = true; });
    std::function<void()> enterDone = popup->enterDone;
    ui->DestroyWindow<TestPopup>();
    Frames(1);
    TakeLog();
    enterDone();  // the animation ends late: nothing runs on the destroyed window
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(completed);
    // The class can be shown again: a new window from its template.
    TestPopup* again = ui->ShowWindow<TestPopup>(false);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, popup);

    // The same during the exit animation, with the destroy coming from the window itself.
    again->Hide([&] { completed = true; });
    std::function<void()> exitDone = again->exitDone;
    again->Close(false);
    Frames(1);
    TakeLog();
    exitDone();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(completed);
}

TEST_F(WindowTest, DepthsStackPerLayerFromTheLayerBaseAndRenumberTheWindowsCanvases) {
    UIManager* ui = Manager();
    TestScreen* screen = ui->ShowWindow<TestScreen>();
    TestPopup* popup = ui->ShowWindow<TestPopup>(false);
    TestPopup2* popup2 = ui->ShowWindow<TestPopup2>();
    TestTip* tip = ui->ShowWindow<TestTip>();
    EXPECT_EQ(screen->MinPanelDepth(), 100);
    EXPECT_EQ(popup->MinPanelDepth(), 300);
    // The popup's inner canvas keeps its place above the popup's own.
    auto* glow = Game::UI::UITools::FindDeepChild<engine::Canvas>(popup->transform(), "Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->sortingOrder(), 301);
    EXPECT_EQ(SortingOrder(popup2), 302);
    EXPECT_EQ(tip->MinPanelDepth(), 800);
    // Under their layer roots, in the canvas.
    EXPECT_EQ(popup->transform()->parent()->GetName(), "PopupRoot");
    EXPECT_EQ(screen->transform()->parent()->GetName(), "NormalRoot");
    EXPECT_EQ(ui->GetCurrentTopWindow(), tip);

    // A window shown again rises above the active ones of its layer.
    ui->HideWindow<TestPopup>(false);
    ui->ShowWindow<TestPopup>(false);
    EXPECT_EQ(popup->MinPanelDepth(), 303);
    EXPECT_EQ(glow->sortingOrder(), 304);
    // Alone in its layer again, it falls back to the base.
    ui->HideWindow<TestPopup>(false);
    ui->HideWindow<TestPopup2>(false);
    ui->ShowWindow<TestPopup2>();
    EXPECT_EQ(popup2->MinPanelDepth(), 300);

    // The shown windows in map order; none when nothing is shown.
    EXPECT_EQ(ui->GetAllShownWindows().size(), 3u);
    ui->HideAllWindow(true);
    EXPECT_TRUE(ui->GetAllShownWindows().empty());
    EXPECT_EQ(ui->GetCurrentTopWindow(), nullptr);
}

TEST_F(WindowTest, TheTopWindowIsTheDeepestShownOneThatMayBecomeTop) {
    UIManager* ui = Manager();
    // A bottom window that may not become top never gets the back key.
    TestBottom* bottom = ui->ShowWindow<TestBottom>();
    PressBack();
    EXPECT_EQ(ui->GetCurrentTopWindow(), nullptr);
    EXPECT_EQ(bottom->backDowns, 0);
    EXPECT_EQ(bottom->keyUpdates, 0);

    TestScreen* screen = ui->ShowWindow<TestScreen>();
    TestPopup* popup = ui->ShowWindow<TestPopup>();  // still in its enter animation
    EXPECT_EQ(ui->GetCurrentTopWindow(), popup);
    PressBack();
    // The back key reaches the top window only, also while it is locked.
    EXPECT_EQ(popup->backDowns, 1);
    EXPECT_EQ(screen->backDowns, 0);
    EXPECT_EQ(popup->keyUpdates, 2);
    EXPECT_EQ(screen->keyUpdates, 0);
    // A window in its exit animation has left the shown set: the screen is top now.
    popup->enterDone();
    ui->HideWindow<TestPopup>();
    EXPECT_EQ(ui->GetCurrentTopWindow(), screen);
    PressBack();
    EXPECT_EQ(screen->backDowns, 1);
    EXPECT_EQ(popup->backDowns, 1);
}

TEST_F(WindowTest, MasksCatchTapsAndReportThemToAnUnlockedWindowOnly) {
    UIManager* ui = Manager();
    TestScreen* screen = ui->ShowWindow<TestScreen>();
    Frames(1);  // buttons are wired at the first start
    Tap({20, 20});
    EXPECT_EQ(screen->clicks, Strings{"Play"});
    screen->clicks.clear();

    TestPopup* popup = ui->ShowWindow<TestPopup>();
    ASSERT_TRUE(popup->HasColliderBg());
    engine::UIImage* mask = popup->bgMaskImage();
    EXPECT_EQ(mask->gameObject()->GetName(), "_WindowBg");
    EXPECT_EQ(mask->transform()->GetSiblingIndex(), 0);
    EXPECT_FLOAT_EQ(mask->color().a, 0.6f);
    EXPECT_FLOAT_EQ(mask->color().r, 0.0f);
    // Locked while it enters: the mask still blocks the screen, but reports nothing, and the
    // popup's button ignores taps.
    Tap({20, 20});
    Tap({100, 50});
    EXPECT_EQ(popup->maskTaps, 0);
    EXPECT_TRUE(popup->clicks.empty());
    EXPECT_TRUE(screen->clicks.empty());
    popup->enterDone();
    Tap({20, 20});
    Tap({100, 50});
    EXPECT_EQ(popup->maskTaps, 1);
    EXPECT_EQ(popup->clicks, Strings{"Content"});
    EXPECT_TRUE(screen->clicks.empty());
    // Lock() holds taps too.
    popup->Lock();
    Tap({20, 20});
    EXPECT_EQ(popup->maskTaps, 1);
    popup->UnLock();

    // A Normal mask is invisible but catches taps the same way; it is made once.
    TestPopup2* veil = ui->ShowWindow<TestPopup2>();
    EXPECT_FLOAT_EQ(veil->bgMaskImage()->color().a, 0.0f);
    Tap({20, 20});
    EXPECT_EQ(veil->maskTaps, 1);
    EXPECT_EQ(popup->maskTaps, 1);
    engine::UIImage* first = veil->bgMaskImage();
    ui->HideWindow<TestPopup2>(false);
    ui->ShowWindow<TestPopup2>();
    EXPECT_EQ(veil->bgMaskImage(), first);
    // A window without mask has none.
    EXPECT_FALSE(screen->HasColliderBg());
}

TEST_F(WindowTest, DestroyAllKeepsDontDestroyWindowsAndHideAllSparesTheFixedLayer) {
    UIManager* ui = Manager();
    ui->ShowWindow<TestScreen>();
    TestTip* tip = ui->ShowWindow<TestTip>();
    TestFixed* fixed = ui->ShowWindow<TestFixed>();
    ui->PreLoadWindow<TestPopup2>();
    TakeLog();
    ui->HideAllWindow(false);
    EXPECT_TRUE(ui->IsWindowShown<TestFixed>());
    EXPECT_FALSE(ui->IsWindowShown<TestTip>());
    EXPECT_FALSE(ui->IsWindowShown<TestScreen>());
    EXPECT_TRUE(fixed->IsShown());
    ui->ShowWindow<TestTip>();
    ui->DestroyAllWindow();
    Frames(1);
    EXPECT_EQ(ui->GetWindow<TestTip>(false, false), tip);
    EXPECT_TRUE(ui->IsWindowShown<TestTip>());
    EXPECT_EQ(ui->GetWindow<TestScreen>(false, false), nullptr);
    EXPECT_EQ(ui->GetWindow<TestPopup2>(false, false), nullptr);
    EXPECT_EQ(ui->windowCount(), 1u);
    Strings log = TakeLog();
    // The preloaded window never woke (inactive template, never shown), so it has no
    // destruction callback; it is gone from the maps all the same.
    for (const char* gone : {"TestScreen.Destroy", "TestFixed.Destroy"}) {
        EXPECT_NE(std::find(log.begin(), log.end(), gone), log.end()) << gone;
    }
    EXPECT_EQ(std::find(log.begin(), log.end(), "TestTip.Destroy"), log.end());
}

TEST_F(WindowTest, GetWindowAndPreloadCreateOnlyWhenAskedAndAnInactiveTemplateAwakesAtShow) {
    UIManager* ui = Manager();
    EXPECT_EQ(ui->GetWindow<TestScreen2>(false, false), nullptr);
    EXPECT_EQ(ui->windowCount(), 0u);
    TestScreen2* made = ui->PreLoadWindow<TestScreen2>();
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->gameObject()->activeSelf());
    EXPECT_FALSE(made->IsShown());
    // The template is inactive: no Awake until the first show, after BeforeShow.
    Strings log = TakeLog();
    EXPECT_EQ(std::find(log.begin(), log.end(), "TestScreen2.Awake"), log.end());
    EXPECT_EQ(ui->GetWindow<TestScreen2>(true, false), made);
    EXPECT_FALSE(made->IsShown());
    EXPECT_EQ(ui->GetWindow<TestScreen2>(false, true), made);
    EXPECT_TRUE(made->IsShown());
    EXPECT_EQ(TakeLog(), (Strings{"TestScreen2.BeforeShow(-)", "TestScreen2.Awake",
                                  "TestScreen2.Show(-)", "TestScreen2.AfterShow(-)"}));
}

TEST_F(WindowTest, WindowsWithoutTemplateAreNotCreatedAndSayWhy) {
    UIManager* ui = Manager();
    struct Case {
        std::function<BaseWindow*()> show;
        Strings lines;
    };
    const std::vector<Case> cases = {
        {[&] { return ui->ShowWindow<TestNoPath>(); },
         {"can't get windowPrefabPath from Attribute! windowId = TestNoPath",
          "CreateWindow() failed! window = TestNoPath"}},
        {[&] { return ui->ShowWindow<TestMissingTemplate>(); },
         {"Loaded window prefab is null! window = TestMissingTemplate, prefabPath = "
          "UI/Prefabs/_Test/NoSuchTemplate",
          "CreateWindow() failed! window = TestMissingTemplate"}},
        {[&] { return ui->ShowWindow("NoSuchWindowClass"); }, {}},
    };
    for (const Case& c : cases) {
        engine::LogCapture cap;
        EXPECT_EQ(c.show(), nullptr);
        for (const std::string& line : c.lines) {
            EXPECT_TRUE(cap.Contains(engine::LogType::Error, line)) << line;
        }
    }
    EXPECT_EQ(ui->windowCount(), 0u);
    engine::LogCapture cap;
    ui->DestroyWindow<TestNoPath>();
    EXPECT_TRUE(cap.Contains("the window is not exist, can't destroy it! window = TestNoPath"));
}

TEST_F(WindowTest, ShowByClassNameAndDelayedShowsAndHideAndDestroy) {
    UIManager* ui = Manager();
    EXPECT_NE(dynamic_cast<TestScreen*>(ui->ShowWindow("TestScreen")), nullptr);
    ui->ShowWindowDelay<TestTip>(-1.0f, Data("late"));
    EXPECT_FALSE(ui->IsWindowShown<TestTip>());
    Frames(1);
    EXPECT_TRUE(ui->IsWindowShown<TestTip>());
    ui->HideWindowAndDestroy<TestTip>();
    EXPECT_NE(ui->GetWindow<TestTip>(false, false), nullptr);
    Frames(2);
    EXPECT_EQ(ui->GetWindow<TestTip>(false, false), nullptr);
}

TEST_F(WindowTest, WindowsPlacedUnderTheRootAreAdoptedButNotCountedShown) {
    engine::Canvas* canvas = MakeRoot();
    engine::GameObject* placed = engine::GameObject::Create("Placed");
    placed->AddComponent<engine::RectTransform>();
    placed->transform()->SetParent(canvas->transform(), false);
    placed->AddComponent<engine::Canvas>();
    auto* window = placed->AddComponent<TestPopup2>();
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->GetWindow<TestPopup2>(false, false), window);
    EXPECT_FALSE(ui->IsWindowShown<TestPopup2>());
    EXPECT_EQ(ui->GetCurrentTopWindow(), nullptr);
    // Active when adopted: given its depth and mask at once.
    EXPECT_EQ(window->MinPanelDepth(), 300);
    EXPECT_TRUE(window->HasColliderBg());
    EXPECT_EQ(placed->transform()->parent()->GetName(), "PopupRoot");
}

}  // namespace
}  // namespace window_tests

namespace window_tests {
namespace {

TEST_F(WindowTest, TheShippedRootComesUpAndTheDesktopEscapeKeyReachesTheTopWindow) {
    engine::Paths::SetPackagePath(HUEBERRY_DEFAULT_RESOURCES_DIR);
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->Root(), nullptr);
    ASSERT_NE(ui->uiCamera(), nullptr);
    EXPECT_EQ(ui->uiRoot()->GetName(), "UI Root");
    EXPECT_EQ(ui->Root()->worldCamera(), ui->uiCamera()->currentCamera());
    // 648 x 1152 units matched on the width of a 200 pixel screen.
    Frames(1);
    EXPECT_NEAR(ui->GetCanvasActiveSize().x, 648.0f, 0.5f);
    EXPECT_NEAR(Tintwork::GameUtil::GetUICanvasSize().x, 648.0f, 0.5f);
    ASSERT_TRUE(Tintwork::GameUtil::GetUICamera().has_value());

    engine::Paths::SetPackagePath(std::string(HUEBERRY_TEST_FIXTURES_DIR) + "/ui");
    TestScreen* screen = ui->ShowWindow<TestScreen>();
    TestPopup2* popup = ui->ShowWindow<TestPopup2>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(popup, nullptr);
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_ESCAPE;
    engine::Input::HandlePlatformEvent(down);
    Frames(1);
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    engine::Input::HandlePlatformEvent(up);
    Frames(1);
    EXPECT_EQ(popup->backDowns, 1);
    EXPECT_EQ(screen->backDowns, 0);
}

}  // namespace
}  // namespace window_tests

namespace window_tests {
namespace {

// A registered game window class from the template table.
class Panel_Test : public LoggingWindow {};
HUEBERRY_UI_WINDOW(Panel_Test);

// Moves and scales its content with the base class helpers when asked.
class TweeningWindow : public LoggingWindow {
public:
    void Move(engine::Vector3 to, float duration, std::function<void()> done) {
        MoveTo(transform(), engine::Vector3(), to, duration, std::move(done));
    }
    void Later(float delay, bool dependentSelf, std::function<void()> action) {
        DelayDoAction(delay, dependentSelf, std::move(action));
    }
};

TEST_F(WindowTest, TheTableNamesATemplateForAGameWindowClass) {
    EXPECT_EQ(Game::UI::UIAttributeTools::GetResourcePathFromAttribute(&typeid(Panel_Test)),
              std::optional<std::string>("UI/Prefabs/_Test/Panel_Test"));
}

TEST_F(WindowTest, TheManagersCallbacksHearEveryShowHideAndDestroyThatGotPastItsChecks) {
    UIManager* ui = Manager();
    std::vector<std::string> heard;
    auto note = [&](const char* what) {
        return [&heard, what](BaseWindow* w) {
            heard.push_back(std::string(what) + ":" + engine::SimpleTypeName(typeid(*w)));
        };
    };
    ui->onWindowShowImmediate.Add(note("show"));
    ui->onWindowHideImmediate.Add(note("hide"));
    ui->onWindowDestroyImmediate.Add(note("destroy"));
    ui->ShowWindow<TestScreen>();
    ui->ShowWindow<TestScreen>();  // refused: no event
    ui->HideWindow<TestScreen>(false);
    ui->HideWindow<TestScreen>(false);  // refused
    ui->DestroyWindow<TestScreen>();
    EXPECT_EQ(heard, (Strings{"show:TestScreen", "hide:TestScreen", "destroy:TestScreen"}));
}

TEST_F(WindowTest, DelayedShowsCountScaledTimeAndMoveToEndsExactlyOnItsTarget) {
    UIManager* ui = Manager();
    engine::Time::SetTimeScale(0);
    ui->ShowWindowDelay<TestTip>(0.1f);
    Frames(20);
    EXPECT_FALSE(ui->IsWindowShown<TestTip>());
    engine::Time::SetTimeScale(1);
    Frames(10);
    EXPECT_TRUE(ui->IsWindowShown<TestTip>());

    // A window-owned move of duration 0 reaches its end after one frame.
    engine::GameObject* go = engine::GameObject::Create("mover");
    auto* window = go->AddComponent<TweeningWindow>();
    int done = 0;
    window->Move({4, 5, 0}, 0.0f, [&] { ++done; });
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(go->transform()->localPosition(), engine::Vector3(4, 5, 0));
    // A delayed action on the window stops with it; one on the manager runs while it is
    // hidden, but never after it is destroyed.
    int ran = 0;
    window->Later(0.05f, true, [&] { ran += 1; });
    window->Later(0.05f, false, [&] { ran += 10; });
    go->SetActive(false);
    Frames(10);
    EXPECT_EQ(ran, 10);
    window->Later(0.05f, false, [&] { ran += 100; });
    engine::Destroy(go);
    Frames(10);
    EXPECT_EQ(ran, 10);
}

TEST_F(WindowTest, ABlackMaskDimsTheLayersBelowAndANormalOneIsInvisible) {
    UIManager* ui = Manager();
    ui->ShowWindow<TestScreen>();
    Frames(1);
    auto pixel = [](int x, int y) {
        engine::Texture2D* tex =
            engine::Texture2D::Create(kScreenW, kScreenH, engine::TextureFormat::RGBA32, false);
        engine::RenderTexture::SetActive(nullptr);
        tex->ReadPixels(engine::Rect(0, 0, kScreenW, kScreenH), 0, 0);
        engine::Color32 c = tex->GetPixels32()[static_cast<size_t>(x + y * kScreenW)];
        engine::DestroyImmediate(tex);
        return c;
    };
    const engine::Color32 bare = pixel(20, 20);
    EXPECT_NEAR(bare.b, 204, 2);  // the screen's blue (0.8)
    ui->ShowWindow<TestPopup2>();
    Frames(1);
    const engine::Color32 veiled = pixel(20, 20);
    EXPECT_NEAR(veiled.b, bare.b, 2);
    ui->HideWindow<TestPopup2>(false);
    ui->ShowWindow<TestPopup>();
    Frames(1);
    const engine::Color32 dimmed = pixel(20, 20);
    EXPECT_NEAR(dimmed.b, 204 * 0.4, 3);
    // The popup's white content draws above its own mask.
    const engine::Color32 content = pixel(100, 50);
    EXPECT_GE(content.r, 250);
}

}  // namespace
}  // namespace window_tests

namespace window_tests {
namespace {

TEST_F(WindowTest, AMissingRootOrRootCanvasStopsTheManagersStartWithItsErrorLine) {
    {
        engine::LogCapture cap;
        UIManager::Instance();  // no "UI Root", no root canvas, no root template here
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, "UIManager : Can not find UIRoot!"));
    }
    engine::Application::ResetForTests();
    engine::GameObject::Create("UI Root");
    engine::LogCapture cap;
    UIManager* ui = UIManager::Instance();
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "UIManager : Can not find Canvas Root!"));
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->Root(), nullptr);
}

}  // namespace
}  // namespace window_tests
