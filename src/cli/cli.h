#pragma once
// The command line: the editor on its file, and the forms for scripts (cli_forms.h has a row
// for each). `teshcfg FILE` stays the editor; every other form begins with an option.

#include <string_view>

#include "cli/cli_forms.h"
#include "safefile/backup_copy.h"

// Whether the first argument begins the option forms ("-" alone is a file name).
bool IsOption(std::string_view FirstArgument);

// Runs the command line whose first argument is an option, and returns the exit code.
// "-- FILE" and "--backup FILE" hand FILE to the editor through EditFile. Backup: whether the
// saves of the forms that save keep a backup without --backup (TESHCFG_BACKUP).
int RunCommandLine(int Argc, char **Argv, TEditFile EditFile, TBackup Backup = TBackup::None);
