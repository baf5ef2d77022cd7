// The hint table: every help context of the dialog and the numbers without a hint.
#include "shell/hint_table.h"

#include "support/case_name.h"
#include <gtest/gtest.h>

namespace {

// One row of the table: a help context and the exact text HintText must give for it. An empty Text
// means the number has no hint.
struct THintCase {
    // Being 16 bits wide, a row can go no higher than 65535, which the last row tries.
    uint16_t HelpCtx;
    std::string_view Text;
};

// GoogleTest finds this overload by the argument's namespace, so it must stay beside THintCase; a
// failing row then reads "context 9001" instead of a dump of the struct's bytes.
void PrintTo(const THintCase &Case, std::ostream *Out) {
    *Out << "context " << Case.HelpCtx;
}

class HintTable : public testing::TestWithParam<THintCase> {};

TEST_P(HintTable, GivesTheTextOfItsContext) {
    EXPECT_EQ(HintText(GetParam().HelpCtx), GetParam().Text);
}

// Together the rows cover 9000 to 9024 except 9002, which has its own test below. Besides 0 and
// 65535, the rows without a hint are the gaps in that range and its two ends, so a text shifted to
// a neighbouring number fails.
INSTANTIATE_TEST_SUITE_P(
    Contexts, HintTable,
    testing::Values(THintCase{9001, "The name of your BBS"},
                    THintCase{9003, "The sysop's Last name (or blank if no last name used)"},
                    THintCase{9005, "The path to the drop file. Leave blank for current dir"},
                    THintCase{9006, "The name of the drop file. Hit the down arrow for list."},
                    THintCase{9007, "The list of dropfiles"},
                    THintCase{9008, "Prevent any door sounds on the sysop computer"},
                    THintCase{9009, "Echos door sounds on the sysop's computer"},
                    THintCase{9010, "Lock the baud rate. Recommended for high speed modems"},
                    THintCase{9011, "Do not lock the baud rate."},
                    THintCase{9012, "The max # of minutes a user can spend in the door."},
                    THintCase{9013,
                              "# of minutes of inactivity before closing the door (0 = NEVER)."},
                    THintCase{9014, "Override the normal IRQ and port address settings"},
                    THintCase{9015, "Use the standard IRQ and port address"},
                    THintCase{9016, "Override IRQ value to use"},
                    THintCase{9017, "Comm Port address location in 4 digit hexadecimal format."},
                    THintCase{9018, "The number of guesses allowed per day."},
                    THintCase{9019, "Should correct guesses count against total guesses?"},
                    THintCase{9023, "The security level of the SYSOP."},
                    // Numbers without a hint.
                    THintCase{0, ""}, THintCase{9000, ""}, THintCase{9004, ""}, THintCase{9020, ""},
                    THintCase{9021, ""}, THintCase{9022, ""}, THintCase{9024, ""},
                    THintCase{65535, ""}),
    PrintedName);

// Context 9002 is held to conditions, not to an exact wording, so its text may be rephrased within
// them.
TEST(HintTable, FirstNameHintIsOneShortSentenceAboutTheFirstName) {
    const std::string_view Hint = HintText(9002);
    EXPECT_FALSE(Hint.empty());
    // The longest text in the table above, that of 9013, is 63 characters too.
    EXPECT_LE(Hint.size(), 63u);
    EXPECT_NE(Hint.find("first name"), std::string_view::npos);
}

} // namespace
