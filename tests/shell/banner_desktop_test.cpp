// The banner desktop and the hint status line drawn by a headless application.
#include <gtest/gtest.h>

#include <memory>

#include "shell/banner_background.h"
#include "shell/banner_desktop.h"
#include "shell/banner_text.h"
#include "shell/hint_status_line.h"
#include "support/case_name.h"
#include "support/color_mode_name.h"
#include "tv/headless_driver.h"
#include "tv/menu_bar.h"
#include "tv/program.h"

namespace {

// Builds headless applications at several screen sizes and color modes, then reads their screens
// back cell by cell. The two factories here and the stock menu bar go to TApplication, and the
// screen is compared right after construction, with no event loop. BannerLine supplies the
// expected desktop rows, while the menu and status rows must be blank. The last case asks a status
// line for its hints without an application.
std::unique_ptr<TDesktop> BannerDesktop(TRect R) {
    // Leaves the top row to the menu bar and the bottom row to the status line: 25 rows become 23.
    R.Grow(0, -1);
    return std::make_unique<TBannerDesktop>(R);
}

std::unique_ptr<TStatusLine> HintLine(TRect R) {
    R.A.Y = R.B.Y - 1;
    // One definition spans the help contexts 0 to 0xFFFF and has no items, so the row stays blank
    // unless there is a hint.
    return std::make_unique<THintStatusLine>(R, std::vector<TStatusDef>{{0, 0xFFFF, {}}});
}

// One byte per cell, so an index into the result is a screen column.
std::string RowOf(const TScreen &Screen, int Y) {
    std::string Row;
    for (int X = 0; X < Screen.Size().X; ++X)
        Row.push_back(static_cast<char>(Screen.At(X, Y).Char));
    return Row;
}

struct TScreenCase {
    TPoint Size;
    TColorMode Mode;
    uint8_t DesktopAttr;
};

void PrintTo(const TScreenCase &Case, std::ostream *Out) {
    *Out << Case.Size.X << "x" << Case.Size.Y << " " << testing::PrintToString(Case.Mode);
}

class BannerScreen : public testing::TestWithParam<TScreenCase> {};

TEST_P(BannerScreen, EveryDesktopRowShowsTheBannerShiftedByItsRow) {
    const auto &[Size, Mode, DesktopAttr] = GetParam();
    THeadlessDriver Driver(Size, Mode);
    TApplication App(Driver, TProgInit{&HintLine, &TProgram::InitMenuBar, &BannerDesktop});
    auto *Background = dynamic_cast<TBannerBackground *>(TProgram::Desktop->Background);
    ASSERT_NE(Background, nullptr);
    EXPECT_EQ(Background->GetBounds(), TRect(0, 0, Size.X, Size.Y - 2));
    // The tile is whole copies of the 15 characters, the fewest that reach 80: 6 * 15 = 90.
    EXPECT_EQ(Background->RowText.size(), 80u);
    EXPECT_EQ(Background->TileText.size(), 90u);

    const TScreen &Screen = App.Screen();
    for (int Y = 1; Y < Size.Y - 1; ++Y) {
        // Desktop row 0 is screen row 1, hence Y - 1. The line can be longer than 80 characters,
        // so both sides are cut.
        const std::string Line = BannerLine(Background->TileText, 80, Y - 1);
        const std::string Row = RowOf(Screen, Y);
        EXPECT_EQ(Row.substr(0, 80), Line.substr(0, 80)) << "row " << Y;
        for (int X = 0; X < Size.X; ++X)
            ASSERT_EQ(Screen.At(X, Y).Attr, DesktopAttr) << X << "," << Y;
    }
    // Rows 15 apart look alike: the text is 15 characters long.
    if (Size.Y > 17) {
        EXPECT_EQ(RowOf(Screen, 1), RowOf(Screen, 16));
    }
    EXPECT_EQ(RowOf(Screen, 0), std::string(static_cast<size_t>(Size.X), ' '));
    EXPECT_EQ(RowOf(Screen, Size.Y - 1), std::string(static_cast<size_t>(Size.X), ' '));
}

INSTANTIATE_TEST_SUITE_P(Screens, BannerScreen,
                         testing::Values(TScreenCase{{80, 25}, TColorMode::Color, 0x71},
                                         TScreenCase{{80, 43}, TColorMode::Color, 0x71},
                                         TScreenCase{{80, 50}, TColorMode::Color, 0x71},
                                         TScreenCase{{80, 25}, TColorMode::BlackWhite, 0x70},
                                         TScreenCase{{80, 25}, TColorMode::Monochrome, 0x70}),
                         PrintedName);

// Beyond column 80 every cell shows the cell one text length (15) to its left, so the bands
// run on unbroken; the first 80 columns are those of an 80-column screen.
TEST(BannerScreenWide, CellsBeyondEightyRepeatTheTextOfTheRow) {
    for (int Width : {81, 100, 132, 133, 300}) {
        THeadlessDriver Driver({Width, 100});
        TApplication App(Driver, TProgInit{&HintLine, &TProgram::InitMenuBar, &BannerDesktop});
        const TScreen &Screen = App.Screen();
        const std::string Tile = MakeBannerTexts(BannerText).TileText;
        // At 100 rows the desktop has rows 0 to 97, so the last eight are past the tile's 90 and
        // show it unshifted.
        for (int Y = 1; Y < 99; ++Y) {
            const std::string Shown = RowOf(Screen, Y);
            ASSERT_EQ(Shown.substr(0, 80), BannerLine(Tile, 80, Y - 1).substr(0, 80)) << Y;
            for (int X = 80; X < Width; ++X)
                ASSERT_EQ(Shown[static_cast<size_t>(X)], Shown[static_cast<size_t>(X - 15)])
                    << Width << " columns, " << X << "," << Y;
        }
        // Row 1 is the text shifted by one: " Tesh Door Cfg " from its "T".
        const std::string_view Expected = "Tesh Door Cfg  Tesh ";
        // Column 75 is five whole texts in, so the shifted text starts over there; at 81 columns
        // only 6 characters, "Tesh D", are left to compare.
        EXPECT_EQ(RowOf(Screen, 2).substr(75, 20),
                  Expected.substr(0, std::min<size_t>(20, static_cast<size_t>(Width - 75))));
    }
}

// Taking one row off each end turns a height of 2 into 0 and a height of 1 into -1, so the check
// allows negative sizes.
TEST(BannerScreenTiny, DesktopWithoutRowsDrawsNothing) {
    for (TPoint Size : {TPoint{80, 2}, TPoint{80, 1}, TPoint{1, 1}}) {
        THeadlessDriver Driver(Size);
        TApplication App(Driver, TProgInit{&HintLine, &TProgram::InitMenuBar, &BannerDesktop});
        EXPECT_LE(TProgram::Desktop->Size.Y, 0);
    }
}

TEST(HintStatusLine, AnswersTheHintTable) {
    THintStatusLine Line(TRect(0, 24, 80, 25), {{0, 0xFFFF, {}}});
    EXPECT_EQ(Line.Hint(9001), "The name of your BBS");
    EXPECT_EQ(Line.Hint(9020), "");
    EXPECT_EQ(Line.Hint(0), "");
}

} // namespace
