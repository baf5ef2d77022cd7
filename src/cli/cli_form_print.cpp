// --print FILE...: every setting of each file as Name=Value, or --json's record.
#include "charset/locale.h"
#include "cli/cli_forms.h"
#include "cli/cli_inspect.h"
#include "cli/cli_many_files.h"
#include "cli/cli_print.h"
#include "config/exit_code.h"

// Runs one callback per file: Inspect loads it, then the whole record goes to Out, as a JSON
// record or as lines of text.
int RunPrint(const TCliRequest &Request, TFormOutput &Out, TEditFiles /*EditFiles*/) {
    return RunOnEachFile(Request.Files, Out, [&](const std::string &FileName) {
        int Code = 0;
        const auto Inspected = Inspect(FileName, Code);
        if (!Inspected)
            return Code;
        // Raw needs no test here, since the parser refuses --raw together with --json.
        if (Request.Json)
            Out.Record(Inspected->Config);
        else
            Out.Lines(
                PrintedRecord(Inspected->Config, BytesForOutput(Request.Raw, EnvironmentIsUtf8())));
        return ExitCode::Normal;
    });
}
