// The unlock dialog, the pencils-received popup, the seasonal unlock tip and the hint-video
// offer, from their shipped templates over the packaged configuration, with the real wallet
// and a scripted ad host.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../home/HomeTestSupport.h"
#include "data/player/PlayerDataProxy.h"
#include "data/player/SpeGlDataProxy.h"
#include "data/proxies/LanguageProxy.h"
#include "data/proxies/RandomConfigProxy.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "game/common/GamePrefs.h"
#include "game/common/PlayerMissionData.h"
#include "platform/AdManager.h"
#include "support/AnalyticsRecorder.h"
#include "support/FakeAdBridge.h"
#include "support/ShotsFolder.h"
#include "ui/framework/UIFrameworkTemplates.h"
#include "ui/framework/UITools.h"
#include "ui/home/PictureItem.h"
#include "ui/paint/MessageDialogs.h"
#include "ui/paint/Panel_UnlockPic.h"
#include "ui/paint/Panel_UnlockTips.h"

namespace {

using Game::UI::UIManager;
using Game::UI::UITools;
using Tintwork::DataHelper;
using Tintwork::TokenType;
using Tintwork::UI::Panel_GetTokenTipView;
using Tintwork::UI::Panel_UnlockPic;
using Tintwork::UI::Panel_UnLockPictureTip;
using Tintwork::UI::Panel_WatchAdTip;

// A catalogue picture priced at 20 pencils.
constexpr const char* kLocked = "pattern_05";
// The catalogue entry for kLocked must carry the same price: the cases derive their balances from
// this number, while the label check compares with the literal "20", so a new price has to be
// entered in both places.
constexpr int kPrice = 20;

// Fixture for the popup tests. SetUp installs the proxies the dialogs read and the scripted ad
// host; the helpers then set up balance, sale, daily count and video state through the real data
// layer, so a test checks what the player would see and what the wallet holds afterwards.
class UnlockPopupsTest : public home_tests::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Game::UI::UIFrameworkTemplates::Register();
        // The cooldown is a static and outlives a single test, so it is put to -1 here and again
        // in TearDown.
        Tintwork::AdManager::CooldownTime_Video = -1;
        // The scripted host goes in ahead of the AdManager::Instance() call below; keep this order
        // when adding steps.
        ads = testing_support::FakeAdBridge::Install();
        Tintwork::AdManager::Instance();
        ScriptTextures();
        // The packaged language table in English, as start-up installs it.
        auto* manager = Tintwork::FD::DataManager::Instance();
        Tintwork::FD::ConfigProxy* config = manager->configProxy();
        // Hands out the address of the configuration at the time of each call instead of a copy.
        // The language proxy and the random-table proxy share this lambda, and it holds the raw
        // config pointer, so the config proxy must outlive both.
        auto tables = [config]() -> const Tintwork::TotalConfigData* {
            return &config->configData();
        };
        Tintwork::FD::LanguageProxy::Sources texts;
        texts.tables = tables;
        texts.systemLanguage = [] { return Tintwork::SystemLanguage::English; };
        auto language = std::make_unique<Tintwork::FD::LanguageProxy>(texts);
        language->Init();
        ASSERT_TRUE(
            manager->InstallProxy(Tintwork::FD::DataManager::Slot::Language, std::move(language)));
        // The random tables of the free-pencils offer.
        ASSERT_TRUE(
            manager->InstallProxy(Tintwork::FD::DataManager::Slot::RandomConfig,
                                  std::make_unique<Tintwork::FD::RandomConfigProxy>(tables)));
        LoadData({});
        // A fatal assertion inside a called function returns from that function alone. Without
        // this check SetUp would carry on with data that failed to load.
        if (HasFatalFailure()) {
            return;
        }
        // The catalogue checks and records pencil unlocks, as start-up connects it.
        auto* pics = dynamic_cast<Tintwork::FD::PicDataProxy*>(
            manager->GetProxy(Tintwork::FD::DataManager::Slot::PicData));
        // The cast gives null when the slot is empty or holds another type, and pics is
        // dereferenced right below.
        ASSERT_NE(pics, nullptr);
        pics->Init();
        // The wallet's proxy gets the catalogue after its Init, so it is connected to a catalogue
        // that is already filled in.
        manager->speGlDataProxy()->SetCatalogue(pics);
    }
    void TearDown() override {
        Tintwork::AdManager::CooldownTime_Video = -1;
        HomeTest::TearDown();
    }

    static UIManager* Ui() { return UIManager::Instance(); }
    // Gives null both for a window that does not exist and for one that exists but is hidden, so
    // comparing with null means "not on screen" and nothing more.
    template <class W>
    static W* Shown() {
        W* w = Ui()->GetWindow<W>(false, false);
        return w != nullptr && w->IsShown() ? w : nullptr;
    }
    // Turns seconds into frames at 60 a second, with two frames to spare: 0.6 s runs 36 + 2 = 38
    // frames, enough to get past the dialogs' movement in or out.
    static void Wait(float seconds) { Frames(static_cast<int>(seconds * 60) + 2); }
    // Writes the balance through DataHelper. A failed assertion here ends this helper, not the
    // calling test.
    static void SetPencils(int n) { ASSERT_TRUE(DataHelper::SetToken(TokenType::pencil, n)); }
    static int Pencils() { return DataHelper::GetToken(TokenType::pencil); }
    // Replaces the whole sale list, so an earlier sale never lingers. A factor of 0 leaves a list
    // that is present but empty; 0.5 puts kLocked at half price, 10 instead of 20 pencils.
    static void SetSale(float factor) {
        auto* list = DataHelper::GetSalePictureList();
        ASSERT_NE(list, nullptr);
        *list = std::vector<Tintwork::SalePictureInfo>{};
        if (factor > 0) {
            (*list)->push_back({kLocked, factor});
        }
    }
    // Sets the count of free-pencils videos in the player save and leaves the wallet alone, which
    // lets a test put the two out of step.
    static void SetCatCount(int n) {
        Tintwork::FD::DataManager::Instance()->playerDataProxy()->ADCatCount(n);
    }
    // Changing the flag on the fake host is not enough by itself: the manager is made to ask for
    // the state at once, and the extra frame lets a dialog that is already open react.
    void Availability(bool ready) {
        ads->videoReady = ready;
        Tintwork::AdManager::CheckVideoStateNow();
        Frames(1);
    }

    // Opens the dialog for the locked picture and waits until it is in.
    Panel_UnlockPic* Open(const char* picId = kLocked) {
        // The callback notes each unlock in the fixture's list, so its length tells how often the
        // opener was called and its values tell whether the sale price was used.
        Panel_UnlockPic* panel = Panel_UnlockPic::ShowUnlockPicPanel(
            picId, nullptr, [this](bool isSale) { unlocked.push_back(isSale); });
        // This function returns a value, which rules out the ASSERT macros; a null panel is
        // recorded as a failure and still handed to the caller.
        EXPECT_NE(panel, nullptr);
        Wait(0.6f);
        AnswerTextures();
        Frames(1);
        return panel;
    }
    static engine::GameObject* Part(Game::UI::BaseWindow* w, const char* name) {
        engine::Transform* t = UITools::FindDeepChild(w->transform(), name);
        return t != nullptr ? t->gameObject() : nullptr;
    }
    // Goes by the whole parent chain, so an element switched on inside a hidden row counts as
    // hidden. A name that is not found gives false too, so a renamed element looks the same as a
    // hidden one.
    static bool Visible(Game::UI::BaseWindow* w, const char* name) {
        engine::GameObject* go = Part(w, name);
        return go != nullptr && go->activeInHierarchy();
    }
    // Returns "-" when the element or its text component is missing, which keeps that apart from a
    // label that is there but empty.
    static std::string Text(Game::UI::BaseWindow* w, const char* name) {
        engine::GameObject* go = Part(w, name);
        auto* t = go != nullptr ? go->GetComponent<engine::UIText>() : nullptr;
        return t != nullptr ? t->text() : std::string("-");
    }
    // Compares the three colour channels within 0.01 and leaves alpha out. The element must exist
    // and carry a UIText, since neither is checked here.
    static bool IsRed(Game::UI::BaseWindow* w, const char* name) {
        const engine::Color c = Part(w, name)->GetComponent<engine::UIText>()->color();
        return std::abs(c.r - Panel_UnlockPic::kRedColor.r) < 0.01f &&
               std::abs(c.g - Panel_UnlockPic::kRedColor.g) < 0.01f &&
               std::abs(c.b - Panel_UnlockPic::kRedColor.b) < 0.01f;
    }
    // A press and release on the middle of the named element.
    static void TapOn(Game::UI::BaseWindow* w, const char* name) {
        // The tap travels through the injected finger, so whatever lies over the element or blocks
        // input takes part, unlike in the tests that raise onClick directly. Press and release
        // fall in separate frames, and two more frames let the handler's effects arrive.
        engine::GameObject* go = Part(w, name);
        ASSERT_NE(go, nullptr) << name;
        const engine::Vector2 p = ScreenPoint(go->GetComponent<engine::RectTransform>());
        engine::Input::InjectFingerDown(0, p);
        Frames(1);
        engine::Input::InjectFingerUp(0, p);
        Frames(2);
    }
    // An empty string stands for no message on screen, so one comparison covers both "this text"
    // and "no toast".
    static std::string Toast() {
        auto* tips = Ui()->GetWindow<Tintwork::UI::Panel_Tips>(false, false);
        return tips != nullptr && tips->IsShown() ? tips->text() : std::string();
    }
    static void ClearToast() {
        Tintwork::UI::MessageTips::Hide();
        Wait(0.6f);
    }
    bool Bought() const { return DataHelper::GetPicData(kLocked)->NeedPay() == false; }

    // Set in SetUp and not deleted by the fixture.
    testing_support::FakeAdBridge* ads = nullptr;
    std::vector<bool> unlocked;  // the opener's callback, with isSale
};

