// --diff A B: each setting whose loaded values differ between two files.
#include "charset/locale.h"
#include "cli/cli_diff.h"
#include "cli/cli_forms.h"
#include "cli/cli_inspect.h"
#include "cli/cli_json.h"
#include "cli/cli_streams.h"
#include "config/exit_code.h"
#include "config/file_name_match.h"

int RunDiff(const TCliRequest &Request, TFormOutput & /*Out*/, TEditFiles /*EditFiles*/) {
    // Both files are read, so that a failure of each is reported.
    int CodeA = 0, CodeB = 0;
    const auto A = Inspect(ResolveConfigFileName(Request.Files[0]), CodeA);
    const auto B = Inspect(ResolveConfigFileName(Request.Files[1]), CodeB);
    if (!A || !B)
        return ExitCode::MostSerious(CodeA, CodeB);
    const auto Differences = DifferingFields(A->Config, B->Config);
    WriteOut(Request.Json
                 ? JsonDifferences(Differences)
                 : DifferenceLines(Differences, BytesForOutput(Request.Raw, EnvironmentIsUtf8())));
    return Differences.empty() ? ExitCode::Normal : ExitCode::Differ;
}
