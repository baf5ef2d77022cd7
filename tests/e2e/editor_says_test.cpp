// The real editor in tmux says what it does: the override's lines say when Save drops them, Total
// Guesses takes only what the door reads as typed, and a stock terminal shows the whole dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "e2e/editor_command.h"
#include "support/door_file_text.h"
#include "support/file_test_support.h"
#include "support/tmux_session.h"
#include "support/wait_until.h"

namespace {

constexpr std::string_view NotSaved = "Not saved while Override IRQ/Port Address? is No";

std::string Board(std::string_view Override) {
    return DoorFileText(
        {"Board", "", "", "", "NO", "NO", "60", "3", Override, "", "", "255", "5", "YES"});
}

class EditorSays : public testing::Test {
protected:
    // Starts teshcfg DOOR.CFG in a terminal of Options' size and waits for the dialog.
    [[nodiscard]] bool Start(TTmuxOptions Options = {}) {
        Session = std::make_unique<TTmuxSession>(EditorCommand(Dir.Path(), "DOOR.CFG"), Options);
        return Session->WaitForText("Tesh Door Config");
    }
    // The screen's last row: the hint line.
    std::string HintRow() const {
        auto Screen = Session->Capture();
        while (!Screen.empty() && Screen.back() == '\n')
            Screen.pop_back();
        return Screen.substr(Screen.rfind('\n') + 1);
    }

    // The first row (from 0) that holds Text, or -1.
    int RowOf(std::string_view Text) const {
        const auto Screen = Session->Capture();
        int Row = 0;
        for (std::size_t Start = 0; Start < Screen.size(); ++Row) {
            const auto End = std::min(Screen.find('\n', Start), Screen.size());
            if (Screen.substr(Start, End - Start).find(Text) != std::string::npos)
                return Row;
            Start = End + 1;
        }
        return -1;
    }

