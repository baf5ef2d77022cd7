// Radio buttons: layout in columns, keys with wrap-around, hot keys, the mouse, help contexts
// and the exchange of the value word.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "tv/event.h"
#include "tv/input_line.h"
#include "tv/objects.h"
#include "tv/radio_buttons.h"
#include "tv/view.h"
#include "widget_harness.h"

namespace {

// An item is a blank, the marker in brackets, a blank and its text. "Yes" takes 3 + 6 columns, so
// the cell of "No" starts at column 9, its mark is at 11 and its last letter at 15.
TEST(RadioButtonsDrawTest, ItemsSideBySideInOneRow) {
    TWidgetHarness H;
    auto *Line = H.Add(std::make_unique<TInputLine>(TRect(2, 2, 14, 3), 5));
    auto *YesNo = H.Add(
        std::make_unique<TRadioButtons>(TRect(2, 4, 22, 5), std::vector<std::string>{"Yes", "No"}));
    YesNo->SetData(uint16_t{1});
    // The input line has the focus at this point, so the chosen item looks like the other one.
    H.Then([&] {
        EXPECT_EQ(H.Text(YesNo, 0, 0, 20), " ( ) Yes  (\x07) No    ");
        EXPECT_EQ(H.Attr(YesNo, 0, 0), 0x30);
        EXPECT_EQ(H.Attr(YesNo, 9, 0), 0x30);
    });
    H.Keys("<Tab>");
    // Focused: the highlighted (chosen) item in its own colour, the cursor in its marker.
    H.Then([&] {
        EXPECT_EQ(H.Attr(YesNo, 0, 0), 0x30);
        EXPECT_EQ(H.Attr(YesNo, 9, 0), 0x3F);
        EXPECT_EQ(H.Attr(YesNo, 15, 0), 0x3F);
        EXPECT_EQ(H.Driver.Screen().CursorPos, H.Global(YesNo, 11, 0));
    });
    H.Run(Line);
}

// With a height of 2 the items fill columns of two. "Three" makes the first column 5 + 6 = 11 wide
// and "Four" the second 4 + 6 = 10, so the columns start at 0, 11 and 21. The tildes around a hot
// key take no room.
TEST(RadioButtonsDrawTest, ColumnsOfTheViewsHeight) {
    TWidgetHarness H;
    auto *Group = H.Add(std::make_unique<TRadioButtons>(
        TRect(2, 2, 40, 4), std::vector<std::string>{"~O~ne", "Three", "Two", "~F~our", "Five"}));
    H.Then([&] {
        // The next column starts after the longest item of the column plus 6.
        EXPECT_EQ(H.Text(Group, 0, 0, 30), " (\x07) One    ( ) Two   ( ) Five");
        EXPECT_EQ(H.Text(Group, 0, 1, 30), " ( ) Three  ( ) Four          ");
        // The hot key in the shortcut colour, the rest of the focused item highlighted.
        EXPECT_EQ(H.Attr(Group, 5, 0), 0x3E);
        EXPECT_EQ(H.Attr(Group, 6, 0), 0x3F);
        // Column 16 is the "F" of "Four", at 11 + 5: a hot key has the shortcut colour in an item
        // without the highlight too.
        EXPECT_EQ(H.Attr(Group, 16, 1), 0x3E);
    });
    H.Run(Group);
}

struct TMoveCase {
    const char *Keys;
    std::vector<int> Seen; // Value after each key
};

// A blank is spelled out because it would be invisible at the end of a name: "<Down> " prints as
// "<Down>Space".
void PrintTo(const TMoveCase &Case, std::ostream *Out) {
    for (const char *C = Case.Keys; *C != '\0'; ++C)
        *Out << (*C == ' ' ? "Space" : std::string(1, *C));
}

// Five items in two rows: 0 2 4 / 1 3.
class RadioButtonsKeysTest : public testing::TestWithParam<TMoveCase> {};

// A check is queued behind each key, so Seen holds every step and not just the last. Sel has to
// equal Value each time: moving the highlight also chooses. The lambdas refer only to variables
// that outlive the loop, as they run later, in Run.
TEST_P(RadioButtonsKeysTest, MoveAndWrap) {
    TWidgetHarness H;
    auto *Group = H.Add(std::make_unique<TRadioButtons>(
        TRect(2, 2, 40, 4), std::vector<std::string>{"a", "b", "c", "d", "e"}));
    std::vector<int> Seen;
    for (const TEvent &E : KeyScript(GetParam().Keys)) {
        H.Push(E);
        H.Then([&] {
            Seen.push_back(Group->Value);
            EXPECT_EQ(Group->Sel, Group->Value);
        });
    }
    H.Run(Group);
    EXPECT_EQ(Seen, GetParam().Seen) << GetParam().Keys;
}

// Up and Down step through the item numbers and wrap between 4 and 0. Right goes along a row and
// then to the start of the next: 0, 2, 4, then 1, and from 3, the end of the last row, back to 0.
// Left is the exact reverse: 0, 3, 1, 4. Space on the item already chosen leaves it chosen.
INSTANTIATE_TEST_SUITE_P(
    Table, RadioButtonsKeysTest,
    testing::Values(TMoveCase{"<Down><Down><Down><Down><Down>", {1, 2, 3, 4, 0}},
                    TMoveCase{"<Up><Up>", {4, 3}}, TMoveCase{"<Right><Right><Right>", {2, 4, 1}},
                    TMoveCase{"<Down><Right><Right>", {1, 3, 0}},
                    TMoveCase{"<Left><Left><Left>", {3, 1, 4}}, TMoveCase{"<Down> ", {1, 1}}),
    PrintedName);

// With two items in one row every arrow has just the other item to go to, so eight keys give a
// strict alternation from 0.
TEST(RadioButtonsKeysTest, YesNoSwitchesWithEveryArrow) {
    TWidgetHarness H;
    auto *YesNo = H.Add(
        std::make_unique<TRadioButtons>(TRect(2, 2, 22, 3), std::vector<std::string>{"Yes", "No"}));
    std::vector<int> Seen;
    for (const TEvent &E : KeyScript("<Right><Right><Left><Left><Up><Up><Down><Down>")) {
        H.Push(E);
        H.Then([&] { Seen.push_back(YesNo->Value); });
    }
    H.Run(YesNo);
    EXPECT_EQ(Seen, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));
}

