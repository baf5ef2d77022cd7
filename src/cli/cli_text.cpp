/*
 * Converts values between code page 437 and UTF-8, one character at a time. Bytes to text has no
 * failure path; text to bytes stops at the first character it cannot turn into a byte and gives no
 * partial result.
 */
#include "cli/cli_text.h"

#include <cstdio>

#include "charset/cp437.h"
#include "charset/utf8.h"

namespace {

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
        const auto [Code, Length] = DecodeUtf8(Text);
        // Tested before the prefix is removed, since removing 0 bytes would repeat the loop for
        // ever.
        if (Length == 0) {
            Refusal = "is not well-formed UTF-8, the locale's character set";
            return std::nullopt;
        }
        // An é arrives as two bytes, decodes to 0xE9 and becomes 0x82. ASCII skips the lookup,
        // which keeps control characters as they are.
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
