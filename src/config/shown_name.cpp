#include "config/shown_name.h"

namespace {

void AppendEscaped(std::string &Out, unsigned char Byte) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    Out += "\\x";
    Out += Hex[Byte >> 4];
    Out += Hex[Byte & 15];
}

// The length of the well-formed UTF-8 character of at least two bytes at the start of Text,
// whose code point is not a C1 control; 0 when there is none.
std::size_t Utf8CharLength(std::string_view Text) {
    const auto Lead = static_cast<unsigned char>(Text[0]);
    std::size_t Length = 0;
    char32_t Code = 0;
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
        return 0;
    }
    if (Text.size() < Length)
        return 0;
    for (std::size_t I = 1; I < Length; ++I) {
        const auto Next = static_cast<unsigned char>(Text[I]);
        if ((Next & 0xC0) != 0x80)
            return 0;
        Code = (Code << 6) | (Next & 0x3F);
    }
    const bool Overlong = (Length == 3 && Code < 0x800) || (Length == 4 && Code < 0x10000);
    const bool Invalid = Overlong || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF);
    return Invalid || Code < 0xA0 ? 0 : Length;
}

} // namespace

std::string ShownName(std::string_view Text) {
    std::string Out;
    for (std::size_t I = 0; I < Text.size();) {
        const auto Byte = static_cast<unsigned char>(Text[I]);
        if (Byte >= 0x20 && Byte < 0x7F) {
            Out += Text[I++];
        } else if (const auto Length = Byte >= 0x80 ? Utf8CharLength(Text.substr(I)) : 0) {
            Out += Text.substr(I, Length);
            I += Length;
        } else {
            AppendEscaped(Out, Byte);
            ++I;
        }
    }
    return Out;
}
