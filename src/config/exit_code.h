#pragma once
// The program's exit codes, shared by the editor and the command line; the DOS-style numbers are
// the I/O errors they stand for.

#include <cstddef>
#include <iterator>

namespace ExitCode {
constexpr int Normal = 0;
constexpr int Usage = 1;        // no file name, or a command line that cannot be understood
constexpr int NoTerminal = 1;   // standard input and output are no terminal to edit in
constexpr int Refused = 2;      // findings of --check, an unknown field, a refused value
constexpr int PathNotFound = 3; // the file's directory does not exist
// Not a failure; diff(1)'s 1 is taken here by a command line that cannot be understood.
constexpr int Differ = 4;       // --diff: the two files' settings differ
constexpr int AccessDenied = 5; // access denied (opening, creating, saving), or no regular file
constexpr int ReadError = 100;  // a read or the close failed
constexpr int WriteError = 101; // the file could not be saved; it is unchanged
constexpr int SavedOutputLost = 102; // --set saved the file, but its list of changes was lost

// The codes one file of a form given several files can end with, from the least serious to
// the most; the run ends with the most serious of its files'. A file that was saved with its
// list of changes lost counts below every file that was not done at all, so that a file left
// unchanged always shows in the status.
inline constexpr int BySeriousness[] = {Normal,       SavedOutputLost, Refused,   PathNotFound,
                                        AccessDenied, ReadError,       WriteError};

// The more serious of two codes of BySeriousness (a code not in it counts as the most).
constexpr int MostSerious(int A, int B) {
    const auto Rank = [](int Code) {
        std::size_t At = 0;
        while (At < std::size(BySeriousness) && BySeriousness[At] != Code)
            ++At;
        return At;
    };
    return Rank(B) > Rank(A) ? B : A;
}
} // namespace ExitCode
