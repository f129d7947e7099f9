// The earlier home screen's menus and views over their shipped templates, opened the way a
// developer opens them (the developer test window's entries), with the hub events they raise.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HomeTestSupport.h"
#include "data/proxies/LanguageProxy.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/common/DataHelper.h"
#include "game/common/GamePrefs.h"
#include "game/common/UIResponse.h"
#include "support/ShotsFolder.h"
#include "ui/framework/Panel_Test.h"
#include "ui/home/ChoosePanel.h"
#include "ui/home/LegacyViews.h"
#include "ui/home/Panel_My.h"
#include "ui/home/Panel_Theme.h"
#include "ui/home/Panel_menue.h"
#include "ui/home/Panel_menue1.h"
#include "ui/home/topMenu.h"

namespace {

using Tintwork::UIResponse;
using Tintwork::UI::ChooseItem;
using Tintwork::UI::ChoosePanel;
using Tintwork::UI::Panel_LegacyMenus;
using Tintwork::UI::Panel_menue;
using Tintwork::UI::Panel_menue1;
using Tintwork::UI::Panel_My;
using Tintwork::UI::Panel_Theme;
using Tintwork::UI::topMenu;

// Shared ground for the menu tests. It sets the hub's two static tween values to idle before and
// after each test, and keeps a removal for each subscription, so neither a refused tap nor a
// handler is carried over into the next test.
class LegacyMenusTest : public home_tests::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        ScriptTextures();
        // With -1 no page tween is running, and with true below the chooser is free to take taps.
        // Other values would make the menus refuse the first tap of a test.
        UIResponse::isPlayTween = -1;
        UIResponse::chooseTweenIsFinish = true;
    }
    void TearDown() override {
        // The handlers refer to locals of the test body, which are gone by now. They come off
        // first, before the teardown below has a chance to raise an event.
        for (auto& remove : unsubscribe) {
            remove();
        }
        UIResponse::isPlayTween = -1;
        UIResponse::chooseTweenIsFinish = true;
        HomeTest::TearDown();
    }
    // Subscribes and stores the matching removal in one step. The removal keeps a reference to the
    // event, so this is meant for the hub's static events and not for an event that ends with the
    // test.
    template <class Event, class F>
    void Listen(Event& event, F handler) {
        const auto id = event.Add(std::move(handler));
        unsubscribe.push_back([&event, id] { event.Remove(id); });
    }
    static void Shot(const std::string& name) {
        EXPECT_TRUE(engine::Screenshot::CaptureToPng(
            (testing_support::ShotsDir() / (name + ".png")).string()));
    }
    // The developer entry's view, its component started.
    template <class T>
    static T* OpenEntry(const std::string& entry) {
        EXPECT_TRUE(Tintwork::UI::_Test::TestEntries::Run(entry)) << entry;
        // Lets the new view's component start before a test reads its state.
        Frames(3);
        auto* window = Game::UI::UIManager::Instance()->GetWindow<Panel_LegacyMenus>(false, false);
        if (window == nullptr || window->view() == nullptr) {
            // Reports which entry failed and returns null. The tests assert on the result, so a
            // missing view ends the test with a message and not with a crash.
            ADD_FAILURE() << "no view for " << entry;
            return nullptr;
        }
        T* c = window->view()->GetComponentInChildren<T>(true);
        EXPECT_NE(c, nullptr) << entry;
        return c;
    }
    // Raises the button's click event directly, without a pointer or waiting time, so the effect
    // can be checked on the next line. The assertion leaves only this function; the test goes on
    // and fails at its own checks.
    static void Tap(engine::Component* root, const char* path) {
        engine::GameObject* go = engine::PrefabLoader::FindChild(root->gameObject(), path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<engine::Button>()->onClick().Raise();
    }
    static float X(const engine::WeakRef<engine::RectTransform>& rt) {
        return rt.Get()->anchoredPosition().x;
    }

    std::vector<std::function<void()>> unsubscribe;
};

// ---- the bottom menus ------------------------------------------------------------------------

