/*
 * Compiles a test's terminfo source with tic into the object's own temporary folder, logging tic's
 * output there.
 */
#include "support/private_terminfo.h"

#include <sys/wait.h>

#include <cstdlib>

TPrivateTerminfo::TPrivateTerminfo(std::string_view Source) {
    const std::string Path = Dir / "entries.src";
    const std::string Log = Dir / "tic.log";
    WriteFileBytes(Path, Source);
    // -x: the extended capabilities (Ss, Se, RGB) too.
    const std::string Command = "tic -x -o '" + Dir.Path() + "' '" + Path + "' >'" + Log + "' 2>&1";
    const int Status = std::system(Command.c_str());
    // The fixed prefix keeps Error_ non-empty, and so Ready() false, even when the log is empty.
    if (Status != 0 || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
        Error_ = "tic could not compile the test's terminfo entries: " + ReadFileBytes(Log);
}
