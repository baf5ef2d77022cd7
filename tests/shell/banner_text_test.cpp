// The banner's tile and the shifted rows, for texts of the lengths where the rule changes.
#include "shell/banner_text.h"

#include "support/case_name.h"
#include <gtest/gtest.h>

namespace {

// Checks MakeBannerTexts, which turns a text into a row of at most 80 characters and a tile of
// whole copies, and BannerLine, which builds a given row from that tile. Expected values come from
// repeating and indexing the text or from slicing the tile. With a tile of N characters, rows 0 to
// N - 80 take 80 characters and append those skipped, later rows below N rotate the tile, and rows
// from N on return it unshifted.
std::string Repeat(std::string_view Text, std::size_t Times) {
    std::string Result;
    for (std::size_t i = 0; i < Times; ++i)
        Result.append(Text);
    return Result;
}

// The first 80 characters of a row below the tile's length: the text repeated from its
// character (Row mod length) + 1.
std::string Expected80(std::string_view Text, int Row) {
    std::string Result;
    // For the banner's 15 characters, row 14 starts at the last one and wraps to the first at x =
    // 1.
    for (std::size_t x = 0; x < 80; ++x)
        Result.push_back(Text[(static_cast<std::size_t>(Row) + x) % Text.size()]);
    return Result;
}

// Copies is the smallest count whose total length reaches 80: 27 for three characters (81), 5 for
// sixteen (80).
struct TTileCase {
    std::string Text;
    std::size_t Copies;
};

void PrintTo(const TTileCase &Case, std::ostream *Out) {
    *Out << Case.Text.size() << " characters";
}

class BannerTile : public testing::TestWithParam<TTileCase> {};

TEST_P(BannerTile, HoldsWholeCopiesAndEightyCharacterRowText) {
    const auto &[Text, Copies] = GetParam();
    const TBannerTexts Texts = MakeBannerTexts(Text);
    EXPECT_EQ(Texts.TileText, Repeat(Text, Copies));
    EXPECT_EQ(Texts.RowText, Repeat(Text, Copies).substr(0, 80));
}

TEST_P(BannerTile, EveryRowIsTheRowAboveMovedOneLeft) {
    const auto &[Text, Copies] = GetParam();
    const TBannerTexts Texts = MakeBannerTexts(Text);
    const int N = static_cast<int>(Texts.TileText.size());
    // Stops at the tile's length, since rows no longer shift from there on: for "abc", row 82
    // would show row 0's text, not row 1's.
    for (int Row = 0; Row < N; ++Row) {
        const std::string Line = BannerLine(Texts.TileText, Texts.RowText.size(), Row);
        ASSERT_GE(Line.size(), 80u) << "row " << Row;
        EXPECT_EQ(Line.substr(0, 80), Expected80(Text, Row)) << "row " << Row;
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, BannerTile,
                         testing::Values(TTileCase{"abc", 27}, TTileCase{"0123456789ABCDEF", 5},
                                         TTileCase{std::string(BannerText), 6},
                                         TTileCase{Repeat("0123456789", 8), 1}),
                         PrintedName);

// The tile of 90 and the row limits 10 and 89 below follow from this length.
TEST(BannerText, IsFifteenCharactersEndingInABlank) {
    ASSERT_EQ(BannerText.size(), 15u);
    EXPECT_EQ(BannerText.back(), ' ');
}

TEST(BannerLine, FollowsTheRowRuleForTheBanner) {
    const TBannerTexts Texts = MakeBannerTexts(BannerText);
    const std::string &Tile = Texts.TileText;
    ASSERT_EQ(Tile.size(), 90u);
    // Rows 0 to 10: characters i+1 to i+80, then characters 1 to i.
    for (int Row = 0; Row <= 10; ++Row) {
        const auto i = static_cast<std::size_t>(Row);
        // At row 10 the 80 characters end exactly at the tile's end (10 + 80 = 90); from row 11
        // fewer than 80 remain.
        EXPECT_EQ(BannerLine(Tile, 80, Row), Tile.substr(i, 80) + Tile.substr(0, i));
    }
    // Rows 11 to 89: the tile rotated left by the row number.
    for (int Row = 11; Row <= 89; ++Row) {
        const auto i = static_cast<std::size_t>(Row);
        EXPECT_EQ(BannerLine(Tile, 80, Row), Tile.substr(i) + Tile.substr(0, i));
    }
    // Row 90 and beyond: the tile unshifted.
    EXPECT_EQ(BannerLine(Tile, 80, 90), Tile);
    // The row number is not reduced modulo 90 or 15: either would give a shifted row here.
    EXPECT_EQ(BannerLine(Tile, 80, 500), Tile);
}

TEST(BannerLine, ThreeCharacterTextShiftsByOne) {
    const TBannerTexts Texts = MakeBannerTexts("xyz");
    ASSERT_EQ(Texts.TileText.size(), 81u);
    EXPECT_EQ(BannerLine(Texts.TileText, 80, 0), Texts.TileText.substr(0, 80));
    EXPECT_EQ(BannerLine(Texts.TileText, 80, 1), Texts.TileText.substr(1, 80) + "x");
}

TEST(BannerLine, EightyCharacterTextRotatesThenStaysUnshifted) {
    // The letters at the end keep the text from repeating every ten characters, which would make
    // row 79 equal to row 9.
    const std::string Text = Repeat("0123456789", 7) + "abcdefghij";
    const TBannerTexts Texts = MakeBannerTexts(Text);
    EXPECT_EQ(Texts.RowText, Text);
    EXPECT_EQ(Texts.TileText, Text);
    EXPECT_EQ(BannerLine(Texts.TileText, 80, 1), Text.substr(1) + Text.substr(0, 1));
    EXPECT_EQ(BannerLine(Texts.TileText, 80, 79), Text.substr(79) + Text.substr(0, 79));
    EXPECT_EQ(BannerLine(Texts.TileText, 80, 80), Text);
}

TEST(BannerTexts, LongerTextIsCutToEighty) {
    const std::string Text = Repeat("0123456789", 9);
    const TBannerTexts Texts = MakeBannerTexts(Text);
    EXPECT_EQ(Texts.RowText, Text.substr(0, 80));
    EXPECT_EQ(Texts.TileText, Text.substr(0, 80));
}

TEST(BannerTexts, EmptyTextGivesEmptyRows) {
    const TBannerTexts Texts = MakeBannerTexts("");
    EXPECT_TRUE(Texts.RowText.empty());
    EXPECT_TRUE(Texts.TileText.empty());
    // Row 3 is past an empty tile's length of 0, so it falls under the unshifted rule and stays
    // empty.
    EXPECT_TRUE(BannerLine(Texts.TileText, 0, 3).empty());
}

} // namespace
