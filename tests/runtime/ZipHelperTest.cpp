/*
 * Checks archive and gzip packing by round trips, by reading raw header bytes and by feeding input
 * that must be refused. Small helpers turn fixture files and literals into byte vectors, which the
 * tests hand to the static compress and decompress calls. Failure shows as an empty optional, and
 * a log capture opened before the calls checks the errors they report.
 */
#include "engine/core/Log.h"
#include "runtime/ZipHelper.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using ZipUtil::ZipHelper;

Bytes ReadFixture(const std::string& name) {
    std::ifstream in(std::string(HUEBERRY_TEST_FIXTURES_DIR) + "/codec/" + name, std::ios::binary);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function returning a value; a
    // missing fixture fails with its name and yields no bytes.
    EXPECT_TRUE(in.good()) << name;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

uint16_t Le16(const Bytes& b, size_t at) {
    // Low byte first, as zip headers store numbers: 0B 00 reads as 11, the length of
    // "config.json". The caller must make sure at + 1 is in range.
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(ZipHelper, ZipRoundTripWithNamedEntryDatedNow) {
    const Bytes data = ToBytes(R"({"rows":[1,2,3]})");
    const auto archive = ZipHelper::ZipCompress(data, "config.json", 6);
    ASSERT_TRUE(archive.has_value());
    EXPECT_EQ(ZipHelper::ZipDecompress(*archive), data);

    // The local header names the entry and carries the local time as a DOS date and time.
    ASSERT_GT(archive->size(), 30u);
    const uint16_t nameLength = Le16(*archive, 26);
    EXPECT_EQ(std::string(archive->begin() + 30, archive->begin() + 30 + nameLength),
              "config.json");
    const uint16_t dosTime = Le16(*archive, 10);
    const uint16_t dosDate = Le16(*archive, 12);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The date packs years since 1980 above bit 9, the month in bits 5-8 and the day below. For 6
    // May 2024 it is 22694: 22694 >> 9 is 44, and (22694 >> 5) & 15 is 5.
    EXPECT_EQ(1980 + (dosDate >> 9), local.tm_year + 1900);
    EXPECT_EQ((dosDate >> 5) & 15, local.tm_mon + 1);
    // Seconds are left out; the two-minute tolerance allows for the clock moving on between
    // packing and this check.
    const int headerMinutes = (dosTime >> 11) * 60 + ((dosTime >> 5) & 63);
    EXPECT_LE(std::abs(headerMinutes - (local.tm_hour * 60 + local.tm_min)), 2);
}

TEST(ZipHelper, ZipDecompressTakesTheFirstNamedEntry) {
    EXPECT_EQ(ZipHelper::ZipDecompress(ReadFixture("empty_name_first.zip")),
              ToBytes(R"({"id":7})"));
}

TEST(ZipHelper, DecompressorsGiveNoneForNullRandomAndEmptyArchives) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(42);
    Bytes random(1000);
    for (auto& b : random) {
        b = static_cast<uint8_t>(rng());
    }
    const Bytes noEntries = ReadFixture("no_entries.zip");
    engine::LogCapture cap;
    // The cast gives the null a type, so the pointer overload is the one called.
    EXPECT_FALSE(ZipHelper::ZipDecompress(static_cast<const Bytes*>(nullptr)).has_value());
    EXPECT_FALSE(ZipHelper::ZipDecompress(random).has_value());
    EXPECT_FALSE(ZipHelper::ZipDecompress(&noEntries).has_value());
    EXPECT_FALSE(ZipHelper::GZipDecompress(static_cast<const Bytes*>(nullptr)).has_value());
    EXPECT_FALSE(ZipHelper::GZipDecompress(random).has_value());
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "no named entry"));
}

TEST(ZipHelper, GzipRoundTripAtLevelThreeIncludingEmpty) {
    // Parentheses matter in the last case: they make 20000 bytes of value 7, where braces would
    // mean a two-element list.
    for (const Bytes& x : {Bytes{}, ToBytes("metadata"), Bytes(20000, 7)}) {
        SCOPED_TRACE(x.size());
        const auto packed = ZipHelper::GZipCompress(x, 3);
        ASSERT_TRUE(packed.has_value());
        EXPECT_EQ(ZipHelper::GZipDecompress(&*packed), x);
    }
}

TEST(ZipHelper, GzipStreamCompressesFromThePositionAndRewinds) {
    ZipUtil::MemoryStream in;
    in.buffer = ToBytes("skip|keep this");
    // Position 5 is just past "skip|", so only the nine bytes after it are packed. The input ends
    // at 14, its size, while the output stands at 0, ready to be read.
    in.position = 5;
    const auto out = ZipHelper::GZipCompress(in, 3);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->position, 0u);
    EXPECT_EQ(in.position, in.buffer.size());
    EXPECT_EQ(ZipHelper::GZipDecompress(out->buffer), ToBytes("keep this"));
}

TEST(ZipHelper, CompressorsRefuseABadLevel) {
    engine::LogCapture cap;
    EXPECT_FALSE(ZipHelper::GZipCompress(ToBytes("x"), 12).has_value());
    EXPECT_FALSE(ZipHelper::ZipCompress(ToBytes("x"), "x", -3).has_value());
    // Exactly one error for each refused call, the level too high and the negative one.
    EXPECT_EQ(cap.Count(engine::LogType::Error), 2u);
}

}  // namespace