// ---- unlocking -----------------------------------------------------------------------------

const char* const kNotEnough = "You don't have enough Pencils for this picture.";
const char* const kAdNotReady = "The ad is not ready yet.";
// What happens to the ad in a case. None means that no request is expected although a video is
// ready; NotReady takes the video away before the dialog opens; the other two answer a request
// that was made.
enum class Video { None, Completes, Fails, NotReady };

// One row of the price table: the state before the tap, the button tapped, and what wallet,
// picture, toast and labels must show afterwards.
struct PriceCase {
    const char* name;
    int balance;
    float sale;          // 0: not on sale
    const char* button;  // tapped
    Video video;
    bool unlocks;
    int balanceAfter;
    const char* toast;      // or none
    const char* salePrice;  // shown on the sale button, or none
};

// Each case starts from a fresh device, the picture locked.
class UnlockPriceTest : public UnlockPopupsTest, public testing::WithParamInterface<PriceCase> {};

// Checks one price case in three steps: the buttons and price colours before the tap, the wallet
// while a video is still running, and the final state. The middle step matters because a sale
// price is charged after the video completes, not at the tap.
TEST_P(UnlockPriceTest, UnlockChargesOnlyTheChosenPriceAndOnlyWhenItIsAffordable) {
    const PriceCase& c = GetParam();
    ASSERT_FALSE(Bought());
    SetPencils(c.balance);
    SetSale(c.sale);
    // A video stays ready in the None cases, so a refusal there comes from the balance and not
    // from a missing ad.
    Availability(c.video != Video::NotReady);

    Panel_UnlockPic* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->picData()->nameID, kLocked);
    // Without a sale the single large button carries the price. With one, the large button gives
    // way to a pair: full price and sale price side by side.
    EXPECT_EQ(Visible(panel, "bigTokenBtn"), c.sale == 0);
    EXPECT_EQ(Visible(panel, "tokenBtn"), c.sale > 0);
    EXPECT_EQ(Visible(panel, "tokenDisCountBtn"), c.sale > 0);
    const char* fullPrice = c.sale > 0 ? "tokenBtnTxt" : "bigTokenBtnTxt";
    EXPECT_EQ(Text(panel, fullPrice), "20");
    // Red means strictly below the price: a balance of 20 against 20 is not red, 19 is.
    EXPECT_EQ(IsRed(panel, fullPrice), c.balance < kPrice);
    if (c.salePrice != nullptr) {
        EXPECT_EQ(Text(panel, "tokenDisCountBtnTxt"), c.salePrice);
        EXPECT_EQ(IsRed(panel, "tokenDisCountBtnTxt"), c.balance < std::stoi(c.salePrice));
    }
    EXPECT_EQ(Text(panel, "desTxt"), "You can get this picture with Pencils.");

    TapOn(panel, c.button);
    if (c.video == Video::Completes || c.video == Video::Fails) {
        // Fatal, because answering a video that was never requested would make the checks below
        // meaningless.
        ASSERT_EQ(ads->videoRequests, 1);
        EXPECT_EQ(Pencils(), c.balance) << "nothing is charged before the video paid";
        c.video == Video::Completes ? ads->Complete() : ads->Fail();
        Frames(2);
    } else {
        EXPECT_EQ(ads->videoRequests, 0);
    }
    EXPECT_EQ(Pencils(), c.balanceAfter);
    EXPECT_EQ(Bought(), c.unlocks);
    // The opener gets true for the sale bought with a video and false for the full price; a
    // refused or failed purchase must leave the list empty.
    EXPECT_EQ(unlocked,
              c.unlocks ? std::vector<bool>{c.video == Video::Completes} : std::vector<bool>{});
    EXPECT_EQ(Toast(), c.toast ? std::string(c.toast) : std::string());
    // Closing takes time, so the dialog is checked after its movement has had time to end.
    Wait(0.6f);
    EXPECT_EQ(panel->IsShown(), !c.unlocks) << "the dialog closes on the unlock only";
}

