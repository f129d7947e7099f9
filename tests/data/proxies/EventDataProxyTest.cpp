// The event feed from a fixture document held as the stored copy (nothing in the game loads the
// feed, so it is exercised directly): dates, visibility, order and the id index.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/DynamicContentFixture.h"
#include "data/config/DataExtension.h"
#include "data/dynamic/DynamicDataParser.h"
#include "data/proxies/EventDataProxy.h"
#include "engine/core/Log.h"
#include "game/common/FileHelper.h"

namespace {

using namespace dynamic_test;
using Tintwork::DateTime;
using Tintwork::FD::DataExtension;
using Tintwork::FD::DynamicDataParser;
using Tintwork::FD::EventDataProxy;

// Packs the text as the one-entry zip that both the stored copy and ParseEventConfig take.
std::vector<uint8_t> ZipText(const std::string& text) {
    return ZipOneEntry(text, "Event.json");
}

class EventDataProxyTest : public StoredContentTest {
protected:
    void SetUp() override {
        StoredContentTest::SetUp();
        Tintwork::FD::DataExtensionContext context;
        // Pins today to 26 December 2026, which decides what counts as expired or future in the
        // fixture. The other callbacks of the context stay unset.
        context.today = [] { return std::optional<DateTime>(DateTime::Make(2026, 12, 26)); };
        DataExtension::SetContext(context);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the date context goes first, then the base fixture.
        DataExtension::ClearContext();
        StoredContentTest::TearDown();
    }
    // Each call overwrites the stored "Event" copy and loads the same proxy again, so tests can
    // check what survives from one feed to the next.
    void LoadStored(EventDataProxy& proxy, const std::string& json) {
        ASSERT_TRUE(Game::FileHelper::SaveDynamicConfigData("Event", ZipText(json)));
        proxy.Load();
        ASSERT_TRUE(proxy.IsDone());
    }
    // Lists the ids of the visible entries in their stored order, repeats included.
    static std::vector<std::string> Ids(const Tintwork::EventConfigData& data) {
        std::vector<std::string> ids;
        for (const auto& c : data.configs)
            ids.push_back(c.c_Eventid);
        return ids;
    }
};

TEST_F(EventDataProxyTest, KeepsTheValidEntriesAndShowsTheVisibleOnesHighestOrderFirst) {
    EventDataProxy proxy;
    EXPECT_FALSE(proxy.GetData());
    EXPECT_EQ(proxy.GetEventConfig("high"), nullptr);
    LoadStored(proxy, FixtureText("event_feed.json"));
    ASSERT_TRUE(proxy.GetData());
    // The visible list keeps both "dup" entries, since ids are not made unique here. "endstoday"
    // stays because the last day still counts.
    EXPECT_EQ(Ids(*proxy.GetData()),
              (std::vector<std::string>{"high", "dup", "endstoday", "dup", "low"}));
    // Hidden entries are still found by id; out-of-date ones are gone.
    for (const char* id : {"hidden", "two", "high", "low", "endstoday"})
        EXPECT_NE(proxy.GetEventConfig(id), nullptr) << id;
    for (const char* id : {"expired", "future", ""})
        EXPECT_EQ(proxy.GetEventConfig(id), nullptr) << id;
    // The id index holds one entry per id, and the first one wins.
    EXPECT_EQ(proxy.GetEventConfig("dup")->c_title, "first");
    const auto* high = proxy.GetEventConfig("high");
    EXPECT_EQ(high->c_valid_date, DateTime::Epoch());
    EXPECT_EQ(high->c_end_date, DateTime::FarFuture());
    EXPECT_TRUE(high->c_isVisible);
    // A missing picture list stays unset, whereas the hidden entry below has one that is present
    // but empty. Test for presence before reading it.
    EXPECT_FALSE(high->c_event_pic);
    EXPECT_EQ(*proxy.GetEventConfig("low")->c_event_pic, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(proxy.GetEventConfig("hidden")->c_event_pic->empty());
}

// A feed without a single valid entry does not wipe what is shown. The visible list and the id
// index follow different rules on a reload: the list is replaced when valid entries arrive, while
// the index only gains new ids.
TEST_F(EventDataProxyTest, AFeedWithEveryEntryExpiredLeavesThePreviousList) {
    EventDataProxy proxy;
    LoadStored(proxy, FixtureText("event_feed.json"));
    LoadStored(proxy, R"({"Event":[{"c_Eventid":"old","c_order":1,"c_end_date":"2020-01-01"}]})");
    ASSERT_TRUE(proxy.GetData());
    EXPECT_EQ(proxy.GetData()->configs.front().c_Eventid, "high");
    EXPECT_EQ(proxy.GetEventConfig("old"), nullptr);
    // A later feed adds new ids and keeps the old ones.
    LoadStored(
        proxy,
        R"({"Event":[{"c_Eventid":"new","c_order":1},{"c_Eventid":"high","c_title":"again"}]})");
    // The visible list is now the new feed alone, so "low" is gone from it although the next check
    // still finds it by id.
    EXPECT_EQ(Ids(*proxy.GetData()), (std::vector<std::string>{"new", "high"}));
    EXPECT_NE(proxy.GetEventConfig("low"), nullptr);
    EXPECT_EQ(proxy.GetEventConfig("high")->c_title, "High") << "the first entry of an id stays";
}

TEST_F(EventDataProxyTest, UnreadableDocumentsGiveNoData) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool logged;
    };
    // The logged flag separates documents that break the reader from those that merely hold
    // nothing: a missing table or bytes that are no zip give no data silently. The last case nests
    // 65 arrays in a field beside an empty Event table, and that alone fails the whole document.
    const std::vector<Case> cases = {
        {"not json", ZipText("{\"Event\": ["), true},
        {"wrong type", ZipText(R"({"Event":[{"c_Eventid":"x","c_order":"high"}]})"), true},
        {"no table", ZipText(R"({"Other":[]})"), false},
        {"not a zip", {1, 2, 3, 4}, false},
        {"nested past the reader's limit",
         ZipText(R"({"Event":[],"x":)" + std::string(65, '[') + std::string(65, ']') + "}"), true},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps one case's error line from satisfying the next.
        engine::LogCapture cap;
        EXPECT_FALSE(DynamicDataParser::ParseEventConfig(c.bytes)) << c.what;
        EXPECT_EQ(cap.Contains(engine::LogType::Error,
                               "DynamicDataParser: ParseEventConfig<EventConfigData>(): failed!"),
                  c.logged)
            << c.what;
    }
}

}  // namespace
