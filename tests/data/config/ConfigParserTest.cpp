// The configuration document: every table's rows, strict types, defaults, the validity and
// price rules, theme table choice and the embedded language table.
#include "data/config/ConfigParser.h"

#include "engine/codec/Base64.h"
#include "engine/codec/Zip.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Tintwork::DateTime;
using Tintwork::FD::ConfigParser;
using namespace Tintwork;

// An empty optional stands both for a refused document and for one that holds nothing. The two
// differ only in what gets logged, so tests that care about the reason open a LogCapture before
// calling this.
std::optional<TotalConfigData> Parse(const std::string& json) {
    return ConfigParser::Parse(json);
}

// The second row leaves out most languages on purpose, to show what a missing column becomes. Two
// tests count these rows (2 when embedded, 3 when appended to one existing row), so adding a row
// here changes both.
std::string LanguageDoc() {
    return R"({"Language":[{"c_id":"ui_ok","c_english":"OK","c_chs":"好","c_cht":"好的","c_german":"Gut",)"
           R"("c_french":"D'accord","c_vietnamese":"Được"},{"c_id":"ui_no","c_english":"No"}]})";
}

// Builds the text form of the language table: the JSON is zipped as a single entry, then Base64
// encoded. Base64 output has no quotes or backslashes, so callers can paste it between quotes in a
// JSON document without escaping.
std::string EmbeddedLanguage(const std::string& doc) {
    const auto zip = engine::Zip::CreateSingleEntry(
        std::span(reinterpret_cast<const uint8_t*>(doc.data()), doc.size()), "Language.json", 6, 0);
    return engine::Base64::Encode(*zip);
}

// Strictness covers the document as a whole: one value of the wrong kind in one row loses the good
// tables too. This differs from a bad value of the right type, such as an invalid id, which costs
// only its row. Each case holds a single fault, so a failing case points at one rule.
TEST(ConfigParser, WrongTypeAnywhereFailsTheWholeDocument) {
    const char* cases[] = {
        R"({"Picture":[{"c_id":"1","c_name":"a"}]})",    // text for an integer
        R"({"Picture":[{"c_id":1,"c_name":5}]})",        // integer for a text
        R"({"Global":[{"c_id":1.5,"c_data":"x"}]})",     // a fraction is not an integer
        R"({"Daily":[{"c_name":"d","c_local":true}]})",  // a flag is not an integer
        R"({"Cover":[{"c_id":4294967296}]})",            // does not fit 32 bits
        R"({"Cover":{"c_id":1}})",                       // a table must be an array
        R"({"Picture":[5]})",                            // a row must be an object
        R"({"Language":5})",                             // the language table is a text
        R"({"DailyTask":[{"c_type":"login","c_value":"3"}]})",
        R"({"RandomConfig":[{"c_func":"sale","c_param1":0.5}]})",
        R"({"UiTheam":[{"c_type":"X","c_background":[1,2,3]}]})",
        R"({"EventPicture":[{"c_id":"x"}]})",                 // read, though not converted
        R"({"PicTheme_2":[],"PicTheme":[{"c_order":"1"}]})",  // the unused table is still read
        R"({"GuidePic":[{"c_class":1,"c_name":"a"}]})",
        R"([{"Picture":[]}])",  // not an object
        R"({"Picture":[)",      // not JSON
    };
    for (const char* json : cases) {
        // A fresh capture per case, so the message must come from this document. One capture
        // around the loop would be satisfied by the first case and prove nothing about the rest.
        engine::LogCapture cap;
        EXPECT_FALSE(Parse(json).has_value()) << json;
        EXPECT_TRUE(
            cap.Contains(engine::LogType::Error, "ConfigParser: Parse<TotalConfigData>(): failed!"))
            << json;
    }
}

// JSON null, an empty text and plain blanks mean "no configuration" and not "broken
// configuration": the result is empty as for a failure, but no error is logged. A document that is
// cut off, like the last case of the test above, does log one.
TEST(ConfigParser, NullOrEmptyDocumentIsNoneWithoutMessage) {
    for (const char* json : {"null", "", "  "}) {
        engine::LogCapture cap;
        EXPECT_FALSE(Parse(json).has_value());
        EXPECT_EQ(cap.Count(engine::LogType::Error), 0u) << json;
    }
}

