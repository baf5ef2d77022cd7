// Validation: leaving an invalid field, the order of the checks on Save, and the messages.
#include "dialog_fixture.h"
#include "support/case_name.h"

namespace {

using DialogValidation = DialogFixture;

// The lower and upper bounds differ between the three range messages, so the text found on the
// screen also tells which field was refused: 2 for MaxMinutes, 0 for InactivityMinutes, 1 for
// TotalGuesses.
constexpr std::string_view RangeMax = "Value not in the range 2 to 65535";
constexpr std::string_view RangeInactivity = "Value not in the range 0 to 65535";
constexpr std::string_view RangeGuesses = "Value not in the range 1 to 255";
constexpr std::string_view BadCharacter = "Invalid character in input";

TEST_F(DialogValidation, EmptiedTimeFieldsShowTheirRangeOnLeaving) {
    Build();
    // Positions in the Tab order count from 1, the BBS name; 8 is MaxMinutes. A field added before
    // it shifts this number in each test that uses it.
    TabTo(8);
    Key(kbCtrlY);
    Key(kbTab);
    // Checks given to Then are queued among the keys and run when Run reaches them, so each sees
    // the screen as the keys before it left it.
    Then([&] {
        EXPECT_TRUE(ScreenHas(RangeMax));
        EXPECT_TRUE(ScreenHas("Error"));
    });
    Key(kbEnter);
    Then([&] {
        EXPECT_FALSE(ScreenHas(RangeMax));
        EXPECT_EQ(Focused(), Dialog->Line("MaxMinutes"));
    });
    // A valid value lets the next Tab leave the field, which brings the focus to
    // InactivityMinutes, emptied in its turn.
    Type("45");
    Key(kbTab);
    Key(kbCtrlY);
    Key(kbTab);
    Then([&] { EXPECT_TRUE(ScreenHas(RangeInactivity)); });
    Key(kbEsc); // closes the error box only
    Then([&] { EXPECT_EQ(Focused(), Dialog->Line("InactivityMinutes")); });
    Finish();
    EXPECT_EQ(Run(), cmCancel);
}

// Both fields start invalid, and each Save stops at the first refusal it meets, so one box shows
// at a time. The first Save names TotalGuesses, the second, with that mended, MaxMinutes, and the
// third ends the dialog.
TEST_F(DialogValidation, SaveReportsTheLastInsertedInvalidFieldFirst) {
    Config.MaxMinutes = "1";
    Config.TotalGuesses = "x";
    Build();
    Key(kbAltS);
    Then([&] {
        EXPECT_TRUE(ScreenHas(RangeGuesses));
        EXPECT_FALSE(ScreenHas(RangeMax));
    });
    Key(kbEnter);
    Then([&] { EXPECT_EQ(Focused(), Dialog->Line("TotalGuesses")); });
    Type("7"); // replaces the selected text
    Key(kbAltS);
    Then([&] { EXPECT_TRUE(ScreenHas(RangeMax)); });
    Key(kbEnter);
    Then([&] { EXPECT_EQ(Focused(), Dialog->Line("MaxMinutes")); });
    // Replaces the old "1" because the refused field comes back with its text selected; without
    // that the result would not be "90".
    Type("90");
    Key(kbAltS);
    EXPECT_EQ(Run(), cmOK);
    EXPECT_EQ(Dialog->Line("TotalGuesses")->Data, "7");
    EXPECT_EQ(Dialog->Line("MaxMinutes")->Data, "90");
}

TEST_F(DialogValidation, OverrideLinesAreCheckedWhileTheOverrideIsNo) {
    Config.OverrideIrqPort = "NO";
    Build();
    // Sets the text directly, before any queued key is played: typing would drop the period, and
    // the check on Save would have nothing to refuse.
    Dialog->Line("OverridePort")->SetData(std::string("3.8"));
    Key(kbAltS);
    Then([&] { EXPECT_TRUE(ScreenHas(BadCharacter)); });
    Key(kbEnter);
    Then([&] { EXPECT_EQ(Focused(), Dialog->Line("OverridePort")); });
    Finish();
    EXPECT_EQ(Run(), cmCancel);
}

TEST_F(DialogValidation, ClickOnCancelEndsWithoutCheckingTheFocusedField) {
    Config.MaxMinutes = "1";
    Build();
    TabTo(8);
    // Lands on the Cancel button by its place in the dialog, so a change of layout must be
    // followed here and in the click on Save below.
    ClickInDialog(50, 20);
    EXPECT_EQ(Run(), cmCancel);
}

// The focus is still on the BBS name when Save is clicked, so the refusal of MaxMinutes comes from
// checking the whole dialog and not just the field being left.
TEST_F(DialogValidation, ClickOnSaveReportsInsteadOfSaving) {
    Config.MaxMinutes = "1";
    Build();
    ClickInDialog(25, 20);
    Then([&] { EXPECT_TRUE(ScreenHas(RangeMax)); });
    Key(kbEnter);
    Finish();
    EXPECT_EQ(Run(), cmCancel);
}

TEST_F(DialogValidation, RefusedCharactersLeaveTheTextAsItWas) {
    Build();
    TabTo(12);
    Type("2f8g");
    Then([&] { EXPECT_EQ(Dialog->Line("OverridePort")->Data, "2f8"); });
    // The "A" is the fourth character and fits; the "9" is a legal digit but is dropped because
    // the line is full. SysopSecurity likewise stops after five.
    Type("A9");
    Then([&] { EXPECT_EQ(Dialog->Line("OverridePort")->Data, "2f8A"); });
    Key(kbTab);
    Type("1234567");
    Then([&] { EXPECT_EQ(Dialog->Line("SysopSecurity")->Data, "12345"); });
    Key(kbTab);
    Type("-9");
    Then([&] { EXPECT_EQ(Dialog->Line("TotalGuesses")->Data, "9"); });
    Finish();
    EXPECT_EQ(Run(), cmCancel);
}

// A character the file could not give back is refused however it arrives, typed or pasted.
TEST_F(DialogValidation, RefusedCharactersArePastedNoMoreThanTyped) {
    const auto Paste = [&](std::string_view Text) {
        for (const char C : Text)
            Driver.Push(TEvent::Paste(static_cast<uint8_t>(C)));
    };
    Build();
    // The semicolons are dropped and the rest joins up: "Joes" typed, then " BBS" pasted. The path
    // further down keeps its semicolon, while the file name also loses its backslash and colon.
    Type("Joe;s");
    Paste(" B;BS");
    Then([&] { EXPECT_EQ(Dialog->Line("BbsName")->Data, "Joes BBS"); });
    TabTo(4);
    Paste("c:\\a;b");
    Then([&] { EXPECT_EQ(Dialog->Line("DropFilePath")->Data, "c:\\a;b"); });
    Key(kbTab);
    Paste("my;door\\.sys1:");
    Then([&] { EXPECT_EQ(Dialog->Line("DropFileName")->Data, "mydoor.sys1"); });
    Finish();
    EXPECT_EQ(Run(), cmCancel);
}

struct TTypedCase {
    int Position;           // of the line in the Tab order
    std::string_view Shown; // what the line holds after "Ab1 .x9" is typed into it
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter.
void PrintTo(const TTypedCase &Case, std::ostream *Out) {
    *Out << "line " << Case.Position;
}

class EachLine : public DialogFixture, public testing::WithParamInterface<TTypedCase> {};

// The names and the path take any character; the six numeric lines only their digits.
TEST_P(EachLine, TakesOnlyTheCharactersOfItsSet) {
    Build();
    TabTo(GetParam().Position);
    Type("Ab1 .x9");
    Then([&] {
        // The focus can also be on a control that is no input line; the cast then gives null, and
        // the assertion leaves the lambda before Line is used.
        const auto *Line = dynamic_cast<const TInputLine *>(Focused());
        ASSERT_NE(Line, nullptr);
        EXPECT_EQ(Line->Data, GetParam().Shown);
    });
    Finish();
    EXPECT_EQ(Run(), cmCancel);
}

INSTANTIATE_TEST_SUITE_P(Lines, EachLine,
                         testing::Values(TTypedCase{1, "Ab1 .x9"}, TTypedCase{2, "Ab1 .x9"},
                                         TTypedCase{3, "Ab1 .x9"}, TTypedCase{4, "Ab1 .x9"},
                                         TTypedCase{5, "Ab1 .x9"}, TTypedCase{8, "19"},
                                         TTypedCase{9, "19"}, TTypedCase{11, "19"},
                                         TTypedCase{12, "Ab19"}, TTypedCase{13, "19"},
                                         TTypedCase{14, "19"}),
                         PrintedName);

} // namespace
