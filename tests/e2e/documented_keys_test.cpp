// What README.md and teshcfg(1) tell a new user about the keys and a new file, in a real
// terminal: the keys that end most programs leave the dialog open, and the one way out without
// saving leaves the new file empty.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/file_test_support.h"
#include "support/tmux_session.h"

namespace {

TEST(DocumentedKeys, OnlyCancelAndExitLeavesWithoutSavingAndANewFileStaysEmpty) {
    TTempDir Dir;
    TTmuxSession Session("cd '" + Dir.Path() +
                         "' && '" TESHCFG_BINARY "' NEW.CFG; echo \"exit=$?\"; sleep 30");
    ASSERT_TRUE(Session.WaitForText("The name of your BBS")) << Session.Capture();
    EXPECT_EQ(ReadFileBytes(Dir / "NEW.CFG"), ""); // created at once

    for (const char *Key : {"Escape", "C-c", "F10", "M-x", "M-F3"}) {
        Session.SendKeys({Key});
        ::usleep(150 * 1000); // Esc alone, not the start of an Alt key
    }
    // Still open, the focus where it was: Up from the first field reaches "Cancel & Exit".
    Session.SendKeys({"Tab"});
    ASSERT_TRUE(Session.WaitForText("first name")) << Session.Capture();
    Session.SendKeys({"BTab"});
    ASSERT_TRUE(Session.WaitForText("The name of your BBS")) << Session.Capture();
    Session.SendKeys({"Up"}); // the button has no hint
    ASSERT_TRUE(Session.WaitForTextGone("The name of your BBS")) << Session.Capture();
    EXPECT_NE(Session.Capture().find("Tesh Door Config"), std::string::npos);
    Session.SendKeys({"Enter"});
    EXPECT_TRUE(Session.WaitForText("exit=0")) << Session.Capture();
    EXPECT_EQ(ReadFileBytes(Dir / "NEW.CFG"), "");
}

} // namespace
