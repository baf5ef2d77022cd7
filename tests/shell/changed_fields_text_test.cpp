// The confirmation box's listing of the settings another program changed: the rows, how long
// values are cut, and how many rows the box holds on the desktops sysops have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/field_differences.h"
#include "shell/save_failure_text.h"

namespace {

TEST(FieldDifferences, EveryDifferingFieldByItsLabelInTheFilesOrder) {
    TDoorConfig Loaded;
    TDoorConfig OnDisk;
    EXPECT_TRUE(FieldDifferences(Loaded, OnDisk).empty());
    OnDisk.CountCorrectGuesses = "NO";
    OnDisk.MaxMinutes = "90";
    OnDisk.BbsName = "Night Owl";
    OnDisk.SysopSecurity = "";
    const auto Found = FieldDifferences(Loaded, OnDisk);
    ASSERT_EQ(Found.size(), 4u);
    const std::vector<std::string> Rows = {DifferenceRow(Found[0], 55), DifferenceRow(Found[1], 55),
                                           DifferenceRow(Found[2], 55),
                                           DifferenceRow(Found[3], 55)};
    EXPECT_EQ(Rows, (std::vector<std::string>{
                        "  BBS Name:  -> Night Owl", "  Maximum time: 65535 -> 90",
                        "  Sysop Security: 255 -> ", "  Count Correct Guesses? YES -> NO"}));
}

struct TRowCase {
    const char *Name;
    const char *Before, *After;
    std::size_t Width;
    const char *Row;
    const char *Label = "BBS Name";
};

class DifferenceRowTest : public testing::TestWithParam<TRowCase> {};

// Label "BBS Name" unless given: the row's head "  BBS Name: " is 12 columns, the arrow 4.
TEST_P(DifferenceRowTest, FitsItsWidth) {
    const TRowCase &C = GetParam();
    const std::string Row = DifferenceRow({C.Label, C.Before, C.After}, C.Width);
    EXPECT_EQ(Row, C.Row);
    EXPECT_LE(Row.size(), C.Width);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DifferenceRowTest,
    testing::Values(TRowCase{"fits exactly", "Old Board", "New Board BBS", 38,
                             "  BBS Name: Old Board -> New Board BBS"},
                    TRowCase{"the longer value is cut", "Old",
                             "A board with a very long name indeed", 35,
                             "  BBS Name: Old -> A board with ..."},
                    TRowCase{"the first value is cut", "A board with a very long name indeed",
                             "New", 35, "  BBS Name: A board with ... -> New"},
                    TRowCase{"both are cut to their half", "The first long board name",
                             "The second long board name", 36,
                             "  BBS Name: The fir... -> The sec..."},
                    TRowCase{"the indent goes first", "The first name", "The second", 31,
                             "BBS Name: The f... -> The se..."},
                    TRowCase{"then the label", "Old", "New", 14, "BB: Old -> New"},
                    // Three columns are too few for a mark: the value's first letters show.
                    TRowCase{"a value of three columns keeps its letters", "Old Board", "New Board",
                             12, ": Old -> New"},
                    TRowCase{"the longest label in the narrowest box", "NO", "YES", 35,
                             "Override IRQ/Port Add...: NO -> YES", "Override IRQ/Port Address?"}),
    [](const auto &Info) {
        std::string Name = Info.param.Name;
        for (char &C : Name)
            if (C == ' ')
                C = '_';
        return Name;
    });

std::vector<TChangedSetting> AllFifteenDiffer() {
    TDoorConfig Loaded;
    TDoorConfig OnDisk{"A", "B",   "C", "D\\", "E",  "YES", "YES", "90",
                       "4", "YES", "5", "3F8", "10", "7",   "NO"};
    return FieldDifferences(Loaded, OnDisk);
}

// The rows of a box's text (its lines: every row here is shorter than the box's width).
std::vector<std::string> Lines(const std::string &Text) {
    std::vector<std::string> Out;
    std::size_t Start = 0;
    for (std::size_t End; (End = Text.find('\n', Start)) != std::string::npos; Start = End + 1)
        Out.push_back(Text.substr(Start, End - Start));
    Out.push_back(Text.substr(Start));
    return Out;
}

TEST(ChangedFileBox, OnAnEightyByTwentyFiveScreenAllFifteenSettingsFit) {
    const auto Differences = AllFifteenDiffer();
    ASSERT_EQ(Differences.size(), 15u);
    // The desktop between the menu bar and the status line: 80 x 23.
    const TBoxMessage Box =
        ChangedFileBox("DOOR.CFG", TFileChange::Changed, &Differences, {80, 23});
    EXPECT_EQ(Box.Size, (TPoint{66, 22}));
    const auto Rows = Lines(Box.Text);
    ASSERT_EQ(Rows.size(), 17u) << Box.Text;
    EXPECT_EQ(Rows[0], "DOOR.CFG was changed by another program since it was opened:");
    EXPECT_EQ(Rows[1], "  BBS Name:  -> A");
    EXPECT_EQ(Rows[8], "  Maximum time: 65535 -> 90");
    EXPECT_EQ(Rows[15], "  Count Correct Guesses? YES -> NO");
    EXPECT_EQ(Rows[16], "Overwrite it with your edits?");
}

struct TRoomCase {
    const char *Name;
    TPoint Room;
    TPoint Size;
    const char *LastListed; // the list's last row
    int SentenceRows;       // 1 at 66 columns, 2 at 40
};

class ChangedFileBoxRoomTest : public testing::TestWithParam<TRoomCase> {};

TEST_P(ChangedFileBoxRoomTest, ListsWhatTheRowsHoldThenHowManyMore) {
    const TRoomCase &C = GetParam();
    const auto Differences = AllFifteenDiffer();
    const TBoxMessage Box = ChangedFileBox("DOOR.CFG", TFileChange::Changed, &Differences, C.Room);
    EXPECT_EQ(Box.Size, C.Size);
    const auto Rows = Lines(Box.Text);
    ASSERT_GE(Rows.size(), 3u);
    EXPECT_EQ(Rows[Rows.size() - 2], C.LastListed) << Box.Text;
    EXPECT_EQ(Rows.back(), "Overwrite it with your edits?");
    // Each line but the sentence takes one row; the box has five rows besides its text.
    EXPECT_EQ(static_cast<int>(Rows.size()) - 1 + C.SentenceRows + 5, Box.Size.Y) << Box.Text;
}

// Desktops of screens of 80 x 24, 80 x 23, 80 x 20, 40 x 12, one with a single row free for
// the list, and one too small for even that, where the box keeps the row and the placement
// keeps its buttons in sight.
INSTANTIATE_TEST_SUITE_P(
    Rooms, ChangedFileBoxRoomTest,
    testing::Values(
        TRoomCase{
            "eighty_by_twenty_four", {80, 22}, {66, 22}, "  Count Correct Guesses? YES -> NO", 1},
        TRoomCase{"eighty_by_twenty_three", {80, 21}, {66, 21}, "  and 2 more", 1},
        TRoomCase{"eighty_by_twenty", {80, 18}, {66, 18}, "  and 5 more", 1},
        TRoomCase{"forty_by_twelve", {40, 10}, {40, 10}, "  and 14 more", 2},
        TRoomCase{"one_row_free", {40, 9}, {40, 9}, "  15 settings differ", 2},
        TRoomCase{"too_small", {30, 5}, {40, 9}, "  15 settings differ", 2},
        TRoomCase{"wide_and_tall", {200, 60}, {66, 22}, "  Count Correct Guesses? YES -> NO", 1}),
    [](const auto &Info) { return std::string(Info.param.Name); });

TEST(ChangedFileBox, ASingleChangeInTheBoxOfNineRows) {
    TDoorConfig Loaded;
    TDoorConfig OnDisk;
    OnDisk.MaxMinutes = "90";
    const auto Differences = FieldDifferences(Loaded, OnDisk);
    const TBoxMessage Box =
        ChangedFileBox("DOOR.CFG", TFileChange::Changed, &Differences, {80, 23});
    EXPECT_EQ(Box.Size, (TPoint{66, 9}));
    EXPECT_EQ(Box.Text, "DOOR.CFG was changed by another program since it was opened:\n"
                        "  Maximum time: 65535 -> 90\n"
                        "Overwrite it with your edits?");
}

TEST(ChangedFileBox, SaysSoWhenNoSettingDiffers) {
    const std::vector<TChangedSetting> None;
    const TBoxMessage Box = ChangedFileBox("DOOR.CFG", TFileChange::Changed, &None, {80, 23});
    EXPECT_EQ(Box.Size, (TPoint{66, 9}));
    EXPECT_EQ(Box.Text, "DOOR.CFG was changed by another program since it was opened.\n"
                        "Every setting is as it was loaded.\n"
                        "Overwrite it with your edits?");
}

// A name that holds no regular file now (or one that cannot be read) has no settings to list.
TEST(ChangedFileBox, WithoutAListItIsThePlainBox) {
    const TBoxMessage Box = ChangedFileBox("DOOR.CFG", TFileChange::Replaced, nullptr, {80, 23});
    EXPECT_EQ(Box.Size, (TPoint{40, 9}));
    EXPECT_EQ(Box.Text, ChangedFileText("DOOR.CFG", TFileChange::Replaced));
}

} // namespace