// A missing table shows up in two ways. Most lists are simply empty, while the random and event
// picture tables are optionals that stay unset, so code reading those two must test for a value
// first. The unknown key holds plain numbers, which a known table would refuse as rows, and is
// ignored.
TEST(ConfigParser, OnlyPicturesGivesEmptyListsAndNoneForRandomAndEventPictures) {
    const auto t = Parse(R"({"Picture":[{"c_id":1,"c_name":"a_1"}],"Unknown":[1,2]})");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->picDatas.size(), 1u);
    EXPECT_TRUE(t->globalDatas.empty());
    EXPECT_TRUE(t->coverDatas.empty());
    EXPECT_TRUE(t->dailyDatas.empty());
    EXPECT_TRUE(t->themeDatas.empty());
    EXPECT_TRUE(t->packsDatas.empty());
    EXPECT_TRUE(t->dailyTaskDatas.empty());
    EXPECT_TRUE(t->GuidePicDatas.empty());
    EXPECT_TRUE(t->UITheamDatas.empty());
    EXPECT_TRUE(t->languageDatas.empty());
    EXPECT_FALSE(t->randomDatas.has_value());
    EXPECT_FALSE(t->eventPicDatas.has_value());
}

// Three rows: one with a name and nothing else, to pin the defaults; one with its columns filled,
// to pin the conversions; and one with near misses. The last also has a null c_class, which is
// accepted where a value of another type would fail the document.
TEST(ConfigParser, PictureRowDefaultsAndCopies) {
    const auto t = Parse(R"({"Picture":[
        {"c_name":"p_1"},
        {"c_id":7,"c_name":"p_2","c_class":"Animals","c_viceclass":",Flowers,,Places,","c_valid_type":"date",
         "c_order":9,"c_all_order":3,"c_local":0,"c_room_number":120,"c_feature":"hot","c_anniversary":"Xmas",
         "c_valid_date":"2024-01-05 10:30:00","c_end_date":"2024-2-9"},
        {"c_id":8,"c_name":"p_3","c_local":2,"c_feature":"Hot","c_class":null}]})");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->picDatas.size(), 3u);
    const PictureData& d = *t->picDatas[0];
    EXPECT_EQ(d.c_id, -1);
    EXPECT_EQ(d.c_order, -1);
    EXPECT_EQ(d.c_all_order, -1);
    EXPECT_EQ(d.c_room_number, 0);
    EXPECT_TRUE(d.isLocal);  // a row without c_local is packed
    EXPECT_FALSE(d.extraClassNames.has_value());
    EXPECT_TRUE(d.feature.empty());
    EXPECT_TRUE(d.PayInfoList.empty());
    EXPECT_EQ(d.validDate, DateTime{});  // the earliest date
    EXPECT_EQ(d.endDate, DateTime{});
    EXPECT_EQ(d.GetPicDataType(), PicDataType::Normal);

    const PictureData& p = *t->picDatas[1];
    EXPECT_EQ(p.c_id, 7);
    EXPECT_EQ(p.nameID, "p_2");
    EXPECT_EQ(p.className, "Animals");
    ASSERT_TRUE(p.extraClassNames);
    // ",Flowers,,Places," splits at the commas into five parts, three of them empty. The empty
    // ones are dropped, and the order of the others is kept.
    EXPECT_EQ(*p.extraClassNames, (std::vector<std::string>{"Flowers", "Places"}));
    EXPECT_EQ(p.c_order, 9);
    EXPECT_EQ(p.c_all_order, 3);
    EXPECT_FALSE(p.isLocal);
    EXPECT_EQ(p.c_room_number, 120);
    EXPECT_EQ(p.feature, std::vector<FeatureType>{FeatureType::hot});
    EXPECT_EQ(p.c_anniversary, "Xmas");
    EXPECT_EQ(p.validDate, DateTime::Make(2024, 1, 5, 10, 30, 0));
    // The text was "2024-2-9": one-digit months and days are read, and a date without a time
    // equals the date made without one.
    EXPECT_EQ(p.endDate, DateTime::Make(2024, 2, 9));

    EXPECT_FALSE(t->picDatas[2]->isLocal);         // only exactly 1 is packed
    EXPECT_TRUE(t->picDatas[2]->feature.empty());  // feature words are case-sensitive
}

