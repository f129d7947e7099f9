// The settings popup, the rating prompt with its contact tip, the quit dialog and the
// interface-theme tip, shown from their shipped templates through the window manager.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/files/Paths.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screenshot.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFixture.h"
#include "game/GameHelper.h"
#include "game/common/DataHelper.h"
#include "game/common/GamePrefs.h"
#include "game/common/UIResponse_KW.h"
#include "platform/BuildInfo.h"
#include "platform/LinkOpener.h"
#include "platform/SDKDefine.h"
#include "platform/SDKManager.h"
#include "runtime/SpriteTools.h"
#include "support/TempFolder.h"
#include "ui/framework/UICamera.h"
#include "ui/framework/UIFrameworkTemplates.h"
#include "ui/framework/UILook.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITools.h"
#include "ui/home/Panel_Setting.h"
#include "ui/home/Panel_UITheamTipView.h"
#include "ui/paint/Panel_Comment.h"

namespace {

using Game::UI::UIManager;
using Game::UI::UITools;
using Tintwork::DataHelper;
using Tintwork::FD::PlayerSettingType;
using Tintwork::UI::Panel_Comment;
using Tintwork::UI::Panel_CommentTip;
using Tintwork::UI::Panel_ExitGame;
using Tintwork::UI::Panel_Setting;

// Returns "-" for a null image as well as for an image without a sprite, so a missing picture
// shows up as a readable mismatch in the comparison instead of a crash.
std::string SpriteName(const engine::UIImage* image) {
    return image != nullptr && image->sprite() ? image->sprite()->name() : std::string("-");
}

// Shared setup for the popup tests. googletest builds a fresh fixture object for each test, so
// `m_dir` and `launched` start anew, while paths, preferences, the launcher and the config source
// are global and have to be put back in TearDown.
class PopupWindowsTest : public ui_tests::UiTest {
protected:
    void SetUp() override {
        // The size is in place before the base SetUp runs. A fixture that changes it later has to
        // pass the new size on itself, as PopupShotTest does.
        screenW = 648;
        screenH = 1152;
        UiTest::SetUp();
        engine::Paths::SetPackagePath(HUEBERRY_DEFAULT_RESOURCES_DIR);
        // Saved data and preferences both go to the test's own folder, so switches and star counts
        // stored by one test do not reach the next.
        engine::Paths::SetPersistentDataPath(m_dir.Path());
        engine::PlayerPrefs::UseFolder(m_dir.Path());
        Game::UI::UIFrameworkTemplates::Register();
        Game::UI::UILook::Register();
        Tintwork::UI::StarItem::RegisterTemplate();
        UITheam_FinishDesBehaviour::RegisterTemplate();
        engine::PrefabLoader::ClearCache();
        // Records the last argument and reports success instead of starting a mail program or
        // browser. An empty argument list is recorded as an empty string, so the number of
        // launches stays right.
        SDK::LinkOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv.empty() ? std::string() : argv.back());
            return true;
        });
    }
    void TearDown() override {
        // The launcher holds `this`, so it must be dropped before the fixture object goes away.
        // Resetting the overrides here rather than in the tests also covers a test that an ASSERT
        // ended early, since googletest still runs TearDown then.
        SDK::LinkOpener::SetLauncher(nullptr);
        Tintwork::GameHelper::SetGlobalConfigSource(nullptr);
        SDK::SDKDefine::SetStoreReviewLinkPattern({});
        SDK::SDKDefine::SetIOS_AppStoreID({});
        engine::PrefabLoader::ClearCache();
        Game::SpriteTools::ClearAtlases();
        UiTest::TearDown();
        // The folder settings are undone after the base TearDown, so they still point into the
        // test folder while it runs. The folder object itself lives until the fixture is
        // destroyed.
        engine::PlayerPrefs::UseFolder({});
        engine::Paths::SetPersistentDataPath({});
        engine::Paths::SetPackagePath({});
    }

    static UIManager* Ui() { return UIManager::Instance(); }
    // Runs frames one at a time and clears the target before each, so a later Shot holds the last
    // frame and no remains of earlier ones. Wait builds on this: 0.5 s becomes 30 + 2 = 32 frames.
    static void Settle(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            engine::GL::Clear(true, true, engine::Color(1, 0.97f, 0.95f, 1));
            Frames(1);
        }
    }
    // Press and release get a frame each, so the window code sees them as separate input states. A
    // call therefore also advances time by two frames.
    static void PressBack() {
        engine::Input::InjectKeyDown(engine::Key::Escape);
        Frames(1);
        engine::Input::InjectKeyUp(engine::Key::Escape);
        Frames(1);
    }
    // Advances past every popup animation (about half a second of frames).
    static void Wait(float seconds) { Settle(static_cast<int>(seconds * 60) + 2); }

    // Saves the current frame as a PNG in the folder named by HUEBERRY_UI_FRAMES_DIR, or in a
    // folder under the system's temporary directory when the variable is not set. A failed capture
    // fails the test but does not stop it.
    void Shot(const std::string& name) const {
        const char* env = std::getenv("HUEBERRY_UI_FRAMES_DIR");
        const std::filesystem::path dir =
            env ? std::filesystem::path(env)
                : std::filesystem::temp_directory_path() / "hueberry_ui_frames";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::Screenshot::CaptureToPng((dir / (name + ".png")).string()));
    }

    engine_test::TempFolder m_dir;
    std::vector<std::string> launched;
};

