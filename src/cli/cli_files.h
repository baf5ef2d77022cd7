#pragma once
// Several files in one call: each is loaded, checked and saved on its own, in the order given,
// and the call's exit status is the most serious of theirs.

#include <string>
#include <string_view>

// The more serious of two exit codes, most serious first: 101 (not saved), 100 (reading
// failed), 5 (access denied), 3 (no such file or directory), 102 (saved, its output lost),
// 4 (--diff found differences), 2 (problems or refused values), 0.
int MoreSerious(int A, int B);

// Text with Prefix put before each of its lines, as grep -H puts the file's name.
std::string Prefixed(std::string_view Text, std::string_view Prefix);
