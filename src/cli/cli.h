#pragma once
// The forms of the command line beyond the editor: --help, --version, --print, --get, --check,
// --set and --diff. `teshcfg FILE` stays the editor; every other form begins with an option.

#include <string_view>

#include "safefile/backup_copy.h"

// Whether the first argument begins the option forms ("-" alone is a file name).
bool IsOption(std::string_view FirstArgument);

// The editor on FileName, keeping a backup of the file it saves over or not; returns the
// editor's exit code.
using TEditFile = int (*)(std::string_view FileName, TBackup Backup);

// Runs the command line whose first argument is an option, and returns the exit code.
// "-- FILE" and "--backup FILE" hand FILE to the editor through EditFile. Backup: whether the
// saves of --set and the editor keep a backup without --backup (TESHCFG_BACKUP).
int RunCommandLine(int Argc, char **Argv, TEditFile EditFile, TBackup Backup = TBackup::None);
