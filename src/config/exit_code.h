#pragma once
// The program's exit codes, shared by the editor and the command line; the DOS-style numbers are
// the I/O errors they stand for.

namespace ExitCode {
constexpr int Normal = 0;
constexpr int Usage = 1;        // no file name, or a command line that cannot be understood
constexpr int NoTerminal = 1;   // standard input and output are no terminal to edit in
constexpr int Refused = 2;      // findings of --check, an unknown field, a refused value
constexpr int PathNotFound = 3; // the file's directory does not exist
constexpr int Differ = 4;       // --diff: the two files' settings differ
constexpr int AccessDenied = 5; // access denied (opening, creating, saving), or no regular file
constexpr int ReadError = 100;  // a read or the close failed
constexpr int WriteError = 101; // the file could not be saved; it is unchanged
constexpr int SavedOutputLost = 102; // --set saved the file, but its list of changes was lost
} // namespace ExitCode
