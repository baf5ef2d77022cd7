#pragma once
// Reading and writing UTF-8. Reading takes whole text (names, values given on the command line)
// or a byte stream that arrives in pieces (what a terminal sends), with one rule for both: a
// well-formed character is ASCII or a sequence of two to four bytes with no overlong form, no
// surrogate, nothing beyond U+10FFFF.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct TUtf8Char {
    char32_t Code = 0;
    std::size_t Length = 0; // in bytes; 0 when the text starts with no well-formed character
};

// The character at the start of Text (not empty).
TUtf8Char DecodeUtf8(std::string_view Text);

// Appends code point Code (at most U+10FFFF) in UTF-8.
void AppendUtf8(std::string &Out, char32_t Code);

// Decodes a stream one byte at a time.
class TUtf8Decoder {
public:
    enum class TStep {
        Char,    // the byte ended a well-formed character: Code() holds it
        Pending, // the byte began or continued a character that needs more
        Invalid, // a stray continuation byte, a byte that starts no character, or the end of an
                 // ill-formed one; the decoder is back at the start of a character
    };

    // A byte that is no continuation byte drops an unfinished character and starts anew.
    TStep Feed(uint8_t B);
    char32_t Code() const { return Value; }
    // True while a character is unfinished.
    bool Pending() const { return TailLeft > 0; }
    void Reset() { TailLeft = 0; }

private:
    char32_t Value = 0;
    char32_t Smallest = 0; // the smallest code point the lead byte may start (no overlong form)
    int TailLeft = 0;      // continuation bytes still expected
};
