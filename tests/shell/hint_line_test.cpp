// The status line while the dialog runs: the hint of the focused control and of each Yes/No
// answer, nothing for the buttons, the error box and the "No" of the last group.
#include "app_fixture.h"
#include "support/door_file_text.h"

namespace {

// What the status line shows, written out in full: the bar, a blank and the hint padded to the
// screen's 80 columns, or 80 blanks.
std::string StatusFor(std::string_view Hint) {
    std::string Line;
    if (!Hint.empty())
        Line = std::string("\xB3 ") + std::string(Hint);
    Line.resize(80, ' ');
    return Line;
}

struct THintCase {
    int Position;           // in the Tab order
    std::string_view First; // the hint when the focus arrives there
    std::string_view Other; // for a group: the hint after switching its answer
    bool Group = false;     // a Yes/No group, whose answer the test switches
};

class HintLine : public AppFixture, public testing::WithParamInterface<THintCase> {};

TEST_P(HintLine, FollowsTheFocusAndTheAnswer) {
    const THintCase &Case = GetParam();
    // The defaults: every Yes/No group but the last opens on "No".
    Write(DefaultDoorFileText());
    for (int i = 1; i < Case.Position; ++i)
        Key(kbTab);
    Then([&] { EXPECT_EQ(StatusRow(), StatusFor(Case.First)); });
    if (Case.Group) {
        Key(kbDown);
        Then([&] { EXPECT_EQ(StatusRow(), StatusFor(Case.Other)); });
    }
    for (int i = Case.Position; i < 17; ++i)
        Key(kbTab);
    Key(kbEnter);
    RunApp();
}

INSTANTIATE_TEST_SUITE_P(
    EveryControl, HintLine,
    testing::Values(THintCase{1, "The name of your BBS", ""},
                    THintCase{2, "Type the sysop's first name.", ""},
                    THintCase{3, "The sysop's Last name (or blank if no last name used)", ""},
                    THintCase{4, "The path to the drop file. Leave blank for current dir", ""},
                    THintCase{5, "The name of the drop file. Hit the down arrow for list.", ""},
                    THintCase{6, "Echos door sounds on the sysop's computer",
                              "Prevent any door sounds on the sysop computer", true},
                    THintCase{7, "Do not lock the baud rate.",
                              "Lock the baud rate. Recommended for high speed modems", true},
                    THintCase{8, "The max # of minutes a user can spend in the door.", ""},
                    THintCase{9, "# of minutes of inactivity before closing the door (0 = NEVER).",
                              ""},
                    THintCase{10, "Use the standard IRQ and port address",
                              "Override the normal IRQ and port address settings", true},
                    // The override is No: Save drops what the IRQ and port lines hold.
                    THintCase{11, "Not saved while Override IRQ/Port Address? is No", ""},
                    THintCase{12, "Not saved while Override IRQ/Port Address? is No", ""},
                    THintCase{13, "The security level of the SYSOP.", ""},
                    THintCase{14, "The number of guesses allowed per day.", ""},
                    // The last group opens on "Yes"; its "No" has no hint.
                    THintCase{15, "Should correct guesses count against total guesses?", "", true},
                    THintCase{16, "", ""}, THintCase{17, "", ""}),
    [](const testing::TestParamInfo<THintCase> &Info) {
        return "Position" + std::to_string(Info.param.Position);
    });

using HintLineCases = AppFixture;

TEST_F(HintLineCases, OpensWithTheFirstFieldsHint) {
    Then([&] { EXPECT_EQ(StatusRow(), StatusFor("The name of your BBS")); });
    Key(kbAltS);
    RunApp();
}

TEST_F(HintLineCases, ErrorBoxBlanksTheLineUntilClosed) {
    for (int i = 1; i < 8; ++i)
        Key(kbTab);
    Key(kbCtrlY);
    Key(kbTab);
    Then([&] { EXPECT_EQ(StatusRow(), StatusFor("")); });
    Key(kbEnter);
    Then([&] {
        EXPECT_EQ(StatusRow(), StatusFor("The max # of minutes a user can spend in the door."));
    });
    Type("60");
    Key(kbAltS);
    RunApp();
}

TEST_F(HintLineCases, DropFileListKeepsTheNameLinesHint) {
    for (int i = 1; i < 5; ++i)
        Key(kbTab);
    Key(kbDown);
    Then([&] {
        EXPECT_TRUE(ScreenHas("AUNTIE.SYS"));
        EXPECT_EQ(StatusRow(),
                  StatusFor("The name of the drop file. Hit the down arrow for list."));
    });
    Key(kbEsc);
    Key(kbAltS);
    RunApp();
}

} // namespace