// The balances sit on the edges: 20 and 19 around the full price, 10 and 9 around the half price.
// A factor of 0.375 gives 20 * 0.375 = 7.5, which must be shown and charged as 8, so a balance of
// 8 ends at 0; cutting off the fraction would show 7 and leave 1. SaleOnePencilShort expects no
// request, so the balance is checked before a video is asked for.
INSTANTIATE_TEST_SUITE_P(
    Prices, UnlockPriceTest,
    testing::Values(PriceCase{"ExactlyThePrice", kPrice, 0, "bigTokenBtn", Video::None, true, 0,
                              nullptr, nullptr},
                    PriceCase{"OnePencilShort", kPrice - 1, 0, "bigTokenBtn", Video::None, false,
                              kPrice - 1, kNotEnough, nullptr},
                    PriceCase{"FullPriceBesideASale", 25, 0.5f, "tokenBtn", Video::None, true, 5,
                              nullptr, "10"},
                    PriceCase{"SaleAfterTheVideo", 10, 0.5f, "tokenDisCountBtn", Video::Completes,
                              true, 0, nullptr, "10"},
                    PriceCase{"SaleOfSevenAndAHalfIsEight", 8, 0.375f, "tokenDisCountBtn",
                              Video::Completes, true, 0, nullptr, "8"},
                    PriceCase{"SaleVideoFails", 10, 0.5f, "tokenDisCountBtn", Video::Fails, false,
                              10, nullptr, "10"},
                    PriceCase{"SaleWithoutAVideo", 10, 0.5f, "tokenDisCountBtn", Video::NotReady,
                              false, 10, kAdNotReady, "10"},
                    PriceCase{"SaleOnePencilShort", 9, 0.5f, "tokenDisCountBtn", Video::None, false,
                              9, kNotEnough, "10"}),
    [](const testing::TestParamInfo<PriceCase>& param) { return std::string(param.param.name); });

