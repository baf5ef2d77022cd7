// Keyboard navigation: the focus order with wrap-around and what each key does for each kind
// of control.
#include "dialog_fixture.h"

namespace {

using DialogKeys = DialogFixture;

// Positions count from 1, as TabTo expects; an index into TabOrder is one less.
constexpr int SaveButton = 16;
constexpr int CancelButton = 17;

TEST_F(DialogKeys, TabVisitsEveryControlInOrderAndWraps) {
    Build();
    const std::vector<TView *> Order = TabOrder();
    ASSERT_EQ(Order.size(), 17u);
    EXPECT_EQ(Order[0], Dialog->Line("BbsName"));
    EXPECT_EQ(Order[5], Dialog->Buttons("QuietLocally"));
    EXPECT_EQ(Order[14], Dialog->Buttons("CountCorrectGuesses"));

    std::vector<TView *> Visited;
    auto Record = [&] { Visited.push_back(Focused()); };
    // Recording once before the first key makes Visited[0] the starting focus, so the total is 1 +
    // 17 + 17 = 35.
    Then(Record);
    for (int i = 0; i < 17; ++i) {
        Key(kbTab);
        Then(Record);
    }
    for (int i = 0; i < 17; ++i) {
        Key(kbShiftTab);
        Then(Record);
    }
    Finish();
    Run();
    ASSERT_EQ(Visited.size(), 35u);
    // The bound includes 17 to check the wrap: the 17th Tab has to land on Order[0] again.
    for (size_t i = 0; i <= 17; ++i)
        EXPECT_EQ(Visited[i], Order[i % 17]) << "after " << i << " Tab presses";
    // Shift-Tab starts from the first control, where the Tabs ended. One press gives (17 - 1) % 17
    // = 16, the Cancel button, and the 17th gives 0, the first control again.
    for (size_t i = 1; i <= 17; ++i)
        EXPECT_EQ(Visited[17 + i], Order[(17 - i) % 17]) << "after " << i << " Shift-Tab presses";
}

// What a key does with the focus at a position of the Tab order.
struct TKeyCase {
    std::string_view Name;
    // Counts from 1 in Tab order, as does FocusAfter.
    int Position;
    uint16_t KeyCode; // 0: Text is typed instead
    std::string_view Text;
    uint16_t EndsWith;          // the command that ends the dialog, or 0 when it stays open
    // Rows whose key ends the dialog put 0 here, since the step that reads it is not reached.
    int FocusAfter;             // when it stays open
    // 0 is Yes and 1 is No; rows for other kinds of control leave it unread.
    uint16_t ChoiceAfter;       // for a Yes/No group, the value after the key
    std::string_view LineAfter; // for an input line, its text after the key
};

class DialogKeyTable : public DialogFixture, public testing::WithParamInterface<TKeyCase> {};

TEST_P(DialogKeyTable, KeyActsAsTheDialogExpects) {
    const TKeyCase &Case = GetParam();
    Config.SysopFirstName = "Ann";
    Config.QuietLocally = "NO";
    Build();
    // The pointers are collected before the run so that the queued steps can compare the focus
    // with them.
    const std::vector<TView *> Order = TabOrder();
    TView *Start = Order[static_cast<size_t>(Case.Position - 1)];

    TabTo(Case.Position);
    // A failed ASSERT leaves only this queued step, not the test; the keys queued after it are
    // still played.
    Then([&] { ASSERT_EQ(Focused(), Start); });
    if (Case.KeyCode)
        Key(Case.KeyCode);
    else
        Type(Case.Text);
    // The step below is queued behind the key and sets the flag only if the dialog is still
    // running by then. This tells a key that cancels from the Finish command, which ends the
    // dialog with the same cmCancel.
    bool StayedOpen = false;
    Then([&] {
        StayedOpen = true;
        EXPECT_EQ(Focused(), Order[static_cast<size_t>(Case.FocusAfter - 1)]);
        // The kind of the starting control picks the value to compare. A button matches neither
        // cast, so for it only the focus is checked.
        if (auto *Buttons = dynamic_cast<TNavRadioButtons *>(Start)) {
            EXPECT_EQ(Buttons->Value, Case.ChoiceAfter);
        }
        if (auto *Line = dynamic_cast<TNavInputLine *>(Start)) {
            EXPECT_EQ(Line->Data, Case.LineAfter);
        }
    });
    // Without this the run would not end for keys that leave the dialog open.
    Finish();
    const uint16_t Result = Run();
    if (Case.EndsWith) {
        EXPECT_FALSE(StayedOpen);
        EXPECT_EQ(Result, Case.EndsWith);
    } else {
        EXPECT_TRUE(StayedOpen);
    }
}

// Position 2 is an input line holding "Ann", 6 the "Quiet locally?" group on "No", 16 and 17
// the buttons.
INSTANTIATE_TEST_SUITE_P(
    KeyTable, DialogKeyTable,
    testing::Values(
        TKeyCase{"LineTab", 2, kbTab, "", 0, 3, 0, "Ann"},
        TKeyCase{"LineShiftTab", 2, kbShiftTab, "", 0, 1, 0, "Ann"},
        TKeyCase{"LineEnter", 2, kbEnter, "", 0, 3, 0, "Ann"},
        TKeyCase{"LineUp", 2, kbUp, "", 0, 1, 0, "Ann"},
        TKeyCase{"FirstLineUpWraps", 1, kbUp, "", 0, CancelButton, 0, ""},
        TKeyCase{"LineDown", 2, kbDown, "", 0, 2, 0, "Ann"},
        TKeyCase{"LineEsc", 2, kbEsc, "", 0, 2, 0, "Ann"},
        TKeyCase{"LineAltF3", 2, kbAltF3, "", 0, 2, 0, "Ann"},
        TKeyCase{"LineAltS", 2, kbAltS, "", cmOK, 0, 0, ""},
        // The text is selected when the line takes the focus, so a typed key replaces it.
        TKeyCase{"LineS", 2, 0, "S", 0, 2, 0, "S"}, TKeyCase{"LineLowerS", 2, 0, "s", 0, 2, 0, "s"},
        TKeyCase{"LineSpace", 2, 0, " ", 0, 2, 0, " "},
        TKeyCase{"GroupTab", 6, kbTab, "", 0, 7, 1, ""},
        TKeyCase{"GroupEnter", 6, kbEnter, "", 0, 7, 1, ""},
        TKeyCase{"GroupUp", 6, kbUp, "", 0, 6, 0, ""},
        TKeyCase{"GroupDown", 6, kbDown, "", 0, 6, 0, ""},
        TKeyCase{"GroupLeft", 6, kbLeft, "", 0, 6, 0, ""},
        TKeyCase{"GroupRight", 6, kbRight, "", 0, 6, 0, ""},
        TKeyCase{"GroupSpace", 6, 0, " ", 0, 6, 1, ""},
        TKeyCase{"GroupEsc", 6, kbEsc, "", 0, 6, 1, ""},
        TKeyCase{"GroupAltF3", 6, kbAltF3, "", 0, 6, 1, ""},
        TKeyCase{"GroupAltS", 6, kbAltS, "", cmOK, 0, 0, ""},
        TKeyCase{"GroupS", 6, 0, "S", cmOK, 0, 0, ""},
        TKeyCase{"GroupLowerS", 6, 0, "s", cmOK, 0, 0, ""},
        TKeyCase{"LastGroupEnter", 15, kbEnter, "", 0, SaveButton, 0, ""},
        TKeyCase{"SaveEnter", SaveButton, kbEnter, "", cmOK, 0, 0, ""},
        TKeyCase{"SaveSpace", SaveButton, 0, " ", cmOK, 0, 0, ""},
        TKeyCase{"SaveUp", SaveButton, kbUp, "", 0, SaveButton, 0, ""},
        TKeyCase{"SaveDown", SaveButton, kbDown, "", 0, SaveButton, 0, ""},
        TKeyCase{"SaveEsc", SaveButton, kbEsc, "", 0, SaveButton, 0, ""},
        TKeyCase{"CancelEnter", CancelButton, kbEnter, "", cmCancel, 0, 0, ""},
        TKeyCase{"CancelSpace", CancelButton, 0, " ", cmCancel, 0, 0, ""},
        TKeyCase{"CancelTabWraps", CancelButton, kbTab, "", 0, 1, 0, ""},
        TKeyCase{"CancelUp", CancelButton, kbUp, "", 0, CancelButton, 0, ""},
        TKeyCase{"CancelEsc", CancelButton, kbEsc, "", 0, CancelButton, 0, ""},
        TKeyCase{"CancelAltF3", CancelButton, kbAltF3, "", 0, CancelButton, 0, ""},
        TKeyCase{"CancelAltS", CancelButton, kbAltS, "", cmOK, 0, 0, ""},
        TKeyCase{"CancelS", CancelButton, 0, "S", cmOK, 0, 0, ""}),
    [](const testing::TestParamInfo<TKeyCase> &Info) { return std::string(Info.param.Name); });

TEST_F(DialogKeys, EnterThroughEveryFieldReachesSaveAndSaves) {
    Config.BbsName = "Night Owl";
    Build();
    // Fifteen Enters lead from position 1 to 16. This also needs every validated line to accept
    // its default, because a refused value would hold the focus.
    for (int i = 1; i < SaveButton; ++i)
        Key(kbEnter);
    // The focus is checked before the last Enter, which presses Save and ends the run.
    Then([&] { EXPECT_EQ(Focused(), TabOrder()[SaveButton - 1]); });
    Key(kbEnter);
    EXPECT_EQ(Run(), cmOK);
}

// A group that held the focus before must not turn the Enter meant for a button into Tab.
TEST_F(DialogKeys, EnterOnButtonAfterAGroupPressesIt) {
    Build();
    // The last Yes/No group; one Tab leads to Save and the next to Cancel.
    TabTo(15);
    Key(kbTab);
    Key(kbTab); // Cancel
    Key(kbEnter);
    EXPECT_EQ(Run(), cmCancel);
}

TEST_F(DialogKeys, EscAndAltF3LeaveEveryFieldAsItWas) {
    Config.BbsName = "Night Owl";
    Config.MaxMinutes = "60";
    Build();
    // One round for each stop in the Tab order. Both keys are tried before Tab moves on, and the
    // 17th Tab wraps, which is why the focus is expected on the first line again.
    for (int i = 0; i < 17; ++i) {
        Key(kbEsc);
        Key(kbAltF3);
        Key(kbTab);
    }
    Then([&] {
        EXPECT_EQ(Dialog->Line("BbsName")->Data, "Night Owl");
        EXPECT_EQ(Dialog->Line("MaxMinutes")->Data, "60");
        EXPECT_EQ(Focused(), Dialog->Line("BbsName"));
    });
    Finish();
    EXPECT_EQ(Run(), cmCancel);
}

TEST_F(DialogKeys, InvalidLineKeepsTheFocusOnEnter) {
    // One below the lowest accepted value of 2, so the line opens with an invalid text and refuses
    // to let go.
    Config.MaxMinutes = "1";
    Build();
    // Position 8 is the maximum time line.
    TabTo(8);
    Key(kbEnter);
    Then([&] { EXPECT_TRUE(ScreenHas("Value not in the range 2 to 65535")); });
    // The box takes the keys while it is open, so it has to be closed before the focus in the
    // dialog can be checked.
    Key(kbEnter); // closes the error box
    Then([&] { EXPECT_EQ(Focused(), Dialog->Line("MaxMinutes")); });
    Finish();
    EXPECT_EQ(Run(), cmCancel);
}

TEST_F(DialogKeys, PlainSInAValidatedLineIsRefusedThere) {
    Build();
    // Position 13 accepts digits only. In a Yes/No group or on a button the same letter saves, but
    // here the line gets it first and refuses it. Its selected "255" must survive as well,
    // although an accepted key would have replaced it.
    TabTo(13);
    Type("S");
    Then([&] { EXPECT_EQ(Dialog->Line("SysopSecurity")->Data, "255"); });
    Finish();
    EXPECT_EQ(Run(), cmCancel);
}

} // namespace