// The spy collects the keys that no other view used up, which shows whether the group took a key
// or let it go by.
TEST(RadioButtonsKeysTest, HotKeysOnlyAndOtherKeysPassOn) {
    TWidgetHarness H;
    std::vector<uint16_t> Passed;
    auto *Line = H.Add(std::make_unique<TInputLine>(TRect(2, 2, 14, 3), 5));
    auto *Group = H.Add(std::make_unique<TRadioButtons>(
        TRect(2, 4, 40, 5), std::vector<std::string>{"~A~lpha", "~B~eta", "Gamma"}));
    H.Add(std::make_unique<TKeySpy>(Passed));
    // In the line a plain hot key is text; Alt+hot key reaches the group from anywhere.
    H.Keys("b");
    H.Then([&] {
        EXPECT_EQ(Line->Data, "b");
        EXPECT_EQ(Group->Value, 0);
    });
    H.Key(kbAltB);
    H.Then([&] {
        EXPECT_EQ(H.Box->Current, Group);
        EXPECT_EQ(Group->Value, 1);
        // Still empty: the line used up the "b" and the group the Alt+B.
        EXPECT_EQ(Passed, std::vector<uint16_t>{});
    });
    // Focused: a plain hot key (either case) chooses; any other letter and Enter pass on.
    H.Keys("axg<Enter>");
    H.Then([&] {
        EXPECT_EQ(Group->Value, 0);
        EXPECT_EQ(Passed, (std::vector<uint16_t>{'x', 'g', kbEnter}));
    });
    H.Run(Line);
}

TEST(RadioButtonsMouseTest, AClickChoosesAndFocuses) {
    TWidgetHarness H;
    auto *Line = H.Add(std::make_unique<TInputLine>(TRect(2, 2, 14, 3), 5));
    auto *YesNo = H.Add(
        std::make_unique<TRadioButtons>(TRect(2, 4, 22, 5), std::vector<std::string>{"Yes", "No"}));
    // Column 12 is the closing bracket of "No": the marker can be clicked as well as the text.
    H.Click(YesNo, 12, 0);
    H.Then([&] {
        EXPECT_EQ(H.Box->Current, YesNo);
        EXPECT_EQ(YesNo->Value, 1);
    });
    H.Click(YesNo, 1, 0);
    H.Then([&] { EXPECT_EQ(YesNo->Value, 0); });
    H.Click(YesNo, 19, 0); // beside the items
    // A wheel step arrives as a mouse press, here right over "No". The one check below covers this
    // and the click before it, since either would have set Value to 1 had it been taken for a
    // choice.
    H.Push(TEvent::MouseAt(evMouseDown, H.Global(YesNo, 12, 0), mbWheelDown));
    H.Then([&] { EXPECT_EQ(YesNo->Value, 0); });
    H.Run(Line);
}

// The view is used alone, with no owner and no event loop.
TEST(RadioButtonsDataTest, HelpContextFollowsTheHighlight) {
    TRadioButtons YesNo({0, 0, 20, 1}, {"Yes", "No"});
    EXPECT_EQ(YesNo.GetHelpCtx(), hcNoContext);
    YesNo.HelpCtx = 9019;
    EXPECT_EQ(YesNo.GetHelpCtx(), 9019);
    // Setting the data moves the highlight along with the value, and the context is HelpCtx plus
    // the highlighted item: 9019 + 1 = 9020.
    YesNo.SetData(uint16_t{1});
    EXPECT_EQ(YesNo.Sel, 1);
    EXPECT_EQ(YesNo.Value, 1);
    EXPECT_EQ(YesNo.GetHelpCtx(), 9020);
    // GetData returns a variant, and std::get throws if it holds another type than the 16-bit
    // word.
    EXPECT_EQ(std::get<uint16_t>(YesNo.GetData()), 1);
    EXPECT_EQ(YesNo.DataSize(), sizeof(uint16_t));
    // Without a context of its own the group reports none, although item 1 is highlighted: the
    // item number is not added to hcNoContext.
    YesNo.HelpCtx = hcNoContext;
    EXPECT_EQ(YesNo.GetHelpCtx(), hcNoContext);
}

} // namespace
