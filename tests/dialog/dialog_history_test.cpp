// The drop-file list behind "Dropfile Type": its entries, the highlighted one, and choosing.
#include "dialog_fixture.h"
#include "fields/drop_file_names.h"

namespace {

using DialogHistory = DialogFixture;

// Counted from 1 in Tab order, after the three name lines and the path; TabTo presses Tab four
// times to get there.
constexpr int DropFileNamePosition = 5;

// The screen row showing Text, or -1.
int RowOf(const THeadlessDriver &Driver, std::string_view Text) {
    // The search runs from the top and stops at the first match, so a text shown twice yields its
    // upper row.
    for (int Y = 0; Y < Driver.Screen().Size().Y; ++Y)
        if (Driver.RowText(Y).find(Text) != std::string::npos)
            return Y;
    return -1;
}

TEST_F(DialogHistory, EmptyLineOpensTheFifteenNamesWithTheSecondHighlighted) {
    Build();
    TabTo(DropFileNamePosition);
    Key(kbDown);
    // The step runs when the queue reaches it during Run, with the list still open. Its references
    // to locals hold because Run is called in this same test.
    Then([&] {
        EXPECT_EQ(HistoryCount(DropFileHistoryId), static_cast<int>(DropFileNames.size()));
        const int Auntie = RowOf(Driver, "AUNTIE.SYS");
        ASSERT_GT(Auntie, 0);
        EXPECT_EQ(RowOf(Driver, "CALLINFO.BBS"), Auntie - 1);
        // The attribute has to be read on the name itself, so its column is looked up in the row
        // first.
        const auto Column = static_cast<int>(Driver.RowText(Auntie).find("AUNTIE.SYS"));
        EXPECT_EQ(Driver.AttrAt(Column, Auntie), 0x2F);
        // The row above must look different, or a list drawn in one colour would pass.
        EXPECT_NE(Driver.AttrAt(Column, Auntie - 1), 0x2F);
    });
    Key(kbEnd);
    Then([&] { EXPECT_GT(RowOf(Driver, "USERINFO.TXT"), 0); });
    Key(kbEsc); // closes the list, not the dialog
    Then([&] {
        EXPECT_EQ(Focused(), Dialog->Line("DropFileName"));
        EXPECT_EQ(Dialog->Line("DropFileName")->Data, "");
    });
    Finish();
    EXPECT_EQ(Run(), cmCancel);
}

TEST_F(DialogHistory, NameNotInTheListComesFirstOfSixteen) {
    Config.DropFileName = "DOOR.SYS";
    Build();
    TabTo(DropFileNamePosition);
    Key(kbDown);
    Then([&] {
        // The line's own text is added at index 0 and pushes the others down by one. The highlight
        // stays on the second entry, which is now CALLINFO.BBS instead of AUNTIE.SYS.
        EXPECT_EQ(HistoryCount(DropFileHistoryId), static_cast<int>(DropFileNames.size()) + 1);
        EXPECT_EQ(HistoryStr(DropFileHistoryId, 0), "DOOR.SYS");
        const int Callinfo = RowOf(Driver, "CALLINFO.BBS");
        ASSERT_GT(Callinfo, 0);
        const auto Column = static_cast<int>(Driver.RowText(Callinfo).find("CALLINFO.BBS"));
        EXPECT_EQ(Driver.AttrAt(Column, Callinfo), 0x2F);
    });
    Key(kbEnter); // chooses the highlighted name
    Then([&] { EXPECT_EQ(Dialog->Line("DropFileName")->Data, "CALLINFO.BBS"); });
    Finish();
    EXPECT_EQ(Run(), cmCancel);
}

TEST_F(DialogHistory, ChoosingANameFillsTheLine) {
    Build();
    TabTo(DropFileNamePosition);
    Key(kbDown);
    // The list opens on index 1, so 11 steps down reach index 12, the thirteenth name. Its 13
    // characters fit the line's limit of 15.
    for (int i = 0; i < 11; ++i) // from AUNTIE.SYS down to PCBOARD.SYS14
        Key(kbDown);
    Key(kbEnter);
    Then([&] {
        EXPECT_EQ(Dialog->Line("DropFileName")->Data, "PCBOARD.SYS14");
        EXPECT_EQ(Focused(), Dialog->Line("DropFileName"));
    });
    Finish();
    EXPECT_EQ(Run(), cmCancel);
}

TEST_F(DialogHistory, DownInAnyOtherLineOpensNothing) {
    Build();
    TabTo(4);
    Key(kbDown);
    Then([&] {
        EXPECT_EQ(RowOf(Driver, "CALLINFO.BBS"), -1);
        EXPECT_EQ(Focused(), Dialog->Line("DropFilePath"));
    });
    Finish();
    EXPECT_EQ(Run(), cmCancel);
}

TEST_F(DialogHistory, ClickOnTheIconMovesTheFocusAndOpensTheList) {
    Build();
    // The icon covers columns 66 to 68 of row 8, so this hits its middle cell.
    ClickInDialog(67, 8);
    Then([&] { EXPECT_GT(RowOf(Driver, "AUNTIE.SYS"), 0); });
    Key(kbEsc);
    // The icon cannot be selected itself, so the focus goes to the line it is linked to.
    Then([&] { EXPECT_EQ(Focused(), Dialog->Line("DropFileName")); });
    Finish();
    EXPECT_EQ(Run(), cmCancel);
}

} // namespace
