#include "runtime/ColorTools.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using Game::ColorTools;

TEST(ColorToolsTest, EncodesAndPacksWithHalvesToEven) {
    EXPECT_EQ(ColorTools::EncodeColor32({1, 0, 0, 1}), "FF0000FF");
    EXPECT_EQ(ColorTools::EncodeColor24({1, 0, 0, 1}), "FF0000");
    EXPECT_EQ(ColorTools::ColorToInt({0, 1, 0, 0}), 0x00FF0000u);
    // 0.5 x 255 = 127.5 rounds to the even 128; 2.5/255 x 255 = 2.5 rounds to 2.
    EXPECT_EQ(ColorTools::ChannelToByte(0.5f), 128);
    EXPECT_EQ(ColorTools::ChannelToByte(2.5f / 255.0f), 2);
    EXPECT_EQ(ColorTools::ChannelToByte(1.5f), 255) << "clamped";
    EXPECT_EQ(ColorTools::DecimalToHex32(0xABCDEF12u), "ABCDEF12");
    EXPECT_EQ(ColorTools::DecimalToHex24(0xABCDEF12u), "CDEF12");
    engine::Color c = ColorTools::IntToColor(0x336699CCu);
    EXPECT_EQ(ColorTools::ColorToInt(c), 0x336699CCu);
}

TEST(ColorToolsTest, ParsesDigitsFromAnOffset) {
    EXPECT_EQ(ColorTools::ParseColor24("00FF00"), engine::Color(0, 1, 0, 1));
    engine::Color blue = ColorTools::ParseColor32("0000FF80");
    EXPECT_EQ(blue, engine::Color(0, 0, 1, 128 / 255.0f));
    EXPECT_EQ(ColorTools::ParseColor24("#ff0000", 1), engine::Color(1, 0, 0, 1));
    engine::LogCapture cap;
    EXPECT_EQ(ColorTools::ParseColor32("FF00"), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(ColorTools::ParseColor24("FF0000", 3), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(cap.Count(engine::LogType::Error), 2u);
}

TEST(ColorToolsTest, HexDigits) {
    EXPECT_EQ(ColorTools::HexToDecimal('7'), 7);
    EXPECT_EQ(ColorTools::HexToDecimal('b'), 11);
    EXPECT_EQ(ColorTools::HexToDecimal('F'), 15);
    EXPECT_EQ(ColorTools::HexToDecimal('G'), 15);
}

}  // namespace
