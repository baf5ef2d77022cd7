#pragma once
// Outside text in UTF-8 (a file's name, say) as the code page 437 bytes the screen draws, one
// byte, and so one cell, a character.

#include <string>
#include <string_view>

// What stands for a character that code page 437 has no byte for: ASCII, so it reads the same
// in every terminal, and the mark of an unknown character in any code page's conversion.
inline constexpr char Cp437StandIn = '?';

// Text with each well-formed UTF-8 character code page 437 has as its byte, and each other
// character, each byte that is no part of a well-formed character, and each control character
// (C0, DEL, C1) as one Cp437StandIn. Never a byte below 0x20, which the screen's texts read as
// their layout (a row's end, centring): the glyphs code page 437 keeps among its control codes
// (a smiley, say) are stand-ins too, as in pasted text.
std::string Utf8ToCp437(std::string_view Text);
