// The status line while the dialog runs: the hint of the focused control and of each Yes/No
// answer, nothing for the buttons, the error box and the "No" of the last group.
#include "app_fixture.h"
#include "shell/hint_table.h"

namespace {

// What the status line shows: the bar, a blank and the hint, or nothing at all.
std::string StatusFor(uint16_t HelpCtx) {
    const std::string_view Hint = HintText(HelpCtx);
    std::string Line;
    if (!Hint.empty())
        Line = std::string("\xB3 ") + std::string(Hint);
    Line.resize(80, ' ');
    return Line;
}

struct THintCase {
    int Position;      // in the Tab order
    uint16_t FirstCtx; // the context when the focus arrives there
    uint16_t OtherCtx; // for a group: the context after switching its answer; 0 otherwise
};

class HintLine : public AppFixture, public testing::WithParamInterface<THintCase> {};

TEST_P(HintLine, FollowsTheFocusAndTheAnswer) {
    const THintCase &Case = GetParam();
    Write(""); // an empty file: every Yes/No group but the last opens on "No"
    for (int i = 1; i < Case.Position; ++i)
        Key(kbTab);
    Then([&] { EXPECT_EQ(StatusRow(), StatusFor(Case.FirstCtx)); });
    if (Case.OtherCtx) {
        Key(kbDown);
        Then([&] { EXPECT_EQ(StatusRow(), StatusFor(Case.OtherCtx)); });
    }
    for (int i = Case.Position; i < 17; ++i)
        Key(kbTab);
    Key(kbEnter);
    RunApp();
}

INSTANTIATE_TEST_SUITE_P(
    EveryControl, HintLine,
    testing::Values(THintCase{1, 9001, 0}, THintCase{2, 9002, 0}, THintCase{3, 9003, 0},
                    THintCase{4, 9005, 0}, THintCase{5, 9006, 0}, THintCase{6, 9009, 9008},
                    THintCase{7, 9011, 9010}, THintCase{8, 9012, 0}, THintCase{9, 9013, 0},
                    THintCase{10, 9015, 9014}, THintCase{11, 9016, 0}, THintCase{12, 9017, 0},
                    THintCase{13, 9023, 0}, THintCase{14, 9018, 0}, THintCase{15, 9019, 9020},
                    THintCase{16, 0, 0}, THintCase{17, 0, 0}),
    [](const testing::TestParamInfo<THintCase> &Info) {
        return "Position" + std::to_string(Info.param.Position);
    });

using HintLineCases = AppFixture;

TEST_F(HintLineCases, OpensWithTheFirstFieldsHint) {
    Then([&] { EXPECT_EQ(StatusRow(), StatusFor(9001)); });
    Key(kbAltS);
    RunApp();
}

TEST_F(HintLineCases, ErrorBoxBlanksTheLineUntilClosed) {
    for (int i = 1; i < 8; ++i)
        Key(kbTab);
    Key(kbCtrlY);
    Key(kbTab);
    Then([&] { EXPECT_EQ(StatusRow(), StatusFor(0)); });
    Key(kbEnter);
    Then([&] { EXPECT_EQ(StatusRow(), StatusFor(9012)); });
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
        EXPECT_EQ(StatusRow(), StatusFor(9006));
    });
    Key(kbEsc);
    Key(kbAltS);
    RunApp();
}

} // namespace