TEST_F(LegacyMenusTest, TheThreeTabMenuClosesTheOpenTabOpensTheTappedOneAndNamesItsPage) {
    using Tab = Panel_menue::Tab;
    auto* menu = OpenEntry<Panel_menue>("Legacy menu, three tabs");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->openTab(), Panel_menue::kGalleryTag);
    std::vector<int> pages;
    Listen(UIResponse::onClickBottomMenue,
           [&](Tintwork::ClickBottomMenueArgs& a) { pages.push_back(a.munueIndex); });
    // One tap with everything expected after it. The page list holds the whole history, so a tap
    // that must stay silent is written as an unchanged list.
    struct Step {
        const char* button;
        std::vector<int> pages;  // all raised so far
        const char* tag;
        Tab closing;
        const char* closeClip;  // empty: nothing plays
        Tab opening;
        const char* openClip;
    };
    // The second tap on dailyBtn meets the tab that is already open: the list stays at {1} and
    // neither clip plays. The other taps close the tab left by the step before and open their own.
    const Step steps[] = {
        {"dailyBtn",
         {1},
         Panel_menue::kDailyTag,
         Tab::Gallery,
         "CloseGallery",
         Tab::Daily,
         "OpenDaily"},
        {"dailyBtn", {1}, Panel_menue::kDailyTag, Tab::Gallery, "", Tab::Daily, ""},
        {"mineBtn", {1, 2}, Panel_menue::kMineTag, Tab::Daily, "CloseDaily", Tab::Mine, "OpenMine"},
        {"galleyBtn",
         {1, 2, 0},
         Panel_menue::kGalleryTag,
         Tab::Mine,
         "CloseMine",
         Tab::Gallery,
         "OpenGallery"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        Frames(20);  // the clips of the step before have ended
        Tap(menu, s.button);
        EXPECT_EQ(pages, s.pages);
        EXPECT_EQ(menu->openTab(), s.tag);
        EXPECT_EQ(menu->playingClip(s.closing), s.closeClip);
        EXPECT_EQ(menu->playingClip(s.opening), s.openClip);
    }
    // While a page tween runs no tab opens.
    Frames(20);
    // Any tab would be refused now. The value is put back before the checks, so only this one tap
    // is affected.
    UIResponse::isPlayTween = 1;
    Tap(menu, "mineBtn");
    UIResponse::isPlayTween = -1;
    EXPECT_EQ(menu->openTab(), Panel_menue::kGalleryTag);
    EXPECT_EQ(pages.size(), 3u);
    // The gallery page's report matters only while the mine tab is open.
    UIResponse::onGalleryShow.Raise();
    // The gallery is the open tab here, so the report starts no clip on the mine tab.
    EXPECT_EQ(menu->playingClip(Tab::Mine), "");
    Tap(menu, "mineBtn");
    // The opening clip has to end first, so that the clip read below can come only from the
    // report.
    Frames(20);
    UIResponse::onGalleryShow.Raise();
    // The report puts both tabs into their settled looks, mine opened and gallery closed.
    EXPECT_EQ(menu->playingClip(Tab::Mine), "openedMine");
    EXPECT_EQ(menu->playingClip(Tab::Gallery), "closedGallery");
    Frames(20);
    Tap(menu, "dailyBtn");
    Frames(20);
    Shot("legacy_menu_three_tabs");
}

