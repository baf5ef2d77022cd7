// A form given several files, on real files with the real binary: each file done on its own in
// the order given, a failure on one never stopping the others, each line named by its file, and
// the status the most serious of the files'.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "config/config.h"
#include "support/door_config_fixture.h"
#include "support/run_binary.h"

namespace {

// Each line of Out after "Name:", as grep -H names a file's lines.
std::string Named(const std::string &Name, const std::string &Out) {
    std::string Lines;
    for (std::size_t Start = 0, End; (End = Out.find('\n', Start)) != std::string::npos;
         Start = End + 1)
        Lines += Name + ":" + Out.substr(Start, End + 1 - Start);
    return Lines;
}

// Node folders A, B and C in Dir, each with a DOOR.CFG; B's override is off, so that an IRQ
// given to all three is refused for B alone, while A and C take it.
class ThreeNodes : public testing::Test {
protected:
    ThreeNodes() {
        TDoorConfig On;
        On.BbsName = "Board";
        On.OverrideIrqPort = "YES";
        TDoorConfig Off = On;
        Off.OverrideIrqPort = "NO";
        for (const char *Node : {"A", "B", "C"}) {
            ::mkdir((Dir / Node).c_str(), 0777);
            ::chmod((Dir / Node).c_str(), 0777); // whatever the umask: open to "nobody" too
            WriteFileBytes(File(Node), FormatDoorConfig(*Node == 'B' ? Off : On));
            ::chmod(File(Node).c_str(), 0666);
            Before.push_back(ReadFileBytes(File(Node)));
        }
    }

    std::string File(const std::string &Node) const { return Dir / (Node + "/DOOR.CFG"); }

