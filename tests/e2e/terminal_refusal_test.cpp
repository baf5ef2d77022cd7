// A terminal that cannot show the editor is refused before the file is touched: one line names
// the terminal and what its entry lacks, the exit code is 1, no file is created and nothing is
// drawn. An unknown terminal type still gets the editor, taken for ANSI.
#include <gtest/gtest.h>

#include <string>

#include "e2e/editor_command.h"
#include "support/file_test_support.h"
#include "support/tmux_session.h"

namespace {

struct TRefusedTerminal {
    const char *Term;
    const char *Line;
};

TEST(TerminalRefusal, ATerminalThatCannotEditIsRefusedBeforeTheFileIsTouched) {
    for (const TRefusedTerminal &Case : {
             TRefusedTerminal{"dumb",
                              "teshcfg: DOOR.CFG: the terminal \"dumb\" cannot edit: its terminfo "
                              "entry has no cursor addressing (cup)\n"},
             TRefusedTerminal{"vt52",
                              "teshcfg: DOOR.CFG: the terminal \"vt52\" cannot edit: its cursor "
                              "addressing (terminfo cup) is not the ANSI one\n"},
         }) {
        SCOPED_TRACE(Case.Term);
        TTempDir Dir;
        TTmuxSession Session(EditorCommand(Dir.Path(), "DOOR.CFG 2>err"), {.Term = Case.Term});
        ASSERT_TRUE(Session.WaitForText("exit=")) << Session.Capture();
        EXPECT_EQ(Session.Capture(), "exit=1" + std::string(25, '\n')) << "nothing drawn";
        EXPECT_EQ(ReadFileBytes(Dir / "err"), Case.Line);
        EXPECT_EQ(Dir.Listing(), "err");
    }
}

TEST(TerminalRefusal, AnUnknownTerminalTypeGetsTheEditor) {
    TTempDir Dir;
    TTmuxSession Session(EditorCommand(Dir.Path(), "DOOR.CFG"),
                         {.Term = "teshcfg-unknown-terminal"});
    ASSERT_TRUE(Session.WaitForText("The name of your BBS")) << Session.Capture();
    Session.SendKeys({"M-s"});
    ASSERT_TRUE(Session.WaitForText("exit=0")) << Session.Capture();
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG").size(), 871u);
}

} // namespace
