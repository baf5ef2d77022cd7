#pragma once
// The characters of the command line and the bytes of the file. In a UTF-8 locale the command
// line speaks the characters the dialog shows, through code page 437's one table, both ways.

#include <optional>
#include <string>
#include <string_view>

// Each byte of a value as the character the dialog shows for it, in UTF-8 (byte 1 as ☺, 0x82
// as é, 0x7F as ⌂). Nothing it gives can act on a terminal.
std::string GlyphsOf(std::string_view Bytes);

// Text, in UTF-8, as the file's bytes: each character as its code page 437 byte, the ASCII
// ones (controls included) as themselves. Nothing, and Refusal says why, when Text is not
// well-formed UTF-8 or holds a character code page 437 has no byte for.
std::optional<std::string> Cp437BytesOf(std::string_view Text, std::string &Refusal);