// Measures the card without and with a sale. The two heights must differ by exactly what the sale
// row is taller than the single button, so the expected value comes from the template and survives
// a change of its sizes.
TEST_F(UnlockPopupsTest, TheDialogsHeightFollowsTheButtonRowsShown) {
    SetPencils(50);
    SetSale(0);
    Panel_UnlockPic* panel = Open();
    const float plain = panel->rootPanel()->rect().height;
    Ui()->HideWindow<Panel_UnlockPic>(false);
    SetSale(0.5f);
    panel = Open();
    const float onSale = panel->rootPanel()->rect().height;
    const float rowGap =
        Part(panel, "tokenRow")->GetComponent<engine::RectTransform>()->rect().height -
        Part(panel, "bigTokenBtn")->GetComponent<engine::RectTransform>()->rect().height;
    // With rows of equal height the comparison below would hold even if the card never changed its
    // size.
    EXPECT_GT(rowGap, 0);
    EXPECT_FLOAT_EQ(onSale - plain, rowGap);
    // The price turns red as soon as the balance drops below it, while the dialog is open.
    EXPECT_FALSE(IsRed(panel, "tokenBtnTxt"));
    // 19 pencils lie between the two prices, 20 and 10, so the full price must turn red while the
    // sale price keeps its colour.
    SetPencils(kPrice - 1);
    Frames(1);
    EXPECT_TRUE(IsRed(panel, "tokenBtnTxt"));
    EXPECT_FALSE(IsRed(panel, "tokenDisCountBtnTxt"));
}

