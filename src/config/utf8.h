#pragma once
// Reading UTF-8, for outside text (names, values given on the command line).

#include <cstddef>
#include <string_view>

struct TUtf8Char {
    char32_t Code = 0;
    std::size_t Length = 0; // in bytes; 0 when the text starts with no well-formed character
};

// The character at the start of Text (not empty): ASCII, or a well-formed UTF-8 sequence (no
// overlong form, no surrogate, nothing beyond U+10FFFF).
TUtf8Char DecodeUtf8(std::string_view Text);