TEST_F(LegacyMenusTest, TheFourTabMenuNamesEachPageShowsOneSelectedTabAndCountsItsDotsAsSeen) {
    using Type = Panel_menue1::SelectType;
    auto* menu = OpenEntry<Panel_menue1>("Legacy menu, four tabs");
    ASSERT_NE(menu, nullptr);
    std::vector<int> pages;
    Listen(UIResponse::onClickBottomMenue,
           [&](Tintwork::ClickBottomMenueArgs& a) { pages.push_back(a.munueIndex); });
    // Both reports come before any tap, so both dots are lit and each step can show which tap puts
    // one out.
    Tintwork::HaveDiffenerceDailyPicArgs daily;
    daily.isHave = true;
    UIResponse::isHaveDiffenerceDailyPic.Raise(daily);
    Tintwork::HaveDiffenerceActivityArgs events;
    events.isHave = true;
    UIResponse::isHaveDiffenerceActivity.Raise(events);
    EXPECT_TRUE(menu->dailyDotShown());
    EXPECT_TRUE(menu->activityDotShown());
    Frames(2);
    Shot("legacy_menu_four_tabs");

    struct Step {
        const char* button;
        Type type;
        int page;
        bool dailyDot, eventDot;  // after the tap
    };
    // Each tap clears its own dot only: mine leaves both, daily clears the first, events the
    // second. The page numbers are not in the order of the taps, so a menu that simply counted up
    // would fail.
    const Step steps[] = {
        {"btn_btn_Mine", Type::Mine, 2, true, true},
        {"btn_daily", Type::Daily, 1, false, true},
        {"btn_Activity", Type::Activity, 3, false, false},
        {"btn_gallery", Type::Gallery, 0, false, false},
    };
    std::vector<int> want;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        Tap(menu, s.button);
        want.push_back(s.page);
        EXPECT_EQ(pages, want);
        EXPECT_EQ(menu->currentType(), s.type);
        // Goes through all four types, so exactly one tab may look selected: the new one must be
        // on and the one left behind must be off.
        for (int t = 0; t < 4; ++t) {
            EXPECT_EQ(menu->tabEnabledLook(static_cast<Type>(t)), static_cast<Type>(t) == s.type)
                << t;
        }
        EXPECT_EQ(menu->dailyDotShown(), s.dailyDot);
        EXPECT_EQ(menu->activityDotShown(), s.eventDot);
    }
    // The visit is kept in the stored preferences, not just in the menu. That is why the reports
    // raised below cannot light the dots again.
    EXPECT_TRUE(Game::GamePrefs::GetBool(Panel_menue1::kHadClickNewDaily));
    EXPECT_TRUE(Game::GamePrefs::GetBool(Panel_menue1::kHadClickNewActivity));
    // Once looked at, new reports bring no dot back.
    UIResponse::isHaveDiffenerceDailyPic.Raise(daily);
    UIResponse::isHaveDiffenerceActivity.Raise(events);
    EXPECT_FALSE(menu->dailyDotShown());
    EXPECT_FALSE(menu->activityDotShown());
    Tap(menu, "btn_gallery");  // the tab already selected
    // Still four events, one for each step: the repeated tap on the gallery adds nothing.
    EXPECT_EQ(pages.size(), 4u);
}

// ---- the "my" area ---------------------------------------------------------------------------

