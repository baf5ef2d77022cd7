#include "charset/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TCase {
    std::string Bytes;
    char32_t Code; // with Length
    std::size_t Length;
};

// Every form and the edges of each: the smallest and largest code point of each length, and the
// ill-formed neighbours just outside them.
const std::vector<TCase> Cases = {
    {"A", U'A', 1},
    {std::string(1, '\0'), 0, 1},
    {"\x7F", 0x7F, 1},
    {"\xC2\x80", 0x80, 2},
    {"\xDF\xBF", 0x7FF, 2},
    {"\xE0\xA0\x80", 0x800, 3},
    {"\xED\x9F\xBF", 0xD7FF, 3},
    {"\xEE\x80\x80", 0xE000, 3},
    {"\xEF\xBF\xBF", 0xFFFF, 3},
    {"\xF0\x90\x80\x80", 0x10000, 4},
    {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
    {"\xC3\xA9rest", 0xE9, 2}, // only the first character
    {"\x80", 0, 0},            // a stray continuation byte
    {"\xC0\x80", 0, 0},        // overlong forms
    {"\xC1\xBF", 0, 0},
    {"\xE0\x9F\xBF", 0, 0},
    {"\xF0\x8F\xBF\xBF", 0, 0},
    {"\xED\xA0\x80", 0, 0}, // surrogates
    {"\xED\xBF\xBF", 0, 0},
    {"\xF4\x90\x80\x80", 0, 0}, // beyond U+10FFFF
    {"\xF5\x80\x80\x80", 0, 0},
    {"\xFF", 0, 0},
    {"\xC3", 0, 0}, // cut short
    {"\xE2\x94", 0, 0},
};

// Broken off by another character, which the text decoder does not read.
const std::vector<TCase> BrokenOff = {{"\xC3"
                                       "A",
                                       0, 0},
                                      {"\xE2\x94\xC3\xA9", 0, 0}};

TEST(Utf8, DecodesTheFirstCharacterOfAText) {
    std::vector<TCase> All = Cases;
    All.insert(All.end(), BrokenOff.begin(), BrokenOff.end());
    for (const TCase &C : All) {
        SCOPED_TRACE(testing::PrintToString(C.Bytes));
        const TUtf8Char Got = DecodeUtf8(C.Bytes);
        EXPECT_EQ(Got.Length, C.Length);
        if (C.Length > 0) {
            EXPECT_EQ(static_cast<uint32_t>(Got.Code), static_cast<uint32_t>(C.Code));
        }
    }
}

// The stream decoder agrees with the text decoder byte by byte: a character is complete at its
// last byte and not before, and an ill-formed one never comes out.
TEST(Utf8, TheStreamDecoderFindsTheSameCharacters) {
    for (const TCase &C : Cases) {
        SCOPED_TRACE(testing::PrintToString(C.Bytes));
        TUtf8Decoder Decoder;
        std::size_t CharAt = 0;
        for (std::size_t I = 0; I < C.Bytes.size() && CharAt == 0; ++I) {
            if (Decoder.Feed(static_cast<uint8_t>(C.Bytes[I])) == TUtf8Decoder::TStep::Char)
                CharAt = I + 1;
        }
        EXPECT_EQ(CharAt, C.Length);
        if (C.Length > 0) {
            EXPECT_EQ(static_cast<uint32_t>(Decoder.Code()), static_cast<uint32_t>(C.Code));
        }
    }
}

TEST(Utf8, AStreamRecoversAfterABrokenCharacter) {
    TUtf8Decoder Decoder;
    using TStep = TUtf8Decoder::TStep;
    EXPECT_EQ(Decoder.Feed(0xE2), TStep::Pending);
    EXPECT_TRUE(Decoder.Pending());
    EXPECT_EQ(Decoder.Feed(0x94), TStep::Pending);
    // A new lead byte drops the unfinished character and starts the next one.
    EXPECT_EQ(Decoder.Feed(0xC3), TStep::Pending);
    EXPECT_EQ(Decoder.Feed(0xA9), TStep::Char);
    EXPECT_EQ(static_cast<uint32_t>(Decoder.Code()), 0xE9u);
    EXPECT_FALSE(Decoder.Pending());
    // An ill-formed end leaves the decoder ready for the next character.
    EXPECT_EQ(Decoder.Feed(0xED), TStep::Pending);
    EXPECT_EQ(Decoder.Feed(0xA0), TStep::Pending);
    EXPECT_EQ(Decoder.Feed(0x80), TStep::Invalid);
    EXPECT_EQ(Decoder.Feed(0x80), TStep::Invalid); // now a stray continuation byte
    EXPECT_EQ(Decoder.Feed('x'), TStep::Char);
    EXPECT_EQ(static_cast<uint32_t>(Decoder.Code()), static_cast<uint32_t>('x'));
    EXPECT_EQ(Decoder.Feed(0xF0), TStep::Pending);
    Decoder.Reset();
    EXPECT_FALSE(Decoder.Pending());
    EXPECT_EQ(Decoder.Feed(0x9F), TStep::Invalid);
}

TEST(Utf8, WritesWhatItReads) {
    for (const char32_t Code :
         {U'\0', U'A', char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800},
          char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
        std::string Out = "x";
        AppendUtf8(Out, Code);
        const TUtf8Char Back = DecodeUtf8(std::string_view(Out).substr(1));
        EXPECT_EQ(Back.Length, Out.size() - 1) << static_cast<uint32_t>(Code);
        EXPECT_EQ(static_cast<uint32_t>(Back.Code), static_cast<uint32_t>(Code));
    }
    std::string Out;
    AppendUtf8(Out, U'─');
    EXPECT_EQ(Out, "\xE2\x94\x80");
}

} // namespace
