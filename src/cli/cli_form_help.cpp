// --help and --version.
#include "cli/cli_forms.h"
#include "cli/cli_help.h"
#include "cli/cli_streams.h"
#include "config/exit_code.h"

int RunHelp(const TCliRequest & /*Request*/, TFormOutput & /*Out*/, TEditFiles /*EditFiles*/) {
    WriteOut(HelpText());
    return ExitCode::Normal;
}

int RunVersion(const TCliRequest & /*Request*/, TFormOutput & /*Out*/, TEditFiles /*EditFiles*/) {
    WriteOut(VersionText());
    return ExitCode::Normal;
}
