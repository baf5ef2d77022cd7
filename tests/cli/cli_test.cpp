/*
 * Runs the teshcfg binary with one command line after another, mostly inside a fresh temporary
 * folder, and compares its exit code, its two output streams and the bytes left on disk with fixed
 * expectations. Input files are built either from a TDoorConfig through DoorFile or line by line
 * through FileOf, the second where a file must be short, odd or in another layout. Saved files are
 * mostly loaded back and compared as records, so what is pinned is what the door will read. The
 * exit codes tell the failures apart: 1 for a command line not understood, 2 for an unknown field
 * or problems found by --check, 3 for a file that cannot be opened, 5 for refused access, 101 for
 * lost output and 102 for lost output after a save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <utility>
#include <vector>

#include "config/config.h"
#include "support/door_config_fixture.h"
#include "support/run_binary.h"

namespace {

// A file as the door and the editor write it.
std::string DoorFile(const TDoorConfig &Config) {
    return FormatDoorConfig(Config);
}

TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
    for (const char *Option : {"--help", "-h"}) {
        const auto Run = RunTeshcfg({Option});
        EXPECT_EQ(Run.ExitCode, 0);
        EXPECT_EQ(Run.Err, "");
        // The texts are searched for as they stand, so rewording a form in the help text means
        // changing this list too.
        for (const char *Form : {"teshcfg FILE", "teshcfg -- FILE", "--print FILE...",
                                 "--get FIELD FILE...", "--check FILE...", "--set FIELD=VALUE",
                                 "CountCorrectGuesses", "2 problems or", "101", "see teshcfg(1)"})
            EXPECT_NE(Run.Out.find(Form), std::string::npos) << Form;
        // It fits one screen of an 80 x 24 terminal.
        EXPECT_LE(std::count(Run.Out.begin(), Run.Out.end(), '\n'), 24) << Run.Out;
        // End - Start is the length without the line feed, so a line may fill 79 columns and
        // leaves the 80th free. Text after the last line feed is not measured.
        for (std::size_t Start = 0, End; (End = Run.Out.find('\n', Start)) != std::string::npos;
             Start = End + 1)
            EXPECT_LE(End - Start, 79u) << Run.Out.substr(Start, End - Start);
    }
    const auto Version = RunTeshcfg({"--version"});
    EXPECT_EQ(Version.ExitCode, 0);
    // TESHCFG_VERSION has to be a string literal, since it is joined with its neighbours when
    // compiling.
    EXPECT_EQ(Version.Out, "teshcfg " TESHCFG_VERSION "\n");
}

TEST(CommandLine, ACommandLineThatCannotBeUnderstoodIsExitCode1) {
    TTempDir Dir;
    // DOOR.CFG does not exist in this folder, so code 1 instead of 3 also shows that the command
    // line is judged before a file is opened. A second --get is refused even when it names the
    // same field, and "--" with no name after it counts as no file.
    const std::vector<std::vector<std::string>> Cases{
        {"--frob", "DOOR.CFG"},
        {"--print"},
        {"DOOR.CFG", "--frob"}, // an option after the file is read as one
        {"--diff", "A"},        // two files
        {"--diff", "A", "B", "C"},
        {"--diff", "--set", "BbsName=x", "A", "B"},
        {"--get", "BbsName"},
        {"--set", "BbsName"},
        {"--print", "--check", "DOOR.CFG"},
        {"--"},
        {"--print=x", "DOOR.CFG"},
        {"--get", "BbsName", "--get", "SysopFirstName", "DOOR.CFG"},
        {"--get=BbsName", "--get=BbsName", "DOOR.CFG"},
    };
    for (const auto &Args : Cases) {
        const auto Run = RunTeshcfg(Args, Dir.Path());
        EXPECT_EQ(Run.ExitCode, 1) << Args[0];
        EXPECT_EQ(Run.Out, "");
        EXPECT_NE(Run.Err.find("Try 'teshcfg --help'"), std::string::npos) << Run.Err;
    }
    // A failing stat is the wanted result: none of the cases above, several of which name
    // DOOR.CFG, may have created it.
    struct stat Info {};
    EXPECT_NE(::stat((Dir / "DOOR.CFG").c_str(), &Info), 0);
}

// After "--" an option's name is a file name, even that of --help or --version; "-" alone is a
// file name anywhere (never standard input).
TEST(CommandLine, NamesAfterDoubleDashAndADashAloneAreFileNames) {
    TTempDir Dir;
    // Each file carries its own name in its first line, so the output tells which file was read:
    // the one called -h gives "Board-h".
    for (const char *Name : {"--help", "-h", "--version", "-"})
        WriteFileBytes(Dir / Name, FileOf({std::string("Board") + Name}));
    const std::vector<std::pair<std::vector<std::string>, std::string>> Cases{
        {{"--get", "BbsName", "--", "--help"}, "Board--help\n"},
        {{"--get", "BbsName", "--", "-h"}, "Board-h\n"},
        {{"--get", "BbsName", "--", "--version"}, "Board--version\n"},
        {{"--get", "BbsName", "-"}, "Board-\n"},
        {{"--get", "BbsName", "--", "-"}, "Board-\n"},
    };
    for (const auto &[Args, Out] : Cases) {
        const auto Run = RunTeshcfg(Args, Dir.Path());
        EXPECT_EQ(Run.ExitCode, 0) << Args.back() << Run.Err;
        EXPECT_EQ(Run.Out, Out) << Args.back();
    }
    const auto Print = RunTeshcfg({"--print", "--", "--help"}, Dir.Path());
    EXPECT_EQ(Print.ExitCode, 0) << Print.Err;
    EXPECT_TRUE(Print.Out.starts_with("BbsName=Board--help\n")) << Print.Out;
    // A file of one line gives --check missing lines to report, so the exit code is left alone
    // here; only a failure to open "-" would be wrong.
    const auto Check = RunTeshcfg({"--check", "-"}, Dir.Path());
    EXPECT_EQ(Check.Err.find("cannot open"), std::string::npos) << Check.Err;
}

// Output that cannot be written (here to a full device) is a failure, never exit code 0.
TEST(CommandLine, OutputThatCannotBeWrittenIsExitCode101) {
    TTempDir Dir;
    // The file is short and holds an odd value so that --check has something to print. With an
    // empty report nothing would be written and /dev/full could not fail the run.
    WriteFileBytes(Dir / "DOOR.CFG", FileOf({"Board", "", "", "", "maybe"}));
    for (const std::string Args : {"--help", "--version", "--print DOOR.CFG",
                                   "--get BbsName DOOR.CFG", "--check DOOR.CFG"}) {
        // A shell does the redirection: every write to /dev/full fails for lack of space, and the
        // messages land in the file "err" for the comparison below. The folder and the binary are
        // quoted, Args is not, so that the shell splits it into words.
        const std::string Command = "cd '" + Dir.Path() + "' && '" TESHCFG_BINARY "' " + Args +
                                    " >/dev/full 2>'" + Dir / "err" + "'";
        const int Status = std::system(Command.c_str());
        ASSERT_TRUE(WIFEXITED(Status)) << Args;
        EXPECT_EQ(WEXITSTATUS(Status), 101) << Args;
        EXPECT_EQ(ReadFileBytes(Dir / "err"),
                  "teshcfg: cannot write the output: No space left on device\n")
            << Args;
    }
}

// --set that saved and only lost its list of changes says so, with a code of its own: 101
// would tell the script that the file is unchanged. Without a save it is 101.
TEST(CommandLine, ASavedSetWhoseListOfChangesIsLostIsExitCode102) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", DoorFile(TDoorConfig{}));
    // Gives the exit code, or -1 if the shell did not exit normally, which matches no expected
    // code.
    const auto Run = [&Dir](const std::string &Args) {
        const std::string Command = "cd '" + Dir.Path() + "' && '" TESHCFG_BINARY "' " + Args +
                                    " DOOR.CFG >/dev/full 2>'" + Dir / "err" + "'";
        const int Status = std::system(Command.c_str());
        return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    };
    // The runs below build on each other: this one must save New, the dry run must leave it there,
    // and the last one sets the value the file already has.
    EXPECT_EQ(Run("--set BbsName=New --changed"), 102);
    EXPECT_EQ(ReadFileBytes(Dir / "err"), "teshcfg: DOOR.CFG: saved, but the list of changes "
                                          "could not be written to the output: No space left "
                                          "on device\n");
    EXPECT_EQ(LoadFile(Dir / "DOOR.CFG").BbsName, "New");
    EXPECT_EQ(Run("--set BbsName=Newer --dry-run"), 101);
    EXPECT_EQ(ReadFileBytes(Dir / "err"),
              "teshcfg: cannot write the output: No space left on device\n");
    EXPECT_EQ(LoadFile(Dir / "DOOR.CFG").BbsName, "New");
    // Nothing to write when nothing changed: the save is skipped, the empty list is no loss.
    EXPECT_EQ(Run("--set BbsName=New --changed"), 0);
}

TEST(CommandLine, PrintGivesEveryFieldInRecordOrderWithTheFilesBytes) {
    const TScopedLocale Locale("C");
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", FileOf({"Caf\x82 BBS ;c", "John", "", "c:\\bbs\\door.sys",
                                             "yes", "", "1", "", "YES", "5", "3f8", "", "", ""}));
    const auto Run = RunTeshcfg({"--print", "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Err, "");
    EXPECT_EQ(Run.Out, "BbsName=Caf\x82 BBS\nSysopFirstName=John\nSysopLastName=\n"
                       "DropFilePath=C:\\BBS\\\nDropFileName=DOOR.SYS\nQuietLocally=YES\n"
                       "LockedBaud=\nMaxMinutes=2\nInactivityMinutes=3\nOverrideIrqPort=YES\n"
                       "OverrideIrq=5\nOverridePort=3F8\nSysopSecurity=\nTotalGuesses=5\n"
                       "CountCorrectGuesses=YES\n");
}

TEST(CommandLine, GetTakesFieldNamesInAnyCase) {
    TTempDir Dir;
    TDoorConfig Config;
    Config.MaxMinutes = "90";
    WriteFileBytes(Dir / "DOOR.CFG", DoorFile(Config));
    for (const char *Name : {"MaxMinutes", "maxminutes", "MAXMINUTES"}) {
        const auto Run = RunTeshcfg({"--get", Name, "DOOR.CFG"}, Dir.Path());
        EXPECT_EQ(Run.ExitCode, 0);
        EXPECT_EQ(Run.Out, "90\n");
    }
    EXPECT_EQ(RunTeshcfg({"--get=countcorrectguesses", "DOOR.CFG"}, Dir.Path()).Out, "YES\n");
    // An unknown field is code 2, not 1: the command line itself was understood. The message lists
    // the names in record order, so a new field changes it.
    const auto Unknown = RunTeshcfg({"--get", "MaxTime", "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Unknown.ExitCode, 2);
    EXPECT_EQ(Unknown.Out, "");
    EXPECT_EQ(Unknown.Err, "teshcfg: unknown field 'MaxTime'; the fields are BbsName, "
                           "SysopFirstName, SysopLastName, DropFilePath, DropFileName, "
                           "QuietLocally, LockedBaud, MaxMinutes, InactivityMinutes, "
                           "OverrideIrqPort, OverrideIrq, OverridePort, SysopSecurity, "
                           "TotalGuesses, CountCorrectGuesses\n");
}

TEST(CommandLine, ReadingFormsNeverCreateOrChangeTheFile) {
    TTempDir Dir;
    for (const auto &Args : std::vector<std::vector<std::string>>{
             {"--print", "NONE.CFG"}, {"--get", "BbsName", "NONE.CFG"}, {"--check", "NONE.CFG"}}) {
        const auto Run = RunTeshcfg(Args, Dir.Path());
        EXPECT_EQ(Run.ExitCode, 3);
        EXPECT_EQ(Run.Err, "teshcfg: cannot open NONE.CFG: No such file or directory\n");
    }
    struct stat Info {};
    EXPECT_NE(::stat((Dir / "NONE.CFG").c_str(), &Info), 0);

    // The lines end in LF alone, which a save would turn into CR LF, so even a save that changes
    // no value would show in the bytes.
    const std::string Odd = FileOf({"B", "F", "L", "x", "maybe"}, "\n");
    WriteFileBytes(Dir / "ODD.CFG", Odd);
    ::chmod((Dir / "ODD.CFG").c_str(), 0444);
    // Only the bytes matter here, so the results of the runs are dropped.
    for (const auto &Args : std::vector<std::vector<std::string>>{
             {"--print", "ODD.CFG"}, {"--get", "BbsName", "ODD.CFG"}, {"--check", "ODD.CFG"}})
        RunTeshcfg(Args, Dir.Path(), true);
    EXPECT_EQ(ReadFileBytes(Dir / "ODD.CFG"), Odd);
}

TEST(CommandLine, CheckListsWhatLoadingChangesAndWhatSavingRefuses) {
    TTempDir Dir;
    WriteFileBytes(
        Dir / "DOOR.CFG",
        FileOf({"  Board;c", "John", "Doe", PadToComment("c:\\bbs\\door.sys extra", ";c").Str(),
                "yes", "NO", "1", "", "NO", "5", "", "25x", "12.7", "YES PLEASE", "extra"},
               "\n"));
    // Findings marked "note:" do not fail a check by themselves; the others are what makes this
    // run end with 2.
    const auto Run = RunTeshcfg({"--check", "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_EQ(Run.Err, "");
    EXPECT_EQ(
        Run.Out,
        "DOOR.CFG:1: BbsName: the lines end in LF alone; saving ends them in CR LF\n"
        "DOOR.CFG:4: DropFilePath: note: \"c:\\bbs\\\" loads upper-cased as \"C:\\BBS\\\"\n"
        "DOOR.CFG:4: DropFileName: note: \"door.sys extra\" loads upper-cased as "
        "\"DOOR.SYS EXTRA\"\n"
        "DOOR.CFG:5: QuietLocally: note: \"yes\" loads upper-cased as \"YES\"\n"
        "DOOR.CFG:7: MaxMinutes: \"1\" is out of range; loads as \"2\"\n"
        "DOOR.CFG:8: InactivityMinutes: note: empty; loads as \"3\"\n"
        "DOOR.CFG:10: OverrideIrq: \"5\" is thrown away while OverrideIrqPort is not YES\n"
        "DOOR.CFG:12: SysopSecurity: note: \"25x\" loads upper-cased as \"25X\"\n"
        "DOOR.CFG:12: SysopSecurity: Invalid character in input\n"
        "DOOR.CFG:13: TotalGuesses: 4 characters; the dialog's line holds 3; saving keeps "
        "only what it shows\n"
        "DOOR.CFG:13: TotalGuesses: Value not in the range 1 to 255\n"
        "DOOR.CFG:14: CountCorrectGuesses: note: \"YES PLEASE\" means yes; \"Save & Exit\" writes "
        "\"YES\"\n"
        "DOOR.CFG:15: -: lines after the fourteenth are never read, and saving drops them\n");
}

TEST(CommandLine, CheckFindsNothingInAFileTheEditorWrote) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", DoorFile(TDoorConfig{}));
    const auto Run = RunTeshcfg({"--check", "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Out, "");
}

TEST(CommandLine, CheckReportsMissingLinesAndTheRangeMessages) {
    TTempDir Dir;
    TDoorConfig Config;
    // The sign in "+30" is accepted and must not appear in the report; only "12.5" may.
    Config.InactivityMinutes = "+30";
    Config.MaxMinutes = "12.5";
    WriteFileBytes(Dir / "FULL.CFG", DoorFile(Config));
    EXPECT_EQ(RunTeshcfg({"--check", "FULL.CFG"}, Dir.Path()).Out,
              "FULL.CFG:7: MaxMinutes: Value not in the range 2 to 65535\n");
    // Thirteen lines: the fourteenth is reported twice, once as missing and once for the value
    // that loading puts in its place.
    WriteFileBytes(Dir / "SHORT.CFG",
                   FileOf({"B", "F", "L", "", "NO", "NO", "60", "5", "NO", "", "", "255", "5"}));
    EXPECT_EQ(RunTeshcfg({"--check", "SHORT.CFG"}, Dir.Path()).Out,
              "SHORT.CFG:14: CountCorrectGuesses: the line is missing\n"
              "SHORT.CFG:14: CountCorrectGuesses: note: empty; loads as \"YES\"\n");
}

TEST(CommandLine, CheckShowsControlBytesEscaped) {
    TTempDir Dir;
    TDoorConfig Config;
    // ESC [2J clears a terminal's screen. The report must show the escape byte as the text \x1B,
    // both in the value as it stands and in its upper-cased form.
    Config.QuietLocally = "n\x1b[2Jo";
    WriteFileBytes(Dir / "DOOR.CFG", DoorFile(Config));
    EXPECT_EQ(
        RunTeshcfg({"--check", "DOOR.CFG"}, Dir.Path()).Out,
        "DOOR.CFG:5: QuietLocally: note: \"n\\x1B[2Jo\" loads upper-cased as \"N\\x1B[2JO\"\n"
        "DOOR.CFG:5: QuietLocally: note: \"N\\x1B[2JO\" means no; \"Save & Exit\" writes \"NO\"\n");
}

// What "Save & Exit" would write after the same typing, loaded back as the editor loads it.
struct TSetCase {
    // Each goes behind a --set of its own, in this order.
    std::vector<std::string> Assignments;
    TDoorConfig Expected;
};

TEST(CommandLine, SetSavesWhatTheDialogWouldHaveSaved) {
    TDoorConfig Base;
    Base.BbsName = "Old Board";
    Base.OverrideIrqPort = "YES";
    Base.OverrideIrq = "7";
    Base.OverridePort = "2F8";
    // No case sets this field, yet all of them expect plain YES: a save also normalises fields
    // that were not given.
    Base.QuietLocally = "YES PLEASE";

    std::vector<TSetCase> Cases;
    {
        // Leading blanks and lower case survive in the names, while switches and paths are
        // upper-cased and "c:\doors" gains its closing backslash.
        TDoorConfig E = Base;
        E.BbsName = "  New Board";
        E.SysopFirstName = "ada";
        E.QuietLocally = "YES";
        E.LockedBaud = "YES";
        E.DropFilePath = "C:\\DOORS\\";
        E.DropFileName = "DOOR.SYS1";
        Cases.push_back({{"bbsname=  New Board", "SysopFirstName=ada", "LockedBaud=yEs",
                          "DropFilePath=c:\\doors", "DropFileName=door.sys1"},
                         E});
    }
    {
        // Turning the override off must also empty the interrupt and the port, which Base fills
        // for this purpose.
        TDoorConfig E = Base;
        E.QuietLocally = "YES";
        E.OverrideIrqPort = "NO";
        E.OverrideIrq = "";
        E.OverridePort = "";
        Cases.push_back({{"OverrideIrqPort=no"}, E});
    }
    {
        // Numbers keep the sign and zeros they were typed with, 0 is allowed for
        // InactivityMinutes, and a bare "C:" becomes the root "C:\".
        TDoorConfig E = Base;
        E.QuietLocally = "YES";
        E.OverridePort = "3F8"; // saved as typed, loaded upper-cased
        E.MaxMinutes = "+00090";
        E.InactivityMinutes = "0";
        E.DropFilePath = "C:\\";
        Cases.push_back(
            {{"OverridePort=3f8", "MaxMinutes=+00090", "InactivityMinutes=0", "DropFilePath=C:"},
             E});
    }
    for (const auto &Case : Cases) {
        TTempDir Dir;
        WriteFileBytes(Dir / "DOOR.CFG", DoorFile(Base));
        std::vector<std::string> Args;
        for (const auto &Assignment : Case.Assignments) {
            Args.push_back("--set");
            Args.push_back(Assignment);
        }
        Args.push_back("DOOR.CFG");
        const auto Run = RunTeshcfg(Args, Dir.Path());
        EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
        // The comparison is made after loading, so Expected holds loaded values, not the bytes in
        // the file.
        EXPECT_EQ(LoadFile(Dir / "DOOR.CFG"), Case.Expected) << Case.Assignments[0];
        // The size is the same in every case although the values differ in length.
        EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG").size(), 871u);
    }
}

TEST(CommandLine, SetOnAMissingFileStartsFromTheDefaults) {
    TTempDir Dir;
    // Only the first "=" ends the option's name; the rest, "BbsName=Fresh", is the assignment.
    const auto Run = RunTeshcfg({"--set=BbsName=Fresh", "--", "--odd-name"}, Dir.Path());
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    TDoorConfig Expected;
    Expected.BbsName = "Fresh";
    EXPECT_EQ(LoadFile(Dir / "--odd-name"), Expected);
    EXPECT_EQ(RunTeshcfg({"--get", "BbsName", "--", "--odd-name"}, Dir.Path()).Out, "Fresh\n");

    // A missing file is created, a missing folder is not: that is code 3, as for a file that
    // cannot be found.
    const auto NoDir = RunTeshcfg({"--set", "BbsName=x", "missing/DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(NoDir.ExitCode, 3);
}

// A refused access is exit code 5 whether opening, creating or saving refuses it; the file is
// left as it was.
TEST(CommandLine, ARefusedAccessIsExitCode5InEveryForm) {
    TTempDir Dir;
    const auto Old = DoorFile(TDoorConfig{});
    WriteFileBytes(Dir / "DOOR.CFG", Old);
    ::chmod((Dir / "DOOR.CFG").c_str(), 0444);
    // Replacing a file by renaming asks for rights on the folder only, so the file's own read-only
    // mode would not stop such a save by itself. This pins that it is refused all the same.
    const auto Saving = RunTeshcfg({"--set", "BbsName=x", "DOOR.CFG"}, Dir.Path(), true);
    EXPECT_EQ(Saving.ExitCode, 5);
    EXPECT_EQ(Saving.Err, "teshcfg: cannot save DOOR.CFG (write failed): Permission denied; the "
                          "file is unchanged\n");
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Old);

    ::mkdir((Dir / "locked").c_str(), 0555);
    const auto Creating = RunTeshcfg({"--set", "BbsName=x", "locked/NEW.CFG"}, Dir.Path(), true);
    EXPECT_EQ(Creating.ExitCode, 5) << Creating.Err;
    EXPECT_NE(Creating.Err.find("Permission denied"), std::string::npos) << Creating.Err;
    // The empty listing shows that no half-made or temporary file stays behind.
    EXPECT_EQ(ListingOf(Dir / "locked"), "");

    // Write-only: the file could be written but not read, so even --set, which starts from the old
    // values, has to fail on opening.
    WriteFileBytes(Dir / "SECRET.CFG", Old);
    ::chmod((Dir / "SECRET.CFG").c_str(), 0200);
    for (const auto &Args : std::vector<std::vector<std::string>>{
             {"--set", "BbsName=x", "SECRET.CFG"}, {"--print", "SECRET.CFG"}, {"SECRET.CFG"}}) {
        // The file name alone starts the editor, which is run in a terminal; it is the one case
        // with a single argument.
        const auto Opening = Args.size() == 1 ? RunTeshcfgInTerminal(Args, Dir.Path(), true)
                                              : RunTeshcfg(Args, Dir.Path(), true);
        EXPECT_EQ(Opening.ExitCode, 5) << Args[0] << ": " << Opening.Err;
    }
}

} // namespace