// c_valid_type decides which pair of fields the two date columns fill: calendar dates for "date",
// day counts for "playdays", neither for a word like "always". The pair not chosen keeps its
// defaults, here DateTime{} or 0.
TEST(ConfigParser, PictureValidityWords) {
    struct Case {
        const char* row;
        DateTime valid, end;
        int32_t fromDay, toDay;
    };
    // With "date", an unreadable or missing start becomes the epoch and a missing end the far
    // future, so the picture is open on both sides. "2023-02-29" falls under this too, as 2023 has
    // no such day. With "playdays", a start that is no number counts as day 0 and a missing end
    // takes kPlayDaysEndDefault.
    const Case cases[] = {
        {R"("c_valid_type":"date","c_valid_date":"no date")", DateTime::Epoch(),
         DateTime::FarFuture(), 0, 0},
        {R"("c_valid_type":"date,pay","c_valid_date":"2024-01-01","c_end_date":"2030-12-31","c_exchange":"pencil,5")",
         DateTime::Make(2024, 1, 1), DateTime::Make(2030, 12, 31), 0, 0},
        {R"("c_valid_type":"playdays","c_valid_date":"3")", DateTime{}, DateTime{}, 3,
         ConfigParser::kPlayDaysEndDefault},
        {R"("c_valid_type":"playdays","c_valid_date":"x","c_end_date":"9")", DateTime{}, DateTime{},
         0, 9},
        {R"("c_valid_type":"always","c_valid_date":"2024-01-01","c_end_date":"5")", DateTime{},
         DateTime{}, 0, 0},
        {R"("c_valid_type":"date","c_valid_date":"2023-02-29")", DateTime::Epoch(),
         DateTime::FarFuture(), 0, 0},
    };
    for (const auto& c : cases) {
        // c.row is a fragment of a JSON object, without braces, placed behind the name. The name
        // has to be there because a picture row without a valid one is skipped.
        const auto t = Parse(std::string(R"({"Picture":[{"c_name":"p",)") + c.row + "}]}");
        ASSERT_TRUE(t) << c.row;
        ASSERT_EQ(t->picDatas.size(), 1u) << c.row;
        const auto& p = *t->picDatas[0];
        EXPECT_EQ(p.validDate, c.valid) << c.row;
        EXPECT_EQ(p.endDate, c.end) << c.row;
        EXPECT_EQ(p.validDateForPlayDays, c.fromDay) << c.row;
        EXPECT_EQ(p.endDateForPlayDays, c.toDay) << c.row;
    }
}

// A paid picture keeps the pencil prices above zero and drops other parts. If the exchange text is
// not empty but no price survives, the whole row is rejected, since it would otherwise look like a
// picture without a price. A missing or empty text is accepted with an empty price list.
TEST(ConfigParser, PayRulePricesOrRejects) {
    struct Case {
        const char* exchange;  // nullptr: no c_exchange key
        bool accepted;
        std::vector<int32_t> prices;
    };
    // First case traced: "pencil,30" is kept, "pencil,0" is dropped for its amount and "gem,5" for
    // its type, leaving {30}. In the second case "gem,5" stands alone, nothing is left, and the
    // row goes. Two valid prices are both kept in their written order, 12 before 8.
    const Case cases[] = {
        {"pencil,30|pencil,0|gem,5", true, {30}},
        {"gem,5", false, {}},
        {nullptr, true, {}},
        {"", true, {}},
        {"pencil,12|pencil,8", true, {12, 8}},
        {"pencil", false, {}},
        {"pencil,-20", false, {}},  // a negative price would pay the player
        {"pencil,abc", false, {}},
    };
    for (const auto& c : cases) {
        std::string row = R"({"c_id":4,"c_name":"p","c_valid_type":"date,pay")";
        // Adding the key only for a non-null text keeps two inputs apart: no c_exchange at all,
        // and a c_exchange that is empty.
        if (c.exchange)
            row += std::string(R"(,"c_exchange":")") + c.exchange + "\"";
        engine::LogCapture cap;
        const auto t = Parse(R"({"Picture":[)" + row + "}]}");
        ASSERT_TRUE(t);
        // A rejected row does not fail the document: Parse still returns a value, with no picture
        // in it.
        ASSERT_EQ(t->picDatas.size(), c.accepted ? 1u : 0u) << (c.exchange ? c.exchange : "none");
        if (!c.accepted) {
            // The rejection is written at the plain Log level and not as an Error, unlike an
            // invalid id.
            EXPECT_TRUE(cap.Contains(engine::LogType::Log, "row rejected"));
            // A rejected row left picDatas empty, so the price check below would read past its
            // end.
            continue;
        }
        std::vector<int32_t> prices;
        for (const auto& e : t->picDatas[0]->PayInfoList) {
            EXPECT_EQ(e.type, PriceType::pencil);
            prices.push_back(e.tokenNum);
        }
        EXPECT_EQ(prices, c.prices);
    }
    // Without "pay" the exchange text is not read at all.
    const auto free =
        Parse(R"({"Picture":[{"c_name":"p","c_valid_type":"date","c_exchange":"gem,5"}]})");
    ASSERT_EQ(free->picDatas.size(), 1u);
    EXPECT_TRUE(free->picDatas[0]->PayInfoList.empty());
}