TEST_F(LegacyMenusTest, TheTopMenuSlidesTheChosenViewInAndTheOneItLeavesOutInHalfASecond) {
    using Type = topMenu::SelectType;
    auto* my = OpenEntry<Panel_My>("Legacy my area");
    ASSERT_NE(my, nullptr);
    auto* menu = my->gameObject()->GetComponentInChildren<topMenu>(true);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(my->views().size(), 3u);
    const float span = Panel_My::kViewSpan;
    auto* top = my->transform()->Find("topView");
    ASSERT_NE(top, nullptr);
    const float topHeight = dynamic_cast<engine::RectTransform*>(top)->rect().height;
    // The views start side by side at 0, one span and two spans, each half the top bar's height
    // lower. The sibling index runs the other way, 3, 2, 1, so the first view comes after the
    // others among the children.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(X(my->views()[i]), span * static_cast<float>(i));
        EXPECT_FLOAT_EQ(my->views()[i].Get()->anchoredPosition().y, -topHeight / 2);
        EXPECT_EQ(my->views()[i].Get()->transform()->GetSiblingIndex(), static_cast<int>(3 - i));
    }
    EXPECT_NE(my->views()[0].Get()->gameObject()->GetName().find("MineView"), std::string::npos);
    EXPECT_NE(my->views()[1].Get()->GetComponent<Panel_Theme>(), nullptr);
    EXPECT_TRUE(menu->tabEnabledLook(Type::Painting));
    Shot("legacy_my_area_paintings");

    // Pairs of the view left and the view chosen, counted from 1, so {1, 2} is the move from the
    // paintings to the themes.
    std::vector<std::pair<int, int>> moves;
    Listen(UIResponse::OnClickMyViewMenu,
           [&](Tintwork::ClickMyViewMenuArgs& a) { moves.emplace_back(a.lastIndex, a.nowIndex); });
    struct Step {
        const char* button;
        Type type;
        std::pair<int, int> move;
        float midway;  // x of the arriving view after a quarter second
        float xs[3];   // of the three views at the end
    };
    // A later view comes in from the right and an earlier one from the left, while the view not
    // involved stays put. After the first step the setting view is still at two spans. On the last
    // step it rests at one span, where the third step sent it, so two views share a place.
    const Step steps[] = {
        {"btn_theme", Type::Theme, {1, 2}, span / 2, {-span, 0, 2 * span}},
        {"btn_setting", Type::Setting, {2, 3}, span, {-span, -span, 0}},
        {"btn_theme", Type::Theme, {3, 2}, -span / 2, {-span, 0, span}},
        {"btn_painting", Type::Painting, {2, 1}, -span / 2, {0, span, span}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        Tap(menu, s.button);
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves.back(), s.move);
        EXPECT_EQ(menu->lastTapped(), topMenu::ChargeIndex(s.type));
        EXPECT_EQ(menu->currentType(), s.type);
        EXPECT_TRUE(menu->tabEnabledLook(s.type));
        EXPECT_FALSE(my->tweenFinished());
        // The event counts views from 1 and the list from 0.
        const auto& coming = my->views()[static_cast<size_t>(s.move.second - 1)];
        Frames(15);  // a quarter of a second: linear or eased, the view is on its way
        const float x = X(coming);
        // The sign tells the side the view comes from; the exact curve is left open. The upper
        // bound is its starting place: for the setting step the midway value is one span, so the
        // bound is two spans, where that view begins.
        if (s.midway > 0) {
            EXPECT_GT(x, 0);
            EXPECT_LT(x, std::max(s.midway * 2, span));
        } else {
            EXPECT_LT(x, 0);
            EXPECT_GT(x, -span);
        }
        EXPECT_FALSE(my->tweenFinished());
        // With the 15 frames above this makes 32, just past the 30 frames of half a second.
        Frames(17);
        EXPECT_TRUE(my->tweenFinished());
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(X(my->views()[i]), s.xs[i], 0.01f) << i;
        }
        if (s.type == Type::Theme) {
            Shot("legacy_my_area_themes");
        }
    }
    Tap(menu, "btn_painting");  // the tab already selected
    EXPECT_EQ(moves.size(), 4u);
}

