// --get FIELD FILE...: one setting's value of each file.
#include "charset/locale.h"
#include "cli/cli_fields.h"
#include "cli/cli_forms.h"
#include "cli/cli_inspect.h"
#include "cli/cli_many_files.h"
#include "cli/cli_print.h"
#include "cli/cli_streams.h"
#include "config/exit_code.h"

// Looks the field up once and stops with a refusal if no rule matches; otherwise each file is
// loaded through Inspect and that rule's value printed to Out.
int RunGet(const TCliRequest &Request, TFormOutput &Out, TEditFiles /*EditFiles*/) {
    // Once, before any file is read.
    const auto *Rule = FindFieldIgnoringCase(Request.Field);
    if (!Rule) {
        WriteErrorLine(UnknownFieldMessage(Request.Field));
        return ExitCode::Refused;
    }
    return RunOnEachFile(Request.Files, Out, [&](const std::string &FileName) {
        int Code = 0;
        const auto Inspected = Inspect(FileName, Code);
        // Inspect has already reported the failure and set Code; returning it ends this file
        // alone.
        if (!Inspected)
            return Code;
        Out.Lines(PrintedField(Inspected->Config, *Rule,
                               BytesForOutput(Request.Raw, EnvironmentIsUtf8())));
        return ExitCode::Normal;
    });
}