TEST_F(UnlockPopupsTest, APictureIsChargedOnceHoweverOftenItsUnlockIsAskedFor) {
    SetPencils(100);
    SetSale(0);
    Panel_UnlockPic* panel = Open();
    // Two taps in a row: the second meets the dialog already closing.
    TapOn(panel, "bigTokenBtn");
    // The first tap already ran its frames, so the picture is paid for and the dialog is on its
    // way out when this one lands.
    TapOn(panel, "bigTokenBtn");
    EXPECT_EQ(Pencils(), 100 - kPrice);
    // Asked again straight (the handler, as a stale tap would), and from a second opening.
    panel->OnTokenBtnClick();
    Wait(0.6f);
    panel = Open();
    // Calling the handler skips input and the button's state, so the refusal has to come from the
    // picture already being bought, even in a freshly opened dialog.
    panel->OnTokenBtnClick();
    Frames(2);
    EXPECT_EQ(Pencils(), 100 - kPrice);
    EXPECT_EQ(unlocked, std::vector<bool>{false}) << "the opener hears of it once";
    EXPECT_TRUE(Bought());
}

TEST_F(UnlockPopupsTest, TapsWhileTheDialogMovesInOrOutDoNothing) {
    SetPencils(100);
    SetSale(0);
    Panel_UnlockPic* panel = Panel_UnlockPic::ShowUnlockPicPanel(
        kLocked, nullptr, [this](bool isSale) { unlocked.push_back(isSale); });
    ASSERT_NE(panel, nullptr);
    // Three frames are 0.05 s, well inside the entrance movement; a longer wait could find the
    // dialog unlocked.
    Frames(3);
    ASSERT_TRUE(panel->IsLock()) << "still moving in";
    // Raising the event goes past the input system, so what is tested is that the click itself
    // does nothing while the dialog is locked, not that the finger is blocked.
    Part(panel, "bigTokenBtn")->GetComponent<engine::Button>()->onClick().Raise();
    Frames(1);
    EXPECT_EQ(Pencils(), 100);
    Wait(0.6f);
    ASSERT_FALSE(panel->IsLock());
    // Moving out after a tap on the mask beside the card: the button is dead again.
    engine::Input::InjectFingerDown(0, {10, 10});
    Frames(1);
    engine::Input::InjectFingerUp(0, {10, 10});
    Frames(2);
    ASSERT_TRUE(panel->IsLock());
    // Raised after the way out has begun. If it got through, the picture would be charged while
    // the dialog disappears; balance and callback list are checked once the dialog is gone.
    Part(panel, "bigTokenBtn")->GetComponent<engine::Button>()->onClick().Raise();
    Wait(0.6f);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(Pencils(), 100);
    EXPECT_TRUE(unlocked.empty());
    // Once in, the same tap unlocks.
    panel = Open();
    Part(panel, "bigTokenBtn")->GetComponent<engine::Button>()->onClick().Raise();
    Frames(2);
    EXPECT_EQ(Pencils(), 100 - kPrice);
}

TEST_F(UnlockPopupsTest, TheThumbnailShowsItsPictureUnlockedAfterThePayment) {
    SetPencils(30);
    SetSale(0);
    engine::GameObject* go = engine::PrefabLoader::Instantiate(
        "UI/Prefabs/NewVersion/Home/Item_Picture", Ui()->transform());
    auto* item = go->GetComponent<Tintwork::PictureItem>();
    item->picName = kLocked;
    item->ShowPicPayInfo(DataHelper::GetPicData(kLocked).get());
    // The price tag must be up first, otherwise finding it gone at the end would say nothing about
    // the payment.
    ASSERT_TRUE(item->payInfoPanel->gameObject()->activeSelf());
    // The thumbnail is passed to the dialog, and that is how it gets refreshed. The callback is
    // null here, so this also covers an unlock with no one to report to.
    Panel_UnlockPic::ShowUnlockPicPanel(kLocked, item, nullptr);
    Wait(0.6f);
    Shown<Panel_UnlockPic>()->OnTokenBtnClick();
    Frames(2);
    EXPECT_FALSE(item->payInfoPanel->gameObject()->activeSelf());
}

// ---- free pencils --------------------------------------------------------------------------

