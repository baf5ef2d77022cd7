/*
 * Decodes one character: the lead byte fixes the length and the top bits, each following byte adds
 * six more, and the finished code is checked last.
 */
#include "config/utf8.h"

TUtf8Char DecodeUtf8(std::string_view Text) {
    const auto Lead = static_cast<unsigned char>(Text[0]);
    if (Lead < 0x80)
        return {Lead, 1};
    std::size_t Length = 0;
    char32_t Code = 0;
    // C0 and C1 could only begin overlong two-byte forms; leaving them out here is why Overlong
    // tests just lengths 3 and 4.
    if (Lead >= 0xC2 && Lead <= 0xDF) {
        Length = 2;
        Code = Lead & 0x1F;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Length = 3;
        Code = Lead & 0x0F;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Length = 4;
        Code = Lead & 0x07;
    } else {
        return {};
    }
    if (Text.size() < Length)
        return {};
    for (std::size_t I = 1; I < Length; ++I) {
        const auto Next = static_cast<unsigned char>(Text[I]);
        if ((Next & 0xC0) != 0x80)
            return {};
        // For C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives 0xE9.
        Code = (Code << 6) | (Next & 0x3F);
    }
    const bool Overlong = (Length == 3 && Code < 0x800) || (Length == 4 && Code < 0x10000);
    if (Overlong || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
        return {};
    return {Code, Length};
}
