/*
 * Drives the engine's PNG, JPEG, gzip, zip, MD5 and Base64 code through its public calls and
 * compares the results with files on disk, known vectors or the bytes that went in. Pixels travel
 * through the tests as RGBA bytes with the bottom row first, so y = 0 is the lowest row wherever a
 * pixel is looked up. A refusal is expected as an empty optional, in most tests together with an
 * error line seen by a LogCapture in the same scope. Random data and damage come from generators
 * with fixed seeds, so a failing run can be repeated.
 */
#include "engine/codec/Base64.h"
#include "engine/codec/Digest.h"
#include "engine/codec/Gzip.h"
#include "engine/codec/Jpeg.h"
#include "engine/codec/Png.h"
#include "engine/codec/Zip.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Rgba = std::array<uint8_t, 4>;

// A missing file marks the test as failed but does not stop it: ASSERT macros need a void
// function, so this one uses EXPECT and goes on to return an empty buffer. A decode failure right
// after that is only a consequence, so look for the file name in the output first.
Bytes ReadFixture(const std::string& name) {
    std::ifstream in(std::string(HUEBERRY_TEST_FIXTURES_DIR) + "/codec/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Nothing here checks the range, so the image has to be large enough for x and y before this is
// called.
Rgba PixelAt(const engine::Image& image, int x, int y) {
    const size_t o = image.PixelOffset(x, y);
    return {image.rgba[o], image.rgba[o + 1], image.rgba[o + 2], image.rgba[o + 3]};
}

// The bytes are the characters alone, with no terminating zero: "hello" gives 5 bytes.
Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// A picture with a distinct value in every pixel, so any row or column mix-up shows.
engine::Image Gradient(int width, int height) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t o = image.PixelOffset(x, y);
            // The cast wraps at 256, so x = 40 gives 280 and is stored as 24. Because 7 and 5 are
            // odd, red and green together still tell all pixels apart up to 256 by 256. Alpha
            // varies as well, so a lossless codec that dropped it would not give back the same
            // bytes.
            image.rgba[o] = static_cast<uint8_t>(x * 7);
            image.rgba[o + 1] = static_cast<uint8_t>(y * 5);
            image.rgba[o + 2] = static_cast<uint8_t>((x + y) * 3);
            image.rgba[o + 3] = static_cast<uint8_t>(255 - x - y);
        }
    }
    return image;
}

// ---------------------------------------------------------------------------------------------
// PNG

struct PngFixtureCase {
    const char* file;
    int width;
    int height;
    std::vector<std::pair<std::pair<int, int>, Rgba>> pixels;  // (x, y bottom-first) -> RGBA
};