TEST_F(UnlockPopupsTest, TheFreePencilsVideoPaysOnceEvenWhenItsAnswerComesAfterAReopen) {
    // Follows one video across two openings of the dialog: asked for in the first, answered in the
    // second, and paid once. The later part resets the saved count to see that a payment already
    // made is neither repeated nor blocks the next one.
    SetPencils(0);
    Availability(true);
    Panel_UnlockPic* panel = Open();
    ASSERT_TRUE(Visible(panel, "ADPanel"));
    EXPECT_EQ(panel->ADGetToken(), 10);  // the packaged table's catCoin row
    // The daily limit that the cap test approaches with counts of 29 and 30.
    EXPECT_EQ(panel->MaxADTokenCount(), 30);
    EXPECT_TRUE(panel->catShown());
    EXPECT_EQ(Text(panel, "bubbleTxt"), "+10");

    TapOn(panel, "ADBtn");
    ASSERT_EQ(ads->videoRequests, 1);
    // The player leaves the dialog and opens it again before the host answers.
    Ui()->HideWindow<Panel_UnlockPic>(false);
    panel = Open();
    // The request belongs to the opening that is now hidden. Its answer must still pay, and must
    // take the offer off the dialog that is open now.
    ads->Complete();
    Frames(2);
    EXPECT_EQ(Pencils(), 10);
    EXPECT_EQ(DataHelper::GetADCatCount(), 1);
    EXPECT_FALSE(Visible(panel, "ADPanel")) << "the offer goes once the video answered";
    Panel_GetTokenTipView* tip = Shown<Panel_GetTokenTipView>();
    ASSERT_NE(tip, nullptr);
    // The count is ready on the popup at once, while its label is read after a wait.
    EXPECT_EQ(tip->shownCount(), 10);
    Wait(0.6f);
    EXPECT_EQ(Text(tip, "Count"), "x10");
    // Showing the received pencils again pays nothing.
    Ui()->HideWindow<Panel_GetTokenTipView>(false);
    // This popup displays the number it is given; the wallet was credited before it, so opening it
    // directly must leave the balance at 10.
    Panel_GetTokenTipView::ShowGetTokenTipView(10);
    Wait(0.6f);
    EXPECT_EQ(Pencils(), 10);

    // The player save lost its count while the wallet kept the payment: the next video still
    // pays, under the next number, and the count catches up.
    Ui()->HideWindow<Panel_GetTokenTipView>(false);
    Ui()->HideWindow<Panel_UnlockPic>(false);
    // With the count back at 0 the next video would be number 1, which the wallet has already
    // paid. It goes through as number 2 instead, so the balance reaches 20 and the count ends at
    // 2.
    SetCatCount(0);
    panel = Open();
    TapOn(panel, "ADBtn");
    ads->Complete();
    Frames(2);
    EXPECT_EQ(Pencils(), 20);
    EXPECT_EQ(DataHelper::GetADCatCount(), 2);
}

