// The exchange between the record and the dialog's controls, both ways.
#include "dialog_fixture.h"

namespace {

using DialogExchange = DialogFixture;

// In a Yes/No group Value 0 is Yes and 1 is No. YES inside a longer text is enough to select Yes,
// so "XYESZ" gives 0, while a lone "Y" and an empty text both give 1.
TEST_F(DialogExchange, ControlsOpenWithTheRecordsValues) {
    Config.BbsName = "  Night Owl BBS";
    Config.DropFilePath = "C:\\BBS\\";
    Config.DropFileName = "DOOR.SYS";
    Config.QuietLocally = "XYESZ";
    Config.LockedBaud = "Y";
    Config.OverrideIrqPort = "";
    Config.CountCorrectGuesses = "YES";
    Config.MaxMinutes = "12.7";
    Build();
    EXPECT_EQ(Dialog->Line("BbsName")->Data, "  Night Owl BBS");
    EXPECT_EQ(Dialog->Line("DropFilePath")->Data, "C:\\BBS\\");
    EXPECT_EQ(Dialog->Line("DropFileName")->Data, "DOOR.SYS");
    EXPECT_EQ(Dialog->Buttons("QuietLocally")->Value, 0);
    EXPECT_EQ(Dialog->Buttons("LockedBaud")->Value, 1);
    EXPECT_EQ(Dialog->Buttons("OverrideIrqPort")->Value, 1);
    EXPECT_EQ(Dialog->Buttons("CountCorrectGuesses")->Value, 0);
    EXPECT_EQ(Dialog->Line("MaxMinutes")->Data, "12.7"); // shown unchanged though invalid
    EXPECT_EQ(Dialog->Line("SysopSecurity")->Data, "255");
}

// The limits differ by line: 60 characters shrink to 40 in the name line, and the 20 letters
// shrink to 15, ending at O, in the drop-file line.
TEST_F(DialogExchange, LongValuesAreCutToTheLinesLength) {
    Config.BbsName = std::string(60, 'B');
    Config.DropFileName = "ABCDEFGHIJKLMNOPQRST";
    Build();
    EXPECT_EQ(Dialog->Line("BbsName")->Data, std::string(40, 'B'));
    EXPECT_EQ(Dialog->Line("DropFileName")->Data, "ABCDEFGHIJKLMNO");
}

// Opening the dialog must not shorten a record. A line whose text is still what it opened with
// gives back the full stored value, here 60 characters and a path of 43, though each shows only
// 40.
TEST_F(DialogExchange, LongValuesLeftAsTheyOpenedAreSavedWhole) {
    const std::string LongPath = R"(C:\BBS\DOORS\A-VERY-LONG-FOLDER-NAME\NODE1\)";
    Config.BbsName = std::string(60, 'B');
    Config.SysopLastName = std::string(50, 'L');
    Config.DropFilePath = LongPath;
    Build();
    // The line opened with 40 of the 50 characters, so 39 differ from what was shown and count as
    // an edit; the stored 50 must not return.
    Dialog->Line("SysopLastName")->SetData(std::string(39, 'L')); // edited
    const TDoorConfig Read = ReadBack();
    EXPECT_EQ(Read.BbsName, std::string(60, 'B'));
    EXPECT_EQ(Read.SysopLastName, std::string(39, 'L'));
    EXPECT_EQ(Read.DropFilePath, LongPath);
}

// A validated line hands saving what it holds and its validator passed, never the longer
// stored text behind it.
TEST_F(DialogExchange, LongValidatedValuesAreSavedAsTheirLinesShowThem) {
    Config.SysopSecurity = "12345abc";
    // The override has to be YES here, or reading back would empty the IRQ and port fields and
    // their cuts could not be seen.
    Config.OverrideIrqPort = "YES";
    Config.OverridePort = "3F80Z";
    Config.OverrideIrq = "123";
    Config.TotalGuesses = "100 x";
    // These 41 characters are cut to 40, which drops the final 0 and turns 30 into 3. That is
    // still within 2 to 65535, so the line stays valid and the shown value is the one read back.
    Config.MaxMinutes = std::string(39, '0') + "30";
    Build();
    const TDoorConfig Read = ReadBack();
    EXPECT_EQ(Read.SysopSecurity, "12345");
    EXPECT_EQ(Read.OverridePort, "3F80");
    EXPECT_EQ(Read.OverrideIrq, "12");
    EXPECT_EQ(Read.TotalGuesses, "100");
    EXPECT_EQ(Read.MaxMinutes, std::string(39, '0') + "3");
}

TEST_F(DialogExchange, ReadsBackWithTheFilesConversions) {
    // The group opens on Yes and reads back as plain "YES", so the extra letters are not kept even
    // though nobody touched the control.
    Config.QuietLocally = "YESSIR";
    Build();
    Dialog->Line("BbsName")->SetData(std::string(" mixed Case"));
    Dialog->Line("SysopFirstName")->SetData(std::string("ann"));
    Dialog->Line("DropFilePath")->SetData(std::string("c:\\doors"));
    Dialog->Line("DropFileName")->SetData(std::string("door.sys"));
    Dialog->Buttons("LockedBaud")->SetData(uint16_t{0});
    Dialog->Line("MaxMinutes")->SetData(std::string("+30"));
    Dialog->Buttons("OverrideIrqPort")->SetData(uint16_t{0});
    Dialog->Line("OverrideIrq")->SetData(std::string("5"));
    Dialog->Line("OverridePort")->SetData(std::string("3f8"));
    Dialog->Buttons("CountCorrectGuesses")->SetData(uint16_t{1});

    const TDoorConfig Read = ReadBack();
    EXPECT_EQ(Read.BbsName, " mixed Case");
    EXPECT_EQ(Read.SysopFirstName, "ann");
    // The path is put in upper case and gets the closing backslash it lacked; without it the file
    // name would run on from the folder when the two are joined.
    EXPECT_EQ(Read.DropFilePath, "C:\\DOORS\\");
    EXPECT_EQ(Read.DropFileName, "DOOR.SYS");
    EXPECT_EQ(Read.QuietLocally, "YES");
    EXPECT_EQ(Read.LockedBaud, "YES");
    EXPECT_EQ(Read.MaxMinutes, "+30");
    EXPECT_EQ(Read.InactivityMinutes, "3");
    EXPECT_EQ(Read.OverrideIrqPort, "YES");
    EXPECT_EQ(Read.OverrideIrq, "5");
    // The port keeps its lower case here; it becomes upper case when the saved file is loaded.
    EXPECT_EQ(Read.OverridePort, "3f8");
    EXPECT_EQ(Read.SysopSecurity, "255");
    EXPECT_EQ(Read.TotalGuesses, "5");
    EXPECT_EQ(Read.CountCorrectGuesses, "NO");
}

TEST_F(DialogExchange, OverrideLinesAreDroppedWhileTheOverrideIsNo) {
    Config.OverrideIrqPort = "YES";
    Config.OverrideIrq = "5";
    Config.OverridePort = "3F8";
    Build();
    // Only the choice moves to No. The two lines still hold "5" and "3F8", so the empty fields
    // below come from reading back, not from the controls.
    Dialog->Buttons("OverrideIrqPort")->SetData(uint16_t{1});
    const TDoorConfig Read = ReadBack();
    EXPECT_EQ(Read.OverrideIrqPort, "NO");
    EXPECT_EQ(Read.OverrideIrq, "");
    EXPECT_EQ(Read.OverridePort, "");
}

TEST_F(DialogExchange, EditsTypedIntoTheDialogReachTheRecord) {
    Build();
    // The keys are queued now and handled inside Run. Position 4 is the path line; the two Tabs
    // that follow lead to the file name and then to the "Quiet locally?" group.
    TabTo(4);
    Type("c:");
    Key(kbTab);
    Type("chain.txt");
    Key(kbTab);
    Key(kbDown); // "Quiet locally?" from No to Yes
    Key(kbAltS);
    ASSERT_EQ(Run(), cmOK);
    // The controls are read after Run has returned, so the dialog has to outlive its modal run.
    const TDoorConfig Read = ReadBack();
    EXPECT_EQ(Read.DropFilePath, "C:\\");
    EXPECT_EQ(Read.DropFileName, "CHAIN.TXT");
    EXPECT_EQ(Read.QuietLocally, "YES");
}

} // namespace
