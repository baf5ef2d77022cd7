/*
 * Turns a failed load into an exit code and a message; the two load functions hand open errors to
 * the general ones, so both kinds read alike.
 */
#include "config/load_report.h"

#include "config/exit_code.h"
#include "config/shown_name.h"

int OpenFailureExitCode(const std::error_code &Error) {
    // For a load that creates nothing, ENOENT can also mean the file itself is missing; that gives
    // 3 too.
    return Error == std::errc::no_such_file_or_directory || Error == std::errc::not_a_directory
               ? ExitCode::PathNotFound
               : ExitCode::AccessDenied;
}

std::string OpenFailureMessage(std::string_view FileName, std::string_view Operation,
                               const std::error_code &Error) {
    return "teshcfg: cannot " + std::string(Operation) + " " + ShownName(FileName) + ": " +
           Error.message();
}

int LoadFailureExitCode(const TLoadResult &Load) {
    // A failed read or close gives 100 whatever its error code.
    if (Load.Status != TLoadStatus::CannotOpenOrCreate && Load.Status != TLoadStatus::CannotOpen)
        return ExitCode::ReadError;
    return OpenFailureExitCode(Load.Error);
}

std::string LoadFailureMessage(std::string_view FileName, const TLoadResult &Load) {
    return OpenFailureMessage(FileName, Load.Operation(), Load.Error);
}