// Ids with a slash, a dot, a percent sign or a blank are refused, as are empty and missing ones;
// letters, digits and underscores pass. A bad id costs its own row and the valid neighbour behind
// it is still read. For UiTheam the checked id is c_type.
TEST(ConfigParser, InvalidIdsSkipTheirRowsWithAnErrorLine) {
    engine::LogCapture cap;
    const auto t = Parse(R"({
        "Picture":[{"c_id":1,"c_name":"../etc"},{"c_id":2},{"c_id":3,"c_name":"ok_1"},{"c_id":4,"c_name":"a b"}],
        "Cover":[{"c_id":1,"c_name":"x/y"},{"c_id":2,"c_name":"ok_1"}],
        "Daily":[{"c_id":1,"c_name":"d%2F"},{"c_id":2,"c_name":"d_1"}],
        "GuidePic":[{"c_class":"default","c_name":""},{"c_class":"default","c_name":"ok_1"}],
        "UiTheam":[{"c_type":"Xmas/../../x"},{"c_type":"Xmas"}]})");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->picDatas.size(), 1u);
    EXPECT_EQ(t->picDatas[0]->nameID, "ok_1");
    ASSERT_EQ(t->coverDatas.size(), 1u);
    EXPECT_EQ(t->coverDatas[0].picNameID, "ok_1");
    ASSERT_EQ(t->dailyDatas.size(), 1u);
    EXPECT_EQ(t->dailyDatas[0]->picNameID, "d_1");
    ASSERT_EQ(t->GuidePicDatas.size(), 1u);
    ASSERT_EQ(t->UITheamDatas.size(), 1u);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "invalid id \"../etc\""));
    // One error line per skipped row: three from Picture ("../etc", the missing name, "a b") and
    // one each from Cover, Daily, GuidePic and UiTheam make 7. A new bad row in the document above
    // must be added to this count.
    EXPECT_EQ(cap.Count(engine::LogType::Error), 7u);
}

// The small tables, each with a full row, and for Global and Daily also a row with gaps or bad
// values to show the fallbacks.
TEST(ConfigParser, CoversGlobalsDailyAndGuide) {
    const auto t = Parse(R"({"Global":[{"c_id":0,"c_data":"12"},{"c_data":"x"}],
        "Cover":[{"c_id":1,"c_name":"a_1","c_title":"t","c_content":"c"}],
        "Daily":[{"c_id":3,"c_name":"d_1","c_valid_date":"2024-03-02"},{"c_name":"d_2","c_local":0,"c_valid_date":"soon"}],
        "GuidePic":[{"c_class":"default","c_name":"a_1"}]})");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->globalDatas.size(), 2u);
    EXPECT_EQ(t->globalDatas[1].c_id, -1);
    EXPECT_EQ(t->coverDatas[0].picNameID, "a_1");
    EXPECT_EQ(t->coverDatas[0].title, "t");
    EXPECT_EQ(t->coverDatas[0].content, "c");
    EXPECT_EQ(t->dailyDatas[0]->date, DateTime::Make(2024, 3, 2));
    EXPECT_TRUE(t->dailyDatas[0]->isLocal);
    // "soon" is no date, so the daily picture moves to the far future. A picture row with an
    // unreadable start does the opposite and falls back to the epoch.
    EXPECT_EQ(t->dailyDatas[1]->date, DateTime::FarFuture());
    EXPECT_FALSE(t->dailyDatas[1]->isLocal);
    // Daily rows answer with their own type and the fixed class name "daily"; the row gives no
    // class.
    EXPECT_EQ(t->dailyDatas[1]->GetPicDataType(), PicDataType::Daily);
    EXPECT_EQ(t->dailyDatas[1]->GetClassName(), "daily");
    EXPECT_EQ(t->GuidePicDatas[0].c_name, "a_1");
}

// What counts is whether PicTheme_2 is present, not whether it has rows. The two tables are not
// merged: with both filled, the result holds just the row "New".
TEST(ConfigParser, PicTheme2WinsOverPicTheme) {
    const std::string old = R"("PicTheme":[{"c_id":1,"c_theme":"Old"}])";
    const auto onlyOld = Parse("{" + old + "}");
    ASSERT_EQ(onlyOld->themeDatas.size(), 1u);
    EXPECT_EQ(onlyOld->themeDatas[0].c_theme, "Old");
    // A null PicTheme_2 is treated like a missing key, so the old table is used.
    const auto nullNew = Parse("{" + old + R"(,"PicTheme_2":null})");
    ASSERT_EQ(nullNew->themeDatas.size(), 1u);
    // An empty array is a real answer, "no themes", and hides the old table. Testing for rows
    // instead of presence would bring "Old" back here.
    const auto emptyNew = Parse("{" + old + R"(,"PicTheme_2":[]})");
    EXPECT_TRUE(emptyNew->themeDatas.empty());
    const auto both = Parse("{" + old + R"(,"PicTheme_2":[{"c_id":2,"c_theme":"New"}]})");
    ASSERT_EQ(both->themeDatas.size(), 1u);
    EXPECT_EQ(both->themeDatas[0].c_theme, "New");
}

