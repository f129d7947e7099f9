#include "engine/core/Log.h"
#include "runtime/JsonHelper.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace jsontest {

enum class Kind { First = 0, Fifth = 5 };

struct Item {
    int x = 1;
    std::string s = "d";
    bool operator==(const Item&) const = default;
};
JSONUTIL_FIELDS(Item, x, s)

struct Record {
    std::string id = "none";
    float scale = 1.0f;
    int count = 0;
    double ratio = 0.5;
    Kind kind = Kind::First;
    std::vector<Item> items;
    std::string _cache = "runtime only";
    std::map<std::string, int> table;
    bool operator==(const Record&) const = default;
};
JSONUTIL_FIELDS(Record, id, scale, count, ratio, kind, items, _cache, table)

}  // namespace jsontest

namespace {

using JsonUtil::JsonHelper;
using Lib = JsonHelper::JsonLib;
using jsontest::Record;

Record Sample() {
    Record r;
    r.id = "pic_7";
    r.scale = 0.1f;
    r.count = 3;
    r.ratio = 0.25;
    r.kind = jsontest::Kind::Fifth;
    r.items = {{2, "q"}, {3, "r"}};
    r._cache = "not written";
    r.table = {{"b", 1}, {"a", 2}};
    return r;
}

TEST(JsonHelper, DefaultLibraryWritesCompactTextInFieldOrder) {
    // Keys in member order, the enumeration as an integer, "_" members left out.
    EXPECT_EQ(JsonHelper::ToJson(Sample(), Lib::Default),
              R"({"id":"pic_7","scale":0.1,"count":3,"ratio":0.25,"kind":5,)"
              R"("items":[{"x":2,"s":"q"},{"x":3,"s":"r"}],"table":{"a":2,"b":1}})");
}

TEST(JsonHelper, AlternativeLibraryWritesIndentedTextThatReadsBack) {
    for (const Lib lib : {Lib::Alternative, static_cast<Lib>(7)}) {
        const auto text = JsonHelper::ToJson(Sample(), lib);
        ASSERT_TRUE(text.has_value());
        EXPECT_NE(text->find("\n  \""), std::string::npos) << *text;
        EXPECT_EQ(text->find("_cache"), std::string::npos);
        auto back = JsonHelper::ToObject<Record>(*text, lib);
        ASSERT_TRUE(back.has_value());
        Record expected = Sample();
        expected._cache = Record{}._cache;  // not written, so the default comes back
        EXPECT_EQ(*back, expected);
    }
}

TEST(JsonHelper, RoundTripAndMissingKeysKeepDefaults) {
    const auto text = JsonHelper::ToJson(Sample());
    ASSERT_TRUE(text.has_value());
    const auto back = JsonHelper::ToObject<Record>(*text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(JsonHelper::ToJson(*back), text);  // files written by us read back unchanged

    const auto partial = JsonHelper::ToObject<Record>(R"({"id":"only","items":[{"s":"z"}]})");
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->id, "only");
    EXPECT_EQ(partial->count, 0);
    EXPECT_EQ(partial->ratio, 0.5);
    ASSERT_EQ(partial->items.size(), 1u);
    EXPECT_EQ(partial->items[0], (jsontest::Item{1, "z"}));
    // Unknown keys and explicit nulls are ignored.
    const auto extra = JsonHelper::ToObject<Record>(R"({"unknown":[1,2],"count":null})");
    ASSERT_TRUE(extra.has_value());
    EXPECT_EQ(extra->count, 0);
}

TEST(JsonHelper, NullObjectAndEmptyTextGiveNone) {
    const Record* none = nullptr;
    EXPECT_FALSE(JsonHelper::ToJson(none, Lib::Default).has_value());
    EXPECT_FALSE(JsonHelper::ToJson(std::shared_ptr<Record>(), Lib::Default).has_value());
    const Record r = Sample();
    EXPECT_EQ(JsonHelper::ToJson(&r), JsonHelper::ToJson(r));
    EXPECT_FALSE(JsonHelper::ToObject<Record>("", Lib::Default).has_value());
    EXPECT_FALSE(JsonHelper::ToObject<Record>(static_cast<const char*>(nullptr)).has_value());
    EXPECT_FALSE(JsonHelper::ToObject<Record>(std::string()).has_value());
}

TEST(JsonHelper, MalformedTextThrowsCatchablyAndTryGivesNone) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::pair<const char*, std::string> cases[] = {
        {"unclosed object", "{"},
        {"missing value", R"({"id":})"},
        {"unclosed array", R"({"items":[1,2)"},
        {"bad literal", "nul"},
        {"trailing text", R"({"id":"a"} x)"},
        {"wrong type", R"({"count":"three"})"},
        {"wrong nested type", R"({"items":[{"x":"no"}]})"},
        {"not an object", "[1,2,3]"},
        {"100000 levels deep", deep},
        {"float too large for an int", R"({"count":1e300})"},
        {"integer too large for an int", R"({"count":2147483648})"},
        {"integer too small for an int", R"({"count":-2147483649})"},
        {"unsigned too large for an int", R"({"count":18446744073709551615})"},
        {"number too large for a float", R"({"scale":1e300})"},
        {"nested int out of range", R"({"items":[{"x":-3e10}]})"},
        {"enum out of range", R"({"kind":1e61})"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        for (const Lib lib : {Lib::Default, Lib::Alternative}) {
            EXPECT_THROW(JsonHelper::ToObject<Record>(text, lib), std::exception);
            engine::LogCapture cap;
            EXPECT_FALSE(JsonHelper::TryToObject<Record>(text, lib).has_value());
            EXPECT_TRUE(cap.Contains(engine::LogType::Error, "JsonHelper: ToObject(): "));
        }
    }
    EXPECT_THROW(JsonHelper::ToObject<Record>(deep), JsonHelper::DepthError);
}

TEST(JsonHelper, NumbersAtTheEdgeOfTheirFieldRead) {
    const auto r = JsonHelper::ToObject<Record>(
        R"({"count":-2147483648,"scale":-3.4e38,"items":[{"x":2147483647},{"x":2.0}]})");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->count, -2147483648);
    EXPECT_FLOAT_EQ(r->scale, -3.4e38f);
    ASSERT_EQ(r->items.size(), 2u);
    EXPECT_EQ(r->items[0].x, 2147483647);
    EXPECT_EQ(r->items[1].x, 2);
}

