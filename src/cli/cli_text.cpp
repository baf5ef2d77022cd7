#include "cli/cli_text.h"

#include <cstdio>

#include "charset/cp437.h"

namespace {

// The code point at the start of Text and its length in bytes; a length of 0 when Text does
// not start with a well-formed UTF-8 character.
std::pair<char32_t, std::size_t> Decode(std::string_view Text) {
    const auto Lead = static_cast<unsigned char>(Text[0]);
    if (Lead < 0x80)
        return {Lead, 1};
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
        return {0, 0};
    }
    if (Text.size() < Length)
        return {0, 0};
    for (std::size_t I = 1; I < Length; ++I) {
        const auto Next = static_cast<unsigned char>(Text[I]);
        if ((Next & 0xC0) != 0x80)
            return {0, 0};
        Code = (Code << 6) | (Next & 0x3F);
    }
    const bool Overlong = (Length == 3 && Code < 0x800) || (Length == 4 && Code < 0x10000);
    if (Overlong || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
        return {0, 0};
    return {Code, Length};
}

std::string CodePointName(char32_t Code) {
    char Name[16];
    std::snprintf(Name, sizeof Name, "U+%04X", static_cast<unsigned>(Code));
    return Name;
}

} // namespace

std::string GlyphsOf(std::string_view Bytes) {
    std::string Text;
    for (const char C : Bytes)
        Text += Cp437Utf8(static_cast<uint8_t>(C));
    return Text;
}

std::optional<std::string> Cp437BytesOf(std::string_view Text, std::string &Refusal) {
    std::string Bytes;
    while (!Text.empty()) {
        const auto [Code, Length] = Decode(Text);
        if (Length == 0) {
            Refusal = "is not well-formed UTF-8, the locale's character set";
            return std::nullopt;
        }
        const int Byte = Code < 0x80 ? static_cast<int>(Code) : UnicodeToCp437(Code);
        if (Byte < 0) {
            // A C1 control is named only by its number, so that none reaches a terminal.
            const auto Shown =
                Code < 0xA0 ? std::string() : "\"" + std::string(Text.substr(0, Length)) + "\" ";
            Refusal = "holds the character " + Shown + "(" + CodePointName(Code) +
                      "), which code page 437 has none of";
            return std::nullopt;
        }
        Bytes += static_cast<char>(Byte);
        Text.remove_prefix(Length);
    }
    return Bytes;
}