// Tiny pictures keep each expected value readable in the table. Sources without alpha must come
// back with 255, wider samples must be reduced to 8 bits, and a 1-bit sample must become 0 or 255.
TEST(PngCodec, DecodesEveryColourTypeToRgbaBottomRowFirst) {
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    // clang-format off
    const PngFixtureCase cases[] = {
        // The file's top-left red pixel is the first pixel of the buffer's last row.
        {"rgba8.png", 2, 2, {{{0, 1}, red}, {{1, 1}, green}, {{0, 0}, blue}, {{1, 0}, {255, 255, 255, 128}}}},
        {"rgb8.png", 2, 2, {{{0, 1}, red}, {{1, 1}, green}, {{0, 0}, blue}, {{1, 0}, {255, 255, 255, 255}}}},
        {"rgba16.png", 2, 2, {{{0, 1}, red}, {{1, 1}, green}, {{0, 0}, blue}, {{1, 0}, {255, 255, 255, 128}}}},
        {"palette_trns.png", 2, 2, {{{0, 1}, red}, {{1, 1}, green}, {{0, 0}, blue}, {{1, 0}, {255, 255, 255, 128}}}},
        {"gray8.png", 2, 2, {{{0, 1}, {10, 10, 10, 255}}, {{1, 1}, {20, 20, 20, 255}}, {{0, 0}, {30, 30, 30, 255}}, {{1, 0}, {40, 40, 40, 255}}}},
        {"grayalpha8.png", 2, 2, {{{0, 1}, {10, 10, 10, 255}}, {{1, 1}, {20, 20, 20, 0}}, {{0, 0}, {30, 30, 30, 128}}, {{1, 0}, {40, 40, 40, 64}}}},
        {"gray1.png", 8, 1, {{{0, 0}, {255, 255, 255, 255}}, {{1, 0}, {0, 0, 0, 255}}, {{2, 0}, {255, 255, 255, 255}}, {{6, 0}, {0, 0, 0, 255}}, {{7, 0}, {255, 255, 255, 255}}}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto image = engine::PngCodec::Decode(ReadFixture(c.file));
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        // This has to be an ASSERT because PixelAt indexes straight into the buffer. A 2x2 picture
        // needs 2 * 2 * 4 = 16 bytes.
        ASSERT_EQ(image->rgba.size(), static_cast<size_t>(c.width * c.height * 4));
        for (const auto& [xy, expected] : c.pixels) {
            EXPECT_EQ(PixelAt(*image, xy.first, xy.second), expected)
                << "x=" << xy.first << " y=" << xy.second;
        }
    }
}

// Adam7 spreads the pixels over seven passes laid out on an 8x8 pattern. A width of 9 leaves a
// partial tile at the edge, where a mistake in the pass sizes would show.
TEST(PngCodec, InterlacedFileDecodesLikeThePlainOne) {
    const auto interlaced = engine::PngCodec::Decode(ReadFixture("rgb9_adam7.png"));
    const auto plain = engine::PngCodec::Decode(ReadFixture("rgb9_plain.png"));
    ASSERT_TRUE(interlaced && plain);
    EXPECT_EQ(interlaced->width, 9);
    EXPECT_EQ(interlaced->rgba, plain->rgba);
    EXPECT_EQ(PixelAt(*plain, 8, 0), (Rgba{160, 200, 64, 255}));  // file's bottom-right
}

TEST(PngCodec, EncodeDecodeRoundTripKeepsEveryPixel) {
    // One pixel, a small odd size and a wide picture: rows of 4, 12 and 256 bytes, with height and
    // width unequal in the last two so that swapping them cannot go unnoticed.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {3, 5}, {64, 17}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const engine::Image source = Gradient(w, h);
        const auto png = engine::PngCodec::Encode(source);
        ASSERT_TRUE(png.has_value());
        const auto back = engine::PngCodec::Decode(*png);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->width, w);
        EXPECT_EQ(back->height, h);
        EXPECT_EQ(back->rgba, source.rgba);
    }
}

TEST(PngCodec, EncodedFileIsTopRowFirst) {
    // Bottom-first buffer: row 0 blue, row 1 red. The file must start with the red row, which
    // the fixture decoder proves by putting the file's first row last again.
    engine::Image image;
    image.width = 1;
    image.height = 2;
    // The first four bytes are y = 0 (blue), the next four are y = 1 (red).
    image.rgba = {0, 0, 255, 255, 255, 0, 0, 255};
    const auto png = engine::PngCodec::Encode(image);
    ASSERT_TRUE(png.has_value());
    const auto fixtureRed = engine::PngCodec::Decode(ReadFixture("rgba8.png"));
    const auto back = engine::PngCodec::Decode(*png);
    ASSERT_TRUE(back && fixtureRed);
    // A round trip alone could not prove the row order: if neither direction flipped the rows, the
    // pixels would still match. The file on disk breaks that symmetry, since a decoder that did
    // not flip would put its red pixel at y = 0.
    EXPECT_EQ(PixelAt(*back, 0, 1), PixelAt(*fixtureRed, 0, 1));  // red on top in both
    EXPECT_EQ(PixelAt(*back, 0, 0), PixelAt(*fixtureRed, 0, 0));  // blue at the bottom
}

