// The server's checksum list: entries classified by file name, digests kept as given (an empty
// one included), and every unreadable form refused with its error line.
#include "data/net/NetCheckDataParser.h"

#include "engine/core/Log.h"
#include "runtime/ZipHelper.h"

#include <gtest/gtest.h>

namespace {

using Tintwork::FD::Net::NetCheckDataParser;

TEST(NetCheckDataParser, ClassifiesEntriesByFileName) {
    engine::LogCapture cap;
    // Inside the raw string the doubled backslash reaches the JSON reader as an escape, so the
    // parsed name has a single backslash, the same text as the escaped C++ literal in the check
    // below. Both slash styles therefore have to be recognised as path separators.
    const auto info = NetCheckDataParser::Parse(R"({"version":7,"files":[
        {"file":"ConfigData.json.bytes","md5":"cfg"},
        {"file":"Event/Event.zip","md5":"ev"},
        {"file":"Christmas\\christmas.zip","md5":"xm"},
        {"file":"Christmas/Christmas.zip","md5":"wrong case"},
        {"file":"Thumbnails/pic_1.png","md5":"i1"},
        {"file":"ImageDatas/pic_1.npic","md5":"d1"},
        {"file":"Daily/Thumbnails/pic_2.png","md5":"i2"},
        {"file":"AssetBundle/Android/ui_sea.zipa","md5":"a1"},
        {"file":"AssetBundle/Android/ui_sea.zipa","md5":"a2"},
        {"file":"ImageDatas/pic_1.npic","md5":"d1b"},
        {"file":"Thumbnails/bad id.png","md5":"x"},
        {"file":"datafile/feature.zip","md5":"f"},
        {"file":"readme.txt","md5":""}]})");
    ASSERT_TRUE(info.has_value());
    // The version is a JSON number in the list and text in the result.
    EXPECT_EQ(info->version, "7");
    EXPECT_EQ(info->totalConfigMD5, (Game::ConfigMD5{"cfg", "ConfigData.json.bytes"}));
    EXPECT_EQ(info->eventConfigMD5, (Game::ConfigMD5{"ev", "Event/Event.zip"}));
    // The list has a later entry that differs in the capital C of the file name; this digest would
    // read "wrong case" if it had replaced the first.
    EXPECT_EQ(info->christmasConfigMD5, (Game::ConfigMD5{"xm", "Christmas\\christmas.zip"}));
    ASSERT_EQ(info->picMD5s.size(), 2u);
    // The two halves of a picture come from separate entries joined by the bare name pic_1. Its
    // data digest is given twice, d1 and then d1b, and the second wins, which is the opposite of
    // the rule for asset bundles below.
    EXPECT_EQ(info->picMD5s[0],
              (Game::PicMD5{"pic_1", "d1b", "ImageDatas/pic_1.npic", "i1", "Thumbnails/pic_1.png"}))
        << "a later entry overwrites";
    EXPECT_EQ(info->picMD5s[1], (Game::PicMD5{"pic_2", "", "", "i2", "Daily/Thumbnails/pic_2.png"}))
        << "a thumbnail without a data file leaves the data digest empty";
    // Bundles are keyed by the name without its folders, while the warning quotes the whole path.
    // Of a1 and a2 the first stays.
    ASSERT_EQ(info->ABConfgMD5.size(), 1u);
    EXPECT_EQ(info->ABConfgMD5[0], (Game::ConfigMD5{"a1", "ui_sea.zipa"})) << "first one kept";
    EXPECT_TRUE(cap.Contains(engine::LogType::Warning,
                             "NetCheckDataParser: Parse<ConfigMD5Info>(): the same key in "
                             "abResourceMD5! resName = AssetBundle/Android/ui_sea.zipa"));
    // The entry with a space in its name is reported and left out, yet the rest of the list still
    // parses: the picture count above stays at 2.
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "bad id"));
    EXPECT_NE(info->GetPicMD5("pic_2"), nullptr) << "the look-up maps are rebuilt";
    EXPECT_NE(info->GetABMD5("ui_sea.zipa"), nullptr);
}

TEST(NetCheckDataParser, AbsentFilesAndEmptyDigestsStayEmpty) {
    const auto info = NetCheckDataParser::Parse(
        R"({"version":1,"files":[{"file":"ConfigData.json.bytes","md5":""}]})");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->totalConfigMD5.file, "ConfigData.json.bytes");
    EXPECT_EQ(info->totalConfigMD5.md5, "");
    // The bytes are arbitrary, so only the rule for an empty digest can make the comparison
    // succeed.
    const std::vector<uint8_t> any = {9, 9, 9};
    EXPECT_TRUE(info->totalConfigMD5.CompareMD5(any)) << "an empty digest checks nothing";
    EXPECT_EQ(info->eventConfigMD5, Game::ConfigMD5{});
    EXPECT_EQ(info->christmasConfigMD5, Game::ConfigMD5{});
    // Leaving out both fields is accepted, whereas a field that is present with the wrong type is
    // refused, as the cases of the next test show.
    EXPECT_TRUE(NetCheckDataParser::Parse(R"({})").has_value());
}

TEST(NetCheckDataParser, RefusesWhatIsNotAList) {
    struct Case {
        const char* text;
        bool logged;
    };
    // Empty text and a JSON null are refused without an error line. The others log one: broken
    // syntax, a version given as text, files given as an object, a file name given as a number,
    // and an array at the top.
    for (const Case c :
         {Case{"", false}, Case{"null", false}, Case{"{not json", true},
          Case{R"({"version":"7","files":[]})", true}, Case{R"({"version":7,"files":{}})", true},
          Case{R"({"version":7,"files":[{"file":3,"md5":"a"}]})", true}, Case{R"([1,2])", true}}) {
        SCOPED_TRACE(c.text);
        // Made anew for each case, so an error line from an earlier case cannot satisfy the check
        // of a later one.
        engine::LogCapture cap;
        EXPECT_FALSE(NetCheckDataParser::Parse(c.text).has_value());
        EXPECT_EQ(cap.Contains(engine::LogType::Error,
                               "NetCheckDataParser: Parse<ConfigMD5Info>(): failed!"),
                  c.logged);
    }
}

TEST(NetCheckDataParser, CompressedFormIsGzip) {
    // The file name has no folder here and must still be taken as the event configuration.
    const std::string json = R"({"version":2,"files":[{"file":"Event.zip","md5":"e"}]})";
    const auto gz = ZipUtil::ZipHelper::GZipCompress(
        std::span(reinterpret_cast<const uint8_t*>(json.data()), json.size()), 6);
    ASSERT_TRUE(gz.has_value());
    const auto info = NetCheckDataParser::ParseCompressdBytes(*gz);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->eventConfigMD5.md5, "e");

    engine::LogCapture cap;
    // The same JSON without compression is refused: the compressed entry point does not fall back
    // to reading plain text.
    const std::vector<uint8_t> plain(json.begin(), json.end());
    EXPECT_FALSE(NetCheckDataParser::ParseCompressdBytes(plain).has_value());
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "ConfigMD5Info 解压失败"));
}

}  // namespace
