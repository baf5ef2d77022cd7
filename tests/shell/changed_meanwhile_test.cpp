// Another program changes the file while the editor has it open: the box that asks whether to
// overwrite lists the settings that differ on disk, keeps Cancel the default, and stays within
// the screen at every size the dialog handles.
#include <string>

#include "app_fixture.h"
#include "support/door_file_text.h"
#include "tv/dialog.h"

namespace {

std::string Original() {
    return DoorFileText(
        {"Old Board", "Ann", "", "", "NO", "NO", "60", "3", "NO", "", "", "255", "5", "YES"});
}

// Two settings changed by another program: the name and the maximum time.
std::string TheirChange() {
    return DoorFileText(
        {"Their Board", "Ann", "", "", "NO", "NO", "90", "3", "NO", "", "", "255", "5", "YES"});
}

// Every setting changed.
std::string AllChanged() {
    return DoorFileText({"Their Board", "Bob", "Jones", "C:\\BBS\\DOOR.SYS", "YES", "YES", "90",
                         "4", "YES", "5", "3F8", "10", "7", "NO"});
}

// The box while it runs (the dialog is behind it, not running).
const TView *Box() {
    return dynamic_cast<const TDialog *>(TProgram::Desktop->Current);
}

class ChangedMeanwhile : public AppFixture {
protected:
    explicit ChangedMeanwhile(TPoint Size = {80, 25}) : AppFixture(Size) {}
    void SetUp() override {
        AppFixture::SetUp();
        Write(Original());
    }
    // The screen, for a failure's message.
    std::string Screen() const {
        std::string Rows;
        for (int Y = 0; Y < Driver.Screen().Size().Y; ++Y)
            Rows += Row(Y) + "\n";
        return Rows;
    }
};

TEST_F(ChangedMeanwhile, TheBoxListsWhatDiffersAndCancelKeepsTheirChange) {
    Type("My Board");
    Then([&] { Write(TheirChange()); });
    Key(kbAltS);
    Then([&] {
        ASSERT_EQ(RunningDialog(), nullptr);
        EXPECT_TRUE(ScreenHas("/DOOR.CFG was changed by another ")) << Screen();
        EXPECT_TRUE(ScreenHas("  program since it was opened: "));
        // The sysop changed the name too, to another value: it comes first, marked.
        EXPECT_TRUE(ScreenHas("  BBS Name (both changed): Old Board -> Their Board "));
        EXPECT_TRUE(ScreenHas("  Maximum time: 60 -> 90 "));
        EXPECT_FALSE(ScreenHas("more"));
        EXPECT_TRUE(ScreenHas("Overwrite it with your edits?"));
    });
    Key(kbEnter); // Cancel, the default
    Then([&] {
        ASSERT_NE(RunningDialog(), nullptr);
        EXPECT_EQ(RunningDialog()->Line("BbsName")->Data, "My Board");
        EXPECT_EQ(Read(), TheirChange());
    });
    Key(kbAltS);
    Then([&] { EXPECT_TRUE(ScreenHas("  Maximum time: 60 -> 90 ")); });
    Key(kbAltO);
    RunApp();
    EXPECT_EQ(Read(), DoorFileText({"My Board", "Ann", "", "", "NO", "NO", "60", "3", "NO", "", "",
                                    "255", "5", "YES"}));
}

// Only the layout changed (padding, line ends): no setting differs, and the box says so.
TEST_F(ChangedMeanwhile, AChangeOfNoSettingIsSaidToBeOne) {
    std::string Unix = Original();
    for (std::size_t At; (At = Unix.find('\r')) != std::string::npos;)
        Unix.erase(At, 1);
    Then([&] { Write(Unix); });
    Key(kbAltS);
    Then([&] { EXPECT_TRUE(ScreenHas("Every setting is as it was loaded.")); });
    Key(kbEsc);
    PressCancel();
    RunApp();
    EXPECT_EQ(Read(), Unix);
}

// The folder swapped for another whose DOOR.CFG is another board's: that file is no version of
// the one loaded, so the box lists none of its settings, and Cancel leaves both folders alone.
TEST_F(ChangedMeanwhile, AnotherFolderAtThePathListsNothingOfItsFile) {
    const std::filesystem::path Board = Folder / "board";
    std::filesystem::create_directory(Board);
    File = Board / "DOOR.CFG";
    Write(Original());
    Then([&] {
        std::filesystem::rename(Board, Folder / "board.old");
        std::filesystem::create_directory(Board);
        Write(TheirChange());
    });
    Key(kbAltS);
    Then([&] {
        EXPECT_TRUE(ScreenHas("replaced by another program")) << Screen();
        EXPECT_FALSE(ScreenHas(" -> ")) << Screen();
        EXPECT_TRUE(ScreenHas("Overwrite it with your edits?"));
    });
    Key(kbEnter);
    PressCancel();
    RunApp();
    EXPECT_EQ(Read(), TheirChange());
}

struct TSizeCase {
    TPoint Screen;
    const char *Listed; // a row the list shows, and its last one
    const char *LastListed;
};

class ChangedMeanwhileAtSize : public ChangedMeanwhile,
                               public testing::WithParamInterface<TSizeCase> {
protected:
    ChangedMeanwhileAtSize() : ChangedMeanwhile(GetParam().Screen) {}
};

TEST_P(ChangedMeanwhileAtSize, TheBoxStaysWithinTheScreen) {
    const TSizeCase &C = GetParam();
    Then([&] { Write(AllChanged()); });
    Key(kbAltS);
    Then([&] {
        const TView *Shown = Box();
        ASSERT_NE(Shown, nullptr);
        ASSERT_EQ(RunningDialog(), nullptr);
        const TPoint Corner = Shown->MakeGlobal({0, 0});
        // Between the menu bar and the status line.
        EXPECT_GE(Corner.X, 0);
        EXPECT_GE(Corner.Y, 1);
        EXPECT_LE(Corner.X + Shown->Size.X, C.Screen.X);
        EXPECT_LE(Corner.Y + Shown->Size.Y, C.Screen.Y - 1);
        EXPECT_TRUE(ScreenHas(C.Listed)) << Screen();
        EXPECT_TRUE(ScreenHas(C.LastListed));
        EXPECT_TRUE(ScreenHas("Overwrite it with your edits?"));
        EXPECT_TRUE(ScreenHas("Cancel"));
    });
    Key(kbEnter);
    PressCancel();
    RunApp();
    EXPECT_EQ(Read(), AllChanged());
}

// The file's name is a long path here: the sentence takes two rows at 66 columns, three at 40.
INSTANTIATE_TEST_SUITE_P(
    Screens, ChangedMeanwhileAtSize,
    testing::Values(TSizeCase{{80, 25},
                              "  BBS Name: Old Board -> Their Board",
                              "  Count Correct Guesses? YES -> NO"},
                    TSizeCase{{100, 40},
                              "  BBS Name: Old Board -> Their Board",
                              "  Count Correct Guesses? YES -> NO"},
                    TSizeCase{{80, 24}, "  BBS Name: Old Board -> Their Board", "  and 2 more"},
                    TSizeCase{{80, 20}, "  Maximum time: 60 -> 90", "  and 6 more"},
                    TSizeCase{{40, 13}, "  BBS Name: Old Board -> Their B...", "  and 14 more"},
                    TSizeCase{{40, 12}, "  15 settings differ", "  15 settings differ"}),
    [](const testing::TestParamInfo<TSizeCase> &Info) {
        return std::to_string(Info.param.Screen.X) + "x" + std::to_string(Info.param.Screen.Y);
    });

// Screens smaller than the smallest box: the box keeps a setting and the count, and the
// placement keeps its focused button, Cancel, in sight; Enter there keeps their change.
class ChangedMeanwhileOnATinyScreen : public ChangedMeanwhile,
                                      public testing::WithParamInterface<TPoint> {
protected:
    ChangedMeanwhileOnATinyScreen() : ChangedMeanwhile(GetParam()) {}
};

TEST_P(ChangedMeanwhileOnATinyScreen, CancelStaysInSight) {
    Then([&] { Write(AllChanged()); });
    Key(kbAltS);
    Then([&] {
        const auto *Shown = dynamic_cast<const TGroup *>(Box());
        ASSERT_NE(Shown, nullptr);
        ASSERT_NE(Shown->Current, nullptr);
        const TPoint Button = Shown->Current->MakeGlobal({0, 0});
        EXPECT_GE(Button.X, 0);
        EXPECT_GE(Button.Y, 1);
        EXPECT_LT(Button.X, GetParam().X);
        EXPECT_LT(Button.Y, GetParam().Y);
    });
    Key(kbEnter);
    PressCancel();
    RunApp();
    EXPECT_EQ(Read(), AllChanged());
}

INSTANTIATE_TEST_SUITE_P(Screens, ChangedMeanwhileOnATinyScreen,
                         testing::Values(TPoint{30, 8}, TPoint{20, 5}, TPoint{10, 3}),
                         [](const testing::TestParamInfo<TPoint> &Info) {
                             return std::to_string(Info.param.X) + "x" +
                                    std::to_string(Info.param.Y);
                         });

} // namespace