TEST(PngCodec, BadDataGivesAnErrorLineAndNoImage) {
    const Bytes good = ReadFixture("rgba8.png");
    Bytes badCrc = good;
    // A PNG ends with a 12-byte IEND chunk, and the chunk before it ends with a 4-byte CRC.
    // Counting 20 back from the end therefore lands 4 bytes before that CRC, in the chunk's data.
    badCrc[good.size() - 20] ^= 0x55;  // inside IDAT
    std::mt19937 rng(7);
    Bytes noise(300);
    for (auto& b : noise) {
        b = static_cast<uint8_t>(rng());
    }
    // The PNG signature is 8 bytes long, so this input passes a signature check and has to be
    // refused by the chunk parsing behind it.
    Bytes signatureThenNoise(good.begin(), good.begin() + 8);
    signatureThenNoise.insert(signatureThenNoise.end(), noise.begin(), noise.end());

    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;
    };
    std::vector<Case> cases = {
        {"empty", {}, "not a PNG"},
        {"noise", noise, "not a PNG"},
        {"signature then noise", signatureThenNoise, ""},
        {"corrupt IDAT", badCrc, ""},
        {"huge dimensions", ReadFixture("huge_dims.png"), "exceeds user limit"},
    };
    // The cuts fall at different stages: 9 is one byte into the first chunk, 20 is inside the IHDR
    // data, and 33 is exactly after IHDR (8 + 4 + 4 + 13 + 4). The source file must be at least 60
    // bytes long for the last cut.
    for (size_t cut : {9u, 20u, 33u, 45u, 60u}) {
        cases.push_back({"truncated", Bytes(good.begin(), good.begin() + cut), ""});
    }
    for (const auto& c : cases) {
        // The byte count is part of the trace because the truncated cases all share one name.
        SCOPED_TRACE(std::string(c.name) + " (" + std::to_string(c.bytes.size()) + " bytes)");
        // A new capture for each case keeps an error line from an earlier case from satisfying the
        // checks of this one.
        engine::LogCapture cap;
        EXPECT_FALSE(engine::PngCodec::Decode(c.bytes).has_value());
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, "PngCodec: Decode(): "));
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, c.message));
    }
}

TEST(PngCodec, EncodeRefusesBuffersThatDoNotMatchTheSize) {
    engine::LogCapture cap;
    // A 2x2 RGBA picture needs 16 bytes, so this buffer is one short.
    EXPECT_FALSE(engine::PngCodec::Encode(Bytes(15), 2, 2).has_value());
    // Here the buffer does match the size, as 0 * 0 * 4 = 0, so the refusal has to come from the
    // dimensions themselves.
    EXPECT_FALSE(engine::PngCodec::Encode(Bytes{}, 0, 0).has_value());
    EXPECT_EQ(cap.Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "PngCodec: Encode(): "));
}

// ---------------------------------------------------------------------------------------------
// JPEG

TEST(JpegCodec, RoundTripKeepsOrientationAndColoursWithinLossyTolerance) {
    // Four flat 16x16 quadrants, bottom-first: bottom-left blue, bottom-right white,
    // top-left red, top-right green.
    const int size = 32;
    // Indexed as [y / 16][x / 16] with row 0 at the bottom. The pixel (27, 4) falls in [0][1],
    // which is white.
    const Rgba colours[2][2] = {{{0, 0, 255, 255}, {255, 255, 255, 255}},
                                {{255, 0, 0, 255}, {0, 255, 0, 255}}};
    for (const auto format : {engine::JpegPixelFormat::RGB24, engine::JpegPixelFormat::RGBA32}) {
        const size_t channels = format == engine::JpegPixelFormat::RGB24 ? 3 : 4;
        SCOPED_TRACE(channels);
        Bytes pixels(size * size * channels);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const Rgba& c = colours[y / 16][x / 16];
                for (size_t k = 0; k < channels; ++k) {
                    pixels[(static_cast<size_t>(y) * size + x) * channels + k] =
                        k < 3 ? c[k] : 17;  // alpha must be dropped, not encoded
                }
            }
        }
        const auto jpeg = engine::JpegCodec::Encode(pixels, size, size, format);
        ASSERT_TRUE(jpeg.has_value());
        const auto image = engine::JpegCodec::Decode(*jpeg);
        ASSERT_TRUE(image.has_value());
        // Both dimensions are asserted before the samples below, since PixelAt at 27 would read
        // past the end of a smaller picture.
        ASSERT_EQ(image->width, size);
        ASSERT_EQ(image->height, size);
        // The samples lie well inside their quadrants, 11 pixels away from the nearest pixel of
        // another colour. The quadrants also line up with JPEG's 8x8 blocks, so no block mixes two
        // colours and a small tolerance is enough.
        for (const auto& [x, y] :
             std::vector<std::pair<int, int>>{{4, 4}, {27, 4}, {4, 27}, {27, 27}}) {
            const Rgba got = PixelAt(*image, x, y);
            const Rgba& want = colours[y / 16][x / 16];
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(got[k], want[k], 12) << "x=" << x << " y=" << y << " k=" << k;
            }
            // JPEG carries no alpha, so the decoder has to fill in 255. The 17 from the RGBA input
            // must not reappear here.
            EXPECT_EQ(got[3], 255);
        }
    }
}

