// Content URLs: every pattern and picture type, the server switch, the prefix settings, and
// names checked and encoded before they reach a request.
#include "data/config/ContentId.h"
#include "data/net/NetUrlDefine.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

using namespace Tintwork;
using Tintwork::FD::ContentId;
using Tintwork::FD::Net::NetUrl;
using Tintwork::FD::Net::NetUrlDefine;

// The prefixes are static state shared by the whole test process, so each case starts from this
// known pair and puts the defaults back afterwards. ContentId cases further down use plain TEST
// because they touch no prefix.
class NetUrlTest : public testing::Test {
protected:
    // The first argument becomes server index 0, the second index 1. ASSERT_TRUE ends the case
    // here if the pair is refused, since later comparisons spell these prefixes out.
    void SetUp() override {
        ASSERT_TRUE(
            NetUrlDefine::SetCDNUrlPrefixs("https://primary.example", "http://127.0.0.1:9"));
    }
    void TearDown() override { NetUrlDefine::ResetCDNUrlPrefixs(); }
};

TEST_F(NetUrlTest, EveryBuilderPattern) {
    const std::string r = "/Hueberry/hueberry_release/1.0";
    // Each pair holds a built URL and the path expected for it. Values outside PicDataType, here 7
    // and -1, take the same folders as Normal. Paint_High has no path of its own and yields just
    // "/Hueberry", which is also what a default NetUrl holds.
    const std::pair<NetUrl, std::string> cases[] = {
        {NetUrlDefine::GetMD5CheckJsonUrl(), r + "/check.json.bytes"},
        {NetUrlDefine::GetConfigDataUrl(), r + "/ConfigData.json.bytes"},
        {NetUrlDefine::GetPicImageDataUrl("abc", PicDataType::Normal), r + "/ImageDatas/abc.npic"},
        {NetUrlDefine::GetPicImageDataUrl("abc", PicDataType::Daily),
         r + "/Daily/ImageDatas/abc.npic"},
        {NetUrlDefine::GetPicImageDataUrl("abc", PicDataType::Christmas),
         r + "/Christmas/ImageDatas/abc.npic"},
        {NetUrlDefine::GetPicImageDataUrl("abc", static_cast<PicDataType>(7)),
         r + "/ImageDatas/abc.npic"},
        {NetUrlDefine::GetPicIconUrl("Abc", PicDataType::Normal), r + "/Thumbnails/Abc.png"},
        {NetUrlDefine::GetPicIconUrl("abc", PicDataType::Daily), r + "/Daily/Thumbnails/abc.png"},
        {NetUrlDefine::GetPicIconUrl("abc", PicDataType::Christmas),
         r + "/Christmas/Thumbnails/abc.png"},
        {NetUrlDefine::GetPicIconUrl("abc", static_cast<PicDataType>(-1)),
         r + "/Thumbnails/abc.png"},
        {NetUrlDefine::GetPicUrl_ColorPic("abc", PicTextureType::Paint_Low),
         r + "/ColorPic/abc_(PL).png"},
        {NetUrlDefine::GetPicUrl_ColorPic("abc", PicTextureType::Paint_High), "/Hueberry"},
        {NetUrlDefine::GetNetImageIconUrl("cover_1"), r + "/Covers/cover_1.jpg"},
        {NetUrlDefine::GetEventConfigDataUrl("Event"), r + "/Event/Event.zip"},
        {NetUrlDefine::GetChristmasConfigDataUrl(), r + "/Christmas/christmas.zip"},
        {NetUrlDefine::GetWebFeaturePicDataUrl(),
         "/Hueberry/hueberry_release/datafile/feature.zip"},
        {NetUrlDefine::GetAssetBundleFileUrl("Android", "ui_xmas.zipa"),
         r + "/AssetBundle/Android/ui_xmas.zipa"},
    };
    // A full URL is the current prefix followed directly by the content path. That works because a
    // prefix may not end in a slash and each content path begins with one.
    for (const auto& [url, content] : cases) {
        EXPECT_EQ(url.urlContent(), content);
        EXPECT_EQ(url.GetCurrentCDNIndex(), 0);
        EXPECT_EQ(url.GetCurrentUrl(), "https://primary.example" + content);
    }
    EXPECT_EQ(NetUrlDefine::GetMD5CheckJsonUrl().GetFileName(), "check.json.bytes");
    EXPECT_EQ(NetUrlDefine::DebugOrReleaseName(), "hueberry_release");
}

// The two flags are static and outlive the test, so they are set back by hand at the end. The
// checks between are EXPECT, which carry on after a failure; an ASSERT would return early and
// leave the plain names switched on for later tests.
TEST_F(NetUrlTest, UncompressedFlagsNameThePlainFiles) {
    NetUrlDefine::kIsCheckJsonCompressed = false;
    NetUrlDefine::kIsConfigDataCompressed = false;
    EXPECT_EQ(NetUrlDefine::GetMD5CheckJsonUrl().GetFileName(), "check.json");
    EXPECT_EQ(NetUrlDefine::GetConfigDataUrl().GetFileName(), "ConfigData.json");
    NetUrlDefine::kIsCheckJsonCompressed = true;
    NetUrlDefine::kIsConfigDataCompressed = true;
}