    TTempDir Dir;
    std::string File = Dir / "DOOR.CFG";
    std::unique_ptr<TTmuxSession> Session;
};

// Tab from "BBS Name" to the IRQ line is ten steps, the port line one more.
TEST_F(EditorSays, TheOverridesLinesSayWhenSaveDropsThem) {
    const struct {
        const char *Override;
        int Tabs;
        std::string_view Hint;
    } Cases[] = {
        {"NO", 10, NotSaved},
        {"NO", 11, NotSaved},
        {"YES", 10, "Override IRQ value to use"},
        {"YES", 11, "Comm Port address location in 4 digit hexadecimal format."},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(std::string(Case.Override) + ", " + std::to_string(Case.Tabs) + " tabs");
        WriteFileBytes(File, Board(Case.Override));
        ASSERT_TRUE(Start()) << Session->Capture();
        Session->SendKeys(std::vector<std::string>(static_cast<std::size_t>(Case.Tabs), "Tab"));
        ASSERT_TRUE(Session->WaitForText(Case.Hint)) << Session->Capture();
        EXPECT_NE(HintRow().find(Case.Hint), std::string::npos) << HintRow();
    }
}

// Choosing No on the override makes the lines say so at once, and Yes takes it back.
TEST_F(EditorSays, TheHintFollowsTheOverrideChoice) {
    WriteFileBytes(File, Board("YES"));
    ASSERT_TRUE(Start()) << Session->Capture();
    Session->SendKeys(std::vector<std::string>(9, "Tab"));
    Session->SendKeys({"Right", "Tab"}); // No, then the IRQ line
    ASSERT_TRUE(Session->WaitForText(NotSaved)) << Session->Capture();
    Session->SendKeys({"BTab", "Left", "Tab"}); // back to Yes
    ASSERT_TRUE(Session->WaitForText("Override IRQ value to use")) << Session->Capture();
    EXPECT_EQ(Session->Capture().find(NotSaved), std::string::npos) << Session->Capture();
}

// The dialog is 23 rows and the desktop two fewer than the terminal: a terminal shorter than 25
// rows drops the blank rows above "BBS Name" first, then the one above "Path to drop file",
// then the one above the buttons, so that the frame's bottom stays in sight.
TEST_F(EditorSays, StockTerminalSizesShowTheWholeDialog) {
    const struct {
        int Height, BbsName, DropPath, Buttons, Bottom;
    } Cases[] = {
        {25, 4, 8, 21, 23}, // as it always was
        {24, 3, 7, 20, 22}, // a stock terminal
        {23, 2, 6, 19, 21}, // tmux inside one
        {22, 2, 5, 18, 20}, {21, 2, 5, 17, 19},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE("80 x " + std::to_string(Case.Height));
        WriteFileBytes(File, Board("NO"));
        ASSERT_TRUE(Start({.Width = 80, .Height = Case.Height})) << Session->Capture();
        ASSERT_TRUE(Session->WaitForText("Cancel & Exit")) << Session->Capture();
        EXPECT_EQ(RowOf("Tesh Door Config"), 1) << Session->Capture();
        EXPECT_EQ(RowOf("BBS Name"), Case.BbsName) << Session->Capture();
        EXPECT_EQ(RowOf("Path to drop file"), Case.DropPath) << Session->Capture();
        EXPECT_EQ(RowOf("Save & Exit"), Case.Buttons) << Session->Capture();
        EXPECT_EQ(RowOf("\u255a"), Case.Bottom) << Session->Capture();
    }
}

// Grown to 80 x 25, the dialog takes its blank rows back and is the whole dialog again.
TEST_F(EditorSays, AGrowingTerminalGivesTheBlankRowsBack) {
    WriteFileBytes(File, Board("NO"));
    ASSERT_TRUE(Start({.Width = 80, .Height = 23})) << Session->Capture();
    ASSERT_EQ(RowOf("BBS Name"), 2) << Session->Capture();
    Session->Resize(80, 25);
    ASSERT_TRUE(Session->WaitForText("\u255a")) << Session->Capture();
    WaitUntil([&] { return RowOf("BBS Name") == 4; }, 1000);
    EXPECT_EQ(RowOf("BBS Name"), 4) << Session->Capture();
    EXPECT_EQ(RowOf("Save & Exit"), 21) << Session->Capture();
    EXPECT_EQ(RowOf("\u255a"), 23) << Session->Capture();
}

// Total Guesses takes what the door reads as typed, 1 to 255, with the range box; a time of twelve
// digits or more, which loading would read as another number, is refused the same way. Tab from
// "BBS Name" reaches "Maximum time" in seven steps and "Total Guesses:" in thirteen.
TEST_F(EditorSays, NumbersTheDoorWouldReadAsOthersAreRefused) {
    const struct {
        int Tabs;
        const char *Typed;
        std::string_view Box; // empty: taken, the focus moves on
    } Cases[] = {
        {13, "0", "Value not in the range 1 to 255"},
        {13, "256", "Value not in the range 1 to 255"},
        {13, "999", "Value not in the range 1 to 255"},
        {13, "255", ""},
        {13, "1", ""},
        {7, "000000000090", "Value not in the range 2 to 65535"},
        {7, "00000000090", ""},
        {8, "000000000000", "Value not in the range 0 to 65535"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Typed);
        WriteFileBytes(File, Board("NO"));
        ASSERT_TRUE(Start()) << Session->Capture();
        Session->SendKeys(std::vector<std::string>(static_cast<std::size_t>(Case.Tabs), "Tab"));
        Session->SendText(Case.Typed);
        ASSERT_TRUE(Session->WaitForText(Case.Typed)) << Session->Capture();
        Session->SendKeys({"Tab"});
        if (Case.Box.empty()) {
            Session->SendKeys({"M-s"});
            ASSERT_TRUE(Session->WaitForText("exit=0")) << Session->Capture();
            EXPECT_NE(ReadFileBytes(File).find(std::string("\r\n") + Case.Typed + " "),
                      std::string::npos);
        } else {
            ASSERT_TRUE(Session->WaitForText(Case.Box)) << Session->Capture();
            EXPECT_EQ(ReadFileBytes(File), Board("NO"));
        }
    }
}

// What loading changed is on the first screen, in a box that Enter closes, before any edit; a
// file whose loading changes only letter case opens straight into the dialog.
TEST_F(EditorSays, WhatLoadingChangedIsShownFirst) {
    // An IRQ while the override is NO.
    const std::string Override = DoorFileText(
        {"Board", "", "", "", "NO", "NO", "60", "3", "NO", "5", "", "255", "5", "YES"});
    std::string LowerCase = Board("NO");
    LowerCase.replace(LowerCase.find("YES"), 3, "yes");
    const struct {
        const char *Name;
        std::string Bytes;
        std::string_view Row; // empty: no box
    } Cases[] = {
        {"out of range",
         FileOf({"Board", "", "", "", "NO", "NO", "70000", "3", "NO", "", "", "255", "5", "YES"}),
         "Maximum time: 70000 -> 65535"},
        {"thrown away", Override, "Override IRQ #: 5 -> (empty)"},
        {"empty", "", "Line 1: the file is empty"},
        {"letter case only", LowerCase, ""},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        WriteFileBytes(File, Case.Bytes);
        ASSERT_TRUE(Start()) << Session->Capture();
        if (Case.Row.empty()) {
            ASSERT_TRUE(Session->WaitForText("The name of your BBS")) << Session->Capture();
            EXPECT_EQ(Session->Capture().find("Warning"), std::string::npos) << Session->Capture();
        } else {
            ASSERT_TRUE(Session->WaitForText(Case.Row)) << Session->Capture();
            EXPECT_NE(Session->Capture().find("Warning"), std::string::npos);
            Session->SendKeys({"Enter"});
            ASSERT_TRUE(Session->WaitForTextGone(Case.Row)) << Session->Capture();
            EXPECT_NE(HintRow().find("The name of your BBS"), std::string::npos) << HintRow();
        }
        Session->SendKeys({"BTab", "Enter"}); // Cancel & Exit
        ASSERT_TRUE(Session->WaitForText("exit=0")) << Session->Capture();
        EXPECT_EQ(ReadFileBytes(File), Case.Bytes);
    }
}

} // namespace