TEST(JpegCodec, QualityChangesTheSize) {
    const engine::Image image = Gradient(64, 64);
    const auto low = engine::JpegCodec::Encode(image, 10);
    // Leaving out the quality uses the default, which must give a size strictly between those for
    // 10 and 100 on this picture.
    const auto normal = engine::JpegCodec::Encode(image);
    const auto high = engine::JpegCodec::Encode(image, 100);
    ASSERT_TRUE(low && normal && high);
    EXPECT_LT(low->size(), normal->size());
    EXPECT_LT(normal->size(), high->size());
}

TEST(JpegCodec, BadDataGivesAnErrorLineAndNoImage) {
    std::mt19937 rng(11);
    // The noise changes the low six bits of each byte. Such detail compresses badly, which makes
    // the scan data long compared with the header, so cutting the file in half lands in the scan.
    engine::Image noisy = Gradient(64, 64);
    for (auto& b : noisy.rgba) {
        b = static_cast<uint8_t>(b ^ (rng() & 0x3F));
    }
    const auto jpeg = engine::JpegCodec::Encode(noisy, 90);
    ASSERT_TRUE(jpeg.has_value());
    // The first two bytes are the start-of-image marker, so only what follows it is wrong.
    Bytes headerThenNoise(jpeg->begin(), jpeg->begin() + 2);
    for (int i = 0; i < 500; ++i) {
        headerThenNoise.push_back(static_cast<uint8_t>(rng()));
    }
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The last case still has all of its scan data and lacks only the two-byte end marker. Decode
    // must refuse even that, so filling in for a missing end and returning the picture is not
    // acceptable.
    const Case cases[] = {
        {"empty", {}},
        {"SOI then noise", headerThenNoise},
        {"cut in the header", Bytes(jpeg->begin(), jpeg->begin() + 100)},
        {"cut in the scan", Bytes(jpeg->begin(), jpeg->begin() + jpeg->size() / 2)},
        {"no end marker", Bytes(jpeg->begin(), jpeg->end() - 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture cap;
        EXPECT_FALSE(engine::JpegCodec::Decode(c.bytes).has_value());
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, "JpegCodec: Decode(): "));
    }
}

TEST(JpegCodec, EncodeRefusesBadArguments) {
    engine::LogCapture cap;
    // A 2x2 RGB24 picture needs 2 * 2 * 3 = 12 bytes, so 11 is one short.
    EXPECT_FALSE(engine::JpegCodec::Encode(Bytes(11), 2, 2, engine::JpegPixelFormat::RGB24));
    // The buffer has the right size this time, which leaves the quality of 0 as the only reason to
    // refuse.
    EXPECT_FALSE(engine::JpegCodec::Encode(Bytes(12), 2, 2, engine::JpegPixelFormat::RGB24, 0));
    EXPECT_EQ(cap.Count(engine::LogType::Error), 2u);
}

// ---------------------------------------------------------------------------------------------
// gzip