TEST_F(LegacyMenusTest, TheThemeListKeepsItemsOnlyForTheRowsAroundTheVisibleOnes) {
    auto* my = OpenEntry<Panel_My>("Legacy my area");
    ASSERT_NE(my, nullptr);
    auto* theme = my->views()[1].Get()->GetComponent<Panel_Theme>();
    ASSERT_NE(theme, nullptr);
    const float h = theme->itemHeight();
    EXPECT_FLOAT_EQ(h, 200 + 2 * Panel_Theme::kItemPadding);
    // The height is fixed by 20 rows plus a margin of 80 and half a row, though only a few rows
    // have items at one time.
    EXPECT_FLOAT_EQ(theme->contentHeight(), 80 + h / 2 + 20 * h);
    auto* content = my->views()[1].Get()->transform()->Find("_scrollRect/_viewRect/_content");
    ASSERT_NE(content, nullptr);
    auto* contentRt = dynamic_cast<engine::RectTransform*>(content);
    EXPECT_FLOAT_EQ(contentRt->sizeDelta().y, theme->contentHeight());
    auto* view = dynamic_cast<engine::RectTransform*>(
        my->views()[1].Get()->transform()->Find("_scrollRect/_viewRect"));
    // The furthest the content can scroll: its height less the visible part.
    const float maxY = theme->contentHeight() - view->rect().height;
    auto keys = [&] {
        std::vector<int> k;
        for (const auto& [row, items] : theme->rows()) {
            k.push_back(row);
        }
        return k;
    };
    // Both ends are included. Comparing it with the keys checks the order of the rows and the lack
    // of gaps as well.
    auto range = [](int a, int b) {
        std::vector<int> k;
        for (int i = a; i <= b; ++i) {
            k.push_back(i);
        }
        return k;
    };
    // The first fill reaches row 8. Scrolling back to the top later gives 1 to 6, because it goes
    // through the scroll rule and not through this first fill.
    EXPECT_EQ(keys(), range(1, 8));
    struct Case {
        const char* name;
        float y;
        std::vector<int> rows;
    };
    // The row at the top is the scroll distance divided by the row height, rounded up. The window
    // runs from two rows before it to six after, cut off at row 1. At 3.5 rows that is 4, so rows
    // 2 to 10; at 10 units it is 1, so rows 1 to 7.
    const int last = static_cast<int>(std::ceil(maxY / h));
    const Case cases[] = {
        {"a little down: the first row is 1", 10, range(1, 7)},
        {"four rows down", 3.5f * h, range(2, 10)},
        {"exactly on a row", 8 * h, range(6, 14)},
        {"the end of the list", maxY, range(last - 2, last + 6)},
        {"past the end: no change", maxY + 2 * h, range(last - 2, last + 6)},
        {"back to the top", 0, range(1, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The content is moved directly and the list is then told by hand, so each case gives one
        // update at a known place.
        contentRt->SetAnchoredPosition({0, c.y});
        theme->OnScrollValueChanged();
        EXPECT_EQ(keys(), c.rows);
        for (const auto& [row, items] : theme->rows()) {
            ASSERT_EQ(items.size(), 1u);
            Tintwork::UI::ThemeItem* item = items[0].Get();
            // Rows count from 1 and themes from 0, so row 1 shows theme 0.
            EXPECT_EQ(item->index(), row - 1);
            EXPECT_FLOAT_EQ(item->GetComponent<engine::RectTransform>()->anchoredPosition().y,
                            theme->RowY(row));
            // Only 20 themes: rows past them keep their items hidden.
            EXPECT_EQ(item->gameObject()->activeSelf(), row <= 20) << row;
        }
        // Never more items than the widest window of rows.
        EXPECT_LE(content->childCount(), 9);
        // Every child is either in a row or among the spares. An item lost on the way, or made
        // without need, would break this sum.
        EXPECT_EQ(static_cast<size_t>(content->childCount()),
                  theme->rows().size() + theme->spareCount());
    }
    theme->RefreshItemData();
    for (const auto& [row, items] : theme->rows()) {
        EXPECT_EQ(items[0].Get()->titleText(), "Default");
    }
}

// ---- the class chooser -----------------------------------------------------------------------

TEST_F(LegacyMenusTest, ChooserTabsNameTheirCategoryAndComeToTheMiddleAfterEachTap) {
    // A language table that names "Special" alone: the categories it lacks keep their names.
    Tintwork::FD::LanguageProxy::Sources sources;
    // Feeds the language table from a string in place of a resource, and the system language is
    // fixed to English below, so the result does not depend on the machine.
    sources.resourceText = [](const std::string&) -> std::optional<std::string> {
        return R"({"Language": [{"c_id": "Special", "c_english": "Our picks"}]})";
    };
    sources.systemLanguage = [] { return Tintwork::SystemLanguage::English; };
    auto language = std::make_unique<Tintwork::FD::LanguageProxy>(sources);
    language->Init();
    language->Load();
    // Installed before the chooser opens, so that its tabs are built with this table.
    ASSERT_TRUE(Tintwork::FD::DataManager::Instance()->InstallProxy(
        Tintwork::FD::DataManager::Slot::Language, std::move(language)));
    LoadData({});
    auto* chooser = OpenEntry<ChoosePanel>("Legacy class chooser");
    ASSERT_NE(chooser, nullptr);
    const std::vector<Tintwork::PictureClass>* classes = Tintwork::DataHelper::GetAllPicClass();
    ASSERT_NE(classes, nullptr);
    // At least three classes, which make four tabs with "Special". The steps below then use tabs
    // 0, 1, 2 and the last one as four different tabs.
    ASSERT_GE(classes->size(), 3u);
    std::vector<std::string> want;
    for (const auto& c : *classes) {
        want.push_back(c.name);
    }
    // "Special" is not a class of the catalogue; the chooser puts it second. Classes A, B, C give
    // the tabs A, Special, B, C.
    want.insert(want.begin() + 1, "Special");
    ASSERT_EQ(chooser->names(), want);
    ASSERT_EQ(chooser->items().size(), want.size());
    std::vector<std::string> texts = want;
    texts[1] = "Our picks";
    for (size_t i = 0; i < want.size(); ++i) {
        ChooseItem* item = chooser->items()[i].Get();
        EXPECT_EQ(item->text(), texts[i]);
        EXPECT_EQ(item->specialShown(), i == 1);
        EXPECT_EQ(item->selected(), i == 0);
        EXPECT_GE(item->width(), ChooseItem::kMinTextWidth);
    }
    // The screen is 648 by 1152, a ratio of 0.5625. That is not above 0.65, so two rows are
    // expected.
    EXPECT_EQ(chooser->rowCount(), 648.0 / 1152.0 > 0.65 ? 3 : 2);
    Shot("legacy_class_chooser");

    // The two events carry different names. For tab 1 this one has "1" with the label "Our picks",
    // while the choose event below has the category "Special". Code that looks up pictures needs
    // the second, whatever the language.
    std::vector<std::pair<std::string, std::string>> taps;
    Listen(UIResponse::onClickMenue,
           [&](Tintwork::ClickMenueArgs& a) { taps.emplace_back(a.msg, a.menueName); });
    std::vector<std::string> chosen;
    Listen(UIResponse::onClickChooseMenue,
           [&](Tintwork::ClickChooseMenueArgs& a) { chosen.push_back(a.chooseMsg); });
    const int far = static_cast<int>(want.size()) - 1;
    struct Step {
        int tab;
        std::string category;
    };
    // No step repeats the selected tab, which would be ignored. The last one goes from the far end
    // back to the start, the longest way for the strip.
    const Step steps[] = {{2, want[2]}, {1, "Special"}, {far, want.back()}, {0, want[0]}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tab);
        ChooseItem* item = chooser->items()[static_cast<size_t>(s.tab)].Get();
        const float before = chooser->contentX();
        item->OnClick();
        ASSERT_FALSE(taps.empty());
        EXPECT_EQ(taps.back(), std::make_pair(std::to_string(s.tab), item->text()));
        ASSERT_FALSE(chosen.empty());
        EXPECT_EQ(chosen.back(), s.category);
        EXPECT_EQ(chooser->selectedIndex(), s.tab);
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(chooser->items()[i].Get()->selected(), static_cast<int>(i) == s.tab) << i;
        }
        EXPECT_EQ(item->textColor(), Game::UI::UILook::GetColor("surface"));
        // While the strip waits and moves, taps are refused.
        const size_t tapsBefore = chosen.size();
        // Picks a tab other than the one just tapped, so the refusal can come only from the
        // waiting strip and not from the rule about the selected tab.
        chooser->items()[s.tab == 0 ? 1 : 0].Get()->OnClick();
        EXPECT_EQ(chosen.size(), tapsBefore);
        Frames(20);  // a third of a second: still waiting
        EXPECT_FLOAT_EQ(chooser->contentX(), before);
        // Fifty frames in all, about 0.83 s, after which the strip must be in place and the hub's
        // flag must be free for the next step.
        Frames(30);  // and past its 0.2 s move
        EXPECT_NEAR(chooser->contentX(), chooser->CentredContentX(s.tab), 0.01f);
        EXPECT_TRUE(UIResponse::chooseTweenIsFinish);
        if (s.tab == far) {
            Shot("legacy_class_chooser_far");
        }
    }
    // The first and the last tab stop at the strip's ends.
    auto* strip = dynamic_cast<engine::RectTransform*>(chooser->transform()->Find("scroll"));
    auto* chips =
        dynamic_cast<engine::RectTransform*>(chooser->transform()->Find("scroll/_content"));
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(chips, nullptr);
    ASSERT_GT(chips->rect().width, strip->rect().width);  // the strip is longer than the screen
    EXPECT_FLOAT_EQ(chooser->CentredContentX(0), 0);
    // The offset is negative, since the chips are wider than the strip: with 1000 against 600 the
    // last tab stops at -400. Centring it fully would show empty space past the end.
    EXPECT_FLOAT_EQ(chooser->CentredContentX(far), strip->rect().width - chips->rect().width);
    // A tap on the selected tab, and a tab index nobody has, do nothing.
    const size_t before = chosen.size();
    chooser->items()[0].Get()->OnClick();
    Tintwork::ClickMenueArgs bad;
    bad.msg = "99";
    // Calls the chooser's own handler with an index out of range, because no tab could send it.
    // The category event must stay silent.
    chooser->OnClickMenue(bad);
    EXPECT_EQ(chosen.size(), before);
}

