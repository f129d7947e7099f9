// The seasonal event from a fixture document held as the stored copy (nothing in the game loads
// it, so it is exercised directly): indexes, order, dates and the unlock rule.
#include <gtest/gtest.h>

#include "support/DynamicContentFixture.h"
#include "data/proxies/ChristmasDataProxy.h"
#include "engine/core/Log.h"
#include "game/common/FileHelper.h"

namespace {

using namespace dynamic_test;
using Tintwork::DateTime;
using Tintwork::FD::ChristmasDataProxy;

// Stored copies are zip bytes, so inline JSON is packed into a one-entry archive and takes the
// same road through Load as the fixture text.
std::vector<uint8_t> ZipText(const std::string& text) {
    return ZipOneEntry(text, "christmas.json");
}
std::string Fixture() {
    return FixtureText("christmas_event.json");
}

class ChristmasDataProxyTest : public StoredContentTest {
protected:
    // Replaces the stored copy under the "Christmas" key, then loads it. GoogleTest's ASSERT
    // macros need a void function, and a failure here returns from this helper only, not from the
    // calling test.
    void LoadStored(ChristmasDataProxy& proxy, const std::string& json) {
        ASSERT_TRUE(Game::FileHelper::SaveDynamicConfigData("Christmas", ZipText(json)));
        proxy.Load();
        ASSERT_TRUE(proxy.IsDone());
    }
};

TEST_F(ChristmasDataProxyTest, IndexesInDocumentOrderAndListsByOrderNumber) {
    ChristmasDataProxy proxy;
    EXPECT_EQ(proxy.GetAllChristmasConfig(), nullptr);
    // Before a load the dates are the default DateTime; the far fallback dates come from Load
    // itself.
    EXPECT_EQ(proxy.StartDate(), DateTime{});
    LoadStored(proxy, Fixture());
    const auto* all = proxy.GetAllChristmasConfig();
    ASSERT_NE(all, nullptr);
    std::vector<std::string> order;
    for (const auto& c : *all)
        order.push_back(c.configID);
    // day_b comes first in the document but last here, because this list follows the order
    // numbers.
    EXPECT_EQ(order, (std::vector<std::string>{"day_a", "day_c", "day_b"}));
    // pic_2 is in day_b (first in the document) and day_a (lower order): the document wins.
    ASSERT_NE(proxy.GetChristmasConfig_FromPic("pic_2"), nullptr);
    // The picture lookup does not follow that sorting: when two entries share a picture, the one
    // earlier in the document is returned.
    EXPECT_EQ(proxy.GetChristmasConfig_FromPic("pic_2")->configID, "day_b");
    EXPECT_EQ(proxy.GetChristmasConfig_FromPic(""), nullptr);
    const auto* dayB = proxy.GetChristmasConfig("day_b");
    ASSERT_NE(dayB, nullptr);
    EXPECT_EQ(*dayB->picNameIDs, (std::vector<std::string>{"pic_1", "pic_2"}));
    EXPECT_EQ(*dayB->collections, (std::vector<std::string>{"bell", "star"}));
    EXPECT_EQ(dayB->validDate, DateTime::Epoch());
    EXPECT_EQ(dayB->endDate, DateTime::FarFuture());
    ASSERT_NE(proxy.GetChristmasPic("pic_1"), nullptr);
    EXPECT_EQ(proxy.GetChristmasPic("pic_2")->c_order, -1);
    EXPECT_EQ(proxy.GetChristmasMetaDataStr(3), "Winter");
    EXPECT_FALSE(proxy.GetChristmasMetaDataStr(9));
    EXPECT_EQ(proxy.StartDate(), DateTime::Make(2026, 12, 1)) << "a date alone is midnight";
    // An end text that cannot be read falls back to 3108-01-01, the same value a load without data
    // gives.
    EXPECT_EQ(proxy.EndDate(), DateTime::Make(3108, 1, 1)) << "an unreadable end";
}

// Finding no data still counts as finished, so code waiting on IsDone is not held up. The window
// becomes 3008 to 3108, which keeps the event from having started at a present-day date.
TEST_F(ChristmasDataProxyTest, ALoadWithoutDataStillSetsFarDates) {
    ChristmasDataProxy proxy;
    proxy.Load();  // no stored copy, no manifest records
    EXPECT_TRUE(proxy.IsDone());
    EXPECT_EQ(proxy.StartDate(), DateTime::Make(3008, 1, 1));
    EXPECT_EQ(proxy.EndDate(), DateTime::Make(3108, 1, 1));
}

TEST_F(ChristmasDataProxyTest, UnlockNeedsEveryKeyCollected) {
    ChristmasDataProxy proxy;
    LoadStored(proxy, Fixture());
    std::optional<std::vector<std::string>> collected;
    // The source captures the local by reference, so assigning collected in the loop changes the
    // proxy's answer without installing a new source.
    proxy.SetCollectionsSource([&collected] { return collected; });
    struct Case {
        std::optional<std::vector<std::string>> items;
        const char* config;
        bool unlock;
    };
    // day_b needs bell and star. One of them is not enough, while "star, gift, bell" passes
    // because order and extra items do not matter. An unset collection and an empty one both fail,
    // and an unknown config stays locked even with both keys collected.
    const std::vector<Case> cases = {
        {std::nullopt, "day_a", true},  // no keys at all
        {std::nullopt, "day_c", true},  // an empty key text
        {std::nullopt, "day_b", false},
        {std::vector<std::string>{}, "day_b", false},
        {std::vector<std::string>{"bell"}, "day_b", false},
        {std::vector<std::string>{"star", "gift", "bell"}, "day_b", true},
        {std::vector<std::string>{"bell", "star"}, "missing", false},
    };
    for (const auto& c : cases) {
        collected = c.items;
        EXPECT_EQ(proxy.CanUnlockChristmasConfig(c.config), c.unlock) << c.config;
    }
}

TEST_F(ChristmasDataProxyTest, ABrokenDocumentIsLoggedAndGivesNoData) {
    // The capture has to exist before the load, since the error line is written while the document
    // is parsed.
    engine::LogCapture cap;
    ChristmasDataProxy proxy;
    // Text in the numeric c_id makes the whole document fail, so the list is null, not empty.
    LoadStored(proxy, R"({"Christmas":[{"c_id":"one"}]})");
    EXPECT_EQ(proxy.GetAllChristmasConfig(), nullptr);
    EXPECT_TRUE(cap.Contains(
        engine::LogType::Error,
        "DynamicDataParser: ParseChristmasTotalConfig<ChristmasConfigData>(): failed!"));
    // Missing tables are empty lists, not failures.
    LoadStored(proxy, R"({"ChristmasGlobal":[{"c_id":1,"c_text":"2026-12-20 08:00:00"}]})");
    // The same proxy recovers from the failed load. A non-null empty list means that a document
    // was read but has no entries; null means nothing was read. The start date comes from the
    // ChristmasGlobal row with id 1.
    ASSERT_NE(proxy.GetAllChristmasConfig(), nullptr);
    EXPECT_TRUE(proxy.GetAllChristmasConfig()->empty());
    EXPECT_EQ(proxy.StartDate(), DateTime::Make(2026, 12, 20, 8));
}

}  // namespace