// ChangeCDN moves between the two servers: index 0, then 1, then 0 again. The content path stays
// the same throughout; only the prefix in front of it changes.
TEST_F(NetUrlTest, ServerSwitchAlternatesAndOutOfRangeIsPrimary) {
    NetUrl url = NetUrlDefine::GetConfigDataUrl();
    url.ChangeCDN();
    EXPECT_EQ(url.GetCurrentCDNIndex(), 1);
    EXPECT_EQ(url.GetCurrentUrl(),
              "http://127.0.0.1:9/Hueberry/hueberry_release/1.0/ConfigData.json.bytes");
    url.ChangeCDN();
    EXPECT_EQ(url.GetCurrentCDNIndex(), 0);
    EXPECT_EQ(url.GetCurrentCDN(), "https://primary.example");
    // Same path, whatever the server: the same download.
    NetUrl other = NetUrlDefine::GetConfigDataUrl();
    // Here other stands at index 1 while url is back at 0, so the equality below holds only if the
    // index takes no part in it.
    other.ChangeCDN();
    EXPECT_TRUE(url == other);
    // An index outside the list must still resolve to a server: -1, 2 and 99 each give the primary
    // instead of reading past the two entries.
    for (int index : {-1, 2, 99}) {
        url.SetCurrentCDNIndexForTests(index);
        EXPECT_EQ(url.GetCurrentCDN(), "https://primary.example") << index;
    }
    EXPECT_EQ(NetUrl().urlContent(), "/Hueberry");
    EXPECT_EQ(NetUrl("/a/b.txt").GetFileName(), "b.txt");
}

// The backup passed with each bad prefix is well formed, so a refusal can come only from the first
// argument. The pair is taken or refused as a whole: after eleven refusals the list still holds
// what SetUp stored.
TEST_F(NetUrlTest, PrefixesAreSettingsWithACheckedForm) {
    const char* bad[] = {"ftp://x",    "https://x/",     "https://x/path", "https://",
                         "http://x:0", "http://x:70000", "http://x:8a",    "x.example",
                         "http://a b", "https://x?q=1",  "http://x:"};
    for (const char* prefix : bad) {
        // A new capture for each prefix keeps an error logged for an earlier one from satisfying
        // the check for this one.
        engine::LogCapture cap;
        EXPECT_FALSE(NetUrlDefine::IsValidPrefix(prefix)) << prefix;
        EXPECT_FALSE(NetUrlDefine::SetCDNUrlPrefixs(prefix, "https://ok.example")) << prefix;
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, "SetCDNUrlPrefixs"));
    }
    EXPECT_EQ(NetUrlDefine::kCDNUrlPrefixs(),
              (std::vector<std::string>{"https://primary.example", "http://127.0.0.1:9"}));
    NetUrlDefine::ResetCDNUrlPrefixs();  // the environment of the test run sets none
    EXPECT_EQ(NetUrlDefine::kCDNUrlPrefixs(),
              (std::vector<std::string>{std::string(NetUrlDefine::kDefaultPrimaryPrefix),
                                        std::string(NetUrlDefine::kDefaultBackupPrefix)}));
}

// An argument must stay one path segment. Slashes become %2F, so the dots in "../../etc/passwd"
// can stay as they are. A bare ".." would itself be a parent step, so its dots are encoded too.
// Non-ASCII text is encoded byte by byte: the two UTF-8 bytes of "é" give %C3%A9.
TEST_F(NetUrlTest, ArgumentsAreEncodedAsOneSegment) {
    struct Case {
        const char* id;
        const char* encoded;
    };
    const Case cases[] = {
        {"../../etc/passwd", "..%2F..%2Fetc%2Fpasswd"},
        {"..", "%2E%2E"},
        {"a b?c#d", "a%20b%3Fc%23d"},
        {"100%", "100%25"},
        {"é", "%C3%A9"},
        {"", ""},
    };
    for (const auto& c : cases) {
        engine::LogCapture cap;
        // A refused id still yields a URL. The builder logs the error and puts the encoded text
        // where the id would go, so callers get no failure value to test.
        const NetUrl url = NetUrlDefine::GetPicImageDataUrl(c.id, PicDataType::Normal);
        EXPECT_EQ(url.urlContent(),
                  std::string("/Hueberry/hueberry_release/1.0/ImageDatas/") + c.encoded + ".npic");
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, "GetPicImageDataUrl(): invalid id"))
            << c.id;
    }
    engine::LogCapture cap;
    // The folder argument goes through the file name check as well. The second argument is valid
    // and appears unchanged in the path.
    EXPECT_EQ(NetUrlDefine::GetAssetBundleFileUrl("..", "ui_x.zipa").urlContent(),
              "/Hueberry/hueberry_release/1.0/AssetBundle/%2E%2E/ui_x.zipa");
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "invalid file name \"..\""));
}

// Ids take letters, digits, underscore and hyphen. The long accepted id has 64 characters and the
// long refused one 65, which fixes the limit from both sides.
TEST(ContentId, IdsAndFileNames) {
    for (const char* ok : {"a", "animal_01", "A-b_9",
                           "x123456789012345678901234567890123456789012345678901234567890123"}) {
        EXPECT_TRUE(ContentId::IsValidId(ok)) << ok;
    }
    for (const char* bad : {"", "a.b", "a/b", "a\\b", "..", "a b", "é", "a\n",
                            "x1234567890123456789012345678901234567890123456789012345678901234"}) {
        EXPECT_FALSE(ContentId::IsValidId(bad)) << bad;
    }
    // File names may contain dots, unlike ids, but may not start with one; that rules out ".",
    // ".." and ".hidden" together.
    for (const char* ok : {"ui_xmas.zipa", "Android", "a.b.c"}) {
        EXPECT_TRUE(ContentId::IsValidFileName(ok)) << ok;
    }
    for (const char* bad : {"", ".", "..", ".hidden", "a/b", "a b"}) {
        EXPECT_FALSE(ContentId::IsValidFileName(bad)) << bad;
    }
}

}  // namespace