TEST_F(UnlockPopupsTest, TheFreeOfferFollowsTheDailyCapAndTheVideosAvailability) {
    SetPencils(0);
    // The panel depends on the daily count, while its button and the cat need a ready video as
    // well. That is why the last row keeps the offer but shows neither button nor cat.
    struct Case {
        const char* what;
        int todaysCount;
        bool videoReady;
        bool offer;
        bool button;
        bool cat;
    };
    const Case cases[] = {
        {"first of the day", 0, true, true, true, true},
        {"one below the cap", 29, true, true, true, true},
        {"cap reached", 30, true, false, false, false},
        {"no video ready", 0, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCatCount(c.todaysCount);
        Availability(c.videoReady);
        Panel_UnlockPic* panel = Open();
        EXPECT_EQ(Visible(panel, "ADPanel"), c.offer);
        EXPECT_EQ(Visible(panel, "ADBtn"), c.button);
        EXPECT_EQ(panel->catShown(), c.cat);
        Ui()->HideWindow<Panel_UnlockPic>(false);
        Frames(1);
        // The panel pointer is still used after hiding: the window is hidden, not destroyed.
        EXPECT_FALSE(panel->catShown()) << "hiding stops the cat";
    }
    // A video becoming ready while the dialog is open brings the button and the cat out.
    SetCatCount(0);
    Availability(false);
    Panel_UnlockPic* panel = Open();
    EXPECT_FALSE(panel->catShown());
    Availability(true);
    EXPECT_TRUE(Visible(panel, "ADBtn"));
    EXPECT_TRUE(panel->catShown());
    // A failed video pays nothing and the offer goes all the same.
    TapOn(panel, "ADBtn");
    ads->Fail();
    Frames(2);
    EXPECT_EQ(Pencils(), 0);
    // The count stays at 0 after a failure, so it is the answer itself that removes the offer, not
    // the daily cap.
    EXPECT_EQ(DataHelper::GetADCatCount(), 0);
    EXPECT_FALSE(Visible(panel, "ADPanel"));
    EXPECT_EQ(Shown<Panel_GetTokenTipView>(), nullptr);
}

// ---- seasonal unlock tip and hint-video offer -----------------------------------------------

TEST_F(UnlockPopupsTest, TheSeasonalTipShowsCollectedItemsInColourAndMissingOnesGrey) {
    auto* collected = DataHelper::player_GetAllChristmasCollections();
    ASSERT_NE(collected, nullptr);
    // Only "bell" is owned, so of the three items asked for below it alone may use its plain
    // sprite; the other two take the names ending in "_s".
    collected->push_back("bell");
    // Lists the sprite names of the active images in slot order, so the comparison covers the
    // order, the colouring and the hidden slots at once. "-" marks an active image without a
    // sprite.
    auto sprites = [](Panel_UnLockPictureTip* tip) {
        std::vector<std::string> out;
        for (const auto& ref : tip->imgItems()) {
            engine::UIImage* image = ref.Get();
            if (image != nullptr && image->gameObject()->activeSelf()) {
                out.push_back(image->sprite() ? image->sprite()->name() : "-");
            }
        }
        return out;
    };
    bool shownCalled = false;
    Panel_UnLockPictureTip* tip =
        Panel_UnLockPictureTip::Show({{"gift", "bell", "star"}}, [&] { shownCalled = true; });
    ASSERT_NE(tip, nullptr);
    Wait(0.6f);
    EXPECT_TRUE(shownCalled);
    EXPECT_EQ(sprites(tip), (std::vector<std::string>{"gift_s", "bell", "star_s"}));
    EXPECT_FALSE(Visible(tip, "closeBtn"));
    TapOn(tip, "okBtn");
    Wait(0.6f);
    EXPECT_FALSE(tip->IsShown());
    // A picture needing fewer items hides the images left over.
    tip = Panel_UnLockPictureTip::Show({{"star"}});
    Wait(0.6f);
    EXPECT_EQ(sprites(tip), (std::vector<std::string>{"star_s"}));
    // The three images from the first showing are still held: the two left over are switched off,
    // not removed.
    EXPECT_EQ(tip->imgItems().size(), 3u);
}

// Plays the part of the game that answers the offer: the handler keeps the group id and the video
// callback, and the test calls that callback later with failure and then success.
TEST_F(UnlockPopupsTest, TheHintVideoOfferAsksForTheHintAndHidesOnceTheVideoPaid) {
    std::vector<int> asked;
    std::function<void(bool)> report;
    auto hook = Tintwork::UIResponse::onClickHelpGame.Add([&](Tintwork::ClickHelpGameArgs& a) {
        asked.push_back(a.groupId);
        report = a.onPlayVideo;
    });
    auto* tip = Ui()->ShowWindow<Panel_WatchAdTip>(true);
    ASSERT_NE(tip, nullptr);
    // An arbitrary id; it must come out unchanged in the request that the watch button raises.
    tip->SetArgs(7);
    Wait(0.6f);
    EXPECT_FALSE(tip->isRemind());
    // The tick works the other way round from the flag: visible while isRemind() is false, hidden
    // once it is true.
    EXPECT_TRUE(Visible(tip, "icon_gou"));
    TapOn(tip, "reminderBtn");
    EXPECT_TRUE(tip->isRemind());
    EXPECT_FALSE(Visible(tip, "icon_gou"));
    TapOn(tip, "watchBtn");
    ASSERT_EQ(asked, std::vector<int>{7});
    // The preference is written by the watch button. The default of -1 tells a value that was
    // never stored from a stored 0 or 1.
    EXPECT_EQ(Game::GamePrefs::GetInt(Game::PrefKeys::IsRemindWatchAd, -1), 1);
    ASSERT_TRUE(report);
    report(false);
    Wait(0.6f);
    EXPECT_TRUE(tip->IsShown()) << "a failed video leaves the offer open";
    report(true);
    Wait(0.6f);
    EXPECT_FALSE(tip->IsShown());
    // Each showing starts with the reminder off.
    tip = Ui()->ShowWindow<Panel_WatchAdTip>(true);
    Wait(0.6f);
    EXPECT_FALSE(tip->isRemind());
    EXPECT_TRUE(Visible(tip, "icon_gou"));
    TapOn(tip, "watchBtn");
    EXPECT_EQ(Game::GamePrefs::GetInt(Game::PrefKeys::IsRemindWatchAd, -1), 0);
    // The handler refers to locals of this test, so it has to leave the event before they go out
    // of scope.
    Tintwork::UIResponse::onClickHelpGame.Remove(hook);
}

// ---- screenshots ---------------------------------------------------------------------------

struct Aspect {
    // Used in the screenshot names as it stands, and in the test name with its dot replaced.
    const char* name;
    // The widths share one height: 648 / 0.5625 and 864 / 0.75 both give 1152, and 0.46 of that is
    // 530 after rounding. They must be kept in step with kH.
    int width;
};

// Runs the popup fixture at several screen shapes. The size is changed after the base SetUp, and
// two frames then let the layout follow before a popup is opened.
class UnlockPopupShotTest : public UnlockPopupsTest, public testing::WithParamInterface<Aspect> {
protected:
    void SetUp() override {
        UnlockPopupsTest::SetUp();
        m_width = GetParam().width;
        engine::Application::SetScreenSize(m_width, kH);
        ASSERT_TRUE(engine::GraphicsDevice::InitHeadless(m_width, kH));
        Frames(2);
    }
    // Takes corners 0 and 2 as the lower left and upper right of the element and converts them to
    // screen pixels. That covers the whole rectangle as long as it is not rotated.
    void ExpectOnScreen(engine::GameObject* go, const char* what) const {
        ASSERT_NE(go, nullptr) << what;
        auto* rt = go->GetComponent<engine::RectTransform>();
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        engine::Camera* camera = Ui()->uiCamera()->currentCamera();
        const engine::Vector3 lo = camera->WorldToScreenPoint(c[0]);
        const engine::Vector3 hi = camera->WorldToScreenPoint(c[2]);
        EXPECT_GE(lo.x, 0) << what;
        EXPECT_GE(lo.y, 0) << what;
        EXPECT_LE(hi.x, m_width) << what;
        EXPECT_LE(hi.y, kH) << what;
    }
    // Writes a picture to look at; the test fails if it cannot be captured, but nothing compares
    // its content.
    static void Shot(const std::string& name) {
        EXPECT_TRUE(engine::Screenshot::CaptureToPng(
            (testing_support::ShotsDir() / (name + ".png")).string()));
    }
    int m_width = kW;
};

TEST_P(UnlockPopupShotTest, EveryPopupSitsWholeOnScreen) {
    const std::string aspect = GetParam().name;
    // Twelve pencils lie between the sale price of 10 and the full price of 20, so the sale
    // screenshot shows one price in red and one in the normal colour.
    SetPencils(12);
    Availability(true);

    SetSale(0.5f);
    Panel_UnlockPic* panel = Open();
    Wait(1.8f);  // the cat's bubble is out
    ExpectOnScreen(Part(panel, "rootPanel"), "unlock card");
    ExpectOnScreen(Part(panel, "ADPanel"), "free offer");
    Shot("unlock_sale_" + aspect);
    Ui()->HideWindow<Panel_UnlockPic>(false);

    SetSale(0);
    panel = Open();
    Wait(0.2f);
    ExpectOnScreen(Part(panel, "rootPanel"), "unlock card");
    Shot("unlock_plain_" + aspect);
    Ui()->HideWindow<Panel_UnlockPic>(false);

    Panel_GetTokenTipView* got = Panel_GetTokenTipView::ShowGetTokenTipView(10);
    Wait(0.6f);
    ExpectOnScreen(Part(got, "rootPanel"), "pencils received");
    Shot("get_token_tip_" + aspect);
    Ui()->HideWindow<Panel_GetTokenTipView>(false);

    DataHelper::player_GetAllChristmasCollections()->push_back("bell");
    Panel_UnLockPictureTip* tip = Panel_UnLockPictureTip::Show({{"gift", "bell", "star"}});
    Wait(0.6f);
    ExpectOnScreen(Part(tip, "bg"), "seasonal tip");
    Shot("unlock_picture_tip_" + aspect);
    Ui()->HideWindow<Panel_UnLockPictureTip>(false);

    auto* watch = Ui()->ShowWindow<Panel_WatchAdTip>(true);
    Wait(0.6f);
    ExpectOnScreen(Part(watch, "bg"), "hint video offer");
    Shot("watch_ad_tip_" + aspect);
}

INSTANTIATE_TEST_SUITE_P(Aspects, UnlockPopupShotTest,
                         testing::Values(Aspect{"0.46", 530}, Aspect{"0.5625", 648},
                                         Aspect{"0.75", 864}),
                         [](const testing::TestParamInfo<Aspect>& param) {
                             std::string n = param.param.name;
                             // Googletest accepts letters, digits and underscores in parameter
                             // names, so the dot must go: "0.5625" becomes "aspect_0_5625".
                             std::replace(n.begin(), n.end(), '.', '_');
                             return "aspect_" + n;
                         });

}  // namespace