TEST_F(LegacyMenusTest, TheSpecialStarShakesEveryThreeSeconds) {
    LoadData({});
    auto* chooser = OpenEntry<ChoosePanel>("Legacy class chooser");
    ASSERT_NE(chooser, nullptr);
    engine::Transform* star = chooser->items()[1].Get()->specialImage()->transform();
    // The size of the tilt alone; the shake may turn either way.
    auto tilt = [star] { return std::fabs(star->localEulerAngles().z); };
    auto maxTilt = [&](int frames) {
        float m = 0;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const float z = tilt();
            // A small turn backwards can be reported as an angle near 360, so the shorter way
            // round is taken: 350 counts as 10.
            m = std::max(m, std::min(z, 360 - z));
        }
        return m;
    };
    // With the three frames spent on opening, this ends at frame 173, under the 180 frames of
    // three seconds. The next 30 frames run past that mark and must catch the shake.
    EXPECT_LT(maxTilt(170), 0.01f);  // under three seconds: still
    EXPECT_GT(maxTilt(30), 1.0f);    // the shake
    // A short pause for the shake to end. The star has to come back upright and not stay at its
    // last tilt.
    Frames(10);
    const float rest = tilt();
    EXPECT_LT(std::min(rest, 360 - rest), 0.01f);
}

