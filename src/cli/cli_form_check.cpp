// --check FILE...: what loading each file would change and what saving would refuse.
#include "charset/locale.h"
#include "cli/cli_check.h"
#include "cli/cli_forms.h"
#include "cli/cli_inspect.h"
#include "cli/cli_many_files.h"
#include "cli/cli_streams.h"
#include "config/exit_code.h"

int RunCheck(const TCliRequest &Request, TFormOutput &Out, TEditFiles /*EditFiles*/) {
    return RunOnEachFile(Request.Files, Out, [&](const std::string &FileName) {
        int Code = 0;
        const auto Inspected = Inspect(FileName, Code);
        if (!Inspected)
            return Code;
        const auto Findings = CheckDoorConfig(Inspected->File);
        // The findings' lines begin with the file's name already, given one file or several.
        if (Request.Json)
            Out.Findings(Findings);
        else
            for (const bool Glyphs = EnvironmentIsUtf8(); const auto &Finding : Findings)
                WriteOut(FindingLine(FileName, Finding, Glyphs));
        // Notes are printed too, but only a problem fails the check.
        return HasProblem(Findings) ? ExitCode::Refused : ExitCode::Normal;
    });
}
