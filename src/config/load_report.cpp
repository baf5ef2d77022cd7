#include "config/load_report.h"

#include <cerrno>

#include "config/exit_code.h"
#include "config/shown_name.h"

int LoadFailureExitCode(const TLoadResult &Load) {
    if (Load.Status != TLoadStatus::CannotOpenOrCreate && Load.Status != TLoadStatus::CannotOpen)
        return ExitCode::ReadError;
    return Load.Error == ENOENT || Load.Error == ENOTDIR ? ExitCode::PathNotFound
                                                         : ExitCode::AccessDenied;
}

std::string LoadFailureMessage(std::string_view FileName, const TLoadResult &Load) {
    return "teshcfg: cannot " + std::string(Load.Operation()) + " " + ShownName(FileName) + ": " +
           Load.Reason();
}
