#include "config/shown_name.h"

#include "charset/utf8.h"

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
    const auto [Code, Length] = DecodeUtf8(Text);
    return Length < 2 || Code < 0xA0 ? 0 : Length;
}

std::string Shown(std::string_view Text, bool BackslashDoubled) {
    std::string Out;
    for (std::size_t I = 0; I < Text.size();) {
        const auto Byte = static_cast<unsigned char>(Text[I]);
        if (Byte == '\\' && BackslashDoubled) {
            Out += "\\\\";
            ++I;
        } else if (Byte >= 0x20 && Byte < 0x7F) {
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

} // namespace

std::string ShownName(std::string_view Text) {
    return Shown(Text, false);
}

std::string UnambiguousName(std::string_view Text) {
    return Shown(Text, true);
}