TEST(Gzip, RoundTripsIncludingEmptyInput) {
    std::mt19937 rng(3);
    Bytes random(100000);
    for (auto& b : random) {
        b = static_cast<uint8_t>(rng());
    }
    // The inputs cover nothing at all, a short text, a long run that compresses very well, and
    // random bytes that hardly compress. At level 0, the 70000-byte run also needs more than one
    // block, because a stored deflate block holds at most 65535 bytes.
    for (const Bytes& input : {Bytes{}, ToBytes("hello"), Bytes(70000, 'x'), random}) {
        SCOPED_TRACE(input.size());
        for (int level : {0, 3, 9}) {
            const auto packed = engine::Gzip::Compress(input, level);
            ASSERT_TRUE(packed.has_value());
            // A gzip member has at least 10 header bytes and 8 trailer bytes, even for empty
            // input. The ASSERT also keeps the two index reads below in range.
            ASSERT_GE(packed->size(), 18u);
            EXPECT_EQ((*packed)[0], 0x1F);
            EXPECT_EQ((*packed)[1], 0x8B);
            EXPECT_EQ(engine::Gzip::Decompress(*packed), input);
        }
    }
}

// The gzip format allows several members in one stream. A decoder that stopped at the end of the
// first member would return only "first,".
TEST(Gzip, ConcatenatedMembersInflateOneAfterAnother) {
    auto a = engine::Gzip::Compress(ToBytes("first,"), 6);
    const auto b = engine::Gzip::Compress(ToBytes("second"), 6);
    a->insert(a->end(), b->begin(), b->end());
    EXPECT_EQ(engine::Gzip::Decompress(*a), ToBytes("first,second"));
}

TEST(Gzip, BadStreamsAndBombsGiveAnErrorLineAndNone) {
    const Bytes text = ToBytes(std::string(5000, 'a') + "tail");
    const Bytes packed = *engine::Gzip::Compress(text, 6);
    Bytes corrupt = packed;
    // The trailer is 8 bytes: the CRC, then the length, 4 bytes each. Counting 6 back from the end
    // hits the third CRC byte, so the data still inflate and only the checksum comparison can
    // fail.
    corrupt[packed.size() - 6] ^= 0xFF;  // CRC in the trailer
    Bytes corruptBody = packed;
    // Index 12 lies past the ten fixed header bytes, so the header stays valid.
    corruptBody[12] ^= 0xFF;
    // 40 MB of zeros pack into about 40 KB: a bomb against the 32 MB default cap.
    const Bytes bomb = *engine::Gzip::Compress(Bytes(40u * 1024 * 1024, 0), 9);
    // Makes sure the input really is small, so that the refusal below can only be due to the size
    // of the output.
    ASSERT_LT(bomb.size(), 100u * 1024);

    struct Case {
        const char* name;
        Bytes bytes;
        // The largest output, in bytes, that Decompress may produce for this case.
        size_t cap;
        const char* message;
    };
    // The truncated case loses the whole 8-byte trailer and one byte of the body. The small cap of
    // 5000 is passed by 4 bytes, because the text is 5000 + 4 = 5004 bytes long.
    const Case cases[] = {
        {"empty", {}, engine::kDefaultInflateCap, "not a gzip stream"},
        {"plain text", ToBytes("just some text, not gzip at all"), engine::kDefaultInflateCap,
         "not a gzip stream"},
        {"truncated", Bytes(packed.begin(), packed.end() - 9), engine::kDefaultInflateCap,
         "truncated"},
        {"bad trailer CRC", corrupt, engine::kDefaultInflateCap, "corrupt"},
        {"bad body", corruptBody, engine::kDefaultInflateCap, ""},
        {"bomb", bomb, engine::kDefaultInflateCap, "larger than 33554432 bytes"},
        {"over a small cap", packed, 5000, "larger than 5000 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This cap collects log lines, while c.cap is the byte limit of the case.
        engine::LogCapture cap;
        EXPECT_FALSE(engine::Gzip::Decompress(c.bytes, c.cap).has_value());
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Gzip: Decompress(): "));
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, c.message));
    }
    // The limit is inclusive: 5004 bytes pass under a cap of 5004.
    EXPECT_EQ(engine::Gzip::Decompress(packed, text.size()), text);  // exactly at the cap
}