    TTempDir Dir;
    std::vector<std::string> Before; // the bytes of A, B and C
};

TEST_F(ThreeNodes, SetSavesEveryFileButTheRefusedOneEachByItsOwnReplace) {
    const auto InodeA = InodeOf(File("A")), InodeB = InodeOf(File("B"));
    const auto Run = RunTeshcfg(
        {"--set", "OverrideIrq=7", "--changed", "A/DOOR.CFG", "B/DOOR.CFG", "C/DOOR.CFG"},
        Dir.Path());
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_EQ(Run.Out, "A/DOOR.CFG:OverrideIrq:  -> 7\nC/DOOR.CFG:OverrideIrq:  -> 7\n");
    EXPECT_EQ(Run.Err, "teshcfg: B/DOOR.CFG:10: OverrideIrq: is saved only while OverrideIrqPort "
                       "is YES, and it is NO, so saving would drop it; give --set "
                       "OverrideIrqPort=yes as well\n");
    EXPECT_EQ(LoadFile(File("A")).OverrideIrq, "7");
    EXPECT_EQ(LoadFile(File("C")).OverrideIrq, "7"); // after the refusal
    EXPECT_EQ(ReadFileBytes(File("B")), Before[1]);
    // A new file took A's name; B was never written.
    EXPECT_NE(InodeOf(File("A")), InodeA);
    EXPECT_EQ(InodeOf(File("B")), InodeB);
    for (const char *Node : {"A", "B", "C"})
        EXPECT_EQ(ListingOf(Dir / Node), "DOOR.CFG") << Node; // no temporary or lock left
}

TEST_F(ThreeNodes, TwoFilesOneInAMissingFolderSavesTheOther) {
    const auto Run =
        RunTeshcfg({"--set", "MaxMinutes=90", "nowhere/DOOR.CFG", "A/DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Run.ExitCode, 3);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err, "teshcfg: cannot open nowhere/DOOR.CFG: No such file or directory\n");
    EXPECT_EQ(LoadFile(File("A")).MaxMinutes, "90");
}

// Each save takes the folder's lock and gives it back before the next file: two files of one
// folder (and one file given twice) are saved at once, never kept waiting for the lock.
TEST_F(ThreeNodes, FilesOfOneFolderTakeItsLockInTurn) {
    WriteFileBytes(Dir / "A/NODE2.CFG", Before[0]);
    const auto Run = RunTeshcfg(
        {"--set", "BbsName=Same", "--changed", "A/DOOR.CFG", "A/NODE2.CFG", "A/DOOR.CFG"},
        Dir.Path());
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Out, "A/DOOR.CFG:BbsName: Board -> Same\nA/NODE2.CFG:BbsName: Board -> Same\n");
    EXPECT_EQ(Run.Err, "");
    EXPECT_EQ(LoadFile(Dir / "A/NODE2.CFG").BbsName, "Same");
    EXPECT_EQ(ListingOf(Dir / "A"), "DOOR.CFG NODE2.CFG");
}

// As an unprivileged user on files of its own: a read-only one is refused (5), a refused value
// (2) counts below it, and the writable one is saved all the same.
TEST_F(ThreeNodes, AReadOnlyFileAmongOthersIsRefusedAndTheOthersSaved) {
    if (::geteuid() == 0) { // the files are the user's own
        for (const char *Node : {"A", "B", "C"})
            ASSERT_EQ(::chown(File(Node).c_str(), NobodyId, NobodyId), 0);
    }
    ::chmod(File("C").c_str(), 0444);
    const auto Run = RunTeshcfg(
        {"--set", "OverrideIrq=7", "C/DOOR.CFG", "B/DOOR.CFG", "A/DOOR.CFG"}, Dir.Path(), true);
    EXPECT_EQ(Run.ExitCode, 5) << Run.Err;
    EXPECT_EQ(Run.Err.find("teshcfg: cannot save C/DOOR.CFG (write failed): Permission denied"), 0u)
        << Run.Err;
    EXPECT_NE(Run.Err.find("teshcfg: B/DOOR.CFG:10: OverrideIrq: "), std::string::npos) << Run.Err;
    EXPECT_EQ(ReadFileBytes(File("C")), Before[2]);
    EXPECT_EQ(ReadFileBytes(File("B")), Before[1]);
    EXPECT_EQ(LoadFile(File("A")).OverrideIrq, "7");
}

// The status is the most serious of the files' codes, whatever their order: 0 < 102 < 2 < 3 <
// 5 < 100 < 101.
TEST_F(ThreeNodes, TheStatusIsTheMostSeriousOfTheFiles) {
    ::mkdir((Dir / "D").c_str(), 0777);
    ::mkdir((Dir / "D/DOOR.CFG").c_str(), 0777);                               // no regular file: 5
    WriteFileBytes(File("C"), FileOf({"Board", "", "", "", "NO", "NO", "0"})); // a problem: 2
    struct TCase {
        std::vector<std::string> Args;
        int Code;
    };
    const std::vector<TCase> Cases{
        {{"--check", "A/DOOR.CFG", "B/DOOR.CFG"}, 0},
        {{"--check", "A/DOOR.CFG", "C/DOOR.CFG", "B/DOOR.CFG"}, 2},
        {{"--check", "E/DOOR.CFG", "C/DOOR.CFG"}, 3},
        {{"--check", "C/DOOR.CFG", "E/DOOR.CFG", "A/DOOR.CFG"}, 3},
        {{"--print", "D/DOOR.CFG", "E/DOOR.CFG"}, 5},
        {{"--get", "BbsName", "E/DOOR.CFG", "D/DOOR.CFG", "A/DOOR.CFG"}, 5},
        {{"--set", "OverrideIrq=7", "--dry-run", "A/DOOR.CFG", "B/DOOR.CFG"}, 2},
        {{"--set", "OverrideIrq=7", "--dry-run", "B/DOOR.CFG", "E/DOOR.CFG"}, 3},
    };
    for (const auto &Case : Cases) {
        const auto Run = RunTeshcfg(Case.Args, Dir.Path());
        std::string Line;
        for (const auto &Arg : Case.Args)
            Line += Arg + " ";
        EXPECT_EQ(Run.ExitCode, Case.Code) << Line << Run.Err;
    }
}

// A file saved whose list of changes is lost (102) counts below a file not done at all, so that
// a status never hides a file left unchanged; alone, it is 102.
TEST_F(ThreeNodes, ASavedFileWithItsListLostCountsBelowAFileNotDone) {
    const auto Status = [this](const std::string &Files) {
        const std::string Command = "cd '" + Dir.Path() +
                                    "' && '" TESHCFG_BINARY "' --set OverrideIrq=7 --changed " +
                                    Files + " >/dev/full 2>/dev/null";
        const int Code = std::system(Command.c_str());
        return WIFEXITED(Code) ? WEXITSTATUS(Code) : -1;
    };
    EXPECT_EQ(Status("A/DOOR.CFG B/DOOR.CFG"), 2);
    EXPECT_EQ(LoadFile(File("A")).OverrideIrq, "7");
    EXPECT_EQ(Status("C/DOOR.CFG"), 102);
    EXPECT_EQ(LoadFile(File("C")).OverrideIrq, "7");
}

TEST_F(ThreeNodes, EachLineBeginsWithItsFilesNameInTheOrderGiven) {
    const TScopedLocale Locale("C");
    const auto Get = RunTeshcfg({"--get", "bbsname", "C/DOOR.CFG", "A/DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Get.ExitCode, 0);
    EXPECT_EQ(Get.Out, "C/DOOR.CFG:Board\nA/DOOR.CFG:Board\n");

    const auto Print = RunTeshcfg({"--print", "A/DOOR.CFG", "B/DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Print.ExitCode, 0);
    EXPECT_EQ(Print.Out,
              Named("A/DOOR.CFG", RunTeshcfg({"--print", "A/DOOR.CFG"}, Dir.Path()).Out) +
                  Named("B/DOOR.CFG", RunTeshcfg({"--print", "B/DOOR.CFG"}, Dir.Path()).Out));
    EXPECT_EQ(Print.Out.rfind("A/DOOR.CFG:BbsName=Board\n", 0), 0u) << Print.Out;

    // --check's findings begin with the name already; one file gives the same lines.
    WriteFileBytes(File("C"), FileOf({"Board", "", "", "", "NO", "NO", "0"}));
    const auto Check = RunTeshcfg({"--check", "A/DOOR.CFG", "C/DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Check.ExitCode, 2);
    EXPECT_EQ(Check.Out, RunTeshcfg({"--check", "C/DOOR.CFG"}, Dir.Path()).Out);
    EXPECT_EQ(Check.Out.rfind("C/DOOR.CFG:7: MaxMinutes: ", 0), 0u) << Check.Out;
}

// Into one file or pipe, as "2>&1" sends them, each file's lines come before the next file's
// messages.
TEST_F(ThreeNodes, EachFilesLinesComeBeforeTheNextFilesMessages) {
    const std::string Command = "cd '" + Dir.Path() +
                                "' && '" TESHCFG_BINARY
                                "' --get BbsName A/DOOR.CFG nowhere/DOOR.CFG C/DOOR.CFG >out 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(Command.c_str())), 3);
    EXPECT_EQ(ReadFileBytes(Dir / "out"),
              "A/DOOR.CFG:Board\nteshcfg: cannot open nowhere/DOOR.CFG: No such file or "
              "directory\nC/DOOR.CFG:Board\n");
}

// Output that cannot be written fails the run once, with the system's reason, as for one file;
// here the last file writes nothing, so the reason is the one of an earlier file's output.
TEST_F(ThreeNodes, OutputThatCannotBeWrittenIs101WithItsReason) {
    for (const std::string Form :
         {"--print", "--get BbsName", "--check --json", "--print --json"}) {
        const std::string Command = "cd '" + Dir.Path() + "' && '" TESHCFG_BINARY "' " + Form +
                                    " A/DOOR.CFG nowhere/DOOR.CFG >/dev/full 2>err";
        const int Status = std::system(Command.c_str());
        EXPECT_EQ(WEXITSTATUS(Status), 101) << Form;
        EXPECT_EQ(ReadFileBytes(Dir / "err"),
                  "teshcfg: cannot open nowhere/DOOR.CFG: No such file or directory\n"
                  "teshcfg: cannot write the output: No space left on device\n")
            << Form;
    }
}

TEST_F(ThreeNodes, ANameThatCouldActOnATerminalIsShownEscapedBeforeEachLine) {
    const std::string Hostile = "n\x1b]2;T\a";
    ::mkdir((Dir / Hostile).c_str(), 0777);
    WriteFileBytes(Dir / (Hostile + "/DOOR.CFG"), ReadFileBytes(File("A")));
    const auto Run =
        RunTeshcfg({"--get", "MaxMinutes", "A/DOOR.CFG", Hostile + "/DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Run.Out, "A/DOOR.CFG:65535\nn\\x1B]2;T\\x07/DOOR.CFG:65535\n");
}

// A backslash is escaped too: a name holding a TAB and one holding "\x09" read apart.
TEST_F(ThreeNodes, NoTwoNamesReadAlikeBeforeTheirLines) {
    for (const std::string Name : {"x\\x09", "x\t"}) {
        ::mkdir((Dir / Name).c_str(), 0777);
        WriteFileBytes(Dir / (Name + "/DOOR.CFG"), ReadFileBytes(File("A")));
    }
    const auto Run =
        RunTeshcfg({"--get", "MaxMinutes", "x\\x09/DOOR.CFG", "x\t/DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Run.Out, "x\\\\x09/DOOR.CFG:65535\nx\\x09/DOOR.CFG:65535\n");
}

TEST_F(ThreeNodes, AnUnknownFieldIsRefusedOnceBeforeAnyFileIsRead) {
    const auto Run = RunTeshcfg({"--get", "Frob", "A/DOOR.CFG", "nowhere/DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err.find("teshcfg: unknown field 'Frob'"), 0u) << Run.Err;
    EXPECT_EQ(Run.Err.find('\n'), Run.Err.size() - 1) << Run.Err; // one line
}

// Options and files in any order, as getopt takes them; after "--" every argument is a file,
// so that a file named as an option stays reachable.
TEST_F(ThreeNodes, OptionsGoAnywhereAndDashDashEndsThem) {
    const auto Late = RunTeshcfg({"--set", "MaxMinutes=90", "A/DOOR.CFG", "--changed"}, Dir.Path());
    EXPECT_EQ(Late.ExitCode, 0) << Late.Err;
    EXPECT_EQ(Late.Out, "MaxMinutes: 65535 -> 90\n");
    const auto Between = RunTeshcfg(
        {"A/DOOR.CFG", "--get", "MaxMinutes", "B/DOOR.CFG", "--raw", "C/DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Between.ExitCode, 0) << Between.Err;
    EXPECT_EQ(Between.Out, "A/DOOR.CFG:90\nB/DOOR.CFG:65535\nC/DOOR.CFG:65535\n");
    // What the editor is not given: a form after its file is that form.
    const auto Check = RunTeshcfg({"B/DOOR.CFG", "--check"}, Dir.Path());
    EXPECT_EQ(Check.ExitCode, 0) << Check.Err;
    EXPECT_EQ(Check.Err, "");
    const auto Unknown = RunTeshcfg({"A/DOOR.CFG", "--frob"}, Dir.Path());
    EXPECT_EQ(Unknown.ExitCode, 1);
    EXPECT_EQ(Unknown.Err, "teshcfg: unknown option '--frob'\nTry 'teshcfg --help' for more "
                           "information.\n");

    WriteFileBytes(Dir / "--check", ReadFileBytes(File("B")));
    const auto Named = RunTeshcfg({"--check", "--", "--check"}, Dir.Path());
    EXPECT_EQ(Named.ExitCode, 0) << Named.Err;
    const auto Edited = RunTeshcfg({"--", "--check"}, Dir.Path());
    EXPECT_EQ(Edited.ExitCode, 1);
    EXPECT_EQ(Edited.Err, "teshcfg: --check: not connected to a terminal\n");
    ::mkdir((Dir / "-x").c_str(), 0777);
    WriteFileBytes(Dir / "-x/DOOR.CFG", ReadFileBytes(File("A")));
    WriteFileBytes(Dir / "--", ReadFileBytes(File("A")));
    const auto Dashed =
        RunTeshcfg({"--get", "MaxMinutes", "--", "-x/DOOR.CFG", "--", "A/DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Dashed.ExitCode, 0) << Dashed.Err;
    EXPECT_EQ(Dashed.Out, "-x/DOOR.CFG:90\n--:90\nA/DOOR.CFG:90\n");
}

} // namespace
