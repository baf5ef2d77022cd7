/*
 * Writes the JSON to a file, runs jq on it through the shell and collects what it prints.
 */
#include "support/jq.h"

#include <cstdio>
#include <sys/wait.h>

TJq Jq(const TTempDir &Dir, const std::string &Filter, const std::string &Json) {
    WriteFileBytes(Dir / "out.json", Json);
    const std::string Command = "jq -e -r '" + Filter + "' '" + (Dir / "out.json") + "'";
    TJq Result;
    std::FILE *Pipe = ::popen(Command.c_str(), "r");
    if (!Pipe)
        return Result;
    char Buffer[4096];
    for (std::size_t N; (N = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0;)
        Result.Out.append(Buffer, N);
    const int Status = ::pclose(Pipe);
    // With -e, jq also fails when its last output is false or null.
    Result.Parsed = WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
    return Result;
}
