#include "shell/entry.h"

#include <cerrno>
#include <cstdio>

#include "config/config.h"

std::string ConfigFileName;

namespace {

constexpr std::string_view UsageText = " \nUsage: TESHCFG <config filename>\n \n";

// The exit codes of the DOS-style failures.
constexpr int PathNotFound = 3;
constexpr int AccessDenied = 5;
constexpr int DiskReadError = 100;

void WriteError(std::string_view Text) {
    std::fwrite(Text.data(), 1, Text.size(), stderr);
    std::fflush(stderr);
}

int ReportOutcome(const TRunOutcome &Outcome) {
    if (Outcome.Load.Loaded())
        return 0;
    WriteError(LoadFailureMessage(ConfigFileName, Outcome.Load) + "\n");
    return LoadFailureExitCode(Outcome.Load);
}

} // namespace

TRunOutcome RunEditor() {
    TDoorConfig Config;
    return {LoadDoorConfig(ConfigFileName, Config)};
}

int LoadFailureExitCode(const TLoadResult &Load) {
    if (Load.Status != TLoadStatus::CannotOpenOrCreate)
        return DiskReadError;
    return Load.Error == ENOENT || Load.Error == ENOTDIR ? PathNotFound : AccessDenied;
}

std::string LoadFailureMessage(std::string_view FileName, const TLoadResult &Load) {
    return "teshcfg: cannot " + std::string(Load.Operation()) + " " + std::string(FileName) + ": " +
           Load.Reason();
}

int TeshcfgMain(int Argc, char **Argv) {
    // An empty argument names no file, as a command tail of blanks names none.
    if (Argc < 2 || Argv[1][0] == '\0') {
        WriteError(UsageText);
        return 1;
    }
    ConfigFileName = ResolveConfigFileName(Argv[1]);
    return ReportOutcome(RunEditor());
}
