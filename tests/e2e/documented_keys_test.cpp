// What README.md and teshcfg(1) tell a new user about the keys and a new file, in a real
// terminal: the keys that end most programs leave the dialog open, the one way out without
// saving leaves the new file empty, and Alt-Backspace gives a field back the text it opened with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "e2e/editor_command.h"
#include "support/door_file_text.h"
#include "support/file_test_support.h"
#include "support/tmux_session.h"

namespace {

TEST(DocumentedKeys, OnlyCancelAndExitLeavesWithoutSavingAndANewFileStaysEmpty) {
    TTempDir Dir;
    TTmuxSession Session(EditorCommand(Dir.Path(), "NEW.CFG"));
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

// The row of the screen that shows Label and its field.
std::string RowOf(const std::string &Screen, std::string_view Label) {
    const auto At = Screen.find(Label);
    if (At == std::string::npos)
        return {};
    const auto Start = Screen.rfind('\n', At) + 1; // npos + 1 is the first row
    return Screen.substr(Start, Screen.find('\n', At) - Start);
}

TEST(DocumentedKeys, AltBackspaceGivesAFieldBackTheTextItOpenedWith) {
    TTempDir Dir;
    const auto Values = [](std::string_view FirstName) {
        return DoorFileText({"Old Board", FirstName, "", "", "NO", "NO", "60", "3", "NO", "", "",
                             "255", "5", "YES"});
    };
    WriteFileBytes(Dir / "DOOR.CFG", Values("Ann"));
    TTmuxSession Session(EditorCommand(Dir.Path(), "DOOR.CFG"));
    ASSERT_TRUE(Session.WaitForText("Old Board")) << Session.Capture();

    Session.SendText("Night Owl"); // replaces the name, selected on opening
    ASSERT_TRUE(Session.WaitForText("Night Owl")) << Session.Capture();
    Session.SendKeys({"M-BSpace"});
    ASSERT_TRUE(Session.WaitForText("Old Board")) << Session.Capture();
    EXPECT_EQ(Session.Capture().find("Night Owl"), std::string::npos);

    // After the focus has left a field and come back, and in a field with a range.
    Session.SendText("Night Owl");
    Session.SendKeys({"Tab"});
    Session.SendText("Bob"); // this edit stays
    for (int I = 0; I < 6; ++I)
        Session.SendKeys({"Tab"});
    Session.SendText("90");
    ASSERT_TRUE(Session.WaitForText("The max # of minutes")) << Session.Capture(); // its hint
    EXPECT_NE(RowOf(Session.Capture(), "Maximum time").find(" 90 "), std::string::npos)
        << Session.Capture();
    Session.SendKeys({"M-BSpace"});
    ASSERT_TRUE(Session.WaitForText(" 60 ")) << Session.Capture();
    for (int I = 0; I < 7; ++I)
        Session.SendKeys({"BTab"});
    ASSERT_TRUE(Session.WaitForText("The name of your BBS")) << Session.Capture();
    EXPECT_NE(Session.Capture().find("Night Owl"), std::string::npos);
    Session.SendKeys({"M-BSpace"});
    ASSERT_TRUE(Session.WaitForText("Old Board")) << Session.Capture();

    Session.SendKeys({"M-s"});
    ASSERT_TRUE(Session.WaitForText("exit=0")) << Session.Capture();
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Values("Bob"));
}

} // namespace
