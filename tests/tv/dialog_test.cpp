/*
 * Runs dialogs and windows on a headless screen and compares the characters, colours and commands
 * that come out. TTestApp has to exist first, because the desktop is reached through the static
 * TProgram::Desktop. A modal test queues keys, clicks or actions in T.Driver and then calls
 * ExecView, which plays them until a command ends the dialog or the script runs out and
 * ScriptExhausted is thrown. That exception is how a test shows that something stayed open. Views
 * go in as unique_ptrs and are followed through the raw pointer Insert returns.
 */
#include "tv/dialog.h"

#include <gtest/gtest.h>

#include "program_fixture.h"
#include "support/case_name.h"
#include "tv/button.h"
#include "tv/event.h"
#include "tv/group.h"
#include "tv/headless_driver.h"
#include "tv/objects.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "tv/view.h"
#include "tv/window.h"

namespace {
// A 20 x 6 dialog titled "Title" at the desktop's top-left corner (screen row 1).
std::unique_ptr<TDialog> SmallDialog() {
    return std::make_unique<TDialog>(TRect(0, 0, 20, 6), "Title");
}

// The title with its two blanks is 7 wide, so it starts at column (20 - 7) / 2 = 6. The dialog's
// rows 0 to 5 appear as screen rows 1 to 6.
TEST(Frame, ActiveDialogHasDoubleLinesCentredTitleAndCloseIcon) {
    TTestApp T;
    TProgram::Desktop->Insert(SmallDialog());
    EXPECT_EQ(T.Row(1, 0, 20), "\xC9\xCD[\xFE]\xCD Title \xCD\xCD\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(T.Row(2, 0, 20), "\xBA                  \xBA");
    EXPECT_EQ(T.Row(6, 0, 20), "\xC8" + std::string(18, '\xCD') + "\xBC");
    // Just the square in column 3 has the icon's colour; the brackets in columns 2 and 4 keep the
    // frame's.
    const std::vector<std::pair<int, uint8_t>> Attrs = {{0, 0x7F}, {2, 0x7F}, {3, 0x7A}, {4, 0x7F},
                                                        {6, 0x7F}, {7, 0x7F}, {19, 0x7F}};
    for (auto [X, A] : Attrs)
        EXPECT_EQ(T.Attr(X, 1), A) << X;
    EXPECT_EQ(T.Attr(5, 2), 0x70) << "interior";
}

TEST(Frame, InactiveDialogHasSingleLinesAndNoIcon) {
    TTestApp T;
    auto *Back = TProgram::Desktop->Insert(SmallDialog());
    // This later insert takes the active state from Back. It lies clear of Back, so the whole
    // inactive frame can be read.
    TProgram::Desktop->Insert(std::make_unique<TDialog>(TRect(40, 10, 50, 15), ""));
    ASSERT_FALSE(Back->GetState(sfActive));
    EXPECT_EQ(T.Row(1, 0, 20), "\xDA\xC4\xC4\xC4\xC4\xC4 Title \xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(T.Row(2, 0, 1), "\xB3");
    EXPECT_EQ(T.Row(6, 0, 1), "\xC0");
    EXPECT_EQ(T.Attr(0, 1), 0x70);
    EXPECT_EQ(T.Attr(7, 1), 0x70) << "the title in the frame's colour";
}

TEST(Frame, NoCloseIconWithoutWfCloseAndTitleCutToFit) {
    TTestApp T;
    auto D = std::make_unique<TDialog>(TRect(0, 0, 10, 3), "A long title");
    D->Flags &= static_cast<uint8_t>(~wfClose);
    TProgram::Desktop->Insert(std::move(D));
    // Ten columns less the two corners leave eight: a blank, the six characters "A long" and a
    // blank.
    EXPECT_EQ(T.Row(1, 0, 10), "\xC9 A long \xBB");
}

struct TKeyCase {
    uint16_t Key;
    uint8_t Flags;
    uint16_t Expected; // 0: the dialog stays open
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TKeyCase. The suffix tells the two AltF3 cases apart.
void PrintTo(const TKeyCase &Case, std::ostream *Out) {
    switch (Case.Key) {
    case kbEsc:
        *Out << "Esc";
        break;
    case kbEnter:
        *Out << "Enter";
        break;
    case kbAltF3:
        *Out << "AltF3";
        break;
    case kbF10:
        *Out << "F10";
        break;
    default:
        *Out << "key " << Case.Key;
    }
    *Out << ((Case.Flags & wfClose) != 0 ? " closable" : " not closable");
}

class DialogKeyTest : public testing::TestWithParam<TKeyCase> {};

// The key is queued before ExecView because that call returns only when the dialog ends. A key
// that leaves the dialog open uses up the script, so the case with Expected 0 waits for the
// exception instead of a command.
TEST_P(DialogKeyTest, KeysThatEndOrKeepTheDialog) {
    TTestApp T;
    auto D = SmallDialog();
    D->Flags = GetParam().Flags;
    // The default button is what turns Enter into cmOK.
    D->Insert(std::make_unique<TButton>(TRect(2, 2, 12, 4), "O~K~", cmOK, bfDefault));
    T.Driver.PushKey(GetParam().Key);
    if (GetParam().Expected == 0)
        EXPECT_THROW(TProgram::Desktop->ExecView(D), THeadlessDriver::ScriptExhausted);
    else
        EXPECT_EQ(TProgram::Desktop->ExecView(D), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogKeyTest,
                         testing::Values(TKeyCase{kbEsc, wfMove | wfClose, cmCancel},
                                         TKeyCase{kbEnter, wfMove | wfClose, cmOK},
                                         TKeyCase{kbAltF3, wfMove | wfClose, cmCancel},
                                         TKeyCase{kbAltF3, wfMove, 0},
                                         TKeyCase{kbF10, wfMove | wfClose, 0}),
                         PrintedName);

TEST(Dialog, CommandsEndItOnlyWhileModal) {
    TTestApp T;
    for (uint16_t C : {cmOK, cmCancel, cmYes, cmNo}) {
        auto D = SmallDialog();
        T.Driver.Push(TEvent::Command(evCommand, C));
        EXPECT_EQ(TProgram::Desktop->ExecView(D), C);
    }
    // Inserted, not executed, so this dialog is not modal and must leave the command uncleared.
    auto *Loose = TProgram::Desktop->Insert(SmallDialog());
    TEvent E = TEvent::Command(evCommand, cmOK);
    Loose->HandleEvent(E);
    EXPECT_EQ(E.What, evCommand) << "not modal: left to others";
}

TEST(Dialog, ClickOnTheCloseIconCancelsAModalDialog) {
    TTestApp T;
    auto D = SmallDialog();
    // Column 3 of screen row 1 is the square between the icon's brackets.
    T.Driver.PushClick({3, 1});
    EXPECT_EQ(TProgram::Desktop->ExecView(D), cmCancel);
}

TEST(Dialog, ModalRunRestoresTheScreenAndTheCurrentView) {
    TTestApp T;
    auto *Win = TProgram::Desktop->Insert(std::make_unique<TWindow>(TRect(30, 5, 50, 12), "W", 1));
    auto D = SmallDialog();
    D->Options |= ofCentered;
    // The action runs between the opening and the Esc queued after it, so it sees the dialog on
    // the screen. Desktop row 8 is screen row 9.
    T.Driver.PushAction([&] {
        EXPECT_FALSE(Win->GetState(sfActive));
        EXPECT_EQ(T.Driver.CharAt(30, 9), 0xC9) << "the box, centred at (30, 8) on the desktop";
    });
    T.Driver.PushKey(kbEsc);
    EXPECT_EQ(TProgram::Desktop->ExecView(D), cmCancel);
    EXPECT_EQ(TProgram::Desktop->Current, Win);
    EXPECT_TRUE(Win->GetState(sfActive | sfFocused));
    EXPECT_EQ(T.Row(6, 30, 20), "\xC9\xCD[\xFE]\xCD\xCD\xCD W " + std::string(8, '\xCD') + "\xBB");
    EXPECT_EQ(T.Row(10, 52, 3), "\xB0\xB0\xB0") << "what the box covered is back";
}

TEST(StaticText, WrapsAtWordBoundaries) {
    TTestApp T;
    auto D = std::make_unique<TDialog>(TRect(0, 0, 20, 8), "");
    // The text area is 10 columns by 4 rows. "one two three" needs 13 columns and breaks before
    // "three"; the 16-letter word fits no row and is split 10 + 6. The line feed would start a
    // fifth row.
    D->Insert(
        std::make_unique<TStaticText>(TRect(1, 1, 11, 5), "one two three fourfivesixseven\nlast"));
    TProgram::Desktop->Insert(std::move(D));
    EXPECT_EQ(T.Row(2, 1, 10), "one two   ");
    EXPECT_EQ(T.Row(3, 1, 10), "three     ");
    EXPECT_EQ(T.Row(4, 1, 10), "fourfivesi");
    EXPECT_EQ(T.Row(5, 1, 10), "xseven    ") << "four rows: \"last\" is cut off";
    EXPECT_EQ(T.Attr(1, 2), 0x70);
}
TEST(Window, AltF3ClosesAndDestroysAWindowThatIsNotModal) {
    TTestApp T;
    TProgram::Desktop->Insert(std::make_unique<TWindow>(TRect(10, 3, 30, 9), "W", 1));
    T.Driver.PushKey(kbAltF3);
    // Checked inside the loop, after the key was handled: the window has left the desktop's list,
    // and its 20 columns on screen row 4 show the background again.
    T.Driver.PushAction([&] {
        EXPECT_EQ(TProgram::Desktop->Subviews().size(), 1u);
        EXPECT_EQ(T.Driver.RowText(4).substr(10, 20), std::string(20, '\xB0'));
    });
    EXPECT_THROW(T.App->Run(), THeadlessDriver::ScriptExhausted);
}
// The program's loop hands a broadcast to the desktop, which passes it on to its windows.
TEST(Dialog, EnterPressesTheDefaultButtonOfADialogThatIsNotModal) {
    TTestApp T;
    std::vector<std::string> L;
    auto D = std::make_unique<TDialog>(TRect(0, 0, 30, 8), "D");
    // With cmQuit on the button, a press ends Run normally. If Enter did not reach the button, the
    // script would run out and the exception would fail the test.
    D->Insert(std::make_unique<TButton>(TRect(2, 4, 12, 6), "O~K~", cmQuit, bfDefault));
    auto *Field = D->Insert(std::make_unique<TProbe>(TRect(2, 1, 20, 2), "field", L));
    Field->LogBroadcasts = true;
    TProgram::Desktop->Insert(std::move(D));
    constexpr uint16_t cmAnything = 1234;
    Message(T.App.get(), evBroadcast, cmAnything, nullptr);
    // Exactly one entry: the broadcast must arrive, and not twice by two routes.
    EXPECT_EQ(std::count(L.begin(), L.end(), "field:b1234"), 1);
    T.Driver.PushKey(kbEnter);
    T.App->Run(); // the button's cmQuit ends it
}
} // namespace
