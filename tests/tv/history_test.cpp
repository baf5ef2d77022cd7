// The history view beside an input line and its pop-up list.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/case_name.h"
#include "tv/button.h"
#include "tv/event.h"
#include "tv/history.h"
#include "tv/history_list.h"
#include "tv/input_line.h"
#include "tv/objects.h"
#include "tv/program.h"
#include "tv/range_validator.h"
#include "tv/status_line.h"
#include "tv/view.h"
#include "widget_harness.h"

namespace {

// The same number links the icon to the entries that SetUp adds.
constexpr uint8_t ListId = 20;

// A dialog with two input lines and a history icon beside the second. H owns the views; the three
// pointers only refer to them. The history is shared by the whole process, so it is emptied before
// and after each test.
class HistoryTest : public testing::Test {
protected:
    // The newest entry comes first in the list. CALLINFO.BBS is added last and becomes entry 0,
    // AUNTIE.SYS entry 1, and USERINFO.TXT, added first, entry 14. The two help contexts differ so
    // that a test can tell whose is in use.
    void SetUp() override {
        ClearHistory();
        Other = H.Add(std::make_unique<TInputLine>(TRect(2, 10, 22, 11), 40));
        Line = H.Add(std::make_unique<TInputLine>(TRect(2, 2, 22, 3), 15));
        Line->HelpCtx = 9006;
        Icon = H.Add(std::make_unique<THistory>(TRect(22, 2, 25, 3), Line, ListId));
        Icon->HelpCtx = 9007;
        for (const char *Name :
             {"USERINFO.TXT", "SFDOORS.DAT", "PCBOARD.SYS14", "PCBOARD.SYS12", "LASTUS01.DAT",
              "LASTUSER.DAT", "JUMPER.DAT", "INFO.BBS", "DORINFO1.DEF", "DOORINFO.DEF", "DOOR.SYS2",
              "DOOR.SYS1", "CHAIN.TXT", "AUNTIE.SYS", "CALLINFO.BBS"})
            HistoryAdd(ListId, Name);
    }
    void TearDown() override { ClearHistory(); }

    // The pop-up's top row (a frame without a title, with the close icon) and bottom row.
    const std::string TopFrame = "\xC9\xCD[\xFE]" + std::string(16, '\xCD') + "\xBB";
    // 22 columns in all: the line covers columns 2 to 21, the pop-up columns 1 to 22.
    const std::string BottomFrame = "\xC8" + std::string(20, '\xCD') + "\xBC";

    // The entry row Row of the pop-up (opened under the line, 15 or more entries).
    std::string PopupRow(int Row) const { return H.Text(H.Box, 1, 3 + Row, 22); }

