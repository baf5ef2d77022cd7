#pragma once
// The program's entry: the command line, the editing run of each file, and how its end is
// reported.
//
// Run order of `teshcfg FILE...`:
//   1. no argument: the usage text on standard error, exit code 1 (the terminal is not touched);
//   2. for each file in the order given, each on its own, the next after the last one's end:
//      1. the file's name: the argument as typed, or the one file its directory holds under
//         that name in another letter case (ResolveConfigFileName);
//      2. RunEditor(FileName): the editing run. It takes the terminal (TTerminalDriver) and
//         constructs the application object (TConfigApp), which starts the framework, loads the
//         file, runs the dialog (titled with the file and its place, "2 of 8", given several)
//         and saves; a failed load or a missing terminal goes into the TRunOutcome instead of
//         being printed, and the terminal is given back before RunEditor returns;
//      3. the outcome becomes the file's report and code: a failed load one line (program,
//         file, operation, the system's reason) and 3 (the directory does not exist), 5 (access
//         denied or any other refusal) or 100 (a read or the close failed); without a terminal
//         to edit in, why, and 1; otherwise nothing and 0;
//   3. the reports, in the order of the files, once the terminal is the shell's for good (after
//      the last file, so that no dialog draws over them); the exit code is the most serious of
//      the files' (ExitCode::MostSerious).

#include <string>
#include <string_view>

#include "config/load_result.h"
#include "safefile/backup_copy.h"

// What the editing run came to, filled in by the run and reported by the entry afterwards.
struct TRunOutcome {
    TLoadResult Load;            // a load that failed ended the run before the dialog
    std::string TerminalFailure; // why there was no terminal to edit in, or it went away
};

// The editing run on the configuration file FileName, loaded and saved under that name; Backup:
// whether saving keeps the file it replaces as FileName~ first.
// Place: where the file stands among several ("2 of 8"), which the dialog's title shows; empty
// for one file.
TRunOutcome RunEditor(std::string_view FileName, TBackup Backup = TBackup::None,
                      std::string_view Place = {});

// The whole program; returns its exit code.
int TeshcfgMain(int Argc, char **Argv);
