// The input line: editing keys, selection, scrolling, the maximum length, and the undo of
// keys a validator refuses, all through a dialog on the headless screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/case_name.h"
#include "tv/button.h"
#include "tv/char_set.h"
#include "tv/event.h"
#include "tv/filter_validator.h"
#include "tv/input_line.h"
#include "tv/objects.h"
#include "tv/radio_buttons.h"
#include "tv/range_validator.h"
#include "tv/screen.h"
#include "tv/validator.h"
#include "tv/view.h"
#include "widget_harness.h"

namespace {

// A copy of what an edit can change. Positions count characters from 0, and the selection runs
// from SelStart up to but not including SelEnd. In the tables 0, 0 stands for no selection. The
// defaulted comparison lets one EXPECT_EQ check all four values.
struct TLineState {
    std::string Text;
    int Cur, SelStart, SelEnd;
    friend bool operator==(const TLineState &, const TLineState &) = default;
};

// GoogleTest uses this to print both states when a comparison fails; it has to be in the namespace
// of TLineState to be found.
std::ostream &operator<<(std::ostream &Out, const TLineState &S) {
    return Out << '"' << S.Text << "\" cursor " << S.Cur << " selection " << S.SelStart << '-'
               << S.SelEnd;
}

// Copies the values, so a state taken in the middle of a script stays as it was while later keys
// change the line.
TLineState StateOf(const TInputLine &L) {
    return {L.Data, L.CurPos, L.SelStart, L.SelEnd};
}

TCharSet Digits() {
    return TCharSet::Range('0', '9');
}

// The validators the lines of these tests use.
std::unique_ptr<TValidator> DigitsOnly() {
    return std::make_unique<TFilterValidator>(Digits());
}
// += adds to the set, so the filter ends up with the digits and the letters A to F in both cases.
std::unique_ptr<TValidator> HexFilter() {
    TCharSet Hex = Digits();
    Hex += TCharSet::Range('A', 'F');
    Hex += TCharSet::Range('a', 'f');
    return std::make_unique<TFilterValidator>(Hex);
}
std::unique_ptr<TValidator> TimeRange() {
    return std::make_unique<TRangeValidator>(2, 65535);
}

// The last two fields have defaults, so most rows can leave them out. Validator is a function and
// not a finished object because a unique_ptr would make the case impossible to copy, and because
// each run needs a validator of its own for the line to own.
struct TEditCase {
    const char *Name;
    const char *Start;
    const char *Keys;
    TLineState Expected;
    int MaxLen = 20;
    std::unique_ptr<TValidator> (*Validator)() = nullptr; // none when null
};

void PrintTo(const TEditCase &Case, std::ostream *Out) {
    *Out << Case.Name;
}

// Opens a dialog whose focused line (12 columns) starts with Start, plays Keys and returns
// the line's state just after them.
TLineState Edit(const TEditCase &C) {
    TWidgetHarness H;
    auto *Line = H.Add(std::make_unique<TInputLine>(TRect(2, 2, 14, 3), C.MaxLen));
    if (C.Validator != nullptr)
        Line->SetValidator(C.Validator());
    Line->SetData(std::string(C.Start));
    H.Keys(C.Keys);
    // The step below writes into Seen through a reference while Run is playing, so it must be
    // declared outside and read only after Run returns.
    TLineState Seen{};
    H.Then([&] { Seen = StateOf(*Line); });
    H.Run(Line);
    return Seen;
}

class InputLineEditTest : public testing::TestWithParam<TEditCase> {};

// Keys on a line of 20 characters, of 3, of 5 digits (a refused key is undone completely),
// and on lines with other validators.
TEST_P(InputLineEditTest, Keys) {
    const TEditCase &C = GetParam();
    EXPECT_EQ(Edit(C), C.Expected) << C.Name;
}

// Receiving the focus selects the whole text with the cursor at its end, so a case that starts
// without Home, End or an arrow edits the selection. Turning over the anchor, traced: three Rights
// put cursor and anchor at 3, Shift-Right selects 3 to 4, Shift-Left empties that, and the next
// one selects 2 to 3 with the cursor at 2. For shift-home, End and Left put the cursor at 5, so 0
// to 5 is selected.
INSTANTIATE_TEST_SUITE_P(
    Keys, InputLineEditTest,
    testing::Values(
        TEditCase{"focus selects all", "abc", "", {"abc", 3, 0, 3}},
        TEditCase{"typing replaces the selection", "abc", "x", {"x", 1, 0, 0}},
        TEditCase{"insert", "abc", "<Home>xy", {"xyabc", 2, 0, 0}},
        TEditCase{"backspace", "abc", "<End><Back>", {"ab", 2, 0, 0}},
        TEditCase{"backspace at the start", "abc", "<Home><Back>", {"abc", 0, 0, 0}},
        TEditCase{"backspace removes the selection", "abc", "<Back>", {"", 0, 0, 0}},
        TEditCase{"del", "abc", "<Home><Del>", {"bc", 0, 0, 0}},
        TEditCase{"del at the end", "abc", "<End><Del>", {"abc", 3, 0, 0}},
        TEditCase{"left and right", "abc", "<Home><Right><Right><Left>", {"abc", 1, 0, 0}},
        TEditCase{"left drops the selection", "abcdef", "<Left>", {"abcdef", 5, 0, 0}},
        TEditCase{"right stops at the end", "ab", "<End><Right>", {"ab", 2, 0, 0}},
        TEditCase{"overwrite", "abc", "<Home><Right><Ins>XY", {"aXY", 3, 0, 0}},
        TEditCase{"overwrite appends at the end", "abc", "<End><Ins>de", {"abcde", 5, 0, 0}},
        TEditCase{"ins twice inserts again", "abc", "<Home><Ins><Ins>X", {"Xabc", 1, 0, 0}},
        TEditCase{"ctrl-y empties", "abc", "<Home><CtrlY>", {"", 0, 0, 0}},
        // Alt-Backspace: the text SetData gave, selected as on receiving the focus.
        TEditCase{"alt-backspace brings the loaded text back",
                  "abc",
                  "<Home><Del>xy<End>z<AltBack>",
                  {"abc", 3, 0, 3}},
        TEditCase{
            "alt-backspace as terminals send it", "abc", "<CtrlY>q<A-Back>", {"abc", 3, 0, 3}},
        TEditCase{"typing after alt-backspace replaces it", "abc", "x<A-Back>y", {"y", 1, 0, 0}},
        TEditCase{"alt-backspace on an unchanged line", "abc", "<Home><A-Back>", {"abc", 3, 0, 3}},
        TEditCase{"alt-backspace of an empty loaded text", "", "xyz<A-Back>", {"", 0, 0, 0}},
        TEditCase{"shift-right selects",
                  "abcdef",
                  "<Home><Right><S-Right><S-Right>",
                  {"abcdef", 3, 1, 3}},
        TEditCase{"typing replaces a shift selection",
                  "abcdef",
                  "<Home><Right><S-Right><S-Right>Z",
                  {"aZdef", 2, 0, 0}},
        TEditCase{
            "shift-left and backspace", "abcdef", "<End><S-Left><S-Left><Back>", {"abcd", 4, 0, 0}},
        TEditCase{"shift-end", "abcdef", "<Home><Right><S-End>", {"abcdef", 6, 1, 6}},
        TEditCase{"shift-home", "abcdef", "<End><Left><S-Home>", {"abcdef", 0, 0, 5}},
        TEditCase{"selection turns over its anchor",
                  "abcdef",
                  "<Home><Right><Right><Right><S-Right><S-Left><S-Left>",
                  {"abcdef", 2, 2, 3}},
        TEditCase{
            "del removes the selection", "abcdef", "<Home><S-Right><Del>", {"bcdef", 0, 0, 0}},
        TEditCase{"code page bytes are text", "", "\x82\xb0\xff~", {"\x82\xb0\xff~", 4, 0, 0}},
        TEditCase{"other control keys are not text", "", "a\x01\x1b", {"a", 1, 0, 0}}),
    PrintedName);

// A limit of 3. What counts is the length after the edit: z is refused inside "abc", but taken
// when it replaces the selected c and gives "abz", or when overwrite mode puts it in place of a
// character. SetData cuts "abcdef" to "abc", and that cut text is what Alt-Backspace brings back.
INSTANTIATE_TEST_SUITE_P(
    MaxLen, InputLineEditTest,
    testing::Values(
        TEditCase{"stops at the maximum", "ab", "<End>cd", {"abc", 3, 0, 0}, 3},
        TEditCase{"no insert inside a full text", "abc", "<Home>z", {"abc", 0, 0, 0}, 3},
        TEditCase{"a full selection is replaced", "abc", "z", {"z", 1, 0, 0}, 3},
        TEditCase{"a part selection makes room", "abc", "<End><S-Left>z", {"abz", 3, 0, 0}, 3},
        TEditCase{"overwrite in a full text", "abc", "<Home><Ins>xy", {"xyc", 2, 0, 0}, 3},
        TEditCase{"set data is cut", "abcdef", "", {"abc", 3, 0, 3}, 3},
        TEditCase{"alt-backspace gives the cut text", "abcdef", "z<A-Back>", {"abc", 3, 0, 3}, 3}),
    PrintedName);

// A refused key must leave text, cursor and selection as they were: a letter typed over the
// selected "12" gives 12, cursor 2, selection 0 to 2, not an emptied line. The check looks at the
// whole resulting text and not at the new character. With "1.5" loaded, Del at the start would
// leave ".5" and is refused, while 7 typed over the full selection removes the point and is taken.
INSTANTIATE_TEST_SUITE_P(
    DigitFilter, InputLineEditTest,
    testing::Values(
        TEditCase{"a digit", "12", "<End>3", {"123", 3, 0, 0}, 5, DigitsOnly},
        TEditCase{"a letter over the selection", "12", "a", {"12", 2, 0, 2}, 5, DigitsOnly},
        TEditCase{"a blank in the middle", "12", "<Home><Right> ", {"12", 1, 0, 0}, 5, DigitsOnly},
        TEditCase{"a point", "12", "<End>.", {"12", 2, 0, 0}, 5, DigitsOnly},
        TEditCase{"a minus sign", "", "-1", {"1", 1, 0, 0}, 5, DigitsOnly},
        TEditCase{"past the maximum", "12345", "<End>6", {"12345", 5, 0, 0}, 5, DigitsOnly},
        // A bad character from elsewhere: every edit that keeps it is refused, Right and
        // End too; one that removes it is taken.
        TEditCase{"end keeps a bad text", "1.5", "<End>", {"1.5", 3, 0, 3}, 5, DigitsOnly},
        TEditCase{
            "right keeps a bad text", "1.5", "<Home><Right><End>", {"1.5", 0, 0, 0}, 5, DigitsOnly},
        TEditCase{"shift-right keeps a bad text",
                  "1.5",
                  "<Home><S-Right>",
                  {"1.5", 0, 0, 0},
                  5,
                  DigitsOnly},
        TEditCase{"left and home are free", "1.5", "<Left><Home>", {"1.5", 0, 0, 0}, 5, DigitsOnly},
        TEditCase{"del keeping the point", "1.5", "<Home><Del>", {"1.5", 0, 0, 0}, 5, DigitsOnly},
        TEditCase{"a digit keeping the point", "1.5", "<Home>7", {"1.5", 0, 0, 0}, 5, DigitsOnly},
        TEditCase{"typing over the whole text", "1.5", "7", {"7", 1, 0, 0}, 5, DigitsOnly},
        TEditCase{"backspace over the whole text", "1.5", "<Back>", {"", 0, 0, 0}, 5, DigitsOnly},
        TEditCase{"ctrl-y is not checked", "1.5", "<Home><CtrlY>", {"", 0, 0, 0}, 5, DigitsOnly},
        TEditCase{"alt-backspace brings a bad loaded text back",
                  "1.5",
                  "7<A-Back>",
                  {"1.5", 3, 0, 3},
                  5,
                  DigitsOnly}),
    PrintedName);

// Range fields take a plus but no minus; a hex filter takes either case.
INSTANTIATE_TEST_SUITE_P(
    Validators, InputLineEditTest,
    testing::Values(TEditCase{"range: a plus", "", "+30", {"+30", 3, 0, 0}, 40, TimeRange},
                    TEditCase{"range: a plus after", "", "30+", {"30+", 3, 0, 0}, 40, TimeRange},
                    TEditCase{"range: no minus", "", "-5", {"5", 1, 0, 0}, 40, TimeRange},
                    TEditCase{"hex", "", "2f8", {"2f8", 3, 0, 0}, 4, HexFilter},
                    TEditCase{"hex: no g, up to 4", "", "2g8F0", {"28F0", 4, 0, 0}, 4, HexFilter}),
    PrintedName);

TEST(InputLineKeysTest, UsesTextAndEditingKeysAndLeavesTheRest) {
    TWidgetHarness H;
    std::vector<uint16_t> Seen;
    // The spy stands for the rest of the dialog: it notes the keys the line did not use.
    H.Add(std::make_unique<TKeySpy>(Seen));
    // Five characters and digits only: of the typed text the line takes 1 to 5, while x and S are
    // refused. Neither letter may show up in Seen.
    auto *Line = H.Add(std::make_unique<TInputLine>(TRect(2, 2, 14, 3), 5));
    Line->SetValidator(DigitsOnly());
    // A refused letter and a character past the maximum are used up all the same.
    H.Keys("1x2345S<Left><Right><Home><End><Back><Del><Ins><CtrlY><AltBack><A-Back><Enter><Up>"
           "<Down>");
    H.Then([&] {
        EXPECT_EQ(Seen, (std::vector<uint16_t>{kbEnter, kbUp, kbDown}));
        // Emptied so that the check after Tab sees that key alone.
        Seen.clear();
    });
    H.Keys("<Tab>");
    H.Then([&] { EXPECT_EQ(Seen, (std::vector<uint16_t>{kbTab})); });
    H.Run(Line);
}

TEST(InputLineScrollTest, TextScrollsWithTheCursorBehindArrows) {
    TWidgetHarness H;
    auto *Line = H.Add(std::make_unique<TInputLine>(TRect(2, 2, 14, 3), 20));
    auto *Other = H.Add(std::make_unique<TInputLine>(TRect(2, 4, 14, 5), 20));
    Line->SetData(std::string("ABCDEFGHIJKLMNO"));
    // Gives the cursor relative to the line's own corner. It reads the screen when called, so each
    // step gets the current position.
    auto Cursor = [&] { return H.Driver.Screen().CursorPos - Line->MakeGlobal({0, 0}); };
    // Focused, all selected, the cursor after the end: the start is hidden.
    H.Then([&] {
        // With the cursor at 15 and the first visible index 5, the cursor is in column 15 - 5 + 1
        // = 11. The literal is split after \x11 because F is a hexadecimal digit and would be read
        // as part of the escape.
        EXPECT_EQ(H.Text(Line, 0, 0, 12), "\x11"
                                          "FGHIJKLMNO ");
        EXPECT_EQ(Cursor(), (TPoint{11, 0}));
        EXPECT_EQ(H.Attr(Line, 0, 0), 0x1A);
        // Column 1 is selected text; column 11 is behind the last character and so keeps the
        // normal colour.
        EXPECT_EQ(H.Attr(Line, 1, 0), 0x2F);
        EXPECT_EQ(H.Attr(Line, 11, 0), 0x1F);
    });
    H.Keys("<Home>");
    H.Then([&] {
        EXPECT_EQ(H.Text(Line, 0, 0, 12), " ABCDEFGHIJ\x10");
        EXPECT_EQ(Cursor(), (TPoint{1, 0}));
        EXPECT_EQ(H.Attr(Line, 1, 0), 0x1F);
        EXPECT_EQ(H.Attr(Line, 11, 0), 0x1A);
    });
    H.Keys("<Right><Right><Right><Right><Right><Right><Right><Right><Right><Right>");
    // Ten steps bring the cursor to index 10, column 11, on top of the right arrow. Nothing has
    // scrolled yet.
    H.Then([&] {
        EXPECT_EQ(H.Text(Line, 0, 0, 12), " ABCDEFGHIJ\x10");
        EXPECT_EQ(Cursor(), (TPoint{11, 0}));
    });
    // The eleventh step would need column 12, so the text moves by one and the cursor stays in
    // column 11.
    H.Keys("<Right>");
    H.Then([&] {
        EXPECT_EQ(H.Text(Line, 0, 0, 12), "\x11"
                                          "BCDEFGHIJK\x10");
        EXPECT_EQ(Cursor(), (TPoint{11, 0}));
    });
    // Shift-Left twice selects the two characters before the cursor.
    H.Keys("<S-Left><S-Left>");
    // The cursor went from 11 to 9 and the first visible index is still 1, so the selected
    // characters 9 and 10 are in columns 9 and 10.
    H.Then([&] {
        EXPECT_EQ(H.Attr(Line, 8, 0), 0x1F);
        EXPECT_EQ(H.Attr(Line, 9, 0), 0x2F);
        EXPECT_EQ(H.Attr(Line, 10, 0), 0x2F);
        EXPECT_EQ(H.Attr(Line, 11, 0), 0x1A);
    });
    // Deleting from the end keeps the window full while text is hidden on the left.
    H.Keys("<End><Back><Back><Back>");
    // Twelve characters are left. The first visible index goes back to 2, which keeps the cursor
    // in column 12 - 2 + 1 = 11 instead of leaving empty columns at the right.
    H.Then([&] {
        EXPECT_EQ(Line->Data, "ABCDEFGHIJKL");
        EXPECT_EQ(H.Text(Line, 0, 0, 12), "\x11"
                                          "CDEFGHIJKL ");
    });
    // A line without the focus shows its start and no selection.
    H.Keys("<Tab>");
    H.Then([&] {
        // Other is empty, so its cursor is in column 1, just after the arrow column.
        EXPECT_EQ(H.Driver.Screen().CursorPos, Other->MakeGlobal({1, 0}));
        EXPECT_EQ(H.Text(Line, 0, 0, 12), " ABCDEFGHIJ\x10");
        EXPECT_EQ(H.Attr(Line, 1, 0), 0x1F);
    });
    H.Run(Line);
}

// Undoing a refused key includes the scroll position. Without that, End would leave the text
// scrolled to the right while the cursor went back to 0.
TEST(InputLineScrollTest, ARefusedKeyKeepsTheScrollPosition) {
    TWidgetHarness H;
    auto *Line = H.Add(std::make_unique<TInputLine>(TRect(2, 2, 14, 3), 20));
    Line->SetValidator(DigitsOnly());
    // 15 characters with a point that the digit filter does not allow, so End and Right are
    // refused, while Home is still free to move.
    Line->SetData(std::string("1234567890123.5"));
    H.Keys("<End>"); // refused: the end stays in view, all selected
    H.Then([&] {
        EXPECT_EQ(H.Text(Line, 0, 0, 12), "\x11"
                                          "67890123.5 ");
        EXPECT_EQ(StateOf(*Line), (TLineState{"1234567890123.5", 15, 0, 15}));
    });
    H.Keys("<Home><End><Right>"); // End and Right refused: the start stays in view
    H.Then([&] {
        EXPECT_EQ(H.Text(Line, 0, 0, 12), " 1234567890\x10");
        EXPECT_EQ(Line->CurPos, 0);
        EXPECT_EQ(Line->FirstPos, 0);
    });
    H.Run(Line);
}

// Insert mode is the starting state; each Ins switches between the two modes and the cursor shape
// follows.
TEST(InputLineScrollTest, OverwriteModeShowsABlockCursor) {
    TWidgetHarness H;
    auto *Line = H.Add(std::make_unique<TInputLine>(TRect(2, 2, 14, 3), 20));
    H.Then([&] { EXPECT_EQ(H.Driver.Screen().Cursor, TCursorShape::Underline); });
    H.Keys("<Ins>");
    H.Then([&] { EXPECT_EQ(H.Driver.Screen().Cursor, TCursorShape::Block); });
    H.Keys("<Ins>");
    H.Then([&] { EXPECT_EQ(H.Driver.Screen().Cursor, TCursorShape::Underline); });
    H.Run(Line);
}

TEST(InputLineMouseTest, AClickPlacesTheCursor) {
    TWidgetHarness H;
    auto *Line = H.Add(std::make_unique<TInputLine>(TRect(2, 2, 14, 3), 20));
    auto *Other = H.Add(std::make_unique<TInputLine>(TRect(2, 4, 14, 5), 20));
    Line->SetData(std::string("abcdef"));
    // Column 0 belongs to the arrow, so column 3 is index 2. Other has the focus when the script
    // starts: the click moves it and also drops the selection that receiving the focus makes.
    H.Click(Line, 3, 0);
    H.Then([&] {
        EXPECT_EQ(H.Box->Current, Line);
        EXPECT_EQ(StateOf(*Line), (TLineState{"abcdef", 2, 0, 0}));
    });
    // Column 11 would be index 10, past the text, so the cursor stops at its end, 6.
    H.Click(Line, 11, 0);
    H.Then([&] { EXPECT_EQ(Line->CurPos, 6); });
    // The second click of a double click selects everything, wherever in the text it lands.
    H.Click(Line, 4, 0, true);
    H.Then([&] { EXPECT_EQ(StateOf(*Line), (TLineState{"abcdef", 6, 0, 6})); });
    H.Run(Other);
}

// Works on a line that is in no group. GetData returns a variant, and std::get throws if it holds
// anything but a string. The size is the maximum of 4 plus 1 and does not depend on the text.
TEST(InputLineDataTest, ExchangesItsTextCutToTheMaximum) {
    TInputLine Line({0, 0, 10, 1}, 4);
    Line.SetData(std::string("123456"));
    EXPECT_EQ(std::get<std::string>(Line.GetData()), "1234");
    EXPECT_EQ(Line.DataSize(), 5u);
    Line.SetData(uint16_t{7}); // not a text: ignored
    EXPECT_EQ(Line.Data, "1234");
}

TEST(InputLineValidTest, LeavingAnInvalidFieldShowsTheErrorAndKeepsTheFocus) {
    TWidgetHarness H;
    auto *Time = H.Add(std::make_unique<TInputLine>(TRect(2, 2, 14, 3), 40));
    Time->SetValidator(std::make_unique<TRangeValidator>(2, 65535));
    // This option makes the line check its value when the focus is about to leave.
    Time->Options |= ofValidate;
    auto *Next = H.Add(std::make_unique<TInputLine>(TRect(2, 4, 14, 5), 40));
    Time->SetData(std::string("1"));
    H.Keys("<Tab>");
    H.Then([&] { EXPECT_TRUE(H.ScreenHas("Value not in the range 2 to 65535")); });
    // Enter closes the error box. The field then has its whole text selected, so the next thing
    // typed replaces the wrong value.
    H.Keys("<Enter>");
    H.Then([&] {
        EXPECT_FALSE(H.ScreenHas("Value not in the range"));
        EXPECT_EQ(H.Box->Current, Time);
        EXPECT_EQ(StateOf(*Time), (TLineState{"1", 1, 0, 1}));
    });
    // A click on another field is a focus move as well.
    H.Click(Next, 1, 0);
    H.Then([&] { EXPECT_TRUE(H.ScreenHas("Value not in the range 2 to 65535")); });
    // This Esc goes to the error box; the dialog behind it stays open.
    H.Keys("<Esc>");
    H.Then([&] { EXPECT_EQ(H.Box->Current, Time); });
    // 30 replaces the selected "1", the value is now in range, and Tab gets through.
    H.Keys("30<Tab>");
    H.Then([&] { EXPECT_EQ(H.Box->Current, Next); });
    H.Run(Time);
}

// The lines are asked in the reverse of the order they were added: Guesses, Plain, Time. The first
// refusal stops the round, so only one error is shown at a time although Time is wrong too.
TEST(InputLineValidTest, OkAsksTheLastFieldFirstAndFocusesTheFailingOne) {
    TWidgetHarness H;
    auto *Time = H.Add(std::make_unique<TInputLine>(TRect(2, 2, 14, 3), 40));
    Time->SetValidator(std::make_unique<TRangeValidator>(2, 65535));
    // No validator: this line accepts anything and only holds the focus at the start.
    auto *Plain = H.Add(std::make_unique<TInputLine>(TRect(2, 4, 14, 5), 40));
    auto *Guesses = H.Add(std::make_unique<TInputLine>(TRect(2, 6, 14, 7), 3));
    Guesses->SetValidator(DigitsOnly());
    Guesses->SetData(std::string("1x"));
    // Neither line has ofValidate: cmOK asks every line with a validator all the same.
    H.Push(TEvent::Command(evCommand, cmOK));
    H.Then([&] {
        EXPECT_TRUE(H.ScreenHas("Invalid character in input"));
        EXPECT_FALSE(H.ScreenHas("Value not in the range"));
    });
    H.Keys("<Enter>");
    H.Then([&] {
        EXPECT_EQ(H.Box->Current, Guesses);
        // The failing text is selected as a whole, which is why typing 7 below leaves "7" and not
        // "1x7".
        EXPECT_EQ(StateOf(*Guesses), (TLineState{"1x", 2, 0, 2}));
    });
    H.Keys("7");
    H.Push(TEvent::Command(evCommand, cmOK));
    // Guesses passes now and the round gets as far as Time, whose empty text is not in the range.
    H.Then([&] { EXPECT_TRUE(H.ScreenHas("Value not in the range 2 to 65535")); });
    H.Keys("<Enter>");
    H.Then([&] { EXPECT_EQ(H.Box->Current, Time); });
    H.Keys("+30");
    H.Push(TEvent::Command(evCommand, cmOK));
    EXPECT_EQ(H.Run(Plain), cmOK);
    // The text is stored as typed, plus sign included; the range check does not rewrite it.
    EXPECT_EQ(Time->Data, "+30");
    EXPECT_EQ(Guesses->Data, "7");
}

TEST(InputLineValidTest, CancelNeedsNoValidValue) {
    TWidgetHarness H;
    auto *Time = H.Add(std::make_unique<TInputLine>(TRect(2, 2, 14, 3), 40));
    Time->SetValidator(std::make_unique<TRangeValidator>(2, 65535));
    Time->Options |= ofValidate;
    // Asked directly with an empty, out-of-range line: cmCancel is accepted without a look at the
    // value.
    EXPECT_TRUE(Time->Valid(cmCancel));
    H.Keys("<Esc>");
    EXPECT_EQ(H.Run(Time), cmCancel);
    // The whole script is used up, so no key was left waiting when the dialog ended.
    EXPECT_TRUE(H.Driver.Idle());
}

// Pasted characters are typed into the focused line, through its validator and maximum length;
// to a button or a Yes/No group they are nothing, though their bytes look like hot keys.
TEST(InputLinePasteTest, PasteIsTextForTheFocusedLineOnly) {
    TWidgetHarness H;
    // Room for three digits. Of "9x8 76" the x and the blank are refused one by one and 9, 8 and 7
    // fill the line, so the 6 finds no room: "987".
    auto *Digits = H.Add(std::make_unique<TInputLine>(TRect(2, 2, 14, 3), 3));
    Digits->SetValidator(DigitsOnly());
    Digits->SetData(std::string("55"));
    auto *Choice = H.Add(std::make_unique<TRadioButtons>(
        TRect(2, 4, 22, 5), std::vector<std::string>{"~Y~es", "~N~o"}));
    H.Add(std::make_unique<TButton>(TRect(2, 6, 12, 8), "~S~ave", cmOK, bfNormal));
    // One event for each character. The cast keeps bytes from 0x80 up from turning negative where
    // char is signed.
    auto Paste = [&](std::string_view Text) {
        for (char C : Text)
            H.Push(TEvent::Paste(static_cast<uint8_t>(C)));
    };
    Paste("9x8 76"); // replaces the selected "55"
    H.Then([&] { EXPECT_EQ(StateOf(*Digits), (TLineState{"987", 3, 0, 0})); });
    H.Key(kbTab);
    // N is the hot key of the second choice and S that of the button; the blank is there as the
    // usual key for marking or pressing.
    Paste("nNsS ");
    H.Then([&] {
        EXPECT_EQ(H.Box->Current, Choice);
        // 0 is the first choice, so the pasted n did not select No.
        EXPECT_EQ(std::get<uint16_t>(Choice->GetData()), 0);
    });
    H.Key(kbTab);
    // The button has the focus now. Had a pasted character pressed it, the run would end with cmOK
    // and not with the cmCancel of the Esc that follows.
    Paste("sS ");
    H.Key(kbEsc);
    EXPECT_EQ(H.Run(Digits), cmCancel);
}

} // namespace
