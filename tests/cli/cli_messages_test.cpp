// What the messages of every form say about the file they were given: names that could act on a
// terminal shown as \xNN, and names that match several files in letter case refused.

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "config/config.h"
#include "support/run_binary.h"

namespace {

const std::string Hostile = "nope\x1b]2;T\a\x9b"
                            "6n";
const std::string Shown = "nope\\x1B]2;T\\x07\\x9B6n";

bool HoldsAControlByte(std::string_view Text) {
    for (const char C : Text) {
        const auto B = static_cast<unsigned char>(C);
        if ((B < 0x20 && C != '\n') || (B >= 0x7F && B < 0xA0))
            return true;
    }
    return false;
}

TEST(Messages, AHostileFileNameIsEscapedInEveryMessage) {
    TTempDir Dir;
    const std::string InMissingDir = Hostile + "/" + Hostile;
    const std::vector<std::vector<std::string>> Cases{
        {"--print", Hostile},
        {"--get", "BbsName", Hostile},
        {"--check", Hostile},
        {"--set", "BbsName=x", InMissingDir},
        {"--print", "--", Hostile},
        {"--get", Hostile, "DOOR.CFG"},     // the field's name
        {"--frob" + Hostile, "DOOR.CFG"},   // an unknown option
        {"--print", "DOOR.CFG", Hostile},   // an argument after the file
        {"--set", "MaxMinutes=1", Hostile}, // a refused value
        {"--set", "Frob=1", Hostile},       // an unknown field
        {"--", Hostile},                    // the editor, without a terminal
        {Hostile, "x"},
    };
    for (const auto &Args : Cases) {
        const auto Run = RunTeshcfg(Args, Dir.Path());
        SCOPED_TRACE(Args[0] + " " + Args[1]);
        EXPECT_NE(Run.ExitCode, 0);
        EXPECT_FALSE(HoldsAControlByte(Run.Err)) << Run.Err;
        EXPECT_NE(Run.Err.find(Shown), std::string::npos) << Run.Err;
    }
    // The editor's own report after a failed load, on the restored terminal.
    const auto Edit = RunTeshcfgInTerminal({InMissingDir}, Dir.Path());
    EXPECT_EQ(Edit.ExitCode, 3);
    EXPECT_EQ(Edit.Err, "teshcfg: cannot open or create " + Shown + "/" + Shown +
                            ": No such file or directory\n");
    // --check's findings begin with the name, on standard output.
    WriteFileBytes(Dir / Hostile, "");
    const auto Check = RunTeshcfg({"--check", Hostile}, Dir.Path());
    EXPECT_EQ(Check.ExitCode, 2);
    EXPECT_FALSE(HoldsAControlByte(Check.Out)) << Check.Out;
    EXPECT_EQ(Check.Out, Shown + ":1: -: the file is empty\n");
}

// Every byte of a name that a terminal could obey, or that is no part of a well-formed UTF-8
// character, is shown as \xNN: an 8-bit control in UTF-8 (CSI as U+009B), DEL, a surrogate, an
// overlong form, a character cut short.
TEST(Messages, EveryByteATerminalCouldObeyIsShownAsItsNumber) {
    TTempDir Dir;
    const std::vector<std::pair<std::string, std::string>> Cases{
        {"a\xc2\x9b"
         "2J",
         "a\\xC2\\x9B2J"},
        {"a\xc2\x85"
         "b",
         "a\\xC2\\x85b"},
        {"a\x7f"
         "b",
         "a\\x7Fb"},
        {"a\xed\xa0\x80"
         "b",
         "a\\xED\\xA0\\x80b"},
        {"a\xe0\x81\x9b"
         "b",
         "a\\xE0\\x81\\x9Bb"},
        {"a\xc0\x9b"
         "b",
         "a\\xC0\\x9Bb"},
        {"a\xe2\x8c"
         "b",
         "a\\xE2\\x8Cb"},
    };
    for (const auto &[Name, Shown] : Cases) {
        const auto Run = RunTeshcfg({"--print", Name}, Dir.Path());
        EXPECT_EQ(Run.Err, "teshcfg: cannot open " + Shown + ": No such file or directory\n");
    }
}

// A name ending in "/" that leads to a file (typed so, or the text of a link) is no directory,
// as the system says when it opens it: the same reason and exit code 3 in every form.
TEST(Messages, AFileNamedAsAFolderIsNoDirectoryInEveryForm) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", FileOf({"Board"}));
    ASSERT_EQ(::symlink("DOOR.CFG/", (Dir / "LINK").c_str()), 0);
    for (const std::string Name : {"LINK", "DOOR.CFG/"}) {
        for (const auto &Args :
             std::vector<std::vector<std::string>>{{"--get", "BbsName", Name},
                                                   {"--print", Name},
                                                   {"--check", Name},
                                                   {"--set", "BbsName=x", Name}}) {
            const auto Run = RunTeshcfg(Args, Dir.Path());
            EXPECT_EQ(Run.ExitCode, 3) << Args[0] << " " << Name;
            EXPECT_EQ(Run.Err, "teshcfg: cannot open " + Name + ": Not a directory\n");
        }
        const auto Edit = RunTeshcfgInTerminal({Name}, Dir.Path());
        EXPECT_EQ(Edit.ExitCode, 3) << Name;
        EXPECT_EQ(Edit.Err, "teshcfg: cannot open or create " + Name + ": Not a directory\n");
    }
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), FileOf({"Board"}));
}

TEST(Messages, AWellFormedUtf8NameIsShownAsTyped) {
    TTempDir Dir;
    const auto Run = RunTeshcfg({"--print", "n\xc3\xa9-\xe2\x8c\x82"}, Dir.Path());
    EXPECT_EQ(Run.Err, "teshcfg: cannot open n\xc3\xa9-\xe2\x8c\x82: No such file or directory\n");
}

TEST(Messages, AmbiguousLetterCaseListsTheCandidatesAndTouchesNothing) {
    TTempDir Dir;
    WriteFileBytes(Dir / "door.cfg", "a\r\n");
    WriteFileBytes(Dir / "Door.Cfg", "b\r\n");
    const std::string Message = "teshcfg: DOOR.CFG is ambiguous: no file has that name, and these "
                                "differ from it only in letter case: Door.Cfg, door.cfg\n";
    for (const auto &Args :
         std::vector<std::vector<std::string>>{{"--print", "DOOR.CFG"},
                                               {"--get", "BbsName", "DOOR.CFG"},
                                               {"--check", "DOOR.CFG"},
                                               {"--set", "BbsName=x", "DOOR.CFG"},
                                               {"DOOR.CFG"}}) {
        const auto Run = RunTeshcfg(Args, Dir.Path());
        EXPECT_EQ(Run.ExitCode, 3) << Args[0];
        EXPECT_EQ(Run.Err, Message) << Args[0];
        EXPECT_EQ(Run.Out, "");
    }
    EXPECT_EQ(Dir.Listing(), "Door.Cfg door.cfg");
    const auto InSubdir = RunTeshcfg({"--print", Dir / "DOOR.CFG"});
    EXPECT_NE(InSubdir.Err.find(Dir / "Door.Cfg" + ", " + Dir / "door.cfg"), std::string::npos)
        << InSubdir.Err;
}

} // namespace