// ---- the developer window's entries ----------------------------------------------------------

TEST_F(LegacyMenusTest, TheDeveloperWindowListsAnEntryForEachAndTheEmptyPopupOpens) {
    auto* ui = Game::UI::UIManager::Instance();
    auto* test = ui->ShowWindow<Tintwork::UI::_Test::Panel_Test>(false);
    ASSERT_NE(test, nullptr);
    Frames(2);
    engine::Button* chooserEntry = nullptr;
    std::vector<std::string> names;
    // Collects the names and picks out the chooser's button in one pass, so the click below uses
    // the button the window really made.
    for (engine::Button* b : test->entryButtons()) {
        names.push_back(b->gameObject()->GetName());
        if (names.back() == "Legacy class chooser") {
            chooserEntry = b;
        }
    }
    for (const auto& e : Panel_LegacyMenus::Entries()) {
        EXPECT_NE(std::find(names.begin(), names.end(), e.name), names.end()) << e.name;
    }
    // This entry opens a popup of its own and not a view in the legacy window, as the end of the
    // test shows.
    EXPECT_NE(std::find(names.begin(), names.end(), "Legacy top scroll view"), names.end());
    Shot("legacy_developer_window");
    // The entry's button opens the chooser in the developer window.
    ASSERT_NE(chooserEntry, nullptr);
    chooserEntry->onClick().Raise();
    Frames(3);
    auto* legacy = ui->GetWindow<Panel_LegacyMenus>(false, false);
    ASSERT_NE(legacy, nullptr);
    EXPECT_TRUE(legacy->IsShown());
    ASSERT_NE(legacy->view(), nullptr);
    // Looked for on the view itself and not among its children, so the opened view has to be the
    // chooser.
    EXPECT_NE(legacy->view()->GetComponent<ChoosePanel>(), nullptr);
    // Its back button closes it.
    legacy->transform()
        ->Find("panel/headPanle/backBtn")
        ->gameObject()
        ->GetComponent<engine::Button>()
        ->onClick()
        .Raise();
    Frames(2);
    EXPECT_FALSE(legacy->IsShown());

    // An unknown name is answered with false, so a caller can tell that nothing was opened.
    EXPECT_FALSE(Panel_LegacyMenus::Open("nope"));
    ASSERT_TRUE(Tintwork::UI::_Test::TestEntries::Run("Legacy top scroll view"));
    // Half a second for the popup to finish opening before its state is read and its picture
    // taken.
    Frames(30);
    auto* popup =
        Game::UI::UIManager::Instance()->GetWindow<Tintwork::UI::Panel_topScrollView>(false, false);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->WindowProperty().windowType, Game::UI::UIWindowType::Popup);
    EXPECT_EQ(popup->WindowProperty().bgMaskMode, Game::UI::UIWindowBgMaskMode::Black);
    Shot("legacy_top_scroll_view");
}

}  // namespace
