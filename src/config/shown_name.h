#pragma once
// Names and other outside text as messages show them, so that none can act on a terminal.

#include <string>
#include <string_view>

// Text with every byte that a terminal could obey as \xNN: the C0 controls (0 to 31), DEL, the
// C1 controls (U+0080 to U+009F in UTF-8, or as single bytes) and every byte that is no part of
// a well-formed UTF-8 character. Printable ASCII and well-formed UTF-8 pass, so a name in
// another script still reads as typed.
std::string ShownName(std::string_view Text);
// As ShownName, with each backslash doubled besides, so that no name reads as another's escape
// (a name "x\x09" shows as x\\x09, one holding a TAB as x\x09): for a name that begins a line
// of output, as "FILE:" does.
std::string UnambiguousName(std::string_view Text);