// ---------------------------------------------------------------------------------------------
// zip

TEST(Zip, SingleEntryRoundTripsByFirstAndByName) {
    const Bytes data = ToBytes(std::string(10000, 'z') + "end");
    for (int level : {0, 1, 9}) {
        SCOPED_TRACE(level);
        const auto archive = engine::Zip::CreateSingleEntry(data, "config.json", level, 1700000000);
        ASSERT_TRUE(archive.has_value());
        EXPECT_EQ((*archive)[0], 'P');
        EXPECT_EQ((*archive)[1], 'K');
        EXPECT_EQ(engine::Zip::ReadFirstEntry(*archive), data);
        EXPECT_EQ(engine::Zip::ReadEntry(*archive, "config.json"), data);
        // Level 0 stores the data without compressing them, so the archive cannot be smaller than
        // its input. The other levels must get 10003 bytes below 1000.
        if (level > 0) {
            EXPECT_LT(archive->size(), data.size() / 10);
        }
    }
    const auto empty = engine::Zip::CreateSingleEntry({}, "e", 6, 0);
    ASSERT_TRUE(empty.has_value());
    // An empty entry is a success: the optional holds a value and that value has no bytes, unlike
    // the empty optional that stands for an error.
    EXPECT_EQ(engine::Zip::ReadFirstEntry(*empty), Bytes{});
}

TEST(Zip, SeveralEntriesKeepTheirOrderAndFoldersAndABadOneWritesNothing) {
    const Bytes a = ToBytes("alpha");
    const Bytes b = ToBytes(std::string(5000, 'b'));
    // The name that ends in a slash is a folder and has no data. It still counts as an entry,
    // hence the 3 below.
    const std::vector<engine::ZipEntry> entries = {{"UI/", {}}, {"UI/a.txt", a}, {"b.txt", b}};
    const auto archive = engine::Zip::Create(entries, 9, 1700000000);
    ASSERT_TRUE(archive.has_value());
    std::string failure;
    const auto reader = engine::ZipReader::Open(*archive, failure);
    ASSERT_NE(reader, nullptr) << failure;
    // Asserted before the names are read, so that indexes 0 to 2 exist.
    ASSERT_EQ(reader->EntryCount(), 3u);
    EXPECT_EQ(reader->EntryName(0), "UI/");
    EXPECT_EQ(reader->EntryName(1), "UI/a.txt");
    EXPECT_EQ(reader->EntryName(2), "b.txt");
    EXPECT_EQ(engine::Zip::ReadEntry(*archive, "UI/a.txt"), a);
    EXPECT_EQ(engine::Zip::ReadEntry(*archive, "b.txt"), b);
    // The same entries give the same bytes: built content stays byte-identical.
    EXPECT_EQ(engine::Zip::Create(entries, 9, 1700000000), archive);

    engine::LogCapture cap;
    // The valid entry comes first, so refusing the second one must also give up what was already
    // added.
    const std::vector<engine::ZipEntry> unnamed = {{"ok.txt", a}, {"", b}};
    EXPECT_FALSE(engine::Zip::Create(unnamed, 9, 1700000000).has_value());
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Zip: Create(): the entry name is empty"));
}

TEST(Zip, FirstNamedEntryIsChosen) {
    EXPECT_EQ(engine::Zip::ReadFirstEntry(ReadFixture("empty_name_first.zip")),
              ToBytes("{\"id\":7}"));
    // A folder entry has a name and counts: its data are empty.
    EXPECT_EQ(engine::Zip::ReadFirstEntry(ReadFixture("folder_first.zip")), Bytes{});
    // The same archive does hold a file with data, so the empty result above shows that
    // ReadFirstEntry stops at the folder and does not search on.
    EXPECT_EQ(engine::Zip::ReadEntry(ReadFixture("folder_first.zip"), "dir/b.txt"), ToBytes("b"));
}