    TWidgetHarness H;
    TInputLine *Other = nullptr;
    TInputLine *Line = nullptr;
    THistory *Icon = nullptr;
};

TEST_F(HistoryTest, IconLook) {
    // Keys, clicks and Then steps only line up a script. Run opens the dialog with the given view
    // focused and plays it, so checks on the screen belong inside Then.
    H.Then([&] {
        EXPECT_EQ(H.Text(Icon, 0, 0, 3), "\xDE\x19\xDD");
        EXPECT_EQ(H.Attr(Icon, 0, 0), 0x72);
        EXPECT_EQ(H.Attr(Icon, 1, 0), 0x20);
        EXPECT_EQ(H.Attr(Icon, 2, 0), 0x72);
    });
    H.Run(Line);
}

TEST_F(HistoryTest, DownOpensTheListUnderTheLineWithTheSecondEntryHighlighted) {
    H.Keys("<Down>");
    H.Then([&] {
        // One column wider than the line on each side, eight entry rows in a frame without a
        // title, a scroll bar in the right edge.
        EXPECT_EQ(PopupRow(0), TopFrame);
        // An entry row is the left edge, a blank, the name padded with blanks, and one character
        // of the scroll bar in place of the right edge: an arrow at each end, the square as the
        // position mark, the shaded part between.
        EXPECT_EQ(PopupRow(1), "\xBA CALLINFO.BBS       \x1E");
        EXPECT_EQ(PopupRow(2), "\xBA AUNTIE.SYS         \xFE");
        EXPECT_EQ(PopupRow(7), "\xBA DORINFO1.DEF       \xB1");
        EXPECT_EQ(PopupRow(8), "\xBA INFO.BBS           \x1F");
        EXPECT_EQ(PopupRow(9), BottomFrame);
        // Pop-up row 1 is dialog row 4 and row 2 is dialog row 5, so the highlight 0x2F is on the
        // second entry.
        EXPECT_EQ(H.Attr(H.Box, 3, 4), 0x1F);
        EXPECT_EQ(H.Attr(H.Box, 3, 5), 0x2F);
        EXPECT_EQ(H.Attr(H.Box, 1, 3), 0x1A);
        // The pop-up stands for the line in the status line.
        EXPECT_EQ(TProgram::StatusLine->HelpContext(), 9006);
        EXPECT_EQ(HistoryCount(ListId), 15); // an empty line adds nothing
    });
    H.Keys("<Enter>");
    H.Then([&] {
        EXPECT_EQ(H.Box->Current, Line);
        EXPECT_EQ(Line->Data, "AUNTIE.SYS");
        // The chosen text comes in selected: "AUNTIE.SYS" has 10 characters, hence 0 to 10.
        EXPECT_EQ(Line->SelStart, 0);
        EXPECT_EQ(Line->SelEnd, 10);
        EXPECT_EQ(PopupRow(1).substr(0, 1), " "); // the pop-up is gone
        EXPECT_EQ(TProgram::StatusLine->HelpContext(), 9006);
    });
    H.Run(Line);
}

// Opening the list first records the line's own text as entry 0, which makes 16 entries, and the
// highlight starts on the entry after it. In the second step Down moves the highlight in the open
// list, and Esc drops that choice.
TEST_F(HistoryTest, TheLinesTextComesFirstAndEscLeavesTheLineAlone) {
    Line->SetData(std::string("DOOR.SYS"));
    H.Keys("<Down>");
    H.Then([&] {
        EXPECT_EQ(HistoryCount(ListId), 16);
        EXPECT_EQ(HistoryStr(ListId, 0), "DOOR.SYS");
        EXPECT_EQ(PopupRow(1), "\xBA DOOR.SYS           \x1E");
        EXPECT_EQ(H.Attr(H.Box, 3, 5), 0x2F); // CALLINFO.BBS
    });
    H.Keys("<Down><Esc>");
    H.Then([&] {
        EXPECT_EQ(Line->Data, "DOOR.SYS");
        EXPECT_EQ(H.Box->Current, Line);
    });
    // Choosing an entry already listed moves nothing else.
    H.Keys("<Down><Up><Enter>");
    // Down opened the list on entry 1, Up went back to entry 0, the line's own text, and Enter
    // took it.
    H.Then([&] { EXPECT_EQ(Line->Data, "DOOR.SYS"); });
    H.Run(Line);
}

struct TPickCase {
    const char *Keys;
    const char *Chosen;
};

void PrintTo(const TPickCase &Case, std::ostream *Out) {
    *Out << (*Case.Keys != '\0' ? Case.Keys : "no key");
}

// TestWithParam would bring in a second testing::Test base beside the one from HistoryTest, so
// only the parameter interface is added.
class HistoryKeysTest : public HistoryTest, public testing::WithParamInterface<TPickCase> {};

// The first Down opens the list with entry 1 highlighted; the keys of the case start from there.
TEST_P(HistoryKeysTest, MoveTheHighlight) {
    H.Keys("<Down>");
    H.Keys(GetParam().Keys);
    H.Keys("<Enter>");
    H.Then([&] { EXPECT_EQ(Line->Data, GetParam().Chosen) << GetParam().Keys; });
    H.Run(Line);
}

// Counting from entry 0, CALLINFO.BBS: PgDn goes from 1 to 9, LASTUSER.DAT, and PgUp from 14 to 6,
// DORINFO1.DEF, a step of eight rows each. Both ends hold: a second Up stays on 0 and Down after
// End stays on 14.
INSTANTIATE_TEST_SUITE_P(
    Table, HistoryKeysTest,
    testing::Values(TPickCase{"", "AUNTIE.SYS"}, TPickCase{"<Down>", "CHAIN.TXT"},
                    TPickCase{"<Up><Up>", "CALLINFO.BBS"}, TPickCase{"<End>", "USERINFO.TXT"},
                    TPickCase{"<End><Down>", "USERINFO.TXT"},
                    TPickCase{"<End><Home>", "CALLINFO.BBS"}, TPickCase{"<PgDn>", "LASTUSER.DAT"},
                    TPickCase{"<End><PgUp>", "DORINFO1.DEF"}),
    PrintedName);

// The first End still goes to the input line; the one after Down moves the highlight. Eight rows
// ending at entry 14 start at entry 7, INFO.BBS, and the highlight is on the bottom row, 3 + 8 =
// 11.
TEST_F(HistoryTest, TheListScrollsWithTheHighlight) {
    H.Keys("<End>");
    H.Keys("<Down>");
    H.Keys("<End>");
    H.Then([&] {
        EXPECT_EQ(PopupRow(1), "\xBA INFO.BBS           \x1E");
        EXPECT_EQ(PopupRow(7), "\xBA SFDOORS.DAT        \xFE");
        EXPECT_EQ(PopupRow(8), "\xBA USERINFO.TXT       \x1F");
        EXPECT_EQ(H.Attr(H.Box, 3, 11), 0x2F);
    });
    H.Run(Line);
}

TEST_F(HistoryTest, ChoiceIsCutToTheLinesMaximum) {
    // Added last, so it is entry 0, and Up after opening reaches it. The line was made for 15
    // characters and keeps that many of the name.
    HistoryAdd(ListId, "A-NAME-LONGER-THAN-FIFTEEN");
    H.Keys("<Down><Up><Enter>");
    H.Then([&] { EXPECT_EQ(Line->Data, "A-NAME-LONGER-T"); });
    H.Run(Line);
}

TEST_F(HistoryTest, MouseOpensChoosesAndScrolls) {
    H.Click(Icon, 1, 0);
    H.Then([&] {
        EXPECT_EQ(PopupRow(1), "\xBA CALLINFO.BBS       \x1E");
        EXPECT_EQ(Line->GetState(sfSelected), false);
    });
    // The wheel moves the highlight; a double click chooses the entry under the pointer.
    H.Push(TEvent::MouseAt(evMouseDown, H.Global(H.Box, 5, 5), mbWheelDown));
    H.Then([&] { EXPECT_EQ(H.Attr(H.Box, 3, 6), 0x2F); });
    // Also outside the pop-up, without closing it.
    H.Push(TEvent::MouseAt(evMouseDown, H.Global(H.Box, 40, 14), mbWheelDown));
    H.Push(TEvent::MouseAt(evMouseDown, H.Global(H.Box, 40, 14), mbWheelUp));
    H.Push(TEvent::MouseAt(evMouseDown, H.Global(H.Box, 40, 14), mbWheelDown));
    H.Then([&] { EXPECT_EQ(H.Attr(H.Box, 3, 7), 0x2F); });
    H.Click(H.Global(H.Box, 5, 7));
    // Row 7 shows entry 3, DOOR.SYS1.
    H.Click(H.Global(H.Box, 5, 7), true);
    H.Then([&] {
        EXPECT_EQ(Line->Data, "DOOR.SYS1");
        EXPECT_EQ(H.Box->Current, Line);
    });
    // A click outside the pop-up closes it without a choice.
    H.Click(Icon, 1, 0);
    H.Click(H.Global(H.Box, 40, 14));
    H.Then([&] {
        EXPECT_EQ(Line->Data, "DOOR.SYS1");
        EXPECT_EQ(PopupRow(1).substr(0, 1), " ");
    });
    H.Run(Other);
}

// Clicking the icon moves the focus to its line, so Other is asked first. Its empty text fails the
// range and an error box opens instead of the list; Enter closes that box. Once Other holds 30 the
// same click opens the list.
TEST_F(HistoryTest, AClickFirstValidatesTheFieldBeingLeft) {
    Other->SetValidator(std::make_unique<TRangeValidator>(2, 65535));
    Other->Options |= ofValidate;
    H.Click(Icon, 1, 0);
    H.Then([&] { EXPECT_TRUE(H.ScreenHas("Value not in the range 2 to 65535")); });
    H.Keys("<Enter>");
    H.Then([&] {
        EXPECT_EQ(H.Box->Current, Other);
        EXPECT_EQ(PopupRow(1).substr(0, 1), " "); // not opened
    });
    H.Keys("30");
    H.Click(Icon, 1, 0);
    H.Then([&] { EXPECT_EQ(PopupRow(2), "\xBA AUNTIE.SYS         \xFE"); });
    H.Keys("<Esc>");
    // The focus went to the icon's line, not back to Other where the click found it.
    H.Then([&] { EXPECT_EQ(H.Box->Current, Line); });
    H.Run(Other);
}

TEST_F(HistoryTest, TheTextIsRecordedWhenTheLineLosesTheFocus) {
    H.Keys("NEW<Tab>");
    H.Then([&] {
        EXPECT_EQ(H.Box->Current, Other);
        EXPECT_EQ(HistoryStr(ListId, 0), "NEW");
        EXPECT_EQ(HistoryCount(ListId), 16);
    });
    // Down elsewhere opens nothing.
    H.Keys("<Down>");
    H.Then([&] { EXPECT_EQ(H.Box->Current, Other); });
    H.Run(Line);
}

// ClearHistory drops the entries from SetUp. With a single entry there is no second one to
// highlight, the pop-up shrinks to three rows, and the right edge stays a plain frame.
TEST_F(HistoryTest, AShortListHasNoScrollBarAndHighlightsItsOnlyEntry) {
    ClearHistory();
    HistoryAdd(ListId, "ONLY.TXT");
    H.Keys("<Down>");
    H.Then([&] {
        EXPECT_EQ(PopupRow(0), TopFrame);
        EXPECT_EQ(PopupRow(1), "\xBA ONLY.TXT           \xBA");
        EXPECT_EQ(PopupRow(2), BottomFrame);
        EXPECT_EQ(H.Attr(H.Box, 3, 4), 0x2F);
    });
    H.Keys("<Enter>");
    H.Then([&] { EXPECT_EQ(Line->Data, "ONLY.TXT"); });
    H.Run(Line);
}

TEST_F(HistoryTest, ThePopUpStaysInsideTheDialog) {
    // A line near the dialog's bottom edge: no room below, so the list opens above it.
    auto *Low = H.Add(std::make_unique<TInputLine>(TRect(2, 13, 22, 14), 15));
    H.Add(std::make_unique<THistory>(TRect(22, 13, 25, 14), Low, ListId));
    H.Keys("<Down>");
    H.Then([&] {
        EXPECT_EQ(H.Text(H.Box, 1, 3, 22), TopFrame);
        EXPECT_EQ(H.Text(H.Box, 1, 4, 22), "\xBA CALLINFO.BBS       \x1E");
        EXPECT_EQ(H.Text(H.Box, 1, 12, 22), BottomFrame);
    });
    // The close icon closes it without a choice.
    H.Click(H.Global(H.Box, 4, 3));
    H.Then([&] {
        EXPECT_EQ(Low->Data, "");
        EXPECT_EQ(H.Box->Current, Low);
        EXPECT_EQ(H.Text(H.Box, 1, 4, 1), " ");
    });
    H.Run(Low);
}

TEST_F(HistoryTest, AButtonPressRecordsTheTextOfTheLineStillFocused) {
    // A button pressed by its hot key from the line: the line keeps the focus.
    constexpr uint16_t cmApply = 100;
    H.Add(std::make_unique<TButton>(TRect(30, 12, 40, 14), "~A~pply", cmApply, bfNormal));
    H.Keys("NEW");
    // The hot key presses the button without moving the focus, so the new entry cannot come from
    // the line losing it.
    H.Push(TEvent::Key(kbAltA));
    H.Then([&] {
        EXPECT_EQ(H.Box->Current, Line);
        EXPECT_EQ(HistoryCount(ListId), 16);
        EXPECT_EQ(HistoryStr(ListId, 0), "NEW");
    });
    H.Run(Line);
}

TEST_F(HistoryTest, ADisabledLinesIconOpensNothing) {
    Line->SetState(sfDisabled, true);
    // Other has the focus at the start. The click on the icon must neither open the list nor move
    // the focus to the disabled line.
    H.Click(H.Global(Icon, 1, 0));
    H.Then([&] {
        EXPECT_TRUE(Other->GetState(sfFocused));
        EXPECT_EQ(H.Text(H.Box, 1, 3, 22).find("CALLINFO"), std::string::npos);
    });
    H.Run(Other);
}

// An icon made with a null line must put up with both ways of opening the list, the Down key and a
// click, without following the pointer.
TEST(HistoryWithoutLine, KeysAndClicksDoNothing) {
    TWidgetHarness H;
    auto *Line = H.Add(std::make_unique<TInputLine>(TRect(2, 2, 22, 3), 15));
    auto *Icon = H.Add(std::make_unique<THistory>(TRect(22, 2, 25, 3), nullptr, ListId));
    H.Key(kbDown);
    H.Click(H.Global(Icon, 1, 0));
    H.Then([&] { EXPECT_TRUE(Line->GetState(sfFocused)); });
    H.Run(Line);
}

} // namespace
