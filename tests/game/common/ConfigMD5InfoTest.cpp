/*
 * Checks the records that pair MD5 digests with file names: the JSON text they are stored as, how
 * such text is read back, lookup by picture id or bundle file name, and the digest comparison
 * itself. Lookups answer from maps that Preprocess builds out of the lists, so a freshly parsed
 * object finds nothing until it has run, while AddOrModifyPic and AddOrModifyAB make their entries
 * findable at once. A picture carries two independent digest and file pairs, and PicMD5Type picks
 * the one that is copied.
 */
#include "game/common/ConfigMD5Info.h"

#include "engine/codec/Digest.h"
#include "runtime/JsonHelper.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

using Game::ConfigMD5;
using Game::ConfigMD5Info;
using Game::PicMD5;
using Game::PicMD5Type;
using JsonUtil::JsonHelper;

// The span only views the string's storage, so the string must outlive it. A temporary made from a
// literal lasts until the end of the full expression, which is enough for a direct call argument.
std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The icon file name follows the icon digest: "i1" for p1 gives "p1.png", while leaving the digest
// out keeps both icon fields empty.
PicMD5 Pic(const std::string& id, const std::string& md5, const std::string& iconMd5 = "") {
    PicMD5 p;
    p.picNameID = id;
    p.md5 = md5;
    p.file = id + ".npic";
    p.md5_icon = iconMd5;
    p.file_icon = iconMd5.empty() ? "" : id + ".png";
    return p;
}

TEST(ConfigMD5Info, StoredTextHasThePublicFieldsInOrder) {
    ConfigMD5Info info;
    // Comparing the whole text pins the key order, the lack of whitespace, and that empty records
    // are written out rather than skipped. The key spelling ABConfgMD5 is part of that text.
    EXPECT_EQ(JsonHelper::ToJson(info),
              "{\"version\":\"\",\"totalConfigMD5\":{\"md5\":\"\",\"file\":\"\"},\"picMD5s\":[],"
              "\"eventConfigMD5\":{\"md5\":\"\",\"file\":\"\"},\"christmasConfigMD5\":{\"md5\":"
              "\"\",\"file\":\"\"},\"ABConfgMD5\":[]}");
    info.version = "7";
    info.totalConfigMD5 = {"abc==", "ConfigData.json.bytes"};
    // The icon digest "i1" is set on purpose: ImageData copies md5 and file alone, so both icon
    // fields must still be empty in the text expected below.
    const PicMD5 p1 = Pic("p1", "m1", "i1");
    info.AddOrModifyPic(&p1, PicMD5Type::ImageData);
    const ConfigMD5 bundle{"b==", "ui_sea.zipa"};
    info.AddOrModifyAB(&bundle);
    EXPECT_EQ(JsonHelper::ToJson(info),
              "{\"version\":\"7\",\"totalConfigMD5\":{\"md5\":\"abc==\",\"file\":"
              "\"ConfigData.json.bytes\"},\"picMD5s\":[{\"picNameID\":\"p1\",\"md5\":\"m1\","
              "\"file\":\"p1.npic\",\"md5_icon\":\"\",\"file_icon\":\"\"}],\"eventConfigMD5\":{"
              "\"md5\":\"\",\"file\":\"\"},\"christmasConfigMD5\":{\"md5\":\"\",\"file\":\"\"},"
              "\"ABConfgMD5\":[{\"md5\":\"b==\",\"file\":\"ui_sea.zipa\"}]}");
}

TEST(ConfigMD5Info, ReadsBackWithMapsAndTakesANumberVersionAsText) {
    // The input reorders keys, leaves several out, gives the version as a number and one record as
    // null. The number becomes "12" and the null ends up as a default record.
    auto info = JsonHelper::ToObject<ConfigMD5Info>(
        "{\"picMD5s\":[{\"picNameID\":\"p1\",\"md5\":\"m1\"}],\"version\":12,"
        "\"totalConfigMD5\":null}");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->version, "12");
    EXPECT_EQ(info->totalConfigMD5, ConfigMD5{});
    EXPECT_EQ(info->GetPicMD5("p1"), nullptr);  // maps are built by Preprocess
    info->Preprocess();
    ASSERT_NE(info->GetPicMD5("p1"), nullptr);
    EXPECT_EQ(info->GetPicMD5("p1")->md5, "m1");
    EXPECT_EQ(info->GetPicMD5("p2"), nullptr);
    // An array at the root is refused with an exception, not turned into an empty object.
    EXPECT_THROW(JsonHelper::ToObject<ConfigMD5Info>("[1]"), std::exception);
}

