#include "cli/cli.h"

#include <string>
#include <vector>

#include "cli/cli_file_output.h"
#include "cli/cli_forms.h"
#include "cli/cli_parse.h"
#include "cli/cli_streams.h"
#include "config/exit_code.h"

namespace {

// A script must not take a lost output for a result: output that could not be written (a full
// disk) fails the run, as a failed save does. A form that saves sees to its own output.
// Lost: why output already failed to be written, when it did (the stream keeps only that it did).
int WithOutputWritten(int Code, const std::error_code &Lost) {
    if (std::error_code Reason; !OutputWritten(Reason)) {
        OutputFailed(Lost ? Lost : Reason);
        return ExitCode::WriteError;
    }
    return Code;
}

} // namespace

int RunCommandLine(int Argc, char **Argv, TEditFiles EditFiles, TBackup Backup) {
    const std::vector<std::string_view> Args(Argv + 1, Argv + Argc);
    auto Parsed = ParseCommandLine(Args);
    if (!Parsed.Ok) {
        WriteErrorLine("teshcfg: " + Parsed.Error);
        WriteErrorLine("Try 'teshcfg --help' for more information.");
        return ExitCode::Usage;
    }
    const auto &Form = *Parsed.Request.Form;
    // The environment's default: the forms that save keep a backup as if --backup were given.
    if (Backup == TBackup::Keep && Form.Saves)
        Parsed.Request.Backup = true;
    const auto &Request = Parsed.Request;
    TFormOutput Out(Request.Files.size() > 1, Request.Json);
    const int Code = Form.Run(Request, Out, EditFiles);
    return Form.Saves ? Code : WithOutputWritten(Code, Out.Lost());
}
