// The system calls of a save, as strace sees them: the new file (and the backup) is flushed
// before it is renamed over the old one, and the folder is flushed after the rename, so that a
// crash cannot bring back the old name's entry once the save has reported success.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "config/config.h"
#include "support/child_process.h"
#include "support/run_binary.h"

namespace {

// Each rename of Renamed, in that order, is preceded by a flush of a file of the folder Dir (since
// the rename before) and followed by a flush of the folder itself (before the next).
void ExpectFlushedAroundRenames(const std::vector<std::string> &Lines, const std::string &Dir,
                                const std::vector<std::string> &Renamed) {
    std::vector<std::size_t> At;
    for (const auto &Name : Renamed) {
        std::size_t Found = Lines.size();
        for (std::size_t I = At.empty() ? 0 : At.back() + 1;
             I < Lines.size() && Found == Lines.size(); ++I)
            if (Lines[I].starts_with("rename") &&
                Lines[I].find("\"" + Name + "\")") != std::string::npos &&
                Lines[I].ends_with("= 0"))
                Found = I;
        ASSERT_LT(Found, Lines.size()) << "no rename to " << Name;
        At.push_back(Found);
    }
    for (std::size_t Step = 0; Step < At.size(); ++Step) {
        SCOPED_TRACE(Renamed[Step]);
        const std::size_t From = Step == 0 ? 0 : At[Step - 1] + 1;
        const std::size_t To = Step + 1 < At.size() ? At[Step + 1] : Lines.size();
        // fsync(4</tmp/.../#123 (deleted)>) or of the temporary's name: the new file, before.
        bool FileFlushed = false;
        for (std::size_t I = From; I < At[Step]; ++I)
            FileFlushed = FileFlushed || (Lines[I].starts_with("fsync(") &&
                                          Lines[I].find(Dir + "/") != std::string::npos);
        EXPECT_TRUE(FileFlushed) << "the file is not flushed before its rename";
        bool FolderFlushed = false;
        for (std::size_t I = At[Step] + 1; I < To; ++I)
            FolderFlushed = FolderFlushed || (Lines[I].starts_with("fsync(") &&
                                              Lines[I].find("<" + Dir + ">)") != std::string::npos);
        EXPECT_TRUE(FolderFlushed) << "the folder is not flushed after the rename";
    }
}

// With --backup, the copy is flushed before its rename to DOOR.CFG~, and the folder after it,
// before the file itself is replaced.
TEST(SaveCalls, TheNewFileIsFlushedBeforeTheRenameAndTheFolderAfterIt) {
    struct TCase {
        const char *Option;
        std::vector<std::string> Renamed;
    };
    const TCase Cases[] = {
        {"", {"DOOR.CFG"}},
        {"--backup", {"DOOR.CFG~", "DOOR.CFG"}},
    };
    if (!FindProgram("strace"))
        GTEST_SKIP() << "strace is not installed";
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Option);
        TTempDir Dir;
        WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(TDoorConfig{}));
        const std::string Command = "cd '" + Dir.Path() + "' && strace -y -o '" + Dir / "trace" +
                                    "' -e trace=fsync,fdatasync,rename,renameat,renameat2 '" +
                                    TeshcfgBinaryFor(false) + "' " + Case.Option +
                                    " --set BbsName=Traced DOOR.CFG";
        if (std::system(Command.c_str()) != 0)
            GTEST_SKIP() << "the run cannot be traced here";
        const auto Trace = ReadFileBytes(Dir / "trace");
        ExpectFlushedAroundRenames(LinesOf(Trace), Dir.Path(), Case.Renamed);
        EXPECT_FALSE(HasFailure()) << Trace;
        EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG").substr(0, 6), "Traced");
    }
}

} // namespace