TEST(Zip, BadArchivesGiveAnErrorLineAndNone) {
    const Bytes good =
        *engine::Zip::CreateSingleEntry(ToBytes(std::string(3000, 'q')), "q.txt", 6, 0);
    Bytes badData = good;
    // A local file header is 30 bytes, followed by the name. With the 5 characters of "q.txt" and
    // no extra field, the data begin at 35. A longer name would move them, so this offset depends
    // on the name chosen above.
    badData[40] ^= 0xFF;  // inside the deflated data
    std::mt19937 rng(5);
    Bytes noise(400);
    for (auto& b : noise) {
        b = static_cast<uint8_t>(rng());
    }
    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;
    };
    // A zip keeps its central directory at the end, so cutting the archive in half loses the list
    // of entries. For damaged data the error must name the entry concerned.
    const Case cases[] = {
        {"empty", {}, "Zip: ReadFirstEntry(): "},
        {"noise", noise, "not a readable zip archive"},
        {"no entries", ReadFixture("no_entries.zip"), "no named entry"},
        {"truncated", Bytes(good.begin(), good.begin() + good.size() / 2),
         "Zip: ReadFirstEntry(): "},
        {"corrupt data", badData, "q.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture cap;
        EXPECT_FALSE(engine::Zip::ReadFirstEntry(c.bytes).has_value());
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, c.message));
    }
    // One capture can serve both calls below because each looks for a different text.
    engine::LogCapture cap;
    EXPECT_FALSE(engine::Zip::ReadEntry(good, "other.txt").has_value());
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "no entry \"other.txt\""));
    // The entry inflates to 3000 bytes, far above the 100 allowed here, although the archive
    // itself is intact.
    EXPECT_FALSE(engine::Zip::ReadFirstEntry(good, 100).has_value());
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "larger than 100 bytes"));
    EXPECT_FALSE(engine::Zip::CreateSingleEntry(good, "", 6, 0).has_value());
    EXPECT_FALSE(engine::Zip::CreateSingleEntry(good, "x", 10, 0).has_value());
}

// ---------------------------------------------------------------------------------------------
// MD5 and Base64

TEST(Digest, Md5MatchesKnownVectors) {
    struct Case {
        const char* input;
        const char* hex;
        const char* base64;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "1B2M2Y8AsgTpgAmY7PhCfg=="},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "kAFQmDzST7DWlj99KOF/cg=="},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6",
         "nhB9nTcrtoJr2B01QqQZ1g=="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const Bytes input = ToBytes(c.input);
        EXPECT_EQ(engine::Digest::Md5Hex(input), c.hex);
        EXPECT_EQ(engine::Digest::Md5Base64(input), c.base64);
        // A digest is 16 bytes, which is five groups of three and one byte left over. That makes
        // six groups of four characters, 24 in all, ending in "==".
        EXPECT_EQ(engine::Digest::Md5Base64(input).size(), 24u);
        const auto raw = engine::Digest::Md5(std::string_view(c.input));
        // Encoding the raw digest separately ties the two classes together: Md5Base64 has to agree
        // with Md5 followed by Base64.
        EXPECT_EQ(engine::Base64::Encode(raw), c.base64);
    }
}

TEST(Base64, EncodesAndDecodesRfcVectors) {
    // Lengths 0 to 6 go through each padding case twice. For "f", the bits 01100110 split into
    // 011001 = 25, which is Z, and 10 filled up to 100000 = 32, which is g. Two "=" complete the
    // group.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(engine::Base64::Encode(std::string_view(plain)), encoded);
        EXPECT_EQ(engine::Base64::Decode(encoded), ToBytes(plain));
    }
    // Covers zero bytes and bytes above 127, which the text vectors do not. As 256 = 85 * 3 + 1,
    // the result also ends in padding.
    Bytes all(256);
    for (int i = 0; i < 256; ++i) {
        all[i] = static_cast<uint8_t>(i);
    }
    EXPECT_EQ(engine::Base64::Decode(engine::Base64::Encode(all)), all);
}