// Themes and packs share column names but follow different rules for splitting c_pic and for the
// price, so code for one cannot simply be reused for the other.
TEST(ConfigParser, ThemesAndPacks) {
    auto t = Parse(R"({"PicTheme_2":[
          {"c_id":1,"c_theme":"Ocean","c_order":5,"c_pic":"a||b|","c_valid_type":"date","c_valid_date":"bad",
           "c_title_page":"tp","c_title_word":"tw","c_description":"d","c_price_type":"pencil"},
          {"c_id":2,"c_theme":"Days","c_valid_type":"playdays","c_valid_date":"3","c_end_date":"5"},
          {"c_id":3,"c_theme":"Loose","c_valid_type":"dates","c_valid_date":"2024-01-01"}],
        "PicPacks":[{"c_id":1,"c_packs":"Pencils","c_pic":"|a||b|","c_price_type":"xconvertFreex","c_valid_type":"date",
           "c_valid_date":"2024-01-01"},{"c_id":2,"c_packs":"Plain"}]})");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->themeDatas.size(), 3u);
    const auto& ocean = t->themeDatas[0];
    EXPECT_EQ(ocean.c_pic, (std::vector<std::string>{"a", "", "b", ""}));  // empty parts kept
    // For a theme both ends fall back to the far future, the start included, so an unreadable
    // start keeps it from opening. Pictures use the epoch for the start instead.
    EXPECT_EQ(ocean.c_valid_date, DateTime::FarFuture());
    EXPECT_EQ(ocean.c_end_date, DateTime::FarFuture());
    // The row says "pencil", yet the theme stays free: the text in c_price_type does not set a
    // theme's price.
    EXPECT_EQ(ocean.c_price_type, PriceType::free);
    EXPECT_EQ(ocean.c_title_word, "tw");
    EXPECT_EQ(t->themeDatas[1].c_valid_date_for_playDays, 3);
    EXPECT_EQ(t->themeDatas[1].c_end_date_for_playDays, 5);
    // Only the whole word counts for themes: dates stay at their defaults.
    EXPECT_EQ(t->themeDatas[2].c_valid_date, DateTime::FarFuture());
    EXPECT_TRUE(t->themeDatas[1].c_pic.empty());

    ASSERT_EQ(t->packsDatas.size(), 2u);
    EXPECT_EQ(t->packsDatas[0].c_pic, (std::vector<std::string>{"a", "b"}));  // empty parts dropped
    // The price word is found inside a longer text: "xconvertFreex" still gives convertFree.
    EXPECT_EQ(t->packsDatas[0].c_price_type, PriceType::convertFree);
    EXPECT_EQ(t->packsDatas[0].c_valid_date, DateTime::Make(2024, 1, 1));
    EXPECT_EQ(t->packsDatas[0].c_end_date, DateTime::FarFuture());
    EXPECT_EQ(t->packsDatas[1].c_price_type, PriceType::free);
    EXPECT_TRUE(t->packsDatas[1].c_pic.empty());
    // The second pack's row had no c_pic, so this shows that adding works on a list that started
    // out empty.
    t->packsDatas[1].AddPic("z");
    EXPECT_EQ(t->packsDatas[1].c_pic, std::vector<std::string>{"z"});
}