TEST(JsonHelper, DamagedTextNeverCrashes) {
    const std::string seed = *JsonHelper::ToJson(Sample());
    std::mt19937 rng(99);
    const char noise[] = "{}[]\",:\\0123456789.eE-+ntfu\x80\xFF";
    engine::LogCapture quiet;
    for (int i = 0; i < 2000; ++i) {
        std::string text = seed;
        if (rng() % 4 == 0) {
            text.resize(rng() % text.size());
        } else {
            for (int k = 1 + static_cast<int>(rng() % 3); k > 0; --k) {
                text[rng() % text.size()] = noise[rng() % (sizeof(noise) - 1)];
            }
        }
        for (const Lib lib : {Lib::Default, Lib::Alternative}) {
            const auto record = JsonHelper::TryToObject<Record>(text, lib);
            if (record) {
                EXPECT_TRUE(JsonHelper::ToJson(*record, lib).has_value());
            }
        }
    }
}

TEST(JsonHelper, NestingUpToTheLimitIsAccepted) {
    const int limit = JsonHelper::kMaxDepth;
    const std::string atLimit = std::string(limit, '[') + std::string(limit, ']');
    const std::string overLimit = "[" + atLimit + "]";
    EXPECT_TRUE(JsonHelper::ToObject<nlohmann::ordered_json>(atLimit).has_value());
    EXPECT_THROW(JsonHelper::ToObject<nlohmann::ordered_json>(overLimit), JsonHelper::DepthError);
    // Brackets inside strings, escaped quotes included, are not nesting.
    EXPECT_EQ(JsonHelper::NestingDepth(R"({"a":"[[[{{\"[[[","b":[{}]})"), 3);
}

TEST(JsonHelper, InvalidUtf8IsReplacedInsteadOfFailingAWrite) {
    Record r;
    r.id = std::string("bad\xC3", 4);
    const auto text = JsonHelper::ToJson(r);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("bad\xEF\xBF\xBD"), std::string::npos);  // U+FFFD
}

TEST(JsonHelper, UnicodeTextRoundTripsUnescaped) {
    Record r;
    r.id = "Grüße 色 \"q\" \\ \n";
    const auto text = JsonHelper::ToJson(r);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("Grüße 色"), std::string::npos);
    EXPECT_EQ(JsonHelper::ToObject<Record>(*text)->id, r.id);
}

}  // namespace
