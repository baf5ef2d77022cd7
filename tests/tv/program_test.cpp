/*
 * Runs a whole program on a scripted driver and checks what it shows at start-up, while waiting
 * for input and after a resize. Each test builds a TTestApp first, because the checks read the
 * static TProgram::MenuBar, Desktop and StatusLine. Keys, resizes and checking actions are only
 * queued; they play in order once Run or ExecView asks for input, so a script has to end with a
 * key that closes the loop unless the test expects ScriptExhausted. T.Row and T.Attr read the
 * program's own screen, while T.Driver reads the one last flushed.
 */
#include "tv/program.h"

#include <gtest/gtest.h>

#include "program_fixture.h"
#include "support/case_name.h"
#include "support/color_mode_name.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/driver.h"
#include "tv/event.h"
#include "tv/group.h"
#include "tv/headless_driver.h"
#include "tv/objects.h"
#include "tv/static_text.h"
#include "tv/view.h"

namespace {
struct TModeCase {
    TColorMode Mode;
    uint8_t Menu, Desktop, Status;
};

// GoogleTest finds this by argument lookup when it prints a parameter. Only the mode is printed,
// since it alone tells the cases apart.
void PrintTo(const TModeCase &Case, std::ostream *Out) {
    PrintTo(Case.Mode, Out);
}

class StartUpTest : public testing::TestWithParam<TModeCase> {};

// No event is played here: the rows are read from the program's own screen, which is already drawn
// when the constructor returns.
TEST_P(StartUpTest, MenuBarDesktopAndStatusLineFillTheScreen) {
    TTestApp T({80, 25}, GetParam().Mode);
    EXPECT_EQ(TProgram::MenuBar->GetBounds(), TRect(0, 0, 80, 1));
    EXPECT_EQ(TProgram::Desktop->GetBounds(), TRect(0, 1, 80, 24));
    EXPECT_EQ(TProgram::StatusLine->GetBounds(), TRect(0, 24, 80, 25));
    EXPECT_EQ(T.Row(0), std::string(80, ' '));
    EXPECT_EQ(T.Row(12), std::string(80, '\xB0'));
    EXPECT_EQ(T.Row(24), std::string(80, ' '));
    // Both ends of a row are probed, and rows 1 and 23 are the desktop's first and last, so a bar
    // one row too tall or too short shows up.
    for (int X : {0, 79}) {
        EXPECT_EQ(T.Attr(X, 0), GetParam().Menu);
        EXPECT_EQ(T.Attr(X, 1), GetParam().Desktop);
        EXPECT_EQ(T.Attr(X, 23), GetParam().Desktop);
        EXPECT_EQ(T.Attr(X, 24), GetParam().Status);
    }
}

// In BlackWhite all three parts share 0x70, so there only the bounds and the row texts tell them
// apart.
INSTANTIATE_TEST_SUITE_P(Modes, StartUpTest,
                         testing::Values(TModeCase{TColorMode::Color, 0x70, 0x71, 0x70},
                                         TModeCase{TColorMode::BlackWhite, 0x70, 0x70, 0x70},
                                         TModeCase{TColorMode::Monochrome, 0x07, 0x70, 0x07}),
                         PrintedName);

// Three letters take three waits, and a fourth finds the script empty and throws, hence four
// flushes.
TEST(Program, FlushesOnceEachTimeItWaitsForInput) {
    TTestApp T;
    T.Driver.PushText("abc");
    EXPECT_THROW(T.App->Run(), THeadlessDriver::ScriptExhausted);
    EXPECT_EQ(T.Driver.FlushCount(), 4);
    EXPECT_EQ(T.Driver.RowText(12), std::string(80, '\xB0'));
}

TEST(Program, ResizeLaysOutAndRecentresAtEverySize) {
    TTestApp T;
    auto D = std::make_unique<TDialog>(TRect(0, 0, 30, 9), "Box");
    D->Options |= ofCentered;
    // Size and Dialog are captured by value because the action runs inside ExecView, long after
    // this call has returned. The resize is queued first so that the action sees its result.
    auto Check = [&](TPoint Size, TRect Dialog) {
        T.Driver.PushResize(Size);
        T.Driver.PushAction([&, Size, Dialog] {
            SCOPED_TRACE(testing::Message() << Size.X << "x" << Size.Y);
            EXPECT_EQ(T.Driver.Screen().Size(), Size);
            // On a screen one row high the bottom stays at 1, which gives an empty desktop and not
            // one of negative height.
            EXPECT_EQ(TProgram::Desktop->GetBounds(), TRect(0, 1, Size.X, std::max(1, Size.Y - 1)));
            EXPECT_EQ(TProgram::StatusLine->GetBounds(), TRect(0, Size.Y - 1, Size.X, Size.Y));
            EXPECT_EQ(TProgram::MenuBar->GetBounds(), TRect(0, 0, Size.X, 1));
            const auto *Box = TProgram::Desktop->Current;
            ASSERT_NE(Box, nullptr);
            EXPECT_EQ(Box->GetBounds(), Dialog);
        });
    };
    // The box's bounds are relative to the desktop, two rows shorter than the screen: (60 - 30) /
    // 2 = 15 and (13 - 9) / 2 = 2.
    Check({60, 15}, {15, 2, 45, 11});
    // A box larger than the desktop is held at 0, 0 and keeps its size, so the next larger screen
    // can centre it again.
    Check({20, 5}, {0, 0, 30, 9});
    Check({1, 1}, {0, 0, 30, 9});
    Check({80, 25}, {25, 7, 55, 16});
    Check({132, 60}, {51, 24, 81, 33});
    Check({300, 60}, {135, 24, 165, 33});
    T.Driver.PushAction([&] {
        EXPECT_EQ(T.Driver.RowText(1), std::string(300, '\xB0')) << "wider than a row buffer";
        EXPECT_EQ(T.Driver.AttrAt(299, 0), 0x70);
        EXPECT_EQ(T.Driver.AttrAt(299, 59), 0x70);
    });
    Check({132, 60}, {51, 24, 81, 33});
    // Screen rows are one more than desktop rows because of the menu bar: the box's top, 24, is
    // drawn on row 25 and its last row, 32, on row 33.
    T.Driver.PushAction([&] {
        EXPECT_EQ(T.Driver.CharAt(51, 25), 0xC9);
        EXPECT_EQ(T.Driver.CharAt(80, 25), 0xBB);
        EXPECT_EQ(T.Driver.CharAt(80, 33), 0xBC);
        EXPECT_EQ(T.Driver.AttrAt(82, 34), 0x08) << "the shadow followed";
        EXPECT_EQ(T.Driver.RowText(59), std::string(132, ' '));
        EXPECT_EQ(T.Driver.AttrAt(131, 59), 0x70);
    });
    T.Driver.PushKey(kbEsc);
    EXPECT_EQ(TProgram::Desktop->ExecView(D), cmCancel);
}
TEST(Program, TinyAndEmptyScreensNeverBreakDrawingOrKeys) {
    TTestApp T;
    auto D = std::make_unique<TDialog>(TRect(0, 0, 30, 9), "Box");
    D->Options |= ofCentered;
    D->Insert(std::make_unique<TStaticText>(TRect(2, 2, 28, 4), "Some text to wrap around"));
    D->Insert(std::make_unique<TButton>(TRect(2, 6, 12, 8), "O~K~", cmOK, bfDefault));
    // Each size gets a key and a click as well as a redraw, even where the screen has no cell at
    // 0, 0 to click on.
    for (TPoint Size : {TPoint{0, 0}, TPoint{1, 0}, TPoint{0, 1}, TPoint{2, 2}, TPoint{3, 1},
                        TPoint{1, 3}, TPoint{200, 2}}) {
        T.Driver.PushResize(Size);
        T.Driver.PushKey(kbTab);
        T.Driver.PushClick({0, 0});
    }
    // Back at full size the box must be centred and whole again: desktop row 7 is screen row 8.
    // Enter then presses the default button, which ends ExecView with cmOK.
    T.Driver.PushResize({80, 25});
    T.Driver.PushAction([&] { EXPECT_EQ(T.Driver.CharAt(25, 8), 0xC9); });
    T.Driver.PushKey(kbEnter);
    EXPECT_EQ(TProgram::Desktop->ExecView(D), cmOK);
}
} // namespace