// Only an unknown or missing type drops a task. Other bad values are replaced by a default and
// logged as errors, so the task survives. Rewards follow suit: each part between the bars yields
// one entry even when it is broken, whereas picture prices drop broken parts.
TEST(ConfigParser, DailyTasks) {
    engine::LogCapture cap;
    const auto t = Parse(R"({"DailyTask":[
        {"c_id":1,"c_type":"login","c_level":"login","c_reward":"pencil,50"},
        {"c_id":2,"c_type":"jump","c_reward":"pencil,5"},
        {"c_id":3,"c_type":"color","c_level":"easy","c_value":50,"c_activity":20,"c_reward":"pencil,5|pencil"},
        {"c_id":4,"c_type":"piece","c_level":"brutal","c_reward":"coin,4|pencil,x|pencil,-3"},
        {"c_id":5,"c_type":"picture","c_level":"hard"},
        {"c_id":6}]})");
    ASSERT_TRUE(t);
    // The surviving ids are 1, 3, 4 and 5, at indexes 0 to 3 in that order; the checks below rely
    // on it.
    ASSERT_EQ(t->dailyTaskDatas.size(), 4u);  // "jump" and the row without a type are dropped
    EXPECT_TRUE(cap.Contains(engine::LogType::Log,
                             "c_type = jump, in dailyTask.json, data id = 2 is error"));
    EXPECT_TRUE(t->dailyTaskDatas[0].c_reward.empty());  // a login task gets nothing
    const auto& color = t->dailyTaskDatas[1];
    EXPECT_EQ(color.c_value, 50);
    EXPECT_EQ(color.c_activity, 20);
    EXPECT_EQ(color.c_reward,
              (std::vector<DailyTaskReward>{{TokenType::pencil, 5}, {TokenType::pencil, 0}}));
    // "pencil" without an amount becomes {pencil, 0} and is reported. The column in the message
    // counts from 0, so column 1 is the second part of "pencil,5|pencil".
    EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                             "return default KeyPairValue, c_reward is pencil, in dailyTask.json, "
                             "data id = 3, column = 1"));
    const auto& piece = t->dailyTaskDatas[2];
    // "brutal" is no known level, so the task falls back to easy and the error line names the word
    // and the id.
    EXPECT_EQ(piece.c_level, DailyMissionLevel::easy);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                             "c_level = brutal in dailyTask.json, data id = 4 is error"));
    // "coin,4|pencil,x|pencil,-3" traced: the unknown token becomes pencil and keeps its 4, the
    // unreadable amount becomes 0, and the negative one also becomes 0, so a reward cannot take
    // pencils away.
    EXPECT_EQ(piece.c_reward,
              (std::vector<DailyTaskReward>{
                  {TokenType::pencil, 4}, {TokenType::pencil, 0}, {TokenType::pencil, 0}}));
    EXPECT_TRUE(
        cap.Contains(engine::LogType::Error, "return default TokenType, c_reward is coin,4"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "TryParse, c_reward is pencil,x"));
    // A missing c_reward gives an empty list and an error line, but the task itself stays.
    EXPECT_TRUE(t->dailyTaskDatas[3].c_reward.empty());
    EXPECT_TRUE(
        cap.Contains(engine::LogType::Error, "c_reward is null, in dailyTask.json, data id = 5"));

    // These two turn enum values back into the words of the table. A value outside the enum,
    // forced here with casts, gives an empty text.
    EXPECT_EQ(ConfigParser::__GetDailyTaskType(DailyMissionType::classPicture), "classPicture");
    EXPECT_EQ(ConfigParser::__GetDailyTaskType(static_cast<DailyMissionType>(5)), "");
    EXPECT_EQ(ConfigParser::__GetDailyTaskLevel(DailyMissionLevel::challenge), "challenge");
    EXPECT_EQ(ConfigParser::__GetDailyTaskLevel(static_cast<DailyMissionLevel>(-1)), "");
}

// The parameters are numbers written as text; a bare JSON number there fails the document, as the
// wrong-type test shows.
TEST(ConfigParser, RandomTables) {
    engine::LogCapture cap;
    const auto t = Parse(R"({"RandomConfig":[
        {"c_id":1,"c_func":"sale","c_rate":100,"c_param1":"0.5","c_param2":"2"},
        {"c_id":2,"c_func":"Spin","c_param1":"1,5","c_param2":""},
        {"c_id":3,"c_func":"catCoin","c_param1":"1e1"}]})");
    ASSERT_TRUE(t && t->randomDatas);
    const auto& r = *t->randomDatas;
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].type, RandomConfigType::sale);
    EXPECT_EQ(r[0].c_rate, 100);
    EXPECT_FLOAT_EQ(r[0].c_param1, 0.5f);
    EXPECT_FLOAT_EQ(r[0].c_param2, 2.0f);
    // An unknown function word keeps its row and marks it with this type, so readers of the table
    // must check for it. A missing c_rate reads as -1.
    EXPECT_EQ(r[1].type, RandomConfigType::inVaild);
    EXPECT_EQ(r[1].c_rate, -1);
    // "1,5" uses a decimal comma. It is not read up to the comma as 1 but refused as a whole,
    // giving 0 and an error line.
    EXPECT_EQ(r[1].c_param1, 0.0f);
    EXPECT_TRUE(
        cap.Contains(engine::LogType::Error, "RandomConfig.json => id = 2 , c_param1 is wrong"));
    EXPECT_FALSE(cap.Contains("id = 2 , c_param2"));  // an empty text is quietly 0
    // Exponent notation is accepted: "1e1" is 10.
    EXPECT_FLOAT_EQ(r[2].c_param1, 10.0f);
}

