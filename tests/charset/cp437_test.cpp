#include "charset/cp437.h"

#include <gtest/gtest.h>

#include <set>

TEST(Cp437, EveryByteButTheBlanksRoundTripsThroughUnicode) {
    std::set<char32_t> seen;
    for (int b = 1; b < 256; ++b) {
        const char32_t c = Cp437ToUnicode(static_cast<uint8_t>(b));
        EXPECT_TRUE(seen.insert(c).second)
            << "two bytes share U+" << std::hex << static_cast<uint32_t>(c);
        EXPECT_EQ(UnicodeToCp437(c), b) << b;
    }
    EXPECT_EQ(Cp437ToUnicode(0), U' ');
}

TEST(Cp437, GlyphsOfControlBytesAndBoxDrawing) {
    // Never a control code on the terminal: every glyph is a printable character.
    for (int b = 0; b < 256; ++b) {
        const char32_t c = Cp437ToUnicode(static_cast<uint8_t>(b));
        EXPECT_FALSE(c < 0x20 || (c >= 0x7F && c < 0xA0)) << b;
        const char a = Cp437Ascii(static_cast<uint8_t>(b));
        EXPECT_TRUE(a >= 0x20 && a < 0x7F) << b;
    }
    EXPECT_EQ(Cp437Utf8(0x01), "\u263A");
    EXPECT_EQ(Cp437Utf8(0x10), "\u25BA");
    EXPECT_EQ(Cp437Utf8(0x1B), "\u2190");
    EXPECT_EQ(Cp437Utf8(0x7F), "\u2302");
    EXPECT_EQ(Cp437Utf8(0xC9), "\u2554");
    EXPECT_EQ(Cp437Utf8(0xDB), "\u2588");
    EXPECT_EQ(Cp437Utf8(0x9B), "\u00A2"); // the C1 CSI byte shows as a cent sign
    EXPECT_EQ(Cp437Utf8('A'), "A");
    EXPECT_EQ(Cp437Ascii(0xCD), '=');
    EXPECT_EQ(Cp437Ascii(0xB3), '|');
    EXPECT_EQ(Cp437Ascii(0xDA), '+');
    EXPECT_EQ(Cp437Ascii(0x07), '*');
    EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1); // the euro sign has no byte
    EXPECT_EQ(UnicodeToCp437(U'\u03B2'), 0xE1);
}
