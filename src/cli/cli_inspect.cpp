/*
 * Turns a file name into a loaded record, or into a printed message and an exit code. An ambiguous
 * name is refused before any reading; then the lines read are normalised into Config. Code is
 * written only on failure, so callers set it first.
 */
#include "cli/cli_inspect.h"

#include "cli/cli_streams.h"
#include "config/exit_code.h"
#include "config/file_name_match.h"
#include "config/load_report.h"

std::optional<TInspected> Inspect(const std::string &FileName, int &Code, const TFileLocation *At) {
    if (const auto Ambiguous = AmbiguousNameMessage(FileName)) {
        WriteErrorLine(*Ambiguous);
        Code = ExitCode::PathNotFound;
        return std::nullopt;
    }
    TInspected Inspected;
    const auto Result =
        At ? ReadDoorConfigFile(*At, Inspected.File) : ReadDoorConfigFile(FileName, Inspected.File);
    // Set ahead of the return for a missing file, as --set hands it to the save there too.
    Inspected.Identity = Result.Identity;
    if (At && Result.Status == TLoadStatus::CannotOpen &&
        Result.Error == std::errc::no_such_file_or_directory)
        return Inspected;
    if (!Result.Loaded()) {
        WriteErrorLine(LoadFailureMessage(FileName, Result));
        Code = LoadFailureExitCode(Result);
        return std::nullopt;
    }
    Inspected.Config = NormaliseDoorConfig(Inspected.File.Lines);
    return Inspected;
}
