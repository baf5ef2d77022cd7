// --set over many files of one folder, and with few descriptors: the folder is listed once for
// the temporary files of killed saves, however many of its files are saved (each save listing
// it would cost the square of their number), and those files are still removed, never a running
// writer's; with the descriptors used up, a failure says the system's reason, never that the
// file was replaced.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

#include "config/config.h"
#include "posix/file_descriptor.h"
#include "support/child_process.h"
#include "support/file_test_support.h"
#include "support/run_binary.h"

namespace {

constexpr int Files = 40;

std::string Board(std::string_view Name) {
    TDoorConfig Config;
    Config.BbsName = Name;
    return FormatDoorConfig(Config);
}

std::string NodeName(int Node) {
    return "NODE" + std::to_string(Node) + ".CFG";
}

// What Command (a /bin/sh command line) writes to its standard output and error.
std::string OutputOf(const std::string &Command) {
    return ShellOutput("{ " + Command + "; } 2>&1");
}

TEST(SetManyFiles, TheFolderIsListedOnceAndStaleTemporariesOfEachFileGo) {
    if (!FindProgram("strace"))
        GTEST_SKIP() << "strace is not installed";
    TTempDir Dir;
    std::string Names;
    for (int Node = 1; Node <= Files; ++Node) {
        WriteFileBytes(Dir / NodeName(Node), Board("Old"));
        WriteFileBytes(Dir / ("." + NodeName(Node) + ".teshcfg-00000" + std::to_string(Node % 10)),
                       "partial");
        WriteFileBytes(Dir / ("." + NodeName(Node) + "~.teshcfg-1"), "partial");
        Names += " " + NodeName(Node);
    }
    // A running writer's, which stays.
    WriteFileBytes(Dir / ".NODE1.CFG.teshcfg-424242", "writing");
    const TFileDescriptor Held(
        ::open((Dir / ".NODE1.CFG.teshcfg-424242").c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(::flock(Held.Get(), LOCK_EX), 0);
    const auto Trace = Dir / "trace";
    const std::string Command = "cd '" + Dir.Path() + "' && strace -y -o '" + Trace +
                                "' -e trace=getdents64 '" + TeshcfgBinaryFor(false) +
                                "' --backup --set BbsName=New" + Names;
    if (std::system(Command.c_str()) != 0)
        GTEST_SKIP() << "the run cannot be traced here";
    int Listings = 0;
    for (const auto &Line : LinesOf(ReadFileBytes(Trace)))
        // The first read of each listing; its last one returns 0.
        Listings += Line.starts_with("getdents64(") &&
                    Line.find("<" + Dir.Path() + ">") != std::string::npos &&
                    !Line.ends_with("= 0");
    ::unlink(Trace.c_str());
    EXPECT_EQ(Listings, 1);
    std::string Expected = ".NODE1.CFG.teshcfg-424242";
    std::vector<std::string> Saved;
    for (int Node = 1; Node <= Files; ++Node) {
        Saved.push_back(NodeName(Node));
        Saved.push_back(NodeName(Node) + "~");
    }
    std::sort(Saved.begin(), Saved.end());
    for (const auto &Name : Saved)
        Expected += " " + Name;
    EXPECT_EQ(Dir.Listing(), Expected);
    EXPECT_EQ(ReadFileBytes(Dir / "NODE7.CFG"), Board("New"));
}

// From too few descriptors to load the file up to enough for the whole save with a backup:
// each run either saves or says "Too many open files" and leaves the file as it was.
TEST(SetManyFiles, OutOfDescriptorsTheSystemsReasonIsGiven) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP()
        << "the address sanitizer's own start needs more descriptors than the limits leave";
#endif
    for (const char *Backup : {"", "--backup "}) {
        bool SavedOnce = false;
        for (int Limit = 4; Limit <= 16; ++Limit) {
            SCOPED_TRACE(std::string(Backup) + "ulimit -n " + std::to_string(Limit));
            TTempDir Dir;
            WriteFileBytes(Dir / "E.CFG", Board("Old"));
            const auto Output =
                OutputOf("cd '" + Dir.Path() + "' && ulimit -n " + std::to_string(Limit) + " && '" +
                         TeshcfgBinaryFor(false) + "' " + Backup +
                         "--set BbsName=New E.CFG; echo \"exit=$?\"");
            // Too few for the dynamic loader (the test's runner may leave descriptors open).
            if (Output.find("error while loading shared libraries") != std::string::npos)
                continue;
            const bool Saved = Output == "exit=0\n";
            if (Saved) {
                SavedOnce = true;
                EXPECT_EQ(ReadFileBytes(Dir / "E.CFG"), Board("New"));
                continue;
            }
            EXPECT_FALSE(SavedOnce) << "a larger limit failed: " << Output;
            EXPECT_NE(Output.find(": Too many open files"), std::string::npos) << Output;
            EXPECT_EQ(Output.find("replaced"), std::string::npos) << Output;
            EXPECT_EQ(ReadFileBytes(Dir / "E.CFG"), Board("Old"));
            EXPECT_EQ(Dir.Listing(), "E.CFG");
        }
        EXPECT_TRUE(SavedOnce);
    }
}

} // namespace
