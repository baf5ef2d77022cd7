// The whole run headless: load, edit, save or cancel, and a save that fails.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app_fixture.h"
#include "posix/file_descriptor.h"
#include "support/door_file_text.h"

namespace {

using ConfigApp = AppFixture;

TEST_F(ConfigApp, MissingFileSavedAtOnceGivesTheDefaults) {
    Then([&] {
        ASSERT_NE(RunningDialog(), nullptr);
        EXPECT_TRUE(std::filesystem::exists(File));
        EXPECT_EQ(std::filesystem::file_size(File), 0u);
    });
    Key(kbAltS);
    RunApp();
    EXPECT_TRUE(App->LoadResult().Loaded());
    const std::string Saved = Read();
    EXPECT_EQ(Saved.size(), 871u);
    EXPECT_EQ(Saved, DefaultDoorFileText());
}

TEST_F(ConfigApp, CancelLeavesTheFileAsItWas) {
    const std::string Original = "  my bbs ;x\r\nann\r\n";
    Write(Original);
    Key(kbEnter); // closes the box of what loading changed: the lines missing
    Type("Changed");
    PressCancel();
    RunApp();
    EXPECT_EQ(Read(), Original);
}

TEST_F(ConfigApp, EditedValuesAreSavedWithTheirConversions) {
    Write(DoorFileText({"Night Owl", "Ann", "", "c:\\bbs\\door.sys", "yes", "No", "99999", "0",
                        "yes", "5", "3f8", "255", "9", ""}));
    Key(kbEnter); // closes the box of what loading changed: 99999 became 65535
    Then([&] {
        TConfigDialog *Dialog = RunningDialog();
        ASSERT_NE(Dialog, nullptr);
        EXPECT_EQ(Dialog->Line("MaxMinutes")->Data, "65535");
        EXPECT_EQ(Dialog->Line("DropFilePath")->Data, "C:\\BBS\\");
        EXPECT_EQ(Dialog->Line("OverridePort")->Data, "3F8");
        EXPECT_EQ(Dialog->Buttons("QuietLocally")->Value, 0);
    });
    Key(kbTab);
    Key(kbTab);
    Type("Smith"); // last name
    Key(kbEnter);
    Type("d:\\doors"); // path, replacing the selected text
    Key(kbEnter);
    Key(kbEnter);
    Key(kbDown); // "Quiet locally?" to No
    Key(kbAltS);
    RunApp();
    const std::string Saved = Read();
    EXPECT_EQ(Saved, DoorFileText({"Night Owl", "Ann", "Smith", "D:\\DOORS\\DOOR.SYS", "NO", "NO",
                                   "65535", "0", "YES", "5", "3F8", "255", "9", "YES"}));
}

// Saving into a folder that has gone away fails even for root; the dialog comes back with the
// edits, and a second Save once the folder is back writes them.
TEST_F(ConfigApp, FailedSaveShowsTheReasonAndKeepsTheEdits) {
    Type("Night Owl");
    Then([&] { std::filesystem::remove_all(Folder); });
    Key(kbAltS);
    Then([&] {
        EXPECT_TRUE(ScreenHas("Error"));
        EXPECT_TRUE(ScreenHas("DOOR.CFG"));
        EXPECT_TRUE(ScreenHas("No such file or"));
        EXPECT_EQ(RunningDialog(), nullptr); // the error box is on top
    });
    Key(kbEnter);
    Then([&] {
        TConfigDialog *Dialog = RunningDialog();
        ASSERT_NE(Dialog, nullptr);
        EXPECT_EQ(Dialog->Line("BbsName")->Data, "Night Owl");
        EXPECT_FALSE(ScreenHas("No such file or"));
        std::filesystem::create_directory(Folder);
    });
    // The folder made anew is another folder at the path: the box asks first.
    Key(kbAltS);
    Then([&] { EXPECT_TRUE(ScreenHas("was replaced by")); });
    Key(kbAltO);
    RunApp();
    EXPECT_EQ(Read().substr(0, 9), "Night Owl");
    EXPECT_EQ(Read().size(), 871u);
}

// However long the file's name, the box names it by its end and keeps the reason and the
// reassurance within its four rows.
TEST_F(ConfigApp, FailedSaveOfALongNameKeepsTheWholeMessageInTheBox) {
    File = Folder / "a_rather_long_folder_for_the_door" / "and_one_below_it" / "DOOR.CFG";
    std::filesystem::create_directories(File.parent_path());
    Then([&] { std::filesystem::remove_all(File.parent_path()); });
    Key(kbAltS);
    Then([&] {
        EXPECT_TRUE(ScreenHas("Error"));
        EXPECT_TRUE(ScreenHas("one_below_it/DOOR.CFG:"));
        EXPECT_TRUE(ScreenHas("No such file or directory."));
        EXPECT_TRUE(ScreenHas("The file is unchanged."));
    });
    Key(kbEnter);
    PressCancel();
    RunApp();
}

TEST_F(ConfigApp, CancelAfterAFailedSaveWritesNothing) {
    Write(DefaultDoorFileText());
    Type("Night Owl");
    Then([&] { std::filesystem::remove_all(Folder); });
    Key(kbAltS);
    Key(kbEnter); // closes the error box
    Then([&] { std::filesystem::create_directory(Folder); });
    PressCancel();
    RunApp();
    EXPECT_FALSE(std::filesystem::exists(File));
}

// Another program keeps the folder's lock longer than a save waits: the error box says so, and
// the sysop may try again or cancel.
TEST_F(ConfigApp, ALockHeldByAnotherProgramShowsTheErrorBox) {
    Write(DefaultDoorFileText());
    const TFileDescriptor Held(::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_EQ(::flock(Held.Get(), LOCK_EX), 0);
    Type("Night Owl");
    Key(kbAltS);
    Then([&] {
        EXPECT_TRUE(ScreenHas("DOOR.CFG:"));
        EXPECT_TRUE(ScreenHas("Another program kept it locked."));
        EXPECT_TRUE(ScreenHas("The file is unchanged."));
    });
    Key(kbEnter);
    PressCancel();
    RunApp();
    EXPECT_EQ(Read(), DefaultDoorFileText());
}

TEST_F(ConfigApp, FileThatCanNeitherBeOpenedNorCreatedShowsNoDialog) {
    File = Folder / "missing" / "DOOR.CFG";
    RunApp(); // an empty script: the dialog would throw ScriptExhausted
    EXPECT_FALSE(App->LoadResult().Loaded());
    EXPECT_EQ(App->LoadResult().Status, TLoadStatus::CannotOpenOrCreate);
}

} // namespace