TEST(Base64, RejectsBadInput) {
    // Decoding is strict: wrong lengths, too much or misplaced padding, whitespace, and data or
    // padding after a finished group are all refused. The last entry is four bytes long, so its
    // length is fine and only its characters, all above 127, are wrong.
    const char* bad[] = {"Zg=",
                         "Zm9",
                         "Z===",
                         "====",
                         "Zm=v",
                         "Zm9v\n",
                         " Zm9v",
                         "Zm9*",
                         "Zg==Zg==",
                         "Zm9v====",
                         "\xC3\xA9\xC3\xA9"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        engine::LogCapture cap;
        EXPECT_FALSE(engine::Base64::Decode(text).has_value());
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Base64: Decode(): "));
    }
}

// ---------------------------------------------------------------------------------------------
// Hostile input

// Flips a few bytes or cuts the data short, as a damaged download would.
Bytes Mutate(const Bytes& seed, std::mt19937& rng) {
    Bytes out = seed;
    if (out.empty()) {
        return out;
    }
    // About one call in four cuts the data. The remainder is at most size - 1, so the result is
    // always shorter and may be empty.
    if (rng() % 4 == 0) {
        out.resize(rng() % out.size());
        return out;
    }
    const int flips = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < flips; ++i) {
        // The mask is between 1 and 255, never 0, so each step changes its byte, though two steps
        // on one byte can cancel out. C++17 evaluates the right side of the assignment first,
        // which fixes the order of the two draws and keeps runs repeatable.
        out[rng() % out.size()] ^= static_cast<uint8_t>(1 + rng() % 255);
    }
    return out;
}

// Damaged input may still decode, for example when a flip only alters a pixel, so a result is not
// an error in itself. What counts is that each call returns and that anything it accepts keeps
// within its limits.
TEST(CodecMutations, DamagedFilesNeverCrashAndAcceptedResultsAreConsistent) {
    const engine::Image picture = Gradient(48, 40);
    const Bytes png = *engine::PngCodec::Encode(picture);
    const Bytes jpeg = *engine::JpegCodec::Encode(picture, 80);
    const Bytes gz = *engine::Gzip::Compress(picture.rgba, 6);
    const Bytes zip = *engine::Zip::CreateSingleEntry(picture.rgba, "p.raw", 6, 0);
    const Bytes palette = ReadFixture("palette_trns.png");
    // All the decoders draw from this one generator. Adding, removing or reordering a call in the
    // loop changes the damage that the later calls receive.
    std::mt19937 rng(1234);
    engine::LogCapture quiet;
    const auto checkImage = [](const std::optional<engine::Image>& image) {
        if (image) {
            EXPECT_GT(image->width, 0);
            EXPECT_LE(image->width, engine::kMaxImageDimension);
            EXPECT_LE(image->height, engine::kMaxImageDimension);
            // The cast widens the product before it is formed, so large dimensions cannot overflow
            // int.
            EXPECT_EQ(image->rgba.size(), static_cast<size_t>(image->width) * image->height * 4);
        }
    };
    for (int i = 0; i < 400; ++i) {
        checkImage(engine::PngCodec::Decode(Mutate(png, rng)));
        checkImage(engine::PngCodec::Decode(Mutate(palette, rng)));
        checkImage(engine::JpegCodec::Decode(Mutate(jpeg, rng)));
        // The undamaged data are 48 * 40 * 4 = 7680 bytes, so the cap of 65536 matters only when
        // damage makes the output grow.
        const auto inflated = engine::Gzip::Decompress(Mutate(gz, rng), 64 * 1024);
        if (inflated) {
            EXPECT_LE(inflated->size(), 64u * 1024);
        }
        const auto entry = engine::Zip::ReadFirstEntry(Mutate(zip, rng), 64 * 1024);
        if (entry) {
            EXPECT_LE(entry->size(), 64u * 1024);
        }
    }
}

}  // namespace
