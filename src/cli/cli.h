#pragma once
// The command line: the editor on its file, and the forms for scripts (cli_forms.h has a row
// for each), its options and files in any order.

#include <string_view>

#include "cli/cli_forms.h"
#include "safefile/backup_copy.h"

// Runs the command line (one argument or more) and returns the exit code. The editor, the form
// no option names, is handed its files through EditFiles. Backup: whether the saves of the forms
// that save keep a backup without --backup (TESHCFG_BACKUP).
int RunCommandLine(int Argc, char **Argv, TEditFiles EditFiles, TBackup Backup = TBackup::None);
