/*
 * Runs message boxes against a scripted driver and checks their layout, text wrapping, buttons and
 * the command they return. MessageBox returns only once the box is closed, so each test queues its
 * input beforehand. Screen checks go into a queued action ahead of the closing key, because the
 * box is on screen only while the call runs. Positions are screen cells, one row below the
 * desktop's own count.
 */
#include "tv/message_box.h"

#include <gtest/gtest.h>

#include "program_fixture.h"
#include "tv/event.h"
#include "tv/program.h"

namespace {
TEST(MessageBox, ErrorBoxLayoutOnAnEightyByTwentyFiveScreen) {
    TTestApp T;
    T.Driver.PushAction([&] {
        const auto &D = T.Driver;
        // 40 x 9 centred on the desktop: screen columns 20 to 59, rows 8 to 16.
        EXPECT_EQ(D.CharAt(20, 8), 0xC9);
        EXPECT_EQ(D.CharAt(59, 16), 0xBC);
        // The title with its spaces is 7 wide: 20 + (40 - 7) / 2 = 36.
        EXPECT_EQ(D.RowText(8).substr(36, 7), " Error ");
        EXPECT_EQ(D.RowText(10).substr(22, 30), " Invalid character in input   ");
        // The button takes 10 columns with its shadow, so it starts at 20 + (40 - 10) / 2 = 35.
        // The half blocks at its right and on the row below are that shadow.
        EXPECT_EQ(D.RowText(14).substr(35, 10), "   OK    \xDC");
        EXPECT_EQ(D.RowText(15).substr(35, 10), " \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF");
        EXPECT_EQ(D.AttrAt(38, 14), 0x2F) << "focused";
        // The hot key of OK is the K, at column 39, not the O.
        EXPECT_EQ(D.AttrAt(39, 14), 0x2E) << "hot key";
        EXPECT_EQ(D.AttrAt(23, 10), 0x70);
        EXPECT_EQ(D.AttrAt(60, 9), 0x08) << "shadow";
        // The shadow is shifted two columns right and one row down: below the box it starts at
        // column 22, and column 21 still has the desktop's colour.
        EXPECT_EQ(D.AttrAt(22, 17), 0x08);
        EXPECT_EQ(D.AttrAt(21, 17), 0x71);
    });
    T.Driver.PushKey(kbEnter);
    EXPECT_EQ(MessageBox("Invalid character in input", mfError | mfOKButton), cmOK);
    EXPECT_EQ(T.Row(10, 20, 40), std::string(40, '\xB0')) << "the desktop is back";
    // The box must have been taken out of the desktop again, not merely painted over.
    EXPECT_EQ(TProgram::Desktop->Subviews().size(), 1u);
}

TEST(MessageBox, LongTextWrapsWithinThirtyFiveColumnsAndFourRows) {
    TTestApp T;
    T.Driver.PushAction([&] {
        // The first line is 33 characters long; adding " and" would make 37, over the 35 columns,
        // so the break falls before that word.
        EXPECT_EQ(T.Driver.RowText(10).substr(23, 35), "Value not in the range 2 to 65535  ");
        EXPECT_EQ(T.Driver.RowText(11).substr(23, 35), "and a second sentence that runs on ");
        EXPECT_EQ(T.Driver.RowText(12).substr(23, 35), "over the edge                      ");
    });
    T.Driver.PushKey(kbEsc);
    MessageBox("Value not in the range 2 to 65535 and a second sentence that runs on over the "
               "edge",
               mfError | mfOKButton);
}

struct TCloseCase {
    const char *Name;
    TEvent Event;
    uint16_t Expected;
};

class MessageBoxCloseTest : public testing::TestWithParam<TCloseCase> {};

TEST_P(MessageBoxCloseTest, ClosesWith) {
    TTestApp T;
    T.Driver.Push(GetParam().Event);
    // A click case stores just the press; the release follows at the same cell.
    if (GetParam().Event.What == evMouseDown)
        T.Driver.Push(TEvent::MouseAt(evMouseUp, GetParam().Event.Mouse.Where, 0));
    EXPECT_EQ(MessageBox("Text", mfError | mfOKButton), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MessageBoxCloseTest,
    testing::Values(TCloseCase{"Enter", TEvent::Key(kbEnter), cmOK},
                    TCloseCase{"Space", TEvent::Key(' '), cmOK},
                    TCloseCase{"AltK", TEvent::Key(kbAltK), cmOK},
                    TCloseCase{"K", TEvent::Key('K'), cmOK},
                    TCloseCase{"LowerK", TEvent::Key('k'), cmOK},
                    TCloseCase{"Click", TEvent::MouseAt(evMouseDown, {40, 14}), cmOK},
                    TCloseCase{"Esc", TEvent::Key(kbEsc), cmCancel},
                    TCloseCase{"CloseIcon", TEvent::MouseAt(evMouseDown, {23, 8}), cmCancel}),
    [](const auto &Info) { return std::string(Info.param.Name); });

TEST(MessageBox, OtherKeysAndClicksOutsideDoNothing) {
    TTestApp T;
    T.Driver.PushKey('x');
    T.Driver.PushKey(kbTab);
    // The default box has its top left corner at (20, 8), so this click lands outside it. The box
    // has to stay open until the Enter queued last.
    T.Driver.PushClick({5, 5});
    T.Driver.PushKey(kbEnter);
    EXPECT_EQ(MessageBox("Text", mfError | mfOKButton), cmOK);
}

TEST(MessageBox, TitlesAndButtonsFollowTheOptions) {
    TTestApp T;
    T.Driver.PushAction([&] {
        EXPECT_EQ(T.Driver.RowText(8).substr(35, 9), " Confirm ");
        // Yes, No and Cancel: 34 columns centred, from column 3 of the box.
        EXPECT_EQ(T.Driver.RowText(14).substr(23, 34),
                  "   Yes   \xDC     No    \xDC   Cancel  \xDC");
    });
    // A plain n picks No although Yes comes first; no Alt is needed.
    T.Driver.PushKey('n');
    EXPECT_EQ(MessageBox("Sure?", mfConfirmation | mfYesButton | mfNoButton | mfCancelButton),
              cmNo);
}
} // namespace

namespace {
// Cancel first, Overwrite second: Enter and Esc keep the first, the cautious choice.
TEST(MessageBox, CancelComesFirstAndHoldsTheFocusBeforeOverwrite) {
    for (const uint16_t Key : {kbEnter, kbEsc}) {
        TTestApp T;
        T.Driver.PushAction([&] {
            // Two buttons of 10 columns with a gap of 2 make 22, starting at 20 + (40 - 22) / 2 =
            // 29.
            EXPECT_EQ(T.Driver.RowText(14).substr(29, 22), " Cancel  \xDC  Overwrite\xDC");
        });
        T.Driver.PushKey(Key);
        EXPECT_EQ(MessageBox("Overwrite?", mfConfirmation | mfCancelButton | mfOverwriteButton),
                  cmCancel);
    }
    TTestApp T;
    T.Driver.PushKey(kbAltO);
    // The Overwrite button answers with cmYes, so callers test for that command.
    EXPECT_EQ(MessageBox("Overwrite?", mfConfirmation | mfCancelButton | mfOverwriteButton), cmYes);
}
} // namespace

namespace {
// A box of another size keeps the plain box's margins: text from column 3 of row 2 up to two
// columns before the right frame, down to the row above the buttons, which sit on the third row
// from the bottom.
TEST(MessageBox, ASizedBoxKeepsTheMarginsOfThePlainOne) {
    TTestApp T;
    T.Driver.PushAction([&] {
        const auto &D = T.Driver;
        // 60 x 12 centred on the 80 x 23 desktop: screen columns 10 to 69, rows 6 to 17.
        EXPECT_EQ(D.CharAt(10, 6), 0xC9);
        EXPECT_EQ(D.CharAt(69, 17), 0xBC);
        EXPECT_EQ(D.RowText(6).substr(35, 9), " Confirm ");
        EXPECT_EQ(D.RowText(7).substr(11, 58), std::string(58, ' '));
        // The text is 60 - 5 = 55 columns wide, from 13 to 67; a word of exactly that length fills
        // the row without being split.
        EXPECT_EQ(D.RowText(8).substr(11, 58), "  " + std::string(55, 'a') + " ");
        EXPECT_EQ(D.RowText(9).substr(13, 2), "b ") << "the rest wraps";
        EXPECT_EQ(D.RowText(14).substr(13, 7), "row 7  ");
        EXPECT_EQ(D.RowText(15).substr(29, 22), " Cancel  \xDC  Overwrite\xDC");
        // Text rows run from 8 to 14, seven in all. The eighth would fall on the button row, so it
        // is left out rather than drawn over the buttons.
        EXPECT_EQ(D.RowText(15).find("row 8"), std::string::npos);
    });
    T.Driver.PushKey(kbEnter);
    std::string Text = std::string(55, 'a') + " b";
    // The first paragraph wraps into text rows 1 and 2, so numbering from 3 makes each line name
    // the row it lands on: "row 7" is on screen row 8 + 6 = 14.
    for (int Row = 3; Row <= 8; ++Row)
        Text += "\nrow " + std::to_string(Row);
    EXPECT_EQ(MessageBox({60, 12}, Text, mfConfirmation | mfCancelButton | mfOverwriteButton),
              cmCancel);
}
} // namespace
