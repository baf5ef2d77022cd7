/*
 * Checks how a view gets its colours and how its drawing reaches the screen. The look test sends
 * colour numbers through a view's palette and its dialog's, and compares the results with one
 * table row per colour mode. The drawing tests put small views on the desktop of a test
 * application and read characters and attributes back from its screen. The desktop begins on
 * screen row 1, so a view's screen row is one more than its desktop row. The last test needs only
 * a draw buffer.
 */
#include "tv/view.h"

#include <gtest/gtest.h>

#include "program_fixture.h"
#include "support/case_name.h"
#include "support/color_mode_name.h"
#include "tv/dialog.h"
#include "tv/draw_buffer.h"
#include "tv/driver.h"
#include "tv/group.h"
#include "tv/objects.h"
#include "tv/program.h"

namespace {
// A view whose colour N is the dialog palette's entry N.
class TAllColours : public TView {
public:
    TAllColours() : TView({1, 1, 2, 2}) {}
    TPalette GetPalette() const override {
        // Static, so the bytes are still there after the return. The array has no closing zero, so
        // sizeof gives exactly 33 entries.
        static constexpr char P[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                     12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                     23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
        return {P, sizeof P};
    }
};

struct TLookCase {
    TColorMode Mode;
    // Dialog entries 1, 2, 3, 6 to 31 in order, as the look table gives them.
    std::vector<uint8_t> Dialog;
    // Menu is colour 1 and MenuShortcut colour 2 of both the menu bar and the status line.
    uint8_t Desktop, Menu, MenuShortcut;
};

// Calls the overload for TColorMode, not itself. The mode is all that is printed, so two rows with
// the same mode would look alike.
void PrintTo(const TLookCase &Case, std::ostream *Out) {
    PrintTo(Case.Mode, Out);
}

class LookTest : public testing::TestWithParam<TLookCase> {};

TEST_P(LookTest, DialogEntriesComeOutAsTheLookTable) {
    const TLookCase &C = GetParam();
    TTestApp T({80, 25}, C.Mode);
    auto D = std::make_unique<TDialog>(TRect(0, 0, 10, 5), "");
    // V stays good after the dialog is moved to the desktop: ownership changes hands, the objects
    // stay where they are.
    auto *V = D->Insert(std::make_unique<TAllColours>());
    TProgram::Desktop->Insert(std::move(D));
    // Entries 4, 5, 25 and 28 to 30 are left out, which leaves 25 values: Dialog[3] belongs to
    // entry 6 and Dialog[24] to entry 31.
    const std::vector<int> Entries = {1,  2,  3,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                      16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 31};
    // An ASSERT, because the loop would read past the end of a shorter row.
    ASSERT_EQ(Entries.size(), C.Dialog.size());
    for (size_t I = 0; I < Entries.size(); ++I)
        EXPECT_EQ(V->GetColor(static_cast<uint16_t>(Entries[I])), C.Dialog[I])
            << "dialog entry " << Entries[I];
    EXPECT_EQ(TProgram::Desktop->Background->GetColor(1), C.Desktop);
    // A colour pair holds one number in each byte, and so does the answer: 0x0201 asks for colour
    // 2 above colour 1, and in Color mode gives 0x7470.
    EXPECT_EQ(TProgram::MenuBar->GetColor(0x0201), C.MenuShortcut << 8 | C.Menu);
    EXPECT_EQ(TProgram::StatusLine->GetColor(0x0201), C.MenuShortcut << 8 | C.Menu);
    // Three ways to miss, one answer: 33 is in the view's palette but not in the dialog's, 34 is
    // not even in the view's, and 0 is below the first entry.
    EXPECT_EQ(V->GetColor(33), 0xCF) << "past the dialog palette";
    EXPECT_EQ(V->GetColor(34), 0xCF) << "past the view's palette";
    EXPECT_EQ(V->GetColor(0), 0xCF);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LookTest,
    testing::Values(
        TLookCase{TColorMode::Color,
                  {0x70, 0x7F, 0x7A, 0x70, 0x70, 0x7F, 0x7E, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x70,
                   0x30, 0x3F, 0x3E, 0x1F, 0x2F, 0x1A, 0x20, 0x72, 0x1A, 0x1F, 0x2F, 0x38},
                  0x71,
                  0x70,
                  0x74},
        TLookCase{TColorMode::BlackWhite,
                  {0x70, 0x7F, 0x7F, 0x70, 0x70, 0x7F, 0x7F, 0x07, 0x0F, 0x0F, 0x78, 0x0F, 0x78,
                   0x07, 0x0F, 0x0F, 0x0F, 0x70, 0x0F, 0x07, 0x70, 0x0F, 0x0F, 0x70, 0x08},
                  0x70,
                  0x70,
                  0x7F},
        TLookCase{TColorMode::Monochrome,
                  {0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x0F, 0x07, 0x07, 0x0F, 0x70, 0x0F, 0x70,
                   0x07, 0x0F, 0x0F, 0x07, 0x70, 0x07, 0x07, 0x70, 0x07, 0x07, 0x70, 0x70},
                  0x70,
                  0x07,
                  0x0F}),
    PrintedName);

// Fills itself with one character in one attribute.
class TFill : public TView {
public:
    TFill(const TRect &R, char C, uint8_t A) : TView(R), Ch(C), At(A) {}
    void Draw() override {
        ++Draws;
        TDrawBuffer B;
        // The buffer holds a single row, which WriteLine repeats over the view's whole height.
        B.MoveChar(0, static_cast<uint8_t>(Ch), At, Size.X);
        WriteLine(0, 0, Size.X, Size.Y, B);
    }
    char Ch;
    uint8_t At;
    // Lets a test tell that Draw was never called from a drawing that was merely clipped away.
    int Draws = 0;
};

TEST(ViewDrawing, WritesAreClippedToTheOwnerAndToViewsInFront) {
    TTestApp T;
    auto G = std::make_unique<TGroup>(TRect(10, 5, 20, 8)); // screen rows 6 to 8
    // 18 columns wide in a group of 10, so it sticks out 3 on the left and 5 on the right.
    auto *Back = G->Insert(std::make_unique<TFill>(TRect(-3, 0, 15, 3), 'b', 0x1E));
    G->Insert(std::make_unique<TFill>(TRect(2, 1, 4, 2), 'f', 0x4F));
    TProgram::Desktop->Insert(std::move(G));
    // Columns 8 to 21: two of background, the group's ten, two of background. The literal is split
    // because 'b' is a hex digit and would otherwise become part of the \xB0 before it.
    EXPECT_EQ(T.Row(6, 8, 14), "\xB0\xB0"
                               "bbbbbbbbbb\xB0\xB0");
    EXPECT_EQ(T.Row(7, 8, 14), "\xB0\xB0"
                               "bbffbbbbbb\xB0\xB0");
    Back->DrawView(); // redrawing the view behind leaves the one in front alone
    EXPECT_EQ(T.Row(7, 10, 10), "bbffbbbbbb");
    EXPECT_EQ(T.Attr(12, 7), 0x4F);
    EXPECT_EQ(T.Attr(11, 7), 0x1E);
}

TEST(ViewDrawing, AShadowDarkensTwoColumnsRightAndOneRowBelowOnce) {
    TTestApp T;
    auto D = std::make_unique<TDialog>(TRect(10, 4, 20, 8), "");
    auto *Dialog = TProgram::Desktop->Insert(std::move(D)); // screen columns 10-19, rows 5-8
    // A shadow changes the attribute alone; the background's character still shows through.
    auto IsShadow = [&](int X, int Y) {
        return T.Attr(X, Y) == 0x08 && T.Screen().At(X, Y).Char == 0xB0;
    };
    EXPECT_FALSE(IsShadow(20, 5)) << "the first row casts no shadow to the right";
    for (int Y = 6; Y <= 9; ++Y)
        for (int X = 20; X <= 21; ++X)
            EXPECT_TRUE(IsShadow(X, Y)) << X << "," << Y;
    // The row below starts two columns in, at 12, so column 11 stays clear.
    EXPECT_FALSE(IsShadow(11, 9));
    for (int X = 12; X <= 21; ++X)
        EXPECT_TRUE(IsShadow(X, 9)) << X;
    EXPECT_FALSE(IsShadow(22, 6));
    // Only the background is redrawn here, so its own drawing has to take account of the dialog's
    // shadow.
    TProgram::Desktop->Background->DrawView();
    EXPECT_TRUE(IsShadow(21, 9)) << "drawn again, shadowed once";
    // Removing the dialog gives back what it covered, shadow included.
    auto Taken = TProgram::Desktop->Remove(Dialog);
    for (int X = 10; X <= 21; ++X)
        EXPECT_EQ(T.Attr(X, 9), 0x71) << X;
    EXPECT_EQ(T.Row(5, 10, 10), std::string(10, '\xB0'));
}

TEST(ViewDrawing, HidingAndShowingRedrawWhatChanged) {
    TTestApp T;
    auto *F = TProgram::Desktop->Insert(std::make_unique<TFill>(TRect(0, 0, 3, 1), 'x', 0x1F));
    EXPECT_EQ(T.Row(1, 0, 4), "xxx\xB0");
    // No DrawView is called: the change of state alone has to bring the background back.
    F->SetState(sfVisible, false);
    EXPECT_EQ(T.Row(1, 0, 4), "\xB0\xB0\xB0\xB0");
    F->SetState(sfVisible, true);
    EXPECT_EQ(T.Row(1, 0, 4), "xxx\xB0");
}

TEST(ViewDrawing, AViewOutsideTheApplicationDrawsNothing) {
    TTestApp T;
    // As large as the screen but never inserted anywhere, so only the missing link to the
    // application can stop the drawing.
    TGroup Loose({0, 0, 80, 25});
    auto *F = Loose.Insert(std::make_unique<TFill>(TRect(0, 0, 3, 1), 'x', 0x1F));
    F->DrawView();
    EXPECT_EQ(F->Draws, 0);
    EXPECT_EQ(T.Row(0, 0, 3), "   ");
}

TEST(DrawBuffer, MoveCStrSwitchesColoursAtTildesAndStopsAtTheEnd) {
    TDrawBuffer B;
    // Three cells, since the tildes take none. The low byte 0x20 colours the text outside the
    // tildes and the high byte 0x2E the text between them.
    EXPECT_EQ(B.MoveCStr(1, "a~b~c", 0x2E20), 3);
    EXPECT_EQ(B[1].Attr, 0x20);
    EXPECT_EQ(B[2].Char, 'b');
    EXPECT_EQ(B[2].Attr, 0x2E);
    EXPECT_EQ(B[3].Attr, 0x20);
    EXPECT_EQ(CStrLen("O~K~"), 2);
    // Two columns are left, so the 'z' is dropped and not counted.
    EXPECT_EQ(B.MoveStr(MaxViewWidth - 2, "xyz", 0x07), 2);
    // Columns -2 and -1 are cut off; of the four cells, 0 and 1 are written.
    EXPECT_EQ(B.MoveChar(-2, 'q', 0x07, 4), 2);
}
} // namespace
