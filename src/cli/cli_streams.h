#pragma once
// What the forms write on standard output and standard error, and whether it got there.

#include <string_view>
#include <system_error>

void WriteOut(std::string_view Text);
void WriteErr(std::string_view Text);

// Line and a line break on standard error.
void WriteErrorLine(std::string_view Line);

// Whether everything written to standard output reached it; Reason says why not.
bool OutputWritten(std::error_code &Reason);

// The one line that says output could not be written, for Reason.
void OutputFailed(const std::error_code &Reason);
