#pragma once
// Code page 437: the character bytes of the screen and of the files the editor shows, with the
// glyph of every byte (the control bytes 1 to 31 and 127 too) so that no byte ever reaches a
// terminal as a control code.

#include <cstdint>
#include <string_view>

// The Unicode code point of the glyph of byte B. Byte 0 shows as a blank.
char32_t Cp437ToUnicode(uint8_t B);

// The byte whose glyph is code point C, or -1 when code page 437 has none. The blank (0x20) is
// the byte for U+0020; the control bytes are never the answer for control code points.
int UnicodeToCp437(char32_t C);

// The glyph of byte B in UTF-8 (one to three bytes).
std::string_view Cp437Utf8(uint8_t B);

// A printable ASCII look-alike of byte B, for terminals without UTF-8.
char Cp437Ascii(uint8_t B);