// ---- settings ------------------------------------------------------------------------------

TEST_F(PopupWindowsTest, EverySwitchIsStoredShownAgainAndAnnouncedAsItsSettingSays) {
    ASSERT_NE(Tintwork::FD::DataManager::Instance(), nullptr);
    // Loads the player data from the empty test folder, so the switches start from their defaults.
    Tintwork::FD::DataManager::Instance()->playerDataProxy()->Load();
    std::vector<bool> pictureEvents, blockEvents;
    int reloads = 0;
    auto idP = Tintwork::UIResponse_KW::onHideColoredPictureClick.Add(
        [&](Tintwork::HideColoredPictureClickArgs& a) { pictureEvents.push_back(a.isHide); });
    auto idB = Tintwork::UIResponse_KW::onHideColoredBlockClick.Add(
        [&](Tintwork::HideColoredBlockClickArgs& a) { blockEvents.push_back(a.isHide); });
    auto idR = Tintwork::UIResponse_KW::onAfterHideColoredBlockClick.Add([&] { ++reloads; });

    // One row per switch. The three numbers are what a single flip adds, not running totals.
    struct Case {
        PlayerSettingType setting;
        bool hasEye;
        int pictureEvents;  // what one flip raises
        int blockEvents;
        int reloads;
    };
    // Only the first two settings announce anything: hide_colored raises the picture event and a
    // reload, hide_number raises the block event alone. The other three must be stored without
    // raising any of them.
    const Case cases[] = {
        {PlayerSettingType::hide_colored, true, 1, 0, 1},
        {PlayerSettingType::hide_number, true, 0, 1, 0},
        {PlayerSettingType::auto_switch, false, 0, 0, 0},
        {PlayerSettingType::shake_switch, false, 0, 0, 0},
        {PlayerSettingType::tap_effect, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.setting));
        // Two flips cover both directions and leave the setting where it began. The popup is
        // opened anew for each flip, so the state it shows at first must come from storage and not
        // from the previous click.
        for (int flip = 0; flip < 2; ++flip) {
            Panel_Setting* popup = Ui()->ShowWindow<Panel_Setting>(false);
            ASSERT_NE(popup, nullptr);
            Settle();
            Game::UI::RadioButton* radio = popup->SwitchOf(c.setting);
            ASSERT_NE(radio, nullptr);
            const bool before = DataHelper::GetPlayerSetting(c.setting);
            // Each opening shows what is stored.
            EXPECT_EQ(radio->status(), before);
            EXPECT_EQ(SpriteName(radio->radio->gameObject()->GetComponent<engine::UIImage>()),
                      before ? Panel_Setting::kKnobOn : Panel_Setting::kKnobOff);
            // The event lists grow across all rows, so the counts before the click are kept and
            // only the difference is compared.
            const size_t p0 = pictureEvents.size(), b0 = blockEvents.size();
            const int r0 = reloads;
            radio->btn->onClick().Raise();
            Wait(0.3f);
            EXPECT_EQ(DataHelper::GetPlayerSetting(c.setting), !before);
            // The default of -1 matches neither 0 nor 1, so a key that was never written fails
            // here instead of passing for "off".
            EXPECT_EQ(engine::PlayerPrefs::GetInt(Tintwork::FD::PlayerSettingKey(c.setting), -1),
                      before ? 0 : 1);
            EXPECT_EQ(SpriteName(radio->radio->gameObject()->GetComponent<engine::UIImage>()),
                      !before ? Panel_Setting::kKnobOn : Panel_Setting::kKnobOff);
            if (c.hasEye) {
                EXPECT_EQ(SpriteName(popup->EyeOf(c.setting)),
                          !before ? Panel_Setting::kEyeOn : Panel_Setting::kEyeOff);
            }
            // These two are ASSERTs because `back()` below needs at least one entry; a missing
            // event ends the test before an empty list is read.
            ASSERT_EQ(pictureEvents.size() - p0, static_cast<size_t>(c.pictureEvents));
            ASSERT_EQ(blockEvents.size() - b0, static_cast<size_t>(c.blockEvents));
            EXPECT_EQ(reloads - r0, c.reloads);
            if (c.pictureEvents) {
                // The event carries the new value of the setting, not the one before the click.
                EXPECT_EQ(pictureEvents.back(), !before);
            }
            if (c.blockEvents) {
                EXPECT_EQ(blockEvents.back(), !before);
            }
            Ui()->HideWindow<Panel_Setting>(false);
            Settle();
        }
    }
    // Switching the hide-finished-pictures switch off still reloads the lists.
    EXPECT_EQ(pictureEvents, (std::vector<bool>{true, false}));
    // Both reloads come from the two flips of hide_colored. The expected order of true, then false
    // also pins its default: it has to be off in a fresh folder.
    EXPECT_EQ(reloads, 2);
    Tintwork::UIResponse_KW::onHideColoredPictureClick.Remove(idP);
    Tintwork::UIResponse_KW::onHideColoredBlockClick.Remove(idB);
    Tintwork::UIResponse_KW::onAfterHideColoredBlockClick.Remove(idR);
}

