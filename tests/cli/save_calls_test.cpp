// The system calls of a save, as strace sees them: the new file is flushed before it is renamed
// over the old one, and the folder is flushed after the rename, so that a crash cannot bring
// back the old name's entry once the save has reported success.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "config/config.h"
#include "support/run_binary.h"

namespace {

TEST(SaveCalls, TheNewFileIsFlushedBeforeTheRenameAndTheFolderAfterIt) {
    if (std::system("strace -V >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is not installed";
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(TDoorConfig{}));
    const std::string Command = "cd '" + Dir.Path() + "' && strace -y -o '" + Dir / "trace" +
                                "' -e trace=fsync,fdatasync,rename,renameat,renameat2 '" +
                                TeshcfgBinaryFor(false) + "' --set BbsName=Traced DOOR.CFG";
    if (std::system(Command.c_str()) != 0)
        GTEST_SKIP() << "the run cannot be traced here";
    const auto Lines = LinesOf(ReadFileBytes(Dir / "trace"));
    std::size_t Rename = Lines.size();
    for (std::size_t I = 0; I < Lines.size(); ++I)
        if (Lines[I].starts_with("rename") && Lines[I].find("\"DOOR.CFG\")") != std::string::npos &&
            Lines[I].ends_with("= 0"))
            Rename = I;
    ASSERT_LT(Rename, Lines.size()) << ReadFileBytes(Dir / "trace");
    // fsync(4</tmp/.../#123 (deleted)>) or of the temporary's name: the new file, before.
    bool NewFileFlushed = false;
    for (std::size_t I = 0; I < Rename; ++I)
        NewFileFlushed = NewFileFlushed || (Lines[I].starts_with("fsync(") &&
                                            Lines[I].find(Dir.Path() + "/") != std::string::npos);
    EXPECT_TRUE(NewFileFlushed) << ReadFileBytes(Dir / "trace");
    bool FolderFlushed = false;
    for (std::size_t I = Rename + 1; I < Lines.size(); ++I)
        FolderFlushed =
            FolderFlushed || (Lines[I].starts_with("fsync(") &&
                              Lines[I].find("<" + Dir.Path() + ">)") != std::string::npos);
    EXPECT_TRUE(FolderFlushed) << ReadFileBytes(Dir / "trace");
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG").substr(0, 6), "Traced");
}

} // namespace