// Interface themes use c_type as their id, and a missing end date leaves them open until the far
// future. The colour reader is then tested directly, since its edge cases need no document around
// them.
TEST(ConfigParser, InterfaceThemesAndColourText) {
    const auto t =
        Parse(R"({"UiTheam":[{"c_type":"Xmas","c_valid_date":"2024-12-01","c_banner":"Xmas",
        "c_event_desc":"k","c_background":"255,240,240","c_menu":"m","c_frame":"f","c_subscript":"s","c_pic_desc":"p"}]})");
    ASSERT_TRUE(t);
    const auto& u = t->UITheamDatas.at(0);
    EXPECT_EQ(u.type, "Xmas");
    EXPECT_EQ(u.valid_date, DateTime::Make(2024, 12, 1));
    EXPECT_EQ(u.end_date, DateTime::FarFuture());
    EXPECT_EQ(u.menu, "m");
    EXPECT_EQ(u.pic_desc, "p");
    EXPECT_FLOAT_EQ(u.background.g, 240.0f / 255.0f);

    struct ColourCase {
        const char* text;
        engine::Color expected;
    };
    // Three readable numbers are required, each divided by 255, and blanks after the commas do no
    // harm. If one of the three is missing or unreadable, the result is plain white and not a
    // partly filled colour: "a,0,0" gives {1,1,1,1}. The fourth is optional and an unreadable one
    // leaves alpha at 1; 51 gives 51/255 = 0.2.
    const ColourCase colours[] = {
        {"255, 128, 0", {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"255,128,0,x", {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"0,0,0,51", {0, 0, 0, 0.2f}},
        {"300,0,0", {300.0f / 255.0f, 0, 0, 1}},  // not clamped
        {"10,20", {1, 1, 1, 1}},
        {"", {1, 1, 1, 1}},
        {"a,0,0", {1, 1, 1, 1}},
    };
    for (const auto& c : colours) {
        const engine::Color got = ConfigParser::GetColorFromStr(c.text);
        EXPECT_FLOAT_EQ(got.r, c.expected.r) << c.text;
        EXPECT_FLOAT_EQ(got.g, c.expected.g) << c.text;
        EXPECT_FLOAT_EQ(got.b, c.expected.b) << c.text;
        EXPECT_FLOAT_EQ(got.a, c.expected.a) << c.text;
    }
    EXPECT_EQ(ConfigParser::GetTypeByStr(std::string("pencil")), PriceType::pencil);
    // The price word is case-sensitive, and an unknown or missing one means free, with no error
    // result to test for.
    EXPECT_EQ(ConfigParser::GetTypeByStr(std::string("Pencil")), PriceType::free);
    EXPECT_EQ(ConfigParser::GetTypeByStr(std::nullopt), PriceType::free);
}

// The same key that rejects a number or an array accepts this packed text, which is decoded,
// unzipped and parsed as a document of its own.
TEST(ConfigParser, EmbeddedLanguageString) {
    const auto t = Parse(R"({"Language":")" + EmbeddedLanguage(LanguageDoc()) + R"("})");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->languageDatas.size(), 2u);
    const auto& ok = t->languageDatas[0];
    EXPECT_EQ(ok.id, "ui_ok");
    EXPECT_EQ(ok.c_english, "OK");
    EXPECT_EQ(ok.c_chinese_simple, "好");
    EXPECT_EQ(ok.c_chinese_traditional, "好的");
    EXPECT_EQ(ok.c_german, "Gut");
    EXPECT_EQ(ok.c_vietnamese, "Được");
    // A language without a column in the row is an empty text, not an unset value.
    EXPECT_EQ(t->languageDatas[1].c_german, "");

    // Every way the string can be bad gives no rows, and the rest of the document stands.
    const std::string bad[] = {"", "not base64!", engine::Base64::Encode(std::string_view("plain")),
                               EmbeddedLanguage("{\"Language\":[{\"c_id\":5}]}"),
                               EmbeddedLanguage("not json")};
    // The five texts fail at successive stages: nothing there, not Base64, Base64 but no zip, a
    // zip whose JSON has a wrong type, and a zip that holds no JSON. A wrong type inside the
    // embedded table thus costs just the languages, where the same mistake in an outer table fails
    // everything.
    for (const auto& text : bad) {
        engine::LogCapture cap;
        const auto d =
            Parse(R"({"Global":[{"c_id":0,"c_data":"1"}],"Language":")" + text + R"("})");
        ASSERT_TRUE(d) << text;
        EXPECT_TRUE(d->languageDatas.empty()) << text;
        EXPECT_EQ(d->globalDatas.size(), 1u);
    }
}