TEST_F(PopupWindowsTest, SettingsShowTheBuildVersionTurnTheGearsAndMailAnEncodedText) {
    // The value for 1000 ends up as the address, 1002 as the subject and 1003 as the body of the
    // mail link. The texts contain a space, "&", "?", a comma, a line break and an apostrophe on
    // purpose, so that missing encoding changes the result.
    Tintwork::GameHelper::SetGlobalConfigSource([](int32_t id) -> std::optional<std::string> {
        switch (id) {
            case 1000:
                return std::string("help@example.com");
            case 1002:
                return std::string("Colours & more?");
            case 1003:
                return std::string("Hi team,\nit's me");
        }
        return std::nullopt;
    });
    Panel_Setting* popup = Ui()->ShowWindow<Panel_Setting>(true);
    ASSERT_NE(popup, nullptr);
    Wait(0.5f);
    ASSERT_NE(popup->VersionLabel(), nullptr);
    // Checked first because two empty strings would satisfy the comparisons below.
    EXPECT_FALSE(SDK::AppBuildVersion().empty());
    EXPECT_EQ(popup->VersionLabel()->text(), SDK::SDKManager::Instance()->GetAppVersion());
    EXPECT_EQ(popup->VersionLabel()->text(), SDK::AppBuildVersion());

    // The gears turn opposite ways while shown and stand straight once hidden.
    Wait(1.0f);
    // Angles are read as 0 to 360, so a small backward turn appears as a large number: -30 degrees
    // reads as 330. The checks hold only while each gear has turned less than half a circle, so a
    // much longer wait or a faster gear would break them.
    const float big = popup->BigGear()->localEulerAngles().z;
    const float small = popup->SmallGear()->localEulerAngles().z;
    EXPECT_GT(big, 180.0f) << "turned backwards from 0";
    EXPECT_GT(small, 0.0f);
    EXPECT_LT(small, 180.0f);

    popup->ContactButton()->onClick().Raise();
    ASSERT_EQ(launched.size(), 1u);
    // An unencoded "&" would end the subject early and start a new field. Here it becomes %26, the
    // line break %0A and the "@" %40.
    EXPECT_EQ(launched[0],
              "mailto:help%40example.com?subject=Colours%20%26%20more%3F&body=Hi%20team%2C%0Ait%27s"
              "%20me");

    Ui()->HideWindow<Panel_Setting>(true);
    Wait(0.5f);
    EXPECT_FALSE(popup->IsShown());
    // The popup is still read after it was hidden, so this test relies on hiding keeping the
    // window object.
    EXPECT_NEAR(popup->BigGear()->localEulerAngles().z, 0.0f, 0.01f);
    EXPECT_NEAR(popup->SmallGear()->localEulerAngles().z, 0.0f, 0.01f);
}

