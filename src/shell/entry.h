#pragma once
// The program's entry: the command line, the editing run of each file, and how its end is
// reported.
//
// Run order of `teshcfg FILE...`:
//   1. no argument: the usage text on standard error, exit code 1 (the terminal is not touched);
//   2. for each file in the order given, each on its own, the next after the last one's end:
//      1. the file's name: the argument as typed, or the one file its directory holds under
//         that name in another letter case (ResolveConfigFileName);
//      2. the editing run: the terminal is taken (TTerminalDriver) for the first file that gets
//         this far and kept for the files after it, and the application object (TConfigApp),
//         constructed on it, starts the framework, loads the file, runs the dialog (titled with
//         the file and its place, "2 of 8", given several) and saves; a failed load or a missing
//         terminal goes into the file's outcome instead of being printed. A terminal that went
//         away is let go, and the next file takes one anew;
//      3. the outcome becomes the file's report and code: a failed load one line (program,
//         file, operation, the system's reason) and 3 (the directory does not exist), 5 (access
//         denied or any other refusal) or 100 (a read or the close failed); without a terminal
//         to edit in, why, and 1; otherwise nothing and 0;
//   3. the terminal is given back, once, after the last file: the shell's screen does not show
//      between two files, and keys typed as one file ends reach the next one's dialog;
//   4. the reports, in the order of the files, once the terminal is the shell's for good (so
//      that no dialog draws over them); the exit code is the most serious of the files'
//      (ExitCode::MostSerious).

// The whole program; returns its exit code.
int TeshcfgMain(int Argc, char **Argv);
