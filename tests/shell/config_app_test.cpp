// The whole run headless: load, edit, save or cancel, and a save that fails.
#include <sys/stat.h>

#include "app_fixture.h"
#include "config/file_format.h"

namespace {

using ConfigApp = AppFixture;

// The fourteen lines of a file, each padded to the comment column and ended by CR LF.
std::string FileOf(const std::vector<std::pair<std::string, std::string>> &Lines) {
    std::string Bytes;
    for (const auto &[Value, Comment] : Lines) {
        std::string Line = Value;
        if (Line.size() < 35)
            Line.resize(35, ' ');
        Bytes += Line + Comment + "\r\n";
    }
    return Bytes;
}

std::string DefaultsFile() {
    return FileOf({{"", ";The BBS name"},
                   {"", ";Sysop's First Name"},
                   {"", ";Sysop's Last Name"},
                   {"", ";The dropfile path and name"},
                   {"NO", ";Silent local operation?"},
                   {"NO", ";Locked baud rate?"},
                   {"65535", ";Maximum minutes allowed in door"},
                   {"3", ";minutes of inactivity before door timeouts"},
                   {"NO", ";Override interrupt values?"},
                   {"", ";    override IRQ to use"},
                   {"", ";    override 4 digit port address in hex"},
                   {"255", ";Sysop security level!"},
                   {"5", ";Total Guesses per day"},
                   {"YES", ";Count correct guesses?"}});
}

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
    EXPECT_EQ(Saved, DefaultsFile());
}

TEST_F(ConfigApp, CancelLeavesTheFileAsItWas) {
    const std::string Original = "  my bbs ;x\r\nann\r\n";
    Write(Original);
    Type("Changed");
    PressCancel();
    RunApp();
    EXPECT_EQ(Read(), Original);
}

TEST_F(ConfigApp, EditedValuesAreSavedWithTheirConversions) {
    Write(FileOf({{"Night Owl", ";The BBS name"},
                  {"Ann", ";Sysop's First Name"},
                  {"", ";Sysop's Last Name"},
                  {"c:\\bbs\\door.sys", ";The dropfile path and name"},
                  {"yes", ";Silent local operation?"},
                  {"No", ";Locked baud rate?"},
                  {"99999", ";Maximum minutes allowed in door"},
                  {"0", ";minutes of inactivity before door timeouts"},
                  {"yes", ";Override interrupt values?"},
                  {"5", ";    override IRQ to use"},
                  {"3f8", ";    override 4 digit port address in hex"},
                  {"255", ";Sysop security level!"},
                  {"9", ";Total Guesses per day"},
                  {"", ";Count correct guesses?"}}));
    Then([&] {
        TConfigDialog *Dialog = RunningDialog();
        ASSERT_NE(Dialog, nullptr);
        EXPECT_EQ(Dialog->MaxMinutesLine->Data, "65535");
        EXPECT_EQ(Dialog->DropFilePathLine->Data, "C:\\BBS\\");
        EXPECT_EQ(Dialog->OverridePortLine->Data, "3F8");
        EXPECT_EQ(Dialog->QuietLocallyButtons->Value, 0);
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
    EXPECT_EQ(Saved, FileOf({{"Night Owl", ";The BBS name"},
                             {"Ann", ";Sysop's First Name"},
                             {"Smith", ";Sysop's Last Name"},
                             {"D:\\DOORS\\DOOR.SYS", ";The dropfile path and name"},
                             {"NO", ";Silent local operation?"},
                             {"NO", ";Locked baud rate?"},
                             {"65535", ";Maximum minutes allowed in door"},
                             {"0", ";minutes of inactivity before door timeouts"},
                             {"YES", ";Override interrupt values?"},
                             {"5", ";    override IRQ to use"},
                             {"3F8", ";    override 4 digit port address in hex"},
                             {"255", ";Sysop security level!"},
                             {"9", ";Total Guesses per day"},
                             {"YES", ";Count correct guesses?"}}));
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
        EXPECT_EQ(Dialog->BbsNameLine->Data, "Night Owl");
        EXPECT_FALSE(ScreenHas("No such file or"));
        std::filesystem::create_directory(Folder);
    });
    Key(kbAltS);
    RunApp();
    EXPECT_EQ(Read().substr(0, 9), "Night Owl");
    EXPECT_EQ(Read().size(), 871u);
}

TEST_F(ConfigApp, CancelAfterAFailedSaveWritesNothing) {
    Write(DefaultsFile());
    Type("Night Owl");
    Then([&] { std::filesystem::remove_all(Folder); });
    Key(kbAltS);
    Key(kbEnter); // closes the error box
    Then([&] { std::filesystem::create_directory(Folder); });
    PressCancel();
    RunApp();
    EXPECT_FALSE(std::filesystem::exists(File));
}

TEST_F(ConfigApp, FileThatCanNeitherBeOpenedNorCreatedShowsNoDialog) {
    File = Folder / "missing" / "DOOR.CFG";
    RunApp(); // an empty script: the dialog would throw ScriptExhausted
    EXPECT_FALSE(App->LoadResult().Loaded());
    EXPECT_EQ(App->LoadResult().Status, TLoadStatus::CannotOpenOrCreate);
}

} // namespace