TEST(ConfigMD5Info, TheFirstEntryOfADuplicatedIdWinsAndIsTheOneUpdated) {
    ConfigMD5Info info;
    // The id p1 sits at indexes 0 and 2, so the checks can tell which of the two a lookup or an
    // update reaches.
    info.picMD5s = {Pic("p1", "first"), Pic("p2", "other"), Pic("p1", "second")};
    info.ABConfgMD5 = {{"a1", "ui_a.zipa"}, {"a2", "ui_a.zipa"}};
    info.Preprocess();
    EXPECT_EQ(info.GetPicMD5("p1")->md5, "first");
    EXPECT_EQ(info.GetABMD5("ui_a.zipa")->md5, "a1");

    const PicMD5 update = Pic("p1", "new", "newIcon");
    info.AddOrModifyPic(&update, PicMD5Type::ImageData);
    EXPECT_EQ(info.picMD5s[0].md5, "new");
    EXPECT_EQ(info.picMD5s[0].md5_icon, "");  // only the image-data pair is copied
    EXPECT_EQ(info.picMD5s[2].md5, "second");
    info.AddOrModifyPic(&update, PicMD5Type::ImageIcon);
    EXPECT_EQ(info.picMD5s[0].md5_icon, "newIcon");
    EXPECT_EQ(info.picMD5s[0].file_icon, "p1.png");
    EXPECT_EQ(info.picMD5s.size(), 3u);

    const ConfigMD5 bundle{"a3", "ui_a.zipa"};
    info.AddOrModifyAB(&bundle);
    EXPECT_EQ(info.ABConfgMD5[0].md5, "a3");
    EXPECT_EQ(info.ABConfgMD5[1].md5, "a2");
    // Null records are ignored, so the list keeps its two bundles.
    info.AddOrModifyAB(nullptr);
    info.AddOrModifyPic(nullptr, PicMD5Type::ImageData);
    EXPECT_EQ(info.ABConfgMD5.size(), 2u);
}

TEST(ConfigMD5Info, NewEntriesAreListedAndFound) {
    ConfigMD5Info info;
    const PicMD5 icon = Pic("p9", "dataMd5", "iconMd5");
    info.AddOrModifyPic(&icon, PicMD5Type::ImageIcon);
    ASSERT_EQ(info.picMD5s.size(), 1u);
    EXPECT_EQ(info.picMD5s[0].picNameID, "p9");
    EXPECT_EQ(info.picMD5s[0].md5, "");  // a new entry gets only the pair of its type
    EXPECT_EQ(info.picMD5s[0].md5_icon, "iconMd5");
    // The lookup hands out the address of the list element itself, not of a copy.
    EXPECT_EQ(info.GetPicMD5("p9"), &info.picMD5s[0]);

    const ConfigMD5 bundle{"x", "ui_b.zipa"};
    info.AddOrModifyAB(&bundle);
    ASSERT_NE(info.GetABMD5("ui_b.zipa"), nullptr);
    EXPECT_EQ(info.GetABMD5("ui_b.zipa")->md5, "x");

    // lists changed behind the maps' back answer none rather than a stale entry
    info.picMD5s.clear();
    EXPECT_EQ(info.GetPicMD5("p9"), nullptr);
}

TEST(ConfigMD5, CompareAndCopy) {
    const std::string bytes = "served bytes";
    ConfigMD5 record;
    EXPECT_TRUE(record.CompareMD5(Bytes(bytes)));  // no digest: anything goes
    EXPECT_TRUE(record.CompareMD5({}));
    record.md5 = engine::Digest::Md5Base64(Bytes(bytes));
    // An MD5 digest has 16 bytes, which Base64 writes as six groups of four characters, padding
    // included.
    EXPECT_EQ(record.md5.size(), 24u);
    EXPECT_TRUE(record.CompareMD5(Bytes(bytes)));
    EXPECT_FALSE(record.CompareMD5(Bytes("served bytez")));
    ConfigMD5 lower = record;
    // Flips the case of the first letter and stops there, so the text differs from the real digest
    // in one character. Base64 is case-sensitive, so this is a different digest.
    for (char& c : lower.md5) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            c = std::islower(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c))
                                                            : static_cast<char>(std::tolower(c));
            break;
        }
    }
    EXPECT_FALSE(lower.CompareMD5(Bytes(bytes)));  // exact text match

    ConfigMD5 copy;
    copy.CopyFrom(&record);
    EXPECT_EQ(copy, record);
    // A null source leaves the earlier copy untouched instead of clearing it.
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy, record);
}

}  // namespace
