/*
 * Checks the picture file format in both directions: what the writer produces must read back
 * equal, and files put together byte by byte must be read or refused as expected. A file is a flag
 * byte, a key byte if the encode bit is set, then blocks of a 4-byte length and its data:
 * metadata, line art, icon and an optional colour image. The small append helpers build such files
 * without the writer, so a mistake shared by writer and reader cannot hide. A refused file gives
 * null and an error line, which a log capture created before the call picks up.
 */
#include "paint/file/ImageDataParser.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Log.h"
#include "paint/file/GzipCodec.h"

namespace Tintwork {
namespace {

// The fixed start of the error line; the malformed cases look for it and for their own message.
constexpr const char* kFailure = "ImageDataParser : ToImageData(): failed! msg = ";

// The image blocks are plain bytes to the parser, so short made-up ones do, with 0 and 255 among
// them to show that no value ends a block early.
ImageData SamplePicture(bool withColour) {
    ImageData data;
    data.metaData.roomDatas = {{0, 1, 0, 3, 4, 2, 240, 190, 40}, {7, 0, 1, 1, 1, 1, 1, 2, 3}};
    data.metaData.itemDatas = {{"bell", "Collection", {0, 7}, 10, 11}};
    data.metaData.colorDiff = 4;
    data.metaData.lineFactorDiff = 127;
    data.metaData.size = 16;
    data.metaData.useOriginLineColor = 1;
    data.metaData.useOriginPicColor = withColour ? 1 : 0;
    data.imageBytes = {0x89, 'P', 'N', 'G', 1, 2, 3, 0, 255};
    data.imageIconBytes = {9, 8, 7};
    // Without colour the member is left with no value instead of an empty vector, which is also
    // what the reader gives for a colour length of 0.
    if (withColour) {
        data.imageOriginalColorBytes = std::vector<uint8_t>{5, 5, 5, 5, 0};
    }
    return data;
}

// The length is signed, so the malformed cases can write negative ones: -1 becomes four 0xFF
// bytes.
void AppendLength(std::vector<uint8_t>& out, int32_t length) {
    uint8_t b[4];
    std::memcpy(b, &length, 4);  // the build machines are little-endian
    out.insert(out.end(), b, b + 4);
}

// The length counts only the text, not itself: "LINE" is stored as 4, 0, 0, 0 and then the four
// letters.
void AppendBlock(std::vector<uint8_t>& out, const std::string& text) {
    AppendLength(out, static_cast<int32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// A plain (flags 0) file assembled by hand: metadata, line art, icon, and whatever follows.
std::vector<uint8_t> PlainFile(const std::string& json, uint8_t flags = 0) {
    // Only the first byte follows the flags; the blocks are written plain whatever they say.
    // Passing 1 therefore makes a file that claims gzip but holds bare JSON.
    std::vector<uint8_t> out{flags};
    AppendBlock(out, json);
    AppendBlock(out, "LINE");
    AppendBlock(out, "ICON");
    return out;
}

// The nine keys stand in the order of RoomData's fields, so this room equals RoomData{3, 1, 0, 1,
// 2, 5, 1, 2, 3}.
const std::string kMinimalJson =
    R"({"roomDatas":[{"id":3,"valid":1,"notPaintCol":0,"px":1,"py":2,"pr":5,"R":1,"G":2,"B":3}],)"
    R"("itemDatas":[],"colorDiff":0,"lineFactorDiff":127,"size":8,"useOriginLineColor":0,"useOriginPicColor":0})";

TEST(ImageDataParserTest, WriterOutputReadsBackWithAndWithoutEncodingAndColour) {
    struct Case {
        bool encode;
        bool colour;
        // Bit 0 marks compressed metadata and bit 1 encoding, so an encoded file has 1 | 2 = 3.
        // Colour sets no flag; the reader learns of it from the last block.
        uint8_t expectedFlags;
    };
    for (const Case& c :
         {Case{false, false, 1}, Case{false, true, 1}, Case{true, false, 3}, Case{true, true, 3}}) {
        SCOPED_TRACE(testing::Message() << "encode " << c.encode << " colour " << c.colour);
        const ImageData original = SamplePicture(c.colour);
        const std::vector<uint8_t> bytes =
            c.encode ? ImageDataParser::ToImageDataBytesAndEncode(original, 0x5A)
                     : ImageDataParser::ToImageDataBytes(original);
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes[0], c.expectedFlags);
        if (c.encode) {
            EXPECT_EQ(bytes[1], 0x5A);
        }
        auto read = ImageDataParser::ToImageData(bytes);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(*read, original);
        EXPECT_EQ(read->imageOriginalColorBytes.has_value(), c.colour);
    }
}

// Comparing two separate writer calls works only if the same metadata compresses to the same bytes
// each time.
TEST(ImageDataParserTest, EncodingXorsEverythingAfterTheKeyAndNothingBefore) {
    const ImageData original = SamplePicture(true);
    const std::vector<uint8_t> plain = ImageDataParser::ToImageDataBytes(original);
    const std::vector<uint8_t> encoded = ImageDataParser::ToImageDataBytesAndEncode(original, 0xC3);
    ASSERT_EQ(encoded.size(), plain.size() + 1);
    EXPECT_EQ(encoded[0], plain[0] | ImageDataParser::kFlag_Encode);
    EXPECT_EQ(encoded[1], 0xC3);
    // Byte 0 holds the flags and was compared above. From there on the key byte shifts the encoded
    // file by one, so plain byte i is found at i + 1; a plain 0 shows up as 0xC3 itself.
    for (size_t i = 1; i < plain.size(); ++i) {
        ASSERT_EQ(encoded[i + 1], plain[i] ^ 0xC3) << "at " << i;
    }
    // The plain writer ends with a colour block, or a length of 0 and nothing after it.
    const std::vector<uint8_t> noColour = ImageDataParser::ToImageDataBytes(SamplePicture(false));
    ASSERT_GE(noColour.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(noColour.end() - 4, noColour.end()), std::vector<uint8_t>(4, 0));
}

TEST(ImageDataParserTest, PlainFileEndingAfterIconOrWithZeroColourLengthHasNoColourImage) {
    std::vector<uint8_t> endsAfterIcon = PlainFile(kMinimalJson);
    std::vector<uint8_t> zeroColour = endsAfterIcon;
    AppendLength(zeroColour, 0);
    std::vector<uint8_t> trailingBytes = zeroColour;
    trailingBytes.push_back(0xEE);  // extra bytes after the last block are ignored
    for (const auto* bytes : {&endsAfterIcon, &zeroColour, &trailingBytes}) {
        auto read = ImageDataParser::ToImageData(*bytes);
        ASSERT_NE(read, nullptr);
        EXPECT_FALSE(read->imageOriginalColorBytes.has_value());
        EXPECT_EQ(read->imageBytes, (std::vector<uint8_t>{'L', 'I', 'N', 'E'}));
        EXPECT_EQ(read->imageIconBytes, (std::vector<uint8_t>{'I', 'C', 'O', 'N'}));
        ASSERT_EQ(read->metaData.roomDatas.size(), 1u);
        EXPECT_EQ(read->metaData.roomDatas[0], (RoomData{3, 1, 0, 1, 2, 5, 1, 2, 3}));
        EXPECT_EQ(read->metaData.lineFactorDiff, 127);
    }
}

// 0xFC is 11111100 in binary: both known bits are clear, so the file must be read as plain and
// unencoded.
TEST(ImageDataParserTest, FlagBitsAboveTheFirstTwoAreIgnored) {
    auto plain = ImageDataParser::ToImageData(PlainFile(kMinimalJson, 0xFC));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->metaData.roomDatas[0].id, 3);

    // 0xFD = compressed plus the ignored bits, 0xFF adds encoding.
    std::vector<uint8_t> compressed = ImageDataParser::ToImageDataBytes(SamplePicture(false));
    compressed[0] = 0xFD;
    auto gz = ImageDataParser::ToImageData(compressed);
    ASSERT_NE(gz, nullptr);
    EXPECT_EQ(*gz, SamplePicture(false));
    std::vector<uint8_t> encoded =
        ImageDataParser::ToImageDataBytesAndEncode(SamplePicture(true), 7);
    encoded[0] = 0xFF;
    auto enc = ImageDataParser::ToImageData(encoded);
    ASSERT_NE(enc, nullptr);
    EXPECT_EQ(*enc, SamplePicture(true));
}

// Since absent keys are no error, a bare "{}" is valid metadata. The malformed cases below use
// that to get past the first block and reach a later one.
TEST(ImageDataParserTest, MissingKeysKeepDefaults) {
    auto read = ImageDataParser::ToImageData(PlainFile(R"({"roomDatas":[{"id":9}]})"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->metaData.roomDatas[0], (RoomData{9, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(read->metaData.itemDatas.empty());
    EXPECT_EQ(read->metaData.lineFactorDiff, 0);
}

// Each file is broken in one place and sound before it, so the reader gets as far as the check
// that the case is about.
TEST(ImageDataParserTest, MalformedFilesGiveTheErrorLineAndNoResult) {
    std::vector<uint8_t> negativeMeta{0};
    AppendLength(negativeMeta, -1);

    std::vector<uint8_t> metaTooLong{0};
    // Claims 1000 bytes while only the two of "{}" follow.
    AppendLength(metaTooLong, 1000);
    metaTooLong.insert(metaTooLong.end(), {'{', '}'});

    std::vector<uint8_t> iconTooLong{0};
    AppendBlock(iconTooLong, "{}");
    AppendBlock(iconTooLong, "LINE");
    AppendLength(iconTooLong, 5);
    iconTooLong.insert(iconTooLong.end(), {'I', 'C'});

    std::vector<uint8_t> truncatedLength{0};
    AppendBlock(truncatedLength, "{}");
    // Two of the four bytes of the line-art length, then the end of the file.
    truncatedLength.insert(truncatedLength.end(), {4, 0});

    std::vector<uint8_t> negativeColour = PlainFile("{}");
    // A length of 0 means no colour image, but a negative one must not be taken the same way.
    AppendLength(negativeColour, -7);

    std::vector<uint8_t> colourTooLong = PlainFile("{}");
    AppendLength(colourTooLong, 9);
    colourTooLong.insert(colourTooLong.end(), {1, 2, 3});

    std::vector<uint8_t> partialColourLength = PlainFile("{}");
    // Ending right after the icon is allowed. One to three bytes more are the start of a length
    // that was cut off, and that is an error.
    partialColourLength.insert(partialColourLength.end(), {1, 0});

    std::vector<uint8_t> truncatedGzip = ImageDataParser::ToImageDataBytes(SamplePicture(false));
    {
        // Cut the gzip stream short but keep the block lengths consistent.
        int32_t metaLength;
        // The length starts at byte 1, after the flags, and the gzip stream at byte 5.
        std::memcpy(&metaLength, truncatedGzip.data() + 1, 4);
        std::vector<uint8_t> rebuilt{1};
        // The shorter length has to match the shorter stream, or a later block check could fail in
        // place of gunzip. With a length of 200, bytes 5 to 104 are kept under a length of 100 and
        // copying goes on from byte 205, where the line-art block begins.
        AppendLength(rebuilt, metaLength / 2);
        rebuilt.insert(rebuilt.end(), truncatedGzip.begin() + 5,
                       truncatedGzip.begin() + 5 + metaLength / 2);
        rebuilt.insert(rebuilt.end(), truncatedGzip.begin() + 5 + metaLength, truncatedGzip.end());
        truncatedGzip = rebuilt;
    }
    std::vector<uint8_t> notGzip = PlainFile(kMinimalJson, 1);

    // Flag 2 means encoded but not compressed, and 0x33 is the key. The length must be XORed as
    // well: -100 is 9C FF FF FF in little-endian order and is stored as AF CC CC CC.
    std::vector<uint8_t> encodedNegative{2, 0x33};
    {
        std::vector<uint8_t> length;
        AppendLength(length, -100);
        for (uint8_t b : length) {
            encodedNegative.push_back(b ^ 0x33);
        }
    }
    // The flag calls for a key, but the file ends before it.
    std::vector<uint8_t> keyMissing{2};

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // The message is a fragment that tells the intended fault from another one that would also
    // give null. The last two cases are valid JSON numbers too large for an integer field: 3e9 is
    // above 2147483647, the largest 32-bit int.
    const std::vector<Case> cases = {
        {"negative metadata length", negativeMeta, "negative length -1"},
        {"metadata longer than the file", metaTooLong, "needs 1000 bytes"},
        {"icon longer than the file", iconTooLong, "icon block needs 5 bytes"},
        {"truncated line-art length", truncatedLength, "truncated length"},
        {"negative colour length", negativeColour, "negative length -7"},
        {"colour longer than the file", colourTooLong, "colour-image block needs 9"},
        {"partial colour length", partialColourLength, "truncated length"},
        {"truncated gzip", truncatedGzip, "gunzip failed"},
        {"flag says gzip, data is plain", notGzip, "gunzip failed"},
        {"encoded negative length", encodedNegative, "negative length -100"},
        {"key byte missing", keyMissing, "truncated key"},
        {"bad JSON", PlainFile("{\"roomDatas\":[{\"id\":1,}"), "parse"},
        {"number as text", PlainFile(R"({"colorDiff":"3"})"), "type"},
        {"rooms not an array", PlainFile(R"({"roomDatas":{"id":1}})"), "type"},
        {"metadata not an object", PlainFile("[1,2]"), "not a JSON object"},
        {"area id too large for its field", PlainFile(R"({"roomDatas":[{"id":1.4e31}]})"),
         "does not fit the field"},
        {"item area id too large", PlainFile(R"({"itemDatas":[{"roomdIds":[1,3e9]}]})"),
         "does not fit the field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a line logged by an earlier case cannot satisfy this
        // one.
        engine::LogCapture cap;
        EXPECT_EQ(ImageDataParser::ToImageData(c.bytes), nullptr);
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, kFailure));
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, c.message));
    }
    // No bytes at all is no input, not malformed data: null and no line.
    engine::LogCapture cap;
    EXPECT_EQ(ImageDataParser::ToImageData({}), nullptr);
    EXPECT_EQ(cap.Count(engine::LogType::Error), 0u);
}

TEST(ImageDataParserTest, GzipBombIsRefused) {
    // Metadata that would inflate past the limit.
    std::vector<uint8_t> zeros(ImageDataParser::kMaxMetaDataBytes + 1024, ' ');
    // The run of spaces packs into a small block with a truthful length, so the length checks have
    // nothing to object to. Only a limit applied while unpacking can stop it.
    std::vector<uint8_t> gz = GetPictureGzipCodec().Compress(zeros, 9);
    std::vector<uint8_t> file{1};
    AppendLength(file, static_cast<int32_t>(gz.size()));
    file.insert(file.end(), gz.begin(), gz.end());
    AppendBlock(file, "L");
    AppendBlock(file, "I");
    engine::LogCapture cap;
    EXPECT_EQ(ImageDataParser::ToImageData(file), nullptr);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "size limit"));
}

// XOR with the same key undoes itself, so this one function serves for both directions. For
// example, 0x0F ^ 0xF0 = 0xFF, and a second pass gives 0x0F again. Empty input is allowed.
TEST(ImageDataParserTest, DecodeXorsInPlace) {
    std::vector<uint8_t> bytes{0x00, 0xFF, 0x0F};
    ImageDataParser::Decode(bytes, 0xF0);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0xF0, 0x0F, 0xFF}));
    std::vector<uint8_t> empty;
    ImageDataParser::Decode(empty, 1);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace Tintwork