// Rows are added behind what the caller's vector already holds: 1 existing plus 2 read makes 3.
// The empty text, the cut-off JSON and the row with a wrong type then leave the vector as it was,
// with no half-read rows.
TEST(ConfigParser, LanguageDocumentAppends) {
    std::vector<LanguageData> rows(1);
    ConfigParser::ParseLanguageJson(LanguageDoc(), rows);
    EXPECT_EQ(rows.size(), 3u);
    ConfigParser::ParseLanguageJson("", rows);
    ConfigParser::ParseLanguageJson("{", rows);
    ConfigParser::ParseLanguageJson(R"({"Language":[{"c_id":"k","c_english":7}]})", rows);
    EXPECT_EQ(rows.size(), 3u);
}

// On success the out parameter receives the unpacked JSON next to the parsed result; on failure it
// is cleared.
TEST(ConfigParser, CompressedDownloadForm) {
    const std::string json = R"({"Global":[{"c_id":0,"c_data":"5"}]})";
    // Unlike the embedded language table, the download is the raw zip bytes without Base64.
    auto zip = [](const std::string& text) {
        return *engine::Zip::CreateSingleEntry(
            std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
            "ConfigData.json", 6, 0);
    };
    std::optional<std::string> text;
    const auto ok = ConfigParser::ParseCompressdBytes(zip(json), text);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->globalDatas.at(0).c_data, "5");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, json);

    engine::LogCapture cap;
    // Filled beforehand so that the check below proves the call clears it; a variable that was
    // already empty would pass even if the call left it alone.
    text = "stale";
    const std::vector<uint8_t> junk{1, 2, 3, 4};
    EXPECT_FALSE(ConfigParser::ParseCompressdBytes(junk, text));
    EXPECT_FALSE(text);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "TotalConfigData 解压失败"));
    text = "stale";
    // This zip unpacks well and fails later, on the text id. The out parameter must still end up
    // empty, so a caller cannot take a text the parser refused for a good one.
    EXPECT_FALSE(ConfigParser::ParseCompressdBytes(zip(R"({"Global":[{"c_id":"0"}]})"), text));
    EXPECT_FALSE(text);
    EXPECT_FALSE(ConfigParser::ParseCompressdBytes(zip(""), text));
    EXPECT_FALSE(text);
}

// The whole text has to match: a four-digit year, month and day with one or two digits, then
// optionally one blank and a time. A trailing blank, a "T" as separator and hour 24 are refused,
// and so are days the calendar lacks: February 29 passes for 2024 but not for 2023.
TEST(ConfigParser, DateTexts) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    const Case cases[] = {
        {"2024-01-05", DateTime::Make(2024, 1, 5)},
        {"2024-1-5", DateTime::Make(2024, 1, 5)},
        {"2024-01-05 23:59:59", DateTime::Make(2024, 1, 5, 23, 59, 59)},
        {"2024-02-29", DateTime::Make(2024, 2, 29)},
        {"2023-02-29", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-01-05 24:00:00", std::nullopt},
        {"2024-01-05T10:00:00", std::nullopt},
        {"2024-01-05 ", std::nullopt},
        {"24-01-05", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateTime::Parse(c.text), c.expected) << c.text;
    }
}

TEST(ConfigParser, DateTextsWrittenReadBack) {
    // A year below 1000 is still written with four digits, or the short text would not parse.
    const DateTime dates[] = {DateTime::Make(2024, 1, 5, 7, 5, 9), DateTime::Make(242, 1, 5),
                              DateTime::Make(9, 12, 31, 23, 59, 59)};
    for (const DateTime& d : dates) {
        SCOPED_TRACE(d.ToString());
        EXPECT_EQ(DateTime::Parse(d.ToString()), d);
        // The short form carries no time, so it is compared with the date part alone; comparing
        // with d would fail for the dates that have a time.
        EXPECT_EQ(DateTime::Parse(d.ToShortDateString()), d.Date());
    }
    // The year is padded to four digits while month and day are not, which Parse accepts.
    EXPECT_EQ(DateTime::Make(242, 1, 5).ToShortDateString(), "0242-1-5");
}

}  // namespace
