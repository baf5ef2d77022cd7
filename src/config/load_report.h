#pragma once
// How a failed load is reported, the same way by the editor and by the command line.

#include <string>
#include <string_view>
#include <system_error>

#include "config/load_result.h"

// The exit code for a load that failed: 3, 5 or 100.
int LoadFailureExitCode(const TLoadResult &Load);
// The one line that reports a failed load of FileName, without its line break.
std::string LoadFailureMessage(std::string_view FileName, const TLoadResult &Load);

// The same for FileName when the operation Operation ("open") on it, or on the folder that holds
// it, failed for Error before the file itself was reached.
int OpenFailureExitCode(const std::error_code &Error);
std::string OpenFailureMessage(std::string_view FileName, std::string_view Operation,
                               const std::error_code &Error);