// ---- rating prompt -------------------------------------------------------------------------

TEST_F(PopupWindowsTest, TheRatingRuleAsATable) {
    // The review link is built by putting the store id in place of {0}, which is how 123 comes to
    // end the expected address below.
    SDK::SDKDefine::SetIOS_AppStoreID("123");
    SDK::SDKDefine::SetStoreReviewLinkPattern("https://store.example/review/{0}");
    // One row per way of using the prompt: the stars tapped, how the prompt is left, and what must
    // follow from that.
    struct Case {
        const char* name;
        std::vector<int> taps;  // star ids tapped in order
        enum { Rate, Close, Back } end;
        int stored;  // "CommentStarCount" afterwards (0: nothing stored)
        bool tip;    // the contact tip opens
        bool store;  // the store page opens
    };
    // The last tap decides, whether it raises or lowers the rating: 3 then 1 stores 1, 2 then 5
    // stores 5. Five stars lead to the store and fewer to the contact tip. Leaving by the close
    // button or the back key stores nothing and opens neither, even with five stars lit.
    const Case cases[] = {
        {"all stars", {5}, Case::Rate, 5, false, true},
        {"one fewer", {4}, Case::Rate, 4, true, false},
        {"3 then 1", {3, 1}, Case::Rate, 1, true, false},
        {"2 then 5", {2, 5}, Case::Rate, 5, false, true},
        {"closed", {5}, Case::Close, 0, false, false},
        {"back key", {2}, Case::Back, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the 5 stored by the "2 then 5" row would still be there for the
        // "closed" row, which expects 0.
        engine::PlayerPrefs::DeleteKey(Game::PrefKeys::CommentStarCount);
        launched.clear();
        Panel_Comment* prompt = Ui()->ShowWindow<Panel_Comment>(true);
        ASSERT_NE(prompt, nullptr);
        Wait(0.5f);
        ASSERT_EQ(prompt->Stars().size(), 5u);
        EXPECT_FALSE(prompt->RateButton()->gameObject()->activeSelf());
        for (int id : c.taps) {
            // Star ids count from 1 and the list from 0, so id 4 is the entry at index 3.
            prompt->Stars()[static_cast<size_t>(id - 1)]->Btn()->onClick().Raise();
            Settle(1);
        }
        // All stars up to the last one tapped are lit. For the taps 3 then 1 only index 0 is on,
        // and the two lit earlier must have gone out again.
        const int lit = c.taps.back();
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(SpriteName(prompt->Stars()[i]->StarImage()),
                      static_cast<int>(i) < lit ? Panel_Comment::kStarOn : Panel_Comment::kStarOff);
        }
        EXPECT_TRUE(prompt->RateButton()->gameObject()->activeSelf());
        Wait(0.6f);
        if (c.end == Case::Rate) {
            prompt->RateButton()->onClick().Raise();
        } else if (c.end == Case::Close) {
            prompt->CloseButton()->onClick().Raise();
        } else {
            PressBack();
        }
        // The tip waits for the prompt to finish hiding.
        Settle(1);
        // The result is null while the tip has not been opened yet and can be a hidden window in
        // later rows, so both cases count as "not open".
        auto* tip = Ui()->GetWindow<Panel_CommentTip>(false, false);
        EXPECT_FALSE(tip != nullptr && tip->IsShown());
        Wait(0.6f);
        EXPECT_FALSE(prompt->IsShown());
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Game::PrefKeys::CommentStarCount, 0), c.stored);
        tip = Ui()->GetWindow<Panel_CommentTip>(false, false);
        EXPECT_EQ(tip != nullptr && tip->IsShown(), c.tip);
        // The whole list is compared, so opening the store page twice fails a row just as not
        // opening it does.
        EXPECT_EQ(launched == std::vector<std::string>{"https://store.example/review/123"},
                  c.store);
        // Closes the tip so that the next row's check for "not open yet" starts from a hidden one.
        if (tip != nullptr && tip->IsShown()) {
            Ui()->HideWindow<Panel_CommentTip>(false);
        }
    }
}

TEST_F(PopupWindowsTest, TheRateButtonFadesInOncePerShowing) {
    Panel_Comment* prompt = Ui()->ShowWindow<Panel_Comment>(false);
    ASSERT_NE(prompt, nullptr);
    Settle();
    // The fade is read from the alpha of the CanvasGroup on the button's own object.
    auto* group = prompt->RateButton()->gameObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    prompt->Stars()[1]->Btn()->onClick().Raise();
    Settle(6);  // 0.1 s
    const float early = group->alpha();
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.5f);
    prompt->Stars()[3]->Btn()->onClick().Raise();
    Settle(1);
    // Had the second tap restarted the fade, alpha would have dropped back towards 0 and below the
    // value kept in `early`.
    EXPECT_GE(group->alpha(), early) << "a second star does not restart the fade";
    Wait(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    Ui()->HideWindow<Panel_Comment>(false);
    Ui()->ShowWindow<Panel_Comment>(false);
    Settle();
    // `prompt` is the pointer from the first showing, so this relies on the same window being used
    // again. Its stars and button must therefore be reset on each showing.
    EXPECT_FALSE(prompt->RateButton()->gameObject()->activeSelf());
    EXPECT_EQ(prompt->StarCount(), 0);
}

TEST_F(PopupWindowsTest, TheContactTipMailsAndTheQuitDialogQuitsOrStays) {
    Tintwork::GameHelper::SetGlobalConfigSource([](int32_t id) -> std::optional<std::string> {
        return id == 1000 ? std::optional<std::string>("a@b.c") : std::nullopt;
    });
    Ui()->ShowWindow<Panel_CommentTip>(false);
    Settle();
    // The button is found by its name in the template, so renaming that node breaks the test.
    auto* ok = UITools::FindDeepChild<engine::Button>(
        Ui()->GetWindow<Panel_CommentTip>(false, false)->transform(), "okBtn");
    ASSERT_NE(ok, nullptr);
    ok->onClick().Raise();
    Wait(0.5f);
    ASSERT_EQ(launched.size(), 1u);
    // Only 1000 is configured here, so just the start of the link is compared. `rfind` with
    // position 0 can match only at the very beginning, where it returns 0.
    EXPECT_EQ(launched[0].rfind("mailto:a%40b.c", 0), 0u) << launched[0];
    EXPECT_FALSE(Ui()->GetWindow<Panel_CommentTip>(false, false)->IsShown());

    Panel_ExitGame* exit = Ui()->ShowWindow<Panel_ExitGame>(true);
    ASSERT_NE(exit, nullptr);
    Wait(0.5f);
    // "No" and the back key must both close the dialog without asking to quit. "OK" is tried last
    // because a quit request raised earlier would spoil the two checks that expect none.
    UITools::FindDeepChild<engine::Button>(exit->transform(), "m_btn_no")->onClick().Raise();
    Wait(0.5f);
    EXPECT_FALSE(exit->IsShown());
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    Ui()->ShowWindow<Panel_ExitGame>(true);
    Wait(0.5f);
    PressBack();
    Wait(0.5f);
    EXPECT_FALSE(exit->IsShown());
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    Ui()->ShowWindow<Panel_ExitGame>(true);
    Wait(0.5f);
    UITools::FindDeepChild<engine::Button>(exit->transform(), "m_btn_ok")->onClick().Raise();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

// ---- interface-theme tip -------------------------------------------------------------------

TEST_F(PopupWindowsTest, TheThemeTipOpensOnceKeepsItsTextAndClosesAfterASecond) {
    Panel_UITheamTipView::ShowUiTheamTipView("", "garden");
    Settle();
    EXPECT_FALSE(Panel_UITheamTipView::IsShowing());
    // Stronger than not showing: the first call must not even have created the window.
    EXPECT_EQ(Ui()->GetWindow<Panel_UITheamTipView>(false, false), nullptr);

    Panel_UITheamTipView::ShowUiTheamTipView("A garden full of flowers.", "garden");
    Settle();
    ASSERT_TRUE(Panel_UITheamTipView::IsShowing());
    auto* tip = Ui()->GetWindow<Panel_UITheamTipView>(false, false);
    EXPECT_EQ(tip->ContentText()->text(), "A garden full of flowers.");
    EXPECT_FLOAT_EQ(tip->Content()->rect().height, Panel_UITheamTipView::kMinContentHeight);
    // No active theme: the built-in background.
    EXPECT_TRUE(tip->DefaultBg()->gameObject()->activeSelf());
    EXPECT_FALSE(tip->DynamicBgRoot()->gameObject()->activeSelf());

    // A second call while shown changes nothing: same text, same body.
    const std::string longer(400, 'w');
    Panel_UITheamTipView::ShowUiTheamTipView(longer + " and more words to wrap", "");
    Settle();
    EXPECT_EQ(tip->ContentText()->text(), "A garden full of flowers.");
    EXPECT_FLOAT_EQ(tip->Content()->rect().height, Panel_UITheamTipView::kMinContentHeight);

    // Mask taps within the first second do nothing; one after it closes the popup.
    Wait(0.5f);
    ASSERT_NE(tip->bgMaskImage(), nullptr);
    // The back key is held to the same one-second rule. About 38 frames (0.63 s) have passed since
    // the tip opened, so this press is too early; the next comes after about 78 frames (1.3 s) and
    // closes it.
    PressBack();
    EXPECT_TRUE(tip->IsShown());
    Wait(0.6f);
    PressBack();
    Wait(0.5f);
    EXPECT_FALSE(Panel_UITheamTipView::IsShowing());

    // A long text grows the body to its height plus the padding.
    const std::string many =
        "A garden full of flowers, with paths between the beds and a small pond in the middle "
        "where frogs sing at night. Paint every petal in its own colour and watch the garden "
        "come alive, one little area after another.";
    Panel_UITheamTipView::ShowUiTheamTipView(many, "garden");
    Settle();
    const float preferred = tip->ContentText()->preferredHeight();
    // Makes sure the text really needs more than the minimum height; otherwise the growth check
    // below would not test growth.
    EXPECT_GT(preferred + Panel_UITheamTipView::kTextPadding,
              Panel_UITheamTipView::kMinContentHeight);
    EXPECT_NEAR(tip->Content()->rect().height, preferred + Panel_UITheamTipView::kTextPadding,
                0.5f);
}

// Builds the view by hand instead of from a template, so the sizes are known: a 400 x 300 viewport
// and a label that starts at (5, 5), away from the positions expected later.
TEST_F(PopupWindowsTest, AFinishDescriptionCentresAShortTextAndScrollsALongOne) {
    engine::Canvas* canvas = MakeCanvas();
    engine::RectTransform* view =
        MakeRect(canvas->transform(), "view", engine::Vector2(0, 0), engine::Vector2(400, 300));
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    engine::RectTransform* labelRect =
        MakeRect(view, "descripion", engine::Vector2(5, 5), engine::Vector2(380, 60));
    auto* label = labelRect->gameObject()->AddComponent<engine::UIText>();
    label->SetFontSize(24);
    auto* des = view->gameObject()->AddComponent<UITheam_FinishDesBehaviour>();
    // The behaviour holds only weak references; the scroll view and the label belong to their own
    // objects.
    des->desScrollView = engine::WeakRef<engine::ScrollRect>(scroll);
    des->descripion = engine::WeakRef<engine::UIText>(label);

    des->SetDes("Two short lines\nof a theme.");
    const float p = label->preferredHeight();
    ASSERT_LT(p, 300.0f);
    EXPECT_FALSE(scroll->enabled());
    // Half of the unused height, as a negative offset. With a text height of 60, 240 units are
    // free and y becomes -120. Scrolling is off because the whole text fits.
    EXPECT_NEAR(labelRect->anchoredPosition().y, (p - 300.0f) * 0.5f, 0.01f);

    std::string lines;
    for (int i = 0; i < 30; ++i) {
        lines += "line " + std::to_string(i) + "\n";
    }
    des->SetDes(lines);
    EXPECT_GE(label->preferredHeight(), 300.0f);
    EXPECT_TRUE(scroll->enabled());
    // The offset from the short text must be undone, or a long text would not start at its
    // beginning. The x value also has to change from the initial 5.
    EXPECT_EQ(labelRect->anchoredPosition(), engine::Vector2(0, 0));

    // A tap runs the callback set last.
    int a = 0, b = 0;
    // Setting a callback replaces the earlier one instead of adding to it, so only `b` is counted.
    des->SetClickCallback([&] { ++a; });
    des->SetClickCallback([&] { ++b; });
    if (des->callback) {
        des->callback();
    }
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

// ---- how they look -------------------------------------------------------------------------

struct Aspect {
    // Goes into the image file names as it stands and, with the dot replaced, into the test names.
    const char* name;
    // Belongs to the fixed height of 1152: 530 / 1152 is about 0.46, 648 / 1152 is 0.5625 and 864
    // / 1152 is 0.75.
    int width;
};

// Runs one layout test per screen shape on top of the popup setup. Deriving from PopupWindowsTest
// does not repeat that fixture's own tests.
class PopupShotTest : public PopupWindowsTest, public testing::WithParamInterface<Aspect> {
protected:
    void SetUp() override {
        PopupWindowsTest::SetUp();
        // Has to follow the parent's SetUp, which sets the width to 648. As the base setup has
        // already run by then, the application and the graphics device are given the new size by
        // hand. If the device cannot be created, googletest skips the test body.
        screenW = GetParam().width;
        engine::Application::SetScreenSize(screenW, screenH);
        ASSERT_TRUE(engine::GraphicsDevice::InitHeadless(screenW, screenH));
    }
    // The body's box on screen stays inside the screen.
    void ExpectOnScreen(engine::Transform* body, const char* what) {
        auto* rt = body->gameObject()->GetComponent<engine::RectTransform>();
        engine::Vector3 c[4];
        // Two opposite corners are enough for an upright box: corner 0 is taken as the lower left
        // and corner 2 as the upper right. Both are converted to pixels through the UI camera, so
        // they can be compared with the screen size.
        rt->GetWorldCorners(c);
        engine::Camera* camera = Ui()->uiCamera()->currentCamera();
        ASSERT_NE(camera, nullptr);
        const engine::Vector3 lo = camera->WorldToScreenPoint(c[0]);
        const engine::Vector3 hi = camera->WorldToScreenPoint(c[2]);
        EXPECT_GE(lo.x, 0) << what;
        EXPECT_GE(lo.y, 0) << what;
        EXPECT_LE(hi.x, screenW) << what;
        EXPECT_LE(hi.y, screenH) << what;
    }
};

TEST_P(PopupShotTest, EveryPopupSitsWholeOnScreen) {
    const std::string aspect = GetParam().name;
    Tintwork::FD::DataManager::Instance()->playerDataProxy()->Load();

    Panel_Setting* setting = Ui()->ShowWindow<Panel_Setting>(true);
    ASSERT_NE(setting, nullptr);
    Wait(0.6f);
    ExpectOnScreen(UITools::FindDeepChild(setting->transform(), "panel"), "settings");
    Shot("popup_setting_" + aspect);
    // Each popup is hidden before the next one opens, so every picture shows a single popup.
    Ui()->HideWindow<Panel_Setting>(false);

    Panel_Comment* prompt = Ui()->ShowWindow<Panel_Comment>(true);
    Wait(0.6f);
    // Tapping a star brings up the rate button, so the picture and the size check cover the prompt
    // in its full form. The wait after it lets the button finish fading in.
    prompt->Stars()[3]->Btn()->onClick().Raise();
    Wait(0.6f);
    ExpectOnScreen(prompt->Body(), "rating");
    Shot("popup_comment_" + aspect);
    Ui()->HideWindow<Panel_Comment>(false);

    Ui()->ShowWindow<Panel_CommentTip>(true);
    Wait(0.6f);
    // Looked up after opening, because the pointer returned by ShowWindow was not kept.
    ExpectOnScreen(Ui()->GetWindow<Panel_CommentTip>(false, false)->Body(), "contact tip");
    Shot("popup_comment_tip_" + aspect);
    Ui()->HideWindow<Panel_CommentTip>(false);

    Panel_ExitGame* exit = Ui()->ShowWindow<Panel_ExitGame>(true);
    Wait(0.6f);
    ExpectOnScreen(UITools::FindDeepChild(exit->transform(), "bg"), "quit");
    Shot("popup_exit_" + aspect);
    Ui()->HideWindow<Panel_ExitGame>(false);

    Panel_UITheamTipView::ShowUiTheamTipView(
        "This picture belongs to the Garden theme: paint it to decorate your screens with "
        "flowers and leaves.",
        "garden");
    Wait(0.6f);
    auto* tip = Ui()->GetWindow<Panel_UITheamTipView>(false, false);
    ExpectOnScreen(tip->Content(), "theme tip");
    Shot("popup_theme_tip_" + aspect);
}

INSTANTIATE_TEST_SUITE_P(Aspects, PopupShotTest,
                         testing::Values(Aspect{"0.46", 530}, Aspect{"0.5625", 648},
                                         Aspect{"0.75", 864}),
                         [](const testing::TestParamInfo<Aspect>& param) {
                             std::string n = param.param.name;
                             // googletest allows only letters, digits and underscores in these
                             // names, so "0.46" becomes "aspect_0_46".
                             for (char& ch : n) {
                                 if (ch == '.') {
                                     ch = '_';
                                 }
                             }
                             return "aspect_" + n;
                         });

}  // namespace
